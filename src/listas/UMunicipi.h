#pragma once

#include <QList>
#include <QString>

// The postal-code list ("cp"): postal code, municipality and comarca per
// line. One code may belong to several municipalities.
namespace listas {

struct Municipio {
    QString codigo;  // as the file writes it, which may lack its leading 0
    QString municipio;
    QString comarca;

    bool operator==(const Municipio &) const = default;
};

struct Municipios {
    QList<Municipio> filas;
    QString error;  // why the list could not be read; empty when it was
    bool ok() const { return error.isEmpty(); }
};

// Every line of the list whose code, left-padded with "0" to five
// characters, equals `codigoPostal`, in file order. Each call reads the list
// afresh.
Municipios BuscarMunicipio(const QString &codigoPostal);

} // namespace listas
