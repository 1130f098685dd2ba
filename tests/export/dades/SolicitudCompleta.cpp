#include "SolicitudCompleta.h"

using inventario::Campo;

Solicitud SolicitudCompleta()
{
    Solicitud f;
    const auto t = [&f](Campo c, const char *texto) { f.PonerTexto(c, QString::fromUtf8(texto)); };
    const auto m = [&f](Campo c, bool marcada) { f.PonerMarcada(c, marcada); };
    const auto filas = [&f](Campo c, std::initializer_list<std::initializer_list<const char *>> rows) {
        QList<QStringList> lista;
        for (const auto &r : rows) {
            QStringList fila;
            for (const char *celda : r)
                fila.append(QString::fromUtf8(celda));
            lista.append(fila);
        }
        f.PonerFilas(c, lista);
    };
    const char *codigo = "KOLIBRA 20190709123456";

    f.PonerCodigo(QString::fromLatin1(kCodigoCompleta));

    // Page 1
    t(Campo::solnombre, "Marta Puig Soler");
    t(Campo::soldni, "12345678Z");
    t(Campo::solemp, "ENGINYERIA D'AIGÜES & SENSORS, SL");
    t(Campo::solnif, "B12345674");
    m(Campo::sol1, false);
    m(Campo::sol2, true);
    m(Campo::sol3, false);
    m(Campo::sol4, true);
    t(Campo::C_152, "1");
    t(Campo::C_153, "1");
    t(Campo::codMERIX_S_1, codigo);
    m(Campo::sol7, true);
    m(Campo::sol8, false);
    t(Campo::soltip, "empresa petita");
    t(Campo::solproject, "Sensors <IoT> per al reg \"intel·ligent\"");
    t(Campo::solinvpre, "48.250,00");
    m(Campo::sol3_2, false);
    m(Campo::sol4_2, true);
    m(Campo::sol15, true);
    t(Campo::importremuneracio, "96.000,00");
    t(Campo::observac, "Inclou la retribució variable (ref. #12)");
    m(Campo::lopd, true);

    // Page 2
    t(Campo::dadesnom, "ENGINYERIA D'AIGÜES & SENSORS, SL");
    t(Campo::dadesdirecc, "Carrer de la Farga, 12, 3r 2a");
    t(Campo::dadescp, "08760");
    t(Campo::dadesmunici, "Martorell");
    t(Campo::dadescomarca, "Baix Llobregat");
    t(Campo::dadessigla, "EAS");
    t(Campo::dadescorreo, "info@aigues-sensors.cat");
    t(Campo::dadestel, "937750000");
    t(Campo::dadesexertanc, "2018");
    t(Campo::dadesfac, "1.234.567,89");
    t(Campo::dadesact, "850.000,00");
    t(Campo::dadesplantilla, "27");
    t(Campo::dadesdni, "B12345674");
    t(Campo::dadescnae, "2651 - Fabricació d'instruments i aparells de mesura");
    t(Campo::dadesiae, "502.1");
    t(Campo::anyf, "2015");
    t(Campo::dadesact1, "disseny i fabricació de sensors d'humitat");
    t(Campo::codMERIX_S_2, codigo);
    t(Campo::dadesweb, "www.aigues-sensors.cat");
    t(Campo::dadesporccapital, "0");
    t(Campo::entitat_jur, "Societat limitada");
    filas(Campo::GridCapital, {{"Marta Puig Soler", "0", "0,00", "60,00"},
                               {"Inversions Łódź Capital, SA", "12", "2.500.000,00", "40,00"}});
    t(Campo::nom_servei, "Desenvolupament tecnològic vinculats a les Tecnologies Facilitadores Transversals");
    t(Campo::tecnologia, "Sensòrica avançada");
    t(Campo::dginiral, "01/09/2019");
    t(Campo::dgfinral, "31/08/2020");
    t(Campo::projdurada, "12");
    t(Campo::dadgmem, "Desenvolupament d'un sensor d'humitat de baix cost.\n"
                      "Inclou la validació en camp & la certificació.");
    t(Campo::ambit_sec, "Indústria 4.0");
    t(Campo::dadescarrec, "Administradora");
    t(Campo::dadescorreoreplegal, "marta.puig@aigues-sensors.cat");
    t(Campo::dadesreplegal, "Marta Puig Soler");
    t(Campo::dadespersocont, "Jordi Vidal Roca");
    t(Campo::dadesConTecnic, " Anna Ferrer Mas ");
    t(Campo::dadesreplegalnom, "Marta");
    t(Campo::dadesreplegalcognom1, "Puig");
    t(Campo::dadesreplegalcognom2, "Soler");
    t(Campo::dadespersocontnom, "Jordi");
    t(Campo::dadespersocontcognom1, "Vidal");
    t(Campo::dadespersocontcognom2, "Roca");
    t(Campo::dadesConTecnicnom, " Anna");
    t(Campo::dadesConTecniccognom1, "Ferrer\t");
    t(Campo::dadesConTecniccognom2, "Mas");
    t(Campo::dadesEmailTecnic, "anna.ferrer@aigues-sensors.cat");
    t(Campo::dadesdespesard, "120.000,00");
    t(Campo::dadesfactinter, "310.000,00");
    m(Campo::innovacio_si, true);
    m(Campo::innovacio_no, false);
    t(Campo::dadestelfmobil, "600111222");

    // Budget sheets
    t(Campo::totcostsub, "48.250,00");
    t(Campo::perstotalsol, "30.000,00");
    t(Campo::coltotalsol, "10.000,00");
    t(Campo::adqtotalsol, "8.250,00");
    t(Campo::alttotalsol, "0,00");
    filas(Campo::dpc, {{"Anna Ferrer Mas", "Enginyera de projecte", "", "600", "35,00", "21.000,00"},
                       {"Pere Soler Vila", "Tècnic de laboratori", "", "400", "22,50", "9.000,00"}});
    t(Campo::Imp2, "30.000,00");
    m(Campo::tresofertes_si, true);
    filas(Campo::dcd2, {{"Assaigs de certificació CE", "", "80", "10.000,00"}});
    t(Campo::Imp3, "10.000,00");
    t(Campo::codMERIX_S_6, codigo);
    t(Campo::Imp6, "8.250,00");
    filas(Campo::dmi, {{"Banc de proves climàtic", "Climatest, SL", "", "1", "8.250,00"}});
    filas(Campo::dad, {{"", "", ""}});
    t(Campo::Imp4, "0,00");
    t(Campo::codMERIX_S_9, codigo);

    // Other aid for the same costs
    t(Campo::codMERIX_S_5, codigo);
    filas(Campo::mem2_5, {{"Ajuntament de Martorell", "EXP-2018/77", "Prototip de sensor", "15/03/2018",
                           "20.000,00", "30/06/2018", "18.000,00", "5.000,00", "0,00", "0,00", "Justificat"}});
    t(Campo::mem2_5_11_4, "20.000,00");
    t(Campo::mem2_5_11_6, "18.000,00");
    t(Campo::mem2_5_11_7, "5.000,00");
    t(Campo::mem2_5_11_8, "0,00");
    t(Campo::mem2_5_11_9, "0,00");

    // De minimis aid: one granted, one only applied for
    t(Campo::codMERIX_S_10, codigo);
    filas(Campo::mem2_6, {{"MIN-2017-4", "Digitalització de processos", "Subvenció", "12.000,00", "6.000,00",
                           "0,00", "6.000,00", "10/01/2017", "15/05/2017", "Consorci de Promoció Econòmica",
                           "Concedit"},
                          {"MIN-2019-1", "Internacionalització", "Subvenció", "8.000,00", "", "", "",
                           "20/02/2019", "", "Agència Local d'Innovació", ""}});
    t(Campo::mem2_6_11_2, "20.000,00");
    t(Campo::mem2_6_11_3, "6.000,00");
    t(Campo::mem2_6_11_4, "0,00");
    t(Campo::mem2_6_11_5, "6.000,00");

    // Harassment measures
    t(Campo::codMERIX_S_8, codigo);
    m(Campo::mesures1, true);
    m(Campo::mesures3, true);
    m(Campo::mesures10, true);
    t(Campo::altres_mesures, "Jornada anual de sensibilització.\nEnquesta anònima de clima laboral.");

    // Report attachment
    t(Campo::codMERIX_S_7, codigo);
    t(Campo::ruta, "memoria.pdf");
    return f;
}

Solicitud SolicitudValidable()
{
    Solicitud valores = SolicitudCompleta();
    valores.PonerFilas(Campo::dpc, {{"Anna Ferrer Mas", "Enginyera de projecte", "", "600", "55,00", "33.000,00"},
                                    {"Pere Soler Vila", "Tècnic de laboratori", "", "400", "22,50", "9.000,00"}});
    for (const Campo c : {Campo::Imp2, Campo::perstotalsol})
        valores.PonerTexto(c, QStringLiteral("42.000,00"));
    for (const Campo c : {Campo::totcostsub, Campo::solinvpre})
        valores.PonerTexto(c, QStringLiteral("60.250,00"));
    return valores;
}
