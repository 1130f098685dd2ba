#include "netui/TFConexionInternet.h"
#include "platformui/BordeVentana.h"

#include "data/Excepcion.h"
#include "net/AjustesConexion.h"
#include "net/UConfProxy.h"
#include "netui/Rotulos.h"
#include "platformui/ServicioMensajes.h"
#include "ui/TFAyuda00.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kErrorLectura = QStringLiteral("ERROR al leer el fichero de configuración:\r\n");
const QString kProxyVacio =
    QStringLiteral("Los campos servidor y puerto en la configuración del PROXY no pueden estar vacíos.");
const QString kUsuarioVacio =
    QStringLiteral("Los campos usuario y contraseña en la configuración del PROXY no pueden estar vacíos.");
const QString kAyuda = QStringLiteral("ajuda_sensecodi.rvf");
constexpr int kLargoPuerto = 5;

QString puertoComoTexto(int puerto)
{
    return puerto == 0 ? QString() : QString::number(puerto);
}

bool esIntro(const QKeyEvent *tecla)
{
    return tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
}

} // namespace

TFConexionInternet::TFConexionInternet(bool catalan, QWidget *parent)
    : QDialog(parent, platform::BordeDialogo() | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FConexionInternet"));
    CrearControles();
    // FormCreate: captions, then the settings.
    if (catalan)
        TraducirTextos();
    Cargar();
}

void TFConexionInternet::Mostrar(QWidget *, bool catalan)
{
    TFConexionInternet dialogo(catalan);
    dialogo.exec();
}

