#include "SymbolTable.h"

#include <QFontDatabase>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// The Material Icons glyph names are given beside each code point so the table can be
// checked against the font's own list.
const QHash<QString, char32_t>& table()
{
    static const QHash<QString, char32_t> symbols{
        {QStringLiteral("arrow.counterclockwise"), 0xe042},                  // replay
        {QStringLiteral("arrow.right"), 0xe5c8},                             // arrow_forward
        {QStringLiteral("bag.fill"), 0xf1cc},                                // shopping_bag
        {QStringLiteral("bell.badge"), 0xe7f5},                              // notifications_none
        {QStringLiteral("bell.badge.fill"), 0xe7f4},                         // notifications
        {QStringLiteral("checkmark.seal.fill"), 0xef76},                     // verified
        {QStringLiteral("circle.grid.2x2.fill"), 0xe1a0},                    // workspaces
        {QStringLiteral("circle.grid.hex.fill"), 0xeaa6},                    // hive
        {QStringLiteral("clock.badge.exclamationmark"), 0xf1bb},             // pending_actions
        {QStringLiteral("cube.transparent"), 0xe9fe},                        // view_in_ar
        {QStringLiteral("envelope.badge.fill"), 0xf18a},                     // mark_email_unread
        {QStringLiteral("hand.draw"), 0xe155},                               // gesture
        {QStringLiteral("hanger"), 0xf19e},                                  // checkroom
        {QStringLiteral("house.fill"), 0xe88a},                              // home
        {QStringLiteral("jacket.fill"), 0xea58},                             // dry_cleaning
        {QStringLiteral("leaf.fill"), 0xea35},                               // eco
        {QStringLiteral("line.3.horizontal"), 0xe5d2},                       // menu
        {QStringLiteral("lock.shield.fill"), 0xe32a},                        // security
        {QStringLiteral("magnifyingglass"), 0xe8b6},                         // search
        {QStringLiteral("minus"), 0xe15b},                                   // remove
        {QStringLiteral("moon.fill"), 0xe51c},                               // dark_mode
        {QStringLiteral("pause.circle.fill"), 0xe035},                       // pause_circle_filled
        {QStringLiteral("pause.fill"), 0xe034},                              // pause
        {QStringLiteral("person.crop.circle"), 0xe853},                      // account_circle
        {QStringLiteral("person.crop.circle.fill.badge.checkmark"), 0xe174}, // how_to_reg
        {QStringLiteral("play.circle.fill"), 0xe038},                        // play_circle_filled
        {QStringLiteral("play.fill"), 0xe037},                               // play_arrow
        {QStringLiteral("plus"), 0xe145},                                    // add
        {QStringLiteral("rectangle.split.2x1"), 0xe949},                     // vertical_split
        {QStringLiteral("ruler.fill"), 0xe41c},                              // straighten
        {QStringLiteral("shoe.fill"), 0xebcd},                               // roller_skating
        {QStringLiteral("sparkles"), 0xe65f},                                // auto_awesome
        {QStringLiteral("square.grid.2x2.fill"), 0xe9b0},                    // grid_view
        {QStringLiteral("square.stack.3d.up.fill"), 0xe53b},                 // layers
        {QStringLiteral("sun.max.fill"), 0xe518},                            // light_mode
        {QStringLiteral("text.magnifyingglass"), 0xf02f},                    // manage_search
        {QStringLiteral("trash"), 0xe92e},                                   // delete_outline
        {QStringLiteral("tshirt.fill"), 0xf19e},                             // checkroom
        {QStringLiteral("xmark"), 0xe5cd},                                   // close
        {QStringLiteral("xmark.circle.fill"), 0xe5c9},                       // cancel
    };
    return symbols;
}

// crop_din: an empty rounded square, which reads as "some icon" without meaning anything.
constexpr char32_t kPlaceholder = 0xe3c1;

// Material Icons draw their shapes inside a 24-unit em with about 2 units of margin; at
// 1.25 × the text size a symbol's ink is about as tall as that text's capitals and ascenders.
constexpr qreal kEmPerPoint = 1.25;

} // namespace

bool SymbolTable::isFontInstalled()
{
    static const bool installed = QFontDatabase::families().contains(fontFamily(), Qt::CaseInsensitive);
    return installed;
}

std::optional<char32_t> SymbolTable::codepoint(const QString& identifier)
{
    const auto it = table().constFind(identifier);
    if (it == table().cend())
        return std::nullopt;
    return *it;
}

char32_t SymbolTable::placeholderCodepoint()
{
    return kPlaceholder;
}

QString SymbolTable::glyph(const QString& identifier)
{
    const char32_t point = codepoint(identifier).value_or(kPlaceholder);
    return QString::fromUcs4(&point, 1);
}

QStringList SymbolTable::identifiers()
{
    QStringList names = table().keys();
    names.sort();
    return names;
}

qreal SymbolTable::emSize(qreal pointSize)
{
    return std::max<qreal>(1, std::round(pointSize * kEmPerPoint));
}

QFont SymbolTable::font(qreal pointSize, int weight)
{
    QFont font(fontFamily());
    font.setPixelSize(int(emSize(pointSize)));
    // The icon font has one weight; heavier requests are drawn emboldened, like text.
    font.setWeight(QFont::Weight(std::clamp(weight, 1, 1000)));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
