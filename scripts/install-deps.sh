#!/usr/bin/env bash
# Installs every Debian package that building, testing and playing Corvane needs.
# Idempotent: prints nothing and touches nothing when all packages are already present.
set -euo pipefail

packages=(
    # toolchain
    g++ clang libclang-rt-14-dev cmake ninja-build pkg-config clang-format
    python3  # scripts/check-layers.sh
    # libraries
    zlib1g-dev libpng-dev nlohmann-json3-dev libcairo2-dev libfontconfig-dev libsodium-dev libsqlite3-dev libasio-dev
    libgif-dev  # the lobby animation written by assetgen
    libfluidsynth-dev fluid-soundfont-gm
    qt6-base-dev qt6-multimedia-dev qt6-translations-l10n
    qtkeychain-qt6-dev  # the online password in the desktop's secret store
    fonts-liberation  # the serif face of the setup backdrop's lettering
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev
    # running the client without a desktop, screenshots
    xvfb xauth imagemagick
    # listening to the generated music and sounds: rendering MIDI to wave, measuring, spectrograms
    fluidsynth sox
    # Debian packages: building (dpkg-shlibdeps), checking them, the desktop entry and the metainfo
    dpkg-dev fakeroot lintian desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