void TFConexionInternet::CrearControles()
{
    const auto nombrar = [](auto *control, const char *nombre) {
        control->setObjectName(QLatin1String(nombre));
        return control;
    };
    const auto etiqueta = [&](QWidget *padre, const char *nombre) { return nombrar(new QLabel(padre), nombre); };
    const auto edicion = [&](QWidget *padre, const char *nombre) { return nombrar(new QLineEdit(padre), nombre); };
    const auto boton = [&](const char *nombre, void (TFConexionInternet::*manejador)()) {
        auto *b = nombrar(new QPushButton(this), nombre);
        connect(b, &QPushButton::clicked, this, manejador);
        return b;
    };

    Label3 = etiqueta(this, "Label3");
    QFont negrita = Label3->font();
    negrita.setBold(true);
    Label3->setFont(negrita);
    auto *imagen = new QLabel(this);
    imagen->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));

    // The server's address and mode: a group the user does not see.
    GroupBox1 = nombrar(new QGroupBox(this), "GroupBox1");
    servidor = edicion(GroupBox1, "servidor");
    puerto = edicion(GroupBox1, "puerto");
    ruta = edicion(GroupBox1, "ruta");
    ruta->hide();
    estandard = nombrar(new QCheckBox(GroupBox1), "estandard");
    segur = nombrar(new QCheckBox(GroupBox1), "segur");
    auto *servlet = new QGridLayout(GroupBox1);
    auto *Label5 = etiqueta(GroupBox1, "Label5");
    servlet->addWidget(Label5, 0, 0);
    servlet->addWidget(servidor, 0, 1);
    auto *Label2 = etiqueta(GroupBox1, "Label2");
    servlet->addWidget(Label2, 0, 2);
    servlet->addWidget(puerto, 0, 3);
    auto *Label4 = etiqueta(GroupBox1, "Label4");
    Label4->hide();
    servlet->addWidget(Label4, 1, 0);
    servlet->addWidget(ruta, 1, 1, 1, 3);
    auto *Label1 = etiqueta(GroupBox1, "Label1");
    servlet->addWidget(Label1, 2, 0);
    servlet->addWidget(estandard, 2, 1);
    servlet->addWidget(segur, 2, 2, 1, 2);
    GroupBox1->hide();

    RadioButton1 = nombrar(new QRadioButton(this), "RadioButton1");
    RadioButton2 = nombrar(new QRadioButton(this), "RadioButton2");

    GroupBox2 = nombrar(new QGroupBox(this), "GroupBox2");
    Label6 = etiqueta(GroupBox2, "Label6");
    Edit1 = edicion(GroupBox2, "Edit1");
    Label7 = etiqueta(GroupBox2, "Label7");
    Edit2 = edicion(GroupBox2, "Edit2");
    CheckBox1 = nombrar(new QCheckBox(GroupBox2), "CheckBox1");
    Label8 = etiqueta(GroupBox2, "Label8");
    usuario = edicion(GroupBox2, "usuario");
    Label9 = etiqueta(GroupBox2, "Label9");
    password = edicion(GroupBox2, "password");
    password->setEchoMode(QLineEdit::Password);
    auto *proxy = new QGridLayout(GroupBox2);
    proxy->addWidget(Label6, 0, 0);
    proxy->addWidget(Edit1, 0, 1);
    proxy->addWidget(Label7, 0, 2);
    proxy->addWidget(Edit2, 0, 3);
    proxy->addWidget(CheckBox1, 1, 0, 1, 4);
    proxy->addWidget(Label8, 2, 0);
    proxy->addWidget(usuario, 2, 1, 1, 3);
    proxy->addWidget(Label9, 3, 0);
    proxy->addWidget(password, 3, 1, 1, 3);
    proxy->setColumnStretch(1, 3);
    proxy->setColumnStretch(3, 1);

    Btobtenir = boton("Btobtenir", &TFConexionInternet::BtobtenirClick);
    obtener_proxy = boton("obtener_proxy", &TFConexionInternet::obtener_proxyClick);
    obtener_proxy->hide();
    BitBtn3 = boton("BitBtn3", &TFConexionInternet::BitBtn3Click);

    barra = nombrar(new QToolBar(this), "ToolBar1");
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Action1 = nombrar(barra->addAction(style()->standardIcon(QStyle::SP_DialogOkButton), QString()), "Action1");
    Action2 = nombrar(barra->addAction(style()->standardIcon(QStyle::SP_DialogCancelButton), QString()), "Action2");
    connect(Action1, &QAction::triggered, this, &TFConexionInternet::BitBtn1Click);
    connect(Action2, &QAction::triggered, this, &TFConexionInternet::BitBtn2Click);

    auto *cabecera = new QHBoxLayout;
    cabecera->addWidget(imagen);
    cabecera->addWidget(Label3, 1);
    auto *botones = new QHBoxLayout;
    botones->addWidget(Btobtenir);
    botones->addWidget(obtener_proxy);
    botones->addStretch(1);
    botones->addWidget(BitBtn3);
    auto *columna = new QVBoxLayout(this);
    columna->addLayout(cabecera);
    columna->addWidget(GroupBox1);
    columna->addWidget(RadioButton1);
    columna->addWidget(RadioButton2);
    columna->addWidget(GroupBox2);
    columna->addLayout(botones);
    columna->addWidget(barra);
    columna->setSizeConstraint(QLayout::SetFixedSize);

    // Captions: the Spanish ones are the dialog's own, the Catalan ones
    // replace them with the Catalan interface.
    rotulos_ = {
        {TituloVentana{this}, u"Asistente de configuración del servidor", u"Assistent de configuració del servidor"},
        {GroupBox1, u"Dirección del envio de datos ", u"Adreça d'enviament de dades"},
        {Label3, u"CONFIGURACIÓN DEL SERVIDOR PROXY", u"CONFIGURACIÓ DEL SERVIDOR PROXY"},
        {estandard, u"Estándar (http)", u"Estàndard"},
        {Label1, u"Modo de conexión:", u"Mode de connexió"},
        {segur, u"Seguro (https)", u"Segur (https)"},
        {Label2, u"Puerto:", u"Port"},
        {Action1, u"Aceptar", u"Accepta"},
        {Action2, u"Cancelar", u"Cancel·la"},
        {RadioButton1, u"Conexión directa a Internet", u"Connexió directa a internet"},
        {RadioButton2, u"Acceso mediante servidor PROXY", u"Accés mitjançant servidor PROXY"},
        {GroupBox2, u" Configuración del PROXY  ", u"Configuració del PROXY"},
        {Label7, u"Puerto:", u"Port:"},
        {CheckBox1, u"Se requiere autentificación mediante usuario y contraseña",
         u"Es requereix autenticació mitjançant usuari i contrasenya"},
        {Label8, u"Usuario:", u"Usuari:"},
        {Label9, u"Contraseña:", u"Contrasenya:"},
        {Label4, u"Ruta:", nullptr},
        {Label5, u"Servidor:", nullptr},
        {Label6, u"Servidor:", nullptr},
        {Btobtenir, u"Obtenir Configuració Internet", nullptr},
        {obtener_proxy, u"&Obtenir configuració", nullptr},
        {BitBtn3, u"&Ajuda", nullptr},
    };
    PonerRotulos(rotulos_, false);

    for (QLineEdit *numero : {Edit2, puerto}) {
        numero->installEventFilter(this);
        numero->setContextMenuPolicy(Qt::NoContextMenu);
        numero->setAcceptDrops(false);
    }

    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            RadioButton2Click();
    });
    connect(CheckBox1, &QCheckBox::toggled, this, &TFConexionInternet::CheckBox1Click);
    connect(estandard, &QCheckBox::toggled, this, &TFConexionInternet::estandardClick);
    connect(segur, &QCheckBox::toggled, this, &TFConexionInternet::segurClick);

    // As the dialog starts: direct connection, plain HTTP, proxy group off.
    RadioButton1->setChecked(true);
    estandard->setChecked(true);
    GroupBox2->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{Label8, Label9, usuario, password})
        w->setEnabled(false);
}

