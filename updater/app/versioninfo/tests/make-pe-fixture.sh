#!/usr/bin/env bash
# make-pe-fixture.sh ARCH KIND VERSION OUT
#   ARCH: x86_64 (PE32+) or i686 (PE32)
#   KIND: version    a resource-only DLL with a version resource of VERSION (a.b.c.d)
#         noversion  a DLL whose only resource is RCDATA (no version resource)
#         noresource a DLL without any resource
#         twolanguages  version resources in English (9.9.9.9) and Turkish (VERSION)
# Builds a real PE file with Debian's mingw-w64 binutils (binutils-mingw-w64-x86-64 and
# binutils-mingw-w64-i686). The tests and the fuzzer's seed corpus are made with it.
set -euo pipefail
arch="$1"; kind="$2"; version="$3"; out="$4"
prefix="${arch}-w64-mingw32"
for tool in "$prefix-windres" "$prefix-ld" "$prefix-as" cpp; do
  command -v "$tool" >/dev/null || { echo "make-pe-fixture: $tool is missing (install binutils-mingw-w64-*)" >&2; exit 2; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

version_block() { # LANGID VERSION
  local commas="${2//./,}"
  cat <<RC
LANGUAGE $(( $1 & 0x3FF )), $(( $1 >> 10 ))
1 VERSIONINFO
FILEVERSION $commas
PRODUCTVERSION $commas
FILEFLAGSMASK 0x3f
FILEFLAGS 0
FILEOS 0x40004
FILETYPE 2
FILESUBTYPE 0
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "$(printf '%04X' "$1")04E6"
    BEGIN
      VALUE "CompanyName", "Deneme Yayıncı"
      VALUE "FileVersion", "$2"
      VALUE "ProductName", "Deneme"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", $1, 1254
  END
END
RC
}

case "$kind" in
version)
  # windres needs numbers, not winver.h names.
  version_block 0x041F "$version" >"$work/v.rc"
  ;;
twolanguages)
  { version_block 0x0409 9.9.9.9; version_block 0x041F "$version"; } >"$work/v.rc"
  ;;
noversion)
  printf 'hello' >"$work/data.bin"
  printf '1 RCDATA "%s"\n' "$work/data.bin" >"$work/v.rc"
  ;;
noresource) ;;
*) echo "make-pe-fixture: unknown kind $kind" >&2; exit 2 ;;
esac

if [ "$kind" = noresource ]; then
  : >"$work/empty.s"
  "$prefix-as" "$work/empty.s" -o "$work/v.o"
else
  "$prefix-windres" --preprocessor=cpp --preprocessor-arg=-P "$work/v.rc" -O coff -o "$work/v.o"
fi
"$prefix-ld" -shared -e 0 -o "$out" "$work/v.o"
