// bench_lectores: time and peak memory of each reader of the program's own
// files on the worst file it admits, and on files it refuses. The readers:
// an application as "Obrir" reads it (the header check, the document and
// the form's data), the settings, a selection list and a tab-separated code
// list; besides them, the start-up's two activity-code lists together, and
// the selection chooser opened on the lists of SelectorListas.cpp (its
// figures above a base that opens it on a list without rows; on some of
// them, the slowest of ten keys, each within kSegundosTecla, and lists past
// the bounds of its values, which it must refuse).
// Every file is generated, enciphered, into a program folder of the bench's
// own: for each reader a real-sized file, the largest and densest files its
// bounds admit, and files just past them or hostile (100,000 attributes).
//
// Each read runs in a child process (this program again, with --leer), so
// that its peak resident memory is its own; a child that reads nothing gives
// the base every figure is taken from. The goals checked for every file: it
// is read or refused as it should be, within kSegundosMaximos (median); an
// admitted one with a peak above the base of at most kVecesTamano times its
// size, a file counting as 1 MiB at least (a document costs some 300 bytes
// of memory an element, so a small file of empty elements is no measure;
// 1 MiB is the size bound of applications and lists). Exits with 2 when a
// goal was missed.
//
// Besides the readers, the open of applications in the form, in a copy of
// the program folder: the worst the load's bounds admit, their uses, save
// and open again (BancoFormulario, with its own goals).
//
// Usage: bench_lectores [--repeticiones N] [--rapido] [--carpeta DIR]
// --rapido (or KOLIBRA_BENCH_RAPIDO set in the environment) runs each file
// once and states no verdict: it only shows that every reader still runs.
#include "data/AlmacenSolicitudes.h"
#include "data/Configuracion.h"
#include "data/Cp1252.h"
#include "data/FicheroDatos.h"
#include "data/ServicioAlmacen.h"
#include "data/TCrypto.h"
#include "data/XmlPlano.h"
#include "inventario/InventarioCampos.h"
#include "listas/LectorListas.h"
#include "listas/UListadosInicio.h"
#include "listas/UXMLseleccion.h"
#include "solicitud/ServicioSolicitud.h"
#include "solicitud/Solicitud.h"

#include "Banco.h"
#include "BancoFormulario.h"
#include "CopiaCarpeta.h"
#include "SelectorListas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kSegundosMaximos = 1.0;
// A key in a chooser, once it shows.
constexpr double kSegundosTecla = 0.1;
constexpr double kVecesTamano = 16;
constexpr double kMegasMinimos = 1;
const QByteArray kFrase = "frase del banc de proves dels lectors de fitxers";
const QByteArray kDeclaracion = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// ---- the reads, in the child ------------------------------------------------

// What one read came to: 0 read, 3 refused (with the reason on standard
// error), anything else a failure of the bench.
int leer(const std::string &tipo, const QString &ruta)
{
    QString error;
    if (tipo == "solicitud") {
        // As "Obrir": the header check, then the load into the form's data
        // with its bounds (each value, the document as the save writes it).
        try {
            if (ServicioAlmacen::ComprobarFichero(ruta) != ServicioAlmacen::Origen::EstaVersion)
                error = QStringLiteral("no és una sol·licitud d'aquesta versió");
            else {
                Solicitud solicitud;
                ServicioSolicitud::Cargar(QFileInfo(ruta).completeBaseName(), solicitud, true);
            }
        } catch (const Excepcion &e) {
            error = e.mensaje();
        }
    } else if (tipo == "ajustes") {
        try {
            Configuracion::Leer();
        } catch (const Excepcion &e) {
            error = e.mensaje();
        }
    } else if (tipo == "seleccion") {
        error = seleccion::LeerListaSeleccion(ruta).error;
    } else if (tipo == "lineas") {
        listas::L_registros registros;
        error = listas::CargarListado(registros, ruta);
    } else if (tipo == "arranque") {
        const listas::CargaListados carga = listas::CargarListados();
        if (!carga.fallidos.isEmpty())
            error = carga.fallidos.first().motivo;
    } else if (tipo != "nada") {
        return 2;
    }
    if (error.isEmpty())
        return 0;
    std::fprintf(stderr, "%s\n", error.toStdString().c_str());
    return 3;
}

