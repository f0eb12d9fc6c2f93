#!/usr/bin/env bash
# Every committed clip has the loudness tools/make_sounds.sh levels to, and no clip clips.
set -u
root="$1"
target=$(awk -F= '/^TARGET_RMS=/ {print $2}' "$root/tools/make_sounds.sh")
limit=$(awk -F= '/^PEAK_LIMIT=/ {print $2}' "$root/tools/make_sounds.sh")
tolerance=1
bad=0
n=0
for f in "$root"/resources/Sounds/*.wav; do
  n=$((n + 1))
  read -r rms pk < <(sox "$f" -n stats 2>&1 | awk '/^RMS lev dB/ {r=$4} /^Pk lev dB/ {p=$4} END {print r, p}')
  if ! awk -v r="$rms" -v t="$target" -v d="$tolerance" 'BEGIN {exit !(r >= t - d && r <= t + d)}'; then
    echo "$(basename "$f"): RMS $rms dB, want $target +- $tolerance"
    bad=1
  fi
  if ! awk -v p="$pk" -v l="$limit" 'BEGIN {exit !(p <= l + 0.05)}'; then
    echo "$(basename "$f"): peak $pk dB above $limit"
    bad=1
  fi
done
[ "$n" -gt 0 ] || { echo "no clips in $root/resources/Sounds"; exit 1; }
exit $bad
