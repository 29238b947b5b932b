# Sourced by test.sh: starts the display, the tray host and the sound server that the tests use,
# and stops them again on exit. Everything lives in a private runtime folder.
services_dir="$(mktemp -d /tmp/belvane-test.XXXXXX)"
chmod 700 "$services_dir"
service_pids=()

stop_services() {
  for pid in "${service_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [ -n "${XDG_RUNTIME_DIR:-}" ] && [ "$XDG_RUNTIME_DIR" = "$services_dir" ]; then
    pulseaudio --kill 2>/dev/null || true
  fi
  for pid in "${service_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$services_dir"
}

wait_for() { # wait_for SECONDS COMMAND...: polls until the command succeeds
  local deadline=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

start_services() {
  # X server on the first free display number.
  exec {dfd}>"$services_dir/display"
  Xvfb -displayfd "$dfd" -screen 0 1280x1024x24 -nolisten tcp >"$services_dir/xvfb.log" 2>&1 &
  service_pids+=($!)
  exec {dfd}>&-
  wait_for 20 test -s "$services_dir/display" || { echo "Xvfb did not start"; return 1; }
  export DISPLAY=":$(head -n1 "$services_dir/display")"
  wait_for 20 xdpyinfo || { echo "Xvfb does not answer"; return 1; }

  # The tray host owns the system tray selection once it is ready.
  trayer --edge top --align right --widthtype request --height 40 >"$services_dir/trayer.log" 2>&1 &
  service_pids+=($!)
  tray_ready() { xwininfo -root -tree | grep -qi trayer; }
  wait_for 20 tray_ready || echo "warning: tray host not seen"

  # Sound: a null sink, kept busy so that a new playback starts without the idle latency.
  export XDG_RUNTIME_DIR="$services_dir"
  pulseaudio -n --daemonize=yes --exit-idle-time=-1 --log-target=file:"$services_dir/pulse.log" \
    --load=module-native-protocol-unix --load="module-null-sink sink_name=bellsink" \
    || { echo "pulseaudio did not start"; return 1; }
  wait_for 20 pactl info || { echo "pulseaudio does not answer"; return 1; }
  # The daemon detached itself; keep its pid so that stopping never leaves it behind.
  service_pids+=($(pgrep -f -- "--log-target=file:$services_dir/pulse.log" | head -n1))
  pacat --playback --latency-msec=20 --format=s16le --channels=2 --rate=44100 -d bellsink /dev/zero &
  service_pids+=($!)
  export PULSE_SINK=bellsink
}
