#pragma once

#include <QPainterPath>
#include <QString>

// The label's own lettering: an angular monoline alphabet drawn on a 4 × 6 grid, so every
// print and mark is our own drawing and renders the same on any machine (no system fonts).
namespace StrokeFont {

struct Style {
    double capHeight = 1;   // height of a capital, in the caller's units
    double weight = 0.16;   // stroke width as a fraction of the cap height
    double tracking = 0.12; // extra space between letters, as a fraction of the cap height
};

// The outline of `text` (upper-case letters, digits, space, '-', '/', '.'), its top-left
// corner at the origin, y growing downwards. Unknown characters leave a gap.
QPainterPath text(const QString& text, const Style& style);

// Width of the outline `text` would produce.
double width(const QString& text, const Style& style);

} // namespace StrokeFont
