#include "solicitud/Solicitud.h"

#include "data/Excepcion.h"
#include "data/FicheroDatos.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using inventario::Campo;

namespace {

// A stored "datos" with the given fields and grids, in that order.
struct Documento {
    QDomDocument xml;
    TXMLDatosType datos = Getsolicitud(xml).datos();

    Documento &campo(const QString &nombre, const QString &valor)
    {
        const TXMLCampoType c = datos.campos().Add();
        c.setNombre(nombre);
        c.setValor(valor);
        return *this;
    }
    Documento &tabla(const QString &id, const QList<QStringList> &filas)
    {
        const TXMLTablaType t = datos.tablas().Add();
        t.setId(id);
        for (const QStringList &celdas : filas) {
            const TXMLFilaType f = t.filas().Add();
            for (const QString &celda : celdas)
                f.Add(celda);
        }
        return *this;
    }
};

QList<QStringList> filasGuardadas(const TXMLTablaType &tabla)
{
    QList<QStringList> filas;
    for (int i = 0; i < tabla.filas().Count(); ++i) {
        QStringList celdas;
        const TXMLFilaType f = tabla.filas().Get_Item(i);
        for (int j = 0; j < f.Count(); ++j)
            celdas.append(f.Get_Item(j));
        filas.append(celdas);
    }
    return filas;
}

const QString S = QStringLiteral("S");

} // namespace

TEST(DatosSolicitud, ANewOneHoldsEveryInputAsTheFormCreatesIt)
{
    const Solicitud s;
    EXPECT_EQ(s.Texto(Campo::solemp), QString());
    EXPECT_EQ(s.Valor(Campo::soltip), QStringLiteral("-1"));
    EXPECT_EQ(s.Texto(Campo::soltip), QString());
    EXPECT_EQ(s.Valor(Campo::sol2), QStringLiteral("N"));
    EXPECT_FALSE(s.Marcada(Campo::sol2));
    // One empty row of the grid's four columns.
    EXPECT_EQ(s.Filas(Campo::GridCapital), QList<QStringList>{QStringList(4, QString())});
    for (const inventario::Control &c : inventario::Controles)
        EXPECT_EQ(s.Habilitada(c.id), !c.soloLectura) << c.nombre;
}

// Each stored value is taken as its control would show it and give it back.
TEST(DatosSolicitud, StoredValuesAreTakenAsTheControlWouldShowThem)
{
    struct Caso {
        Campo campo;
        const char *guardado;
        const char *valor;
        const char *texto;
    };
    const Caso casos[] = {
        {Campo::solemp, "A & B  ", "A & B  ", "A & B  "},
        {Campo::dadgmem, "una\ndues\rtres\r\nquatre", "una\r\ndues\r\ntres\r\nquatre", "una\ndues\ntres\nquatre"},
        {Campo::soltip, "1", "1", "empresa petita"},
        {Campo::soltip, "0", "0", "empresa micro"},
        {Campo::soltip, "2", "-1", ""},
        {Campo::soltip, "-7", "-1", ""},
        {Campo::sol2, "S", "S", ""},
        {Campo::sol2, "s", "N", ""},
        {Campo::sol2, "", "N", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(inventario::nombre(c.campo)) + " = " + c.guardado);
        Solicitud s;
        s.PonerValor(c.campo, QString::fromUtf8(c.guardado));
        EXPECT_EQ(s.Valor(c.campo), QString::fromUtf8(c.valor));
        EXPECT_EQ(s.Texto(c.campo), QString::fromUtf8(c.texto));
    }
    Solicitud s;
    s.PonerTexto(Campo::soltip, QStringLiteral("empresa petita"));
    EXPECT_EQ(s.Valor(Campo::soltip), QStringLiteral("1"));
    s.PonerTexto(Campo::soltip, QStringLiteral("gran empresa"));
    EXPECT_EQ(s.Valor(Campo::soltip), QStringLiteral("-1"));
}

