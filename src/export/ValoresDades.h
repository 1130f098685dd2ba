#pragma once

#include <QString>

#include <optional>

// The value mappings of the export document, kept as tables: the form's
// texts on the left, the document's values on the right.

// `tipusproj` of a chosen service (`nom_servei`), compared exactly, case
// included; none when the service is not one of the four.
std::optional<QString> TipusProjecte(const QString &servei);

// `midaempresa` of a company size (`soltip`): "MI", "PE", "ME", "GR"; the
// empty text gives "-" and any other text passes unchanged.
QString MidaEmpresa(const QString &mida);
