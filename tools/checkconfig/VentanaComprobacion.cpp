#include "VentanaComprobacion.h"

#include "Comprobador.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

VentanaComprobacion::VentanaComprobacion(Comprobador &comprobador, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , comprobador_(comprobador)
{
    setObjectName(QStringLiteral("FCheckConfig"));
    setWindowTitle(comprobador_.Texto(u"Comprovació de la configuració", u"Comprobación de la configuración"));
    resize(640, 300);

    lista = new QTreeWidget(this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->setColumnCount(2);
    lista->setHeaderLabels({comprobador_.Texto(u"Comprovació", u"Comprobación"),
                            comprobador_.Texto(u"Resultat", u"Resultado")});
    lista->setRootIsDecorated(false);
    lista->setWordWrap(true);
    lista->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    lista->header()->setStretchLastSection(true);
    resumen = new QLabel(this);
    resumen->setObjectName(QStringLiteral("resumen"));
    resumen->setWordWrap(true);
    QFont negrita = resumen->font();
    negrita.setBold(true);
    resumen->setFont(negrita);
    BAceptar = new QPushButton(QStringLiteral("Accepta"), this);
    BAceptar->setObjectName(QStringLiteral("BAceptar"));
    connect(BAceptar, &QPushButton::clicked, this, &QDialog::accept);

    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BAceptar);
    auto *columna = new QVBoxLayout(this);
    columna->addWidget(lista, 1);
    columna->addWidget(resumen);
    columna->addLayout(botones);
}

void VentanaComprobacion::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!iniciada_) {
        iniciada_ = true;
        QTimer::singleShot(0, this, &VentanaComprobacion::Ejecutar);
    }
}

bool VentanaComprobacion::Ejecutar()
{
    iniciada_ = true;
    if (terminada_)
        return correcta_;
    resumen->setText(comprobador_.Texto(u"Comprovant la configuració...", u"Comprobando la configuración..."));
    bool todas = true;
    for (const Comprobador::Paso &paso : comprobador_.Pasos()) {
        auto *fila = new QTreeWidgetItem(lista, {paso.titulo, comprobador_.Texto(u"Comprovant...", u"Comprobando...")});
        lista->scrollToItem(fila);
        const Comprobador::Resultado r = paso.ejecutar();
        todas = todas && r.correcto;
        fila->setIcon(0, style()->standardIcon(r.correcto ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxCritical));
        fila->setText(1, r.detalle);
        fila->setToolTip(1, r.detalle);
    }
    terminada_ = true;
    correcta_ = todas;
    resumen->setText(todas ? comprobador_.Texto(u"La configuració és correcta.", u"La configuración es correcta.")
                           : comprobador_.Texto(u"La configuració té errors: vegeu les línies marcades.",
                                                u"La configuración tiene errores: vea las líneas marcadas."));
    return correcta_;
}

void VentanaComprobacion::reject()
{
    comprobador_.Cancelar();
    QDialog::reject();
}
