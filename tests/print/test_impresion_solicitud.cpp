// The draft and annex commands on the application form filled with a whole
// application, with the program's templates, the real Java tools and a
// viewer that records what it is asked to open.
#include "AyudaPruebas.h"
#include "appform/TFVELDCoop.h"
#include "data/AlmacenSolicitudes.h"
#include "data/Cp1252.h"
#include "data/FicheroDatos.h"
#include "form/TCheckBoxEx.h"
#include "form/TComboBoxExt.h"
#include "form/TMemoEx.h"
#include "form/TPBEditEx.h"
#include "form/TStringAlignGrid.h"
#include "plantillas/GenerarPLECS.h"
#include "platform/RegistroVista.h"
#include "platformui/ServicioMensajes.h"
#include "print/TFAcrobat.h"

#include "AyudaImpresion.h"
#include "SolicitudGuardada.h"
#include "CarpetaTemporal.h"
#include "SolicitudCompleta.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRectF>
#include <QRegularExpression>
#include <QThread>

#include <cmath>
#include <QTimer>

using namespace ayuda_impresion;
using namespace platform;
using inventario::Campo;
using inventario::TipoControl;

namespace {

const QString kNombre = QStringLiteral("Sol·licitud Aigües");

QString nombreDe(const inventario::Control &c)
{
    return QString::fromLatin1(c.nombre.data(), static_cast<qsizetype>(c.nombre.size()));
}

// The plain templates of the source tree, joined.
QString marcasDePlantillas(const Solicitud &fuente)
{
    QString marcas;
    for (const impresion::Plantilla &p : impresion::Plantillas)
        if (!p.casilla || fuente.Marcada(*p.casilla))
            marcas += cp1252::decodificar(leerTodo(carpetaFuentes() + QStringLiteral("/data/Plantillas/")
                                                   + QString::fromLatin1(p.nombre) + QStringLiteral(".xml")));
    return marcas;
}

// Every typed value the templates in use have a mark for.
QStringList valoresImpresos(const Solicitud &fuente)
{
    const QString marcas = marcasDePlantillas(fuente);
    QStringList valores;
    for (const inventario::Control &c : inventario::Controles) {
        const QString nombre = nombreDe(c);
        if (c.tipo == TipoControl::Rejilla) {
            for (const QStringList &fila : fuente.Filas(c.id))
                for (qsizetype columna = 0; columna < fila.size(); ++columna)
                    if (marcas.contains(QStringLiteral("#%1_%2#").arg(nombre).arg(columna + 1)))
                        valores.append(fila[columna]);
        } else if (c.tipo != TipoControl::Casilla && !nombre.startsWith(QLatin1String("codMERIX_S_"))
                   && marcas.contains(QLatin1Char('#') + nombre + QLatin1Char('#'))) {
            valores += fuente.Texto(c.id).split(QLatin1Char('\n'));
        }
    }
    valores.removeAll(QString());
    return valores;
}

} // namespace

