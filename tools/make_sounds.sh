#!/usr/bin/env bash
# Synthesises the game's sound clips into resources/Sounds/ with sox (mono, 16-bit; 22050 Hz, music 11025 Hz).
# The outputs are committed; run again only when a clip changes:
#   tools/make_sounds.sh              every clip
#   tools/make_sounds.sh NAME...      only these clips (noise-based clips differ at each run)
#
# Every clip is levelled to one loudness: RMS of TARGET_RMS dBFS (within LEVEL_TOLERANCE dB), peaks no
# higher than PEAK_LIMIT dBFS. tests/tools/SoundLevelTest checks the committed clips against the same
# figures.
#
# Names: se_* menu and system sounds; cue_* what a stage's player reacts to; act_* the player's action;
# sting_ok / sting_ng / sting_secret a stage's outcome; crowd_* reactions; vo_* synthetic calls;
# bgm_* music loops.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/resources/Sounds"
mkdir -p "$out"
TARGET_RMS=-18
PEAK_LIMIT=-1
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# level FILE: scales FILE to the target RMS, then limits its peaks (a soft limiter, then a hard ceiling).
level() {
  local f="$1" rms gain pk
  rms=$(sox "$f" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')
  gain=$(awk -v t="$TARGET_RMS" -v r="$rms" 'BEGIN {printf "%.2f", t - r}')
  sox "$f" -e floating-point -b 32 "$tmp/l.wav" gain "$gain" compand 0.001,0.05 -6,-6,0,-3 0 -90 0.001
  # The limiter lowers the RMS a little; one correction pass brings it back.
  rms=$(sox "$tmp/l.wav" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')
  gain=$(awk -v t="$TARGET_RMS" -v r="$rms" 'BEGIN {printf "%.2f", t - r}')
  sox "$tmp/l.wav" "$tmp/m.wav" gain "$gain"
  pk=$(sox "$tmp/m.wav" -n stats 2>&1 | awk '/^Pk lev dB/ {print $4}')
  if awk -v p="$pk" -v l="$PEAK_LIMIT" 'BEGIN {exit !(p > l)}'; then
    sox -D "$tmp/m.wav" -e signed-integer -b 16 "$f" compand 0.0005,0.02 -3,-3,0,-1.5 0 -90 0.0005 gain -n "$PEAK_LIMIT"
  else
    sox -D "$tmp/m.wav" -e signed-integer -b 16 "$f"
  fi
}

only=("$@")
made=()
# wanted NAME: whether this run makes the clip NAME.
wanted() {
  [ ${#only[@]} -eq 0 ] && return 0
  local n
  for n in "${only[@]}"; do [ "$n" = "$1" ] && return 0; done
  return 1
}

# clip NAME SOX-EFFECTS...: one synthesised clip (22050 Hz; float until it is levelled, so nothing clips).
clip() {
  local name="$1"
  shift
  wanted "$name" || return 0
  made+=("$out/$name.wav")
  sox -n -r 22050 -c 1 -e floating-point -b 32 "$out/$name.wav" "$@"
}

## Menus and system
clip se_ok synth 0.06 sine 880 synth 0.06 sine 1320 : synth 0.09 sine 1760 fade q 0.005 0.09 0.04
clip se_cursor synth 0.05 square 1200 fade q 0.003 0.05 0.03
clip se_cancel synth 0.07 triangle 660 : synth 0.09 triangle 440 fade q 0.005 0.09 0.05
clip se_click synth 0.02 square 2000 fade q 0.001 0.02 0.015
clip se_graph synth 0.6 sine 300-900 fade q 0.01 0.6 0.15
clip se_result synth 0.5 sine 523 sine 659 sine 784 remix - fade q 0.01 0.5 0.3
clip se_bell synth 0.8 sine 1046 fade q 0.002 0.8 0.7
clip se_don synth 0.15 sine 110-60 fade q 0.002 0.15 0.1
# Ball stages.
clip se_catch synth 0.08 noise lowpass 1200 fade q 0.002 0.08 0.06
clip se_pitching synth 0.25 noise bandpass 900 300 fade q 0.05 0.25 0.1
clip se_homerun synth 0.12 square 660 : synth 0.12 square 880 : synth 0.3 square 1320 fade q 0.005 0.3 0.2
clip se_down synth 0.25 triangle 600-200 fade q 0.005 0.25 0.1
clip se_laser synth 0.2 square 1800-400 fade q 0.002 0.2 0.1
# Calls: voice-like chirps (our own synthetic "voices").
clip vo_se-no synth 0.14 sawtooth 330 lowpass 1500 : synth 0.2 sawtooth 440 lowpass 1500 fade q 0.01 0.2 0.08
clip vo_yoisho synth 0.12 sawtooth 392 lowpass 1500 : synth 0.12 sawtooth 349 lowpass 1500 : \
  synth 0.18 sawtooth 294 lowpass 1500 fade q 0.01 0.18 0.08
clip se_hai synth 0.18 sawtooth 494 lowpass 1800 fade q 0.01 0.18 0.08
clip vo_hey synth 0.22 sawtooth 520-420 lowpass 1600 tremolo 18 40 fade q 0.01 0.22 0.08
clip vo_oh synth 0.35 sawtooth 300-240 lowpass 1200 fade q 0.02 0.35 0.15

## Cues: the thing a stage's player reacts to
# Bicycle bell: two quick bright rings.
clip cue_bell synth 0.12 sine 2100 sine 2900 remix - fade q 0.001 0.12 0.1 : \
  synth 0.3 sine 2100 sine 2900 remix - fade q 0.001 0.3 0.28
# Phone ringing: a warbling tone, twice.
clip cue_phone synth 0.35 sine 1400 tremolo 20 90 : synth 0.1 sine 0 : synth 0.35 sine 1400 tremolo 20 90 \
  fade q 0.005 0.8 0.02
# A referee's whistle.
clip cue_whistle synth 0.45 sine 3000 tremolo 30 30 fade q 0.01 0.45 0.08
# Knocks on a door.
clip cue_knock synth 0.06 sine 180-90 : synth 0.1 sine 0 : synth 0.06 sine 180-90 : synth 0.1 sine 0 : \
  synth 0.06 sine 180-90 fade q 0.001 0.38 0.02
# A car horn.
clip cue_horn synth 0.4 sawtooth 400 sawtooth 500 remix - lowpass 2000 fade q 0.01 0.4 0.05
# A station or shop chime: three falling notes.
clip cue_chime synth 0.25 sine 1318 fade q 0.002 0.25 0.2 : synth 0.25 sine 1046 fade q 0.002 0.25 0.2 : \
  synth 0.45 sine 784 fade q 0.002 0.45 0.4
# A clock's ticking.
clip cue_tick synth 0.02 square 2600 fade q 0.001 0.02 0.015 : synth 0.23 sine 0 : \
  synth 0.02 square 2200 fade q 0.001 0.02 0.015 : synth 0.23 sine 0
# Footsteps coming: soft thuds.
clip cue_steps synth 0.07 noise lowpass 500 fade q 0.002 0.07 0.05 : synth 0.15 sine 0 : \
  synth 0.07 noise lowpass 500 fade q 0.002 0.07 0.05 : synth 0.15 sine 0 : \
  synth 0.07 noise lowpass 500 fade q 0.002 0.07 0.05
# A short alert beep, like a timer or a door closing.
clip cue_beep synth 0.12 square 1000 : synth 0.08 sine 0 : synth 0.12 square 1000 : synth 0.08 sine 0 : \
  synth 0.12 square 1000 fade q 0.002 0.52 0.02
# Something starts: a drum roll into a hit.
clip cue_drumroll synth 0.6 noise bandpass 300 200 tremolo 24 80 : synth 0.25 sine 110-50 fade q 0.01 0.85 0.2
# A pop: a bubble, a cork, a sudden thing.
clip cue_pop synth 0.08 sine 600-1600 fade q 0.001 0.08 0.06
# Rising attention sweep (someone notices).
clip cue_rise synth 0.35 triangle 400-1400 fade q 0.01 0.35 0.05
# A dog's bark, from filtered noise and a falling tone.
clip cue_bark synth 0.12 sawtooth 700-350 lowpass 1500 : synth 0.1 sine 0 : synth 0.14 sawtooth 650-300 lowpass 1500 \
  fade q 0.005 0.36 0.04
# Water: a splash.
clip cue_splash synth 0.4 noise gain -8 highpass 800 lowpass 5000 fade q 0.005 0.4 0.35
# Wind or a train passing: a swelling rush.
clip cue_rush synth 1.0 brownnoise gain -8 highpass 200 fade q 0.4 1.0 0.5

## The player's action
clip act_step synth 0.12 noise bandpass 1500 1200 fade q 0.01 0.12 0.1
clip act_tap synth 0.04 sine 1500-900 fade q 0.001 0.04 0.03
clip act_jump synth 0.22 sine 300-900 fade q 0.005 0.22 0.08
clip act_clap synth 0.05 noise gain -8 highpass 1000 fade q 0.001 0.05 0.045
clip act_swish synth 0.2 noise bandpass 1500 1000 fade q 0.02 0.2 0.15
clip act_bow synth 0.25 triangle 500-300 fade q 0.01 0.25 0.1
clip act_hold synth 0.3 sine 220 sine 330 remix - fade q 0.02 0.3 0.1

## Outcomes
# Success: a bright rising "ta-da".
clip sting_ok synth 0.1 pluck C5 : synth 0.1 pluck E5 : synth 0.1 pluck G5 : synth 0.45 pluck C6 \
  fade q 0.002 0.75 0.3
# Failure: a sagging two-note "wah-wah" with a wobble.
clip sting_ng synth 0.3 sawtooth 330-300 lowpass 1200 tremolo 6 30 : synth 0.6 sawtooth 294-230 lowpass 1000 \
  tremolo 6 40 fade q 0.01 0.9 0.4
# Secret: a sparkle climbing over the success notes.
clip sting_secret synth 0.08 sine 1568 : synth 0.08 sine 1976 : synth 0.08 sine 2349 : synth 0.08 sine 3136 : \
  synth 0.5 sine 2637 sine 3136 remix - fade q 0.002 0.82 0.4
# Crowd reactions: a cheer (a swell of many voices) and a gasp-and-groan.
clip crowd_cheer synth 1.0 pinknoise bandpass 1400 1600 tremolo 11 40 fade q 0.1 1.0 0.5
clip crowd_groan synth 0.9 brownnoise lowpass 700 tremolo 5 50 fade q 0.08 0.9 0.5

## Music loops (11025 Hz to stay small): melody, bass and a light beat, mixed.
# seq OUT VOICE BEAT TOKENS...: notes "C4:1" (length in beats, "R" a rest) played with a sox synth voice.
seq() {
  local outf="$1" voice="$2" beat="$3" i=0 tok note len d
  shift 3
  local parts=()
  for tok in "$@"; do
    note="${tok%:*}"
    len="${tok#*:}"
    d=$(awk -v b="$beat" -v l="$len" 'BEGIN {printf "%.4f", b * l}')
    if [ "$note" = R ]; then
      sox -n -r 11025 -c 1 -e floating-point -b 32 "$tmp/s$i.wav" trim 0 "$d"
    else
      sox -n -r 11025 -c 1 -e floating-point -b 32 "$tmp/s$i.wav" synth "$d" "$voice" "$note" fade q 0.005 "$d" "$(awk -v d="$d" 'BEGIN {printf "%.4f", d * 0.6}')"
    fi
    parts+=("$tmp/s$i.wav")
    i=$((i + 1))
  done
  sox "${parts[@]}" "$outf"
}
# beat OUT BEAT BARS: kick on 1 and 3, a soft hat on every off-beat (4/4).
beat() {
  local outf="$1" b="$2" bars="$3" half
  half=$(awk -v b="$b" 'BEGIN {printf "%.4f", b / 2}')
  sox -n -r 11025 -c 1 -e floating-point -b 32 "$tmp/k.wav" synth "$half" sine 120-45 fade q 0.002 "$half" "$(awk -v h="$half" 'BEGIN {print h * 0.7}')"
  sox -n -r 11025 -c 1 -e floating-point -b 32 "$tmp/h.wav" synth "$half" noise gain -8 highpass 5000 fade q 0.001 0.03 0.02 gain -10
  sox -n -r 11025 -c 1 -e floating-point -b 32 "$tmp/z.wav" trim 0 "$half"
  local parts=() n
  for ((n = 0; n < bars; n++)); do parts+=("$tmp/k.wav" "$tmp/h.wav" "$tmp/z.wav" "$tmp/h.wav" "$tmp/k.wav" "$tmp/h.wav" "$tmp/z.wav" "$tmp/h.wav"); done
  sox "${parts[@]}" "$outf"
}
# song NAME BEAT MELODY-TOKENS -- BASS-TOKENS: mixes melody, bass (an octave pluck) and beat into a loop.
song() {
  local name="$1" b="$2"
  shift 2
  wanted "$name" || return 0
  made+=("$out/$name.wav")
  local mel=() bass=()
  while [ "$1" != -- ]; do mel+=("$1"); shift; done
  shift
  bass=("$@")
  seq "$tmp/mel.wav" pluck "$b" "${mel[@]}"
  seq "$tmp/bass.wav" triangle "$b" "${bass[@]}"
  local len bars
  len=$(sox --i -D "$tmp/mel.wav")
  bars=$(awk -v l="$len" -v b="$b" 'BEGIN {printf "%d", l / (b * 4) + 0.5}')
  beat "$tmp/beat.wav" "$b" "$bars"
  sox -m -v 0.5 "$tmp/mel.wav" -v 0.35 "$tmp/bass.wav" -v 0.25 "$tmp/beat.wav" -r 11025 -c 1 -e floating-point -b 32 "$out/$name.wav"
}

# Menus: a friendly walking tune (8 bars).
song bgm_title 0.3 \
  C5:1 E5:1 G5:1 E5:1 A5:1 G5:1 E5:2 F5:1 E5:1 D5:1 C5:1 D5:2 G4:2 \
  C5:1 E5:1 G5:1 C6:1 B5:1 A5:1 G5:2 A5:1 G5:1 F5:1 D5:1 C5:4 -- \
  C3:2 G3:2 A3:2 E3:2 F3:2 C3:2 G3:2 G3:2 C3:2 E3:2 G3:2 A3:2 F3:2 G3:2 C3:4
# Stages, bright: a bouncy, slightly silly march.
song bgm_stage_a 0.25 \
  G4:1 G4:1 C5:1 R:1 G4:1 G4:1 D5:1 R:1 E5:1 D5:1 C5:1 D5:1 E5:2 R:2 \
  A4:1 A4:1 D5:1 R:1 A4:1 A4:1 E5:1 R:1 F5:1 E5:1 D5:1 B4:1 C5:2 R:2 -- \
  C3:2 G3:2 C3:2 G3:2 C3:2 G3:2 C3:2 G3:2 D3:2 A3:2 D3:2 A3:2 G3:2 D3:2 C3:2 C3:2
# Stages, calm: an easy-going stroll.
song bgm_stage_b 0.35 \
  E5:2 D5:1 C5:1 D5:2 G4:2 A4:1 B4:1 C5:1 D5:1 E5:4 \
  F5:2 E5:1 D5:1 C5:2 A4:2 B4:1 C5:1 D5:1 B4:1 C5:4 -- \
  C3:4 G3:4 A3:4 E3:4 F3:4 C3:4 G3:4 C3:4
# Stages, tense: a tiptoeing minor figure, for waiting and keeping still.
song bgm_stage_c 0.3 \
  A4:1 R:1 C5:1 R:1 B4:1 R:1 E4:2 A4:1 R:1 C5:1 R:1 D5:1 C5:1 B4:2 \
  A4:1 R:1 C5:1 R:1 E5:1 R:1 D5:2 C5:1 B4:1 A4:1 G#4:1 A4:4 -- \
  A2:2 E3:2 A2:2 E3:2 A2:2 E3:2 E2:2 B2:2 A2:2 E3:2 A2:2 E3:2 D3:2 E3:2 A2:4

## Added for office
# An air conditioner's hum, looping: a low drone with a slow breath of air.
clip bgm_aircon synth 4 brownnoise lowpass 380 synth 4 sine mix 100 tremolo 0.5 20

## Added for vehicle
# A loud phone ringtone, looping: a bright two-note trill, twice, and a short gap.
clip bgm_bco_phone synth 0.08 square 1320 lowpass 3000 : synth 0.08 square 1760 lowpass 3000 : \
  synth 0.08 square 1320 lowpass 3000 : synth 0.08 square 1760 lowpass 3000 : synth 0.08 square 1320 lowpass 3000 : \
  synth 0.08 square 1760 lowpass 3000 : synth 0.3 sine 0 : synth 0.08 square 1320 lowpass 3000 : \
  synth 0.08 square 1760 lowpass 3000 : synth 0.08 square 1320 lowpass 3000 : synth 0.08 square 1760 lowpass 3000 : \
  synth 0.08 square 1320 lowpass 3000 : synth 0.08 square 1760 lowpass 3000 : synth 0.5 sine 0

## Added for studio
# A domino piece knocking the next one: a short wooden clack.
clip se_domino synth 0.05 noise bandpass 1800 600 fade q 0.001 0.05 0.04 : synth 0.03 sine 420-260 fade q 0.001 0.03 0.02

## Added for home
# A pencil stroke on paper: a short scratch of filtered noise.
clip se_move synth 0.09 pinknoise bandpass 2400 900 fade q 0.004 0.09 0.05


## Added for theater
# A sword slid home: a bright scrape and a click.
clip se_saya synth 0.18 noise bandpass 4000 1500 fade q 0.005 0.18 0.1 : synth 0.05 square 2200 lowpass 5000 \
  fade q 0.001 0.05 0.04
# A body down on the boards: a low thump with a dusty tail.
clip se_falldown synth 0.35 sine 110-40 synth 0.35 brownnoise mix fade q 0.003 0.35 0.3

## Added for tenniscourt
# Love music, looping: a slow, sweet waltz-like sway.
song bgm_love 0.4 \
  E5:2 G5:1 F5:2 D5:1 C5:2 E5:1 D5:3 E5:2 G5:1 A5:2 G5:1 F5:2 E5:1 C5:3 -- \
  C3:3 G3:3 A3:3 G3:3 C3:3 F3:3 G3:3 C3:3
# A court's short rally tune, played once (the court stops the looping channels): four quick bars.
song bgm_court 0.2 \
  C5:1 E5:1 G5:1 E5:1 F5:1 A5:1 G5:2 E5:1 G5:1 C6:1 G5:1 A5:1 B5:1 C6:2 -- \
  C3:2 G3:2 F3:2 G3:2 C3:2 E3:2 F3:2 C3:2

## Added for arcade
# An old arcade game's laser shot: a quick falling square zap.
clip se_invadershot synth 0.14 square 1800-300 lowpass 4000 fade q 0.001 0.14 0.06
# The saucer crossing the top of the screen: a warbling siren.
clip se_invaderufo synth 0.7 square 620 tremolo 9 70 lowpass 2200 fade q 0.02 0.7 0.15
# A ship blowing up: a crackling noise burst that dies away.
clip se_invaderexplosion synth 0.45 whitenoise lowpass 1600 tremolo 30 40 fade q 0.001 0.45 0.4

## Added for street
# A mallet swung through the air: a short low whoosh ending in a knock (the barrel stage's hammer).
clip se_sit synth 0.14 noise bandpass 700 600 fade q 0.01 0.14 0.1 : synth 0.06 triangle 220-120 fade q 0.002 0.06 0.04
# A springy hop: a quick rising boing (the barrel stage's jump).
clip se_jump synth 0.2 sine 250-750 fade q 0.005 0.2 0.06

## Added for rooftop
# A side-step out onto the ledge: a soft shoe scuff.
clip se_step1 synth 0.1 pinknoise bandpass 1100 800 fade q 0.005 0.1 0.08
# A side-step back to the middle: a lighter, higher tap.
clip se_step2 synth 0.07 pinknoise bandpass 2200 1000 fade q 0.003 0.07 0.05
# Slipping off the ledge: a long falling whistle.
clip se_fall synth 0.7 sine 1400-200 fade q 0.01 0.7 0.2

## Added for skydock
# Two robot parts locking together: a heavy clunk and a bright latch.
clip se_docking_succeed synth 0.12 square 160-90 lowpass 1800 fade q 0.002 0.12 0.08 : synth 0.12 sine 1320 fade q 0.002 0.12 0.1
# Head and legs crashing with nothing between them: a falling metal clang.
clip se_docking_miss synth 0.5 square 420-70 lowpass 2400 tremolo 24 50 fade q 0.002 0.5 0.42

## Added for station
# A train rolling in: a low rumble with a brake squeal on top, fading away.
clip se_trainarrive synth 2.2 brownnoise lowpass 400 tremolo 6 40 fade q 0.3 2.2 0.8 : synth 0.8 sine 2200-1900 fade q 0.1 0.8 0.4
# Train doors sliding: a short hiss of air.
clip se_dooropen2 synth 0.45 pinknoise bandpass 2500 1500 fade q 0.02 0.45 0.25
# A bump or doors banging on someone: a quick dull thud.
clip se_doortrapped synth 0.18 sine 160-60 synth 0.18 brownnoise mix fade q 0.002 0.18 0.12
# A shoe step on the platform.
clip se_move1 synth 0.12 noise bandpass 900 500 fade q 0.005 0.12 0.08

[ ${#made[@]} -gt 0 ] || { echo "no such clip: ${only[*]}" >&2; exit 1; }
for f in "${made[@]}"; do level "$f"; done
ls -l "${made[@]}"
