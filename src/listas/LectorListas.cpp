#include "listas/LectorListas.h"

#include "data/Cp1252.h"
#include "data/Excepcion.h"
#include "data/ParametrosPrograma.h"
#include "data/TCrypto.h"
#include "data/TextosSistema.h"
#include "listas/LimitesListas.h"
#include "platform/CarpetaPrograma.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace listas {

namespace {

// A list is text: tabs and line ends are its only control characters. Bytes
// deciphered with a wrong key, or from a damaged file, are almost never so.
bool esTextoDeLista(const QByteArray &plano)
{
    return std::none_of(plano.cbegin(), plano.cend(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F;
    });
}

Descifrado fallo(const QString &texto)
{
    return {{}, texto};
}

QString malmesa(const QString &nombre, const QString &ruta)
{
    return QStringLiteral("La llista \"%1\" (%2) està malmesa o xifrada amb una altra clau.").arg(nombre, ruta);
}

QString massaGran(const QString &nombre, const QString &ruta)
{
    return QStringLiteral("El fitxer de la llista \"%1\" (%2) és massa gran per ser una llista: el màxim són %3 bytes.")
        .arg(nombre, ruta)
        .arg(kMaximoBytes);
}

// A sentence made the clause after a colon.
QString clausula(QString frase)
{
    if (!frase.isEmpty())
        frase[0] = frase[0].toLower();
    return frase;
}

} // namespace

QString NoSePuede(const QString &nombre, const QString &que, const QString &motivo)
{
    return QStringLiteral("La llista \"%1\" (%2) no es pot %3: %4").arg(nombre, RutaLista(nombre), que, clausula(motivo));
}

QString RutaLista(const QString &nombre)
{
    return platform::rutaPrograma(ParametrosPrograma::DirLlistats() + nombre + QStringLiteral(".bd"));
}

Descifrado DescifrarLista(const QString &nombre)
{
    const QString ruta = RutaLista(nombre);
    const QFileInfo info(ruta);
    if (!info.exists())
        return fallo(QStringLiteral("No s'ha trobat la llista \"%1\" (%2).").arg(nombre, ruta));
    if (!info.isFile())
        return fallo(QStringLiteral("El fitxer de la llista \"%1\" (%2) no és una llista.").arg(nombre, ruta));
    if (info.size() > kMaximoBytes)
        return fallo(massaGran(nombre, ruta));

    // A file that is there but cannot be read now (held by another program,
    // a slow disk) gets one more try; after that the list stays empty.
    QByteArray cifrado;
    QString motivo;
    bool leido = false;
    for (int intento = 0; intento < 2 && !leido; ++intento) {
        QFile f(ruta);
        if (f.open(QIODevice::ReadOnly)) {
            cifrado = f.read(kMaximoBytes + 1);
            leido = f.error() == QFileDevice::NoError;
        }
        motivo = textos::MotivoFichero(f);
    }
    if (!leido)
        return fallo(QStringLiteral("No s'ha pogut llegir la llista \"%1\" (%2): %3.").arg(nombre, ruta, motivo));
    if (cifrado.size() > kMaximoBytes)
        return fallo(massaGran(nombre, ruta));

    QByteArray plano;
    try {
        plano = TCrypto().DesencriptarStream(cifrado);
    } catch (const Excepcion &e) {
        // The decipherer's reason alone: it says what is wrong with the file.
        return fallo(NoSePuede(nombre, QStringLiteral("llegir"), e.mensaje()));
    }
    if (!esTextoDeLista(plano))
        return fallo(malmesa(nombre, ruta));
    return {plano, {}};
}

QStringList LineasDeDatos(const QByteArray &plano)
{
    QStringList lineas = cp1252::decodificar(plano).split(QLatin1Char('\n'));
    // The end of the last line is no line of its own.
    if (lineas.last().isEmpty())
        lineas.removeLast();
    for (QString &linea : lineas)
        if (linea.endsWith(QLatin1Char('\r')))
            linea.chop(1);
    if (!lineas.isEmpty())
        lineas.removeFirst();
    return lineas;
}

Lectura LeerLineas(const QString &nombre)
{
    // The first line is a header whatever it holds (a list supplied by a
    // user may name its columns in any way, or not at all).
    const Descifrado d = DescifrarLista(nombre);
    if (!d.ok())
        return {{}, d.error};
    // Counted before any line is made: each costs far more than its bytes.
    const qsizetype lineas = d.datos.count('\n') + (d.datos.isEmpty() || d.datos.endsWith('\n') ? 0 : 1);
    if (lineas > kMaximoLineas)
        return {{},
                QStringLiteral("La llista \"%1\" (%2) té més de %3 línies; cap llista real no en té tantes.")
                    .arg(nombre, RutaLista(nombre))
                    .arg(kMaximoLineas)};
    Lectura lectura{LineasDeDatos(d.datos), {}};
    if (const ListaCodigos *lista = ListaDeCodigos(nombre))
        for (qsizetype i = 0; i < lectura.lineas.size(); ++i)
            if (const std::optional<QString> motivo = LineaExcesiva(*lista, lectura.lineas[i], i + 2))
                return {{}, NoSePuede(nombre, QStringLiteral("llegir"), *motivo)};
    return lectura;
}

} // namespace listas
