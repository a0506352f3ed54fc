#pragma once

#include <cmath>
#include <cstdint>

// Deterministic, seedable noise for the fabric generators: integer hashing only, so a
// rerun on any machine gives the same values.
namespace Noise {

inline std::uint32_t hash(std::int64_t x, std::int64_t y, std::uint32_t seed)
{
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Uniform in [0, 1).
inline double unit(std::int64_t x, std::int64_t y, std::uint32_t seed)
{
    return double(hash(x, y, seed) & 0xffffffu) / double(0x1000000);
}

inline std::int64_t wrap(std::int64_t i, std::int64_t period)
{
    const std::int64_t m = i % period;
    return m < 0 ? m + period : m;
}

// Smooth value noise in [-1, 1] on a lattice of `period` × `period` cells over the unit
// square; x and y in cell units. Periodic, so the texture tiles without a seam.
inline double periodic(double x, double y, int periodX, int periodY, std::uint32_t seed)
{
    const double fx = std::floor(x), fy = std::floor(y);
    const double tx = x - fx, ty = y - fy;
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const auto ix = std::int64_t(fx), iy = std::int64_t(fy);
    auto at = [&](std::int64_t dx, std::int64_t dy) {
        return unit(wrap(ix + dx, periodX), wrap(iy + dy, periodY), seed) * 2 - 1;
    };
    const double top = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
    const double bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
    return top + (bottom - top) * sy;
}

} // namespace Noise
