#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing need; installs only what is missing.
set -euo pipefail

build_packages=(build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev libx11-dev qt6-multimedia-dev qt6-tools-dev qt6-l10n-tools libqt6sql6-sqlite libqt6svg6
  qt6-translations-l10n libsodium-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-libav
  libsndfile1-dev libespeak-ng-dev espeak-ng-data qt6-httpserver-dev
  qt6-websockets-dev) # Qt6HttpServer's CMake files ask for Qt6WebSockets, which its -dev does not pull in
test_packages=(xvfb xauth trayer pulseaudio pulseaudio-utils sox minisign imagemagick
  x11-utils xdotool strace python3 clang libclang-rt-14-dev clang-format
  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 libimage-exiftool-perl curl gdb
  lintian appstream libglib2.0-bin ca-certificates prometheus
  gstreamer1.0-tools) # gst-launch-1.0 makes the M4A and Matroska sounds the desk's test decodes

wanted=("${build_packages[@]}")
if [ "${1:-}" = "--test" ]; then
  wanted+=("${test_packages[@]}")
fi

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
