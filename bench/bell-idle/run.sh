#!/usr/bin/env bash
# Starts Belvane under the test display and sound server with a school week's schedule and
# auto-start on, and prints: time from start to the window shown (first start and restart),
# then resident memory and CPU time over an idle minute while the ring timer runs, and the CPU
# share over an idle minute on a large table (10,000 bells a day, 70,000 in all, none due). Both
# idle databases also hold a full ring history (20,000 rows) and ten holidays, none of them today.
# Usage: bench/bell-idle/run.sh [build folder] [idle seconds] [start runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(realpath -m "${1:-$root/build/bench}")"
idle="${2:-60}"
runs="${3:-5}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target Belvane >/dev/null
program="$build/bell/Belvane"

source "$root/scripts/test-services.sh"
work="$(mktemp -d /tmp/belvane-idle.XXXXXX)"
pid=""
finish() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  stop_services
  rm -rf "$work"
}
trap finish EXIT
start_services
export QT_QPA_PLATFORM=xcb

now() { date +%s.%N; }
ms_since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.0f", (b - a) * 1000 }'; }

# Runs the program in folder $1 until its window is visible; sets took to the milliseconds.
took=""
start_program() {
  local t0
  t0="$(now)"
  (cd "$1" && exec "$program" >>"$work/belvane.log" 2>&1) &
  pid=$!
  until xdotool search --onlyvisible --pid "$pid" --name '^Belvane$' >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "Belvane ended early:" >&2; cat "$work/belvane.log" >&2; exit 1; }
    sleep 0.01
  done
  took="$(ms_since "$t0")"
}
stop_program() { kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""; }

# A school week: 20 bells a weekday, auto-start on, so the timer ticks while idle.
seed_schedule() {
  python3 - "$1/belvane.db" "$root/bell/core/store/schema.sql" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
with open(sys.argv[2]) as schema:
    db.executescript(schema.read())
db.executescript("""
INSERT INTO PARAM (FILE1, FILE2, FILE3, ACILISTABASLA, CALMASURESI1, CALMASURESI2, CALMASURESI3)
  VALUES ('/usr/share/sounds/zil1.wav', '/usr/share/sounds/zil2.wav', '/usr/share/sounds/zil3.wav', 1, 5, 10, 3);
""")
for day in range(1, 6):
    for i in range(20):
        minutes = 8 * 60 + 30 + i * 25
        db.execute("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (?, ?, ?)",
                   (day, "%02d:%02d:00" % divmod(minutes, 60), 1 + i % 3))
db.commit()
PY
}

# 10,000 bells a day, 8 s apart, none within five minutes of now; auto-start on.
seed_large() {
  python3 - "$1/belvane.db" "$root/bell/core/store/schema.sql" <<'PY'
import datetime, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
with open(sys.argv[2]) as schema:
    db.executescript(schema.read())
db.executescript("""
INSERT INTO PARAM (FILE1, FILE2, FILE3, ACILISTABASLA, CALMASURESI1, CALMASURESI2, CALMASURESI3)
  VALUES ('/usr/share/sounds/zil1.wav', '/usr/share/sounds/zil2.wav', '/usr/share/sounds/zil3.wav', 1, 5, 10, 3);
""")
now = datetime.datetime.now()
now_s = now.hour * 3600 + now.minute * 60 + now.second
for day in range(1, 8):
    added, slot = 0, 0
    while added < 10000:
        t = slot * 8
        slot += 1
        if abs(t - now_s) < 300:
            continue
        db.execute("INSERT INTO SAATLER (GUN, SAAT, TIP, SONCALMA) VALUES (?, ?, ?, ?)",
                   (day, "%02d:%02d:%02d" % (t // 3600, t // 60 % 60, t % 60), 1 + added % 3,
                    "2026-09-08 07:00:00.000" if added % 2 else None))
        added += 1
db.commit()
PY
}

# The ring history at its kept size and ten holidays (none today); the seeds above made the tables.
seed_history() {
  python3 - "$1/belvane.db" <<'PY'
import datetime, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
start = datetime.datetime.now() - datetime.timedelta(days=200)
results = ["CALDI"] * 8 + ["ATLANDI", "HATA"]
for i in range(20000):
    when = start + datetime.timedelta(minutes=14 * i)
    db.execute("INSERT INTO ZIL_GECMISI (ZAMAN, SAAT_REF, GUN, SAAT, TIP, DOSYA, SONUC, MESAJ) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               (when.strftime("%Y-%m-%d %H:%M:%S.000"), 1 + i % 100, when.isoweekday(),
                when.strftime("%H:%M:00"), 1 + i % 3, "/usr/share/sounds/zil%d.wav" % (1 + i % 3),
                results[i % 10], "Kaynak bulunamadı." if results[i % 10] == "HATA" else ""))
today = datetime.date.today()
for i in range(10):
    first = today + datetime.timedelta(days=3 + 20 * i)
    last = first + datetime.timedelta(days=i % 3)
    db.execute("INSERT INTO TATILLER (BASLANGIC, BITIS, ACIKLAMA) VALUES (?, ?, ?)",
               (first.isoformat(), last.isoformat(), "Tatil %d" % (i + 1)))
db.commit()
PY
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

first=()
again=()
for _ in $(seq "$runs"); do
  rm -rf "$work/start" && mkdir "$work/start"
  start_program "$work/start"; first+=("$took"); stop_program
  start_program "$work/start"; again+=("$took"); stop_program
done

mkdir "$work/idle"
seed_schedule "$work/idle"
seed_history "$work/idle"
start_program "$work/idle"
sleep 2
read_stat() { # prints resident KiB and CPU seconds of $pid, summed over its threads
  local rss
  rss="$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")"
  # schedstat counts nanoseconds on the CPU; the tick counts of /proc/PID/stat are 10 ms coarse.
  echo "$rss $(cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%.4f", ns / 1e9 }')"
}
read -r rss0 cpu0 <<<"$(read_stat)"
sleep "$idle"
read -r rss1 cpu1 <<<"$(read_stat)"
peak="$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")"
stop_program

