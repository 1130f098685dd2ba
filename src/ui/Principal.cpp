#include "ui/Principal.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>

namespace Principal {

namespace {
QPointer<QMainWindow> gVentana;
bool gCatalan = true;
bool gCierreCancelado = false;
} // namespace

QMainWindow *Ventana() { return gVentana; }
void SetVentana(QMainWindow *ventana) { gVentana = ventana; }

bool Catalan() { return gCatalan; }
void SetCatalan(bool valor) { gCatalan = valor; }

bool CierreCancelado() { return gCierreCancelado; }
void SetCierreCancelado(bool valor) { gCierreCancelado = valor; }

QAction *Accion(const QString &nombre)
{
    return gVentana ? gVentana->findChild<QAction *>(nombre, Qt::FindDirectChildrenOnly) : nullptr;
}

QMdiArea *AreaHijos()
{
    return gVentana ? qobject_cast<QMdiArea *>(gVentana->centralWidget()) : nullptr;
}

} // namespace Principal
