#pragma once

#include <QColor>

// Field colours. The system stores colours as Windows colour numbers, whose
// low byte is red, then green, then blue (0x00BBGGRR).
constexpr QColor ColorWindows(unsigned int bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

namespace ColoresCampo {
// An editable field: red 254, green 244, blue 205.
inline constexpr QColor Crema = ColorWindows(13497598);
// A field while it has the focus: red 216, green 213, blue 249.
inline constexpr QColor Foco = ColorWindows(16373208);
// A field switched off because its master field is empty or unticked.
inline constexpr QColor Gris = ColorWindows(15724527);
// A locked or computed field.
inline constexpr QColor Blanco = QColor(255, 255, 255);
} // namespace ColoresCampo
