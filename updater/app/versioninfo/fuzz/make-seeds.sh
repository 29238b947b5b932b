#!/usr/bin/env bash
# make-seeds.sh OUTDIR: the version reader fuzzer's seed corpus, a few KB of real files:
# PE32 and PE32+ DLLs with a version resource, a PE without one, and ELF32/ELF64 objects that
# carry a .qvversion section (added with objcopy, as README.md shows for other programs).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$1"
mkdir -p "$out"
fixture="$here/../tests/make-pe-fixture.sh"
bash "$fixture" x86_64 version 1.2.3.4 "$out/pe64-version.dll"
bash "$fixture" i686 version 10.0.0.255 "$out/pe32-version.dll"
bash "$fixture" x86_64 noversion 0.0.0.0 "$out/pe64-noversion.dll"

for tool in as objcopy cmake; do
  command -v "$tool" >/dev/null || { echo "make-seeds: $tool is missing (install binutils and cmake)" >&2; exit 2; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake -DVERSION=1.2.3.4 -DOUT="$work/block.bin" -P "$here/../../../../cmake/WriteVersionBlock.cmake"
: >"$work/empty.s"
as "$work/empty.s" -o "$work/empty.o"
objcopy --add-section .qvversion="$work/block.bin" --set-section-flags .qvversion=readonly,data \
  "$work/empty.o" "$out/elf64-version.o"
objcopy -O elf32-i386 "$out/elf64-version.o" "$out/elf32-version.o"
