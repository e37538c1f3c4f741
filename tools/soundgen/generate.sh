#!/usr/bin/env bash
# Makes the game's sounds: short effects (decoded whole when loaded) and the music tracks
# (decoded piece by piece while they play), all Ogg Vorbis, 22050 Hz mono.
#
#   tools/soundgen/generate.sh [OUTPUT_RESOURCES_FOLDER]
#
# Writes OUTPUT/data/share/main/sounds/*.ogg and OUTPUT/data/share/main/music/*.ogg (default
# OUTPUT: the project's Resources folder). The bytes are the same on every run: sox runs with
# -R (no random dither) and oggenc with a fixed serial number per file.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-"$here/../../Resources"}
sounds="$out/data/share/main/sounds"
music="$out/data/share/main/music"
mkdir -p "$sounds" "$music"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

RATE=22050
SOX=(sox -R -V1)
FORMAT=(-r "$RATE" -c 1 -b 16)
serial=1000

# encode NAME.wav -> DIR/NAME.ogg with the next serial number
encode() {
    serial=$((serial + 1))
    oggenc -Q -q 3 -s "$serial" "$work/$2.wav" -o "$1/$2.ogg"
}

# note FILE SECONDS FREQUENCY VOLUME [sox synth type]: one plucked or shaped note
note() {
    local file=$1 len=$2 freq=$3 vol=$4 kind=${5:-pluck}
    "${SOX[@]}" -n "${FORMAT[@]}" "$file" synth "$len" "$kind" "$freq" fade q 0.005 "$len" "$(awk -v l="$len" "BEGIN { print l * 0.7 }")" vol "$vol"
}

# --- effects -------------------------------------------------------------------------------
# A cell marked filled: a bright short pluck.
note "$work/fulltileclick.wav" 0.09 1320 0.6
# A cell marked empty: softer and lower.
note "$work/emptytileclick.wav" 0.08 660 0.5 triangle
# A wrong cell: a low buzz that falls.
"${SOX[@]}" -n "${FORMAT[@]}" "$work/errorclick.wav" synth 0.28 square 220-140 fade q 0.005 0.28 0.12 vol 0.3
# A button: a very short tick.
note "$work/click.wav" 0.04 1760 0.5 sine
# A hint: a rising sparkle.
"${SOX[@]}" -n "${FORMAT[@]}" "$work/hint.wav" synth 0.45 sine 900-2400 fade q 0.01 0.45 0.25 vol 0.4
# A level appears: two soft chimes.
note "$work/chime1.wav" 0.25 784 0.45 sine
note "$work/chime2.wav" 0.45 1175 0.45 sine
"${SOX[@]}" "$work/chime1.wav" "$work/chime2.wav" "$work/levelshow.wav"
# A level won: a rising major arpeggio and a held chord.
for f in 523.25 659.25 783.99; do note "$work/win-$f.wav" 0.16 "$f" 0.55; done
"${SOX[@]}" -m -v 0.4 "$work/win-523.25.wav" -v 0.4 "$work/win-659.25.wav" -v 0.4 "$work/win-783.99.wav" "$work/win-mix.wav"
note "$work/win-top.wav" 0.9 1046.5 0.4
"${SOX[@]}" -m "$work/win-top.wav" -v 0.5 "$work/win-mix.wav" "$work/win-end.wav"
"${SOX[@]}" "$work/win-523.25.wav" "$work/win-659.25.wav" "$work/win-783.99.wav" "$work/win-end.wav" "$work/levelwin.wav"
# A level lost: a slow falling minor line.
for f in 392.00 311.13 261.63 196.00; do note "$work/lose-$f.wav" 0.32 "$f" 0.5 triangle; done
"${SOX[@]}" "$work/lose-392.00.wav" "$work/lose-311.13.wav" "$work/lose-261.63.wav" "$work/lose-196.00.wav" "$work/levelloose.wav"

for name in fulltileclick emptytileclick errorclick click hint levelshow levelwin levelloose; do
    encode "$sounds" "$name"
done

# --- music ---------------------------------------------------------------------------------
# track NAME BEAT "MELODY" "BASS": notes as frequencies in Hz (0 is a rest), one per beat for
# the melody and one per four beats for the bass; the tune is played twice.
track() {
    local name=$1 beat=$2 melody=$3 bass=$4 i=0 parts=() bassparts=()
    for f in $melody; do
        i=$((i + 1))
        if [ "$f" = 0 ]; then
            "${SOX[@]}" -n "${FORMAT[@]}" "$work/$name-m$i.wav" trim 0 "$beat"
        else
            note "$work/$name-m$i.wav" "$beat" "$f" 0.5
        fi
        parts+=("$work/$name-m$i.wav")
    done
    i=0
    for f in $bass; do
        i=$((i + 1))
        note "$work/$name-b$i.wav" "$(awk -v b="$beat" "BEGIN { print b * 4 }")" "$f" 0.3 triangle
        bassparts+=("$work/$name-b$i.wav")
    done
    "${SOX[@]}" "${parts[@]}" "${parts[@]}" "$work/$name-melody.wav"
    "${SOX[@]}" "${bassparts[@]}" "${bassparts[@]}" "$work/$name-bass.wav"
    "${SOX[@]}" -m "$work/$name-melody.wav" "$work/$name-bass.wav" "$work/$name-mix.wav"
    "${SOX[@]}" "$work/$name-mix.wav" "$work/$name.wav" fade q 0.05 -0 1.5
}

# C major, calm.
track track1 0.3 \
    "523 659 784 659 587 523 587 659 698 659 587 523 494 523 587 0
     523 659 784 880 784 659 587 523 587 659 587 523 494 440 494 523" \
    "131 175 196 131 131 175 196 131"
# A minor, a little faster.
track track2 0.24 \
    "440 523 659 523 440 523 659 784 698 659 587 523 494 523 587 659
     440 523 659 880 784 659 587 523 494 440 494 523 494 440 415 440" \
    "110 147 165 110 110 147 165 110"

for name in track1 track2; do
    encode "$music" "$name"
done
