#include "data/FicheroSeguro.h"

#include "data/Excepcion.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <utility>

using textos::Idioma;

namespace {

// No user names a file so: a leftover of ours is told by this alone.
const QString kPrefijoTemporal = QStringLiteral(".kolibra-escritura-");
constexpr qsizetype kTrozoCopia = 64 * 1024;

Excepcion demasiadoGrande(const QString &ruta, qint64 limite)
{
    return Excepcion(QStringLiteral("El fitxer \"%1\" és massa gran: el màxim són %2 bytes.").arg(ruta).arg(limite),
                     QStringLiteral("El fichero \"%1\" es demasiado grande: el máximo son %2 bytes.").arg(ruta).arg(limite));
}

// A link is written through, to the file it names, as it was before.
QString destinoReal(const QString &ruta)
{
    QString actual = ruta;
    for (int saltos = 0; saltos < 40 && QFileInfo(actual).isSymLink(); ++saltos)
        actual = QFileInfo(actual).symLinkTarget();
    return actual;
}

} // namespace

Excepcion ErrorFichero(AccionFichero accion, const QString &ruta, int error)
{
    struct Frase {
        AccionFichero accion;
        const char *catalan;
        const char *castellano;
    };
    static constexpr Frase kFrases[] = {
        {AccionFichero::Abrir, "No s'ha pogut obrir el fitxer \"%1\": %2.", "No se ha podido abrir el fichero \"%1\": %2."},
        {AccionFichero::Leer, "No s'ha pogut llegir el fitxer \"%1\": %2.", "No se ha podido leer el fichero \"%1\": %2."},
        {AccionFichero::Escribir, "No s'ha pogut escriure el fitxer \"%1\": %2.",
         "No se ha podido escribir el fichero \"%1\": %2."},
        {AccionFichero::Borrar, "No s'ha pogut esborrar el fitxer \"%1\": %2.",
         "No se ha podido borrar el fichero \"%1\": %2."},
    };
    for (const Frase &f : kFrases)
        if (f.accion == accion)
            return Excepcion(QString::fromUtf8(f.catalan).arg(ruta, textos::MotivoSistema(error)),
                             QString::fromUtf8(f.castellano).arg(ruta, textos::MotivoSistema(error, Idioma::Castellano)));
    return Excepcion(textos::MotivoSistema(error));
}

LectorFichero::LectorFichero(const QString &ruta)
    : ruta_(ruta)
{
    if (const int error = f_.AbrirLectura(ruta))
        throw ErrorFichero(AccionFichero::Abrir, ruta, error);
}

qsizetype LectorFichero::leer(char *destino, qsizetype n)
{
    qint64 leidos = 0;
    if (const int error = f_.Leer(destino, n, leidos))
        throw ErrorFichero(AccionFichero::Leer, ruta_, error);
    return leidos;
}

EscritorAtomico::EscritorAtomico(const QString &ruta, const QString &nombreVisible, const AlNombrar &alNombrar)
    : destino_(destinoReal(ruta)), nombreVisible_(nombreVisible.isEmpty() ? destino_ : nombreVisible)
{
    const QString carpeta = QFileInfo(destino_).absolutePath();
    for (int intento = 0;; ++intento) {
        const QString temporal = NombrePropio(carpeta, kPrefijoTemporal);
        if (alNombrar)
            alNombrar(destino_, temporal);
        temporal_ = temporal;
        const int error = f_.CrearNuevo(temporal_);
        if (!error)
            break;
        if (error != EEXIST || intento == 100) {
            temporal_.clear();
            fallo(error);
        }
    }
}

EscritorAtomico::~EscritorAtomico()
{
    descartar();
}

void EscritorAtomico::escribir(const char *datos, qsizetype n)
{
    if (const int error = f_.Escribir(datos, n))
        fallo(error);
}

void EscritorAtomico::terminar()
{
    // Flushed before the rename: a crash then leaves the old file or the
    // whole new one, never an empty one.
    if (const int error = f_.Sincronizar())
        fallo(error);
    if (const int error = f_.Cerrar())
        fallo(error);
}

QString EscritorAtomico::conservar()
{
    terminar();
    return std::exchange(temporal_, QString());
}

void EscritorAtomico::confirmar(const std::function<void()> &antesDeRenombrar)
{
    terminar();
    if (antesDeRenombrar)
        antesDeRenombrar();
    if (const int error = platform::Renombrar(temporal_, destino_))
        fallo(error);
    temporal_.clear();
}

void EscritorAtomico::descartar()
{
    f_.Cerrar();
    if (!temporal_.isEmpty())
        platform::Borrar(temporal_);
    temporal_.clear();
}

void EscritorAtomico::fallo(int error)
{
    descartar();
    throw ErrorFichero(AccionFichero::Escribir, nombreVisible_, error);
}

QString NombrePropio(const QString &carpeta, const QString &prefijo)
{
    static constexpr char kLetras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString nombre = carpeta + QLatin1Char('/') + prefijo;
    for (int i = 0; i < kLetrasPropias; ++i)
        nombre += QLatin1Char(kLetras[QRandomGenerator::global()->bounded(int(sizeof kLetras) - 1)]);
    return nombre;
}

bool EsNombrePropio(const QString &nombreFichero, const QString &prefijo)
{
    return nombreFichero.size() == prefijo.size() + kLetrasPropias && nombreFichero.startsWith(prefijo)
           && std::all_of(nombreFichero.cbegin() + prefijo.size(), nombreFichero.cend(), [](QChar c) {
                  return c.unicode() < 128 && std::isalnum(c.unicode());
              });
}

bool EsTemporalDeEscritura(const QString &nombreFichero)
{
    return EsNombrePropio(nombreFichero, kPrefijoTemporal);
}

QByteArray leerFichero(const QString &ruta, qsizetype hueco, qint64 limite)
{
    LectorFichero lector(ruta);
    if (limite >= 0 && lector.tamano() > limite)
        throw demasiadoGrande(ruta, limite);
    // One byte more than the size known at the start tells a file that grew;
    // past the limit it is refused.
    QByteArray datos(hueco + lector.tamano() + 1, Qt::Uninitialized);
    qsizetype leido = hueco + lector.leer(datos.data() + hueco, datos.size() - hueco);
    while (leido == datos.size() && (limite < 0 || leido - hueco <= limite)) {
        datos.resize(datos.size() + std::max<qsizetype>(datos.size(), kTrozoCopia));
        leido += lector.leer(datos.data() + leido, datos.size() - leido);
    }
    datos.truncate(leido);
    if (limite >= 0 && datos.size() - hueco > limite)
        throw demasiadoGrande(ruta, limite);
    return datos;
}

void escribirFicheroAtomico(const QString &ruta, const QByteArray &datos,
                            const std::function<void()> &antesDeRenombrar)
{
    EscritorAtomico f(ruta);
    f.escribir(datos.constData(), datos.size());
    f.confirmar(antesDeRenombrar);
}

void copiarFichero(const QString &origen, const QString &destino, const QString &nombreVisible)
{
    LectorFichero lector(origen);
    EscritorAtomico escritor(destino, nombreVisible);
    std::array<char, kTrozoCopia> trozo{};
    for (qsizetype n = kTrozoCopia; n == kTrozoCopia;) {
        n = lector.leer(trozo.data(), kTrozoCopia);
        escritor.escribir(trozo.data(), n);
    }
    escritor.confirmar();
}