// ---- the files ----------------------------------------------------------------

void escribir(const QString &ruta, const QByteArray &plano, const QByteArray &frase = kFrase)
{
    QDir().mkpath(ruta.section(QLatin1Char('/'), 0, -2));
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(TCrypto(frase).EncriptarStream(plano)) < 0) {
        std::fprintf(stderr, "No se puede escribir %s\n", ruta.toStdString().c_str());
        std::exit(1);
    }
}

QByteArray cabecera()
{
    return "<cabecera><versionform>KLB19</versionform><versionproy>09/07/2019</versionproy><version>1.0</version>"
           "<hash/><estado/><codigoMERIX/></cabecera>";
}

QByteArray solicitud(const QByteArray &datos)
{
    return kDeclaracion + "<solicitud>" + cabecera() + "<datos>" + datos + "</datos></solicitud>";
}

// A real application at its fullest: every input filled (the memos with
// 4,000 characters) and every grid with 50 rows, written by the model.
QByteArray solicitudLlena()
{
    // Every input as full as the keyboard makes it, and 50 rows in every grid.
    const QString frase = QStringLiteral("Concepte de la fila, 1.234,56 ").repeated(150);
    Solicitud s;
    for (const inventario::Control &c : inventario::Controles) {
        if (c.tipo == inventario::TipoControl::Rejilla) {
            const inventario::EspecRejilla &r = *inventario::especRejilla(c.id);
            QStringList fila;
            for (std::size_t i = 0; i <= r.columnas.size(); ++i)
                fila.append(frase.left(inventario::entrada(r, i)));
            s.PonerFilas(c.id, QList<QStringList>(50, fila));
        } else if (c.tipo == inventario::TipoControl::Memo) {
            s.PonerValor(c.id, QString(inventario::entrada(c), QLatin1Char('m')));
        } else if (c.tipo == inventario::TipoControl::Edicion) {
            s.PonerValor(c.id, frase.left(inventario::entrada(c)));
        }
    }
    QDomDocument d = NuevaSolicitud();
    s.EscribirCampos(Getsolicitud(d).datos().campos());
    s.EscribirTablas(Getsolicitud(d).datos().tablas());
    CalcularHashSolicitud(Getsolicitud(d));
    return XmlPlano::documentoUtf8(d);
}

// A value of `n` characters.
QByteArray texto(qint64 n)
{
    return QByteArray(static_cast<qsizetype>(std::max<qint64>(n, 0)), 'v');
}

// `veces` copies of `abre` + a text + `cierra` between `antes` and
// `despues`, each text as long as `bytes` in all allows (the salt and IV of
// the enciphered file count).
QByteArray relleno(const QByteArray &antes, const QByteArray &abre, const QByteArray &cierra, qint64 veces,
                   const QByteArray &despues, qint64 bytes)
{
    const qint64 libres = bytes - 24 - antes.size() - despues.size();
    const QByteArray pieza = abre + texto(libres / veces - abre.size() - cierra.size()) + cierra;
    return antes + pieza.repeated(static_cast<qsizetype>(veces)) + despues;
}

QByteArray atributos(const QByteArray &raiz, int n)
{
    QByteArray xml = kDeclaracion + "<" + raiz;
    for (int i = 0; i < n; ++i)
        xml += " a" + QByteArray::number(i) + "=\"\"";
    return xml + "/>";
}

QByteArray lineas(int n, const QByteArray &linea)
{
    return "Codi\tText\r\n" + (linea + "\r\n").repeated(n - 1);
}

struct Fichero {
    std::string titulo;
    std::string tipo;    // the child's reader
    QString ruta;        // the file, or the list's name
    QString fisico;      // the file on disk, for its size ("|" between several)
    bool admitido;       // the reader must read it (else refuse it)
};

