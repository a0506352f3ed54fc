#include "FabricTexture.h"

#include "Noise.h"
#include "Prints.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;

double frac(double x) { return x - std::floor(x); }
double smoothstep(double e0, double e1, double x)
{
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The body shell's ring profile (height, centre, widths and depths at bottom, middle, top).
struct Shell {
    double H, Y0, Wb, Wm, Wt, Db, Dm, Dt;

    void ring(double t, double& W, double& D) const
    {
        if (t < 0.5) {
            const double s = 2 * t;
            W = Wm * s + Wb * (1 - s);
            D = Dm * s + Db * (1 - s);
        } else {
            const double s = 2 * (t - 0.5);
            W = Wt * s + Wm * (1 - s);
            D = Dt * s + Dm * (1 - s);
        }
    }
};

constexpr Shell teeShell{1.7, -0.05, 1.55, 1.5, 1.6, 0.48, 0.44, 0.5};
constexpr Shell hoodieShell{1.75, -0.05, 1.58, 1.62, 1.7, 0.52, 0.55, 0.6};
constexpr Shell jacketShell{1.65, -0.05, 1.55, 1.68, 1.75, 0.52, 0.6, 0.65};
constexpr Shell boxerShell{0.9, 0, 1.35, 1.4, 1.45, 0.46, 0.48, 0.5};

const Shell* shellFor(GarmentLayout layout)
{
    switch (layout) {
    case GarmentLayout::Top:
        return &teeShell;
    case GarmentLayout::Hoodie:
        return &hoodieShell;
    case GarmentLayout::Jacket:
        return &jacketShell;
    case GarmentLayout::Boxer:
        return &boxerShell;
    case GarmentLayout::Trousers:
    case GarmentLayout::Accessory:
        return nullptr;
    }
    return nullptr;
}

// How much wider one texel is on the garment than it is tall: the shell wraps u once
// around its whole girth, v once down its height. Weaves are squeezed by this factor in u
// so their threads come out square on the body.
double stretchFor(GarmentLayout layout)
{
    if (const Shell* shell = shellFor(layout))
        return pi * shell->Wm / shell->H;
    return 1;
}

// Arc length along the front of a shell ring, from the chest centre (θ = π/2) to θ; negative
// to the wearer's right (the viewer's left).
double frontArc(double theta, double halfWidth, double halfDepth)
{
    const int steps = 12;
    const double a = pi / 2, b = theta;
    const double h = (b - a) / steps;
    double sum = 0;
    for (int i = 0; i <= steps; ++i) {
        const double phi = a + h * i;
        const double f = std::hypot(halfWidth * std::sin(phi), halfDepth * std::cos(phi));
        sum += f * ((i == 0 || i == steps) ? 1 : (i % 2 ? 4 : 2));
    }
    return sum * h / 3;
}

struct FabricLook {
    double cellWidth;  // thread repeat across, in texels of the garment's height scale
    double cellHeight; // thread repeat down
    int cellMultiple;  // cell counts are rounded to a multiple of this (for larger motifs)
    double contrast;   // weave amplitude, as a fraction of the full grey range
    double mottle;     // slow colour variation (heather, sheen)
};

FabricLook lookOf(Fabric fabric)
{
    switch (fabric) {
    case Fabric::Jersey:
        return {6, 5, 1, 0.7, 0.25};
    case Fabric::LoopbackTerry:
        return {4, 4, 1, 0.9, 0.35};
    case Fabric::Fleece:
        return {3, 3, 1, 0.7, 0.8};
    case Fabric::MatteNylon:
        return {3, 3, 1, 0.55, 0.45};
    case Fabric::LaminatedMembrane:
        return {20, 20, 1, 0.6, 0.35};
    case Fabric::Twill:
        return {5, 5, 1, 1.1, 0.3};
    case Fabric::Ripstop:
        return {3, 3, 16, 0.9, 0.3};
    case Fabric::EvaLeather:
        return {11, 11, 1, 1.0, 0.3};
    case Fabric::EvaFoam:
        return {7, 7, 1, 0.9, 0.2};
    case Fabric::BallisticNylon:
        return {4, 4, 2, 1.1, 0.25};
    case Fabric::MerinoRib:
        return {8, 6, 2, 1.6, 0.35};
    case Fabric::CottonJacquard:
        return {5, 5, 12, 1.0, 0.2};
    case Fabric::Webbing:
        return {4, 4, 1, 1.2, 0.15};
    case Fabric::ElastaneCotton:
        return {4, 4, 1, 0.7, 0.35};
    }
    return {4, 4, 1, 1, 0.3};
}

// Periodic cellular noise: distance from a point to the nearest seed, one seed per cell.
double cellular(double x, double y, int periodX, int periodY, std::uint32_t seed)
{
    const double fx = std::floor(x), fy = std::floor(y);
    double nearest = 9;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const auto cx = std::int64_t(fx) + dx, cy = std::int64_t(fy) + dy;
            const auto wx = Noise::wrap(cx, periodX), wy = Noise::wrap(cy, periodY);
            const double px = double(cx) + 0.15 + 0.7 * Noise::unit(wx, wy, seed);
            const double py = double(cy) + 0.15 + 0.7 * Noise::unit(wx, wy, seed + 17);
            nearest = std::min(nearest, std::hypot(x - px, y - py));
        }
    }
    return nearest;
}