mkdir "$work/large"
seed_large "$work/large"
seed_history "$work/large"
start_program "$work/large"
# Start-up reads the day's first rows into the grid; the minute measured begins after it.
sleep 5
read -r _ large0 <<<"$(read_stat)"
sleep "$idle"
read -r large_rss large1 <<<"$(read_stat)"
stop_program

printf '| %-52s | %12s |\n' "Belvane (Xvfb, PulseAudio null sink)" "value"
printf '|%s|%s|\n' "$(printf -- '-%.0s' $(seq 54))" "$(printf -- '-%.0s' $(seq 14))"
printf '| %-52s | %9s ms |\n' "start to window shown, new folder (median of $runs)" "$(printf '%s\n' "${first[@]}" | median)"
printf '| %-52s | %9s ms |\n' "start to window shown, existing db (median of $runs)" "$(printf '%s\n' "${again[@]}" | median)"
printf '| %-52s | %8s MiB |\n' "resident memory after start" "$(awk -v k="$rss0" 'BEGIN { printf "%.1f", k / 1024 }')"
printf '| %-52s | %8s MiB |\n' "resident memory after ${idle} s idle (timer ticking)" "$(awk -v k="$rss1" 'BEGIN { printf "%.1f", k / 1024 }')"
printf '| %-52s | %8s MiB |\n' "peak resident memory" "$(awk -v k="$peak" 'BEGIN { printf "%.1f", k / 1024 }')"
printf '| %-52s | %10s s |\n' "CPU time (user + system) over ${idle} s idle" "$(awk -v a="$cpu0" -v b="$cpu1" 'BEGIN { printf "%.3f", b - a }')"
printf '| %-52s | %10s %% |\n' "CPU share over ${idle} s idle, school week" "$(awk -v a="$cpu0" -v b="$cpu1" -v s="$idle" 'BEGIN { printf "%.3f", (b - a) / s * 100 }')"
printf '| %-52s | %10s s |\n' "CPU time over ${idle} s idle, 70,000 bells, none due" "$(awk -v a="$large0" -v b="$large1" 'BEGIN { printf "%.3f", b - a }')"
printf '| %-52s | %10s %% |\n' "CPU share over ${idle} s idle, 70,000 bells, none due" "$(awk -v a="$large0" -v b="$large1" -v s="$idle" 'BEGIN { printf "%.3f", (b - a) / s * 100 }')"
printf '| %-52s | %8s MiB |\n' "resident memory, 70,000 bells" "$(awk -v k="$large_rss" 'BEGIN { printf "%.1f", k / 1024 }')"
