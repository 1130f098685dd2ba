// The tab-separated lists: the one reader, the activity-code lists loaded
// at start-up and the postal-code lookup.
#include "CarpetaListas.h"

#include "listas/LectorListas.h"
#include "listas/LimitesListas.h"
#include "listas/UListadosInicio.h"
#include "listas/UMunicipi.h"

#include <QElapsedTimer>

#include <sys/stat.h>

#include <vector>

using namespace listas;

TEST_F(CarpetaListas, ElLectorSaltaLaCapcaleraIGuardaLesLiniesTalComSon)
{
    // Windows-1252 bytes: à, ç, middle dot, the euro sign and a trailing
    // blank that is data.
    listaEnBytes(QStringLiteral("mesos"), QByteArray("Clau\tMes\r\n"
                                                     "01\tGener\r\n"
                                                     "03\tMar\xe7  \r\n"
                                                     "\r\n"
                                                     "10\tCol\xb7laboraci\xf3 \x80\r\n"
                                                     "11\tsense final"));
    const Lectura l = LeerLineas(QStringLiteral("mesos"));
    EXPECT_TRUE(l.ok()) << l.error.toStdString();
    EXPECT_EQ(l.lineas, (QStringList{QStringLiteral("01\tGener"), QStringLiteral("03\tMarç  "), QString(),
                                     QStringLiteral("10\tCol·laboració €"), QStringLiteral("11\tsense final")}));
    // Deciphered in memory: nothing plain beside the list.
    EXPECT_EQ(ficheros(), QStringList{QStringLiteral("mesos.bd")});

    // A lone LF also ends a line; a file with its header only, or empty, has
    // no data lines.
    listaEnBytes(QStringLiteral("a"), QByteArray("Codi\tText\n1\tu\n2\tdos\n"));
    EXPECT_EQ(LeerLineas(QStringLiteral("a")).lineas, (QStringList{QStringLiteral("1\tu"), QStringLiteral("2\tdos")}));
    for (const QByteArray &buida : {QByteArray("Codi\tText\r\n"), QByteArray("Codi\tText"), QByteArray()}) {
        listaEnBytes(QStringLiteral("b"), buida);
        const Lectura b = LeerLineas(QStringLiteral("b"));
        EXPECT_TRUE(b.ok());
        EXPECT_TRUE(b.lineas.isEmpty()) << b.lineas.join(u'|').toStdString();
    }
    // The first line is the header whatever it holds: no TAB, no text.
    for (const QByteArray &cabecera : {QByteArray("Codi Activitat"), QByteArray("Llista IAE completa"), QByteArray()}) {
        listaEnBytes(QStringLiteral("c"), cabecera + "\r\n6201\tProgramaci\xf3\r\n");
        const Lectura c = LeerLineas(QStringLiteral("c"));
        EXPECT_TRUE(c.ok()) << c.error.toStdString();
        EXPECT_EQ(c.lineas, QStringList{QStringLiteral("6201\tProgramació")}) << cabecera.constData();
    }
    // The folder's name is found in any case.
    ASSERT_TRUE(QDir(raiz()).rename(QStringLiteral("Llistats"), QStringLiteral("llistats")));
    EXPECT_EQ(LeerLineas(QStringLiteral("mesos")).lineas.size(), 5);
}

