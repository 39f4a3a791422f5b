#!/usr/bin/env bash
# Installs the Debian packages that building and running Zarnelo need (with --test, also
# those its tests need), and only those that are missing. Runs as root, or through sudo.
set -euo pipefail

# dpkg-dev and file: dpkg-shlibdeps, which finds the package's dependencies (--target package).
build_packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libpulse-dev fonts-hosny-amiri dpkg-dev file)
# fonts-liberation2 gives "Times New Roman" (the banners' face) a metric-compatible stand-in.
# qt6-wayland: Qt's Wayland platform, so that the game runs natively on a Wayland desktop.
# fonts-dejavu-core: the sans-serif face of the menus and boxes, as the package has it.
run_packages=(pulseaudio-utils fonts-liberation2 fonts-dejavu-core qt6-wayland)
# Only for remaking the committed resources: tools/make-icons.sh renders its SVG with rsvg-convert.
tool_packages=(librsvg2-bin)
# lintian and groff-base check the package and its manual pages; sway (a Wayland compositor
# that runs headless), wtype (keys) and grim (screenshots) let the tests play on Wayland.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick
               pulseaudio pulseaudio-utils sox desktop-file-utils appstream python3 python3-pil
               tesseract-ocr tesseract-ocr-eng lintian groff-base sway wtype grim)

wanted=("${build_packages[@]}" "${run_packages[@]}")
if [ "${1:-}" = "--test" ]; then
    wanted+=("${test_packages[@]}")
elif [ "${1:-}" = "--tools" ]; then
    wanted+=("${tool_packages[@]}")
fi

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
