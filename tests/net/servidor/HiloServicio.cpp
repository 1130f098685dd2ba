#include "HiloServicio.h"

#include <QHostAddress>

HiloServicio::HiloServicio(QObject *trabajador, const std::function<quint16()> &iniciar)
    : trabajador_(trabajador)
{
    trabajador_->moveToThread(&hilo_);
    hilo_.start();
    QMetaObject::invokeMethod(trabajador_, [this, iniciar] { puerto_ = iniciar(); }, Qt::BlockingQueuedConnection);
}

void HiloServicio::parar()
{
    if (!trabajador_)
        return;
    QObject *trabajador = trabajador_;
    trabajador_ = nullptr;
    QMetaObject::invokeMethod(trabajador, [trabajador] { delete trabajador; }, Qt::BlockingQueuedConnection);
    hilo_.quit();
    hilo_.wait();
}

HiloServicio::~HiloServicio()
{
    parar();
}

// Bound without listening, and without address reuse, which would let a
// server elsewhere bind the port as well.
PuertoCerrado::PuertoCerrado()
{
    if (reserva_.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress))
        puerto_ = reserva_.localPort();
}

void PuertoCerrado::liberar()
{
    reserva_.abort();
}
