#pragma once

#include <QImage>

// The brand's marks, drawn from the same emblem as the prints.
namespace BrandMarks {

// Twice the largest size each is shown at: the 140-point splash logo, the 28-point emblem.
inline constexpr int logoSize = 280;
inline constexpr int emblemSize = 56;

// The splash logo: a black badge with a white keyline and emblem, so it reads on black
// and on white paper without tinting. `size` × `size`, transparent outside the badge.
QImage logo(int size);

// The header's emblem: a black silhouette with a thin white keyline, meant to be tinted
// with the ink colour (its alpha is the shape). `size` × `size`.
QImage emblem(int size);

} // namespace BrandMarks