// One weave evaluated at cell coordinates (x, y); roughly −1 … 1 (bright = raised thread).
double weave(Fabric fabric, double x, double y, int nx, int ny)
{
    const double fx = frac(x), fy = frac(y);
    switch (fabric) {
    case Fabric::Jersey:
    case Fabric::ElastaneCotton: {
        // Columns of V-shaped loops with a dark gap between wales.
        const double d = std::abs(fx - 0.5);
        const double loop = std::cos(2 * pi * (2 * d + 0.35 * fy));
        const double gap = std::exp(-std::pow(std::min(fx, 1 - fx) / 0.14, 2));
        return 0.65 * loop - 0.6 * gap;
    }
    case Fabric::LoopbackTerry:
        return 0.8 * Noise::periodic(x, y, nx, ny, 11) + 0.3 * std::cos(2 * pi * fx);
    case Fabric::Fleece:
        return 0.7 * Noise::periodic(x, y, nx, ny, 12) + 0.4 * Noise::periodic(x * 0.5, y * 0.5, nx / 2, ny / 2, 13);
    case Fabric::MatteNylon: {
        const bool over = (int(std::floor(x)) + int(std::floor(y))) % 2 == 0;
        const double thread = over ? std::sin(pi * fx) : std::sin(pi * fy);
        return (over ? 0.6 : -0.2) * thread + 0.25 * Noise::periodic(x, y, nx, ny, 14);
    }
    case Fabric::LaminatedMembrane:
        return 0.7 * Noise::periodic(x, y, nx, ny, 15) + 0.3 * Noise::periodic(x * 3, y * 3, nx * 3, ny * 3, 16);
    case Fabric::Twill: {
        const double diagonal = frac((x + y) / 3);
        const double rib = std::sin(pi * diagonal);
        return 1.2 * rib - 0.6 + 0.2 * std::sin(2 * pi * fx);
    }
    case Fabric::Ripstop: {
        const bool over = (int(std::floor(x)) + int(std::floor(y))) % 2 == 0;
        const double base = (over ? 0.35 : -0.35) * std::sin(pi * (over ? fx : fy));
        const double gx = frac(x / 16) * 16, gy = frac(y / 16) * 16;
        const double grid = std::max(std::exp(-std::pow((gx - 0.5) / 0.6, 2)), std::exp(-std::pow((gy - 0.5) / 0.6, 2)));
        return base + 1.1 * grid - 0.1;
    }
    case Fabric::EvaLeather: {
        const double f1 = cellular(x, y, nx, ny, 21);
        return 1.0 - 2.2 * std::clamp(f1, 0.0, 0.9) + 0.15 * Noise::periodic(x * 3, y * 3, nx * 3, ny * 3, 22);
    }
    case Fabric::EvaFoam: {
        const double f1 = cellular(x, y, nx, ny, 23);
        const double pore = 1 - smoothstep(0.08, 0.2, f1);
        return -1.3 * pore + 0.2 * Noise::periodic(x * 2, y * 2, nx * 2, ny * 2, 24);
    }
    case Fabric::BallisticNylon: {
        // Basket weave: pairs of threads over pairs.
        const bool along = (int(std::floor(x / 2)) + int(std::floor(y / 2))) % 2 == 0;
        const double thread = along ? std::sin(pi * fy) : std::sin(pi * fx);
        return (along ? 0.7 : 0.1) * thread - 0.25;
    }
    case Fabric::MerinoRib: {
        const int column = int(std::floor(x));
        if (Noise::wrap(column, 2) == 1)
            return -0.8 + 0.2 * std::cos(2 * pi * fy); // purl: the recessed column
        const double d = std::abs(fx - 0.5);
        return 0.6 + 0.4 * std::cos(2 * pi * (2 * d + 0.35 * fy)) - 0.9 * std::pow(2 * d, 3);
    }
    case Fabric::CottonJacquard: {
        const double knit = 0.5 * std::cos(2 * pi * (2 * std::abs(fx - 0.5) + 0.35 * fy));
        const double dd = std::abs(frac(x / 12) - 0.5) + std::abs(frac(y / 12) - 0.5);
        const double motif = smoothstep(0.15, 0.19, dd) * (1 - smoothstep(0.27, 0.31, dd));
        const double dot = 1 - smoothstep(0.05, 0.08, dd);
        return knit - 1.4 * std::max(motif, dot);
    }
    case Fabric::Webbing:
        return 0.9 * std::cos(2 * pi * fy) + 0.25 * std::cos(4 * pi * fx);
    }
    return 0;
}

