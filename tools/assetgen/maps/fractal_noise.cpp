// Fractal value noise: a hashed lattice per octave, blended with a quintic curve.
#include "fractal_noise.h"

#include "map_random.h"

#include <cmath>

namespace assetgen::maps {
namespace {

// The quintic 6t^5 - 15t^4 + 10t^3 runs from 0 at t = 0 to 1 at t = 1, with flat first and second
// derivatives at both ends, so the blend shows no creases along lattice lines.
double Fade(double t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

// A modulo that is never negative: Wrap(-1, 8) gives 7.
int Wrap(int i, int period) {
    return ((i % period) + period) % period;
}

} // namespace

double FractalNoise::Lattice(int octave, int i, int j) const {
    const std::uint64_t h = HashOf(p_.seed, static_cast<std::uint32_t>(octave), static_cast<std::uint32_t>(i),
                                   static_cast<std::uint32_t>(j));
    // The top 53 hash bits times 2^-52 span [0, 2), and subtracting 1 gives [-1, 1).
    return static_cast<double>(h >> 11) * 0x1.0p-52 - 1.0;
}

double FractalNoise::Octave(int octave, double u, double v) const {
    // Each octave doubles the lattice count, so cellsX 4 at octave 2 gives 16 cells.
    const int cx = p_.cellsX << octave, cy = p_.cellsY << octave;
    const double px = u * cx, py = v * cy;
    const int ix = static_cast<int>(std::floor(px)), iy = static_cast<int>(std::floor(py));
    const double fx = Fade(px - ix), fy = Fade(py - iy);
    auto at = [&](int i, int j) {
        // Wrapping by the octave's own count makes index cx read lattice 0, so u near 1 meets u =
        // 0 seamlessly.
        return Lattice(octave, p_.periodicX ? Wrap(i, cx) : i, p_.periodicY ? Wrap(j, cy) : j);
    };
    const double top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * fx;
    const double bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
}

double FractalNoise::At(double u, double v) const {
    double sum = 0, amplitude = 1, total = 0;
    for (int o = 0; o < p_.octaves; ++o) {
        sum += amplitude * Octave(o, u, v);
        total += amplitude;
        amplitude *= p_.persistence;
    }
    // Dividing by the summed amplitudes keeps the result in [-1, 1]; with 5 octaves at 0.5 the
    // total is 1.9375.
    return sum / total;
}

double FractalNoise::RidgeAt(double u, double v) const {
    // Any |At| of at least 0.4 gives 0; At = 0.2 gives r = 0.5 and a result of 0.25.
    const double r = 1.0 - std::fabs(At(u, v)) * 2.5;
    return r < 0 ? 0 : r * r;
}

} // namespace assetgen::maps
