// Where the server finds the shipped battlefields when no --game-dir is given: beside the program in a
// build, under its prefix's share/corvanet-server when installed from the package.
#include "server/server_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace corvane::server {
namespace {

namespace fs = std::filesystem;

class SettingsDirectories : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the XXXXXX of the writable buffer in place and returns it, so each run
        // gets its own fresh root to build a fake installation in.
        std::string pattern = (fs::temp_directory_path() / "corvanet-dirs-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        fs::create_directories(root / "usr/sbin");
        // A real file at usr/sbin/corvanet-server, so the path handed to ResolveDirectories names
        // an existing program.
        std::ofstream(root / "usr/sbin/corvanet-server") << "program";
        // Points the state directory inside the temporary root as well, so the resolution never
        // reaches the real system's directories.
        settings.dataDir = (root / "state").string();
    }
    void TearDown() override { fs::remove_all(root); }
    // A directory counts as holding the shipped battlefields in these tests once it contains
    // UnitNames.txt.
    void PutNames(const fs::path& dir) {
        fs::create_directories(dir);
        std::ofstream(dir / "UnitNames.txt") << "names";
    }
    std::string Resolved() {
        // Passes the fake program's path as the running program's, so directories are looked for
        // relative to root/usr/sbin.
        ResolveDirectories(settings, (root / "usr/sbin/corvanet-server").string());
        return settings.gameDir;
    }

    fs::path root;
    ServerSettings settings;
};

TEST_F(SettingsDirectories, AnInstalledServerFindsItsPackagesDataUnderItsPrefix) {
    PutNames(root / "usr/share/corvanet-server");
    // Compared with the canonical root, because the resolved path comes back canonical even when
    // the temporary directory is reached through a symlink.
    EXPECT_EQ(Resolved(), (fs::canonical(root) / "usr/share/corvanet-server").string());
}

TEST_F(SettingsDirectories, DataBesideTheProgramComesFirstAndAGivenDirectoryIsKept) {
    PutNames(root / "usr/sbin");
    PutNames(root / "usr/share/corvanet-server");
    EXPECT_EQ(Resolved(), (fs::canonical(root) / "usr/sbin").string());
    // A directory set beforehand stays as it is, even though data lies beside the program.
    settings.gameDir = "/srv/corvanet";
    EXPECT_EQ(Resolved(), "/srv/corvanet");
}

} // namespace
} // namespace corvane::server
