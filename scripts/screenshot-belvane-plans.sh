#!/usr/bin/env bash
# Takes the picture of Belvane's day plans window for the README (docs/belvane-gun-planlari.png,
# or the file given): a schedule with two plans and today as an exam day in a temporary working
# folder, Belvane under an X server of its own, Araçlar → Gün Planları… chosen with the mouse and
# the keyboard, and the window captured. Stops everything it started.
# Needs xvfb, imagemagick (import), xdotool and python3 (scripts/deps.sh --test installs them).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${BELVANE_BUILD_DIR:-$root/build}")"
out="${1:-$root/docs/belvane-gun-planlari.png}"

source "$root/scripts/x-display.sh"
source "$root/scripts/belvane-window.sh"

python3 - "$work/belvane.db" "$root/bell/core/store/schema.sql" <<'PY'
import datetime, sqlite3, sys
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
exam = db.execute("INSERT INTO GUN_PLANLARI (AD) VALUES ('Sınav Günü')").lastrowid
for time, kind in [("08:55:00", 1), ("09:00:00", 2), ("09:40:00", 3), ("10:10:00", 1),
                   ("10:15:00", 2), ("10:55:00", 3)]:
    db.execute("INSERT INTO PLAN_SAATLERI (PLAN_REF, SAAT, TIP) VALUES (?, ?, ?)",
               (exam, time, kind))
half = db.execute("INSERT INTO GUN_PLANLARI (AD) VALUES ('Yarım Gün')").lastrowid
for time, kind in day[:3]:
    db.execute("INSERT INTO PLAN_SAATLERI (PLAN_REF, SAAT, TIP) VALUES (?, ?, ?)",
               (half, time, kind))
today = datetime.date.today()
db.execute("INSERT INTO OZEL_GUNLER (BASLANGIC, BITIS, PLAN_REF, ACIKLAMA) VALUES (?, ?, ?, ?)",
           (today.isoformat(), (today + datetime.timedelta(days=4)).isoformat(), exam,
            "Dönem sonu sınavları"))
db.commit()
PY

start_xvfb 1024x768

start_belvane

# Araçlar (ToolButton3), then down the menu: three test rings, Zil Geçmişi, Tatiller, Gün Planları.
xdotool mousemove --window "$window" 110 169 click 1
sleep 0.5
xdotool key Down Down Down Down Down Down Return
wait_for 20 xdotool search --onlyvisible --name 'Gün Planları' \
  || { echo "the day plans window did not appear" >&2; exit 1; }
plans="$(xdotool search --onlyvisible --name 'Gün Planları' | tail -n1)"
capture_window "$plans" "$out"
echo "$out"
