#include "print/TFAcrobat.h"
#include "platformui/BordeVentana.h"

#include "data/UUtilidades.h"
#include "platform/RegistroVista.h"
#include "platform/VisorPDF.h"
#include "platformui/ServicioShell.h"
#include "print/TFJava.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

TFAcrobat::Presentacion &presentacionActual()
{
    static TFAcrobat::Presentacion presentacion;
    return presentacion;
}

// The newest of the key's subkeys by version number, starting from `version`.
QString versionMayor(const platform::RegistroVista &registro, const QString &clave, QString version)
{
    for (const QString &nombre : registro.ListarSubclaves(clave))
        if (CompararVersiones(nombre, version) > 0)
            version = nombre;
    return version;
}

const QStringList kSinVisor{
    QString(),
    QStringLiteral("Vostè no disposa de l'Adobe Acrobat Reader ©, que és necessari per poder visualitzar aquests "
                   "formularis;sense aquest producte l'aplicació no pot generar els formularis. Cal prémer el botó "
                   "\"Actualitzar Acrobat\" que trobaran a l'aplicació"),
    QString(),
    QStringLiteral("Premi \"Seguir\" per a tornar al formulari."),
    QStringLiteral("Premi \"Actualitzar Acrobat\", per actualitzar-se a l'última versió."),
    QString(),
};

QStringList lineasVersion6(const QString &V, const QString &version)
{
    const QString producto = V == QLatin1String("acrobat") ? QStringLiteral(" de l'Adobe Acrobat ©, ")
                                                            : QStringLiteral(" de l'Adobe Acrobat Reader ©, ");
    return {
        QString(),
        QStringLiteral("Vostè disposa de la versió ") + version + producto
            + QStringLiteral("Seria recomanable que l'actualitzés a l'última versió de l'Adobe Acrobat Reader ©, ")
            + QStringLiteral("doncs pot ser que apareguin camps en blanc en el PDF. Cal prémer el botó "
                             "\"Actualitzar Acrobat\" ")
            + QStringLiteral("que trobaran a l'aplicació"),
        QString(),
        QStringLiteral("Premi \"Seguir\" per a imprimir el formulari."),
        QStringLiteral("Premi \"Actualitzar Acrobat\", per a instal·lar-se l'última versió."),
        QString(),
    };
}

} // namespace

TFAcrobat::TFAcrobat(QWidget *parent)
    : QDialog(parent, platform::BordeDialogo())
{
    setObjectName(QStringLiteral("FAcrobat"));
    setWindowTitle(QStringLiteral("Avís: Acrobat "));
    setFixedSize(621, 282);
    ayuda = new QTextEdit(this);
    ayuda->setObjectName(QStringLiteral("ayuda"));
    ayuda->setReadOnly(true);
    BitBtn1 = new QPushButton(QStringLiteral("&Seguir"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("&Actualitzar Acrobat"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    connect(BitBtn1, &QPushButton::clicked, this, &TFAcrobat::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFAcrobat::BitBtn2Click);

    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BitBtn1);
    botones->addWidget(BitBtn2);
    auto *columna = new QVBoxLayout(this);
    columna->addWidget(ayuda, 1);
    columna->addLayout(botones);
}

void TFAcrobat::AnadirLinea(const QString &texto)
{
    QTextCharFormat estilo;
    estilo.setFontFamilies({QStringLiteral("Arial")});
    estilo.setFontWeight(QFont::Bold);
    estilo.setForeground(Qt::black);
    QTextCursor cursor(ayuda->document());
    cursor.movePosition(QTextCursor::End);
    // The view starts with one empty block: the first line takes it.
    if (lineas_++ > 0)
        cursor.insertBlock();
    cursor.insertText(texto, estilo);
}

void TFAcrobat::BitBtn1Click()
{
    done(static_cast<int>(AvisoAcrobat::Seguir));
}

void TFAcrobat::BitBtn2Click()
{
    Q_EMIT ConfigurarImpresion();
    done(static_cast<int>(AvisoAcrobat::Actualizar));
}

void TFAcrobat::reject()
{
    done(static_cast<int>(AvisoAcrobat::Cerrado));
}

TFAcrobat::Presentacion TFAcrobat::InstalarPresentacion(Presentacion presentacion)
{
    return std::exchange(presentacionActual(), std::move(presentacion));
}

AvisoAcrobat TFAcrobat::Presentar()
{
    if (const Presentacion &presentacion = presentacionActual())
        return presentacion(*this);
    return static_cast<AvisoAcrobat>(exec());
}

void TFAcrobat::BuscarAcrobat(const platform::RegistroVista &registro, QString &version, QString &V)
{
    if (version.isEmpty())
        version = QStringLiteral("0.0");
    V.clear();
    if (registro.ExisteClave(platform::kClaveAppPathsVisor)) {
        V = registro.LeerValor(platform::kClaveAppPathsVisor, QStringLiteral("Path"));
        return;
    }
    if (registro.ExisteClave(platform::kClaveReader)) {
        version = versionMayor(registro, platform::kClaveReader, version);
        V = registro.LeerValor(platform::kClaveReader + QLatin1Char('\\') + version + QStringLiteral("\\Installer\\"),
                               QStringLiteral("Path"));
        return;
    }
    if (registro.ExisteClave(platform::kClaveAcrobat) && registro.ExisteClave(platform::kClaveAdobeAcrobat)) {
        version = versionMayor(registro, platform::kClaveAcrobat, version);
        const QString instalacion = registro.LeerValor(
            platform::kClaveAdobeAcrobat + QLatin1Char('\\') + version + QStringLiteral("\\InstallPath\\"), QString());
        if (!instalacion.isEmpty())
            V = QStringLiteral("acrobat");
    }
}

void TFAcrobat::BuscarAcrobat(QString &version, QString &V)
{
    BuscarAcrobat(platform::RegistroVista::instancia(), version, V);
}

AvisoAcrobat ComprobarAcrobat(QString &V, QString &version, bool catalan)
{
    TFAcrobat dialogo;
    QObject::connect(&dialogo, &TFAcrobat::ConfigurarImpresion, &dialogo,
                     [&dialogo, catalan] { TFJava::Mostrar(&dialogo, catalan); });
    dialogo.ayuda->clear();
    TFAcrobat::BuscarAcrobat(version, V);
    QStringList lineas;
    if (V.isEmpty())
        lineas = kSinVisor;
    else if (version.startsWith(QLatin1Char('6')))
        lineas = lineasVersion6(V, version);
    else
        return AvisoAcrobat::SinAviso;
    for (const QString &linea : std::as_const(lineas))
        dialogo.AnadirLinea(linea);
    return dialogo.Presentar();
}

bool AbrirConVisorPDF(const QString &V, const QString &ruta)
{
    if (V == QLatin1String("acrobat"))
        return platform::ServicioShell::instancia().Abrir(ruta);
    return !V.isEmpty() && platform::AbrirConPrograma(V, ruta);
}

bool AbrirConVisorPDF(const QString &ruta)
{
    QString version;
    QString V;
    TFAcrobat::BuscarAcrobat(version, V);
    return AbrirConVisorPDF(V, ruta);
}
