#!/usr/bin/env bash
# Takes the picture of Belvane's window for the README (docs/belvane.png, or the file given):
# builds Belvane if needed, fills a schedule in a temporary working folder, starts Belvane under an
# X server of its own, captures the window and stops everything it started.
# Needs xvfb, imagemagick (import), xdotool and python3 (scripts/deps.sh --test installs them).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${BELVANE_BUILD_DIR:-$root/build}")"
out="${1:-$root/docs/belvane.png}"

source "$root/scripts/x-display.sh"
source "$root/scripts/belvane-window.sh"

# A school day on every weekday, with all three bell types, so the grid shows its colours
# whatever day the picture is taken on.
python3 - "$work/belvane.db" "$root/bell/core/store/schema.sql" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
with open(sys.argv[2]) as schema:
    db.executescript(schema.read())
day = [("08:30:00", 1), ("09:10:00", 2), ("09:20:00", 1), ("10:00:00", 2), ("10:10:00", 1),
       ("10:50:00", 2), ("11:00:00", 1), ("11:40:00", 3), ("12:30:00", 1), ("13:10:00", 2),
       ("13:20:00", 1), ("14:00:00", 2), ("14:10:00", 1), ("14:50:00", 3)]
for weekday in range(1, 8):
    for i, (time, kind) in enumerate(day):
        last = "2026-09-14 %s.000" % time if i < 4 else None
        db.execute("INSERT INTO SAATLER (GUN, SAAT, TIP, SONCALMA) VALUES (?, ?, ?, ?)",
                   (weekday, time, kind, last))
db.execute("INSERT INTO PARAM (FILE1, FILE2, FILE3, ACILISTABASLA, CALMASURESI1, CALMASURESI2, "
           "CALMASURESI3) VALUES (?, ?, ?, 1, 5, 8, 12)",
           ("/home/okul/Ziller/ders.wav", "/home/okul/Ziller/teneffus.wav",
            "/home/okul/Ziller/ogle-arasi.mp3"))
db.commit()
PY

start_xvfb 1024x768

start_belvane

capture_window "$window" "$out"
