#include "export/ValoresDades.h"
#include "export/XMLDades.h"

#include "data/Excepcion.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string s(const QString &texto)
{
    return texto.toStdString();
}

// The document's text without its declaration and final line break.
std::string cuerpo(const QDomDocument &documento)
{
    QByteArray texto = TextoXMLDades(documento);
    const QByteArray declaracion = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    EXPECT_TRUE(texto.startsWith(declaracion));
    EXPECT_TRUE(texto.endsWith("\r\n"));
    return QString::fromUtf8(texto.mid(declaracion.size()).chopped(2)).toStdString();
}

// Every element of the vocabulary, each written once in the order of its
// parent's list of leaves and child lists.
TEST(XMLDades, CadaElementoEnSuOrden)
{
    QDomDocument documento;
    const TXMLDadesType dades = GetDades(documento);
    const TXMLProjecteType p = dades.Add();
    p.Set_codiproj("P1");
    p.Set_codipls("KOLIBRA");
    p.Set_titolproj("Sensor òptic & <IA>");
    p.Set_datasol("-");
    p.Set_nemp("0");
    p.Set_iniciproj("01/03/2019");
    p.Set_fiproj("31/12/2019");
    p.Set_tipusproj("Viabilitat");
    p.Set_tipussol("-");
    p.Set_modalitat("S");
    p.Set_codisic("-");
    p.Set_ambitestrat("Indústria 4.0");
    p.Set_tecnologia("Fotònica");
    p.Set_importsol("-");
    p.Set_costprevist("12.345,60");
    p.Set_sap("-");
    p.Set_cdti("-");
    p.Set_inicontract("-");
    p.Set_entcol("-");
    p.Set_comunitat("CAT");
    p.Set_titolprojcast("Sensor óptico");
    p.Set_breudesc("Línia 1\nLínia 2");

    const TXMLDocType doc = p.Get_docs().Add();
    doc.Set_tipdoc("Imprès Sol·licitud");
    doc.Set_refdoc("-");

    const TXMLActivitatType act = p.Get_activitats().Add();
    act.Set_numact("1");
    act.Set_nomact("A1");
    act.Set_datainiact("01/03/2019");
    act.Set_datafiact("30/06/2019");
    act.Set_descact("D");
    act.Set_resultact("R");

    const TXMLPaisType pais = p.Get_paisos().Add();
    pais.Set_nompais("Andorra");
    pais.Set_ordre("1");

    const TXMLEmpresaType e = p.Get_empreses().Add();
    e.Set_tipusparticip("Sol·licitant");
    e.Set_subtippart("-");
    e.Set_nom("ÀLFA SL");
    e.Set_nif("B12345678");
    e.Set_adreca("C/ Major, 1");
    e.Set_cp("08001");
    e.Set_municipi("Barcelona");
    e.Set_comarca("Barcelonès");
    e.Set_adrecaproj("C/ Major, 1");
    e.Set_cpproj("08001");
    e.Set_municipiproj("Barcelona");
    e.Set_comarcaproj("Barcelonès");
    e.Set_sigla("ALF");
    e.Set_tipusempresa("Societat limitada");
    e.Set_midaempresa("PE");
    e.Set_email("a@alfa.cat");
    e.Set_telfmobil("600000000");
    e.Set_web("www.alfa.cat");
    e.Set_telefon("930000000");
    e.Set_fax("-");
    e.Set_anyfund("2015");
    e.Set_cnae("2651");
    e.Set_activitat("Sensors");
    e.Set_iae("1.234");
    e.Set_altresajutssol("S");
    e.Set_ajutsminimis("N");
    e.Set_autoritzacio("S");
    e.Set_lopd("S");
    e.Set_notificacions("N");
    e.Set_darrerextancat("2018");
    e.Set_facturacio("100.000,00");
    e.Set_pressupost("-");
    e.Set_exportacio("-");
    e.Set_plantilla("5");
    e.Set_valoractiu("50.000,00");
    e.Set_despesard("10.000,00");
    e.Set_facturaciointernacional("0,00");
    e.Set_departamentinnovacio("N");
    e.Set_animlucre("N");
    e.Set_dimensioter("-");
    e.Set_contractpub("N");
    e.Set_normambient("N");
    e.Set_datanormamb("-");

    const TXMLAccionistaType acc = e.Get_distribcapital().Add();
    acc.Set_dcnom("Joan");
    acc.Set_dcplantilla("1");
    acc.Set_dcfacturacio("0,00");
    acc.Set_dcpercent("100");

    const TXMLContacteType c = e.Get_contactes().Add();
    c.Set_contnomcomplet("Anna Puig Vila");
    c.Set_contnom("Anna");
    c.Set_contcognom1("Puig");
    c.Set_contcognom2("Vila");
    c.Set_contnif("12345678Z");
    c.Set_contemail("anna@alfa.cat");
    c.Set_tipuscont("Contacte tècnic i administratiu");
    c.Set_representant("S");
    c.Set_carrec("Gerent");

    const TXMLAltreajutType aj = e.Get_altresajuts().Add();
    aj.Set_mateixprojaj("S");
    aj.Set_tipusregimaj("-");
    aj.Set_codiexpaj("EXP-1");
    aj.Set_titolprojaj("T");
    aj.Set_costprevistaj("1.000,00");
    aj.Set_costsubvenaj("800,00");
    aj.Set_importajutaj("400,00");
    aj.Set_costcreditaj("-");
    aj.Set_importcreditaj("0,00");
    aj.Set_ajutequiv("-");
    aj.Set_datasolaj("01/01/2018");
    aj.Set_dataconcessioaj("01/06/2018");
    aj.Set_orgatorgantaj("Org");
    aj.Set_observacionsaj("");

    const TXMLFaseType f = e.Get_fases().Add();
    f.Set_nomfase("2019");
    f.Set_numfase("1");
    f.Set_anyfase("2019");
    f.Set_incocupacio("-");
    const TXMLCatconType cat = f.Get_pressupost().Add();
    cat.Set_categoria("-");
    cat.Set_concepte("Despeses de personal");
    cat.Set_pais("ES");
    cat.Set_unitats("1");
    cat.Set_costsubvenprevist("1.500,00");
    const TXMLDetallcostType det = cat.Get_detallscostos().Add();
    det.Set_detallnom("Anna");
    det.Set_descdetall("-");
    det.Set_detallimport("1.500,00");
    det.Set_carrec("Enginyera");
    det.Set_costhora("30,00");
    det.Set_hores("50");
    det.Set_detallact("-");
    const TXMLCatconType tutor = f.Get_pressupost().Add();
    tutor.Set_categoria("Genèric");
    tutor.Set_concepte("Despeses de tutor");
    tutor.Set_costsubvenprevist("2.000,00");

    const std::string esperado =
        "<dades><projecte>"
        "<codiproj>P1</codiproj><codipls>KOLIBRA</codipls>"
        "<titolproj>Sensor òptic &amp; &lt;IA&gt;</titolproj><datasol>-</datasol><nemp>0</nemp>"
        "<iniciproj>01/03/2019</iniciproj><fiproj>31/12/2019</fiproj><tipusproj>Viabilitat</tipusproj>"
        "<tipussol>-</tipussol><modalitat>S</modalitat><codisic>-</codisic>"
        "<ambitestrat>Indústria 4.0</ambitestrat><tecnologia>Fotònica</tecnologia><importsol>-</importsol>"
        "<costprevist>12.345,60</costprevist><sap>-</sap><cdti>-</cdti><inicontract>-</inicontract>"
        "<entcol>-</entcol><comunitat>CAT</comunitat><titolprojcast>Sensor óptico</titolprojcast>"
        "<breudesc>Línia 1\r\nLínia 2</breudesc>"
        "<docs><doc><tipdoc>Imprès Sol·licitud</tipdoc><refdoc>-</refdoc></doc></docs>"
        "<activitats><activitat><numact>1</numact><nomact>A1</nomact><datainiact>01/03/2019</datainiact>"
        "<datafiact>30/06/2019</datafiact><descact>D</descact><resultact>R</resultact></activitat></activitats>"
        "<paisos><pais><nompais>Andorra</nompais><ordre>1</ordre></pais></paisos>"
        "<empreses><empresa>"
        "<tipusparticip>Sol·licitant</tipusparticip><subtippart>-</subtippart><nom>ÀLFA SL</nom>"
        "<nif>B12345678</nif><adreca>C/ Major, 1</adreca><cp>08001</cp><municipi>Barcelona</municipi>"
        "<comarca>Barcelonès</comarca><adrecaproj>C/ Major, 1</adrecaproj><cpproj>08001</cpproj>"
        "<municipiproj>Barcelona</municipiproj><comarcaproj>Barcelonès</comarcaproj><sigla>ALF</sigla>"
        "<tipusempresa>Societat limitada</tipusempresa><midaempresa>PE</midaempresa>"
        "<email>a@alfa.cat</email><telfmobil>600000000</telfmobil><web>www.alfa.cat</web>"
        "<telefon>930000000</telefon><fax>-</fax><anyfund>2015</anyfund><cnae>2651</cnae>"
        "<activitat>Sensors</activitat><iae>1.234</iae><altresajutssol>S</altresajutssol>"
        "<ajutsminimis>N</ajutsminimis><autoritzacio>S</autoritzacio><lopd>S</lopd>"
        "<notificacions>N</notificacions><darrerextancat>2018</darrerextancat>"
        "<facturacio>100.000,00</facturacio><pressupost>-</pressupost><exportacio>-</exportacio>"
        "<plantilla>5</plantilla><valoractiu>50.000,00</valoractiu><despesard>10.000,00</despesard>"
        "<facturaciointernacional>0,00</facturaciointernacional>"
        "<departamentinnovacio>N</departamentinnovacio><animlucre>N</animlucre>"
        "<dimensioter>-</dimensioter><contractpub>N</contractpub><normambient>N</normambient>"
        "<datanormamb>-</datanormamb>"
        "<distribcapital><accionista><dcnom>Joan</dcnom><dcplantilla>1</dcplantilla>"
        "<dcfacturacio>0,00</dcfacturacio><dcpercent>100</dcpercent></accionista></distribcapital>"
        "<contactes><contacte><contnomcomplet>Anna Puig Vila</contnomcomplet><contnom>Anna</contnom>"
        "<contcognom1>Puig</contcognom1><contcognom2>Vila</contcognom2><contnif>12345678Z</contnif>"
        "<contemail>anna@alfa.cat</contemail><tipuscont>Contacte tècnic i administratiu</tipuscont>"
        "<representant>S</representant><carrec>Gerent</carrec></contacte></contactes>"
        "<altresajuts><altreajut><mateixprojaj>S</mateixprojaj><tipusregimaj>-</tipusregimaj>"
        "<codiexpaj>EXP-1</codiexpaj><titolprojaj>T</titolprojaj><costprevistaj>1.000,00</costprevistaj>"
        "<costsubvenaj>800,00</costsubvenaj><importajutaj>400,00</importajutaj>"
        "<costcreditaj>-</costcreditaj><importcreditaj>0,00</importcreditaj><ajutequiv>-</ajutequiv>"
        "<datasolaj>01/01/2018</datasolaj><dataconcessioaj>01/06/2018</dataconcessioaj>"
        "<orgatorgantaj>Org</orgatorgantaj><observacionsaj></observacionsaj></altreajut></altresajuts>"
        "<fases><fase><nomfase>2019</nomfase><numfase>1</numfase><anyfase>2019</anyfase>"
        "<incocupacio>-</incocupacio>"
        "<pressupost><catcon><categoria>-</categoria><concepte>Despeses de personal</concepte>"
        "<pais>ES</pais><unitats>1</unitats><costsubvenprevist>1.500,00</costsubvenprevist>"
        "<detallscostos><detallcost><detallnom>Anna</detallnom><descdetall>-</descdetall>"
        "<detallimport>1.500,00</detallimport><carrec>Enginyera</carrec><costhora>30,00</costhora>"
        "<hores>50</hores><detallact>-</detallact></detallcost></detallscostos></catcon>"
        "<catcon><categoria>Genèric</categoria><concepte>Despeses de tutor</concepte>"
        "<costsubvenprevist>2.000,00</costsubvenprevist></catcon></pressupost>"
        "</fase></fases></empresa></empreses></projecte></dades>";
    EXPECT_EQ(cuerpo(documento), esperado);
}

