#!/usr/bin/env bash
# Builds the Debian packages, checks them (contents, lintian, AppStream), installs them as a
# school's IT teacher would (apt-get install ./file.deb), runs both installed programs on the X
# server, removes them again and checks that the system is as it was.
#
# Needs root or sudo (only apt-get runs as root), what `scripts/deps.sh --test` installs and an
# X server with a tray host in DISPLAY (scripts/test-services.sh). Uses build/package; exits
# non-zero on the first failure and removes whatever it installed. Usage: test-package.sh
# [BUILD-DIR], by default build/package.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$root/build/package}")"
packages=(belvane travune)

say() { echo "-- package test: $*"; }
fail() { echo "package test FAILED: $*" >&2; exit 1; }

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
apt_get() { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@"; }
[ -n "${DISPLAY:-}" ] || fail "no X server: DISPLAY is not set"
for p in "${packages[@]}"; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "installed"; then
    fail "$p is already installed here; remove it first (apt-get purge $p)"
  fi
done

work="$(mktemp -d /tmp/belvane-package.XXXXXX)"
started=()
installed=0
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
  if [ "$installed" = 1 ]; then
    apt_get purge -y -qq "${packages[@]}" >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

wait_for() { # wait_for SECONDS COMMAND...: polls until the command succeeds
  local deadline=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}

# ---- Build
say "building ($build)"
bash "$root/packaging/build-package.sh" "$build" >"$work/build.log" 2>&1 \
  || { tail -n 60 "$work/build.log"; fail "the packages could not be built"; }
debs=()
for p in "${packages[@]}"; do
  deb="$(ls "$build/${p}_"*.deb 2>/dev/null || true)"
  [ -f "$deb" ] || fail "cpack made no package $p"
  debs+=("$deb")
done
[ "$(ls "$build"/*.deb | wc -l)" -eq ${#packages[@]} ] \
  || fail "cpack made packages beyond ${packages[*]}: $(ls "$build"/*.deb)"
for deb in "${debs[@]}"; do
  say "$(basename "$deb"): $(stat -c %s "$deb") bytes, installed $(dpkg-deb -f "$deb" Installed-Size) KiB"
  say "  Depends: $(dpkg-deb -f "$deb" Depends)"
done

# ---- Contents: every file the build installs is in one of the packages.
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
(cd "$work/stage" && find . ! -type d | sed 's|^\.||' | sort) >"$work/installed.txt"
for deb in "${debs[@]}"; do
  dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\.||'
done | sort >"$work/packaged.txt"
diff -u "$work/installed.txt" "$work/packaged.txt" >&2 \
  || fail "the packages and 'cmake --install' differ (- only installed, + only packaged)"

# ---- Lintian (errors fail; warnings are shown) and AppStream
say "lintian"
lintian --fail-on error --tag-display-limit 0 "${debs[@]}" || fail "lintian reports errors"
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$work/extract"; done
for metainfo in "$work/extract/usr/share/metainfo/"*.metainfo.xml; do
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses $(basename "$metainfo")"
done

# ---- Install, as a user would, from the files. Everything they need is on the machine
# already, so apt must not download anything: the plan may hold only the two packages.
# (apt-get's --no-download cannot be used: with it apt refuses local .deb files.)
# Python may cache bytecode under /usr meanwhile; that is not ours.
usr_files() { find /usr -xdev | grep -v '/__pycache__' | sort; }
usr_files >"$work/usr-before.txt"
plan="$(apt-get install -s "${debs[@]}" 2>&1)" || { echo "$plan"; fail "apt cannot install the packages"; }
extra="$(echo "$plan" | awk '/^Inst /{print $2}' | grep -vxF -e belvane -e travune || true)"
[ -z "$extra" ] || fail "apt would download missing dependencies: $(echo $extra); run scripts/deps.sh --test"
say "apt-get install ${debs[*]/#$build\//./}"
installed=1
start=$(date +%s%N)
apt_get install -y -qq "${debs[@]}" >"$work/apt.log" 2>&1 \
  || { cat "$work/apt.log"; fail "apt-get install failed"; }
say "installed in $(( ($(date +%s%N) - start) / 1000000 )) ms"
for p in "${packages[@]}"; do dpkg -L "$p" >>"$work/package-files.txt"; done

# ---- Run the installed programs, for a user whose language is not English (Turkish texts).
export LANG=C.UTF-8
unset LC_ALL LC_MESSAGES LANGUAGE
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
check_text() { # check_text PROGRAM OPTION FIRST-LINE: answered without a display, exit code 0
  local out
  out="$("${no_display[@]}" "$1" "$2" 2>&1)" || fail "$1 $2 exited with $?"
  [ "$(echo "$out" | head -n1)" = "$3" ] || fail "$1 $2 printed: $out"
}
version="$(dpkg-deb -f "${debs[0]}" Version)"
check_text /usr/bin/Belvane --help "Kullanım: Belvane [seçenekler]"
check_text /usr/bin/Belvane --version "Belvane sürüm $version"
check_text /usr/bin/Travune --help "Kullanım: Travune [seçenekler] <program dosyası> <sayfa adresi>"
check_text /usr/bin/Travune --version "Travune sürüm $version"
check_text /usr/bin/travune-yayinla --help "Kullanım: travune-yayinla [seçenekler] <dosya>"
LANG=en_US.UTF-8 check_text /usr/bin/Travune --help "Usage: Travune [options] <program file> <page address>"
say "--help and --version answer without a display"
LANG=en_US.UTF-8 check_text /usr/bin/Belvane --help "Usage: Belvane [options]"
LANG=en_US.UTF-8 check_text /usr/bin/Belvane --version "Belvane version $version"
say "Belvane answers in English for LANG=en_US.UTF-8"

visible() { xdotool search --onlyvisible --pid "$1" 2>/dev/null || true; }
title() { xdotool getwindowname "$1" 2>/dev/null || true; }
ended() { ! kill -0 "$1" 2>/dev/null || [ "$(ps -o stat= -p "$1" | cut -c1)" = Z ]; }

# Belvane from its menu entry, as the desktop starts it, for a new user: its window shows and
# the schedule is made in ~/Belvane. A box that a new folder may bring up first is answered.
home="$work/home"
mkdir -p "$home"
HOME="$home" gio launch /usr/share/applications/belvane.desktop >"$work/launch.log" 2>&1 \
  || { cat "$work/launch.log"; fail "gio could not launch belvane.desktop"; }
# The launcher does not wait for the program: find it by the new home folder it was given.
find_belvane() {
  for pid in $(pgrep -x Belvane); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "HOME=$home" && belvane="$pid" && return 0
  done
  return 1
}
belvane=""
wait_for 30 find_belvane && find_belvane || fail "the menu entry did not start Belvane"
started+=("$belvane")
# Waits until Belvane (pid $1) shows its main window; answers a box that comes first.
wait_for_belvane_window() {
  local main_window="" answered=" " deadline=$((SECONDS + 60))
  while [ -z "$main_window" ] && [ $SECONDS -lt $deadline ] && ! ended "$1"; do
    for id in $(visible "$1"); do
      if [ "$(title "$id")" = "Belvane" ]; then
        main_window="$id"
      elif [[ "$answered" != *" $id "* ]] && xdotool windowfocus "$id" 2>/dev/null \
           && [ "$(xdotool getwindowfocus)" = "$id" ]; then
        xdotool key Return && answered+="$id "
      fi
    done
    [ -n "$main_window" ] || sleep 0.2
  done
  [ -n "$main_window" ] || fail "Belvane's window did not show (visible: $(visible "$1"))"
}
wait_for_belvane_window "$belvane"
[ -f "$home/Belvane/belvane.db" ] || fail "Belvane did not create ~/Belvane/belvane.db"
kill "$belvane"
wait_for 20 ended "$belvane" || fail "Belvane did not end"
say "Belvane showed its window and created ~/Belvane/belvane.db"

# The same for a user whose language is English, on a data folder of its own.
LANG=en_US.UTF-8 /usr/bin/Belvane --data-dir "$work/english" &
belvane=$!
started+=("$belvane")
wait_for_belvane_window "$belvane"
[ -f "$work/english/belvane.db" ] || fail "Belvane in English did not create its belvane.db"
kill "$belvane"
wait_for 20 ended "$belvane" || fail "Belvane did not end"
say "Belvane in English showed its window"

# Travune on its own refuses to start with its message, and ends with exit code 0 once the
# message is acknowledged.
/usr/bin/Travune &
travune=$!
started+=("$travune")
box=""
find_box() {
  for id in $(visible "$travune"); do
    [ "$(title "$id")" = "Yeni Sürüm Kontrolü" ] && box="$id" && return 0
  done
  return 1
}
wait_for 30 find_box && find_box || fail "Travune showed no message"
wait_for 10 xdotool windowfocus "$box" || fail "Travune's message takes no focus"
wait_for 10 test "$(xdotool getwindowfocus)" = "$box" || fail "Travune's message takes no focus"
xdotool key Return
wait_for 20 ended "$travune" || fail "Travune did not end after its message"
wait "$travune" && code=0 || code=$?
[ "$code" -eq 0 ] || fail "Travune without arguments ended with exit code $code"
say "Travune refused to start without arguments and ended with exit code 0"

# ---- Remove: no file of the packages stays, and /usr holds what it held before.
apt_get purge -y -qq "${packages[@]}" >"$work/apt.log" 2>&1 \
  || { cat "$work/apt.log"; fail "apt-get purge failed"; }
installed=0
for p in "${packages[@]}"; do
  ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "installed" || fail "$p is still installed"
done
while read -r path; do
  [ -d "$path" ] || [ ! -e "$path" ] || fail "$path stayed after the packages were removed"
done <"$work/package-files.txt"
usr_files >"$work/usr-after.txt"
diff -u "$work/usr-before.txt" "$work/usr-after.txt" >&2 || fail "/usr differs from before the install"
say "removed; nothing left behind"
