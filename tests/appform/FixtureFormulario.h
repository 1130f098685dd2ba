/*
 * Gives each form test a temporary program folder, a scripted message service in place of the
 * installed one, an error list and a stored application "prova", then opens TFVELDCoop forms on
 * stored applications. SetUp builds these in that order and TearDown undoes them in reverse,
 * restoring the service it replaced. crear, leer and crearConEstado all go through
 * AlmacenSolicitudes at the path rutaDe gives for a name.
 */
#pragma once

#include "CarpetaTemporal.h"
#include "DocumentosPrueba.h"
#include "Modales.h"

#include "appform/TFVELDCoop.h"
#include "data/AlmacenSolicitudes.h"
#include "data/FicheroDatos.h"
#include "platformui/ServicioMensajes.h"
#include "ui/TFErrores.h"

#include <QApplication>
#include <QTimer>

#include <memory>

// A program folder of its own, scripted message boxes, an error list for the
// forms it opens, and an empty application "prova".
class Formulario : public CarpetaProgramaTemporal {
protected:
    void SetUp() override
    {
        CarpetaProgramaTemporal::SetUp();
        // The service takes ownership of guion_ here, and the fixture keeps the raw pointer to
        // script and read boxes. instalar hands back the service it replaces, which TearDown
        // reinstalls.
        anterior_ = platform::ServicioMensajes::instalar(std::unique_ptr<platform::ServicioMensajes>(guion_));
        lista_ = std::make_unique<TFErrores>();
        crear(QStringLiteral("prova"), NuevaSolicitud());
    }
    void TearDown() override
    {
        lista_.reset();
        platform::ServicioMensajes::instalar(std::move(anterior_));
        CarpetaProgramaTemporal::TearDown();
    }

    static QString rutaDe(const QString &nombre) { return AlmacenSolicitudes::RutaFichero(nombre); }
    static void crear(const QString &nombre, const QDomDocument &doc) { AlmacenSolicitudes::Escribir(rutaDe(nombre), doc); }
    static QDomDocument leer(const QString &nombre) { return AlmacenSolicitudes::Leer(rutaDe(nombre)); }

    // A stored application with a state, a code and some fields.
    static void crearConEstado(const QString &nombre, const QString &estado, const QString &codigo,
                               const QList<QPair<QString, QString>> &campos = {})
    {
        QDomDocument doc = NuevaSolicitud();
        // s and c are handles into doc: what is set through them is what crear then writes. For
        // example, {{"ruta", "Informe.pdf"}} adds one field ruta with that value.
        const TXMLSolicitudType s = Getsolicitud(doc);
        s.cabecera().setEstado(estado);
        s.cabecera().setCodigoMERIX(codigo);
        for (const auto &[nombreCampo, valor] : campos) {
            const TXMLCampoType c = s.datos().campos().Add();
            c.setNombre(nombreCampo);
            c.setValor(valor);
        }
        crear(nombre, doc);
    }


    // A form that reports into the list, with an application loaded.
    std::unique_ptr<TFVELDCoop> abrir(const QString &nombre = QStringLiteral("prova"))
    {
        auto form = std::make_unique<TFVELDCoop>();
        // The list is set before loading, so the load already reports into it.
        form->SetListaErrores(lista_.get());
        form->CargarSolicitud(nombre);
        return form;
    }

    platform::ServicioMensajesGuion *guion_ = new platform::ServicioMensajesGuion;
    std::unique_ptr<TFErrores> lista_;

private:
    std::unique_ptr<platform::ServicioMensajes> anterior_;
};
