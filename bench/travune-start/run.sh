#!/usr/bin/env bash
# Black-box figures of the real Travune under an X server of its own (Xvfb): the time from
# starting the process until the X server maps its main window (first_map.py), and its resident
# memory while the information dialog shows an update page from 127.0.0.1. Prints a table.
# Usage: run.sh [build dir] [runs] [baseline build dir]. With a baseline (another build of
# Travune, say of an earlier commit), its start is measured too, run for run in turn with ours.
# Needs xvfb, xdotool, x11-utils (xev, xmessage) and python3.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(realpath -m "${1:-$root/build/bench}")"
runs="${2:-10}"
baseline="${3:+$(realpath -m "$3")/updater/app/Travune}"
[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target Travune >/dev/null || { echo "build failed" >&2; exit 1; }
travune_program="$build/updater/app/Travune"

source "$root/scripts/x-display.sh"
mapped() { xdotool search --all --pid "$1" --onlyvisible --name "^$2\$" >/dev/null; }

start_xvfb 1280x1024
export QT_QPA_PLATFORM=xcb

# The program to update is Travune itself (it carries a version block); the page offers 9.9.9.
mkdir -p "$work/www"
{
  echo '<HTML><HEAD><META NAME="qvProduct" CONTENT="Deneme Aracı">'
  echo '<META NAME="qvVersion" CONTENT="9.9.9">'
  echo '<META NAME="qvDownload" CONTENT="@BASE@/yok.bin">'
  echo '<META NAME="qvClientSideName" CONTENT="yok.bin">'
  echo '<TITLE>Deneme Aracı 9.9.9</TITLE></HEAD><BODY><H1>Deneme Aracı 9.9.9</H1>'
  for i in $(seq 1 200); do echo "<P>Bu sürümde düzeltilen hata $i.</P>"; done
  echo '</BODY></HTML>'
} >"$work/www/guncelleme.html"
start_server "$work/www"
page="http://127.0.0.1:$port/guncelleme.html"

title="Yeni Sürüm Kontrolü"
starts=()
baseline_starts=()
for _ in $(seq 1 "$runs"); do
  starts+=($(python3 "$root/bench/travune-start/first_map.py" 1 "$travune_program" "$travune_program" "$page"))
  if [ -n "$baseline" ]; then
    baseline_starts+=($(python3 "$root/bench/travune-start/first_map.py" 1 "$baseline" "$travune_program" "$page"))
  fi
done
[ ${#starts[@]} -eq "$runs" ] || { echo "no main window" >&2; exit 1; }

# One full check up to the information dialog, then its memory.
"$travune_program" "$travune_program" "$page" >/dev/null 2>&1 &
pid=$!
pids+=("$pid")
wait_for 30 mapped "$pid" "$title"
press() { # press TITLE KEY
  local id
  id="$(xdotool search --all --pid "$pid" --onlyvisible --name "^$1\$" | head -n1)"
  xdotool windowfocus --sync "$id" key --clearmodifiers "$2"
}
press "$title" Return
wait_for 30 mapped "$pid" "Dikkat"
# From the key on "&Evet" (xdotool's own start included) until the dialog is mapped.
question="$(xdotool search --all --pid "$pid" --onlyvisible --name '^Dikkat$' | head -n1)"
dialog_ms=$(python3 "$root/bench/travune-start/first_map.py" 1 \
  xdotool windowfocus --sync "$question" key --clearmodifiers Return)
wait_for 30 mapped "$pid" "qvTravune"
sleep 1 # the page and the pictures have arrived well before this; memory settles
rss_kb=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
children=$( (pgrep -P "$pid" || true) | wc -l)

summary() { # summary TIMES...: "median ms (min-max ms)"
  local sorted
  sorted=($(printf '%s\n' "$@" | sort -n))
  echo "${sorted[$(( ${#sorted[@]} / 2 ))]} ms (${sorted[0]}-${sorted[-1]} ms)"
}
echo "| figure | value |"
echo "|---|---|"
echo "| start to main window mapped, median of $runs (min-max) | $(summary "${starts[@]}") |"
if [ -n "$baseline" ]; then
  echo "| the same for the baseline build, in turn with ours | $(summary "${baseline_starts[@]}") |"
fi
echo "| key on \"&Evet\" to information dialog mapped (xdotool start included) | $dialog_ms ms |"
echo "| resident memory with the dialog open (VmRSS) | $(( rss_kb / 1024 )) MB ($rss_kb kB) |"
echo "| processes besides Travune | $children |"
