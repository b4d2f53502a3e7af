// Fakes shared by the world tests: a recording server link, scripted randomness, small maps.
#pragma once

#include "game/model/corvane95_map.h"
#include "game/play/server_link.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace corvane::test {

// Adler-32 written out by hand, started from 50713: the reference the records are checked against.
inline std::uint32_t ReferenceChecksum(const std::uint8_t* p, std::size_t n) {
    std::uint32_t a = 50713 & 0xFFFF, b = 50713 >> 16;
    for (std::size_t i = 0; i < n; ++i) {
        a = (a + p[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// A file's whole contents.
inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh folder under the system's temporary directory, removed with everything in it afterwards.
struct TempDir {
    std::filesystem::path dir;
    explicit TempDir(const char* name) : dir(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~TempDir() { std::filesystem::remove_all(dir); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string Game() const { return (dir / "Spiel.Sav").string(); }
};

// A new map drawn as a map of its own once did: from a source seeded 1.
inline void CreatePinnedMap(CCorvane95Map& map, const NewMapSettings& settings) {
    SeededRandom random(1);
    map.CreateMap(settings, random);
}

class RecordingLink final : public ServerLink {
public:
    explicit RecordingLink(ConnectionState state = ConnectionState::InGame) : state_(state) {}
    ConnectionState State() const override { return state_; }
    void SetState(ConnectionState state) { state_ = state; }
    void SendLine(const std::string& line) override { lines.push_back(line); }
    void SendBytes(std::span<const std::uint8_t> b) override {
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    std::vector<std::string> lines;
    std::vector<std::uint8_t> bytes;

private:
    ConnectionState state_;
};

// Returns the scripted values in turn (each reduced below the bound), then zeros.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom(std::initializer_list<int> values = {}) : values_(values) {}
    int Below(int bound) override {
        if (values_.empty())
            return 0;
        int v = values_.front();
        values_.pop_front();
        return v % bound;
    }

private:
    std::deque<int> values_;
};

inline void MakeFlatMap(CCorvane95Map& map, int width, int height, TileCode tile, bool wrapEw = false,
                        bool wrapNs = false) {
    map.width = static_cast<std::uint8_t>(width);
    map.height = static_cast<std::uint8_t>(height);
    map.wrapEastWest = wrapEw;
    map.wrapNorthSouth = wrapNs;
    map.tiles.assign(std::size_t(width) * height, tile);
}

} // namespace corvane::test
