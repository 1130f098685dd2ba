#include "netui/TFSocket.h"
#include "platformui/BordeVentana.h"

#include "data/Excepcion.h"
#include "net/RelojRed.h"
#include "net/TextosErrorConexion.h"
#include "net/ThttpRTC.h"
#include "net/tfConexion.h"
#include "netui/IndicadorActividad.h"
#include "netui/Rotulos.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

const QString castellano = QStringLiteral("es");

const QString conectado = QStringLiteral("Conectado con el servido.");
const QString finalizada = QStringLiteral("Conexión finalizada.");
const QString cancelando = QStringLiteral("Cancelando ... ");

// Closing delays after a run, in milliseconds of a second of 1000.
constexpr double cierreNormal = 0.250;
constexpr double cierreCancelado = 0.750;

QString numero(qint64 n)
{
    return QString::number(n);
}

// Lets the window repaint and take a click between steps of a run.
void despachar()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TFSocket::TFSocket(QWidget *parent)
    : QDialog(parent, platform::BordeDialogo())
    , Timer1_(this)
    , Timer2_(this)
{
    setObjectName(QStringLiteral("FSocket"));
    CrearControles();
    Timer1_.setObjectName(QStringLiteral("Timer1"));
    Timer2_.setObjectName(QStringLiteral("Timer2"));
    Timer1_.setTimerType(Qt::PreciseTimer);
    Timer2_.setTimerType(Qt::PreciseTimer);
    connect(&Timer1_, &QTimer::timeout, this, &TFSocket::MostrarTranscurrido);
    connect(&Timer2_, &QTimer::timeout, this, &TFSocket::CerrarPorTemporizador);
    connect(BAceptar_, &QPushButton::clicked, this, &TFSocket::Ejecutar);
    connect(BCancelar_, &QPushButton::clicked, this, &TFSocket::Cancelar);
}

TFSocket::~TFSocket() = default;

void TFSocket::CrearControles()
{
    setFixedSize(321, 206);
    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(0, 0, 321, 206);

    Cabecera_ = new QGroupBox(panel);
    Cabecera_->setObjectName(QStringLiteral("Cabecera"));
    Cabecera_->setGeometry(8, 6, 305, 152);
    const auto etiqueta = [this](const char *nombre, int x, int y, int ancho, Qt::Alignment alineacion) {
        auto *l = new QLabel(Cabecera_);
        l->setObjectName(QLatin1String(nombre));
        l->setGeometry(x, y, ancho, 20);
        l->setAlignment(alineacion | Qt::AlignVCenter);
        return l;
    };
    Label1_ = etiqueta("Label1", 12, 26, 190, Qt::AlignLeft);
    Ltiempo_ = etiqueta("Ltiempo", 204, 26, 88, Qt::AlignRight);
    Label2_ = etiqueta("Label2", 12, 52, 190, Qt::AlignLeft);
    Lenviados_ = etiqueta("Lenviados", 204, 52, 88, Qt::AlignRight);
    Label3_ = etiqueta("Label3", 12, 78, 190, Qt::AlignLeft);
    Lrecibidos_ = etiqueta("Lrecibidos", 204, 78, 88, Qt::AlignRight);
    Lmensaje_ = etiqueta("Lmensaje", 12, 114, 240, Qt::AlignLeft);
    gif_ = new IndicadorActividad(Cabecera_);
    gif_->setObjectName(QStringLiteral("gif"));
    gif_->move(260, 108);

    BAceptar_ = new QPushButton(panel);
    BAceptar_->setObjectName(QStringLiteral("BAceptar"));
    BAceptar_->setGeometry(76, 168, 80, 28);
    BAceptar_->setAutoDefault(false);
    BCancelar_ = new QPushButton(panel);
    BCancelar_->setObjectName(QStringLiteral("BCancelar"));
    BCancelar_->setGeometry(166, 168, 80, 28);
    BCancelar_->setAutoDefault(false);

    PonerRotulos(false);
}

int TFSocket::Conectar(tfConexion &conexion, int, const QString &idioma)
{
    TFSocket ventana;
    ventana.Preparar(conexion, idioma);
    return ventana.exec();
}

void TFSocket::Preparar(tfConexion &conexion, const QString &idioma)
{
    conexion_ = &conexion;
    idioma_ = idioma;
    if (idioma_ != castellano)
        PonerRotulos(true);
}

void TFSocket::PonerRotulos(bool catalan)
{
    // Captions: the Spanish ones are the window's own, the Catalan ones
    // replace them for any other language.
    const Rotulo rotulos[] = {
        {TituloVentana{this}, u"Conexión", u"Connexió"},
        {Cabecera_, u" Datos de la conexión ", u"Dades de la connexió:"},
        {Label1_, u"Tiempo transcurrido (m:ss):", u"Temps transcorregut (m:ss):"},
        {Label2_, u"Bytes enviados:", u"Bytes enviats:"},
        {Label3_, u"Bytes recibidos:", u"Bytes rebuts:"},
        {BAceptar_, u"Conectar", u"Connectar"},
        {BCancelar_, u"Cancelar", u"Sortir"},
    };
    ::PonerRotulos(rotulos, catalan);
}