TEST(XMLDades, OrdenDePrimerUsoYHojasLeidas)
{
    QDomDocument documento;
    const TXMLProjecteType p = GetDades(documento).Add();
    p.Set_codipls("KOLIBRA");
    p.Set_titolproj("primer");
    p.Set_codipls("K2"); // stays first, with the second value
    EXPECT_EQ(s(p.Get_fiproj()), "") << "reading an absent leaf creates it";
    EXPECT_EQ(s(p.Get_codipls()), "K2");
    EXPECT_EQ(cuerpo(documento),
              "<dades><projecte><codipls>K2</codipls><titolproj>primer</titolproj><fiproj/></projecte></dades>");
}

TEST(XMLDades, HojaVaciaGuardaUnNodoDeTextoVacio)
{
    QDomDocument documento;
    const TXMLProjecteType p = GetDades(documento).Add();
    p.Set_titolproj("algo");
    p.Set_titolproj("");
    p.Set_breudesc("   ");
    const QDomElement titol = p.elemento().firstChildElement("titolproj");
    ASSERT_EQ(titol.childNodes().size(), 1);
    EXPECT_TRUE(titol.firstChild().isText());
    EXPECT_EQ(s(titol.firstChild().nodeValue()), "");
    EXPECT_EQ(cuerpo(documento),
              "<dades><projecte><titolproj></titolproj><breudesc>   </breudesc></projecte></dades>");
}

