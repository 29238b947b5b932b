#!/usr/bin/env bash
# watchdog.sh SECONDS PROGRAM [ARGUMENTS...]
# Runs a test program. If it is still running after SECONDS, prints the stacks of all its
# threads and ends it with exit code 124, so that a hang leaves evidence in the test log
# instead of only a timeout.
limit="$1"; shift
"$@" &
pid=$!
trap 'kill -KILL "$pid" 2>/dev/null' TERM INT
deadline=$((SECONDS + limit))
while kill -0 "$pid" 2>/dev/null; do
  if [ "$SECONDS" -ge "$deadline" ]; then
    echo "== watchdog: $(basename "$1") still running after $limit s; the stacks of its threads:"
    gdb -p "$pid" -batch -nx -ex "set pagination off" -ex "thread apply all bt" 2>&1 \
      | grep -v '^\[New LWP\|^\[Thread debugging\|^Using host libthread_db'
    kill -KILL "$pid" 2>/dev/null
    wait "$pid"
    exit 124
  fi
  sleep 0.2
done
wait "$pid"
