// The draft and annex commands on a fully filled application with the
// program's templates and the real Java tools: what the user gets in "PDF/".
#include "data/Cp1252.h"
#include "data/FicheroDatos.h"
#include "form/TFSolicitud.h"
#include "platform/RegistroVista.h"
#include "platform/ServicioMensajes.h"
#include "platform/VisorPDF.h"
#include "print/GenerarPLECS.h"
#include "print/ImpresionFormulario.h"
#include "print/TFAcrobat.h"

#include "AyudaImpresion.h"
#include "CarpetaTemporal.h"
#include "SolicitudCompleta.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

using namespace ayuda_impresion;
using namespace platform;
using inventario::Campo;
using inventario::TipoControl;

namespace {

// The application form as the print sees it: its package is filled from the
// fixture application.
class FormularioCompleto : public TFSolicitud {
public:
    explicit FormularioCompleto(const FuenteValoresMapa &fuente) : fuente_(fuente)
    {
        NombreSolicitud = QStringLiteral("Sol·licitud Aigües");
        Documento = NuevaSolicitud();
        NodoSolicitud().cabecera().setCodigoMERIX(QString::fromLatin1(kCodigoCompleta));
    }
    void ValidarSolicitud() override {}
    bool SalirCampo() override { return true; }
    std::shared_ptr<TXMLPLECS> GenerarPLECS(bool Borrador, const QString &Codigo) override
    {
        return impresion::GenerarPLECS(fuente_, Borrador, Codigo);
    }
    std::shared_ptr<TXMLPLECS> GenerarPLECSImpresion(bool Borrador, const QString &Codigo) override
    {
        return impresion::GenerarPLECSImpresion(fuente_, Borrador, Codigo);
    }

private:
    const FuenteValoresMapa &fuente_;
};

// Whether the words of `valor` appear in `texto` in their order: a cell
// that wraps reads with its neighbours' lines between its own.
bool contienePalabras(const QString &texto, const QString &valor)
{
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    qsizetype desde = 0;
    for (const QString &palabra : valor.split(blancos, Qt::SkipEmptyParts)) {
        desde = texto.indexOf(palabra, desde);
        if (desde < 0)
            return false;
        desde += palabra.size();
    }
    return true;
}

// The plain templates of the source tree, by file name.
QString plantilla(const char *nombre)
{
    return cp1252::decodificar(
        leerTodo(carpetaFuentes() + QStringLiteral("/data/Plantillas/") + QString::fromLatin1(nombre) + QStringLiteral(".xml")));
}

} // namespace

