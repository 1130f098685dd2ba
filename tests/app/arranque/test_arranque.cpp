// The program's start as its main() makes it: what Arranque::Preparar
// readies on other threads before the application object exists, then the
// main window and its first activation.
#include "app/Arranque.h"
#include "app/Formularios.h"
#include "app/TFPrincipal.h"
#include "app/TFimprimir.h"
#include "app/TUPanel.h"
#include "appform/TFVELDCoop.h"
#include "data/AlmacenSolicitudes.h"
#include "data/FicheroDatos.h"
#include "data/UUtilShell.h"
#include "form/TPBEditEx.h"
#include "platform/CarpetaPrograma.h"
#include "platform/RegistroVista.h"
#include "platformui/ServicioMensajes.h"

#include "CarpetaTemporal.h"
#include "GuionModales.h"
#include "LimiteEscritura.h"
#include "Modales.h"
#include "RegistroAvisos.h"
#include "Teclado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

namespace {

// What Qt logged from the program's first line to the tests.
RegistroAvisos *gAvisos = nullptr;

} // namespace

TEST(StartUp, TheApplicationObjectBelongsToTheThreadThatStartedTheProgram)
{
    // A worker used Qt before the application object was made and was still
    // running then; Qt must not have taken its thread for the main one.
    for (const QString &linea : gAvisos->lineas)
        EXPECT_FALSE(linea.contains(QStringLiteral("main() thread"))) << linea.toStdString();
}

TEST(StartUp, TheMainWindowComesUpMaximisedAndItsFirstActivationOpensTheManager)
{
    auto *guion = new platform::ServicioMensajesGuion;
    auto mensajesAnterior = platform::ServicioMensajes::instalar(std::unique_ptr<platform::ServicioMensajes>(guion));
    auto registroAnterior = platform::RegistroVista::instalar(std::make_unique<platform::RegistroMapa>());
    {
        VigilanteModales modales(VigilanteModales::Modo::Cerrar, 10);
        Arranque::Iniciar();
        TFPrincipal *principal = Formularios::FPrincipal();
        ASSERT_NE(principal, nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!modales.titulos.isEmpty(), 5000);
        QTest::qWait(100);
        EXPECT_EQ(modales.titulos, QStringList{QStringLiteral("Sol·licituds")});
        EXPECT_TRUE(principal->isVisible());
        EXPECT_TRUE(principal->isMaximized());
        EXPECT_FALSE(principal->PrimeraActivacion());
    }
    // Without Java the start still says so, in its place.
    ASSERT_EQ(guion->textos().size(), 1);
    EXPECT_TRUE(guion->textos()[0].startsWith(QStringLiteral("No disposa de l'aplicació Java")));
    // The lists read at the start reach the choosers of the forms it opens.
    const std::unique_ptr<TFSolicitud> form(Formularios::FPrincipal()->NuevoFormulario());
    ASSERT_NE(qobject_cast<TFVELDCoop *>(form.get()), nullptr);
    EXPECT_FALSE(static_cast<TFVELDCoop *>(form.get())->Listados().iae.isEmpty());

    // The hidden forms of the start come when first asked for, one of each
    // for the program's life, and none after its end.
    TFimprimir *aviso = Formularios::Fimprimir();
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(Formularios::Fimprimir(), aviso);
    EXPECT_FALSE(aviso->isVisible());
    Formularios::LiberarFormulariosInicio();
    EXPECT_EQ(Formularios::FPrincipal(), nullptr);
    EXPECT_EQ(Formularios::Fimprimir(), nullptr);

    platform::ServicioMensajes::instalar(std::move(mensajesAnterior));
    platform::RegistroVista::instalar(std::move(registroAnterior));
}

namespace {

// The program's start as main() runs it, for one test: scripted boxes, a
// registry with no Java, the manager of the first activation handed to
// `gestor`; the start's forms go at the end.
class Arrancado {
public:
    explicit Arrancado(std::function<void(TUPanel *)> gestor)
        : mensajes_(platform::ServicioMensajes::instalar(std::unique_ptr<platform::ServicioMensajes>(guion))),
          registro_(platform::RegistroVista::instalar(std::make_unique<platform::RegistroMapa>()))
    {
        GuionModales modales;
        modales.siguiente<TUPanel>([gestor](TUPanel *panel) {
            QTimer::singleShot(0, panel, [panel, gestor] {
                panel->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(panel));
                gestor(panel);
                if (panel->isVisible())
                    panel->reject();
            });
        });
        Arranque::Iniciar();
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr && !modales.titulos.isEmpty(), 5000);
        QTest::qWait(50);
    }
    ~Arrancado()
    {
        Formularios::LiberarFormulariosInicio();
        QApplication::processEvents();
        platform::ServicioMensajes::instalar(std::move(mensajes_));
        platform::RegistroVista::instalar(std::move(registro_));
    }

    platform::ServicioMensajesGuion *guion = new platform::ServicioMensajesGuion;

private:
    std::unique_ptr<platform::ServicioMensajes> mensajes_;
    std::unique_ptr<platform::RegistroVista> registro_;
};