// ---- the bench ----------------------------------------------------------------

struct Resultado {
    double segundos = 0;
    double megas = 0;
    int codigo = 0;
};

// One read; for the chooser's keys, the time the child wrote: the slowest
// of its keys.
Resultado unaVez(const std::string &yo, const Fichero &f)
{
    if (f.tipo != selector::kTeclas) {
        const banco::Medida m = banco::Medir({yo, "--leer", f.tipo, f.ruta.toStdString()}, true);
        return {m.segundos, m.megas, m.codigo};
    }
    std::string salida;
    const banco::Medida m = banco::Medir({yo, "--leer", f.tipo, f.ruta.toStdString()}, true, &salida);
    return {m.codigo == 0 ? std::atof(salida.c_str()) : m.segundos, m.megas, m.codigo};
}

Resultado medir(const std::string &yo, const Fichero &f, int veces)
{
    std::vector<double> tiempos;
    Resultado r;
    for (int i = 0; i < veces; ++i) {
        const Resultado una = unaVez(yo, f);
        tiempos.push_back(una.segundos);
        r.megas = std::max(r.megas, una.megas);
        r.codigo = una.codigo;
    }
    r.segundos = banco::Mediana(tiempos);
    return r;
}

// The passphrase a program folder's files are enciphered with.
QByteArray fraseDe(const QString &carpeta)
{
    QFile f(carpeta + QStringLiteral("/clau.key"));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "No se puede leer %s\n", f.fileName().toStdString().c_str());
        std::exit(1);
    }
    QByteArray frase = f.readAll();
    while (frase.endsWith('\n') || frase.endsWith('\r'))
        frase.chop(1);
    return frase;
}

} // namespace

