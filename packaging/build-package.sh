#!/usr/bin/env bash
# build-package.sh [BUILD-DIR]: installs what is missing (apt), builds both programs for
# installing under /usr (Release, with Debian's hardening build flags) and makes the Debian
# packages BUILD-DIR/belvane_*.deb and BUILD-DIR/travune_*.deb (default build/package).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/package}"

bash "$root/scripts/deps.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
  CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DCMAKE_INSTALL_PREFIX=/usr
fi
cmake --build "$build" --parallel "$(nproc)" --target package_contents
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB)
ls "$build"/*.deb
