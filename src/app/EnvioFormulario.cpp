#include "app/EnvioFormulario.h"

#include "appform/TFVELDCoop.h"
#include "export/GenerarXMLDades.h"
#include "form/TFSolicitud.h"
#include "form/TPBEditEx.h"
#include "netui/TFPresentar.h"
#include "platform/ServicioMensajes.h"
#include "print/FuenteFormulario.h"
#include "ui/Principal.h"

#include <QMainWindow>

EnvioFormulario::EnvioFormulario(TFSolicitud &formulario) : formulario_(formulario) {}

TFVELDCoop *EnvioFormulario::aplicacion() const
{
    return qobject_cast<TFVELDCoop *>(&formulario_);
}

QString EnvioFormulario::NombreSolicitud() const
{
    return formulario_.NombreSolicitud;
}

QString EnvioFormulario::Nif() const
{
    const TFVELDCoop *form = aplicacion();
    return form ? form->Edicion(inventario::Campo::solnif)->text() : QString();
}

TXMLSolicitudType EnvioFormulario::Documento()
{
    return formulario_.NodoSolicitud();
}

void EnvioFormulario::AsignarHashDatos(const QString &hash)
{
    formulario_.HashDatos = hash;
}

QString EnvioFormulario::Estado() const
{
    return formulario_.Estado;
}

void EnvioFormulario::AsignarEstado(const QString &estado)
{
    formulario_.Estado = estado;
}

std::shared_ptr<TXMLPLECS> EnvioFormulario::GenerarPLECS(const QString &codigo)
{
    return formulario_.GenerarPLECS(false, codigo);
}

QByteArray EnvioFormulario::GenerarXMLDades(const QString &codigo)
{
    const FuenteFormulario fuente(formulario_, formulario_.NombreSolicitud,
                                  formulario_.NodoSolicitud().cabecera().codigoMERIX());
    return ::GenerarXMLDades(fuente, codigo);
}

void EnvioFormulario::MostrarBarraEspera(const QString &mensaje)
{
    if (TFVELDCoop *form = aplicacion())
        form->MostrarBarraEspera(mensaje);
    else if (QMainWindow *principal = Principal::Ventana())
        principal->setEnabled(false);
}

void EnvioFormulario::OcultarBarraEspera()
{
    if (TFVELDCoop *form = aplicacion())
        form->OcultarBarraEspera();
    else if (QMainWindow *principal = Principal::Ventana())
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
    const long double primera = FechaHoraLocal();
    return ::ReferenciaLocal(primera, FechaHoraLocal());
}

void EnvioFormulario::Informar(const QString &texto)
{
    platform::informacion(&formulario_, texto);
}

void EnvioFormulario::MostrarError(const QString &texto)
{
    platform::error(&formulario_, texto);
}

void MostrarErrorCodigo(SolicitudEnvio &solicitud, TFsensecodi *aviso, QWidget *padre)
{
    TFPresentar::AsignarMensaje(envio::UltimoErrorEnvio());
    TFPresentar presentar(solicitud, aviso, padre);
    presentar.exec();
}
