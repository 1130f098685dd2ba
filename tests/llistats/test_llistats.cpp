// The lists the build lays out in the program folder: they decipher with the
// program's passphrase and have the layout their readers expect (Windows-1252,
// CR LF, a header line, tab-separated columns; XML selection lists with root
// "form"), and their values agree with the program's own tables.
#include "AyudaPruebas.h"
#include "CarpetaTemporal.h"
#include "data/Cp1252.h"
#include "data/TCrypto.h"
#include "export/ValoresDades.h"
#include "form/UValidaciones.h"
#include "listas/LectorListas.h"
#include "listas/LimitesListas.h"
#include "listas/UXMLseleccion.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

QByteArray plano(const QString &lista)
{
    const QByteArray frase = leerTodo(carpetaDist() + QStringLiteral("/clau.key")).trimmed();
    const QByteArray cifrado = leerTodo(carpetaDist() + QStringLiteral("/Llistats/") + lista + QStringLiteral(".bd"));
    return cifrado.isEmpty() ? QByteArray() : TCrypto(frase).DesencriptarStream(cifrado);
}

// The lines of a tab-separated list, header first, after checking what every
// line of such a file must satisfy; failures name the line.
std::vector<QStringList> lineas(const QString &lista, int columnas)
{
    const QByteArray bytes = plano(lista);
    EXPECT_FALSE(bytes.isEmpty()) << qPrintable(lista);
    EXPECT_TRUE(bytes.endsWith("\r\n")) << qPrintable(lista) << ": the last line has no CR LF";
    std::vector<QStringList> resultado;
    const QList<QByteArray> crudas = bytes.chopped(bytes.endsWith("\r\n") ? 2 : 0).split('\n');
    for (qsizetype i = 0; i < crudas.size(); ++i) {
        QByteArray l = crudas[i];
        const bool conCr = l.endsWith('\r') || i == crudas.size() - 1;
        if (l.endsWith('\r'))
            l.chop(1);
        const QString texto = cp1252::decodificar(l);
        const QStringList campos = texto.split(QLatin1Char('\t'));
        const QString donde = lista + QStringLiteral(" line ") + QString::number(i + 1) + QStringLiteral(": ") + texto;
        EXPECT_TRUE(conCr && !l.contains('\r')) << qPrintable(donde) << " (line end is not CR LF)";
        EXPECT_EQ(campos.size(), columnas) << qPrintable(donde);
        for (const QString &c : campos)
            EXPECT_TRUE(!c.isEmpty() && c == c.trimmed()) << qPrintable(donde) << " (empty or padded field)";
        resultado.push_back(campos);
    }
    return resultado;
}

TEST(Llistats, ListasDeCodigosConSuCabeceraYSinRepetidos)
{
    struct Caso {
        const char *lista;
        int columnas;
        QStringList cabecera;
    };
    const std::vector<Caso> casos{
        {"mesos", 2, {QStringLiteral("Clau"), QStringLiteral("Mes")}},
        {"tipusdespesa", 2, {QStringLiteral("Codi"), QStringLiteral("Tipus de despesa")}},
        {"cnae", 2, {QStringLiteral("Codi"), QStringLiteral("Activitat")}},
        {"IAE98", 2, {QStringLiteral("Codi"), QStringLiteral("Activitat")}},
        {"cp", 3, {QStringLiteral("CP"), QStringLiteral("Municipi"), QStringLiteral("Comarca")}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.lista);
        const auto filas = lineas(QString::fromLatin1(caso.lista), caso.columnas);
        ASSERT_GT(filas.size(), 1u);
        EXPECT_EQ(filas.front(), caso.cabecera);
        // A code list never repeats a code; the postal codes never repeat a
        // code with the same municipality.
        QSet<QString> claves;
        for (size_t i = 1; i < filas.size(); ++i) {
            const QString clave = caso.columnas == 3 ? filas[i][0] + QLatin1Char('\t') + filas[i][1] : filas[i][0];
            EXPECT_FALSE(claves.contains(clave)) << qPrintable(clave);
            claves.insert(clave);
        }
    }
}