TEST(XMLDades, PressupostHojaDeEmpresaYListaDeFase)
{
    QDomDocument documento;
    const TXMLEmpresaType e = GetDades(documento).Add().Get_empreses().Add();
    e.Set_pressupost("-");
    EXPECT_TRUE(e.elemento().firstChildElement("fases").isNull());
    const TXMLFaseType f = e.Get_fases().Add();
    EXPECT_EQ(f.Get_pressupost().Count(), 0);
    f.Get_pressupost().Add().Set_concepte("Altres despeses");
    e.Set_pressupost("X");
    EXPECT_EQ(cuerpo(documento),
              "<dades><projecte><empreses><empresa><pressupost>X</pressupost><fases><fase>"
              "<pressupost><catcon><concepte>Altres despeses</concepte></catcon></pressupost>"
              "</fase></fases></empresa></empreses></projecte></dades>");
}

TEST(XMLDades, ListasSeCreanAlUsarlas)
{
    QDomDocument documento;
    const TXMLProjecteType p = GetDades(documento).Add();
    p.Set_codipls("KOLIBRA");
    EXPECT_TRUE(p.elemento().firstChildElement("docs").isNull());

    const TXMLDocsType docs = p.Get_docs();
    EXPECT_EQ(docs.Count(), 0);
    p.Set_breudesc("b");
    EXPECT_EQ(cuerpo(documento),
              "<dades><projecte><codipls>KOLIBRA</codipls><docs/><breudesc>b</breudesc></projecte></dades>");

    // Add on a list not yet touched: the list at the end, then its item.
    p.Get_empreses().Add().Set_nom("A");
    docs.Add().Set_tipdoc("Imprès Sol·licitud");
    docs.Add().Set_tipdoc("Annex sol·licitud");
    docs.Insert(1).Set_tipdoc("mig");
    EXPECT_EQ(docs.Count(), 3);
    EXPECT_EQ(s(docs.Get_Doc(1).Get_tipdoc()), "mig");
    docs.Remove(docs.Get_Doc(1));
    EXPECT_EQ(cuerpo(documento),
              "<dades><projecte><codipls>KOLIBRA</codipls>"
              "<docs><doc><tipdoc>Imprès Sol·licitud</tipdoc></doc><doc><tipdoc>Annex sol·licitud</tipdoc></doc></docs>"
              "<breudesc>b</breudesc><empreses><empresa><nom>A</nom></empresa></empreses></projecte></dades>");

    EXPECT_THROW(docs.Get_Doc(2), Excepcion);
    EXPECT_THROW(docs.Insert(-1), Excepcion);
    EXPECT_EQ(s(GetDades(documento).Get_Projecte(0).Get_codipls()), "KOLIBRA");
}

