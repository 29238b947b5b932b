#!/usr/bin/env bash
# Takes the picture of Belvane's import preview for the README (docs/belvane-import.png, or the
# file given): a schedule in a temporary working folder, a school schedule file that changes part
# of it, Belvane under an X server of its own, Araçlar → Çizelgeyi İçe Aktar… chosen with the
# mouse and the keyboard, and the preview captured. Stops everything it started.
# Needs xvfb, imagemagick (import), xdotool and python3 (scripts/deps.sh --test installs them).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${BELVANE_BUILD_DIR:-$root/build}")"
out="${1:-$root/docs/belvane-import.png}"

source "$root/scripts/x-display.sh"
source "$root/scripts/belvane-window.sh"

python3 - "$work/belvane.db" "$root/bell/core/store/schema.sql" "$work/okul.json" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
with open(sys.argv[2]) as schema:
    db.executescript(schema.read())
day = [("08:27:00", 1), ("08:30:00", 2), ("09:10:00", 3), ("09:17:00", 1), ("09:20:00", 2),
       ("10:00:00", 3)]
for weekday in range(1, 6):
    for time, kind in day:
        db.execute("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (?, ?, ?)", (weekday, time, kind))
db.execute("INSERT INTO PARAM (FILE1, FILE2, FILE3, ACILISTABASLA, CALMASURESI1, CALMASURESI2, "
           "CALMASURESI3) VALUES ('', '', '', 0, 5, 5, 10)")
db.commit()
# The school's new week: lessons start five minutes later on Friday, a holiday is added.
week = [{"gun": d, "saat": t, "tip": k} for d in range(1, 5) for t, k in day]
week += [{"gun": 5, "saat": t, "tip": k} for t, k in
         [("08:32:00", 1), ("08:35:00", 2), ("09:15:00", 3), ("09:22:00", 1), ("09:25:00", 2),
          ("10:05:00", 3)]]
with open(sys.argv[3], "w", encoding="utf-8") as out:
    json.dump({"bicim": "belvane-cizelge", "bicim_surumu": 1, "revizyon": 1765792800,
               "okul": "Atatürk Ortaokulu", "sureler": {"1": 5, "2": 5, "3": 12},
               "saatler": week,
               "tatiller": [{"baslangic": "2027-01-01", "bitis": "2027-01-01",
                             "aciklama": "Yılbaşı"}]}, out, ensure_ascii=False, indent=2)
PY

start_xvfb 1024x768

start_belvane

# Araçlar (ToolButton3), then up from the menu's end to its fifth last entry: Çizelgeyi İçe Aktar…
xdotool mousemove --window "$window" 110 169 click 1
sleep 0.5
xdotool key Up Up Up Up Up Return
wait_for 20 xdotool search --onlyvisible --name 'Çizelgeyi İçe Aktar' \
  || { echo "the file dialog did not appear" >&2; exit 1; }
sleep 0.5
xdotool type --delay 20 "$work/okul.json"
xdotool key Return
wait_for_step=0.3 wait_for 20 sh -c "[ \"\$(xdotool search --onlyvisible --name 'Çizelgeyi İçe Aktar' | wc -l)\" -ge 1 ] && xdotool search --onlyvisible --name 'Çizelgeyi İçe Aktar' | xargs -n1 xdotool getwindowgeometry | grep -q 460x"
preview="$(xdotool search --onlyvisible --name 'Çizelgeyi İçe Aktar' | tail -n1)"
capture_window "$preview" "$out"
echo "$out"
