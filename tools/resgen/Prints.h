#pragma once

#include "TextureRecipe.h"

#include <QPainterPath>
#include <QSizeF>

// The label's design graphics, drawn as outlines in scene units (the size they take on the
// garment), origin at the top-left of their box, y downwards.
struct Artwork {
    QPainterPath ink;
    QSizeF size;
};

Artwork artwork(Print print);

// The three-vane emblem centred on the origin, fitting a circle of `radius`.
QPainterPath vexilEmblem(double radius);
