#!/usr/bin/env bash
# Builds the transfer benchmark, downloads a 256 MiB file from a local HTTP server, once with
# curl and once through TqvTravune::Transfer, in the same run and from the same server, and
# prints a table.
# Usage: bench/transfer/run.sh [build-dir] [rounds]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/bench}"
rounds="${2:-3}"
[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target bench_transfer >/dev/null
bench="$build/bench/transfer/bench_transfer"

work="$(mktemp -d)"
server_pid=""
cleanup() {
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/www"
head -c $((256 * 1024 * 1024)) /dev/urandom > "$work/www/file.bin"
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/www" >/dev/null 2>&1 &
server_pid=$!
url="http://127.0.0.1:$port/file.bin"
for _ in $(seq 100); do curl -sf -o /dev/null -r 0-0 "$url" && break; sleep 0.1; done

printf '%-6s %-9s %5s %9s %9s %9s %9s %9s %6s\n' round client MiB seconds "MiB/s" OnDownload ticks "ticks/s" ratio
for round in $(seq "$rounds"); do
  read -r curl_time curl_bytes < <(curl -s -o "$work/curl.bin" -w '%{time_total} %{size_download}\n' "$url")
  curl_rate="$(python3 -c "print(f'{$curl_bytes / $curl_time / 1048576:.1f}')")"
  printf '%-6s %-9s %5d %9.3f %9s %9s %9s %9s %6s\n' "$round" curl $((curl_bytes / 1048576)) "$curl_time" "$curl_rate" - - - -
  read -r t_bytes t_time t_rate t_events t_ticks < <("$bench" "$url" "$work/transfer.bin")
  cmp -s "$work/curl.bin" "$work/www/file.bin" && cmp -s "$work/transfer.bin" "$work/www/file.bin" \
    || { echo "downloaded files differ from the original" >&2; exit 1; }
  python3 -c "print(f'{\"$round\":6} {\"Transfer\":9} {$t_bytes // 1048576:5d} {$t_time:9.3f} {$t_rate:9.1f} {$t_events:10d} {$t_ticks:9d} {$t_ticks / $t_time:9.0f} {$t_rate / $curl_rate:6.2f}')"
  rm -f "$work/curl.bin" "$work/transfer.bin"
done
echo "OnDownload: events fired (one per block of at most 1025 bytes); ticks: fires of a 2 ms timer during the transfer (at most 500/s)"
