# Sourced by scripts that show programs on an X server of their own (screenshots, benchmarks).
# Gives a temporary folder $work, a list $pids of started processes that end with the script,
# wait_for, start_xvfb, which starts Xvfb and exports DISPLAY, start_server and capture_window.
work="$(mktemp -d /tmp/x-display.XXXXXX)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

wait_for() { # wait_for SECONDS COMMAND...: polls until the command succeeds
  local deadline=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep "${wait_for_step:-0.1}"
  done
}

start_xvfb() { # start_xvfb WIDTHxHEIGHT
  exec {dfd}>"$work/display"
  Xvfb -displayfd "$dfd" -screen 0 "$1x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  exec {dfd}>&-
  wait_for 20 test -s "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  wait_for 20 xdpyinfo || { echo "Xvfb does not answer" >&2; exit 1; }
}

start_server() { # start_server ROOT: serves ROOT on 127.0.0.1 (tests/e2e/serve.py); sets $port
  python3 "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/serve.py" "$1" --port-file "$work/port" --quiet \
    >/dev/null 2>&1 &
  pids+=($!)
  wait_for 20 test -s "$work/port" || { echo "the server did not start" >&2; exit 1; }
  port="$(head -n1 "$work/port")"
}

capture_window() { # capture_window WINDOW FILE: once two pictures in a row are the same (drawn)
  local previous="" current
  for _ in $(seq 1 50); do
    import -window "$1" "$work/shot.png"
    current="$(md5sum <"$work/shot.png")"
    [ "$current" = "$previous" ] && break
    previous="$current"
    sleep 0.3
  done
  mkdir -p "$(dirname "$2")"
  cp "$work/shot.png" "$2"
  echo "wrote $2"
}