double fabricBase(bool white) { return white ? 0.915 : 0.095; }
double weaveAmplitude(bool white) { return white ? 0.04 : 0.028; }

struct PrintCanvas {
    QImage coverage; // alpha only
    double pxPerUnit = 0;
    QSizeF size;
    double top = 0;    // garment height of the artwork's top edge
    double left = 0;   // arc position of its left edge

    double at(double arc, double y) const
    {
        const double cx = (arc - left) * pxPerUnit - 0.5;
        const double cy = (top - y) * pxPerUnit - 0.5;
        if (cx < -1 || cy < -1 || cx > coverage.width() || cy > coverage.height())
            return 0;
        const int x0 = int(std::floor(cx)), y0 = int(std::floor(cy));
        const double tx = cx - x0, ty = cy - y0;
        auto a = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= coverage.width() || y >= coverage.height())
                return 0.0;
            return coverage.constScanLine(y)[x] / 255.0;
        };
        return (a(x0, y0) * (1 - tx) + a(x0 + 1, y0) * tx) * (1 - ty) +
               (a(x0, y0 + 1) * (1 - tx) + a(x0 + 1, y0 + 1) * tx) * ty;
    }
};

// Where each print sits on the chest: its top edge a hand's width below the collar.
// A hoodie's hood samples the whole texture too, upside down: a print high on the chest
// (the top sixth of the texture) lands on the hood's lowest rows, which sit inside the
// body's neckline, where nobody sees them; so hoodie prints are kept small and high.
struct Placement {
    double top;       // garment height of the print's top edge
    double maxWidth;  // the print is scaled down (never up) to fit these
    double maxHeight;
};

Placement placementFor(GarmentLayout layout)
{
    if (layout == GarmentLayout::Hoodie)
        return {0.765, 0.46, 0.25};
    return {0.57, 1.0, 1.0};
}

