#include "print/TFJava.h"
#include "platformui/BordeVentana.h"

#include "data/Configuracion.h"
#include "data/Excepcion.h"
#include "platform/RegistroVista.h"
#include "platformui/ServicioMensajes.h"
#include "platformui/ServicioShell.h"

#include <QCollator>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kJavaSoft = QStringLiteral("\\SOFTWARE\\JavaSoft");
const QString kRuntime = QStringLiteral("\\SOFTWARE\\JavaSoft\\Java Runtime Environment");
const QString kKit = QStringLiteral("\\SOFTWARE\\JavaSoft\\Java Development Kit");

// Where the two download buttons lead on this system.
const QString kDescargaVisor = QStringLiteral("https://apps.gnome.org/Evince/");
const QString kDescargaJava = QStringLiteral("https://openjdk.org/install/");

const QString kSinJava = QStringLiteral(
    "No disposa de l'aplicació Java, que és necessari per a poder visualitzar aquests formularis;sense aquest "
    "producte l'aplicació no pot generar els formularis. Vostè ha d'anar en Configuració y polsar en Instal·lar "
    "Java.");

struct Textos {
    const char *caption;
    const char *label1;
    const char *aceptar;
    const char *cancelar;
    const char *visor;
    const char *java;
    const char *buscar;
    const char *explicacion;
};

const Textos kCatalan{
    "Configuració",
    "Ruta de la màquina virtual Java (comando java.exe). Versió 1.4 mínim.",
    "&Acceptar",
    "&Cancel·lar",
    "&Instal·lar Acrobat",
    "Instal·lar &Java",
    "Cercar &ruta de la màquina virtual Java",
    "Per a un correcte funcionament de l'aplicació, és necessari tenir instal·lat un visor PDF i l'aplicació "
    "Java, a continuació estan els enllaços a les pàgines oficials per a descarregar-se les aplicacions.",
};

const Textos kCastellano{
    "Configuración",
    "Ruta de la máquina virtual Java (comando java.exe). Versión 1.4 mínimo.",
    "&Aceptar",
    "&Cancelar",
    "&Instalar Acrobat",
    "Instalar &Java",
    "Buscar &ruta de la máquina virtual Java",
    "Para un correcto funcionamiento de la aplicación, es necesario tener instalado un visor PDF y la aplicación "
    "Java, a continuación están los enlaces a las páginas oficiales para descargarse las aplicaciones.",
};

// The greatest name by the locale's order ignoring case; the first of equals.
QString mayorVersion(const QStringList &nombres)
{
    QCollator orden;
    orden.setCaseSensitivity(Qt::CaseInsensitive);
    QString mayor;
    for (const QString &nombre : nombres)
        if (mayor.isEmpty() || orden.compare(nombre, mayor) > 0)
            mayor = nombre;
    return mayor;
}

} // namespace

TFJava::TFJava(bool catalan, QWidget *parent)
    : QDialog(parent, platform::BordeDialogo() | Qt::MSWindowsFixedSizeDialogHint)
    , catalan_(catalan)
{
    setObjectName(QStringLiteral("FJava"));
    CrearControles();
    FormCreate();
}

void TFJava::CrearControles()
{
    setFixedSize(540, 252);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    MemoEx1 = new QPlainTextEdit(this);
    MemoEx1->setObjectName(QStringLiteral("MemoEx1"));
    MemoEx1->setReadOnly(true);
    MemoEx1->setFrameShape(QFrame::NoFrame);
    MemoEx1->setFont(negrita);
    MemoEx1->viewport()->setAutoFillBackground(false);
    MemoEx1->setFocusPolicy(Qt::NoFocus);

    const auto boton = [this](QPushButton *&b, const char *nombre, void (TFJava::*manejador)()) {
        b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, manejador);
    };
    boton(Bbuscar, "Bbuscar", &TFJava::BbuscarClick);
    boton(Badobe, "Badobe", &TFJava::BadobeClick);
    boton(BJava, "BJava", &TFJava::BJavaClick);
    boton(BitBtn1, "BitBtn1", &TFJava::BitBtn1Click);
    boton(BitBtn2, "BitBtn2", &TFJava::BitBtn2Click);
    BitBtn1->setDefault(true);

    auto *ruta = new QHBoxLayout;
    ruta->addWidget(Edit1, 1);
    ruta->addWidget(Bbuscar);
    auto *descargas = new QHBoxLayout;
    descargas->addWidget(Badobe);
    descargas->addWidget(BJava);
    descargas->addStretch(1);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BitBtn1);
    botones->addWidget(BitBtn2);
    auto *columna = new QVBoxLayout(this);
    columna->addWidget(Label1);
    columna->addLayout(ruta);
    columna->addWidget(MemoEx1, 1);
    columna->addLayout(descargas);
    columna->addLayout(botones);
}

