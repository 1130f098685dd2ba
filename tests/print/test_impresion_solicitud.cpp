// The draft and annex commands on the application form filled with a whole
// application, with the program's templates, the real Java tools and a
// viewer that records what it is asked to open.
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
#include "RellenarFormulario.h"
#include "CarpetaTemporal.h"
#include "SolicitudCompleta.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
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
QString marcasDePlantillas(const FuenteDades &fuente)
{
    QString marcas;
    for (const impresion::Plantilla &p : impresion::Plantillas)
        if (!p.casilla || fuente.Marcada(*p.casilla))
            marcas += cp1252::decodificar(leerTodo(carpetaFuentes() + QStringLiteral("/data/Plantillas/")
                                                   + QString::fromLatin1(p.nombre) + QStringLiteral(".xml")));
    return marcas;
}

// Every typed value the templates in use have a mark for.
QStringList valoresImpresos(const FuenteDades &fuente)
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

        // The application as the user left it: typed in, its report
        // attached, saved and opened again.
        escribirTodo(ruta(QStringLiteral("Sol·licituds/%1/memoria.pdf").arg(kNombre)), "%PDF-1.4 memoria\n");
        AlmacenSolicitudes::Escribir(AlmacenSolicitudes::RutaFichero(kNombre), NuevaSolicitud());
        {
            TFVELDCoop escrito;
            escrito.CargarSolicitud(kNombre);
            RellenarFormulario(escrito, SolicitudCompleta());
            escrito.GuardarSolicitud();
        }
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
    ASSERT_EQ(referencia.size(), 15);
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
