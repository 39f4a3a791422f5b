#!/usr/bin/env bash
# Installs the Debian packages that building and running Zarnelo need, and only those that
# are missing: with --test also what its tests need (the Windows and browser builds'
# included), with --windows what building for Windows needs, with --web what the browser
# build needs, with --bench what the benchmarks need, with --tools what remaking the
# committed resources needs. Runs as root, or through sudo.
set -euo pipefail

# fonts-hosny-amiri: the Arabic font the build embeds into the program; gettext compiles the
# catalogues (msgfmt) and extracts their template (xgettext); dpkg-dev and file give
# dpkg-shlibdeps, which finds the package's dependencies (--target package); libxcb1-dev
# names the desktop file on the X11 window, libwayland-dev and qt6-base-private-dev (Qt's
# native interface) give a box its dialog role on Wayland, each on Qt's own connection.
build_packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libpulse-dev libxcb1-dev libwayland-dev
                qt6-base-private-dev fonts-hosny-amiri gettext dpkg-dev file)
# The fonts the program's texts are drawn in: fonts-dejavu-core the sans-serif of the menus
# and dialogs (without it fontconfig hands out whatever it has, even a monospaced face, and
# the dialogs' texts no longer fit their controls); fonts-liberation2 a metric-compatible
# stand-in for "Times New Roman", the banners' face. qt6-translations-l10n: Qt's own words
# for its standard buttons in the user's language. qt6-wayland: Qt's Wayland platform, so
# that the game runs natively on a Wayland desktop. fonts-noto-ui-core: Noto Sans Arabic UI,
# the face of the Arabic and Urdu menus and boxes (platform/qt/qt_script_fonts.cpp).
run_packages=(fonts-dejavu-core fonts-liberation2 qt6-translations-l10n qt6-wayland fonts-noto-ui-core)
# GoogleTest; Xvfb, xdotool and xdpyinfo (x11-utils) for the end-to-end tests' display;
# ImageMagick for their screenshots; the PulseAudio server and its tools (pactl, parec) and
# sox for what they record; desktop-file-utils and appstream to check the installed menu entry
# and description; python3 with PIL and tesseract (English and French) to read the board and
# its texts; locales to make the Arabic locale the language test starts the game in; mount
# for the full-disk test's own tmpfs; lintian and groff-base to check the package and its
# manual pages; sway (a Wayland compositor that runs headless), wtype (keys) and grim
# (screenshots) to play on Wayland; weston (its headless back end and weston-screenshooter)
# to look at the board there; mutter, GNOME's compositor, headless, with a session bus
# (dbus-daemon, dbus-bin), Mesa's software renderer (libgl1-mesa-dri, libegl-mesa0) and
# PipeWire (pipewire-bin, wireplumber) carrying its screen to GStreamer (gstreamer1.0-pipewire,
# gstreamer1.0-plugins-base, gir1.2-gstreamer-1.0) in tests/e2e/mutter_remote.py, which moves
# the pointer over D-Bus (python3-dbus, python3-gi); at-spi2-core (the accessibility bus) and
# python3-pyatspi to read the menus and follow a game as a screen reader does.
test_packages=(libgtest-dev libgmock-dev xvfb xdotool x11-utils imagemagick
               pulseaudio pulseaudio-utils sox desktop-file-utils appstream python3 python3-pil
               tesseract-ocr tesseract-ocr-eng tesseract-ocr-fra locales mount
               lintian groff-base sway wtype grim weston
               mutter dbus-daemon dbus-bin libgl1-mesa-dri libegl-mesa0 pipewire-bin wireplumber
               gstreamer1.0-pipewire gstreamer1.0-plugins-base gir1.2-gstreamer-1.0 python3-gi python3-dbus
               at-spi2-core python3-pyatspi)
# The Windows build (--windows, and the tests build it too): MinGW-w64's C++ cross-compiler
# with the posix thread model and its binutils (windres), and NSIS for the installer. Its tests
# run it under Wine (wine, and wine64 for a 64-bit program); libfaketime holds the Windows
# game's clock at the Linux game's seed for the test that compares their deals.
windows_packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 nsis)
windows_test_packages=(wine wine64 libfaketime)
# The browser build (tools/build-web.sh): Debian's Emscripten, the fonts its site serves (the
# Arabic face, the banners' serif, the menus' sans-serif), and python3-fonttools with
# python3-brotli, which cut them down to web fonts (tools/web-fonts.py).
web_packages=(emscripten gettext fonts-hosny-amiri fonts-liberation2 fonts-dejavu-core python3-fonttools python3-brotli)
# Its tests: headless Chromium driven through chromium-driver by python3-selenium; libfaketime
# holds the desktop build's clock at the page's moment, so that both deal from one seed.
web_test_packages=(chromium chromium-driver python3-selenium libfaketime)
# libxdamage-dev builds tools/measure_damage, which counts what reaches the X server.
bench_packages=(libbenchmark-dev libxdamage-dev)
# tools/make-icons.sh renders its SVG with rsvg-convert; make-cues.sh and make-recordings.sh use sox and python3.
tool_packages=(librsvg2-bin sox python3)

wanted=("${build_packages[@]}" "${run_packages[@]}")
for option in "$@"; do
    case $option in
        --test) wanted+=("${test_packages[@]}" "${windows_packages[@]}" "${windows_test_packages[@]}"
                         "${web_packages[@]}" "${web_test_packages[@]}") ;;
        --windows) wanted+=("${windows_packages[@]}") ;;
        --web) wanted+=("${web_packages[@]}") ;;
        --bench) wanted+=("${bench_packages[@]}") ;;
        --tools) wanted+=("${tool_packages[@]}") ;;
        *) echo "usage: $0 [--test] [--windows] [--web] [--bench] [--tools]" >&2; exit 2 ;;
    esac
done

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "install-deps: these packages are missing and there is no sudo; as root run:" >&2
        echo "  apt-get install ${missing[*]}" >&2
        exit 1
    fi
    as_root=(sudo)
fi
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
