#!/usr/bin/env bash
# make-scenario.sh OUT [--elf PROGRAM]
#
# Prepares the folder OUT for an end-to-end update run (see README.md beside this script):
#   keys/               the publisher's key pair "yayinci" and another publisher's "baska"
#   pe/Uygulama/tool.exe          installed program, a real PE file of version 1.0.5, with
#   pe/Uygulama/tool.exe.pub      its publisher's public key beside it
#   www/                the site to serve with serve.py: one folder per offer, each with
#                       guncelleme.html (redirects to surum.html), surum.html (the offer) and
#                       the download with its .minisig under dosyalar/
#   senaryo.env         the paths above as shell variables
# With --elf PROGRAM (our Linux build of Belvane, say), the same for a copy of PROGRAM whose
# .qvversion section is rewritten to 1.0.5, with releases 1.0.7 and 1.0.9 made the same way.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
fixture_script="$here/../../updater/app/versioninfo/tests/make-pe-fixture.sh"

usage() { echo "usage: make-scenario.sh OUT [--elf PROGRAM]" >&2; exit 2; }
[ $# -ge 1 ] || usage
out="$1"; shift
elf=""
while [ $# -gt 0 ]; do
  case "$1" in
  --elf) [ $# -ge 2 ] || usage; elf="$2"; shift 2 ;;
  *) usage ;;
  esac
done
for tool in minisign python3 objcopy readelf cmake; do
  command -v "$tool" >/dev/null || { echo "make-scenario: $tool is missing" >&2; exit 2; }
done
if [ -n "$elf" ] && [ ! -f "$elf" ]; then
  echo "make-scenario: no program at $elf" >&2; exit 2
fi

mkdir -p "$out"
out="$(cd "$out" && pwd)"
rm -rf "$out/keys" "$out/pe" "$out/elf" "$out/www" "$out/build"
mkdir -p "$out/keys" "$out/build" "$out/www"

for k in yayinci baska; do
  minisign -G -W -f -p "$out/keys/$k.pub" -s "$out/keys/$k.key" >/dev/null
done

# A PE program file of version a.b.c.d (the updater reads it as a.b.d).
pe_release() { # VERSION OUT
  bash "$fixture_script" x86_64 version "$1" "$2"
}

# A copy of the ELF program whose .qvversion section carries version a.b.c.d.
elf_release() { # VERSION OUT
  cmake -DVERSION="$1" -DOUT="$out/build/qvversion.bin" -P "$here/../../cmake/WriteVersionBlock.cmake"
  # grep reads all of readelf's output: with -q it may stop early, and pipefail sees SIGPIPE.
  if readelf -S -W "$elf" | grep -F ' .qvversion ' >/dev/null; then
    objcopy --update-section .qvversion="$out/build/qvversion.bin" "$elf" "$2"
  else
    objcopy --add-section .qvversion="$out/build/qvversion.bin" \
      --set-section-flags .qvversion=readonly,data "$elf" "$2"
  fi
  chmod 755 "$2"
}

sign() { # FILE KEY [SIGNATURE]
  minisign -S -s "$out/keys/$2.key" -m "$1" -x "${3:-$1.minisig}" \
    -t "$(basename "$1") yayıncının imzası" >/dev/null </dev/null
}

# An offer: www/NAME/guncelleme.html redirects to www/NAME/surum.html, which offers VERSION
# for download as dosyalar/FILE, saved by the updater under CLIENT.
page() { # NAME VERSION FILE CLIENT
  local dir="$out/www/$1"
  mkdir -p "$dir/dosyalar"
  cat >"$dir/guncelleme.html" <<HTML
<HTML>
<HEAD>
<META NAME="qvRedirection" CONTENT="@BASE@/$1/surum.html">
<TITLE>Güncelleme</TITLE>
</HEAD>
<BODY><P>Güncelleme bilgisi taşındı.</P></BODY>
</HTML>
HTML
  cat >"$dir/surum.html" <<HTML
<HTML>
<HEAD>
<META NAME="qvProduct" CONTENT="Deneme Aracı">
<META NAME="qvAuthor" CONTENT="Deneme Yayıncı">
<META NAME="qvEmail" CONTENT="destek@example.invalid">
<META NAME="qvVersion" CONTENT="$2">
<META NAME="qvDownload" CONTENT="@BASE@/$1/dosyalar/$3">
<META NAME="qvClientSideName" CONTENT="$4">
<TITLE>Deneme Aracı $2</TITLE>
</HEAD>
<BODY><H1>Deneme Aracı $2</H1><P>Yeni sürümde hatalar giderildi.</P></BODY>
</HTML>
HTML
}

b="$out/build"
pe_release 1.0.0.5 "$b/tool-1.0.5.exe"
pe_release 1.0.0.6 "$b/tool-1.0.6.exe"
pe_release 1.0.0.7 "$b/tool-1.0.7.exe"
pe_release 1.0.0.9 "$b/tool-1.0.9.exe"

mkdir -p "$out/pe/Uygulama"
cp "$b/tool-1.0.5.exe" "$out/pe/Uygulama/tool.exe"
chmod 755 "$out/pe/Uygulama/tool.exe"
cp "$out/keys/yayinci.pub" "$out/pe/Uygulama/tool.exe.pub"

w="$out/www"
# pe: the good update to 1.0.7; pe-ileri: a further one to 1.0.9.
page pe 1.0.7 tool-1.0.7.exe tool.exe
cp "$b/tool-1.0.7.exe" "$w/pe/dosyalar/"; sign "$w/pe/dosyalar/tool-1.0.7.exe" yayinci
page pe-ileri 1.0.9 tool-1.0.9.exe tool.exe
cp "$b/tool-1.0.9.exe" "$w/pe-ileri/dosyalar/"; sign "$w/pe-ileri/dosyalar/tool-1.0.9.exe" yayinci
# pe-ayni: the installed version again, so no update is found.
page pe-ayni 1.0.5 tool-1.0.5.exe tool.exe
cp "$b/tool-1.0.5.exe" "$w/pe-ayni/dosyalar/"; sign "$w/pe-ayni/dosyalar/tool-1.0.5.exe" yayinci
# pe-bozuk: one byte of the signed file changed on the way.
page pe-bozuk 1.0.7 tool-1.0.7.exe tool.exe
cp "$b/tool-1.0.7.exe" "$w/pe-bozuk/dosyalar/"; sign "$w/pe-bozuk/dosyalar/tool-1.0.7.exe" yayinci
python3 - "$w/pe-bozuk/dosyalar/tool-1.0.7.exe" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[700] ^= 0x20
open(sys.argv[1], "wb").write(data)
PY
# pe-yanlis-anahtar: signed by another publisher.
page pe-yanlis-anahtar 1.0.7 tool-1.0.7.exe tool.exe
cp "$b/tool-1.0.7.exe" "$w/pe-yanlis-anahtar/dosyalar/"
sign "$w/pe-yanlis-anahtar/dosyalar/tool-1.0.7.exe" baska
# pe-eski: a genuine signed 1.0.6 offered as 1.0.7.
page pe-eski 1.0.7 tool-1.0.7.exe tool.exe
cp "$b/tool-1.0.6.exe" "$w/pe-eski/dosyalar/tool-1.0.7.exe"
sign "$w/pe-eski/dosyalar/tool-1.0.7.exe" yayinci

{
  printf 'SCENARIO=%q\n' "$out"
  printf 'PUBLISHER_KEY=%q\n' "$out/keys/yayinci.key"
  printf 'PE_PROGRAM=%q\n' "$out/pe/Uygulama/tool.exe"
  printf 'WWW=%q\n' "$w"
} >"$out/senaryo.env"

if [ -n "$elf" ]; then
  name="$(basename "$elf")"
  elf_release 1.0.0.5 "$b/$name-1.0.5"
  elf_release 1.0.0.7 "$b/$name-1.0.7"
  elf_release 1.0.0.9 "$b/$name-1.0.9"
  mkdir -p "$out/elf/Uygulama"
  cp "$b/$name-1.0.5" "$out/elf/Uygulama/$name"
  cp "$out/keys/yayinci.pub" "$out/elf/Uygulama/$name.pub"
  page elf 1.0.7 "$name-1.0.7" "$name"
  cp "$b/$name-1.0.7" "$w/elf/dosyalar/"; sign "$w/elf/dosyalar/$name-1.0.7" yayinci
  page elf-ileri 1.0.9 "$name-1.0.9" "$name"
  cp "$b/$name-1.0.9" "$w/elf-ileri/dosyalar/"; sign "$w/elf-ileri/dosyalar/$name-1.0.9" yayinci
  printf 'ELF_PROGRAM=%q\n' "$out/elf/Uygulama/$name" >>"$out/senaryo.env"
fi
rm -rf "$b"
echo "make-scenario: ready in $out"