TEST_F(CarpetaListas, UnaLlistaQueNoEsPotLlegirQuedaBuidaAmbElMotiu)
{
    struct Caso {
        const char *que;
        std::function<void(const QString &ruta)> preparar;
        QString motivo;  // part of the message
    };
    const std::vector<Caso> casos = {
        {"missing", [](const QString &) {}, QStringLiteral("No s'ha trobat la llista \"cnae\"")},
        {"shorter than its salt and IV",
         [](const QString &ruta) {
             QFile f(ruta);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("0123456789");
         },
         QStringLiteral("no es pot llegir: el fitxer xifrat està malmès o incomplet.")},
        {"enciphered with another passphrase",
         [this](const QString &) {
             QStringList lineas{QStringLiteral("Codi\tActivitat")};
             for (int i = 0; i < 40; ++i)
                 lineas.append(QStringLiteral("62%1\tProgramació informàtica").arg(i));
             escribirLista(raiz(), QStringLiteral("cnae"), lineasCrLf(lineas), "una altra frase");
         },
         QStringLiteral("xifrada amb una altra clau")},
        {"a folder", [](const QString &ruta) { QDir().mkpath(ruta); }, QStringLiteral("no és una llista")},
        // Opening a pipe for reading would wait for a writer for ever.
        {"a pipe", [](const QString &ruta) { ASSERT_EQ(mkfifo(QFile::encodeName(ruta).constData(), 0600), 0); },
         QStringLiteral("no és una llista")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.que);
        QDir(raiz()).removeRecursively();
        QDir().mkpath(raiz() + QStringLiteral("/Llistats"));
        caso.preparar(rutaLista(QStringLiteral("cnae")));
        QElapsedTimer reloj;
        reloj.start();
        const Lectura l = LeerLineas(QStringLiteral("cnae"));
        EXPECT_LT(reloj.elapsed(), 5000);
        EXPECT_TRUE(l.lineas.isEmpty());
        EXPECT_TRUE(l.error.contains(caso.motivo)) << l.error.toStdString();
        EXPECT_TRUE(l.error.contains(QStringLiteral("Llistats/cnae.bd"))) << l.error.toStdString();
    }
}

