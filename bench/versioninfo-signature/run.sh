#!/usr/bin/env bash
# run.sh [BUILD_DIR [PROGRAM...]]: builds the benchmark, makes the large files in a temporary folder and prints
# a table: reading the version of our own binaries and of 100 MB PE and ELF files, and verifying
# a 256 MiB file's minisign signature, next to `minisign -V` on the same file.
# Needs binutils-mingw-w64-x86-64 and minisign (scripts/deps.sh --test installs them).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/bench}"
shift || true
extra=("$@") # more program files whose version to read, e.g. a built Belvane
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target bench_versioninfo_signature >/dev/null
bench="$(find "$build" -name bench_versioninfo_signature -type f -perm -u+x | head -1)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

now_ns() { date +%s%N; }
# Median wall time in ms of running a command 3 times.
wall_ms() {
  local t=()
  for _ in 1 2 3; do
    local s; s=$(now_ns)
    "$@" >/dev/null 2>&1
    t+=($(( ($(now_ns) - s) / 1000 )))
  done
  printf '%s\n' "${t[@]}" | sort -n | sed -n 2p | awk '{printf "%.1f", $1 / 1000}'
}
size_of() { numfmt --to=iec-i --suffix=B "$(stat -c %s "$1")"; }

# A 100 MB PE: 100 MB of resource data ahead of the version resource, so the block sits at the
# end of the file.
head -c 100000000 /dev/urandom >"$work/payload.bin"
cat >"$work/big.rc" <<RC
2 RCDATA "$work/payload.bin"
1 VERSIONINFO
FILEVERSION 1,0,7,3
PRODUCTVERSION 1,0,7,3
FILEOS 0x40004
FILETYPE 1
BEGIN
END
RC
x86_64-w64-mingw32-windres --preprocessor=cpp --preprocessor-arg=-P "$work/big.rc" -O coff \
  -o "$work/big.o"
x86_64-w64-mingw32-ld -shared -e 0 -o "$work/big.dll" "$work/big.o"

# A 100 MB ELF: our benchmark binary with 100 MB of extra section data ahead of the headers.
objcopy --add-section .payload="$work/payload.bin" --set-section-flags .payload=readonly,data \
  "$bench" "$work/big.elf"

printf '%-44s %10s %14s %14s\n' "case" "size" "ours (ms)" "minisign (ms)"
printf '%-44s %10s %14s %14s\n' "----" "----" "---------" "-------------"
version_row() {
  local label="$1" file="$2" line
  line="$("$bench" version "$file" 101)"
  printf '%-44s %10s %14s %14s   %s\n' "$label" "$(size_of "$file")" \
    "$(echo "$line" | cut -d' ' -f1)" "-" "$(echo "$line" | cut -d' ' -f3-)"
}
version_row "version: this benchmark (ELF)" "$bench"
for prog in Travune Belvane; do
  found="$(find "$build" -name "$prog" -type f -perm -u+x 2>/dev/null | head -1)"
  [ -n "$found" ] && version_row "version: $prog (ELF)" "$found"
done
for prog in "${extra[@]}"; do
  version_row "version: $(basename "$prog")" "$prog"
done
version_row "version: 100 MB PE, block at the end" "$work/big.dll"
version_row "version: 100 MB ELF" "$work/big.elf"

# 256 MiB file, prehashed (ED) and legacy (Ed) signatures.
head -c 268435456 /dev/urandom >"$work/release.bin"
minisign -G -W -f -p "$work/k.pub" -s "$work/k.key" >/dev/null
minisign -S -s "$work/k.key" -m "$work/release.bin" -x "$work/release.ED.minisig" >/dev/null
minisign -S -l -s "$work/k.key" -m "$work/release.bin" -x "$work/release.Ed.minisig" >/dev/null
for kind in ED Ed; do
  sig="$work/release.$kind.minisig"
  line="$("$bench" verify "$work/release.bin" "$sig" "$work/k.pub" 3)"
  theirs="$(wall_ms minisign -q -V -m "$work/release.bin" -x "$sig" -p "$work/k.pub")"
  printf '%-44s %10s %14s %14s   %s\n' "verify $kind, in process (median of 3)" \
    "$(size_of "$work/release.bin")" "$(echo "$line" | cut -d' ' -f1)" "$theirs" \
    "$(echo "$line" | cut -d' ' -f3-)"
  ours="$(wall_ms "$bench" verify "$work/release.bin" "$sig" "$work/k.pub" 1)"
  printf '%-44s %10s %14s %14s\n' "verify $kind, whole process (median of 3)" \
    "$(size_of "$work/release.bin")" "$ours" "$theirs"
done
