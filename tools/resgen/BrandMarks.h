#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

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

// The desktop app icon: the splash logo's badge (black disc, white keyline ring, white
// emblem) with a margin round it, so it reads on dark and light panels alike. Below
// `appIconDetailedSize` the ring is left out and the emblem grows, since a sub-pixel ring
// would only blur it. `size` × `size`, transparent outside the disc.
inline constexpr int appIconDetailedSize = 32;
QImage appIcon(int size);

// The same icon, large design, as SVG drawn from the same shapes.
QByteArray appIconSvg();

// The freedesktop hicolor sizes the icon ships in, and where each file goes below the
// resource root.
inline const QString appIconName = QStringLiteral("net.kestvane.Storefront");
inline const QList<int> appIconSizes{16, 24, 32, 48, 64, 128, 256, 512};
QString appIconPngPath(int size);
QString appIconSvgPath();

} // namespace BrandMarks
