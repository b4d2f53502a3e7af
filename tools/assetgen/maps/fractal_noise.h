// Fractal value noise sampled over a battlefield; seamless across the edges a map wraps, so a wrapping
// world has no visible seam in its coasts or climate.
#pragma once

#include <cstdint>

namespace assetgen::maps {

struct NoiseParams {
    std::uint64_t seed = 1;
    int cellsX = 4; // lattice cells across the map in the coarsest octave
    int cellsY = 4;
    bool periodicX = false;
    bool periodicY = false;
    int octaves = 5;
    double persistence = 0.5; // amplitude ratio between octaves
};

class FractalNoise {
public:
    explicit FractalNoise(const NoiseParams& params) : p_(params) {}
    // u and v run over [0, 1) across the map; the result lies in [-1, 1], mostly within [-0.6, 0.6].
    double At(double u, double v) const;
    // Ridges along the zero lines of the noise: 1 on a ridge, falling towards 0 away from it.
    double RidgeAt(double u, double v) const;

private:
    double Octave(int octave, double u, double v) const;
    double Lattice(int octave, int i, int j) const;
    NoiseParams p_;
};

} // namespace assetgen::maps
