// Small colour and noise helpers shared by the art generators. Every noise here is periodic over the
// unit square, so a texture sampled on a tile continues seamlessly into the next tile.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen::art {

struct Colour {
    double r = 0, g = 0, b = 0;
};

inline Colour Rgb8(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0};
}
inline Colour Mix(Colour a, Colour b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Colour Scale(Colour c, double k) {
    return {c.r * k, c.g * k, c.b * k};
}
inline Colour Add(Colour c, double k) {
    return {c.r + k, c.g + k, c.b + k};
}

inline double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}
inline double SmoothStep(double e0, double e1, double x) {
    const double t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
// Smooth minimum of two distances (rounds the inner corner where two bands meet).
inline double SmoothMin(double a, double b, double k) {
    const double h = std::max(k - std::abs(a - b), 0.0) / k;
    return std::min(a, b) - h * h * k / 4;
}

inline std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}
// A value in [0, 1) for a lattice point.
inline double Hash01(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    return (Hash(x, y, seed) & 0xffffff) / double(0x1000000);
}

// Value noise in [-1, 1] with `period` lattice cells across the unit square, wrapping at its edges.
inline double PeriodicNoise(double u, double v, int period, std::uint32_t seed) {
    const double x = u * period, y = v * period;
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    auto wrap = [period](int i) { return ((i % period) + period) % period; };
    auto fade = [](double t) { return t * t * t * (t * (t * 6 - 15) + 10); };
    const double tx = fade(x - fx), ty = fade(y - fy);
    const double a = Hash01(wrap(ix), wrap(iy), seed), b = Hash01(wrap(ix + 1), wrap(iy), seed);
    const double c = Hash01(wrap(ix), wrap(iy + 1), seed), d = Hash01(wrap(ix + 1), wrap(iy + 1), seed);
    const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return (top + (bottom - top) * ty) * 2 - 1;
}

// Several octaves of periodic noise, starting at `period` cells; roughly in [-1, 1].
inline double PeriodicFbm(double u, double v, int period, int octaves, std::uint32_t seed) {
    double sum = 0, amplitude = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * PeriodicNoise(u, v, period << o, seed + static_cast<std::uint32_t>(o) * 101u);
        norm += amplitude;
        amplitude *= 0.5;
    }
    return sum / norm;
}

} // namespace assetgen::art
