#include "netui/Rotulos.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>

void PonerRotulos(QWidget *ventana, std::span<const Rotulo> rotulos, bool catalan)
{
    for (const Rotulo &r : rotulos) {
        const QString texto = QString::fromUtf16(catalan && r.catalan ? r.catalan : r.castellano);
        const QLatin1String nombre(r.control);
        if (nombre == ventana->objectName())
            ventana->setWindowTitle(texto);
        else if (auto *g = ventana->findChild<QGroupBox *>(nombre))
            g->setTitle(texto);
        else if (auto *l = ventana->findChild<QLabel *>(nombre))
            l->setText(texto);
        else if (auto *b = ventana->findChild<QAbstractButton *>(nombre))
            b->setText(texto);
        else if (auto *a = ventana->findChild<QAction *>(nombre))
            a->setText(texto);
    }
}