int main(int argc, char **argv)
{
    if (const char *tipo = banco::Opcion(argc, argv, "--leer")) {
        if (selector::EsSuyo(tipo))
            return selector::Abrir(argc, argv, tipo, QString::fromLocal8Bit(argv[argc - 1]));
        QCoreApplication app(argc, argv);
        return leer(tipo, QString::fromLocal8Bit(argv[argc - 1]));
    }
    if (const std::optional<int> codigo = formularios::Hijo(argc, argv))
        return *codigo;
    bool rapido = std::getenv("KOLIBRA_BENCH_RAPIDO") != nullptr;
    for (int i = 1; i < argc; ++i)
        rapido = rapido || std::string(argv[i]) == "--rapido";
    const int veces = rapido ? 1 : banco::OpcionVeces(argc, argv, "--repeticiones", 5);

    // The files stay in a folder given with --carpeta, for a look at them.
    QTemporaryDir carpeta;
    const char *elegida = banco::Opcion(argc, argv, "--carpeta");
    if (!elegida && !carpeta.isValid()) {
        std::perror("QTemporaryDir");
        return 1;
    }
    const QString raiz = elegida ? QDir(QString::fromLocal8Bit(elegida)).absolutePath() : carpeta.path();
    qputenv("KOLIBRA_HOME", QFile::encodeName(raiz));
    qputenv("KOLIBRA_PASSPHRASE", kFrase);
    const QString solicitudes = raiz + QStringLiteral("/Sol·licituds/");
    const QString llistats = raiz + QStringLiteral("/Llistats/");
    std::printf("Ficheros en %s\n", raiz.toStdString().c_str());
    // The form opens in a copy of the program folder, with its passphrase.
    const QString programa = raiz + QStringLiteral("/programa");
    CopiarCarpetaPrograma(QStringLiteral(KOLIBRA_DIST_DIR), programa);
    const QByteArray frasePrograma = fraseDe(programa);

    std::vector<Fichero> ficheros;
    const auto anadir = [&](const std::string &titulo, const std::string &tipo, const QString &nombre, bool admitido,
                            const QByteArray &plano) {
        QString fisico;
        QString ruta = nombre;
        if (tipo == "solicitud")
            ruta = fisico = solicitudes + nombre + QStringLiteral(".mrx");
        else if (tipo == "ajustes")
            fisico = raiz + QStringLiteral("/conf.bd");
        else
            fisico = llistats + nombre + QStringLiteral(".bd");
        escribir(fisico, plano);
        ficheros.push_back({titulo, tipo, ruta, fisico, admitido});
    };

    // Applications.
    const FormatoXml &app = AlmacenSolicitudes::kFormato;
    anadir("solicitud: real y llena", "solicitud", QStringLiteral("llena"), true, solicitudLlena());
    // Every free element a "campo" of the form's data: the most elements, the
    // most rows the form's load walks. The frame: solicitud, cabecera and its
    // six values, datos and campos.
    const int camposVacios = app.elementos - 10;
    anadir("solicitud: max. elementos vacios", "solicitud", QStringLiteral("vacios"), true,
           solicitud("<campos>" + QByteArray("<campo/>").repeated(camposVacios) + "</campos>"));
    // As many fields as the elements allow, each as long as the bytes allow.
    const QByteArray marcoApp = solicitud("<campos></campos>");
    const qsizetype mitad = marcoApp.indexOf("</campos>");
    anadir("solicitud: max. elementos y bytes", "solicitud", QStringLiteral("texto"), true,
           relleno(marcoApp.left(mitad), "<campo><nombre>solnombre</nombre><valor>", "</valor></campo>",
                   camposVacios / 3, marcoApp.mid(mitad), app.bytes));
    const QByteArray unTexto = relleno(marcoApp.left(mitad), "<campo><nombre>solnombre</nombre><valor>",
                                       "</valor></campo>", 1, marcoApp.mid(mitad), app.bytes);
    // One value past every field's bound: refused by the load.
    anadir("solicitud: un solo texto de 1 MiB", "solicitud", QStringLiteral("un_texto"), false, unTexto);
    anadir("solicitud: texto entre comentarios", "solicitud", QStringLiteral("comentarios"), false,
           relleno(marcoApp.left(mitad) + "<campo><nombre>solnombre</nombre><valor>", "x", "<!---->",
                   (app.bytes - 600) / 8, "</valor></campo>" + marcoApp.mid(mitad), app.bytes));
    anadir("solicitud: un elemento de mas", "solicitud", QStringLiteral("de_mas"), false,
           solicitud("<campos>" + QByteArray("<campo/>").repeated(camposVacios + 1) + "</campos>"));
    anadir("solicitud: 100.000 atributos", "solicitud", QStringLiteral("atributos"), false, atributos("solicitud", 100000));
    anadir("solicitud: 1 MiB de mas", "solicitud", QStringLiteral("grande"), false, texto(2 * app.bytes));

    // Settings: one a real program writes, and the densest the bounds admit.
    const FormatoXml &ini = Configuracion::kFormato;
    anadir("ajustes: reales", "ajustes", QString(), true,
           kDeclaracion + "<ini><proxy><activo>no</activo><server/><pport/><autentificacion>no</autentificacion><user/>"
                          "<pwd/></proxy><servlet><servidor>tramits.palto.cat</servidor><puerto>443</puerto>"
                          "<obtener>/kolibra/ObtenerCodigo</obtener><procesar>/kolibra/ProcesarDatos</procesar>"
                          "<registrar/><datosempresa/><modo>False</modo></servlet><acrobat><valor/></acrobat>"
                          "<java><valor>/usr/lib/jvm/java-17-openjdk-amd64/bin/java</valor></java></ini>");
    // Measured after the rest: each settings file replaces the one before.
    const std::vector<std::pair<std::string, QByteArray>> ajustes = {
        {"ajustes: max. elementos y bytes",
         relleno(kDeclaracion + "<ini>", "<proxy><server>", "</server></proxy>", (ini.elementos - 1) / 2, "</ini>",
                 ini.bytes)},
        {"ajustes: 100.000 atributos", atributos("ini", 100000)},
    };

    // Selection lists.
    const FormatoXml &sel = seleccion::kFormato;
    const QByteArray config = "<config><caption>Llista</caption><idioma>cat</idioma><duplicados>S</duplicados><columnas>"
                              "<columna><nombre>Codi</nombre><tamanyo>60</tamanyo><exportacion>S</exportacion>"
                              "<busqueda>S</busqueda><oculto>N</oculto></columna></columnas></config>";
    const QByteArray inicioSel = kDeclaracion + "<form>" + config + "<datos>";
    QByteArray real = inicioSel;
    for (int i = 0; i < 60; ++i)
        real += "<fila><col>" + QByteArray::number(i) + "</col><col>Tecnologia habilitadora " + QByteArray::number(i)
                + "</col></fila>";
    anadir("seleccion: real", "seleccion", QStringLiteral("sel_real"), true, real + "</datos></form>");
    // The frame: form, config and its four children, one column with its
    // five values, datos and one row.
    const int celdas = sel.elementos - 14;
    anadir("seleccion: max. elementos vacios", "seleccion", QStringLiteral("sel_vacia"), true,
           inicioSel + "<fila>" + QByteArray("<col/>").repeated(celdas) + "</fila></datos></form>");
    anadir("seleccion: max. elementos y bytes", "seleccion", QStringLiteral("sel_llena"), true,
           relleno(inicioSel + "<fila>", "<col>", "</col>", celdas, "</fila></datos></form>", listas::kMaximoBytes));
    anadir("seleccion: 59.400 anidados en caption", "seleccion", QStringLiteral("sel_anidada"), false,
           kDeclaracion + "<form><config><caption>" + QByteArray("<a>").repeated(59400) + QByteArray("</a>").repeated(59400)
               + "</caption></config></form>");
    anadir("seleccion: 100.000 atributos", "seleccion", QStringLiteral("sel_atributos"), false, atributos("form", 100000));

    // Tab-separated lists.
    const QByteArray iae = "1651.1\tComerç al detall de tota mena de productes alimentaris i begudes";
    anadir("lineas: real (IAE, 1.434 lineas)", "lineas", QStringLiteral("real"), true,
           cp1252::codificar(QString::fromUtf8(lineas(1434, iae))));
    const QByteArray lineaLlena = texto((listas::kMaximoBytes - 24 - 11) / (listas::kMaximoLineas - 1) - 2);
    anadir("lineas: max. lineas y bytes", "lineas", QStringLiteral("llena"), true,
           lineas(listas::kMaximoLineas, lineaLlena));
    anadir("lineas: max. lineas en blanco", "lineas", QStringLiteral("blancas"), true,
           lineas(listas::kMaximoLineas, QByteArray()));
    anadir("lineas: una linea de mas", "lineas", QStringLiteral("de_mas"), false,
           lineas(listas::kMaximoLineas + 1, QByteArray()));
    anadir("lineas: 32 MiB en blanco", "lineas", QStringLiteral("enorme"), false, QByteArray(32 << 20, '\n'));
    // The start-up reads both activity-code lists, each at its worst.
    escribir(llistats + QStringLiteral("IAE98.bd"), lineas(listas::kMaximoLineas, lineaLlena));
    escribir(llistats + QStringLiteral("cnae.bd"), lineas(listas::kMaximoLineas, lineaLlena));
    ficheros.push_back({"arranque: IAE98 y cnae llenas", "arranque", QString(),
                        llistats + QStringLiteral("IAE98.bd|") + llistats + QStringLiteral("cnae.bd"), true});

    const std::string yo = std::filesystem::read_symlink("/proc/self/exe").string();
    // The largest peak of a few runs.
    const auto pico = [&](const Fichero &f) {
        double megas = 0;
        for (int i = 0; i < std::max(veces, 3); ++i)
            megas = std::max(megas, unaVez(yo, f).megas);
        return megas;
    };
    const auto cabecera = [] {
        std::printf("%-38s %9s %9s %8s %8s %9s %7s\n", "fichero", "tamano", "lectura", "tiempo", "pico", "pico-base",
                    "x tam.");
    };
    const double megasBase = pico({"", "nada", QStringLiteral("-"), QString(), true});
    std::printf("Base (el proceso sin leer nada): %.1f MiB; medianas de %d lecturas%s\n", megasBase, veces,
                rapido ? " (modo rapido: sin veredicto)" : "");
    cabecera();

    int fuera = 0;
    const auto medirTodos = [&](std::vector<Fichero> &lista, double megasBase) {
        for (const Fichero &f : lista) {
            double tamano = 0;
            for (const QString &fisico : f.fisico.split(QLatin1Char('|')))
                tamano += static_cast<double>(QFileInfo(fisico).size()) / (1 << 20);
            const Resultado r = medir(yo, f, veces);
            const bool leido = r.codigo == 0;
            const double extra = std::max(0.0, r.megas - megasBase);
            std::string veredicto;
            if (r.codigo != 0 && r.codigo != 3)
                veredicto = "  <-- el lector fallo (" + std::to_string(r.codigo) + ")";
            else if (leido != f.admitido)
                veredicto = f.admitido ? "  <-- rechazado y debia leerse" : "  <-- leido y debia rechazarse";
            else if (r.segundos > (f.tipo == selector::kTeclas ? kSegundosTecla : kSegundosMaximos))
                veredicto = "  <-- FUERA del objetivo de tiempo";
            else if (f.admitido && extra > kVecesTamano * std::max(tamano, kMegasMinimos))
                veredicto = "  <-- FUERA del objetivo de memoria";
            fuera += !veredicto.empty();
            // A multiple of a small file's size says nothing: its fixed costs
            // (the cipher's start, the parser's buffers) decide it.
            const std::string veces = tamano < 0.1 ? "-" : std::to_string(extra / tamano).substr(0, 4);
            std::printf("%-38s %8.3fM %9s %7.3fs %7.1fM %8.1fM %7s%s\n", f.titulo.c_str(), tamano,
                        leido ? "leido" : "rechazado", r.segundos, r.megas, extra, veces.c_str(),
                        rapido ? "" : veredicto.c_str());
        }
    };
    medirTodos(ficheros, megasBase);
    for (const auto &[titulo, plano] : ajustes) {
        std::vector<Fichero> uno;
        escribir(raiz + QStringLiteral("/conf.bd"), plano);
        uno.push_back({titulo, "ajustes", QString(), raiz + QStringLiteral("/conf.bd"), titulo.find("atributos") == std::string::npos});
        medirTodos(uno, megasBase);
    }
    // The selection chooser as a field's button opens it, above a base that
    // opens it on a list without rows.
    std::vector<Fichero> selectores;
    for (const selector::Lista &l : selector::Listas()) {
        if (!l.plano.isEmpty())
            escribir(llistats + l.nombre + QStringLiteral(".bd"), l.plano);
        if (l.nombre != selector::kBase)
            selectores.push_back({l.titulo, l.tipo, l.nombre, llistats + l.nombre + QStringLiteral(".bd"), l.admitida});
    }
    const double megasSelector = pico({"", selector::kAbrir, selector::kBase, QString(), true});
    std::printf("\nBase del selector (el de una lista sin filas): %.1f MiB\n", megasSelector);
    cabecera();
    medirTodos(selectores, megasSelector);

    fuera += formularios::Medir(yo, programa, frasePrograma, veces, rapido);

    std::printf("Objetivos: tiempo <= %.1f s por lectura o rechazo, <= %.1f s por tecla en el selector; memoria de "
                "una lectura sobre su base <= %.0f x el tamano del fichero, contado como %.0f MiB al menos; y los del "
                "formulario: %s\n",
                kSegundosMaximos, kSegundosTecla, kVecesTamano, kMegasMinimos,
                rapido ? "no evaluados en modo rapido"
                       : fuera == 0 ? "todos alcanzados" : (std::to_string(fuera) + " fichero(s) fuera").c_str());
    return rapido || fuera == 0 ? 0 : 2;
}