void TFJava::FormCreate()
{
    const Textos &t = catalan_ ? kCatalan : kCastellano;
    setWindowTitle(QString::fromUtf8(t.caption));
    Label1->setText(QString::fromUtf8(t.label1));
    BitBtn1->setText(QString::fromUtf8(t.aceptar));
    BitBtn2->setText(QString::fromUtf8(t.cancelar));
    Badobe->setText(QString::fromUtf8(t.visor));
    BJava->setText(QString::fromUtf8(t.java));
    Bbuscar->setText(QString::fromUtf8(t.buscar));
    MemoEx1->setPlainText(QString::fromUtf8(t.explicacion));
    if (Configuracion::Existe()) {
        QDomDocument documento = Configuracion::Leer();
        Edit1->setText(Getini(documento).java().valor());
    }
}

void TFJava::Mostrar(QWidget *padre, bool catalan)
{
    try {
        TFJava dialogo(catalan);
        dialogo.exec();
    } catch (const std::exception &e) {
        platform::error(padre, TextoDeExcepcion(e));
    }
}

void TFJava::BitBtn1Click()
{
    try {
        if (AceptarRuta(this, Edit1->text()))
            accept();
    } catch (const Excepcion &e) {
        platform::error(this, e.mensaje());
    }
}

void TFJava::BitBtn2Click()
{
    reject();
}

void TFJava::BbuscarClick()
{
    const QString ruta = BuscarRutaJava();
    if (ruta.isEmpty())
        platform::informacion(this, kSinJava);
    else
        Edit1->setText(ruta);
}

void TFJava::BadobeClick()
{
    platform::ServicioShell::instancia().Abrir(kDescargaVisor);
}

void TFJava::BJavaClick()
{
    platform::ServicioShell::instancia().Abrir(kDescargaJava);
}

QString TFJava::BuscarRutaJava(const platform::RegistroVista &registro)
{
    if (!registro.ExisteClave(kJavaSoft))
        return {};
    QString familia;
    if (registro.ExisteClave(kRuntime))
        familia = kRuntime;
    else if (registro.ExisteClave(kKit))
        familia = kKit;
    else
        return {};
    const QString version = mayorVersion(registro.ListarSubclaves(familia));
    if (version.isEmpty())
        return {};
    const QString home = registro.LeerValor(familia + QLatin1Char('\\') + version + QLatin1Char('\\'),
                                            QStringLiteral("JavaHome"));
    // A version without its home names no runtime: answering a bare
    // "bin/java" would pass for a found runtime and fail only when printing.
    if (home.isEmpty())
        return {};
    return platform::EjecutableJava(home);
}

QString TFJava::BuscarRutaJava()
{
    return BuscarRutaJava(platform::RegistroVista::instancia());
}

QString TFJava::TextoSinJava()
{
    return kSinJava;
}

bool TFJava::AceptarRuta(QWidget *padre, const QString &ruta)
{
    if (!QFileInfo(ruta).isFile() && ruta != QLatin1String("java.exe")) {
        platform::informacion(padre, QStringLiteral("Introduce una ruta completa correcta."));
        return false;
    }
    if (!Configuracion::Existe())
        return false;
    Configuracion::Modificar([&ruta](const TXMLIniType &ini) { ini.java().setValor(ruta); });
    return true;
}
