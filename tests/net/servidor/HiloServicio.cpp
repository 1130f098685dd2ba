#include "HiloServicio.h"

#include <QHostAddress>
#include <QTcpServer>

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

quint16 puertoSinServidor()
{
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost);
    return servidor.serverPort();
}
