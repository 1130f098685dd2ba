#pragma once

#include <QtGlobal>

// Progress sink of an HTTP run (the connection window). Both calls arrive on
// the main thread from the event loop, never inside the HTTP client's
// signals: a sink may keep the event loop running to repaint.
class IhttpGrafico {
public:
    virtual ~IhttpGrafico() = default;

    // Content bytes received so far, the length the response announced (0 when
    // it announced none) and whether the response is complete.
    virtual void recibirDatos(qint64 recibidos, qint64 total, bool terminado) = 0;
    // Bytes just sent.
    virtual void enviarDatos(qint64 enviados) = 0;
};
