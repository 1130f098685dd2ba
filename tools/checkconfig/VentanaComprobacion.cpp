#include "VentanaComprobacion.h"

#include "Comprobador.h"

#include "ui/Iconos.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTableWidget>
#include <QVBoxLayout>

VentanaComprobacion::VentanaComprobacion(Comprobador &comprobador, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , comprobador_(comprobador)
{
    setObjectName(QStringLiteral("FCheckConfig"));
    // A program of its own, started by the main program: it shows the
    // program's icon as every window of the main program does.
    setWindowIcon(Iconos::Programa());
    setWindowTitle(comprobador_.Texto(u"Comprovació de la configuració", u"Comprobación de la configuración"));
    resize(640, 300);

    lista = new QTableWidget(0, 2, this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->setHorizontalHeaderLabels({comprobador_.Texto(u"Comprovació", u"Comprobación"),
                                      comprobador_.Texto(u"Resultat", u"Resultado")});
    lista->verticalHeader()->hide();
    lista->setWordWrap(true);
    lista->setShowGrid(false);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setSelectionMode(QAbstractItemView::NoSelection);
    lista->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    lista->horizontalHeader()->setStretchLastSection(true);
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
        const int fila = lista->rowCount();
        lista->insertRow(fila);
        auto *titulo = new QTableWidgetItem(paso.titulo);
        auto *resultado = new QTableWidgetItem(comprobador_.Texto(u"Comprovant...", u"Comprobando..."));
        lista->setItem(fila, 0, titulo);
        lista->setItem(fila, 1, resultado);
        lista->scrollToItem(titulo);
        const Comprobador::Resultado r = paso.ejecutar();
        todas = todas && r.correcto;
        titulo->setIcon(style()->standardIcon(r.correcto ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxCritical));
        resultado->setText(r.detalle);
        lista->resizeRowToContents(fila);
    }
    terminada_ = true;
    correcta_ = todas;
    resumen->setText(todas ? comprobador_.Texto(u"La configuració és correcta.", u"La configuración es correcta.")
                           : comprobador_.Texto(u"La configuració té errors: vegeu les línies marcades.",
                                                u"La configuración tiene errores: vea las líneas marcadas."));
    return correcta_;
}

void VentanaComprobacion::accept()
{
    comprobador_.Cancelar();
    QDialog::accept();
}

void VentanaComprobacion::reject()
{
    comprobador_.Cancelar();
    QDialog::reject();
}
