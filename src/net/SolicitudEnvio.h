#pragma once

#include "solicitud/Solicitud.h"

#include <QByteArray>
#include <QString>

#include <memory>

class TXMLPLECS;

// What the submission needs of the open application and of its window: the
// application as data, its printable package and export document, and the
// few things the window shows or does. The application window provides it;
// tests provide a double.
class SolicitudEnvio {
public:
    virtual ~SolicitudEnvio() = default;

    // The application as data. The submission reads its name (its file in
    // the applications folder), its tax id, its code and its states there,
    // and records in its header the code, the state and the hash it obtains
    // (Solicitud::RegistrarCodigo) and the state it reaches (PonerEstado).
    virtual Solicitud &Datos() = 0;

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
