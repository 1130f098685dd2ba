/*
 * A test double for SolicitudEnvio that records each step it is asked to do, as one text per call,
 * in llamadas, so tests can check which steps ran and in what order. Setting fallarPaquete or
 * fallarGuardado makes GenerarPLECS or GuardarSolicitud throw an Excepcion carrying that text.
 * esperaAbierta follows the show and hide calls of the wait bar. Tests read and set the public
 * fields directly.
 */
#pragma once

#include "data/Excepcion.h"
#include "data/FicheroDatos.h"
#include "export/TXMLPLECS.h"
#include "net/SolicitudEnvio.h"
#include "solicitud/ServicioSolicitud.h"

#include <QStringList>

// An open application for the submission steps and dialogs: its data in
// memory, read from its file in the program folder, and a record of what
// the steps asked of the window. Its save writes the header as the form
// does (the data's code and state) and leaves the stored inputs alone.
class SolicitudDoble : public SolicitudEnvio {
public:
    explicit SolicitudDoble(const QString &nombre)
    {
        // The NIF is written after loading, so it is the same whatever the file holds. It also
        // equals the nif inside dades.
        ServicioSolicitud::Cargar(nombre, datos);
        datos.PonerTexto(inventario::Campo::solnif, QStringLiteral("B1234567"));
    }

    Solicitud &Datos() override { return datos; }

    std::shared_ptr<TXMLPLECS> GenerarPLECS(const QString &codigo) override
    {
        // The call is recorded before the failure check, so a failing run still lists GenerarPLECS
        // in llamadas.
        anotar(QStringLiteral("GenerarPLECS ") + codigo);
        if (!fallarPaquete.isEmpty())
            throw Excepcion(fallarPaquete);
        // Builds a package with a single plec page whose content includes "KOLIBRA " and the code.
        // ComprobarEnviarImpreso searches the package text for that string.
        std::shared_ptr<TXMLPLECS> paquete = TXMLPLECS::Create();
        paquete->AnadirDocumento(QStringLiteral("<plec><name>pag1</name><label>Pàgina 1</label><content>"
                                                "<p>KOLIBRA %1</p></content></plec>")
                                     .arg(codigo));
        return paquete;
    }
    QByteArray GenerarXMLDades(const QString &codigo) override
    {
        anotar(QStringLiteral("GenerarXMLDades ") + codigo);
        // Returns the same bytes whatever the code, and does not depend on datos.
        return dades;
    }
    void MostrarBarraEspera(const QString &mensaje) override
    {
        anotar(QStringLiteral("MostrarBarraEspera ") + mensaje);
        // This is a flag, not a counter: two shows followed by one hide leave it false.
        esperaAbierta = true;
    }
    void OcultarBarraEspera() override
    {
        anotar(QStringLiteral("OcultarBarraEspera"));
        esperaAbierta = false;
    }
    void MostrarCodigoBarras(const QString &codigo) override { anotar(QStringLiteral("MostrarCodigoBarras ") + codigo); }
    void MostrarCodigo(const QString &codigo) override { anotar(QStringLiteral("MostrarCodigo ") + codigo); }
    void BorrarCodigo() override { anotar(QStringLiteral("BorrarCodigo")); }
    void BloquearFormulario() override { anotar(QStringLiteral("BloquearFormulario")); }
    void GuardarSolicitud() override
    {
        anotar(QStringLiteral("GuardarSolicitud"));
        // The failure is thrown before Guardar runs, so nothing is written when fallarGuardado is
        // set.
        if (!fallarGuardado.isEmpty())
            throw Excepcion(fallarGuardado);
        ServicioSolicitud::Guardar(datos, false);
    }
    void ImprimirSolicitud() override { anotar(QStringLiteral("ImprimirSolicitud")); }
    // This call is not recorded in llamadas.
    QString ReferenciaLocal() override { return referencia; }
    void Informar(const QString &texto) override { anotar(QStringLiteral("Informar ") + texto); }
    void MostrarError(const QString &texto) override { anotar(QStringLiteral("MostrarError ") + texto); }

    void anotar(const QString &llamada) { llamadas.append(llamada); }

    Solicitud datos;
    QByteArray dades = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<dades><nif>B1234567</nif></dades>\r\n";
    QString referencia = QStringLiteral("987654321012345");
    // An empty text means the step does not fail.
    QString fallarPaquete;
    QString fallarGuardado;
    bool esperaAbierta = false;
    QStringList llamadas;
};
