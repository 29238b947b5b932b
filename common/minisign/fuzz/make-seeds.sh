#!/usr/bin/env bash
# make-seeds.sh OUTDIR: seeds for the signature fuzzer, made with minisign. Each seed is a public
# key file, a NUL byte, then a signature file (both kinds) over the harness's fixed message.
set -euo pipefail
out="$1"
command -v minisign >/dev/null || { echo "make-seeds: minisign is missing" >&2; exit 2; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf 'Travune' >"$work/message"
minisign -G -W -f -p "$work/k.pub" -s "$work/k.key" >/dev/null
minisign -S -s "$work/k.key" -m "$work/message" -x "$work/ED.minisig" -t "sürüm 1.0.7" >/dev/null
minisign -S -l -s "$work/k.key" -m "$work/message" -x "$work/Ed.minisig" -t "sürüm 1.0.7" >/dev/null
for kind in ED Ed; do
  { cat "$work/k.pub"; printf '\0'; cat "$work/$kind.minisig"; } >"$out/$kind.seed"
done
