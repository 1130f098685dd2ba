#include "platform/CarpetaPrograma.h"
#include "platformui/ServicioMensajes.h"

#include "CarpetaTemporal.h"

#include <QDir>

using namespace platform;

class CarpetaProgramaTest : public CarpetaProgramaTemporal {};

TEST_F(CarpetaProgramaTest, KolibraHomeOverridesTheProgramFolder)
{
    EXPECT_EQ(carpetaPrograma(), raiz());
    EXPECT_TRUE(QDir(rutaPrograma(QStringLiteral("Sol·licituds"))).exists());
}

TEST_F(CarpetaProgramaTest, LooksPartsUpWithoutRegardToCase)
{
    escribirTodo(ruta(QStringLiteral("Llistats/primera.bd")), "x");
    EXPECT_EQ(rutaPrograma(QStringLiteral("llistats/PRIMERA.bd")), ruta(QStringLiteral("Llistats/primera.bd")));
    // A missing part stays as written.
    EXPECT_EQ(rutaPrograma(QStringLiteral("llistats/nou.bd")), ruta(QStringLiteral("Llistats/nou.bd")));
}

TEST(ServicioMensajesTest, ScriptedServiceRecordsAndAnswers)
{
    auto *guion = new ServicioMensajesGuion;
    auto anterior = ServicioMensajes::instalar(std::unique_ptr<ServicioMensajes>(guion));

    EXPECT_TRUE(preguntaSiNo(nullptr, QStringLiteral("Desitja sortir?"))); // empty queue: first button
    guion->responder(BotonNo);
    EXPECT_FALSE(preguntaSiNo(nullptr, QStringLiteral("Desitja sortir?")));
    error(nullptr, QStringLiteral("malament"));

    ASSERT_EQ(guion->mensajes().size(), 3);
    EXPECT_EQ(guion->mensajes()[2].tipo, TipoMensaje::Error);
    EXPECT_EQ(guion->textos().last(), QStringLiteral("malament"));
    ServicioMensajes::instalar(std::move(anterior));
}

TEST(ServicioMensajesTest, CatalanCaptionsAndButtons)
{
    EXPECT_EQ(tituloMensaje(TipoMensaje::Aviso), QStringLiteral("Avis"));
    EXPECT_EQ(tituloMensaje(TipoMensaje::Confirmacion), QStringLiteral("Confirmació"));
    EXPECT_EQ(textoBoton(BotonSi), QStringLiteral("&Sí"));
    EXPECT_EQ(textoBoton(BotonCancela), QStringLiteral("Cancel·la"));
}
