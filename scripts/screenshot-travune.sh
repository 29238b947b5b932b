#!/usr/bin/env bash
# Takes the pictures of Travune's windows during a full update for the README: the main window,
# the question, the information dialog with its page, and the result (docs/travune-*.png, or
# into the folder given). Builds Travune if needed, prepares a signed release with the rig in
# tests/e2e, serves it on 127.0.0.1, drives Travune with keys under an X server of its own and
# stops everything it started.
# Needs xvfb, imagemagick (import), xdotool, python3, minisign and the mingw binutils
# (scripts/deps.sh --test installs them).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${TRAVUNE_BUILD_DIR:-$root/build}")"
out="$(realpath -m "${1:-$root/docs}")"

if [ ! -x "$build/updater/app/Travune" ]; then
  [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DBUILD_TESTING=OFF
  cmake --build "$build" --target Travune
fi

source "$root/scripts/x-display.sh"

# The one window of Travune with this exact title.
window_titled() { xdotool search --all --pid "$travune" --onlyvisible --name "^$1\$" | head -n1; }

# Captures the window titled $1 into $2.
shoot() {
  wait_for 30 window_titled "$1" || { echo "no window \"$1\"" >&2; cat "$work/travune.log" >&2; exit 1; }
  capture_window "$(window_titled "$1")" "$out/$2"
}

# Presses a key in the window titled $1, as a user would after clicking into it.
press() {
  local id
  id="$(window_titled "$1")"
  xdotool windowfocus --sync "$id"
  xdotool key --clearmodifiers "$2"
}

bash "$root/tests/e2e/make-scenario.sh" "$work/senaryo" >/dev/null
# An offer page with some content to show, in place of the rig's short ones.
mkdir -p "$work/senaryo/www/ekran"
cat >"$work/senaryo/www/ekran/guncelleme.html" <<'HTML'
<HTML>
<HEAD>
<META NAME="qvProduct" CONTENT="Deneme Aracı">
<META NAME="qvAuthor" CONTENT="Deneme Yayıncı">
<META NAME="qvEmail" CONTENT="destek@example.invalid">
<META NAME="qvVersion" CONTENT="1.0.7">
<META NAME="qvDownload" CONTENT="@BASE@/pe/dosyalar/tool-1.0.7.exe">
<META NAME="qvClientSideName" CONTENT="tool.exe">
<TITLE>Deneme Aracı 1.0.7</TITLE>
</HEAD>
<BODY>
<H2>Deneme Aracı 1.0.7</H2>
<P>Yeni sürümde şu değişiklikler var:</P>
<UL>
<LI>Çıktı dosyası artık Türkçe karakterleri (ç, ğ, ı, İ, ö, ş, ü) doğru yazıyor.</LI>
<LI>Ayarlar penceresi küçük ekranlarda da tümüyle görünüyor.</LI>
<LI>Açılış süresi kısaldı.</LI>
</UL>
<P>Sorularınız için: <A HREF="mailto:destek@example.invalid">destek@example.invalid</A></P>
</BODY>
</HTML>
HTML

start_xvfb 1024x768

start_server "$work/senaryo/www"

mkdir -p "$work/tmp" "$out"
env TMPDIR="$work/tmp" QT_QPA_PLATFORM=xcb "$build/updater/app/Travune" \
  "$work/senaryo/pe/Uygulama/tool.exe" "http://127.0.0.1:$port/ekran/guncelleme.html" \
  >"$work/travune.log" 2>&1 &
travune=$!
pids+=("$travune")

shoot "Yeni Sürüm Kontrolü" travune-ana-pencere.png
main="$(window_titled "Yeni Sürüm Kontrolü")"
press "Yeni Sürüm Kontrolü" Return            # &Yükle
shoot "Dikkat" travune-soru.png
press "Dikkat" Return                          # &Evet
shoot "qvTravune" travune-bilgi.png
press "qvTravune" Return                       # &Tamam
# The result is a plain box under the application's title, the same as the main window's.
result_box() { xdotool search --all --pid "$travune" --onlyvisible --name '^Yeni Sürüm Kontrolü$' | grep -v -x "$main" | head -n1; }
has_result() { [ -n "$(result_box)" ]; }
wait_for 60 has_result || { echo "no result box" >&2; cat "$work/travune.log" >&2; exit 1; }
result="$(result_box)"
capture_window "$result" "$out/travune-sonuc.png"
xdotool windowfocus --sync "$result"
xdotool key --clearmodifiers Return
wait "$travune" || true
