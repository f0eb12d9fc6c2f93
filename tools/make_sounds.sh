#!/usr/bin/env bash
# Synthesises the game's small sound clips into resources/Sounds/ with sox (mono, 22050 Hz, 16-bit).
# The outputs are committed; run again only when a clip changes.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/resources/Sounds"
mkdir -p "$out"
fmt=(-r 22050 -c 1 -b 16)

# Menu confirm: two rising notes.
sox -n "${fmt[@]}" "$out/se_ok.wav" synth 0.06 sine 880 synth 0.06 sine 1320 : synth 0.09 sine 1760 \
  fade q 0.005 0.09 0.04 gain -6
# Cursor move: one short blip.
sox -n "${fmt[@]}" "$out/se_cursor.wav" synth 0.05 square 1200 fade q 0.003 0.05 0.03 gain -14
# Cancel: a falling pair.
sox -n "${fmt[@]}" "$out/se_cancel.wav" synth 0.07 triangle 660 : synth 0.09 triangle 440 fade q 0.005 0.09 0.05 gain -6
# Click: a very short tick.
sox -n "${fmt[@]}" "$out/se_click.wav" synth 0.02 square 2000 fade q 0.001 0.02 0.015 gain -12
# Title music: a short looping phrase of plucked notes (11025 Hz to stay small).
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
i=0
for note in C4 E4 G4 E4 A4 G4 E4 D4; do
  sox -n -r 11025 -c 1 -b 16 "$tmp/n$i.wav" synth 0.25 pluck "$note" fade q 0.005 0.25 0.1 gain -8
  i=$((i + 1))
done
sox "$tmp"/n{0..7}.wav "$out/bgm_title.wav"
ls -l "$out"
