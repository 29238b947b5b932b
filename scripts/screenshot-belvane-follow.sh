#!/usr/bin/env bash
# Takes the pictures of a Belvane that follows the school's schedule for the README
# (docs/belvane-follow.png: the window with the line saying who sets the schedule, and
# docs/belvane-school-schedule.png: Araçlar → Okul Çizelgesi…, or the two files given): a school
# schedule signed with the minisign tool in a shared folder, a data folder that follows it, Belvane
# under an X server of its own. Stops everything it started.
# Needs xvfb, imagemagick (import), xdotool, minisign and python3.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${BELVANE_BUILD_DIR:-$root/build}")"
out_window="${1:-$root/docs/belvane-follow.png}"
out_dialog="${2:-$root/docs/belvane-school-schedule.png}"

source "$root/scripts/x-display.sh"
source "$root/scripts/belvane-window.sh"

mkdir -p "$work/paylasim" "$work/anahtar"
minisign -G -W -p "$work/anahtar/okul.pub" -s "$work/anahtar/okul.key" >/dev/null
python3 - "$work/belvane.db" "$root/bell/core/store/schema.sql" "$work/paylasim/okul-cizelgesi.json" \
  "$(sed -n 2p "$work/anahtar/okul.pub")" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
with open(sys.argv[2]) as schema:
    db.executescript(schema.read())
db.execute("INSERT INTO PARAM (FILE1, FILE2, FILE3, ACILISTABASLA, CALMASURESI1, CALMASURESI2, "
           "CALMASURESI3) VALUES ('', '', '', 0, 5, 5, 10)")
db.execute("INSERT INTO AYARLAR (ANAHTAR, DEGER) VALUES ('OKUL_CIZELGESI_ADRESI', ?), "
           "('OKUL_CIZELGESI_ANAHTARI', ?)", (sys.argv[3], sys.argv[4]))
db.commit()
day = [("08:27:00", 1), ("08:30:00", 2), ("09:10:00", 3), ("09:17:00", 1), ("09:20:00", 2),
       ("10:00:00", 3)]
with open(sys.argv[3], "w", encoding="utf-8") as out:
    json.dump({"bicim": "belvane-cizelge", "bicim_surumu": 1, "revizyon": 1765792800,
               "okul": "Atatürk Ortaokulu", "sureler": {"1": 5, "2": 5, "3": 12},
               "saatler": [{"gun": d, "saat": t, "tip": k} for d in range(1, 6) for t, k in day],
               "tatiller": [{"baslangic": "2027-01-01", "bitis": "2027-01-01",
                             "aciklama": "Yılbaşı"}]}, out, ensure_ascii=False, indent=2)
PY
minisign -S -s "$work/anahtar/okul.key" -m "$work/paylasim/okul-cizelgesi.json" >/dev/null

start_xvfb 1024x768

start_belvane
# Taken within the first ten seconds of the start.
wait_for 30 python3 -c "import sqlite3, sys; sys.exit(0 if sqlite3.connect('$work/belvane.db').execute(\"SELECT 1 FROM AYARLAR WHERE ANAHTAR = 'OKUL_CIZELGESI_REVIZYON'\").fetchone() else 1)" \
  || { echo "the schedule was not taken" >&2; exit 1; }
sleep 1
capture_window "$window" "$out_window"

# Araçlar (ToolButton3), then up from the menu's end to its third last entry: Okul Çizelgesi…
xdotool mousemove --window "$window" 110 169 click 1
sleep 0.5
xdotool key Up Up Up Return
wait_for 20 xdotool search --onlyvisible --name '^Okul Çizelgesi$' \
  || { echo "the window did not appear" >&2; exit 1; }
sleep 0.5
dialog="$(xdotool search --onlyvisible --name '^Okul Çizelgesi$' | tail -n1)"
capture_window "$dialog" "$out_dialog"
echo "$out_window" "$out_dialog"
