# Shared by scripts/run and scripts/test: package checks and the build.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building and running the program needs on Debian 12 (the Qt tools
# for the English plurals' translation file, Qt Charts for the class report,
# libzip and nlohmann's JSON for reading records handed in).
BUILD_PACKAGES=(
    build-essential cmake ninja-build
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev
    qt6-tools-dev qt6-l10n-tools qt6-charts-dev libqt6opengl6-dev
    libzip-dev nlohmann-json3-dev pkg-config
    fonts-liberation2 fonts-urw-base35
)
# What the tests need on top: clang-format for the code's layout, GoogleTest, a headless X server with a small
# window manager and tools to drive it, the accessibility bus with its
# Python bindings to listen as a screen reader does, Orca itself, and the desktop-file
# validators; qt6ct gives a window a dark palette for its screenshots.
TEST_PACKAGES=(
    clang-format googletest libgtest-dev
    xvfb xauth openbox xdotool x11-utils wmctrl imagemagick
    dbus-daemon at-spi2-core python3-pyatspi qt6ct orca
    desktop-file-utils appstream dpkg-dev file poppler-utils
    libxml2-utils zip
)

# The GIFT parser the question banks are held against, from npm, pinned.
GIFT_PARSER=gift-pegjs@1.0.2

# What scripts/fuzz (and so scripts/test) needs on top: clang with libFuzzer
# and the sanitizers' runtimes.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# What scripts/bench needs on top of building: Google Benchmark, and an X
# server with a window manager for the runs in a real window system.
BENCH_PACKAGES=(libbenchmark-dev xvfb xauth openbox x11-utils)

missing_packages() {
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -q '^install ok installed$' ||
            printf '%s\n' "$pkg"
    done
}

ensure_packages() {
    local missing
    mapfile -t missing < <(missing_packages "$@")
    [ "${#missing[@]}" -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Cyclework needs these Debian packages, which are not installed:" >&2
        echo "    ${missing[*]}" >&2
        echo "Install them as root, then run this script again:" >&2
        echo "    apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [CMAKE_OPTION...]: configures build/PRESET from the preset of
# that name in CMakePresets.json once, then builds incrementally.
build() {
    local preset=$1
    shift
    if [ ! -f "$ROOT/build/$preset/CMakeCache.txt" ]; then
        (cd "$ROOT" && cmake --preset "$preset" "$@")
    fi
    (cd "$ROOT" && cmake --build --preset "$preset" --parallel "$(nproc)")
}
