// Median cut with k-means refinement, and palette matching.
#include "colour_quantiser.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace corvane {
namespace {

// Packs a colour into 24 bits, for example (1,2,3) → 0x010203. It keys the histogram and the match
// cache and is unpacked again when the bins are built.
std::uint32_t Key(Rgb c) {
    return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

struct Bin {
    Rgb colour;
    std::uint32_t count;
};

struct Box {
    std::vector<Bin> bins;
    int axis = 0;
    double spread = 0; // weighted variance along `axis` times the number of pixels
};

std::uint8_t Channel(Rgb c, int axis) {
    return axis == 0 ? c.r : axis == 1 ? c.g : c.b;
}

// For each channel, sum2 - sum²/n gives the count-weighted sum of squared deviations; for example,
// one pixel each at 0 and 10 gives 100 - 50 = 50 before the weight. Starting at -1 lets the first
// axis win even at zero. A box with fewer than two bins gets spread 0, so it is never split.
void Measure(Box& box) {
    box.spread = -1;
    for (int axis = 0; axis < 3; ++axis) {
        double n = 0, sum = 0, sum2 = 0;
        for (const Bin& b : box.bins) {
            const double v = Channel(b.colour, axis);
            n += b.count;
            sum += v * b.count;
            sum2 += v * v * b.count;
        }
        // Green weighs most and blue least, as the eye sees differences.
        static constexpr double kWeight[3] = {1.0, 1.2, 0.8};
        const double spread = n > 0 ? (sum2 - sum * sum / n) * kWeight[axis] : 0;
        if (spread > box.spread) {
            box.spread = spread;
            box.axis = axis;
        }
    }
    if (box.bins.size() < 2)
        box.spread = 0;
}

// Count-weighted mean colour; an empty list gives black.
std::array<double, 3> Mean(const std::vector<Bin>& bins) {
    double n = 0, r = 0, g = 0, b = 0;
    for (const Bin& bin : bins) {
        n += bin.count;
        r += static_cast<double>(bin.colour.r) * bin.count;
        g += static_cast<double>(bin.colour.g) * bin.count;
        b += static_cast<double>(bin.colour.b) * bin.count;
    }
    if (n == 0)
        return {0, 0, 0};
    return {r / n, g / n, b / n};
}

// Squared distance with no channel weights, unlike PaletteMatcher::Match.
double Distance(const std::array<double, 3>& a, Rgb c) {
    const double dr = a[0] - c.r, dg = a[1] - c.g, db = a[2] - c.b;
    return dr * dr + dg * dg + db * db;
}

std::uint8_t Round(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

} // namespace

Palette QuantisePalette(std::span<const Rgb> pixels, std::span<const Rgb> fixed) {
    Palette palette{};
    // Fixed entries beyond 256 are ignored.
    std::size_t used = std::min<std::size_t>(fixed.size(), 256);
    std::copy_n(fixed.begin(), used, palette.begin());

    std::map<std::uint32_t, std::uint32_t> histogram; // ordered, so the result does not depend on hashing
    for (Rgb c : pixels)
        ++histogram[Key(c)];
    // Colours equal to a fixed entry are served by it.
    for (std::size_t i = 0; i < used; ++i)
        histogram.erase(Key(palette[i]));
    std::vector<Bin> all;
    all.reserve(histogram.size());
    for (auto [key, count] : histogram)
        all.push_back({{static_cast<std::uint8_t>(key >> 16), static_cast<std::uint8_t>(key >> 8),
                        static_cast<std::uint8_t>(key)},
                       count});
    const std::size_t free = 256 - used;

    std::vector<std::array<double, 3>> centres;
    // With no more distinct colours than free entries, each colour becomes its own entry exactly.
    if (all.size() <= free) {
        for (const Bin& b : all)
            centres.push_back({static_cast<double>(b.colour.r), static_cast<double>(b.colour.g),
                               static_cast<double>(b.colour.b)});
    } else {
        std::vector<Box> boxes(1);
        boxes[0].bins = all;
        Measure(boxes[0]);
        // Splitting stops at the free entry count, or earlier when every box has zero spread
        // (single bins or a single value on every axis).
        while (boxes.size() < free) {
            auto widest = std::max_element(boxes.begin(), boxes.end(),
                                           [](const Box& a, const Box& b) { return a.spread < b.spread; });
            if (widest->spread <= 0)
                break;
            Box& box = *widest;
            const int axis = box.axis;
            // The stable sort keeps the histogram's key order among equal channel values, so the
            // result is deterministic.
            std::stable_sort(box.bins.begin(), box.bins.end(), [axis](const Bin& a, const Bin& b) {
                return Channel(a.colour, axis) < Channel(b.colour, axis);
            });
            // Split at the weighted median.
            std::uint64_t total = 0;
            for (const Bin& b : box.bins)
                total += b.count;
            std::uint64_t running = 0;
            // The cut is the first point where the running count reaches half the total. The loop
            // stops before the last bin, so both halves are non-empty. For example, counts 5,1,1,1
            // (total 8) give running 5, 10 ≥ 8, so cut 1: [5] | [1,1,1].
            std::size_t cut = 1;
            for (std::size_t i = 0; i + 1 < box.bins.size(); ++i) {
                running += box.bins[i].count;
                cut = i + 1;
                if (running * 2 >= total)
                    break;
            }
            Box upper;
            upper.bins.assign(box.bins.begin() + static_cast<std::ptrdiff_t>(cut), box.bins.end());
            box.bins.resize(cut);
            Measure(box);
            Measure(upper);
            boxes.push_back(std::move(upper));
        }
        for (const Box& b : boxes)
            centres.push_back(Mean(b.bins));
        // A few rounds of k-means move each centre to the mean of the colours nearest to it.
        std::vector<std::size_t> owner(all.size());
        // Ties go to the lowest centre index because of the strict <. A centre that wins no
        // colours keeps its previous value.
        for (int round = 0; round < 6; ++round) {
            for (std::size_t i = 0; i < all.size(); ++i) {
                double best = 1e30;
                for (std::size_t c = 0; c < centres.size(); ++c) {
                    const double d = Distance(centres[c], all[i].colour);
                    if (d < best) {
                        best = d;
                        owner[i] = c;
                    }
                }
            }
            std::vector<std::vector<Bin>> members(centres.size());
            for (std::size_t i = 0; i < all.size(); ++i)
                members[owner[i]].push_back(all[i]);
            for (std::size_t c = 0; c < centres.size(); ++c)
                if (!members[c].empty())
                    centres[c] = Mean(members[c]);
        }
    }

    // Entries must be unique; a duplicate is nudged until it is.
    auto taken = [&](Rgb c) {
        // Only entries already placed are checked, the fixed ones included.
        return std::find(palette.begin(), palette.begin() + static_cast<std::ptrdiff_t>(used), c) !=
               palette.begin() + static_cast<std::ptrdiff_t>(used);
    };
    auto add = [&](Rgb c) {
        // Each step flips the low bits of red and green by the step's bits and adds one to blue
        // (wrapping), for up to 4096 tries.
        for (int step = 0; taken(c) && step < 4096; ++step)
            c = {static_cast<std::uint8_t>(c.r ^ (step & 1)),
                 static_cast<std::uint8_t>(c.g ^ ((step >> 1) & 1)), static_cast<std::uint8_t>(c.b + 1)};
        palette[used++] = c;
    };
    for (const auto& c : centres)
        if (used < 256)
            add({Round(c[0]), Round(c[1]), Round(c[2])});
    // Unused entries get distinct colours of their own.
    for (int filler = 0; filler < 256 && used < 256; ++filler)
        add({static_cast<std::uint8_t>(filler * 37), static_cast<std::uint8_t>(filler * 91),
             static_cast<std::uint8_t>(filler * 53)});
    return palette;
}

// Candidates are kept in index order, so a tie in Match goes to the lower index.
PaletteMatcher::PaletteMatcher(const Palette& palette, const std::array<bool, 256>& usable)
    : palette_(palette) {
    for (int i = 0; i < 256; ++i)
        if (usable[static_cast<std::size_t>(i)])
            candidates_.push_back(static_cast<std::uint8_t>(i));
}

PaletteMatcher::PaletteMatcher(const Palette& palette)
    : PaletteMatcher(palette, [] {
          std::array<bool, 256> all;
          all.fill(true);
          return all;
      }()) {}

std::uint8_t PaletteMatcher::Match(Rgb colour) {
    const std::uint32_t key = Key(colour);
    if (auto it = cache_.find(key); it != cache_.end())
        return it->second;
    // With no usable entry the result is 0.
    std::uint8_t best = candidates_.empty() ? 0 : candidates_[0];
    int bestDistance = 1 << 30;
    for (std::uint8_t i : candidates_) {
        const Rgb& p = palette_[i];
        const int dr = p.r - colour.r, dg = p.g - colour.g, db = p.b - colour.b;
        // Weighted as the eye sees: green differences count most.
        const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    // Each distinct colour is searched once; later calls for it are answered from the cache.
    cache_.emplace(key, best);
    return best;
}

std::vector<std::uint8_t> PaletteMatcher::MatchAll(std::span<const Rgb> pixels) {
    std::vector<std::uint8_t> out(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i)
        out[i] = Match(pixels[i]);
    return out;
}

} // namespace corvane
