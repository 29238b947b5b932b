#!/usr/bin/env bash
# Makes Belvane's three bundled bell sounds from nothing but sox's synthesiser, so they carry no
# recording of anyone's. The .ogg files are committed; run this only to change them:
#   bash bell/sounds/make-sounds.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rate=22050
# Mono Vorbis at a modest quality keeps each file well under 200 KB.
encode=(-r "$rate" -c 1 -C 3)

calc() { awk "BEGIN { print $1 }"; }

# A bell-like tone: a fundamental with a few inharmonic partials that die away.
# tone FILE FREQUENCY LENGTH
tone() {
  local out="$1" f="$2" len="$3"
  sox -n -r "$rate" -c 1 "$work/p1.wav" synth "$len" sine "$f" vol 0.6
  sox -n -r "$rate" -c 1 "$work/p2.wav" synth "$len" sine "$(calc "$f * 2.01")" vol 0.25
  sox -n -r "$rate" -c 1 "$work/p3.wav" synth "$len" sine "$(calc "$f * 3.03")" vol 0.12
  sox -m -v 1 "$work/p1.wav" -v 1 "$work/p2.wav" -v 1 "$work/p3.wav" "$out" \
    fade l 0.004 "$len" "$(calc "$len - 0.004")"
}

# 1. School bell: an electric bell's clapper striking a metal gong about 16 times a second.
sox -n -r "$rate" -c 1 "$work/g1.wav" synth 4.8 sine 1870 vol 0.5
sox -n -r "$rate" -c 1 "$work/g2.wav" synth 4.8 sine 2630 vol 0.3
sox -n -r "$rate" -c 1 "$work/g3.wav" synth 4.8 sine 4410 vol 0.15
sox -m -v 1 "$work/g1.wav" -v 1 "$work/g2.wav" -v 1 "$work/g3.wav" "$work/gong.wav" \
  tremolo 16 95 overdrive 8 fade h 0.05 4.8 0.4
sox "$work/gong.wav" "${encode[@]}" "$here/okul-zili.ogg" norm -3

# 2. Chime: two bell tones, high then low, with a little room around them.
tone "$work/ding.wav" 659.26 2.2
tone "$work/dong.wav" 523.25 3.0
sox "$work/dong.wav" "$work/dong-late.wav" pad 0.75
sox -m -v 1 "$work/ding.wav" -v 1 "$work/dong-late.wav" "${encode[@]}" "$here/ding-dong.ogg" \
  reverb 40 pad 0 0.6 norm -3

# 3. End of the day: a short tune of our own in C major on the same bell tone, about ten
# seconds with its last note ringing out.
notes=(659.26 783.99 880.00 783.99 659.26 587.33 523.25 587.33
       659.26 783.99 1046.50 880.00 783.99 659.26 587.33 523.25)
lengths=(0.5 0.5 0.5 0.5 0.5 0.5 1.0 0.5
         0.5 0.5 0.5 0.5 0.5 0.5 0.5 1.8)
parts=()
for i in "${!notes[@]}"; do
  tone "$work/n$i.wav" "${notes[$i]}" "${lengths[$i]}"
  parts+=("$work/n$i.wav")
done
sox "${parts[@]}" "${encode[@]}" "$here/cikis-melodisi.ogg" reverb 50 norm -3

ls -l "$here"/*.ogg
