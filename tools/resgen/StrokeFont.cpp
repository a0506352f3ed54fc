/*
 * Turns text into filled outlines from letter strokes stored as centre lines on a small grid. Each
 * character is looked up, scaled to the cap height, widened by a pen and merged into one path.
 * Drawing and measuring share the same step per character, so a measured width matches the
 * positions at which letters are drawn. The glyph table is built on first use and only read
 * afterwards.
 */
#include "StrokeFont.h"

#include <QHash>
#include <QList>
#include <QPainterPathStroker>
#include <QPointF>

namespace {

using Stroke = QList<QPointF>;
using Glyph = QList<Stroke>;

// Glyph strokes on a grid 4 wide and 6 high, y down. Corners are chamfered rather than
// rounded: the lettering of a technical label.
const QHash<QChar, Glyph>& glyphs()
{
    static const QHash<QChar, Glyph> table = [] {
        QHash<QChar, Glyph> g;
        // Shapes shared between characters: `o` serves O, Q and 0, and `p` serves P and R, so an
        // edit changes them together. `o` repeats its first point to close the ring.
        const Stroke o{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}};
        const Stroke p{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}};
        g['A'] = {{{0, 6}, {0, 2}, {2, 0}, {4, 2}, {4, 6}}, {{0, 3.6}, {4, 3.6}}};
        g['B'] = {{{0, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}}};
        g['C'] = {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}}};
        g['D'] = {{{0, 0}, {0, 6}, {2.5, 6}, {4, 4.5}, {4, 1.5}, {2.5, 0}, {0, 0}}};
        g['E'] = {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}};
        g['F'] = {{{4, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3, 3}}};
        g['G'] = {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3.4}, {2.4, 3.4}}};
        g['H'] = {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}};
        g['I'] = {{{2, 0}, {2, 6}}, {{0.8, 0}, {3.2, 0}}, {{0.8, 6}, {3.2, 6}}};
        g['J'] = {{{4, 0}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}};
        g['K'] = {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.6}}, {{1.5, 2.3}, {4, 6}}};
        g['L'] = {{{0, 0}, {0, 6}, {4, 6}}};
        g['M'] = {{{0, 6}, {0, 0}, {2, 3}, {4, 0}, {4, 6}}};
        g['N'] = {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}};
        g['O'] = {o};
        g['P'] = {p};
        g['Q'] = {o, {{2.6, 4.6}, {4, 6}}};
        g['R'] = {p, {{2.2, 3}, {4, 6}}};
        g['S'] = {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}};
        g['T'] = {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}};
        g['U'] = {{{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}};
        g['V'] = {{{0, 0}, {2, 6}, {4, 0}}};
        g['W'] = {{{0, 0}, {1, 6}, {2, 2.4}, {3, 6}, {4, 0}}};
        g['X'] = {{{0, 0}, {4, 6}}, {{4, 0}, {0, 6}}};
        g['Y'] = {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}};
        g['Z'] = {{{0, 0}, {4, 0}, {0, 6}, {4, 6}}};
        g['0'] = {o, {{0.7, 4.8}, {3.3, 1.2}}};
        g['1'] = {{{0.9, 1.1}, {2, 0}, {2, 6}}, {{0.8, 6}, {3.2, 6}}};
        g['2'] = {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2.4}, {0, 6}, {4, 6}}};
        g['3'] = {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}},
                  {{1.4, 3}, {3, 3}}};
        g['4'] = {{{3, 6}, {3, 0}, {0, 4}, {4, 4}}};
        g['5'] = {{{4, 0}, {0, 0}, {0, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {0, 6}}};
        g['6'] = {{{3.6, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}}};
        g['7'] = {{{0, 0}, {4, 0}, {1.6, 6}}};
        g['8'] = {{{1, 3}, {0, 2}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {1, 3}, {0, 4}, {0, 5},
                   {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}}};
        g['9'] = {{{0.4, 6}, {3, 6}, {4, 5}, {4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {4, 3}}};
        g['-'] = {{{1, 3.2}, {3, 3.2}}};
        g['/'] = {{{0.4, 6}, {3.6, 0}}};
        // A very short stroke that the pen's square ends turn into a block. At weight 0.16 the pen
        // is 0.96 grid units, so the dot is 1.46 wide and 0.96 high.
        g['.'] = {{{1.75, 5.75}, {2.25, 5.75}}};
        return g;
    }();
    return table;
}

constexpr double gridWidth = 4;
constexpr double gridHeight = 6;

double advance(const StrokeFont::Style& style)
{
    const double unit = style.capHeight / gridHeight;
    return gridWidth * unit + style.weight * style.capHeight + style.tracking * style.capHeight;
}

} // namespace

namespace StrokeFont {

QPainterPath text(const QString& text, const Style& style)
{
    // The cap height spans the centre lines, and the pen adds half its width above and below. At
    // capHeight 6 and weight 0.16 a capital's ink is therefore 6.96 high.
    const double unit = style.capHeight / gridHeight;
    const double pen = style.weight * style.capHeight;
    QPainterPathStroker stroker;
    stroker.setWidth(pen);
    // Square caps run half a pen past each end, so the open ends of H reach the same edges as the
    // bars of E.
    stroker.setCapStyle(Qt::SquareCap);
    stroker.setJoinStyle(Qt::SvgMiterJoin);
    stroker.setMiterLimit(1.6); // sharp apexes are bevelled, not spiked

    QPainterPath outline;
    // Strokes of one letter overlap, such as the bar and legs of A. An odd-even fill would punch
    // holes where they cross.
    outline.setFillRule(Qt::WindingFill);
    double x = pen / 2; // strokes are centred on the grid; keep the left edge at 0
    for (const QChar c : text) {
        // Lower-case letters are drawn as their capitals.
        const auto found = glyphs().constFind(c.toUpper());
        if (found != glyphs().constEnd()) {
            for (const Stroke& stroke : *found) {
                QPainterPath centre;
                centre.moveTo(x + stroke.first().x() * unit, pen / 2 + stroke.first().y() * unit);
                for (qsizetype i = 1; i < stroke.size(); ++i)
                    centre.lineTo(x + stroke[i].x() * unit, pen / 2 + stroke[i].y() * unit);
                outline.addPath(stroker.createStroke(centre));
            }
        }
        x += advance(style);
    }
    // Merges the overlapping strokes into one outline without crossing edges, so callers can fill
    // it without minding how it was built.
    return outline.simplified();
}

double width(const QString& text, const Style& style)
{
    if (text.isEmpty())
        return 0;
    // The last letter has no space after it. Two letters in the style worked out at advance()
    // measure 2 * 5.68 - 0.72 = 10.64. The empty text is handled above, since this formula would
    // make it negative.
    return text.size() * advance(style) - style.tracking * style.capHeight;
}

} // namespace StrokeFont
