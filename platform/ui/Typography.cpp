/*
 * Chooses an installed font family for each design and builds fonts from it. The choice is made
 * once and cached, and every later font request reuses it. A QGuiApplication must exist before the
 * first request, because Qt's font database depends on it.
 */
#include "Typography.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <cmath>

namespace {

QString resolveFamily(Typography::Design design)
{
    const bool mono = design == Typography::Design::Monospaced;
    const QFont platform = QFontDatabase::systemFont(mono ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont);
    return Typography::firstInstalled(Typography::preferredFamilies(design), QFontDatabase::families(),
                                      platform.family());
}

} // namespace

QStringList Typography::preferredFamilies(Design design)
{
    if (design == Design::Monospaced)
        return {QStringLiteral("JetBrains Mono"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")};
    return {QStringLiteral("Inter"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
}

QString Typography::firstInstalled(const QStringList& preferred, const QStringList& installed, const QString& fallback)
{
    for (const QString& family : preferred) {
        // Preference order decides, whatever the order of `installed`, and the result keeps the
        // spelling used in `preferred`.
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    return fallback;
}

QString Typography::family(Design design)
{
    // The installed fonts do not change while the app runs; look each design up once.
    static const QString systemFamily = resolveFamily(Design::Default);
    // The first call resolves both designs, whichever one it asks for.
    static const QString monoFamily = resolveFamily(Design::Monospaced);
    return design == Design::Monospaced ? monoFamily : systemFamily;
}

QFont Typography::font(Design design, qreal size, int weight, qreal letterSpacing)
{
    QFont font(family(design));
    // Qt rejects pixel sizes below 1, hence the floor: 11.5 rounds to 12, while 0.3 rounds to 0
    // and becomes 1.
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setWeight(QFont::Weight(std::clamp(weight, 1, 1000)));
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    // Steers Qt's font matching towards a fixed-pitch substitute if the family cannot be matched.
    if (design == Design::Monospaced)
        font.setStyleHint(QFont::Monospace);
    return font;
}