unsigned modo(const QString &ruta)
{
    struct stat info {};
    return ::stat(QFile::encodeName(ruta).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

// The draft PDF and every other file are written by the program or by the
// programs it runs (the Java tools): what either creates is its owner's
// alone from the first moment, before anything could change its mode.
TEST(StartUp, WhatTheProgramAndItsToolsCreateIsTheirOwnersAloneFromTheFirstMoment)
{
    QTemporaryDir dir;
    const QString fichero = dir.filePath(QStringLiteral("propi.txt"));
    QFile propio(fichero);
    ASSERT_TRUE(propio.open(QIODevice::WriteOnly));
    propio.close();
    EXPECT_EQ(modo(fichero), 0600u);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("carpeta")));
    EXPECT_EQ(modo(dir.filePath(QStringLiteral("carpeta"))), 0700u);

    // A tool creates its output and notes its mode at once.
    const QString salida = dir.filePath(QStringLiteral("Esborrany_A.pdf"));
    EjecutarYEsperar(nullptr, QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"), QStringLiteral("echo '%PDF' > \"$0\"; stat -c %a \"$0\" > \"$0.modo\""),
                      salida},
                     kVentanaOculta, dir.path());
    EXPECT_EQ(leerTodo(salida + QStringLiteral(".modo")).trimmed(), QByteArray("600"));
}

// A write of the settings or of the error list that was cut short left its
// temporary file beside them: the next start removes it once it has been
// untouched for ten minutes.
TEST(StartUp, TheStartClearsWhatACutShortWriteLeftBesideTheSettings)
{
    const QString carpeta = platform::carpetaPrograma();
    const QString viejo = carpeta + QStringLiteral(".kolibra-escritura-Ab12Cd");
    const QString joven = carpeta + QStringLiteral(".kolibra-escritura-Ef34Gh");
    escribirTodo(viejo, "conf");
    escribirTodo(joven, "conf");
    std::filesystem::last_write_time(QFile::encodeName(viejo).toStdString(),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    {
        const Arrancado programa([](TUPanel *panel) { panel->reject(); });
    }
    EXPECT_FALSE(QFileInfo::exists(viejo));
    EXPECT_TRUE(QFileInfo::exists(joven));
    QFile::remove(joven);
}

// Under a limit on the size of the files it writes, "Desa" fails with its
// reason instead of ending the program, and the edits stay in the window to
// be saved once there is room.
TEST(StartUp, UnderAFileSizeLimitSaveSaysWhyAndKeepsTheEdits)
{
    const QString fichero = AlmacenSolicitudes::RutaFichero(QStringLiteral("Limit"));
    AlmacenSolicitudes::Escribir(fichero, NuevaSolicitud());
    const QByteArray guardado = leerTodo(fichero);
    // The manager of the first activation: the row, then Enter.
    const Arrancado programa([](TUPanel *panel) {
        tecla(Qt::Key_Home, Qt::ControlModifier);
        tecla(Qt::Key_Space);
        ASSERT_EQ(panel->Seleccionados(), QStringList{QStringLiteral("Limit")});
        tecla(Qt::Key_Return);
    });
    TFPrincipal *principal = Formularios::FPrincipal();
    auto *form = qobject_cast<TFVELDCoop *>(principal->SolicitudActiva());
    ASSERT_NE(form, nullptr);
    TPBEditEx *empresa = form->Edicion(inventario::Campo::solemp);
    const EscritorioSimulado escritorio(principal);
    // The help that fields show on the way is read and closed.
    const VigilanteModales ayuda(VigilanteModales::Modo::Aceptar);
    QTest::mouseClick(empresa, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), empresa, 2000);
    QTest::keyClicks(empresa, QStringLiteral("Empresa Nova SL"));
    QAbstractButton *desa = nullptr;
    for (QToolBar *barra : principal->findChildren<QToolBar *>())
        if (auto *boton = qobject_cast<QAbstractButton *>(
                barra->widgetForAction(principal->Accion(TFPrincipal::Comando::Guardar))))
            desa = boton;
    ASSERT_NE(desa, nullptr);
    programa.guion->limpiar();
    {
        const LimiteEscritura limite(guardado.size() + 100, false);
        QTest::mouseClick(desa, Qt::LeftButton);
    }
    ASSERT_EQ(programa.guion->textos().size(), 1);
    EXPECT_TRUE(programa.guion->textos()[0].contains(
        QStringLiteral("No s'ha pogut escriure el fitxer \"%1\": el fitxer supera la mida màxima que admet el sistema.")
            .arg(fichero)))
        << programa.guion->textos()[0].toStdString();
    EXPECT_EQ(leerTodo(fichero), guardado);
    EXPECT_EQ(empresa->text(), QStringLiteral("EMPRESA NOVA SL"));

    programa.guion->limpiar();
    QTest::mouseClick(desa, Qt::LeftButton);
    EXPECT_TRUE(programa.guion->textos().isEmpty()) << programa.guion->textos().join(u'\n').toStdString();
    EXPECT_TRUE(AlmacenSolicitudes::Leer(fichero).toString().contains(QStringLiteral("EMPRESA NOVA SL")));
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // A copy of the program folder made without Qt: in this thread the
    // start below must be the first to use it, as in the program's main().
    std::string plantilla = (std::filesystem::temp_directory_path() / "arranque-XXXXXX").string();
    if (!::mkdtemp(plantilla.data()))
        return 2;
    const std::filesystem::path carpeta = plantilla;
    std::filesystem::copy(carpetaDist().toStdString(), carpeta, std::filesystem::copy_options::recursive);
    ::setenv("KOLIBRA_HOME", carpeta.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);

    RegistroAvisos avisos;
    gAvisos = &avisos;
    Arranque::Preparar();
    // As the readers Preparar starts may do: use Qt first, and go on running
    // while the application object is made.
    std::promise<void> listo;
    std::promise<void> fin;
    std::thread trabajador([&listo, espera = fin.get_future()] {
        const QObject objeto;
        listo.set_value();
        espera.wait();
    });
    listo.get_future().wait();
    int resultado = 0;
    {
        QApplication app(argc, argv);
        fin.set_value();
        trabajador.join();
        resultado = RUN_ALL_TESTS();
    }
    std::filesystem::remove_all(carpeta);
    return resultado;
}