PrintCanvas rasterise(const Artwork& original, GarmentLayout layout)
{
    const Placement placement = placementFor(layout);
    const double scale = std::min({1.0, placement.maxWidth / original.size.width(),
                                   placement.maxHeight / original.size.height()});
    Artwork art = original;
    art.ink = QTransform::fromScale(scale, scale).map(original.ink);
    art.size = original.size * scale;
    PrintCanvas canvas;
    canvas.pxPerUnit = 2400;
    canvas.size = art.size;
    canvas.left = -art.size.width() / 2;
    canvas.top = placement.top;
    canvas.coverage = QImage(int(std::ceil(art.size.width() * canvas.pxPerUnit)) + 2,
                             int(std::ceil(art.size.height() * canvas.pxPerUnit)) + 2, QImage::Format_Alpha8);
    canvas.coverage.fill(0);
    QPainter painter(&canvas.coverage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(canvas.pxPerUnit, canvas.pxPerUnit);
    painter.fillPath(art.ink, Qt::black);
    return canvas;
}

// Fraction of each texel covered by the print, for shells: the artwork is laid on the
// front of the shell by arc length, so it keeps its proportions around the curved chest.
std::vector<float> printCoverage(const PrintCanvas& canvas, const Shell& shell, int size, TextureOrientation orientation)
{
    std::vector<float> coverage(std::size_t(size) * size, 0.f);
    const int sub = 4;
    const double bottom = canvas.top - canvas.size.height();
    // The artwork is narrower than a third of the girth: columns around the chest centre.
    const int firstColumn = int(size * 0.08), lastColumn = int(size * 0.42);
    for (int py = 0; py < size; ++py) {
        for (int sy = 0; sy < sub; ++sy) {
            const double row = (py + (sy + 0.5) / sub) / size;
            const double v = orientation.vZeroAtTop ? row : 1 - row;
            const double t = 1 - v;
            const double y = (t - 0.5) * shell.H + shell.Y0;
            if (y > canvas.top + 0.01 || y < bottom - 0.01)
                continue;
            double W = 0, D = 0;
            shell.ring(t, W, D);
            const double bulge = 0.06 * std::sin(pi * t);
            for (int px = firstColumn; px <= lastColumn; ++px) {
                double sum = 0;
                for (int sx = 0; sx < sub; ++sx) {
                    const double u = (px + (sx + 0.5) / sub) / size;
                    sum += canvas.at(frontArc(2 * pi * u, W / 2, D / 2 + bulge), y);
                }
                coverage[std::size_t(py) * size + px] += float(sum / (sub * sub));
            }
        }
    }
    return coverage;
}

double uvRectWeight(const UvRect& r, double u, double v, double inner, double outer)
{
    const double du = std::max({r.u0 - u, u - r.u1, 0.0});
    const double dv = std::max({r.v0 - v, v - r.v1, 0.0});
    return 1 - smoothstep(inner, outer, std::max(du, dv));
}

// A stable seed per key (FNV-1a), the same on every machine and Qt version.
std::uint32_t keySeed(const QString& key)
{
    std::uint32_t h = 2166136261u;
    for (const char c : key.toUtf8()) {
        h ^= std::uint8_t(c);
        h *= 16777619u;
    }
    return h;
}

} // namespace

