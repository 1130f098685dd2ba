#include "pdf/ObjetoPDF.h"

TObjetoPDF::~TObjetoPDF() = default;

void TObjetoPDF::Volcar(SalidaPDF &) const
{
}
