#pragma once

#include "solicitud/Solicitud.h"

// An application with every input of the form filled in, as a user and the
// form's choosers and totals would leave it: three different contact
// people, both declaration grids in use, the harassment page in use, an
// attached report, and texts that need escaping ("&", "<", quotes, "#", a
// character outside Windows-1252). The export document it gives is written
// out by hand in dades_completa.xml.
Solicitud SolicitudCompleta();

// The same application with a budget large enough to pass the whole-form
// validation (60.250 € instead of 48.250 €): the annex and the submission
// go through on it.
Solicitud SolicitudValidable();

// The file's code of the fixture.
inline constexpr const char *kCodigoCompleta = "20190709123456";
