#pragma once

#include "CarpetaTemporal.h"
#include "Modales.h"

#include "appform/TFVELDCoop.h"
#include "data/AlmacenSolicitudes.h"
#include "data/FicheroDatos.h"
#include "platform/ServicioMensajes.h"
#include "ui/Principal.h"
#include "ui/TFErrores.h"

#include <QApplication>
#include <QTimer>

#include <memory>

// A program folder of its own, scripted message boxes, an error list, and an
// empty application "prova".
class Formulario : public CarpetaProgramaTemporal {
protected:
    void SetUp() override
    {
        CarpetaProgramaTemporal::SetUp();
        anterior_ = platform::ServicioMensajes::instalar(std::unique_ptr<platform::ServicioMensajes>(guion_));
        lista_ = std::make_unique<TFErrores>();
        SetListaErrores(lista_.get());
        crear(QStringLiteral("prova"), NuevaSolicitud());
    }
    void TearDown() override
    {
        SetListaErrores(nullptr);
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

    // The stored value of a field, or "<cap>" when the document has none.
    static QString valorGuardado(QDomDocument doc, const QString &nombre)
    {
        const TXMLCamposType campos = Getsolicitud(doc).datos().campos();
        for (int i = 0; i < campos.Count(); ++i)
            if (campos.Get_Item(i).nombre() == nombre)
                return campos.Get_Item(i).valor();
        return QStringLiteral("<cap>");
    }

    std::unique_ptr<TFVELDCoop> abrir(const QString &nombre = QStringLiteral("prova"))
    {
        auto form = std::make_unique<TFVELDCoop>();
        form->CargarSolicitud(nombre);
        return form;
    }

    platform::ServicioMensajesGuion *guion_ = new platform::ServicioMensajesGuion;
    std::unique_ptr<TFErrores> lista_;

private:
    std::unique_ptr<platform::ServicioMensajes> anterior_;
};