void TFSocket::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!iniciada_) {
        iniciada_ = true;
        QTimer::singleShot(0, this, &TFSocket::Ejecutar);
    }
}

void TFSocket::Ejecutar()
{
    if (enCurso_ || !conexion_)
        return;
    enCurso_ = true;
    cancelado_ = false;
    // A run started again by "Connectar" must not be closed by the previous
    // run's timer.
    Timer2_.stop();
    Timer1_.start(reloj_red::ms(1));
    BAceptar_->setEnabled(false);

    Lmensaje_->setText(idioma_ == castellano ? QStringLiteral("Intentando conectar, espere...")
                                             : QStringLiteral("Intentant conectar, espere..."));
    Ltiempo_->setText(QStringLiteral("0"));
    Lenviados_->setText(QStringLiteral("0"));
    Lrecibidos_->setText(QStringLiteral("0"));
    gif_->Iniciar();
    inicio_.start();
    despachar();

    PrepararCliente();
    if (conexion_->MetodoAdmitido()) {
        // Cancel pressed before the request went out leaves it unsent.
        if (!cancelado_)
            EjecutarPeticion();
        RecogerResultado();
    }

    DetenerAnimacion();
    cliente_.reset();
    enCurso_ = false;
    Timer2_.start(reloj_red::ms(cancelado_ ? cierreCancelado : cierreNormal));
    BAceptar_->setEnabled(true);
}

void TFSocket::PrepararCliente()
{
    cliente_ = std::make_unique<ThttpRTC>();
    cliente_->AsignarGrafico(this);
    conexion_->PrepararCliente(*cliente_);
    despachar();
}

void TFSocket::EjecutarPeticion()
{
    try {
        conexion_->Enviar(*cliente_);
    } catch (...) {
        // The evaluation below sees no response; the log keeps why.
        RegistrarCausa(QStringLiteral("La petició no s'ha pogut fer."));
    }
}

void TFSocket::RecogerResultado()
{
    const QByteArray *respuesta = cliente_->respuesta();
    if (cliente_->hayError() || !respuesta) {
        conexion_->codigoError = cliente_->codigoError();
        if (!conexion_->codigoError.isEmpty()) {
            conexion_->textoError = TraducirError(conexion_->codigoError);
        } else {
            // Cancel pressed before the request went out left the runner idle.
            const MotivoFallo motivo = cancelado_ ? MotivoFallo::Cancelada : cliente_->motivo();
            conexion_->textoError = TextoMotivoFallo(motivo, idioma_, cliente_->causaRed());
        }
    } else {
        conexion_->respuesta = *respuesta;
        conexion_->codigoError.clear();
    }
}

void TFSocket::recibirDatos(qint64 recibidos, qint64, bool)
{
    Lrecibidos_->setText(numero(recibidos));
    Timer1_.stop();
    gif_->Detener();
    Lmensaje_->setText(finalizada);
    despachar();
}

void TFSocket::enviarDatos(qint64 enviados)
{
    Lenviados_->setText(numero(enviados));
    Lmensaje_->setText(conectado);
    despachar();
}

QString TFSocket::TraducirError(const QString &codigo) const
{
    return TraducirErrorConexion(codigo, idioma_);
}

QString TFSocket::FormatoTranscurrido(qint64 segundos)
{
    return QStringLiteral("%1:%2").arg(segundos / 60 % 60).arg(segundos % 60, 2, 10, QLatin1Char('0'));
}

void TFSocket::MostrarTranscurrido()
{
    // Rounded: the tick comes on the second, a hair after the clock started.
    const qint64 ms = reloj_red::msPorSegundo();
    Ltiempo_->setText(FormatoTranscurrido((inicio_.elapsed() + ms / 2) / ms));
}

void TFSocket::DetenerAnimacion()
{
    Timer1_.stop();
    gif_->Detener();
}

void TFSocket::Cancelar()
{
    Lmensaje_->setText(cancelando);
    DetenerAnimacion();
    if (!enCurso_) {
        Cerrar();
        return;
    }
    cancelado_ = true;
    Timer2_.start(reloj_red::ms(cierreCancelado));
    if (cliente_)
        cliente_->Desconectar();
}

void TFSocket::CerrarPorTemporizador()
{
    if (cancelado_)
        Cancelar();
    Cerrar();
}

void TFSocket::reject()
{
    Cancelar();
}

void TFSocket::Cerrar()
{
    if (enCurso_ || cerrando_)
        return;
    Timer2_.stop();
    cerrando_ = true;
    done(QDialog::Rejected);
}
