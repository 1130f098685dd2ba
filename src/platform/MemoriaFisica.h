#pragma once

namespace platform {

// The machine's total physical memory in kilobytes (bytes / 1024); 0 when
// the system does not tell.
float MemoriaFisicaKB();

} // namespace platform
