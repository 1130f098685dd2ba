#pragma once

#include "net/EnvioDatos.h"
#include "net/SolicitudEnvio.h"

class QWidget;
class TFSolicitud;
class TFVELDCoop;
class TFsensecodi;

// An open application window as the submission sees it: its data, and what
// the window shows. The code display, the lock and the wait window are the
// application form's; another form only saves, prints and keeps its data.
class EnvioFormulario : public SolicitudEnvio {
public:
    explicit EnvioFormulario(TFSolicitud &formulario);

    Solicitud &Datos() override;
    std::shared_ptr<TXMLPLECS> GenerarPLECS(const QString &codigo) override;
    QByteArray GenerarXMLDades(const QString &codigo) override;
    void MostrarBarraEspera(const QString &mensaje) override;
    void OcultarBarraEspera() override;
    void MostrarCodigoBarras(const QString &codigo) override;
    void MostrarCodigo(const QString &codigo) override;
    void BorrarCodigo() override;
    void BloquearFormulario() override;
    void GuardarSolicitud() override;
    void ImprimirSolicitud() override;
    QString ReferenciaLocal() override;
    void Informar(const QString &texto) override;
    void MostrarError(const QString &texto) override;

private:
    TFVELDCoop *aplicacion() const;
    // The main window the form is shown in, or null.
    QWidget *ventanaPrincipal() const;

    TFSolicitud &formulario_;
};

// The failure dialog with the failure text of the last step, shown modally;
// the notice before printing without a code is the program's one when it has
// it.
void MostrarErrorCodigo(SolicitudEnvio &solicitud, const QString &error, TFsensecodi *aviso, QWidget *padre);
