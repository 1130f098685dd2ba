#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// A code group of fields of the printed form ("cod1" with the picture "im0").
class TCodPuntos : public QObject {
    Q_OBJECT

public:
    explicit TCodPuntos(QObject *owner = nullptr) : QObject(owner) {}

    QString Nombre() const { return nombre_; }
    void SetNombre(const QString &v) { nombre_ = v; }
    QString ImagenPDF() const { return imagenPDF_; }
    void SetImagenPDF(const QString &v) { imagenPDF_ = v; }

    // Members in registration order; a control set twice is listed twice.
    const QList<QPointer<QWidget>> &Controles() const { return controles_; }
    void Registrar(QWidget *control);

private:
    QString nombre_;
    QString imagenPDF_;
    QList<QPointer<QWidget>> controles_;
};
