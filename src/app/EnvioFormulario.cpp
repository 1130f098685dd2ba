#include "app/EnvioFormulario.h"

#include "appform/TFVELDCoop.h"
#include "data/Excepcion.h"
#include "export/GenerarXMLDades.h"
#include "form/TFSolicitud.h"
#include "netui/TFPresentar.h"
#include "platformui/ServicioMensajes.h"

EnvioFormulario::EnvioFormulario(TFSolicitud &formulario) : formulario_(formulario) {}

TFVELDCoop *EnvioFormulario::aplicacion() const
{
    return qobject_cast<TFVELDCoop *>(&formulario_);
}

QWidget *EnvioFormulario::ventanaPrincipal() const
{
    QWidget *ventana = formulario_.window();
    return ventana != &formulario_ ? ventana : nullptr;
}

Solicitud &EnvioFormulario::Datos()
{
    return formulario_.Modelo();
}

std::shared_ptr<TXMLPLECS> EnvioFormulario::GenerarPLECS(const QString &codigo)
{
    return formulario_.GenerarPLECS(false, codigo);
}

QByteArray EnvioFormulario::GenerarXMLDades(const QString &codigo)
{
    // Only an application form holds an application to export.
    TFVELDCoop *form = aplicacion();
    if (!form)
        throw Excepcion(QStringLiteral("La finestra no és un formulari de sol·licitud."));
    return ::GenerarXMLDades(form->Datos(), codigo);
}

void EnvioFormulario::MostrarBarraEspera(const QString &mensaje)
{
    if (TFVELDCoop *form = aplicacion())
        form->MostrarBarraEspera(mensaje);
    else if (QWidget *principal = ventanaPrincipal())
        principal->setEnabled(false);
}

void EnvioFormulario::OcultarBarraEspera()
{
    if (TFVELDCoop *form = aplicacion())
        form->OcultarBarraEspera();
    else if (QWidget *principal = ventanaPrincipal())
        principal->setEnabled(true);
}

void EnvioFormulario::MostrarCodigoBarras(const QString &codigo)
{
    if (TFVELDCoop *form = aplicacion())
        ::MostrarCodigoBarras(form, codigo);
}

void EnvioFormulario::MostrarCodigo(const QString &codigo)
{
    if (TFVELDCoop *form = aplicacion())
        ::MostrarCodigo(form, codigo);
}

void EnvioFormulario::BorrarCodigo()
{
    appform::BorrarCodigo(&formulario_);
}

void EnvioFormulario::BloquearFormulario()
{
    if (TFVELDCoop *form = aplicacion())
        ::BloquearFormulario(form);
}

void EnvioFormulario::GuardarSolicitud()
{
    formulario_.GuardarSolicitud();
}

void EnvioFormulario::ImprimirSolicitud()
{
    formulario_.ImprimirSolicitud();
}

QString EnvioFormulario::ReferenciaLocal()
{
    return ::ReferenciaLocal();
}

void EnvioFormulario::Informar(const QString &texto)
{
    platform::informacion(&formulario_, texto);
}

void EnvioFormulario::MostrarError(const QString &texto)
{
    platform::error(&formulario_, texto);
}

void MostrarErrorCodigo(SolicitudEnvio &solicitud, const QString &error, TFsensecodi *aviso, QWidget *padre)
{
    TFPresentar presentar(solicitud, error, aviso, padre);
    presentar.exec();
}
