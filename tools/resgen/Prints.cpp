/*
 * Draws the chest prints as vector outlines, ready to be filled in one ink. artwork() picks a
 * builder by Print; each builder makes its pieces from stroke-font text, bars, circles and boolean
 * path operations, then hands them to a Stack from top to bottom. Stack::build() turns the pieces
 * into one path whose bounding box starts at the origin, together with its size. Nothing is cached
 * or shared between calls, so each call builds its artwork afresh. All lengths are in one unit,
 * with y growing downwards.
 */
#include "Prints.h"

#include "StrokeFont.h"

#include <QList>
#include <QPainterPathStroker>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using StrokeFont::Style;

// Returns the text just as StrokeFont lays it out; the centring itself happens later, in
// Stack::build().
QPainterPath centredText(const QString& text, const Style& style)
{
    return StrokeFont::text(text, style);
}

// Stacks outlines top to bottom, each centred horizontally, with the given gaps between them.
struct Stack {
    struct Item {
        QPainterPath path;
        double gapAfter;
    };
    QList<Item> items;

    void add(const QPainterPath& path, double gapAfter) { items.append({path, gapAfter}); }

    // Works in two passes, because no item can be centred before the widest one is known. With
    // widths 0.4 and 0.2, the second item starts at x = 0.1. An empty stack gives an empty path
    // and a 0 × 0 size.
    Artwork build() const
    {
        double width = 0;
        for (const Item& item : items)
            width = std::max(width, item.path.boundingRect().width());
        QPainterPath all;
        double y = 0;
        for (const Item& item : items) {
            const QRectF box = item.path.boundingRect();
            // Subtracting the box's left and top cancels whatever origin a piece was drawn around,
            // so pieces centred on (0, 0), such as the emblem, need no shift by their builder.
            all = all.united(item.path.translated((width - box.width()) / 2 - box.left(), y - box.top()));
            y += box.height() + item.gapAfter;
        }
        // The gap after the last item is not part of the height. The check also keeps last() from
        // being called on an empty list.
        if (!items.isEmpty())
            y -= items.last().gapAfter;
        return {all, QSizeF(width, y)};
    }
};

QPainterPath rect(double x, double y, double w, double h)
{
    QPainterPath path;
    path.addRect(x, y, w, h);
    return path;
}

// A finely divided circle: path boolean operations would flatten a curved ellipse into
// a visible polygon.
QPainterPath circle(QPointF centre, double radius)
{
    QPolygonF polygon;
    const int segments = 160;
    // The loop includes i = segments to return to the starting point. With 160 segments the chords
    // stray from the true circle by only about 0.02% of the radius.
    for (int i = 0; i <= segments; ++i) {
        const double a = 2 * std::numbers::pi * i / segments;
        polygon << centre + QPointF(radius * std::cos(a), radius * std::sin(a));
    }
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

// Gives a fillable band centred on the shape's edge, half the width on each side; the shape's
// interior is not filled. Miter joins keep corners sharp.
QPainterPath outlineOf(const QPainterPath& shape, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::MiterJoin);
    return stroker.createStroke(shape);
}

Artwork core()
{
    Stack stack;
    stack.add(vexilEmblem(0.085), 0.035);
    stack.add(centredText(QStringLiteral("KESTVANE"), {0.058, 0.17, 0.34}), 0.028);
    stack.add(rect(0, 0, 0.46, 0.005), 0.024);
    stack.add(centredText(QStringLiteral("CORE 01"), {0.03, 0.16, 0.9}), 0);
    return stack.build();
}

Artwork varo()
{
    const Style big{0.17, 0.22, 0.07};
    const QPainterPath word = centredText(QStringLiteral("VARO"), big);
    const double w = word.boundingRect().width();
    QPainterPath bars;
    for (int i = 0; i < 3; ++i) {
        // Bars shrink to 100%, 72% and 44% of the word's width, each centred under it. A step of
        // 0.03 with a height of 0.016 leaves 0.014 clear between them.
        const double barWidth = w * (1.0 - 0.28 * i);
        bars.addRect((w - barWidth) / 2, i * 0.03, barWidth, 0.016);
    }
    Stack stack;
    stack.add(centredText(QStringLiteral("SERIES 1 / DROP A"), {0.026, 0.16, 0.42}), 0.03);
    stack.add(word, 0.032);
    stack.add(bars, 0.03);
    stack.add(centredText(QStringLiteral("KESTVANE"), {0.026, 0.16, 0.6}), 0);
    return stack.build();
}

QPainterPath stencilled(const QString& text, const Style& style)
{
    // Stencil bridges: a band across the letters keeps their counters from falling out.
    QPainterPath letters = StrokeFont::text(text, style);
    const QRectF box = letters.boundingRect();
    const double band = style.capHeight * 0.09;
    // The cut overshoots the letters by 1 on both sides so that it passes right through the outer
    // strokes. A cap height of 0.15 gives a band 0.0135 high.
    const QPainterPath cut = rect(box.left() - 1, box.top() + box.height() * 0.47, box.width() + 2, band);
    return letters.subtracted(cut);
}

