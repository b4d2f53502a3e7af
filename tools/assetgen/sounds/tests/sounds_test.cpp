// The generated wave sounds as the game plays them: every file of the sound table is 16-bit PCM mono,
// between 0.2 and 2.5 seconds, peaks at about -1 dBFS without clipping, and comes out byte for byte the
// same from a second run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Each name is checked in both tests, spelled exactly as it stands here.
const char* const kSoundTable[] = {
    "Select.Wav",     "PINPON.WAV", "Pinpon.Wav",  "Tchich.Wav",     "EXPLOSION.WAV", "Infantry.Wav",
    "Stationary.Wav", "Army.Wav",   "Navy.Wav",    "Airforce.Wav",   "ETABLIR.WAV",   "CRUSH.WAV",
    "FRIC.WAV",       "Vache.Wav",  "Cheval.Wav",  "ShipHorn.Wav",   "Base.Wav",      "Wood.Wav",
    "Oil.Wav",        "Gold.Wav",   "Iron.Wav",    "UNIVERSITY.WAV", "CONQUETE.WAV",  "PffHaha.Wav",
    "FINTOUR.WAV",    "FIN.WAV",    "NewMail.Wav",
};

// A missing file reads as empty, and the 44-byte size assertion then fails for it.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Little-endian read. The top byte is widened to 32 bits before the 24-bit shift so the shift
// stays unsigned.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// The header offsets assume a 44-byte header with "data" right after a 16-byte "fmt " chunk:
// format at 20, channels at 22, rate at 24, bits at 34, data size at 40.
TEST(GeneratedSounds, EveryFileIsShortMonoPcmAtNormalisedLoudness) {
    for (const char* name : kSoundTable) {
        const auto b = ReadAll(std::filesystem::path(CORVANE_GAME_DIR) / name);
        ASSERT_GE(b.size(), 44u) << name;
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF") << name;
        EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ") << name;
        EXPECT_EQ(U16(b, 20), 1) << name; // PCM
        EXPECT_EQ(U16(b, 22), 1) << name; // mono
        const std::uint32_t rate = U32(b, 24);
        EXPECT_TRUE(rate == 22050 || rate == 44100) << name;
        EXPECT_EQ(U16(b, 34), 16) << name;
        const std::uint32_t bytes = U32(b, 40);
        // The file must be exactly header plus data, so no extra chunk may follow.
        ASSERT_EQ(b.size(), 44u + bytes) << name;
        // For example, 44100 data bytes at 22050 Hz make 1.0 s.
        const double seconds = bytes / 2.0 / rate;
        EXPECT_GE(seconds, 0.2) << name;
        EXPECT_LE(seconds, 2.5) << name;
        int peak = 0;
        for (std::size_t i = 44; i + 1 < b.size(); i += 2)
            peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(U16(b, i)))));
        // At kPeak 0.891 the writer's peak is about 29195, and 20·log10(29195/32768) ≈ -1.00 dB,
        // well inside the ±0.3 dB allowed.
        const double peakDb = 20 * std::log10(peak / 32768.0);
        EXPECT_NEAR(peakDb, -1.0, 0.3) << name;
    }
}

// Runs the generator again into an emptied temporary directory and compares each file with the
// copy in the game directory. Removing the directory first keeps stale files from passing.
TEST(GeneratedSounds, SecondRunGivesTheSameBytes) {
    const auto dir = std::filesystem::temp_directory_path() / "corvane-sounds-again";
    std::filesystem::remove_all(dir);
    ASSERT_EQ(std::system((std::string(ASSETGEN) + " sounds " + dir.string()).c_str()), 0);
    for (const char* name : kSoundTable)
        EXPECT_EQ(ReadAll(dir / name), ReadAll(std::filesystem::path(CORVANE_GAME_DIR) / name)) << name;
    std::filesystem::remove_all(dir);
}

} // namespace
