#include "app/TSelDir.h"

#include "app/BotonAccion.h"
#include "app/SelectorCarpeta.h"
#include "data/OperacionesCarpeta.h"
#include "platformui/ServicioMensajes.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The folder of the last accepted export, for the next one.
QString &ultimaCarpeta()
{
    static QString carpeta;
    return carpeta;
}

} // namespace

TSelDir::TSelDir(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Exportar"));
    setModal(true);
    // Fixed: a window manager offers to maximise a window it may resize.
    setFixedSize(314, 423);

    aceptar_ = new QAction(QStringLiteral("&Accepta"), this);
    aceptar_->setObjectName(QStringLiteral("Acepta"));
    cancelar_ = new QAction(QStringLiteral("Cancel·la"), this);
    cancelar_->setObjectName(QStringLiteral("cancelar2"));

    selector_ = new SelectorCarpeta(this);

    // Push buttons in the tab chain, Accept the default one.
    auto *botones = new QDialogButtonBox(this);
    QPushButton *aceptar = BotonAccion(aceptar_, botones);
    botones->addButton(aceptar, QDialogButtonBox::AcceptRole);
    botones->addButton(BotonAccion(cancelar_, botones), QDialogButtonBox::RejectRole);
    aceptar->setDefault(true);

    auto *capa = new QVBoxLayout(this);
    capa->addWidget(selector_, 1);
    capa->addWidget(botones);

    connect(aceptar_, &QAction::triggered, this, &TSelDir::Aceptar);
    connect(cancelar_, &QAction::triggered, this, [this] {
        Aceptado = false;
        reject();
    });

    const QString inicio = ultimaCarpeta();
    selector_->elegir(OperacionesCarpeta::EsCarpeta(inicio) ? inicio : QDir::homePath());
    selector_->arbol()->setFocus();
}

QString TSelDir::Ruta() const
{
    return selector_->ruta();
}

void TSelDir::Aceptar()
{
    if (!OperacionesCarpeta::EsCarpeta(Ruta())) {
        platform::informacion(this, QStringLiteral("La ruta especificada no hi és vàlida."));
        Aceptado = false;
        return;
    }
    Aceptado = true;
    ultimaCarpeta() = Ruta();
    accept();
}
