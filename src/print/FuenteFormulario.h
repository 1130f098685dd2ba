#pragma once

#include "plantillas/FuenteValores.h"

#include <QPointer>
#include <QWidget>

class QObject;

// The application form read by the print and the export: its controls are
// found by object name, which the form takes from the field inventory. Read
// through Qt's own classes, so it serves every field control: edits
// (QLineEdit), memos (QPlainTextEdit), combo boxes, check boxes (buttons) and
// grids (QTableWidget whose heading row is the table's header, as
// TStringAlignGrid keeps it).
class FuenteFormulario : public FuenteValores {
public:
    // `nombreSolicitud` names the application (its companion folder);
    // `codigoFichero` is the `codigoMERIX` of the file's header.
    FuenteFormulario(const QWidget &formulario, QString nombreSolicitud, QString codigoFichero);

    QString Texto(inventario::Campo campo) const override;
    bool Marcada(inventario::Campo campo) const override;
    QList<QStringList> Filas(inventario::Campo rejilla) const override;
    bool Habilitada(inventario::Campo campo) const override;
    AspectoMemo Aspecto(inventario::Campo memo) const override;
    QString CodigoFichero() const override { return codigo_; }
    QString CarpetaSolicitud() const override;

private:
    QWidget *control(inventario::Campo campo) const;

    QPointer<const QWidget> formulario_;
    QString nombre_;
    QString codigo_;
};
