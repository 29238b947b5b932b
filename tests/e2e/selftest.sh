#!/usr/bin/env bash
# selftest.sh [--elf PROGRAM]
# Checks the end-to-end rig itself: prepares a scenario, starts serve.py, follows the update
# page's redirection to the offer with curl, downloads the file and its signature, checks them
# with minisign against the key beside the installed program, and stops the server.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
elf_args=()
[ "${1:-}" = "--elf" ] && elf_args=(--elf "$2")

work="$(mktemp -d "${TMPDIR:-/tmp}/e2e-selftest.XXXXXX")"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "selftest: $*" >&2; exit 1; }

bash "$here/make-scenario.sh" "$work/s" "${elf_args[@]}" >/dev/null
source "$work/s/senaryo.env"

python3 "$here/serve.py" "$WWW" --quiet --port-file "$work/port" >"$work/server.out" &
pid=$!
for _ in $(seq 200); do
  [ -s "$work/port" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the server did not start"
  sleep 0.05
done
[ -s "$work/port" ] || fail "the server gave no port within 10 s"
port="$(cat "$work/port")"
grep -qx "PORT=$port" "$work/server.out" || fail "the server did not print its port"
base="http://127.0.0.1:$port"

# tag NAME FILE: the CONTENT of the META line with that NAME.
tag() { sed -n "s/.*<META NAME=\"$1\" CONTENT=\"\([^\"]*\)\".*/\1/p" "$2"; }

# fetch_offer NAME: follows guncelleme.html to the offer, downloads into $work/NAME/.
fetch_offer() {
  local d="$work/$1"
  mkdir -p "$d"
  curl -fsS -o "$d/guncelleme.html" "$base/$1/guncelleme.html"
  local next; next="$(tag qvRedirection "$d/guncelleme.html")"
  [ "$next" = "$base/$1/surum.html" ] || fail "$1: redirection reads '$next'"
  curl -fsS -o "$d/surum.html" "$next"
  [ -z "$(tag qvRedirection "$d/surum.html")" ] || fail "$1: the offer redirects again"
  local url; url="$(tag qvDownload "$d/surum.html")"
  case "$url" in "$base/"*) ;; *) fail "$1: download address '$url'" ;; esac
  local client; client="$(tag qvClientSideName "$d/surum.html")"
  curl -fsS -o "$d/$client" "$url"
  curl -fsS -o "$d/$client.minisig" "$url.minisig"
}

verifies() { # FILE KEY
  minisign -Vm "$1" -x "$1.minisig" -p "$2" -q >/dev/null 2>&1
}

# The version a.b.c.d in an ELF file's .qvversion section.
elf_version() {
  objcopy --dump-section .qvversion="$work/qv.bin" "$1" "$work/qv.out"
  python3 -c '
import struct, sys
w = struct.unpack("<13I", open(sys.argv[1], "rb").read(52))
assert w[0] == 0xFEEF04BD
print("%d.%d.%d.%d" % (w[2] >> 16, w[2] & 0xFFFF, w[3] >> 16, w[3] & 0xFFFF))' "$work/qv.bin"
}

pub="$PE_PROGRAM.pub"
fetch_offer pe
[ "$(tag qvVersion "$work/pe/surum.html")" = 1.0.7 ] || fail "pe: not offering 1.0.7"
[ "$(tag qvProduct "$work/pe/surum.html")" = "Deneme Aracı" ] || fail "pe: product name"
cmp -s "$work/pe/tool.exe" "$WWW/pe/dosyalar/tool-1.0.7.exe" || fail "pe: download differs"
verifies "$work/pe/tool.exe" "$pub" || fail "pe: the release does not verify"
head -c 2 "$work/pe/tool.exe" | grep -q MZ || fail "pe: not a PE file"

fetch_offer pe-ileri
[ "$(tag qvVersion "$work/pe-ileri/surum.html")" = 1.0.9 ] || fail "pe-ileri: not offering 1.0.9"
verifies "$work/pe-ileri/tool.exe" "$pub" || fail "pe-ileri: the release does not verify"

fetch_offer pe-eski
verifies "$work/pe-eski/tool.exe" "$pub" || fail "pe-eski: the older release is not signed"
cmp -s "$work/pe-eski/tool.exe" "$work/pe/tool.exe" && fail "pe-eski: serves the real 1.0.7"

for bad in pe-bozuk pe-yanlis-anahtar; do
  fetch_offer "$bad"
  verifies "$work/$bad/tool.exe" "$pub" && fail "$bad: verifies, but must not"
done

curl -fsS -o /dev/null "$base/yok.html" 2>/dev/null && fail "a missing page was served"

if [ -n "${ELF_PROGRAM:-}" ]; then
  name="$(basename "$ELF_PROGRAM")"
  [ "$(elf_version "$ELF_PROGRAM")" = 1.0.0.5 ] || fail "elf: installed program is not 1.0.5"
  [ -x "$ELF_PROGRAM" ] || fail "elf: installed program is not executable"
  for offer in elf:1.0.7 elf-ileri:1.0.9; do
    dir="${offer%%:*}"; version="${offer#*:}"
    fetch_offer "$dir"
    [ "$(tag qvVersion "$work/$dir/surum.html")" = "$version" ] || fail "$dir: offer"
    [ "$(elf_version "$work/$dir/$name")" = "${version%.*}.0.${version##*.}" ] ||
      fail "$dir: the release carries another version"
    verifies "$work/$dir/$name" "$ELF_PROGRAM.pub" || fail "$dir: the release does not verify"
  done
fi

kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "selftest: ok ($base)"
