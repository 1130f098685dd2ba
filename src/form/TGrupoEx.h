#pragma once

#include "form/TCodPuntos.h"

#include <QList>
#include <QObject>
#include <QPointer>

class TCheckBoxEx;

// Check boxes that are required together: at least one of them must be
// ticked when the group is required. The group gives no mutual exclusion.
class TGrupoEx : public QObject {
    Q_OBJECT

public:
    explicit TGrupoEx(QObject *owner = nullptr) : QObject(owner) {}

    QString Nombre() const { return nombre_; }
    void SetNombre(const QString &v) { nombre_ = v; }
    QString Apartado() const { return apartado_; }
    void SetApartado(const QString &v) { apartado_ = v; }
    bool Obligado() const { return obligado_; }
    void SetObligado(bool v) { obligado_ = v; }
    TCodPuntos *CodPuntos() const { return codPuntos_; }
    void SetCodPuntos(TCodPuntos *v) { codPuntos_ = v; }
    int CodOrden() const { return codOrden_; }
    void SetCodOrden(int v) { codOrden_ = v; }

    // Member boxes in the order in which their group was set (the order of
    // the form definition); the first one carries the required-field error.
    QList<TCheckBoxEx *> Miembros() const;
    void Registrar(TCheckBoxEx *caja);
    // The first member still alive, or none.
    TCheckBoxEx *Primero() const;

private:
    QString nombre_;
    QString apartado_;
    bool obligado_ = false;
    QPointer<TCodPuntos> codPuntos_;
    int codOrden_ = 0;
    QList<QPointer<TCheckBoxEx>> miembros_;
};
