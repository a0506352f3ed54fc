#pragma once

#include "TextureRecipe.h"

#include <QImage>

// How the garment renderer samples a texture: which image row v = 0 falls on. Textures
// are laid out in mesh UV space, so this decides whether prints come out upright.
struct TextureOrientation {
    bool vZeroAtTop = true;
};

// The orientation and sizes of the committed files.
inline constexpr TextureOrientation committedOrientation{true};
inline constexpr int textureSize = 1024;
inline constexpr int normalMapSize = 1024;

// The fabric texture for a key: a tileable weave of its fabric in its colour, laid out for
// its garment's mesh UVs, with its chest print. Grey-scale (the collection is black and
// white), `size` × `size`.
QImage fabricTexture(const TextureSpec& spec, int size, TextureOrientation orientation = {});

// The shared tangent-space normal map of a fine jersey knit, tileable, RGB.
QImage fabricNormalMap(int size, TextureOrientation orientation = {});

// The UV squares that the generated meshes sample as plain fabric (sleeves; the kangaroo
// pocket), so tests and the generator agree on them.
struct UvRect {
    double u0, v0, u1, v1;
};
inline constexpr UvRect sleeveUvSquare{0.05, 0.05, 0.10, 0.10};
inline constexpr UvRect pocketUvRect{0.25, 0.60, 0.75, 0.90};