// The cross arms reach 1.5 radii from the centre, past the ring's outer edge at 1.11 radii.
QPainterPath registrationMark(double radius)
{
    const QPainterPath ring = circle(QPointF(0, 0), radius);
    QPainterPath mark = outlineOf(ring, radius * 0.22);
    mark.addRect(-radius * 1.5, -radius * 0.1, radius * 3, radius * 0.2);
    mark.addRect(-radius * 0.1, -radius * 1.5, radius * 0.2, radius * 3);
    return mark.simplified();
}

Artwork stencil()
{
    const Style big{0.15, 0.24, 0.1};
    QPainterPath footer = centredText(QStringLiteral("STENCIL 03"), {0.028, 0.16, 0.7});
    // Measured before the marks are added, so both are placed from the text alone. Each sits 0.1
    // beyond an end of the text, and this symmetry keeps the text in the middle when Stack centres
    // the wider footer.
    const QRectF fb = footer.boundingRect();
    const double markX = 0.2;
    footer.addPath(registrationMark(0.018).translated(fb.center().x() - fb.width() / 2 - markX / 2, fb.center().y()));
    footer.addPath(registrationMark(0.018).translated(fb.center().x() + fb.width() / 2 + markX / 2, fb.center().y()));
    Stack stack;
    stack.add(stencilled(QStringLiteral("KEST"), big), 0.03);
    stack.add(stencilled(QStringLiteral("VANE"), big), 0.04);
    stack.add(footer, 0);
    return stack.build();
}

QPainterPath woodcutMedallion(double r)
{
    const QPainterPath disc = circle(QPointF(0, 0), r);
    const QPainterPath inner = circle(QPointF(0, 0), r * 0.9);

    // Gouged sky: horizontal cuts that thicken towards the horizon.
    QPainterPath sky;
    const int lines = 16;
    for (int i = 0; i < lines; ++i) {
        // Cuts are spaced 0.1125 r apart and grow from 0.012 r to about 0.059 r thick, so clear
        // wood always remains between them. They run the full width and are trimmed to the inner
        // disc afterwards.
        const double y = -r * 0.9 + (i + 0.5) * (r * 1.8 / lines);
        const double thickness = r * (0.012 + 0.05 * double(i) / lines);
        sky.addRect(-r, y - thickness / 2, 2 * r, thickness);
    }
    sky = sky.intersected(inner);

    // The sun, cut out of the sky with a ring of clear wood around it.
    const QPainterPath sunClear = circle(QPointF(-r * 0.32, -r * 0.3), r * 0.27);
    const QPainterPath sun = circle(QPointF(-r * 0.32, -r * 0.3), r * 0.19);
    // The clearing must come out before the sun goes in, or it would remove the sun too. What
    // remains is a clear ring 0.08 r wide.
    sky = sky.subtracted(sunClear).united(sun);

    // A ridge of hills in solid ink, carved with slanted strokes.
    QPainterPath hills;
    hills.moveTo(-r, r * 0.25);
    hills.lineTo(-r * 0.55, -r * 0.05);
    hills.lineTo(-r * 0.25, r * 0.18);
    hills.lineTo(r * 0.15, -r * 0.35);
    hills.lineTo(r * 0.55, r * 0.05);
    hills.lineTo(r * 0.75, -r * 0.08);
    hills.lineTo(r, r * 0.15);
    hills.lineTo(r, r);
    hills.lineTo(-r, r);
    hills.closeSubpath();
    hills = hills.intersected(inner);
    QPainterPath carving;
    for (int i = 0; i < 14; ++i) {
        // Dividing by 13 puts the first of the 14 strokes at -r and the last at r. Parts that fall
        // outside the hills have no effect, as the strokes are only subtracted.
        const double x = -r + i * (2 * r / 13);
        QPainterPath cut;
        cut.moveTo(x, r * 0.4);
        cut.lineTo(x + r * 0.22, r * 0.95);
        carving.addPath(outlineOf(cut, r * 0.03));
    }
    hills = hills.subtracted(carving);

    // The vane's arrow on the highest hill.
    QPainterPath arrow;
    // The shaft's foot, at -0.32 r, lies below the peak at -0.35 r, so the arrow joins the hill
    // instead of floating above it.
    arrow.addRect(r * 0.14, -r * 0.72, r * 0.025, r * 0.4);
    arrow.moveTo(r * 0.02, -r * 0.62);
    arrow.lineTo(r * 0.38, -r * 0.62);
    arrow.lineTo(r * 0.3, -r * 0.56);
    arrow.lineTo(r * 0.38, -r * 0.5);
    arrow.lineTo(r * 0.02, -r * 0.5);
    arrow.closeSubpath();

    QPainterPath ring = disc.subtracted(inner);
    QPainterPath art = ring.united(sky.subtracted(hills)).united(hills).united(arrow);
    return art.simplified();
}

Artwork woodcut()
{
    Stack stack;
    stack.add(woodcutMedallion(0.2), 0.035);
    stack.add(centredText(QStringLiteral("WOODCUT"), {0.036, 0.18, 0.6}), 0.02);
    stack.add(centredText(QStringLiteral("KESTVANE 04"), {0.022, 0.16, 0.6}), 0);
    return stack.build();
}

