#!/usr/bin/env bash
# Records stages through OpenAL Soft's wave output (the game in window mode on SDL's dummy video driver, so
# it runs in real time with its sound on) and checks each recording: never clips, and never falls silent
# while the stage plays. Real time moves the frames, so the replay's outcome may differ; any ending will do.
set -u
bin="$1"
root="$2"
shift 2
stages=("$@")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for s in "${stages[@]}"; do
  mkdir -p "$work/$s"
  printf 'drivers=wave\n[wave]\nfile=%s\n' "$work/$s/out.wav" > "$work/$s/alsoft.conf"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_CONF="$work/$s/alsoft.conf" timeout 120 "$bin" \
    --play-script "$s" --input "$root/resources/GameScripts/replays/$s.success.txt" --frames 2000 \
    --data-dir "$work/$s/data" > "$work/$s/log" 2>&1 &
done
wait
bad=0
for s in "${stages[@]}"; do
  f="$work/$s/out.wav"
  if [ ! -s "$f" ]; then
    echo "$s: nothing recorded"; bad=1; continue
  fi
  len=$(sox --i -D "$f")
  pk=$(sox "$f" -n stats 2>&1 | awk '/^Pk lev dB/ {print $4}')
  if ! awk -v p="$pk" 'BEGIN {exit !(p < -0.1)}'; then echo "$s: peak $pk dBFS, the mix clips"; bad=1; fi
  # Half-second windows from the end of the fade-in to the stage's end (the last second fades out).
  t=0.8
  while awk -v t="$t" -v l="$len" 'BEGIN {exit !(t + 1.5 < l)}'; do
    rms=$(sox "$f" -n trim "$t" 0.5 stats 2>&1 | awk '/^RMS lev dB/ {print $4}')
    if ! awk -v r="$rms" 'BEGIN {exit !(r > -45)}'; then echo "$s: silent at $t s (RMS $rms dB)"; bad=1; fi
    t=$(awk -v t="$t" 'BEGIN {print t + 0.5}')
  done
  grep -q "I ScriptEnd" "$work/$s/log" || { echo "$s: the stage did not end"; bad=1; }
done
exit $bad
