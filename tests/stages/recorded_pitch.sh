#!/usr/bin/env bash
# Records a fixture script that plays one bell at pitch 1, 2 and 0.5 through OpenAL Soft's wave output (the
# game in window mode on SDL's dummy video driver) and checks that the pitch resamples the clip: the tone's
# frequency follows the pitch, in that order.
set -u
bin="$1"
root="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf 'drivers=wave\n[wave]\nfile=%s\n' "$work/out.wav" > "$work/alsoft.conf"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_CONF="$work/alsoft.conf" timeout 60 "$bin" \
  --resources "$root/tests/stages/fixtures/gauge" --play-script gauge_pitch --frames 1200 \
  --data-dir "$work/data" > "$work/log" 2>&1
[ -s "$work/out.wav" ] || { echo "nothing recorded"; cat "$work/log"; exit 1; }
len=$(sox --i -D "$work/out.wav")
# The rough frequency of every loud tenth of a second, one per line.
t=0
: > "$work/freqs"
while awk -v t="$t" -v l="$len" 'BEGIN {exit !(t + 0.1 < l)}'; do
  stats=$(sox "$work/out.wav" -n trim "$t" 0.1 remix - stat 2>&1)
  rms=$(echo "$stats" | awk '/^RMS +amplitude/ {print $3}')
  if awk -v r="$rms" 'BEGIN {exit !(r > 0.01)}'; then
    echo "$stats" | awk '/^Rough +frequency/ {print $3}' >> "$work/freqs"
  fi
  t=$(awk -v t="$t" 'BEGIN {print t + 0.1}')
done
# The loud windows fall into bands around 1046, 2092 and 523 Hz, one after the other.
awk '
  function band(f) { if (f > 940 && f < 1150) return 1; if (f > 1880 && f < 2300) return 2; if (f > 470 && f < 575) return 3; return 0 }
  { b = band($1); if (b && b != last) { seq = seq b; last = b } }
  END { if (seq != "123") { print "tone bands in order: " seq " (want 123)"; exit 1 } }
' "$work/freqs" || { cat "$work/freqs"; exit 1; }