// A line costs the reader far more than its bytes: a list of blank lines
// took gigabytes before any bound on lines. Up to the bounds a list is read
// whole; past them it is refused before any line is made, with its name.
TEST_F(CarpetaListas, UnaLlistaMesLlargaQueCapDeRealEsRebutja)
{
    const QByteArray capcalera = "Codi\tText\r\n";
    // Data lines of 100 bytes that fill the file to the byte bound.
    const QByteArray linea = QByteArray(98, 'x') + "\r\n";
    const qsizetype plenes = (kMaximoBytes - 24 - capcalera.size()) / linea.size();
    struct Caso {
        const char *que;
        QByteArray plano;
        qsizetype lineas;  // data lines read; -1: refused
        QString motivo;
    };
    const std::vector<Caso> casos = {
        {"as many lines as the bound", capcalera + QByteArray("\r\n").repeated(kMaximoLineas - 1), kMaximoLineas - 1, {}},
        {"one line more", capcalera + QByteArray("\r\n").repeated(kMaximoLineas), -1,
         QStringLiteral("té més de 20000 línies")},
        {"one more without its end", capcalera + QByteArray("\n").repeated(kMaximoLineas - 1) + "x", -1,
         QStringLiteral("té més de 20000 línies")},
        {"as many bytes as the bound", capcalera + linea.repeated(plenes), plenes, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        listaEnBytes(QStringLiteral("cnae"), c.plano);
        const Lectura l = LeerLineas(QStringLiteral("cnae"));
        EXPECT_EQ(l.lineas.size(), std::max<qsizetype>(c.lineas, 0));
        EXPECT_EQ(l.ok(), c.lineas >= 0) << l.error.toStdString();
        EXPECT_TRUE(l.error.contains(c.motivo)) << l.error.toStdString();
        if (!l.ok()) {
            EXPECT_TRUE(l.error.startsWith(QStringLiteral("La llista \"cnae\" (%1)").arg(rutaLista(QStringLiteral("cnae")))))
                << l.error.toStdString();
        }
    }
    // A byte past the bound: refused by its size, before it is read (a sparse
    // file of 32 MiB takes no room).
    for (const qint64 tamano : {kMaximoBytes + 1, qint64(32) << 20}) {
        QFile f(rutaLista(QStringLiteral("cnae")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(f.resize(tamano));
        f.close();
        const Lectura l = LeerLineas(QStringLiteral("cnae"));
        EXPECT_TRUE(l.lineas.isEmpty());
        EXPECT_TRUE(l.error.contains(QStringLiteral("és massa gran per ser una llista: el màxim són 1048576 bytes")))
            << l.error.toStdString();
    }
}

// Each value of a code list has its bound, four times the longest of the
// program's own lists; past it the list is refused whole, with its name,
// the line and the reason. (A Windows-1252 list holds no combining
// characters.)
TEST_F(CarpetaListas, UnValorMesLlargQueCapDeRealEsRebutjaAmbLaSevaLinia)
{
    for (const ListaCodigos &l : kListasCodigos) {
        const QString nombre = QString::fromLatin1(l.nombre);
        for (qsizetype col = 0; col < l.Columnas(); ++col) {
            const ColumnaCodigos &c = l.columnas[size_t(col)];
            for (const qsizetype largo : {c.maximo, c.maximo + 1}) {
                SCOPED_TRACE(std::string(l.nombre) + ", column " + std::to_string(col) + ", " + std::to_string(largo));
                QStringList valores(l.Columnas(), QStringLiteral("1"));
                valores[col] = QString(largo, QChar(u'à'));
                lista(nombre, {QStringLiteral("Codi\tText"), QStringLiteral("1\tu"), valores.join(QLatin1Char('\t'))});
                const Lectura lectura = LeerLineas(nombre);
                if (largo == c.maximo) {
                    EXPECT_TRUE(lectura.ok()) << lectura.error.toStdString();
                    EXPECT_EQ(lectura.lineas.value(1), valores.join(QLatin1Char('\t')));
                    continue;
                }
                EXPECT_TRUE(lectura.lineas.isEmpty());
                EXPECT_EQ(lectura.error, QStringLiteral("La llista \"%1\" (%2) no es pot llegir: %3 de la línia 3 té més "
                                                        "de %4 caràcters, molts més que cap llista real.")
                                             .arg(nombre, rutaLista(nombre), QString::fromUtf8(c.que))
                                             .arg(c.maximo));
            }
        }
    }
}

TEST(Registro, UnaLiniaEsParteixPelPrimerTabulador)
{
    struct Caso {
        QString linea;
        registro esperado;
    };
    const std::vector<Caso> casos = {
        {QStringLiteral("62\tServeis"), {QStringLiteral("62 "), QStringLiteral("Serveis ")}},
        {QStringLiteral("1651.1\tHotels, motels"), {QStringLiteral("1651.1 "), QStringLiteral("Hotels, motels ")}},
        // Blanks stored in the file stay; the appended one follows them.
        {QStringLiteral("62  \tServeis  "), {QStringLiteral("62   "), QStringLiteral("Serveis   ")}},
        {QStringLiteral("sense tabulador"), {QStringLiteral(" "), QStringLiteral("sense tabulador ")}},
        {QStringLiteral("1\tu\tdos"), {QStringLiteral("1 "), QStringLiteral("u\tdos ")}},
        {QString(), {QStringLiteral(" "), QStringLiteral(" ")}},
    };
    for (const Caso &c : casos) {
        const registro r = RegistroDeLinea(c.linea);
        EXPECT_EQ(r.codigo, c.esperado.codigo) << c.linea.toStdString();
        EXPECT_EQ(r.texto, c.esperado.texto) << c.linea.toStdString();
    }
}

TEST_F(CarpetaListas, LesLlistesDActivitatsEsCarreguenALInici)
{
    lista(QStringLiteral("IAE98"), {QStringLiteral("Codi\tActivitat"), QStringLiteral("1\tActivitats empresarials"),
                                    QStringLiteral("1651.1\tComerç al detall")});
    lista(QStringLiteral("cnae"), {QStringLiteral("Codi\tActivitat"), QStringLiteral("62\tServeis")});
    const CargaListados carga = CargarListados();
    EXPECT_TRUE(carga.fallidos.isEmpty());
    EXPECT_EQ(carga.listados->iae, (L_registros{{QStringLiteral("1 "), QStringLiteral("Activitats empresarials ")},
                                                {QStringLiteral("1651.1 "), QStringLiteral("Comerç al detall ")}}));
    EXPECT_EQ(carga.listados->cnae, (L_registros{{QStringLiteral("62 "), QStringLiteral("Serveis ")}}));

    // A list that cannot be read is left empty and its reason reported; the
    // other loads all the same. What an earlier load handed out stays as it
    // was.
    QFile::remove(rutaLista(QStringLiteral("IAE98")));
    const CargaListados sinIae = CargarListados();
    const QList<ListadoFallido> &errores = sinIae.fallidos;
    ASSERT_EQ(errores.size(), 1);
    EXPECT_EQ(errores[0].nombre, QStringLiteral("IAE98"));
    EXPECT_TRUE(errores[0].motivo.contains(QStringLiteral("\"IAE98\""))) << errores[0].motivo.toStdString();
    EXPECT_TRUE(sinIae.listados->iae.isEmpty());
    EXPECT_EQ(sinIae.listados->cnae.size(), 1);
    EXPECT_EQ(carga.listados->iae.size(), 2);
}

TEST_F(CarpetaListas, LesLlistesLlegidesAbansDeLAplicacioDonenElMateixIUnSolCop)
{
    lista(QStringLiteral("cnae"), {QStringLiteral("Codi\tActivitat"), QStringLiteral("62\tServeis")});
    const L_registros serveis{{QStringLiteral("62 "), QStringLiteral("Serveis ")}};
    // Read at the call or read ahead on another thread: the same lists and
    // the same reason for the one missing.
    for (const bool avancades : {false, true}) {
        if (avancades)
            AdelantarListados();
        const CargaListados carga = CargarListados();
        const QList<ListadoFallido> &errores = carga.fallidos;
        ASSERT_EQ(errores.size(), 1) << avancades;
        EXPECT_TRUE(errores[0].motivo.startsWith(QStringLiteral("No s'ha trobat la llista \"IAE98\""))) << avancades;
        EXPECT_TRUE(carga.listados->iae.isEmpty());
        EXPECT_EQ(carga.listados->cnae, serveis);
    }
    // What was read ahead is taken once: a later load reads the folder again.
    AdelantarListados();
    EXPECT_EQ(CargarListados().fallidos.size(), 1);
    lista(QStringLiteral("IAE98"), {QStringLiteral("Codi\tActivitat"), QStringLiteral("1\tActivitats empresarials")});
    const CargaListados despues = CargarListados();
    EXPECT_TRUE(despues.fallidos.isEmpty());
    EXPECT_EQ(despues.listados->iae.size(), 1);
}

TEST_F(CarpetaListas, ElCodiPostalTrobaelsSeusMunicipis)
{
    listaEnBytes(QStringLiteral("cp"), lineasCrLf({QStringLiteral("CP\tMunicipi\tComarca"),
                                                   QStringLiteral("08001\tBarcelona\tBarcelonès"),
                                                   QStringLiteral("8002\tBarcelona\tBarcelonès"),
                                                   QStringLiteral("43421\tBellprat\tAnoia"),
                                                   QStringLiteral("28001\tMadrid\tMadrid"),
                                                   QStringLiteral("43421\tPontils\tConca de Barberà")})
                                           + cp1252::codificar(QStringLiteral("17001\tGirona\tGironès")));
    const Municipio barcelona{QStringLiteral("08001"), QStringLiteral("Barcelona"), QStringLiteral("Barcelonès")};
    struct Caso {
        QString codigo;
        QList<Municipio> esperados;
    };
    const std::vector<Caso> casos = {
        {QStringLiteral("08001"), {barcelona}},
        // The file's code lacks its leading 0, and stays so.
        {QStringLiteral("08002"), {{QStringLiteral("8002"), QStringLiteral("Barcelona"), QStringLiteral("Barcelonès")}}},
        {QStringLiteral("43421"),
         {{QStringLiteral("43421"), QStringLiteral("Bellprat"), QStringLiteral("Anoia")},
          {QStringLiteral("43421"), QStringLiteral("Pontils"), QStringLiteral("Conca de Barberà")}}},
        // The last line, without its line end.
        {QStringLiteral("17001"), {{QStringLiteral("17001"), QStringLiteral("Girona"), QStringLiteral("Gironès")}}},
        {QStringLiteral("25001"), {}},
        {QStringLiteral("8001"), {}},
    };
    for (const Caso &c : casos) {
        const Municipios m = BuscarMunicipio(c.codigo);
        EXPECT_TRUE(m.ok());
        EXPECT_EQ(m.filas, c.esperados) << c.codigo.toStdString();
    }
    EXPECT_EQ(ficheros(), QStringList{QStringLiteral("cp.bd")});

    // Every lookup reads the list afresh; a list that is gone says so.
    lista(QStringLiteral("cp"), {QStringLiteral("CP\tMunicipi\tComarca"), QStringLiteral("08001\tBarcelona\tBarcelonès"),
                                 QStringLiteral("08001\tAltre\tAltra")});
    EXPECT_EQ(BuscarMunicipio(QStringLiteral("08001")).filas.size(), 2);
    QFile::remove(rutaLista(QStringLiteral("cp")));
    const Municipios sense = BuscarMunicipio(QStringLiteral("08001"));
    EXPECT_TRUE(sense.filas.isEmpty());
    EXPECT_TRUE(sense.error.contains(QStringLiteral("\"cp\""))) << sense.error.toStdString();
}
