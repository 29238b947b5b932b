# Sourced by the scripts that picture Belvane's windows, after x-display.sh and with $build set:
# builds Belvane there when it is missing, and gives start_belvane, which starts it on the X
# server with $work as its data folder and home, waits for its window and sets $window.
if [ ! -x "$build/bell/Belvane" ]; then
  [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DBUILD_TESTING=OFF
  cmake --build "$build" --target Belvane
fi

start_belvane() {
  (cd "$work" && exec env QT_QPA_PLATFORM=xcb HOME="$work" "$build/bell/Belvane") >"$work/belvane.log" 2>&1 &
  pids+=($!)
  wait_for 30 xdotool search --onlyvisible --name '^Belvane$' \
    || { echo "Belvane's window did not appear" >&2; cat "$work/belvane.log" >&2; exit 1; }
  window="$(xdotool search --onlyvisible --name '^Belvane$' | head -n1)"
}