QImage fabricTexture(const TextureSpec& spec, int size, TextureOrientation orientation)
{
    const FabricLook look = lookOf(spec.fabric);
    const double stretch = stretchFor(spec.layout);
    auto cells = [&](double texels, double across) {
        const int n = std::max(1, int(std::lround(size * across / texels / look.cellMultiple)));
        return n * look.cellMultiple;
    };
    const int nx = cells(look.cellWidth, stretch);
    const int ny = cells(look.cellHeight, 1);
    const int mottleY = 6;
    const int mottleX = std::max(1, int(std::lround(mottleY * stretch)));
    const std::uint32_t seed = keySeed(spec.key);

    const Shell* shell = shellFor(spec.layout);
    const bool hasSleeves = shell && spec.layout != GarmentLayout::Boxer;
    const bool isHoodie = spec.layout == GarmentLayout::Hoodie;
    const Artwork art = artwork(spec.print);
    const bool hasPrint = shell && !art.ink.isEmpty();
    const std::vector<float> coverage =
        hasPrint ? printCoverage(rasterise(art, spec.layout), *shell, size, orientation) : std::vector<float>{};

    const double base = fabricBase(spec.white);
    const double amplitude = weaveAmplitude(spec.white) * look.contrast;
    const double ink = spec.white ? 0.1 : 0.88;

    // The woven field first; its mean is the plain colour the sleeves show.
    std::vector<double> field(std::size_t(size) * size);
    double total = 0;
    for (int py = 0; py < size; ++py) {
        const double row = (py + 0.5) / size;
        for (int px = 0; px < size; ++px) {
            const double u = (px + 0.5) / size;
            double w = 0;
            for (int s = 0; s < 4; ++s) {
                const double x = (px + 0.25 + 0.5 * (s % 2)) * nx / double(size);
                const double y = (py + 0.25 + 0.5 * (s / 2)) * ny / double(size);
                w += weave(spec.fabric, x, y, nx, ny);
            }
            w /= 4;
            const double mottle =
                Noise::periodic(u * mottleX, row * mottleY, mottleX, mottleY, seed) * 0.7 +
                Noise::periodic(u * mottleX * 3, row * mottleY * 3, mottleX * 3, mottleY * 3, seed + 1) * 0.3;
            // The kangaroo pocket stretches its square across the belly: no heathering there,
            // or it shows as smudges.
            const double calm = isHoodie ? uvRectWeight(pocketUvRect, u, orientation.vZeroAtTop ? row : 1 - row, 0.0, 0.04) : 0;
            const double value = base + amplitude * (w + (1 - calm) * look.mottle * 1.5 * mottle);
            field[std::size_t(py) * size + px] = value;
            total += value;
        }
    }
    const double plainColour = total / double(field.size());

    QImage image(size, size, QImage::Format_Grayscale8);
    for (int py = 0; py < size; ++py) {
        uchar* line = image.scanLine(py);
        const double row = (py + 0.5) / size;
        const double v = orientation.vZeroAtTop ? row : 1 - row;
        for (int px = 0; px < size; ++px) {
            const double u = (px + 0.5) / size;
            const std::size_t i = std::size_t(py) * size + px;
            double value = field[i];
            if (hasSleeves) {
                // The sleeves show only this square, magnified: keep it the plain colour.
                const double plain = uvRectWeight(sleeveUvSquare, u, v, 0.004, 0.03);
                value = value * (1 - plain) + plainColour * plain;
            }
            if (hasPrint) {
                const double c = coverage[i];
                if (c > 0) // ink takes a little of the weave beneath it
                    value = value * (1 - c) + (ink + 0.5 * (field[i] - plainColour)) * c;
            }
            line[px] = uchar(std::clamp(int(std::lround(value * 255)), 0, 255));
        }
    }
    return image;
}

QImage fabricNormalMap(int size, TextureOrientation orientation)
{
    // Height field of a jersey knit: 256 wales and 160 courses of V-shaped loops, about
    // 2 mm by 1 mm on a tee's body.
    const int nx = 256, ny = 160;
    std::vector<double> height(std::size_t(size) * size);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            const double x = (px + 0.5) * nx / size, y = (py + 0.5) * ny / size;
            const double fx = frac(x), fy = frac(y);
            const double d = std::abs(fx - 0.5);
            const double loop = 0.5 + 0.5 * std::cos(2 * pi * (2 * d + 0.35 * fy));
            const double wale = std::sin(pi * fx);
            height[std::size_t(py) * size + px] = 0.6 * loop * wale + 0.4 * wale;
        }
    }
    auto h = [&](int x, int y) {
        return height[std::size_t(Noise::wrap(y, size)) * size + std::size_t(Noise::wrap(x, size))];
    };
    const double strength = 1.4; // height units per texel slope
    QImage image(size, size, QImage::Format_RGB32);
    for (int py = 0; py < size; ++py) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(py));
        const double row = (py + 0.5) / size;
        const double v = orientation.vZeroAtTop ? row : 1 - row;
        for (int px = 0; px < size; ++px) {
            const double u = (px + 0.5) / size;
            double dx = (h(px + 1, py) - h(px - 1, py)) * 0.5 * strength;
            // Tangent space with +y along increasing v.
            double dy = (h(px, py + 1) - h(px, py - 1)) * 0.5 * strength * (orientation.vZeroAtTop ? 1 : -1);
            // The sleeves sample only the plain square, magnified many times: flat there,
            // so they show no coarse ridges.
            const double keep = 1 - uvRectWeight(sleeveUvSquare, u, v, 0.006, 0.03);
            dx *= keep;
            dy *= keep;
            const double len = std::sqrt(dx * dx + dy * dy + 1);
            const double nxv = -dx / len, nyv = -dy / len, nzv = 1 / len;
            auto enc = [](double c) { return std::clamp(int(std::lround((c * 0.5 + 0.5) * 255)), 0, 255); };
            line[px] = qRgb(enc(nxv), enc(nyv), enc(nzv));
        }
    }
    return image;
}
