#include "app/DialogosNombre.h"

#include "app/BotonAccion.h"
#include "data/OperacionesCarpeta.h"
#include "platformui/ServicioMensajes.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QValidator>

namespace {

// Characters of 32..127 that the name fields drop as they are typed.
bool caracterFiltrado(QChar c)
{
    return QStringView(u"\"/:<>?\\|").contains(c);
}

// A validator that only limits the length: typed and pasted text beyond the
// limit is refused, text set from code is kept whole.
class LimiteLongitud : public QValidator {
public:
    LimiteLongitud(int maximo, QObject *parent) : QValidator(parent), maximo_(maximo) {}
    State validate(QString &texto, int &) const override
    {
        return texto.size() <= maximo_ ? Acceptable : Invalid;
    }

private:
    int maximo_;
};

} // namespace

CampoNombre::CampoNombre(int longitudMaxima, QWidget *parent) : QLineEdit(parent)
{
    setValidator(new LimiteLongitud(longitudMaxima, this));
}

void CampoNombre::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!text().isEmpty())
            Q_EMIT intro();
        event->accept();
        return;
    }
    const QString texto = event->text();
    if (texto.size() == 1 && caracterFiltrado(texto.front())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

DialogoNombre::DialogoNombre(const Textos &textos, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(textos.titulo);
    setModal(true);

    aceptar_ = new QAction(textos.aceptar, this);
    aceptar_->setObjectName(QStringLiteral("Acepta"));
    aceptar_->setEnabled(false);
    cancelar_ = new QAction(textos.cancelar, this);
    cancelar_->setObjectName(QStringLiteral("cancelar2"));
    if (!textos.pistaCancelar.isEmpty())
        cancelar_->setToolTip(textos.pistaCancelar);

    auto *etiqueta = new QLabel(textos.etiqueta, this);
    campo_ = new CampoNombre(textos.longitudMaxima, this);
    campo_->setMinimumWidth(260);
    etiqueta->setBuddy(campo_);

    auto *fila = new QHBoxLayout;
    fila->addWidget(etiqueta);
    fila->addWidget(campo_, 1);

    // The commands sit at the foot, as in every dialog.
    auto *botones = new QDialogButtonBox(this);
    botones->addButton(BotonAccion(aceptar_, botones), QDialogButtonBox::AcceptRole);
    botones->addButton(BotonAccion(cancelar_, botones), QDialogButtonBox::RejectRole);

    auto *capa = new QVBoxLayout(this);
    // A size of its own: a window manager offers to maximise a window it may
    // resize.
    capa->setSizeConstraint(QLayout::SetFixedSize);
    capa->addLayout(fila);
    cuerpo_ = new QVBoxLayout;
    capa->addLayout(cuerpo_, 1);
    capa->addWidget(botones);

    connect(campo_, &QLineEdit::textChanged, this, [this](const QString &texto) {
        aceptar_->setEnabled(!texto.isEmpty());
    });
    connect(campo_, &CampoNombre::intro, this, [this] { aceptar_->trigger(); });
    connect(aceptar_, &QAction::triggered, this, [this] { Aceptar(); });
    connect(cancelar_, &QAction::triggered, this, [this] { Cancelar(); });
}

QString DialogoNombre::MensajeNombreNoValido()
{
    return QStringLiteral("El nom de la sol·licitud no és vàlid.");
}

QString DialogoNombre::MensajeCarpetaOcupada(const QString &nombre)
{
    return QStringLiteral("A la carpeta de sol·licituds ja hi ha una carpeta amb fitxers o un fitxer amb el nom '")
        + nombre + QStringLiteral("'. Esculli un altre nom.");
}

bool DialogoNombre::NombreAceptado(ServicioAlmacen::Estado estado, const QString &nombre, const QString &ocupado)
{
    using ServicioAlmacen::Estado;
    QString texto;
    switch (estado) {
    case Estado::Hecho:
        return true;
    case Estado::NombreOcupado:
        texto = ocupado;
        break;
    case Estado::CarpetaOcupada:
        texto = MensajeCarpetaOcupada(nombre);
        break;
    default: // a name check answers no other refusal
        texto = MensajeNombreNoValido();
        break;
    }
    platform::informacion(this, texto);
    campo_->setFocus();
    return false;
}

bool DialogoNombre::ComprobarNombre(const QString &nombre)
{
    return NombreAceptado(OperacionesCarpeta::NombreValido(nombre) ? ServicioAlmacen::Estado::Hecho
                                                                    : ServicioAlmacen::Estado::NombreNoValido,
                          nombre, QString());
}

TForm4::TForm4(QWidget *parent)
    : DialogoNombre({QStringLiteral("Introduïsca un nom"),
                     QStringLiteral("Introduïsca un nou nom per a la sol·licitud:"), 40,
                     QStringLiteral("Accepta"), QStringLiteral("Cancel·la"), QString()},
                    parent)
{
}

void TForm4::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        campo()->clear();
    DialogoNombre::showEvent(event);
}

void TForm4::Aceptar()
{
    if (!ComprobarNombre(campo()->text()))
        return;
    Cancelado = false;
    accept();
}

void TForm4::reject()
{
    Cancelado = true;
    DialogoNombre::reject();
}

TFRenombre::TFRenombre(QWidget *parent)
    : DialogoNombre({QStringLiteral("Renombra"), QStringLiteral("Nom:"), 50,
                     QStringLiteral("Acceptar"), QStringLiteral("Cancel·lar"), QStringLiteral("Cancel·lar")},
                    parent)
{
}

void TFRenombre::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        setWindowTitle(QStringLiteral("Renombra - ") + NombreAnterior);
        Aceptado = false;
    }
    DialogoNombre::showEvent(event);
}

void TFRenombre::Aceptar()
{
    const QString nuevo = campo()->text();
    if (!NombreAceptado(ServicioAlmacen::ComprobarNombreNuevo(nuevo), nuevo,
                        QStringLiteral("Ja existeix una sol·licitud amb aquest nom.")))
        return;
    Aceptado = true;
    accept();
}

void TFRenombre::Cancelar()
{
    Aceptado = false;
    reject();
}