QPainterPath arched(const QString& text, const Style& style, double radius)
{
    // Each letter stands on an arc whose centre lies below, turned to face outwards.
    const double total = StrokeFont::width(text, style);
    // Every letter gets the same share of the arc, whatever its own width.
    const double advance = total / text.size() + style.tracking * style.capHeight / text.size();
    QPainterPath arc;
    // Winding fill keeps the ink solid where neighbouring letters overlap; the default odd-even
    // rule could cut holes there.
    arc.setFillRule(Qt::WindingFill);
    for (qsizetype i = 0; i < text.size(); ++i) {
        QPainterPath letter = StrokeFont::text(text.mid(i, 1), style);
        const QRectF box = letter.boundingRect();
        const double along = (i + 0.5) * advance - total / 2;
        const double angle = along / radius; // radians from the top
        // QTransform applies the last call first: the letter's bottom centre moves to the origin,
        // the letter turns, then it moves out to the arc. Reordering these calls would swing
        // letters off the arc. At radius 0.5, a letter 0.1 along turns by 0.2 radians.
        QTransform t;
        t.translate(radius * std::sin(angle), -radius * std::cos(angle));
        t.rotateRadians(angle);
        t.translate(-box.center().x(), -box.bottom());
        arc.addPath(t.map(letter));
    }
    return arc.simplified();
}

Artwork brimlow()
{
    const Style arch{0.075, 0.22, 0.16};
    QPainterPath chevron;
    const double w = 0.5, h = 0.07, thickness = 0.032;
    // A V-shaped band pointing down: the lower edge repeats the upper one shifted by the
    // thickness, for a total height of 0.102.
    chevron.moveTo(-w / 2, 0);
    chevron.lineTo(0, h);
    chevron.lineTo(w / 2, 0);
    chevron.lineTo(w / 2, thickness);
    chevron.lineTo(0, h + thickness);
    chevron.lineTo(-w / 2, thickness);
    chevron.closeSubpath();
    Stack stack;
    stack.add(arched(QStringLiteral("BRIMLOW"), arch, 0.5), 0.03);
    stack.add(chevron, 0.03);
    stack.add(centredText(QStringLiteral("HOODIES SERIES 1"), {0.024, 0.16, 0.55}), 0);
    return stack.build();
}

Artwork collection001()
{
    const QPainterPath digits = StrokeFont::text(QStringLiteral("001"), {0.19, 0.2, 0.12});
    Stack stack;
    stack.add(centredText(QStringLiteral("COLLECTION"), {0.03, 0.16, 0.55}), 0.03);
    // Only the edges of the digits are inked, 0.0055 to each side of their outline.
    stack.add(outlineOf(digits, 0.011).subtracted(QPainterPath()), 0.03);
    stack.add(rect(0, 0, 0.42, 0.005), 0.022);
    stack.add(centredText(QStringLiteral("KESTVANE"), {0.026, 0.16, 0.6}), 0);
    return stack.build();
}

// Even a single item goes through Stack, which moves it to the origin and supplies its size.
Artwork wordmark()
{
    Stack stack;
    stack.add(centredText(QStringLiteral("KESTVANE"), {0.038, 0.18, 0.3}), 0);
    return stack.build();
}

} // namespace

// The radius is a scale, not a strict bound: the vane tip at (1.0, -0.36) lies about 1.06 radii
// from the centre.
QPainterPath vexilEmblem(double radius)
{
    // Three swept vanes around a hub, one pointing straight up.
    const QList<QPointF> vane{{0.06, -0.12}, {1.0, -0.36}, {0.84, 0.06}, {0.1, 0.16}};
    QPainterPath emblem;
    for (int k = 0; k < 3; ++k) {
        // The vane is defined pointing along +x; turns of -90, 30 and 150 degrees point the first
        // one up and space the others evenly.
        QTransform turn;
        turn.rotate(-90 + 120 * k);
        turn.scale(radius, radius);
        QPolygonF polygon;
        for (const QPointF& p : vane)
            polygon << turn.map(p);
        polygon << polygon.first();
        QPainterPath blade;
        blade.addPolygon(polygon);
        emblem = emblem.united(blade);
    }
    const QPainterPath hub = circle(QPointF(0, 0), radius * 0.25);
    const QPainterPath hole = circle(QPointF(0, 0), radius * 0.1);
    // The hole is cut last because the vanes' inner edges pass within 0.08 radii of the centre and
    // would otherwise cover part of it. The vane roots lie inside the hub, which ties the blades
    // together.
    return emblem.united(hub).subtracted(hole);
}

Artwork artwork(Print print)
{
    switch (print) {
    case Print::None:
        return {};
    case Print::Core:
        return core();
    case Print::Varo:
        return varo();
    case Print::Stencil:
        return stencil();
    case Print::Woodcut:
        return woodcut();
    case Print::Brimlow:
        return brimlow();
    case Print::Collection001:
        return collection001();
    case Print::Wordmark:
        return wordmark();
    }
    // Reached only for a value outside the listed prints, which gets the same empty result as
    // None.
    return {};
}
