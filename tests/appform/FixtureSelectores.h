/*
 * Sets up the selection-list tests. listaSeleccion builds the XML of a one-column selection list.
 * The Selectores fixture, on top of the field-rule fixture's open form, writes small test lists
 * into the program folder, loads the activity codes as start-up does and hands them to the form.
 * Its static helpers read a chooser grid's texts and drive it with wheel and clicks. mensajes
 * returns the recorded boxes and clears the record, so each call sees only those shown since the
 * last.
 */
#pragma once

#include "AyudaPruebas.h"
#include "GuionModales.h"
#include "ListasPrueba.h"
#include "TextoLegible.h"
#include "test_reglas_fixture.h"

#include "appform/RejillaLista.h"
#include "listas/UListadosInicio.h"

#include <QLineEdit>
#include <QWheelEvent>

// The selection lists of the tests: one column, shown, searched, returned;
// in Windows-1252, or in UTF-8 for characters that it lacks.
inline QByteArray listaSeleccion(const QString &caption, const QString &columna, const QStringList &valores,
                                 bool utf8 = false)
{
    // %1 is the declared encoding, %2 the caption and %3 the only column's name. The declaration
    // must match the bytes returned at the end.
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\r\n<form><config><caption>%2</caption>"
                                 "<idioma>cat</idioma><duplicados>S</duplicados><columnas><columna><nombre>%3</nombre>"
                                 "<tamanyo>380</tamanyo><exportacion>S</exportacion><busqueda>S</busqueda>"
                                 "<oculto>N</oculto></columna></columnas></config><datos>")
                      .arg(utf8 ? QStringLiteral("UTF-8") : QStringLiteral("windows-1252"), caption, columna);
    // One row per value, in the given order; for example {"Alimentació", "Energia i recursos"}
    // gives two fila elements.
    for (const QString &v : valores)
        xml += QStringLiteral("<fila><col>%1</col></fila>").arg(v);
    xml += QStringLiteral("</datos></form>\r\n");
    return utf8 ? xml.toUtf8() : cp1252::codificar(xml);
}

// The application "prova" open in a shown form, as for the field rules, with
// every list of the program folder replaced by a small one of the tests' own
// (enciphered with the tests' passphrase) and the activity codes loaded as
// at start-up.
class Selectores : public Reglas {
protected:
    void SetUp() override
    {
        // raiz() and the form f come from the base fixture, so its SetUp runs first.
        Reglas::SetUp();
        const QString carpeta = raiz();
        // lineasCrLf gives the lines CRLF line ends; the first line of each list holds the column
        // titles.
        auto lista = [&carpeta](const char *nombre, const QStringList &lineas) {
            escribirLista(carpeta, QString::fromLatin1(nombre), lineasCrLf(lineas));
        };
        // kTextoLlarg under code 9999 gives one entry long enough to wrap in the chooser.
        lista("cnae", {QStringLiteral("Codi\tActivitat"), QStringLiteral("A\tAgricultura, ramaderia i pesca"),
                       QStringLiteral("01\tAgricultura i ramaderia"), QStringLiteral("0111\tConreu de cereals"),
                       QStringLiteral("G\tComerç"), QStringLiteral("47\tComerç al detall"),
                       QStringLiteral("4711\tComerç al detall en establiments no especialitzats"),
                       QStringLiteral("J\tInformació i comunicacions"),
                       QStringLiteral("62\tServeis de tecnologies de la informació"),
                       QStringLiteral("6201\tActivitats de programació informàtica"),
                       QStringLiteral("6202\tActivitats de consultoria informàtica"),
                       QStringLiteral("9999\t") + kTextoLlarg});
        lista("IAE98", {QStringLiteral("Codi\tActivitat"), QStringLiteral("1\tActivitats empresarials"),
                        QStringLiteral("1651\tComerç al detall de productes farmacèutics"),
                        QStringLiteral("1651.1\tFarmàcies"), QStringLiteral("2\tActivitats professionals"),
                        QStringLiteral("2011\tAdvocats"), QStringLiteral("3\tActivitats artístiques"),
                        QStringLiteral("3011\tDirectors de cinema")});
        // The month keys are stored out of order (03, 01, 02).
        lista("mesos", {QStringLiteral("Clau\tMes"), QStringLiteral("03\tMarç"), QStringLiteral("01\tGener"),
                        QStringLiteral("02\tFebrer")});
        lista("tipusdespesa", {QStringLiteral("Codi\tTipus de despesa"), QStringLiteral("01\tPersonal"),
                               QStringLiteral("02\t") + kTextoLlarg});
        // The postal codes mix forms: 8002 lacks its leading zero, 43421 stands under two towns,
        // and the Girona line is appended as Windows-1252 bytes after the others.
        escribirLista(carpeta, QStringLiteral("cp"),
                      lineasCrLf({QStringLiteral("CP\tMunicipi\tComarca"), QStringLiteral("08001\tBarcelona\tBarcelonès"),
                                  QStringLiteral("8002\tBarcelona\tBarcelonès"), QStringLiteral("43421\tBellprat\tAnoia"),
                                  QStringLiteral("28001\tMadrid\tMadrid"),
                                  QStringLiteral("43421\tPontils\tConca de Barberà")})
                          + cp1252::codificar(QStringLiteral("17001\tGirona\tGironès")));
        escribirLista(carpeta, QStringLiteral("TipoEmpresa"),
                      listaSeleccion(QStringLiteral("Entitat jurídica"), QStringLiteral("Entitat jurídica"),
                                     {QStringLiteral("Societat anònima"), QStringLiteral("Societat cooperativa"),
                                      QStringLiteral("Societat de responsabilitat limitada")}));
        escribirLista(carpeta, QStringLiteral("Serveis"),
                      listaSeleccion(QStringLiteral("Serveis"), QStringLiteral("Servei"),
                                     {QStringLiteral("Estudi de viabilitat"), QStringLiteral("Desenvolupament tecnològic")}));
        escribirLista(carpeta, QStringLiteral("Tecnologies"),
                      listaSeleccion(QStringLiteral("Tecnologies"), QStringLiteral("Tecnologia"),
                                     {QStringLiteral("Internet de les coses"), QStringLiteral("Intel·ligència artificial")}));
        escribirLista(carpeta, QStringLiteral("AmbitSectorial"),
                      listaSeleccion(QStringLiteral("Àmbit sectorial"), QStringLiteral("Àmbit"),
                                     {QStringLiteral("Alimentació"), QStringLiteral("Energia i recursos")}));
        // Loaded only after every list is written, so the start-up load reads the test lists. No
        // list may fail, and the result is kept and given to the form.
        const listas::CargaListados carga = listas::CargarListados();
        EXPECT_TRUE(carga.fallidos.isEmpty());
        listados = carga.listados;
        f->SetListados(listados);
    }

