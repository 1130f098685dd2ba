#include "ui/Principal.h"

namespace Principal {

namespace {
bool gCatalan = true;
} // namespace

bool Catalan() { return gCatalan; }
void SetCatalan(bool valor) { gCatalan = valor; }

} // namespace Principal
