#pragma once

#include "plantillas/FuenteValores.h"

#include <QHash>

// A form held as a table of values. A control that was never set reads as
// the form creates it: its initial text, its initial tick, enabled unless it
// starts read-only, and a grid with one empty row.
class FuenteValoresMapa : public FuenteValores {
public:
    void PonerTexto(inventario::Campo campo, const QString &texto) { textos_.insert(campo, texto); }
    void PonerMarcada(inventario::Campo campo, bool marcada) { marcadas_.insert(campo, marcada); }
    void PonerFilas(inventario::Campo rejilla, const QList<QStringList> &filas) { filas_.insert(rejilla, filas); }
    void PonerHabilitada(inventario::Campo campo, bool habilitada) { habilitadas_.insert(campo, habilitada); }
    void PonerAspecto(inventario::Campo memo, const AspectoMemo &aspecto) { aspectos_.insert(memo, aspecto); }
    void PonerCodigoFichero(const QString &codigo) { codigo_ = codigo; }
    void PonerCarpetaSolicitud(const QString &carpeta) { carpeta_ = carpeta; }

    QString Texto(inventario::Campo campo) const override;
    bool Marcada(inventario::Campo campo) const override;
    QList<QStringList> Filas(inventario::Campo rejilla) const override;
    bool Habilitada(inventario::Campo campo) const override;
    AspectoMemo Aspecto(inventario::Campo memo) const override;
    QString CodigoFichero() const override { return codigo_; }
    QString CarpetaSolicitud() const override { return carpeta_; }

private:
    QHash<inventario::Campo, QString> textos_;
    QHash<inventario::Campo, bool> marcadas_;
    QHash<inventario::Campo, QList<QStringList>> filas_;
    QHash<inventario::Campo, bool> habilitadas_;
    QHash<inventario::Campo, AspectoMemo> aspectos_;
    QString codigo_;
    QString carpeta_;
};