TEST(XMLDades, RaizDelDocumento)
{
    // The document as the generator starts it: a declaration and an empty root.
    QDomDocument leido;
    ASSERT_TRUE(static_cast<bool>(
        leido.setContent(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<dades>\r\n</dades>"))));
    GetDades(leido).Add().Set_codipls("KOLIBRA");
    EXPECT_EQ(cuerpo(leido), "<dades><projecte><codipls>KOLIBRA</codipls></projecte></dades>");

    QDomDocument otro;
    otro.appendChild(otro.createElement("solicitud"));
    EXPECT_THROW(GetDades(otro), Excepcion);
    EXPECT_THROW(TextoXMLDades(QDomDocument()), Excepcion);
}

// The text is UTF-8 XML that another reader takes back value for value.
TEST(XMLDades, TextoUtf8BienFormado)
{
    QDomDocument documento;
    const TXMLProjecteType p = GetDades(documento).Add();
    const QString titol = QStringLiteral("A&B <c> \"d\" 'e' € · ő 😀");
    p.Set_titolproj(titol);
    p.Set_breudesc(QStringLiteral("u\nd\r\nt\rq"));
    p.Set_entcol(QStringLiteral("x\x01y\x0Bz\tw"));
    const QByteArray texto = TextoXMLDades(documento);

    EXPECT_TRUE(texto.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<dades>"));
    EXPECT_TRUE(texto.contains("€ · ő 😀"));
    EXPECT_TRUE(texto.contains("<breudesc>u\r\nd\r\nt\r\nq</breudesc>"));
    EXPECT_TRUE(texto.endsWith("</dades>\r\n"));

    QXmlStreamReader lector(texto);
    QStringList valores;
    while (!lector.atEnd())
        if (lector.readNext() == QXmlStreamReader::StartElement && lector.name() != QLatin1String("dades")
            && lector.name() != QLatin1String("projecte"))
            valores << lector.readElementText();
    ASSERT_FALSE(lector.hasError()) << s(lector.errorString());
    EXPECT_EQ(valores, QStringList({titol, QStringLiteral("u\nd\nt\nq"), QStringLiteral("xyz\tw")}));
}

TEST(ValoresDades, TablasDeCorrespondencia)
{
    const struct {
        const char *servei;
        const char *tipus;
    } tipus[] = {
        {"Estudi de vigilància tecnològica i d'estat de la tècnica vinculats a les Tecnologies Facilitadores Transversals", "Vigilància"},
        {"Estudi de viabilitat tecnològica i industrial vinculats a les Tecnologies Facilitadores Transversals", "Viabilitat"},
        {"Desenvolupament tecnològic vinculats a les Tecnologies Facilitadores Transversals", "Desenvolupament tecnològic"},
        {"Testeig i validació experimental vinculats a les Tecnologies Facilitadores Transversals", "Validació experimental"},
    };
    for (const auto &t : tipus)
        EXPECT_EQ(s(TipusProjecte(QString::fromUtf8(t.servei)).value_or("(none)")), t.tipus);
    for (const char *altre : {"", "desenvolupament tecnològic vinculats a les Tecnologies Facilitadores Transversals", "Altres"})
        EXPECT_FALSE(TipusProjecte(QString::fromUtf8(altre)).has_value()) << altre;

    const struct {
        const char *mida;
        const char *codi;
    } mides[] = {
        {"", "-"}, {"empresa micro", "MI"}, {"empresa petita", "PE"}, {"empresa mitjana", "ME"},
        {"empresa gran", "GR"}, {"Empresa petita", "Empresa petita"}, {" ", " "},
    };
    for (const auto &m : mides)
        EXPECT_EQ(s(MidaEmpresa(QString::fromUtf8(m.mida))), m.codi) << m.mida;
}

} // namespace