    // The activity codes as the start-up read them, which the form offers.
    std::shared_ptr<const listas::ListadosActividad> listados;

    // A text of about two hundred characters: three lines in the activity
    // chooser.
    inline static const QString kTextoLlarg =
        QStringLiteral("Activitat de prova amb un text prou llarg per ocupar tres línies de la graella del selector, "
                       "amb paraules, comes, guions i punts que permeten partir-lo en línies de fins a vuitanta-vuit "
                       "caràcters cadascuna.");

    // The codes a chooser grid shows, in order.
    static QStringList columna(const RejillaLista *g, int col = 0)
    {
        QStringList textos;
        // Reads g->Texto(f, col) for f from 0 to Filas() - 1; an empty grid gives an empty list.
        for (int f = 0; f < g->Filas(); ++f)
            textos.append(g->Texto(f, col));
        return textos;
    }
    static QString actual(const RejillaLista *g, int col = 0) { return g->Texto(g->Actual(), col); }

    // Wheel steps over a grid (120 a step; positive turns up).
    static void rueda(RejillaLista *g, int delta)
    {
        QWidget *w = g->viewport();
        // The event sits 5 pixels into the viewport, with no pixel delta and only a vertical angle
        // delta: -240 is two steps down.
        QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers the event at once, so the grid has scrolled when rueda returns.
        QApplication::sendEvent(w, &e);
    }

    // A click on a cell of a grid, as the mouse does it.
    static void clic(RejillaLista *g, int fila, int col = 1)
    {
        // Column 1 by default; the click lands on the centre of the cell's rectangle in the
        // viewport.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(fila, col)).center());
    }

    // The boxes shown since the last look, emptied.
    QStringList mensajes()
    {
        // Read before instantes is cleared, so the boxes are returned and the next call starts
        // from none.
        const QStringList t = textos();
        guion->instantes.clear();
        return t;
    }

private:
    // Set from construction for the fixture's whole life, so the lists written and loaded in SetUp
    // use the tests' passphrase.
    VariableEntorno frase_{"KOLIBRA_PASSPHRASE", QByteArray(kFraseListas)};
};