void TFConexionInternet::TraducirTextos()
{
    PonerRotulos(rotulos_, true);
}

void TFConexionInternet::Cargar()
{
    const bool primera = EsPrimeraEjecucion();
    try {
        const AjustesConexion ajustes = AjustesConexion::Leer();
        if (primera) {
            BtobtenirClick();
        } else if (ajustes.proxyActivo) {
            RadioButton2->setChecked(true);
            Edit1->setText(ajustes.servidorProxy);
            Edit2->setText(ajustes.puertoProxy);
            CheckBox1->setChecked(ajustes.autentificacion);
            usuario->setText(ajustes.autentificacion ? ajustes.usuario : QString());
            password->setText(ajustes.autentificacion ? ajustes.password : QString());
        } else {
            RadioButton1Click();
        }
        servidor->setText(ajustes.servidor);
        puerto->setText(ajustes.puerto);
        ruta->setText(ajustes.ruta);
        if (ajustes.segur)
            segur->setChecked(true);
    } catch (const Excepcion &e) {
        platform::informacion(this, kErrorLectura + e.mensaje());
    }
    if (primera)
        BorrarMarcaPrimeraEjecucion();
}

void TFConexionInternet::Avisar(const QString &texto, QLineEdit *lleno, QLineEdit *siLleno, QLineEdit *siVacio)
{
    platform::informacion(this, texto);
    (lleno->text().isEmpty() ? siVacio : siLleno)->setFocus();
}

