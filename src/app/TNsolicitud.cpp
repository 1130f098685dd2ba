#include "app/TNsolicitud.h"

#include "app/OperacionesCarpeta.h"
#include "data/AlmacenSolicitudes.h"
#include "data/Excepcion.h"
#include "data/FicheroDatos.h"
#include "platform/ServicioMensajes.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QTextEdit>
#include <QVBoxLayout>

#include <system_error>

TNsolicitud::TNsolicitud(QWidget *parent)
    : DialogoNombre({QStringLiteral("Nova sol·licitud"), QStringLiteral("Nom:"), true, 50,
                     QStringLiteral("Accepta"), QStringLiteral("Cancel·la"), QString()},
                    parent)
{
    auto *grupo = new QGroupBox(QStringLiteral("Ajuda"), this);
    ayuda_ = new QTextEdit(grupo);
    ayuda_->setReadOnly(true);
    ayuda_->setPlainText(QStringLiteral(
        "Si han sol·licitat ajudes a PALTO amb anterioritat, un cop que hagin creat la sol·licitud, "
        "els recomanem introduir primer el camp NIF per poder recuperar automàticament les dades que disposem."));
    (new QVBoxLayout(grupo))->addWidget(ayuda_);
    cuerpo()->addWidget(grupo);
}

QString TNsolicitud::Recortar(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    while (inicio < fin && texto.at(inicio).unicode() <= u' ')
        ++inicio;
    while (fin > inicio && texto.at(fin - 1).unicode() <= u' ')
        --fin;
    return texto.mid(inicio, fin - inicio);
}

void TNsolicitud::CrearSolicitud(const QString &nombre)
{
    const QString fichero = AlmacenSolicitudes::RutaFichero(nombre);
    AlmacenSolicitudes::Escribir(fichero, NuevaSolicitud());

    std::error_code error;
    const std::filesystem::path carpeta = OperacionesCarpeta::Ruta(AlmacenSolicitudes::RutaCarpeta(nombre));
    if (!std::filesystem::create_directory(carpeta, error)) {
        // An application without its folder would be half made.
        QFile::remove(fichero);
        if (!error)
            error = std::make_error_code(std::errc::file_exists);
        throw Excepcion(QString::fromLocal8Bit(error.message()));
    }
}

void TNsolicitud::Aceptar()
{
    const QString nombre = Recortar(campo()->text());
    campo()->setText(nombre);
    if (!ComprobarNombre(nombre))
        return;
    if (QFileInfo::exists(AlmacenSolicitudes::RutaFichero(nombre))) {
        platform::informacion(this, QStringLiteral("Existeix una sol·licitud amb aquest nom."));
        return;
    }
    try {
        CrearSolicitud(nombre);
    } catch (const Excepcion &e) {
        platform::error(this, e.mensaje());
        return;
    } catch (const std::exception &e) {
        platform::error(this, QString::fromLocal8Bit(e.what()));
        return;
    }
    accept();
}
