#pragma once

#include <QObject>
#include <QTcpSocket>
#include <QThread>

#include <functional>

// A listening peer that runs on a thread of its own, so that it answers
// whatever the test's main thread is doing (a modal window, a nested wait).
// `trabajador` is moved to the thread; `iniciar` runs there and answers the
// port it listens on (0 when it could not listen).
class HiloServicio {
public:
    HiloServicio(QObject *trabajador, const std::function<quint16()> &iniciar);
    // Deletes the worker (and what it listens and talks on) on its thread,
    // then ends the thread.
    void parar();
    ~HiloServicio();

    quint16 puerto() const { return puerto_; }

private:
    QThread hilo_;
    QObject *trabajador_;
    quint16 puerto_ = 0;
};

// A loopback port nothing listens on, held while this lives so that no other
// program (a test program running beside this one) can listen on it
// meanwhile: a connection to it is refused.
class PuertoCerrado {
public:
    PuertoCerrado();
    quint16 puerto() const { return puerto_; }
    // Lets the port go, for a server of the test that comes up on it.
    void liberar();

private:
    QTcpSocket reserva_;
    quint16 puerto_ = 0;
};
