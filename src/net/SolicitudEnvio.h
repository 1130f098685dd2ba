#pragma once

#include "data/FicheroDatos.h"

#include <QByteArray>
#include <QString>

#include <memory>

class TXMLPLECS;

// What the submission needs of the open application and of its window: the
// form's data and document, its printable package and export document, and
// the few things the form shows or does. The application window provides
// it; tests provide a double.
class SolicitudEnvio {
public:
    virtual ~SolicitudEnvio() = default;

    // The application's name: its file in the applications folder.
    virtual QString NombreSolicitud() const = 0;
    // The text of the tax-id field.
    virtual QString Nif() const = 0;
    // The root of the form's open document (not the stored file).
    virtual TXMLSolicitudType Documento() = 0;
    virtual void AsignarHashDatos(const QString &hash) = 0;
    // The form's state: empty, "Presentada" or "PresentadaM".
    virtual QString Estado() const = 0;
    virtual void AsignarEstado(const QString &estado) = 0;

    // The final printable form with the barcode; `codigo` is the code the
    // server gave. Raises.
    virtual std::shared_ptr<TXMLPLECS> GenerarPLECS(const QString &codigo) = 0;
    // The dades export document's text. Raises.
    virtual QByteArray GenerarXMLDades(const QString &codigo) = 0;

    // The wait window; the main window is disabled while it shows.
    virtual void MostrarBarraEspera(const QString &mensaje) = 0;
    virtual void OcultarBarraEspera() = 0;

    // Code labels with the barcode, labels only, and none.
    virtual void MostrarCodigoBarras(const QString &codigo) = 0;
    virtual void MostrarCodigo(const QString &codigo) = 0;
    virtual void BorrarCodigo() = 0;
    virtual void BloquearFormulario() = 0;
    // Saves the form into its file; raises.
    virtual void GuardarSolicitud() = 0;
    // Prints the annex with the code the form holds; raises.
    virtual void ImprimirSolicitud() = 0;
    // A new local reference made from the clock.
    virtual QString ReferenciaLocal() = 0;

    // Information and error boxes over the form.
    virtual void Informar(const QString &texto) = 0;
    virtual void MostrarError(const QString &texto) = 0;

protected:
    SolicitudEnvio() = default;
    SolicitudEnvio(const SolicitudEnvio &) = default;
    SolicitudEnvio &operator=(const SolicitudEnvio &) = default;
};
