#include "netui/TFPresentar.h"
#include "platformui/BordeVentana.h"

#include "data/Excepcion.h"
#include "net/EnvioDatos.h"
#include "net/SolicitudEnvio.h"
#include "netui/TFsensecodi.h"
#include "platformui/ServicioMensajes.h"
#include "ui/TFAyuda00.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

const QString kSinTexto = QStringLiteral("Error de connexió");
const QString kPresentadaM = QStringLiteral("PresentadaM");
const QString kFicheroAyuda = QStringLiteral("ajuda_sensecodi.rvf");

// Paragraphs in the heading style; all but the last followed by an empty one.
QStringList parrafos(const QString &error)
{
    return {
        QStringLiteral("Ha passat el següent error a l'hora d'obtenir el codi:"),
        error,
        QStringLiteral("Si vostè es connecta a internet mitjançant un servidor Proxy cal que torni al formulari, "
                       "marqui la casella \"Conf.internet\" i indiqui els valors de connexió."),
        QStringLiteral("Si vostè decideix intentar-ho més tard, cal que premi el botó \"Tornar al formulari\"."),
        QStringLiteral("Si de totes maneres vostè desitja imprimir la sol·licitud, premi \"Imprimir sol·licitud "
                       "sense codi\"."),
    };
}

QTextCharFormat estiloTitulo()
{
    QTextCharFormat formato;
    formato.setFontFamilies({QStringLiteral("Arial")});
    formato.setFontWeight(QFont::Bold);
    formato.setForeground(Qt::black);
    return formato;
}

} // namespace

TFPresentar::TFPresentar(SolicitudEnvio &solicitud, const QString &mensaje, TFsensecodi *aviso, QWidget *parent)
    : QDialog(parent, platform::BordeDialogo())
    , solicitud_(solicitud)
    , mensaje_(mensaje.isEmpty() ? kSinTexto : mensaje)
    , aviso_(aviso)
    , ayuda_(new QTextBrowser(this))
    , tornar_(new QPushButton(QStringLiteral("&Torna al formulari"), this))
    , imprimir_(new QPushButton(QStringLiteral("&Imprimir sol·licitud sense codi"), this))
    , ayudaBoton_(new QPushButton(QStringLiteral("&Ajuda"), this))
{
    setObjectName(QStringLiteral("FPresentar"));
    setWindowTitle(QStringLiteral("Avís: Error a l'obtenir el codi "));
    setFixedSize(621, 478);

    ayuda_->setObjectName(QStringLiteral("ayuda"));
    ayuda_->setReadOnly(true);
    // The server's words are shown as they came: never as markup or links.
    ayuda_->setOpenLinks(false);
    ayuda_->setFixedHeight(400);

    tornar_->setObjectName(QStringLiteral("BitBtn2"));
    imprimir_->setObjectName(QStringLiteral("BitBtn1"));
    ayudaBoton_->setObjectName(QStringLiteral("BitBtn3"));
    connect(tornar_, &QPushButton::clicked, this, &TFPresentar::BitBtn2Click);
    connect(imprimir_, &QPushButton::clicked, this, &TFPresentar::BitBtn1Click);
    connect(ayudaBoton_, &QPushButton::clicked, this, &TFPresentar::BitBtn3Click);

    auto *inferior = new QFrame(this);
    auto *botones = new QHBoxLayout(inferior);
    botones->addStretch(1);
    for (QPushButton *boton : {tornar_, imprimir_, ayudaBoton_}) {
        boton->setAutoDefault(false);
        botones->addWidget(boton);
    }
    botones->addStretch(1);

    auto *capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(0);
    capas->addWidget(ayuda_);
    capas->addWidget(inferior, 1);
}

TFPresentar::~TFPresentar() = default;

void TFPresentar::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFPresentar::FormShow()
{
    ayuda_->clear();
    // Line breaks of a server's reply become paragraphs; its text is
    // inserted as text, so tags in it show as they are.
    QString error = mensaje_;
    error.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList textos = parrafos(error);
    const QTextCharFormat titulo = estiloTitulo();
    QTextCursor cursor(ayuda_->document());
    cursor.setBlockFormat(QTextBlockFormat());
    for (qsizetype i = 0; i < textos.size(); ++i) {
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat(), titulo);
        cursor.insertText(textos[i], titulo);
        if (i + 1 < textos.size())
            cursor.insertBlock(QTextBlockFormat(), titulo);
    }
}

TFsensecodi &TFPresentar::Aviso()
{
    if (aviso_)
        return *aviso_;
    if (!avisoPropio_)
        avisoPropio_ = new TFsensecodi(this);
    return *avisoPropio_;
}

void TFPresentar::BitBtn1Click()
{
    if (Aviso().exec() == QDialog::Accepted) {
        try {
            ImprimirSinCodigo();
        } catch (const std::exception &e) {
            // The dialog stays open; the user can go back or try again.
            platform::error(this, TextoDeExcepcion(e));
            return;
        }
    }
    close();
}

void TFPresentar::ImprimirSinCodigo()
{
    const QString referencia = solicitud_.ReferenciaLocal();
    Solicitud &datos = solicitud_.Datos();
    const QString estadoAnterior = datos.Estado();
    const QString codigoAnterior = datos.Codigo();
    solicitud_.MostrarCodigo(referencia);
    try {
        envio::GrabarCodigo(solicitud_, referencia, std::nullopt);
        datos.PonerEstado(kPresentadaM);
        solicitud_.GuardarSolicitud();
    } catch (...) {
        // Not saved, so not presented: the form must not show a code.
        datos.PonerEstado(estadoAnterior);
        datos.PonerCodigo(codigoAnterior);
        solicitud_.BorrarCodigo();
        throw;
    }
    solicitud_.BloquearFormulario();
    platform::informacion(this, QStringLiteral("Codi obtingut amb èxit, ara pot imprimir la sol·licitud."));
    solicitud_.ImprimirSolicitud();
}

void TFPresentar::BitBtn2Click()
{
    close();
}

void TFPresentar::BitBtn3Click()
{
    TFAyuda00::Mostrar(nullptr, kFicheroAyuda, 450, 450);
}