class ImpresionSolicitudTest : public CarpetaProgramaTemporal {
protected:
    void SetUp() override
    {
        CarpetaProgramaTemporal::SetUp();
        if (const QString falta = SinImpresionReal(raiz()); !falta.isEmpty())
            GTEST_SKIP() << falta.toStdString();

        mensajes_ = new ServicioMensajesGuion;
        mensajesAnterior_ = ServicioMensajes::instalar(std::unique_ptr<ServicioMensajes>(mensajes_));
        registroAnterior_ = RegistroVista::instalar(RegistroJavaYVisor(raiz()));
        presentacionAnterior_ = TFAcrobat::InstalarPresentacion([](TFAcrobat &) { return AvisoAcrobat::Seguir; });
        // Help windows the boxes open close at once.
        QObject::connect(&modales_, &QTimer::timeout, [] {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        modales_.start(5);

        // The application as the user left it: filled in, its report
        // attached, saved and opened again.
        escribirTodo(ruta(QStringLiteral("Sol·licituds/%1/memoria.pdf").arg(kNombre)), "%PDF-1.4 memoria\n");
        GuardarSolicitudDatos(kNombre, SolicitudCompleta());
        // Shown as in the program: memos print the lines they lay out.
        form_ = std::make_unique<TFVELDCoop>();
        form_->CargarSolicitud(kNombre);
        form_->resize(1280, 900);
        form_->show();
        QApplication::processEvents();
        antes_ = Contenido(raiz());
    }
    void TearDown() override
    {
        if (mensajes_) {
            form_.reset();
            TFAcrobat::InstalarPresentacion(std::move(presentacionAnterior_));
            ServicioMensajes::instalar(std::move(mensajesAnterior_));
            RegistroVista::instalar(std::move(registroAnterior_));
        }
        CarpetaProgramaTemporal::TearDown();
    }

    QStringList abiertos(int esperados) const
    {
        return LineasEsperadas(ruta(QStringLiteral("visor/abiertos")), esperados);
    }
    // What the commands left anywhere in the program folder, besides their
    // PDFs and the viewer's records: no work file, no plain copy of a
    // template or of the application.
    QStringList restos() const
    {
        return Nuevos(raiz(), antes_,
                      {QStringLiteral("visor/"), QStringLiteral("PDF/Esborrany_%1.pdf").arg(kNombre),
                       QStringLiteral("PDF/%1.pdf").arg(kNombre)});
    }

    std::unique_ptr<TFVELDCoop> form_;
    QStringList antes_;
    ServicioMensajesGuion *mensajes_ = nullptr;

private:
    std::unique_ptr<ServicioMensajes> mensajesAnterior_;
    std::unique_ptr<RegistroVista> registroAnterior_;
    TFAcrobat::Presentacion presentacionAnterior_;
    QTimer modales_;
};

TEST_F(ImpresionSolicitudTest, DraftAndAnnexCommandsOnAFilledApplication)
{
    const QString borrador = ruta(QStringLiteral("PDF/Esborrany_%1.pdf").arg(kNombre));
    const QString anexo = ruta(QStringLiteral("PDF/%1.pdf").arg(kNombre));
    const QStringList valores = valoresImpresos(SolicitudCompleta());
    ASSERT_GT(valores.size(), 100);

    // The main window's draft command.
    form_->ImprimirFormulario(true, nullptr);
    EXPECT_EQ(mensajes_->textos(), QStringList());
    EXPECT_EQ(abiertos(1), QStringList({borrador}));
    EXPECT_EQ(restos(), QStringList());
    EXPECT_EQ(form_->BarraEspera(), nullptr);

    // The annex command's step after a clean validation: a local reference,
    // the save, the print and the lock.
    PresentarSinCodigo(form_.get());
    EXPECT_EQ(mensajes_->textos(), QStringList());
    EXPECT_EQ(abiertos(2), QStringList({borrador, anexo}));
    EXPECT_EQ(restos(), QStringList());
    const QString referencia = form_->CodigoMERIX();
    ASSERT_TRUE(esReferenciaLocal(referencia)) << referencia.toStdString();
    EXPECT_EQ(Getsolicitud(*std::make_unique<QDomDocument>(AlmacenSolicitudes::Leer(AlmacenSolicitudes::RutaFichero(kNombre))))
                  .cabecera()
                  .estado(),
              QStringLiteral("PresentadaM"));
    EXPECT_FALSE(form_->Edicion(Campo::solnombre)->isEnabled() && !form_->Edicion(Campo::solnombre)->isReadOnly());

    // Pages 1, 2, 9, 3 and 5: every declaration page is in use.
    for (const QString &pdf : {borrador, anexo}) {
        SCOPED_TRACE(pdf.toStdString());
        EXPECT_GE(PaginasPDF(pdf), 5);
        const QString texto = TextoPDF(pdf);
        for (const QString &valor : valores)
            EXPECT_TRUE(ContienePalabras(texto, valor)) << valor.toStdString();
    }
    const QString codigo = QStringLiteral("KOLIBRA ") + referencia;
    EXPECT_GE(TextoPDF(anexo).count(codigo), 2 * PaginasPDF(anexo));
    EXPECT_FALSE(TextoPDF(borrador).contains(codigo));
    EXPECT_TRUE(TextoPDFSinBlancos(borrador).contains(QStringLiteral("ESBORRANY")));
    EXPECT_FALSE(TextoPDFSinBlancos(anexo).contains(QStringLiteral("ESBORRANY")));
}

namespace {

// A word as pdftotext places it on its page, in points from the top left.
struct Palabra {
    QString texto;
    QRectF caja;
    // Where the letters stand: the box's foot less the descent, which the
    // page fonts put at about a quarter of the box.
    double base() const { return caja.bottom() - 0.24 * caja.height(); }
};

struct PaginaImpresa {
    QSizeF tamano;
    QList<Palabra> palabras;
};

QList<PaginaImpresa> PalabrasPDF(const QString &pdf)
{
    const QString html = Ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                                                QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    static const QRegularExpression pagina(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression palabra(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PaginaImpresa> paginas;
    for (const QString &linea : html.split(QLatin1Char('\n'))) {
        if (const auto p = pagina.match(linea); p.hasMatch()) {
            paginas.append({QSizeF(p.captured(1).toDouble(), p.captured(2).toDouble()), {}});
        } else if (const auto w = palabra.match(linea); w.hasMatch() && !paginas.isEmpty()) {
            const QPointF a(w.captured(1).toDouble(), w.captured(2).toDouble());
            const QPointF b(w.captured(3).toDouble(), w.captured(4).toDouble());
            QString texto = w.captured(5);
            texto.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            paginas.last().palabras.append({texto, QRectF(a, b)});
        }
    }
    return paginas;
}

// The page's margin at the foot, where only the stamped footer goes.
constexpr double kMargenPie = 2.8 / 2.54 * 72;

} // namespace

// What a reader of the annex meets: a numbered heading never ends a page
// without its section's text, a label and its value stand on one baseline,
// and the largest amounts fit their cells without running into their
// neighbours.
TEST_F(ImpresionSolicitudTest, HeadingsKeepTheirTextLabelsShareTheBaselineAndAmountsFit)
{
    const QString maximo = QStringLiteral("999.999.999,99");
    // The print is what this is about: the amounts are put in as their
    // fields' checks leave them.
    const QList<Campo> importes = {Campo::importremuneracio, Campo::dadesfac, Campo::dadesact, Campo::dadesdespesard,
                                   Campo::dadesfactinter};
    for (const Campo campo : importes)
        form_->Edicion(campo)->setText(maximo);
    PresentarSinCodigo(form_.get());
    ASSERT_EQ(mensajes_->textos(), QStringList());
    const QList<PaginaImpresa> paginas = PalabrasPDF(ruta(QStringLiteral("PDF/%1.pdf").arg(kNombre)));
    ASSERT_GE(paginas.size(), 5);

    static const QRegularExpression numero(QStringLiteral("^\\d+(\\.\\d+)*\\.$"));
    int encabezados = 0;
    int enteros = 0;
    for (qsizetype n = 0; n < paginas.size(); ++n) {
        const PaginaImpresa &p = paginas[n];
        const double pie = p.tamano.height() - kMargenPie;
        for (const Palabra &w : p.palabras) {
            enteros += w.texto == maximo;
            if (!numero.match(w.texto).hasMatch() || w.caja.left() > 80)
                continue;
            ++encabezados;
            const bool sigue = std::any_of(p.palabras.begin(), p.palabras.end(), [&](const Palabra &o) {
                return o.caja.top() > w.caja.bottom() + 1 && o.caja.bottom() < pie;
            });
            EXPECT_TRUE(sigue) << "heading " << w.texto.toStdString() << " ends page " << n + 1;
        }
        // No word runs into another.
        for (qsizetype i = 0; i < p.palabras.size(); ++i)
            for (qsizetype j = i + 1; j < p.palabras.size(); ++j)
                EXPECT_FALSE(p.palabras[i].caja.adjusted(0.3, 0.3, -0.3, -0.3)
                                 .intersects(p.palabras[j].caja.adjusted(0.3, 0.3, -0.3, -0.3)))
                    << p.palabras[i].texto.toStdString() << " / " << p.palabras[j].texto.toStdString() << " on page "
                    << n + 1;
    }
    EXPECT_GE(encabezados, 10);
    EXPECT_EQ(enteros, importes.size()) << "every amount printed whole, on one line";

    // Labels and values of page 1's rows.
    const auto primera = [&](const QString &texto) -> const Palabra * {
        for (const Palabra &w : paginas.first().palabras)
            if (w.texto == texto)
                return &w;
        return nullptr;
    };
    const QList<QPair<QString, QString>> filas = {
        {QStringLiteral("DNI"), QStringLiteral("12345678Z")},
        {QStringLiteral("NIF"), QStringLiteral("B12345674")},
        {QStringLiteral("Títol"), QStringLiteral("Sensors")},
        {QStringLiteral("Cost"), QStringLiteral("48.250,00")},
        {QStringLiteral("Total"), maximo},
    };
    for (const auto &[rotulo, valor] : filas) {
        SCOPED_TRACE((rotulo + QStringLiteral(" / ") + valor).toStdString());
        const Palabra *r = primera(rotulo);
        const Palabra *v = primera(valor);
        ASSERT_TRUE(r && v);
        EXPECT_NEAR(r->base(), v->base(), 0.4);
    }
}

// The annex as a reader leafs through it: a sheet that runs on to another
// page fills that page more than half, and the application's code prints in
// the code field of the first page and in the headers and footers, nowhere
// else.
TEST_F(ImpresionSolicitudTest, NoPageIsMostlyBlankAndTheCodePrintsInItsFieldHeadersAndFootersOnly)
{
    PresentarSinCodigo(form_.get());
    ASSERT_EQ(mensajes_->textos(), QStringList());
    const QString referencia = form_->CodigoMERIX();
    ASSERT_FALSE(referencia.isEmpty());
    const QList<PaginaImpresa> paginas = PalabrasPDF(ruta(QStringLiteral("PDF/%1.pdf").arg(kNombre)));
    ASSERT_GE(paginas.size(), 5);

    int enElCuerpo = 0;
    for (qsizetype n = 0; n < paginas.size(); ++n) {
        const PaginaImpresa &p = paginas[n];
        const double cabecera = kMargenPie; // the page's margin is the same at the head
        const double pie = p.tamano.height() - kMargenPie;
        int enLasBandas = 0;
        // Every sheet opens with its banner, whose subtitle names the programme.
        bool abreHoja = false;
        double fin = cabecera;
        for (const Palabra &w : p.palabras) {
            const bool cuerpo = w.caja.top() > cabecera && w.caja.bottom() < pie;
            if (w.texto == referencia)
                ++(cuerpo ? enElCuerpo : enLasBandas);
            if (!cuerpo)
                continue;
            abreHoja = abreHoja || w.texto == QLatin1String("Programa");
            fin = std::max(fin, w.caja.bottom());
        }
        EXPECT_EQ(enLasBandas, 2) << "header and footer of page " << n + 1;
        if (n == 0) {
            EXPECT_EQ(enElCuerpo, 1) << "the code field";
        }
        if (!abreHoja) {
            EXPECT_GT(fin - cabecera, (pie - cabecera) / 2) << "page " << n + 1 << " is mostly blank";
        }
    }
    EXPECT_EQ(enElCuerpo, 1) << "the code prints in the body of a page besides its field";
}

namespace {

// A run of the widest letter, without a break point, after a tag that tells
// the values apart: `longitud` characters in all.
QString SinCorte(const QString &etiqueta, int longitud)
{
    return etiqueta + QString(std::max<qsizetype>(0, longitud - etiqueta.size()), u'W');
}

// The largest amount whose text ("999.999,99") takes at most `longitud`
// characters, as the amount fields and columns admit it.
QString ImporteMaximo(int longitud)
{
    for (int digitos = 12; digitos > 0; --digitos) {
        QString entero(digitos, u'9');
        for (qsizetype i = entero.size() - 3; i > 0; i -= 3)
            entero.insert(i, u'.');
        if (entero.size() + 3 <= longitud)
            return entero + QStringLiteral(",99");
    }
    return QStringLiteral("9");
}

// The whole application with every value the form takes at its longest and
// without a break point: each text field its maximum length of "W" (one
// tag apart), the e-mail addresses and the web address as long as their
// fields allow, the amounts the largest their fields admit, and a grid row
// whose every printed column is as long as its row editor admits.
Solicitud SolicitudLarga()
{
    Solicitud s = SolicitudCompleta();
    int n = 0;
    const auto etiqueta = [&n] { return QStringLiteral("Q%1").arg(n++, 2, 10, QLatin1Char('0')); };
    const QList<Campo> importes = {Campo::dadesfac, Campo::dadesact, Campo::dadesdespesard, Campo::dadesfactinter,
                                   Campo::importremuneracio, Campo::solinvpre, Campo::dadesporccapital};
    const QList<Campo> correus = {Campo::dadescorreo, Campo::dadescorreoreplegal, Campo::dadesEmailTecnic};
    for (const inventario::Control &c : inventario::Controles) {
        if ((c.tipo != TipoControl::Edicion && c.tipo != TipoControl::Memo) || c.oculto)
            continue;
        if (importes.contains(c.id)) {
            s.PonerTexto(c.id, ImporteMaximo(c.maxLength));
        } else if (correus.contains(c.id)) {
            const QString domini = QStringLiteral("@cooperativa-innovacio.cat");
            s.PonerTexto(c.id, SinCorte(etiqueta(), c.maxLength - int(domini.size())) + domini);
        } else if (c.id == Campo::dadesweb) {
            const QString inici = QStringLiteral("https://www.cooperativa-innovacio-");
            s.PonerTexto(c.id, inici + QString(c.maxLength - inici.size() - 4, u'x') + QStringLiteral(".cat"));
        } else if (c.maxLength > 0) {
            s.PonerTexto(c.id, SinCorte(etiqueta(), c.maxLength));
        } else {
            // Totals the form sums: larger than any field's own amount.
            if (s.Texto(c.id).contains(u',') && !s.Texto(c.id).contains(u' '))
                s.PonerTexto(c.id, QStringLiteral("9.999.999.999,99"));
        }
    }
    const auto text = [&](int longitud) { return SinCorte(etiqueta(), longitud); };
    const QString data = QStringLiteral("31/12/2019");
    const auto I = ImporteMaximo;
    s.PonerFilas(Campo::GridCapital, {{text(60), I(8), I(15), QStringLiteral("100,00")}});
    s.PonerFilas(Campo::dpc, {{text(45), text(35), QString(), I(7), I(6), I(10)}});
    s.PonerFilas(Campo::dcd2, {{text(80), QString(), I(7), I(13)}});
    s.PonerFilas(Campo::dmi, {{text(100), QStringLiteral("Climatest, SL"), QString(), I(5), I(13)}});
    s.PonerFilas(Campo::dad, {{text(80), QString(), I(13)}});
    s.PonerFilas(Campo::mem2_5, {{text(40), text(30), text(40), data, I(15), data, I(14), I(13), I(14), I(14),
                                  text(50)}});
    s.PonerFilas(Campo::mem2_6, {{text(60), text(80), QStringLiteral("Subvenció"), I(14), I(13), I(14), I(13), data,
                                  data, text(54), text(66)}});
    return s;
}

// The body text of a PDF (what lies between the header and the footer of
// each page, whichever way the page is turned), in the order it was
// written, without any blank and without the draft's watermark: a value
// broken over lines and pages reads whole.
QString TextoUnido(const QString &pdf, const QList<PaginaImpresa> &paginas)
{
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    const int margen = int(std::ceil(kMargenPie));
    QString texto;
    for (qsizetype n = 0; n < paginas.size(); ++n) {
        const QSizeF tamano = paginas[n].tamano;
        const QString pagina = QString::number(n + 1);
        texto += Ejecutar(QStringLiteral("pdftotext"),
                          {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"),
                           pagina, QStringLiteral("-l"), pagina, QStringLiteral("-x"), QStringLiteral("0"),
                           QStringLiteral("-y"), QString::number(margen), QStringLiteral("-W"),
                           QString::number(std::ceil(tamano.width())), QStringLiteral("-H"),
                           QString::number(int(tamano.height()) - 2 * margen), pdf, QStringLiteral("-")});
    }
    return texto.remove(blancos).remove(QStringLiteral("ESBORRANY"));
}

} // namespace

// Values with no break point, each as long as the form admits it, print
// whole on the draft and on the annex: broken at any character where they
// must break, inside the page, into no other value, and every grid keeps
// its columns (and so its amounts) on the page.
TEST_F(ImpresionSolicitudTest, EveryValueAtItsLongestPrintsWholeInsideThePage)
{
    const Solicitud larga = SolicitudLarga();
    GuardarSolicitudDatos(kNombre, larga);
    form_ = std::make_unique<TFVELDCoop>();
    form_->CargarSolicitud(kNombre);
    form_->resize(1280, 900);
    form_->show();
    QApplication::processEvents();
    // What the form holds once loaded: the values its rules compute from others included.
    const QStringList valores = valoresImpresos(form_->DatosImpresion());
    ASSERT_GT(valores.size(), 100);

    form_->ImprimirFormulario(true, nullptr);
    ASSERT_EQ(mensajes_->textos(), QStringList());
    PresentarSinCodigo(form_.get());
    ASSERT_EQ(mensajes_->textos(), QStringList());
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    for (const QString &pdf : {ruta(QStringLiteral("PDF/Esborrany_%1.pdf").arg(kNombre)),
                               ruta(QStringLiteral("PDF/%1.pdf").arg(kNombre))}) {
        SCOPED_TRACE(pdf.toStdString());
        const QList<PaginaImpresa> paginas = PalabrasPDF(pdf);
        ASSERT_GE(paginas.size(), 5);
        const QString texto = TextoUnido(pdf, paginas);
        for (const QString &valor : valores)
            EXPECT_TRUE(texto.contains(QString(valor).remove(blancos))) << valor.toStdString();
        // The draft's watermark crosses the words of its pages on purpose.
        const bool marcaDeAgua = pdf.contains(QLatin1String("/Esborrany_"));
        for (qsizetype n = 0; n < paginas.size(); ++n) {
            const PaginaImpresa &p = paginas[n];
            const QRectF pagina(QPointF(0, 0), p.tamano);
            for (qsizetype i = 0; i < p.palabras.size(); ++i) {
                const Palabra &w = p.palabras[i];
                EXPECT_TRUE(pagina.contains(w.caja)) << w.texto.toStdString() << " leaves page " << n + 1;
                for (qsizetype j = i + 1; j < p.palabras.size() && !marcaDeAgua; ++j)
                    EXPECT_FALSE(w.caja.adjusted(0.3, 0.3, -0.3, -0.3)
                                     .intersects(p.palabras[j].caja.adjusted(0.3, 0.3, -0.3, -0.3)))
                        << w.texto.toStdString() << " / " << p.palabras[j].texto.toStdString() << " on page "
                        << n + 1;
            }
        }
    }
}
