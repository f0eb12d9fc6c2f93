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
# Chart drawing: a rising sweep.
sox -n "${fmt[@]}" "$out/se_graph.wav" synth 0.6 sine 300-900 fade q 0.01 0.6 0.15 gain -12
# Verdict: a bright chord.
sox -n "${fmt[@]}" "$out/se_result.wav" synth 0.5 sine 523 sine 659 sine 784 remix - fade q 0.01 0.5 0.3 gain -10
# Bell: a struck tone with a long tail.
sox -n "${fmt[@]}" "$out/se_bell.wav" synth 0.8 sine 1046 fade q 0.002 0.8 0.7 gain -10
# Thump: a low hit.
sox -n "${fmt[@]}" "$out/se_don.wav" synth 0.15 sine 110-60 fade q 0.002 0.15 0.1 gain -4
# Catch, pitch, swing and home run for the ball stages.
sox -n "${fmt[@]}" "$out/se_catch.wav" synth 0.08 noise lowpass 1200 fade q 0.002 0.08 0.06 gain -8
sox -n "${fmt[@]}" "$out/se_pitching.wav" synth 0.25 noise bandpass 900 300 fade q 0.05 0.25 0.1 gain -10
sox -n "${fmt[@]}" "$out/se_homerun.wav" synth 0.12 square 660 : synth 0.12 square 880 : synth 0.3 square 1320 \
  fade q 0.005 0.3 0.2 gain -16
# Down and laser effects.
sox -n "${fmt[@]}" "$out/se_down.wav" synth 0.25 triangle 600-200 fade q 0.005 0.25 0.1 gain -8
sox -n "${fmt[@]}" "$out/se_laser.wav" synth 0.2 square 1800-400 fade q 0.002 0.2 0.1 gain -16
# Calls: two-syllable and one-syllable voice-like chirps (our own synthetic "voices").
sox -n "${fmt[@]}" "$out/vo_se-no.wav" synth 0.14 sawtooth 330 lowpass 1500 : synth 0.2 sawtooth 440 lowpass 1500 \
  fade q 0.01 0.2 0.08 gain -10
sox -n "${fmt[@]}" "$out/vo_yoisho.wav" synth 0.12 sawtooth 392 lowpass 1500 : synth 0.12 sawtooth 349 lowpass 1500 : \
  synth 0.18 sawtooth 294 lowpass 1500 fade q 0.01 0.18 0.08 gain -10
sox -n "${fmt[@]}" "$out/se_hai.wav" synth 0.18 sawtooth 494 lowpass 1800 fade q 0.01 0.18 0.08 gain -10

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