// The month chooser writes "text + blank" into the form's month field, whose
// date check knows the months by those Catalan names; the keys order them.
TEST(Llistats, MesesQueEntiendeLaComprobacionDeFechas)
{
    const auto filas = lineas(QStringLiteral("mesos"), 2);
    ASSERT_EQ(filas.size(), 13u);
    for (int mes = 1; mes <= 12; ++mes) {
        const QStringList &fila = filas[mes];
        SCOPED_TRACE(qPrintable(fila.join(QLatin1Char(' '))));
        EXPECT_EQ(fila[0], QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')));
        QString codigo;
        EXPECT_TRUE(vFecha(QStringLiteral("1"), fila[1] + QLatin1Char(' '), QStringLiteral("2019"), QStringLiteral("cat"), codigo));
        // Day 31 exists exactly in the months of 31 days: the name stands for its key.
        const bool de31 = QList<int>{1, 3, 5, 7, 8, 10, 12}.contains(mes);
        EXPECT_EQ(vFecha(QStringLiteral("31"), fila[1] + QLatin1Char(' '), QStringLiteral("2019"), QStringLiteral("cat"), codigo), de31);
    }
}

TEST(Llistats, CodigosPostalesDeLasCuatroProvincias)
{
    const auto filas = lineas(QStringLiteral("cp"), 3);
    std::map<QString, QStringList> porCodigo;
    const QRegularExpression codigo(QStringLiteral("^(08|17|25|43)\\d{3}$"));
    for (size_t i = 1; i < filas.size(); ++i) {
        const QStringList &f = filas[i];
        EXPECT_TRUE(codigo.match(f[0]).hasMatch()) << qPrintable(f[0]);
        // The lookup writes them into the municipality (43) and comarca (17) fields.
        EXPECT_LE(f[1].size(), 43) << qPrintable(f[1]);
        EXPECT_LE(f[2].size(), 17) << qPrintable(f[2]);
        porCodigo[f[0]].append(f[1] + QLatin1Char('/') + f[2]);
    }
    const std::map<QString, QStringList> esperados{
        {QStringLiteral("08001"), {QStringLiteral("Barcelona/Barcelonès")}},
        {QStringLiteral("08500"), {QStringLiteral("Vic/Osona")}},
        {QStringLiteral("17001"), {QStringLiteral("Girona/Gironès")}},
        {QStringLiteral("17520"), {QStringLiteral("Puigcerdà/Cerdanya")}},
        {QStringLiteral("25001"), {QStringLiteral("Lleida/Segrià")}},
        {QStringLiteral("25716"), {QStringLiteral("Gósol/Berguedà")}},
        {QStringLiteral("43001"), {QStringLiteral("Tarragona/Tarragonès")}},
        // Gaps and slips of the source, mended by our corrections.
        {QStringLiteral("08400"), {QStringLiteral("Granollers/Vallès Oriental")}},
        {QStringLiteral("08200"), {QStringLiteral("Sabadell/Vallès Occidental")}},
        {QStringLiteral("08220"), {QStringLiteral("Terrassa/Vallès Occidental")}},
        {QStringLiteral("08801"), {}},
        // A code shared by two municipalities (one of another province) opens the chooser.
        {QStringLiteral("43421"), {QStringLiteral("Bellprat/Anoia"), QStringLiteral("Pontils/Conca de Barberà")}},
    };
    for (const auto &[cp, municipios] : esperados)
        EXPECT_EQ(porCodigo[cp], municipios) << qPrintable(cp);
}

// Sections (letters), divisions, groups and classes, each below its parents.
TEST(Llistats, ActividadesCcaeEnSuJerarquia)
{
    const auto filas = lineas(QStringLiteral("cnae"), 2);
    QSet<QString> vistos;
    int clases = 0;
    QString seccion;
    for (size_t i = 1; i < filas.size(); ++i) {
        const QString c = filas[i][0];
        if (c.size() == 1 && c[0].isUpper()) {
            EXPECT_LT(seccion, c);
            seccion = c;
        } else {
            ASSERT_TRUE(QRegularExpression(QStringLiteral("^\\d{2,4}$")).match(c).hasMatch()) << qPrintable(c);
            EXPECT_FALSE(seccion.isEmpty());
            for (qsizetype n = 2; n < c.size(); ++n)
                EXPECT_TRUE(vistos.contains(c.left(n))) << qPrintable(c) << " before " << qPrintable(c.left(n));
            clases += c.size() == 4;
        }
        vistos.insert(c);
    }
    EXPECT_EQ(seccion, QStringLiteral("U"));
    EXPECT_EQ(clases, 629); // every class of the 2009 classification
    EXPECT_TRUE(vistos.contains(QStringLiteral("6201")));
}

// The three classifications are the section rows "1", "2" and "3"; every
// other code carries its section as first digit, below that section's row,
// and below its parent: an epigraph under its group, a group under its
// grouping, a grouping under its division (the artistic section has none).
TEST(Llistats, EpigrafesIaeBajoSuSeccion)
{
    const auto filas = lineas(QStringLiteral("IAE98"), 2);
    QStringList secciones;
    QSet<QString> vistos;
    std::map<QString, int> porSeccion;
    for (size_t i = 1; i < filas.size(); ++i) {
        const QString c = filas[i][0];
        if (c.size() == 1) {
            secciones.append(c);
            vistos.insert(c);
            continue;
        }
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[123]\\d{1,3}(\\.\\d)?$")).match(c).hasMatch()) << qPrintable(c);
        EXPECT_EQ(QString(c[0]), secciones.isEmpty() ? QString() : secciones.last()) << qPrintable(c);
        EXPECT_FALSE(vistos.contains(c)) << qPrintable(c);
        const QString padre = c.contains(QLatin1Char('.')) ? c.section(QLatin1Char('.'), 0, 0) : c.chopped(1);
        if (!(c.startsWith(QLatin1Char('3')) && c.size() == 3)) {
            EXPECT_TRUE(vistos.contains(padre)) << qPrintable(c) << " before its parent " << qPrintable(padre);
        }
        vistos.insert(c);
        ++porSeccion[QString(c[0])];
    }
    EXPECT_EQ(secciones, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // The whole tariffs: every division, grouping, group and epigraph.
    EXPECT_EQ(porSeccion, (std::map<QString, int>{{QStringLiteral("1"), 1219}, {QStringLiteral("2"), 174}, {QStringLiteral("3"), 37}}));
}

// A sample across every division of the three sections, with the start of
// its title: a row shifted onto another code would show here.
TEST(Llistats, EpigrafesIaeDeCadaDivision)
{
    std::map<QString, QString> textos;
    for (const QStringList &f : lineas(QStringLiteral("IAE98"), 2))
        textos[f[0]] = f[1];
    const std::map<QString, QString> muestras{
        {QStringLiteral("1011"), QStringLiteral("Explotació extensiva de bestiar boví")},
        {QStringLiteral("1151.4"), QStringLiteral("Producció d'energia no especificada")},
        {QStringLiteral("1246.1"), QStringLiteral("Fabricació de vidre pla")},
        {QStringLiteral("1330.1"), QStringLiteral("Màquines d'oficina i ordinadors")},
        {QStringLiteral("1419.1"), QStringLiteral("Indústria del pa")},
        {QStringLiteral("1425.1"), QStringLiteral("Elaboració i criança de vins")},
        {QStringLiteral("1501.1"), QStringLiteral("Construcció completa, reparació i conservació d'edificacions")},
        {QStringLiteral("1506.0"), QStringLiteral("Instal·lació de bastides")},
        {QStringLiteral("1659.4"), QStringLiteral("Comerç al detall de llibres")},
        {QStringLiteral("1671.4"), QStringLiteral("Restaurants de dues forquilles")},
        {QStringLiteral("1673.2"), QStringLiteral("Altres cafès i bars")},
        {QStringLiteral("1681"), QStringLiteral("Servei d'allotjament en hotels i motels")},
        {QStringLiteral("1721.2"), QStringLiteral("Transport per autotaxis")},
        {QStringLiteral("1844"), QStringLiteral("Serveis de publicitat")},
        {QStringLiteral("1845"), QStringLiteral("Explotació electrònica per compte de tercers")},
        {QStringLiteral("1972.1"), QStringLiteral("Serveis de perruqueria")},
        {QStringLiteral("2013"), QStringLiteral("Veterinaris")},
        {QStringLiteral("2112"), QStringLiteral("Enginyers de mines")},
        {QStringLiteral("2213"), QStringLiteral("Enginyers de telecomunicació")},
        {QStringLiteral("2311"), QStringLiteral("Enginyers industrials i tèxtils")},
        {QStringLiteral("2411"), QStringLiteral("Arquitectes")},
        {QStringLiteral("2511"), QStringLiteral("Agents comercials")},
        {QStringLiteral("2612"), QStringLiteral("Conductors de vehicles terrestres")},
        {QStringLiteral("2731"), QStringLiteral("Advocats")},
        {QStringLiteral("2763"), QStringLiteral("Programadors i analistes d'informàtica")},
        {QStringLiteral("2831"), QStringLiteral("Metges de medicina general")},
        {QStringLiteral("3011"), QStringLiteral("Directors de cinema i teatre")},
        {QStringLiteral("3022"), QStringLiteral("Ballarins")},
        {QStringLiteral("3033"), QStringLiteral("Cantants")},
        {QStringLiteral("3041"), QStringLiteral("Jugadors i entrenadors de futbol")},
        {QStringLiteral("3051"), QStringLiteral("Matadors de toros")},
    };
    for (const auto &[codigo, texto] : muestras)
        EXPECT_TRUE(textos[codigo].startsWith(texto)) << qPrintable(codigo) << ": " << qPrintable(textos[codigo]);
    // Every division of the business and professional sections has rows.
    for (const QChar seccion : {u'1', u'2'})
        for (int division = 0; division <= (seccion == u'1' ? 9 : 8); ++division)
            EXPECT_TRUE(textos.count(QString(seccion) + QString::number(division))) << seccion.toLatin1() << division;
}

QDomElement hijo(const QDomElement &e, const char *nombre)
{
    const QDomElement h = e.firstChildElement(QString::fromLatin1(nombre));
    EXPECT_FALSE(h.isNull()) << qPrintable(e.tagName()) << " has no " << nombre;
    return h;
}

// The selection lists parse from their bytes as the chooser reads them and
// have every element the chooser's load needs.
TEST(Llistats, ListasDeSeleccion)
{
    struct Caso {
        const char *lista;
        QString contiene; // a value with accented letters, read back intact
    };
    const std::vector<Caso> casos{
        {"TipoEmpresa", QStringLiteral("Societat anònima")},
        {"Serveis", QStringLiteral("Desenvolupament tecnològic vinculats a les Tecnologies Facilitadores Transversals")},
        {"Tecnologies", QStringLiteral("Intel·ligència artificial")},
        {"AmbitSectorial", QStringLiteral("Indústries de la salut i ciències de la vida")},
        {"tipuajutminimis", QStringLiteral("Subvenció")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.lista);
        const QByteArray bytes = plano(QString::fromLatin1(caso.lista));
        EXPECT_FALSE(bytes.contains('\n') && bytes.count('\n') != bytes.count("\r\n"));
        QDomDocument doc;
        QString error;
        ASSERT_TRUE(doc.setContent(bytes, &error)) << qPrintable(error);
        const QDomElement form = doc.documentElement();
        ASSERT_EQ(form.tagName(), QStringLiteral("form"));
        const QDomElement config = hijo(form, "config");
        EXPECT_FALSE(hijo(config, "caption").text().isEmpty());
        EXPECT_EQ(hijo(config, "idioma").text(), QStringLiteral("cat"));
        EXPECT_FALSE(hijo(config, "duplicados").text().isEmpty());
        int columnas = 0;
        int exportadas = 0;
        for (QDomElement c = hijo(config, "columnas").firstChildElement(QStringLiteral("columna")); !c.isNull();
             c = c.nextSiblingElement(QStringLiteral("columna"))) {
            ++columnas;
            EXPECT_FALSE(hijo(c, "nombre").text().isEmpty());
            bool entero = false;
            hijo(c, "tamanyo").text().toInt(&entero);
            EXPECT_TRUE(entero);
            exportadas += hijo(c, "exportacion").text().toUpper() == QLatin1String("S");
            hijo(c, "busqueda");
            hijo(c, "oculto");
        }
        EXPECT_GE(columnas, 1);
        EXPECT_GE(exportadas, 1);
        QStringList valores;
        for (QDomElement f = hijo(form, "datos").firstChildElement(QStringLiteral("fila")); !f.isNull();
             f = f.nextSiblingElement(QStringLiteral("fila"))) {
            const QDomElement col = f.firstChildElement(QStringLiteral("col"));
            EXPECT_FALSE(col.isNull());
            valores.append(col.text());
        }
        EXPECT_TRUE(valores.contains(caso.contiene)) << qPrintable(valores.join(QLatin1Char('|')));
        EXPECT_EQ(valores.size(), QSet<QString>(valores.begin(), valores.end()).size());
    }
}

// Read as the program reads them, with the bounds of every value: the
// bounds leave room for lists four times as long as these, and none of
// these is refused.
class LlistatsDelPrograma : public CarpetaProgramaTemporal {};

TEST_F(LlistatsDelPrograma, ElsLectorsDelProgramaLesAdmetSenceres)
{
    const VariableEntorno frase("KOLIBRA_PASSPHRASE", leerTodo(ruta(QStringLiteral("clau.key"))).trimmed());
    for (const listas::ListaCodigos &l : listas::kListasCodigos) {
        const listas::Lectura lectura = listas::LeerLineas(QString::fromLatin1(l.nombre));
        EXPECT_TRUE(lectura.ok()) << lectura.error.toStdString();
        EXPECT_FALSE(lectura.lineas.isEmpty()) << l.nombre;
    }
    for (const char *lista : {"TipoEmpresa", "Serveis", "Tecnologies", "AmbitSectorial", "tipuajutminimis"}) {
        const seleccion::TXMLFormType leida = seleccion::LeerListaSeleccion(QString::fromLatin1(lista));
        EXPECT_TRUE(leida.ok()) << leida.error.toStdString();
        EXPECT_FALSE(leida.datos.isEmpty()) << lista;
    }
}

// Each service of the list is one that the export document turns into a
// project type; a text that differs by one letter would be dropped there.
TEST(Llistats, ServiciosConSuTipoDeProyecto)
{
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(plano(QStringLiteral("Serveis"))));
    int servicios = 0;
    for (QDomElement f = doc.documentElement().firstChildElement(QStringLiteral("datos")).firstChildElement(QStringLiteral("fila"));
         !f.isNull(); f = f.nextSiblingElement(QStringLiteral("fila"))) {
        ++servicios;
        const QString servicio = f.firstChildElement(QStringLiteral("col")).text();
        EXPECT_TRUE(TipusProjecte(servicio).has_value()) << qPrintable(servicio);
    }
    EXPECT_EQ(servicios, 4);
}

} // namespace