TEST(DatosSolicitud, ReadingMatchesNamesInAnyCaseSkipsUnknownOnesAndKeepsTheFileOrder)
{
    Documento d;
    d.campo(QStringLiteral("SOL2"), S)
        .campo(QStringLiteral("no_existeix"), QStringLiteral("x"))
        .campo(QStringLiteral("solemp"), QStringLiteral("EMPRESA"))
        .campo(QStringLiteral("GridCapital"), QStringLiteral("x"))
        .tabla(QStringLiteral("solemp"), {{QStringLiteral("x")}})
        .tabla(QStringLiteral("gridcapital"),
               {{QStringLiteral("Marta"), QStringLiteral("3"), {}, QStringLiteral("60,00"), QStringLiteral("id1"),
                 QStringLiteral("sobra")},
                {QStringLiteral("Pere")},
                {}});
    Solicitud s;
    EXPECT_EQ(s.LeerDatos(d.datos), (QList<Campo>{Campo::sol2, Campo::solemp, Campo::GridCapital}));
    EXPECT_TRUE(s.Marcada(Campo::sol2));
    EXPECT_EQ(s.Texto(Campo::solemp), QStringLiteral("EMPRESA"));
    // The trailing row is the one after the last; a row keeps the cell past
    // its last column and no further one, and a short row reads empty cells.
    const QList<QStringList> completas{
        {QStringLiteral("Marta"), QStringLiteral("3"), {}, QStringLiteral("60,00"), QStringLiteral("id1")},
        {QStringLiteral("Pere"), {}, {}, {}, {}},
    };
    EXPECT_EQ(s.FilasCompletas(Campo::GridCapital), completas);
    EXPECT_EQ(s.Filas(Campo::GridCapital)[0], completas[0].mid(0, 4));
}

TEST(DatosSolicitud, AComboValueThatIsNoNumberFailsTheReadAndChangesNothing)
{
    Documento d;
    d.campo(QStringLiteral("solemp"), QStringLiteral("NOVA")).campo(QStringLiteral("soltip"), QStringLiteral("u"));
    Solicitud s;
    s.PonerTexto(Campo::solemp, QStringLiteral("ABANS"));
    try {
        s.LeerDatos(d.datos);
        FAIL() << "read a combo value that is no number";
    } catch (const Excepcion &e) {
        EXPECT_EQ(e.mensaje(), QStringLiteral("'u' no és un nombre enter vàlid"));
    }
    EXPECT_EQ(s.Texto(Campo::solemp), QStringLiteral("ABANS"));
}

// What the file keeps: every field but the grids in the inventory's order,
// and each grid with a trailing empty row and the cell past its last column.
TEST(DatosSolicitud, WritingAndReadingBackGivesTheSameApplication)
{
    Solicitud s;
    s.PonerTexto(Campo::solemp, QStringLiteral("EMPRESA"));
    s.PonerTexto(Campo::dadgmem, QStringLiteral("una\ndues"));
    s.PonerTexto(Campo::soltip, QStringLiteral("empresa micro"));
    s.PonerMarcada(Campo::sol2, true);
    s.PonerFilas(Campo::GridCapital, {{QStringLiteral("Marta"), {}, {}, QStringLiteral("100,00")}});
    s.PonerFilas(Campo::dpc, {{QStringLiteral("Anna"), {}, {}, {}, {}, {}, QStringLiteral("7")}, {}});

    Documento d;
    // A grid's element already there is rewritten where it stands.
    d.tabla(QStringLiteral("dpc"), {{QStringLiteral("vell")}});
    s.EscribirCampos(d.datos.campos());
    s.EscribirTablas(d.datos.tablas());

    const TXMLCamposType campos = d.datos.campos();
    QStringList nombres;
    for (int i = 0; i < campos.Count(); ++i)
        nombres.append(campos.Get_Item(i).nombre());
    QStringList esperados;
    for (const inventario::Control &c : inventario::Controles)
        if (c.tipo != inventario::TipoControl::Rejilla)
            esperados.append(inventario::qtexto(c.nombre));
    EXPECT_EQ(nombres, esperados);

    const TXMLTablasType tablas = d.datos.tablas();
    ASSERT_EQ(tablas.Count(), static_cast<int>(inventario::Rejillas.size()));
    EXPECT_EQ(tablas.Get_Item(0).id(), QStringLiteral("dpc"));
    EXPECT_EQ(filasGuardadas(tablas.Get_Item(0)),
              (QList<QStringList>{{QStringLiteral("Anna"), {}, {}, {}, {}, {}, QStringLiteral("7")},
                                  QStringList(7, QString()),
                                  QStringList(7, QString())}));
    EXPECT_EQ(tablas.Get_Item(1).id(), QStringLiteral("GridCapital"));
    EXPECT_EQ(filasGuardadas(tablas.Get_Item(1)),
              (QList<QStringList>{{QStringLiteral("Marta"), {}, {}, QStringLiteral("100,00"), {}},
                                  QStringList(5, QString())}));

    Solicitud leida;
    leida.LeerDatos(d.datos);
    for (const inventario::Control &c : inventario::Controles) {
        EXPECT_EQ(leida.Valor(c.id), s.Valor(c.id)) << c.nombre;
        EXPECT_EQ(leida.FilasCompletas(c.id), s.FilasCompletas(c.id)) << c.nombre;
    }
    EXPECT_EQ(leida.Texto(Campo::dadgmem), QStringLiteral("una\ndues"));
}