void TFConexionInternet::BitBtn1Click()
{
    if (!RadioButton1->isChecked() && (Edit1->text().isEmpty() || Edit2->text().isEmpty()))
        return Avisar(kProxyVacio, Edit1, Edit2, Edit1);
    if (CheckBox1->isChecked() && (usuario->text().isEmpty() || password->text().isEmpty()))
        return Avisar(kUsuarioVacio, usuario, password, usuario);

    AjustesConexion ajustes;
    ajustes.proxyActivo = !RadioButton1->isChecked();
    ajustes.servidorProxy = Edit1->text();
    ajustes.puertoProxy = Edit2->text();
    ajustes.autentificacion = CheckBox1->isChecked();
    ajustes.usuario = usuario->text();
    ajustes.password = password->text();
    ajustes.servidor = servidor->text();
    ajustes.puerto = puerto->text();
    ajustes.ruta = ruta->text();
    ajustes.segur = !estandard->isChecked();
    try {
        ajustes.Guardar();
    } catch (const Excepcion &e) {
        // The dialog stays open with what the user typed.
        platform::informacion(this, kErrorLectura + e.mensaje());
        return;
    }
    accept();
}

void TFConexionInternet::BitBtn2Click()
{
    reject();
}

void TFConexionInternet::BitBtn3Click()
{
    TFAyuda00::Mostrar(nullptr, kAyuda, 450, 450);
}

void TFConexionInternet::RadioButton1Click()
{
    for (QWidget *w : std::initializer_list<QWidget *>{GroupBox2, Label6, Label7, Edit1, Edit2})
        w->setEnabled(false);
    Edit1->clear();
    Edit2->clear();
    CheckBox1->setChecked(false);
    CheckBox1->setEnabled(false);
}

void TFConexionInternet::RadioButton2Click()
{
    for (QWidget *w : std::initializer_list<QWidget *>{GroupBox2, Label6, Label7, Edit1, Edit2, CheckBox1})
        w->setEnabled(true);
    obtener_proxyClick();
}

void TFConexionInternet::CheckBox1Click()
{
    const bool marcado = CheckBox1->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{Label8, Label9, usuario, password})
        w->setEnabled(marcado);
    if (!marcado) {
        usuario->clear();
        password->clear();
    }
}

void TFConexionInternet::estandardClick()
{
    segur->setChecked(!estandard->isChecked());
}

void TFConexionInternet::segurClick()
{
    estandard->setChecked(!segur->isChecked());
}

void TFConexionInternet::obtener_proxyClick()
{
    QString host;
    int numero = 0;
    ObtenerProxySistema(host, numero);
    Edit1->setText(host);
    Edit2->setText(puertoComoTexto(numero));
}

void TFConexionInternet::BtobtenirClick()
{
    QString host;
    int numero = 0;
    ObtenerProxySistema(host, numero);
    if (host.isEmpty()) {
        Marcar(RadioButton1, &TFConexionInternet::RadioButton1Click);
        return;
    }
    // The proxy radio's handler fills Edit1 and Edit2 from the system.
    Marcar(RadioButton2, &TFConexionInternet::RadioButton2Click);
}

void TFConexionInternet::Marcar(QRadioButton *radio, void (TFConexionInternet::*manejador)())
{
    if (radio->isChecked())
        (this->*manejador)();
    else
        radio->setChecked(true);
}

void TFConexionInternet::keyPressEvent(QKeyEvent *event)
{
    if (esIntro(event)) {
        BitBtn1Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFConexionInternet::eventFilter(QObject *objeto, QEvent *event)
{
    auto *campo = qobject_cast<QLineEdit *>(objeto);
    if (!campo || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, event);
    auto *tecla = static_cast<QKeyEvent *>(event);
    if (esIntro(tecla)) {
        BitBtn1Click();
        return true;
    }
    if (tecla->key() == Qt::Key_Backspace || tecla->key() == Qt::Key_Delete)
        return false;
    if (tecla->matches(QKeySequence::Paste))
        return true;
    const QString texto = tecla->text();
    if (texto.isEmpty() || tecla->modifiers().testFlag(Qt::ControlModifier))
        return false; // moving, selecting, copying
    if (texto.size() == 1 && texto.at(0) >= QLatin1Char('0') && texto.at(0) <= QLatin1Char('9'))
        return campo->text().size() - campo->selectedText().size() >= kLargoPuerto;
    return true;
}
