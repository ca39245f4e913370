#!/usr/bin/env bash
# Renders a voicing file with a pre-roll through FluidSynth and checks what is heard: silence
# for the pre-roll (one measure of 4/4, two seconds at 120), sound once the chords start.
# Usage: render_check.sh QUARNEL_CLI WORK_FOLDER
set -euo pipefail
cli=$1
work=$2
soundfont=/usr/share/sounds/sf2/TimGM6mb.sf2
mkdir -p "$work"

printf '%s\r\n' DIVERS ';4/4;' ';1;' ';1;' ';1;' ';1;' ';#;' ';0;' ';1;' ';120;' ';1;' ';24;' \
  ';50;' ';100;' ';100;' ';0;' ';0;' ';0;' ';2;' ';100;' ';2;' ';0;' TABLES1 \
  ';1;1.1.1;C Maj;C 7M;;' ';2;2.1.1;;F 7M;;' FILTRE_VOICEUR TABLES2 ';0;1;1.1.1;' ';1;1;2.1.1;' \
  >"$work/rendu.zic2"
"$cli" export-voicing "$work/rendu.zic2" "$work/rendu.mid" --preroll >/dev/null
fluidsynth -ni -q -g 1 -F "$work/rendu.wav" -r 44100 "$soundfont" "$work/rendu.mid" >/dev/null 2>&1

amplitude() { # start, length, which line of sox stat
  sox "$work/rendu.wav" -n trim "$1" "$2" stat 2>&1 | awk -v what="$3" '$0 ~ what {print $NF}'
}
silence=$(amplitude 0 1.9 "Maximum amplitude")
sound=$(amplitude 2.05 1.5 "RMS +amplitude")
echo "pre-roll maximum amplitude $silence, then RMS amplitude $sound"
awk -v s="$silence" -v t="$sound" 'BEGIN { exit !(s < 0.001 && t > 0.005) }'