class ImpresionSolicitudTest : public CarpetaProgramaTemporal {
protected:
    void SetUp() override
    {
        CarpetaProgramaTemporal::SetUp();
        const QString java = JavaReal();
        if (java.isEmpty() || !HerramientasJava(ruta(QStringLiteral("java"))))
            GTEST_SKIP() << "no Java runtime or the Java tools were not built";
        for (const impresion::Plantilla &p : impresion::Plantillas)
            if (!QFile::exists(ruta(QStringLiteral("Plantillas/%1.bd").arg(QString::fromLatin1(p.nombre)))))
                GTEST_SKIP() << "the templates were not built";

        mensajes_ = new ServicioMensajesGuion;
        mensajesAnterior_ = ServicioMensajes::instalar(std::unique_ptr<ServicioMensajes>(mensajes_));
        auto *registro = new RegistroMapa;
        registro->PonerValor(QStringLiteral("\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\17"),
                             QStringLiteral("JavaHome"), QFileInfo(java).dir().absoluteFilePath(QStringLiteral("..")));
        visor_ = ruta(QStringLiteral("visor/visor"));
        escribirTodo(visor_, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1'\n").arg(ruta("visor/abiertos")).toUtf8());
        QFile(visor_).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        registro->PonerValor(kClaveAppPathsVisor, QStringLiteral("Path"), visor_);
        registroAnterior_ = RegistroVista::instalar(std::unique_ptr<RegistroVista>(registro));
        presentacionAnterior_ = TFAcrobat::InstalarPresentacion([](TFAcrobat &) { return 1; });

        // The attached report the annex carries.
        fuente_ = SolicitudCompleta();
        fuente_.PonerCarpetaSolicitud(ruta(QStringLiteral("Sol·licituds/Sol·licitud Aigües")));
        escribirTodo(ruta(QStringLiteral("Sol·licituds/Sol·licitud Aigües/memoria.pdf")), "%PDF-1.4 memoria\n");
        formulario_ = std::make_unique<FormularioCompleto>(fuente_);
    }
    void TearDown() override
    {
        if (mensajes_) {
            TFAcrobat::InstalarPresentacion(std::move(presentacionAnterior_));
            ServicioMensajes::instalar(std::move(mensajesAnterior_));
            RegistroVista::instalar(std::move(registroAnterior_));
        }
        CarpetaProgramaTemporal::TearDown();
    }

    QStringList abiertos(int esperados) const
    {
        QElapsedTimer reloj;
        reloj.start();
        QStringList lineas;
        do {
            lineas = QString::fromUtf8(leerTodo(ruta(QStringLiteral("visor/abiertos")))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (lineas.size() >= esperados)
                break;
            QThread::msleep(20);
        } while (reloj.elapsed() < 5000);
        return lineas;
    }

    // Every value the templates in use have a mark for, as a reader sees it.
    QStringList valoresImpresos(bool borrador) const
    {
        QString marcas;
        for (const impresion::Plantilla &p : impresion::Plantillas)
            if (!p.casilla || fuente_.Marcada(*p.casilla))
                marcas += plantilla(p.nombre);
        QStringList valores;
        for (const inventario::Control &c : inventario::Controles) {
            const QString nombre = QString::fromLatin1(c.nombre.data(), static_cast<qsizetype>(c.nombre.size()));
            if (c.tipo == TipoControl::Rejilla) {
                if (!marcas.contains(QLatin1Char('#') + nombre + QStringLiteral("_1#")))
                    continue;
                // Only the columns the templates print.
                for (const QStringList &fila : fuente_.Filas(c.id))
                    for (qsizetype columna = 0; columna < fila.size(); ++columna)
                        if (marcas.contains(QStringLiteral("#%1_%2#").arg(nombre).arg(columna + 1)))
                            valores.append(fila[columna]);
            } else if (c.tipo != TipoControl::Casilla && marcas.contains(QLatin1Char('#') + nombre + QLatin1Char('#'))) {
                if (borrador && c.id == Campo::codMERIX_S_1)
                    continue;
                valores += fuente_.Texto(c.id).split(QLatin1Char('\n'));
            }
        }
        valores.removeAll(QString());
        return valores;
    }

    std::unique_ptr<FormularioCompleto> formulario_;
    FuenteValoresMapa fuente_;
    ServicioMensajesGuion *mensajes_ = nullptr;
    QString visor_;

private:
    std::unique_ptr<ServicioMensajes> mensajesAnterior_;
    std::unique_ptr<RegistroVista> registroAnterior_;
    TFAcrobat::Presentacion presentacionAnterior_;
};

TEST_F(ImpresionSolicitudTest, DraftAndAnnexHoldEveryTypedValue)
{
    const QString borrador = ruta(QStringLiteral("PDF/Esborrany_Sol·licitud Aigües.pdf"));
    const QString anexo = ruta(QStringLiteral("PDF/Sol·licitud Aigües.pdf"));
    QStringList pasos;
    const impresion::EsperaImpresion espera{[&](const QString &m) { pasos.append(m); }, [&] { pasos.append("-"); }};

    impresion::ImprimirFormulario(*formulario_, true, nullptr, espera);
    impresion::ImprimirSolicitud(*formulario_, espera);
    EXPECT_EQ(mensajes_->textos(), QStringList());
    EXPECT_EQ(pasos, QStringList({"Generant PDF", "-", "Generant PDF", "-"}));
    EXPECT_EQ(abiertos(2), QStringList({borrador, anexo}));

    // Pages 1, 2, 9, 3 and 5: every declaration page is in use.
    for (const QString &pdf : {borrador, anexo}) {
        SCOPED_TRACE(pdf.toStdString());
        EXPECT_GE(PaginasPDF(pdf), 5);
        const QString texto = TextoPDF(pdf);
        ASSERT_FALSE(texto.isEmpty());
        const QStringList valores = valoresImpresos(pdf == borrador);
        EXPECT_GT(valores.size(), 100);
        for (const QString &valor : valores)
            EXPECT_TRUE(contienePalabras(texto, valor)) << valor.toStdString();
    }
    const QString codigo = QStringLiteral("KOLIBRA ") + QString::fromLatin1(kCodigoCompleta);
    EXPECT_TRUE(TextoPDF(anexo).contains(codigo));
    EXPECT_TRUE(TextoPDFSinBlancos(borrador).contains(QStringLiteral("ESBORRANY")));
    EXPECT_FALSE(TextoPDFSinBlancos(anexo).contains(QStringLiteral("ESBORRANY")));

    // Nothing of the two runs stays behind: no work file, no plain template.
    EXPECT_EQ(Ficheros(ruta(QStringLiteral("java/temporals"))), QStringList());
    QStringList plantillas = Ficheros(ruta(QStringLiteral("Plantillas")));
    plantillas.removeIf([](const QString &f) { return f.endsWith(QLatin1String(".bd")); });
    EXPECT_EQ(plantillas, QStringList());
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("java/ini_t.xtf"))));
}
