#pragma once

#include "net/IhttpGrafico.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>

class IndicadorActividad;
class QGroupBox;
class QLabel;
class QPushButton;
class ThttpRTC;
class tfConexion;

// The small modal window that runs one request and shows its progress:
// elapsed time, bytes sent and received, a status line and a turning wheel.
// It closes itself shortly after the transfer; the outcome is left in the
// request (response, status code and its message).
class TFSocket : public QDialog, public IhttpGrafico {
    Q_OBJECT

public:
    explicit TFSocket(QWidget *parent = nullptr);
    ~TFSocket() override;

    // Runs `conexion` in a new window shown modally. `idioma` "es" gives the
    // Spanish texts, anything else the Catalan ones; `estilo` names a look
    // the window does not have and is ignored.
    static int Conectar(tfConexion &conexion, int estilo, const QString &idioma);

    // Takes the request and the language before the window is shown.
    void Preparar(tfConexion &conexion, const QString &idioma);
    // One run of the request (the first showing starts it; "Connectar" again).
    void Ejecutar();

    void recibirDatos(qint64 recibidos, qint64 total, bool terminado) override;
    void enviarDatos(qint64 enviados) override;

    // The message of a failure's code in the window's language.
    QString TraducirError(const QString &codigo) const;

    // Elapsed time as the window shows it: minutes (without the hours) and
    // two-digit seconds.
    static QString FormatoTranscurrido(qint64 segundos);

protected:
    void showEvent(QShowEvent *event) override;
    // Escape and the title bar's close button act as Cancel.
    void reject() override;

private:
    void CrearControles();
    // The Spanish captions are the window's own; the Catalan ones replace them.
    void PonerRotulos(bool catalan);
    void PrepararCliente();
    void EjecutarPeticion();
    void RecogerResultado();
    void DetenerAnimacion();
    void Cancelar();
    void MostrarTranscurrido();
    void CerrarPorTemporizador();
    void Cerrar();

    tfConexion *conexion_ = nullptr;
    std::unique_ptr<ThttpRTC> cliente_;
    QString idioma_;
    QElapsedTimer inicio_;
    bool enCurso_ = false;
    bool cancelado_ = false;
    bool iniciada_ = false;
    bool cerrando_ = false;

    QGroupBox *Cabecera_;
    QLabel *Label1_;
    QLabel *Ltiempo_;
    QLabel *Label2_;
    QLabel *Lenviados_;
    QLabel *Label3_;
    QLabel *Lrecibidos_;
    QLabel *Lmensaje_;
    IndicadorActividad *gif_;
    QPushButton *BAceptar_;
    QPushButton *BCancelar_;
    QTimer Timer1_;
    QTimer Timer2_;
};
