#!/usr/bin/python3
"""Reads back the accompaniment of the voicing file with an independent parser (mido): every
pattern over a 4/4 grid with a measure of two chords, a 3/4 and a 6/8 grid, the bass line, the
drums and the count-in. The expected notes are written out by hand, tick for tick.

Usage: check_accompaniment.py QUARNEL_CLI WORK_FOLDER
"""
import json
import os
import subprocess
import sys

import mido

from fichier_grille import write_grid

CLI = sys.argv[1]
WORK = sys.argv[2]
os.makedirs(WORK, exist_ok=True)
failures = []


def grid_file(name, metre, lines, end, extra_divers=()):
    """A grid file: lines are (position, chord), in C major; `end` is the last line played.
    `extra_divers` are DIVERS lines after the 21 every file has."""
    fields = [metre, "1", "1", "1", "1", "#", "0", "1", "120", "1", str(end), "50", "100", "100",
              "0", "0", "0", str(len(lines) + 1), "100", "2", "0"] + list(extra_divers)
    rows = [(pos, "C Maj" if i == 0 else "", chord, "") for i, (pos, chord) in enumerate(lines)]
    return write_grid(os.path.join(WORK, name), fields, rows)


def run(*args):
    r = subprocess.run([CLI] + list(args), capture_output=True, text=True)
    return r.returncode, r.stdout, r.stderr


def notes(path):
    """{track name: sorted [(channel, note, start, length, velocity)]}; the metronome's track,
    which has no name, is "clics". A note struck again before its end is a failure."""
    result = {}
    for track in mido.MidiFile(path).tracks:
        name, tick, sounding, found = "clics", 0, {}, []
        for m in track:
            tick += m.time
            if m.type == "track_name":
                name = m.name
            elif m.type == "note_on" and m.velocity > 0:
                if (m.channel, m.note) in sounding:
                    failures.append("%s: %s: note %d struck again at %d while sounding"
                                    % (path, name, m.note, tick))
                sounding[(m.channel, m.note)] = (tick, m.velocity)
            elif m.type in ("note_off", "note_on"):
                start, velocity = sounding.pop((m.channel, m.note), (None, None))
                if start is None:
                    failures.append("%s: %s: note %d ended at %d, never struck" % (path, name, m.note, tick))
                    continue
                found.append((m.channel, m.note, start, tick - start, velocity))
        if sounding:
            failures.append("%s: %s: notes never ended %s" % (path, name, sorted(sounding)))
        if found or name != "clics":
            result[name] = sorted(found)
    return result


def strike(chord, start, length, channel=0, velocity=100):
    return [(channel, n, start, length, velocity) for n in chord]


def one_by_one(sequence, start, channel=0, velocity=100):
    """Notes on consecutive eighths, each 168 ticks long."""
    return [(channel, n, start + 192 * k, 168, velocity) for k, n in enumerate(sequence)]


def bass(*notes_):
    """(note, start, length) on channel 2, the channel after the voicing's."""
    return [(1, n, s, l, 100) for n, s, l in notes_]


def drums(measures, slots, kick, snare, start=0):
    """Kick and snare by slot of the measure (eighths), the closed hi-hat on every eighth."""
    out = []
    for m in range(measures):
        for s in range(slots):
            t = start + (m * slots + s) * 192
            if s in kick:
                out.append((9, 36, t, 168, 100))
            if s in snare:
                out.append((9, 38, t, 168, 90))
            out.append((9, 42, t, 168, 70))
    return out


def clicks(start, beats, length=360):
    """Count-in clicks with the metronome's default sound (37): the first accented."""
    return [(9, 37, start + t, length, 100 if k == 0 else 75) for k, t in enumerate(beats)]


def shifted(events, by):
    return [(c, n, s + by, l, v) for c, n, s, l, v in events]


def check(name, grid, options, expected):
    out = os.path.join(WORK, "".join(c if c.isalnum() else "_" for c in name) + ".mid")
    code, stdout, stderr = run("export-voicing", grid, out, *options)
    if code != 0:
        failures.append("%s: exit %d: %s" % (name, code, stderr))
        return
    got = notes(out)
    for track, want in expected.items():
        want = sorted(want)
        have = got.get(track)
        if have is None:
            failures.append("%s: no track %s (tracks %s)" % (name, track, sorted(got)))
        elif have != want:
            missing = [e for e in want if e not in have][:4]
            extra = [e for e in have if e not in want][:4]
            failures.append("%s: %s: missing %s, unexpected %s" % (name, track, missing, extra))
    for track in got:
        if track not in expected:
            failures.append("%s: unexpected track %s" % (name, track))


V = "Tramel__Voicing"
B = "Tramel__Basse"
D = "Tramel__Batterie"

# ---- 4/4: one chord a measure, then measure 3 shared by two chords; line 5 ends the last one.
# Voicings in the tessitura from c, from the top row down.
DM7, G7, C7M, A7 = (69, 65, 62, 60), (71, 67, 65, 62), (71, 67, 64, 60), (69, 67, 64, 61)
g44 = grid_file("quatre.zic2", "4/4", [("1.1.1", "D m7"), ("2.1.1", "G 7"), ("3.1.1", "C 7M"),
                                       ("3.3.1", "A 7"), ("4.1.1", "D m7")], end=4)
held44 = strike(DM7, 0, 1512) + strike(G7, 1536, 1512) + strike(C7M, 3072, 744) + strike(A7, 3840, 744)
quarters44 = ([e for t in (0, 384, 768, 1152) for e in strike(DM7, t, 360)] +
              [e for t in (1536, 1920, 2304, 2688) for e in strike(G7, t, 360)] +
              strike(C7M, 3072, 360) + strike(C7M, 3456, 360) +
              strike(A7, 3840, 360) + strike(A7, 4224, 360))
# Roots C2..B2: d 38, g 43, c 36, a 45; the voicing on beats 2 and 4.
chords_only44 = (strike(DM7, 384, 360) + strike(DM7, 1152, 360) + strike(G7, 1920, 360) +
                 strike(G7, 2688, 360) + strike(C7M, 3456, 360) + strike(A7, 4224, 360))
pattern_bass44 = [(0, n, t, 360, 100) for n, t in ((38, 0), (38, 768), (43, 1536), (43, 2304),
                                                     (36, 3072), (45, 3840))]
arpeggio44 = (one_by_one([60, 62, 65, 69] * 2, 0) + one_by_one([62, 65, 67, 71] * 2, 1536) +
              one_by_one([60, 64, 67, 71], 3072) + one_by_one([61, 64, 67, 69], 3840))
# Root on 1, fifth on 3, a semitone into the next root on 4: d a g#, g d c#; c then g# (a half
# measure: the approach takes the fifth's place); a e, the last chord, with nothing to approach.
line44 = bass((38, 0, 744), (45, 768, 360), (44, 1152, 360), (43, 1536, 744), (50, 2304, 360),
              (37, 2688, 360), (36, 3072, 360), (44, 3456, 360), (45, 3840, 360), (52, 4224, 360))
drums44 = drums(3, 8, kick={0, 4}, snare={2, 6})

check("4/4 held", g44, [], {V: held44})
check("4/4 quarters", g44, ["--comping", "quarters"], {V: quarters44})
check("4/4 bass-chords", g44, ["--comping", "bass-chords"], {V: chords_only44 + pattern_bass44})
check("4/4 arpeggio", g44, ["--comping", "arpeggio"], {V: arpeggio44})
check("4/4 held with the bass line", g44, ["--bass"], {V: held44, B: line44})
check("4/4 drums", g44, ["--drums"], {V: held44, D: drums44})
# The band: the pattern's bass notes are left to the bass line; two measures of clicks after the
# silent pre-roll, so everything starts at 1536 + 2 x 1536.
clicks44 = clicks(1536, [0, 384, 768, 1152]) + clicks(3072, [0, 384, 768, 1152])
check("4/4 band", g44, ["--comping", "bass-chords", "--bass", "--drums", "--count-in", "2",
                        "--preroll"],
      {V: shifted(chords_only44, 4608), B: shifted(line44, 4608), D: shifted(drums44, 4608),
       "clics": clicks44})
# With the metronome: its four clicks of the pre-roll, the count-in, then its own four a measure.
check("4/4 metronome and count-in", g44, ["--metronome", "--count-in", "1"],
      {V: shifted(held44, 3072),
       "clics": [(9, 37, 384 * k, 360, 100) for k in range(4)] + clicks(1536, [0, 384, 768, 1152]) +
                [(9, 37, 3072 + 384 * k, 360, 100 if k % 4 == 0 else 75) for k in range(12)]})
check("4/4 bass line on channel 10's neighbour", g44, ["--bass", "--channel", "9"],
      {V: [(8,) + e[1:] for e in held44], B: [(10,) + e[1:] for e in line44]})

# ---- 3/4: C, then G 7, a measure each.
C3, G73 = (67, 64, 60), (71, 67, 65, 62)
g34 = grid_file("trois.zic2", "3/4", [("1.1.1", "C"), ("2.1.1", "G 7"), ("3.1.1", "C")], end=2)
pattern_bass34 = [(0, 36, 0, 360, 100), (0, 43, 1152, 360, 100)]
chords34 = lambda length: (strike(C3, 384, length) + strike(C3, 768, length) +
                           strike(G73, 1536, length) + strike(G73, 1920, length))
check("3/4 quarters", g34, ["--comping", "quarters"],
      {V: [e for t in (0, 384, 768) for e in strike(C3, t, 360)] +
          [e for t in (1152, 1536, 1920) for e in strike(G73, t, 360)]})
check("3/4 bass-chords", g34, ["--comping", "bass-chords"], {V: pattern_bass34 + chords34(360)})
check("3/4 waltz", g34, ["--comping", "waltz"], {V: pattern_bass34 + chords34(168)})
check("3/4 arpeggio", g34, ["--comping", "arpeggio"],
      {V: one_by_one([60, 64, 67] * 2, 0) + one_by_one([62, 65, 67, 71, 62, 65], 1152)})
# c g then g# above the next root g; g d, the last chord.
check("3/4 bass line and drums", g34, ["--bass", "--drums"],
      {V: strike(C3, 0, 1128) + strike(G73, 1152, 1128),
       B: bass((36, 0, 360), (43, 384, 360), (44, 768, 360), (43, 1152, 360), (50, 1536, 744)),
       D: drums(2, 6, kick={0}, snare={2, 4})})
check("3/4 count-in after the pre-roll", g34, ["--count-in", "1", "--preroll"],
      {V: strike(C3, 2688, 1128) + strike(G73, 3840, 1128), "clics": clicks(1536, [0, 384, 768])})

# ---- 6/8: C and F half a measure each, then G a whole measure. Beats are dotted quarters.
C6, F6, G6 = (67, 64, 60), (69, 65, 60), (71, 67, 62)
g68 = grid_file("six.zic2", "6/8", [("1.1", "C"), ("1.4", "F"), ("2.1", "G"), ("3.1", "C")], end=3)
bass_chords68 = ([(0, 36, 0, 168, 100)] + strike(C6, 192, 168) + strike(C6, 384, 168) +
                 [(0, 41, 576, 168, 100)] + strike(F6, 768, 168) + strike(F6, 960, 168) +
                 [(0, 43, 1152, 168, 100)] + strike(G6, 1344, 168) + strike(G6, 1536, 168) +
                 [(0, 43, 1728, 168, 100)] + strike(G6, 1920, 168) + strike(G6, 2112, 168))
check("6/8 held", g68, [], {V: strike(C6, 0, 552) + strike(F6, 576, 552) + strike(G6, 1152, 1128)})
check("6/8 quarters", g68, ["--comping", "quarters"],
      {V: strike(C6, 0, 552) + strike(F6, 576, 552) + strike(G6, 1152, 552) + strike(G6, 1728, 552)})
check("6/8 bass-chords", g68, ["--comping", "bass-chords"], {V: bass_chords68})
check("6/8 arpeggio", g68, ["--comping", "arpeggio"],
      {V: one_by_one([60, 64, 67], 0) + one_by_one([60, 65, 69], 576) +
          one_by_one([62, 67, 71] * 2, 1152)})
# A chord one beat long has its root only; G has its fifth on the second beat.
check("6/8 bass line, drums and count-in", g68, ["--bass", "--drums", "--count-in", "1"],
      {V: shifted(strike(C6, 0, 552) + strike(F6, 576, 552) + strike(G6, 1152, 1128), 1152),
       B: shifted(bass((36, 0, 552), (41, 576, 552), (43, 1152, 552), (50, 1728, 552)), 1152),
       D: shifted(drums(2, 6, kick={0}, snare={3}), 1152),
       "clics": clicks(0, [0, 576])})
# A waltz stored with a grid in 6/8 plays as bass and chords; asked for by name, it is refused.
g68_waltz = grid_file("six_valse.zic2", "6/8", [("1.1", "C"), ("1.4", "F"), ("2.1", "G"),
                                                ("3.1", "C")], end=3, extra_divers=["4", "0", "0", "0"])
check("6/8 stored waltz", g68_waltz, [], {V: bass_chords68})
code, _, stderr = run("export-voicing", g68, os.path.join(WORK, "refus.mid"), "--comping", "waltz")
if code != 2 or "3/4" not in stderr or os.path.exists(os.path.join(WORK, "refus.mid")):
    failures.append("waltz in 6/8: exit %d, %s" % (code, stderr))

# ---- Settings stored with the grid: arpeggio, the bass line, two measures of count-in.
g_stored = grid_file("reglages.zic2", "4/4", [("1.1.1", "D m7"), ("2.1.1", "G 7"), ("3.1.1", "C 7M"),
                                             ("3.3.1", "A 7"), ("4.1.1", "D m7")], end=4,
                     extra_divers=["3", "1", "0", "2"])
check("stored settings", g_stored, [],
      {V: shifted(arpeggio44, 3072), B: shifted(line44, 3072),
       "clics": clicks(0, [0, 384, 768, 1152]) + clicks(1536, [0, 384, 768, 1152])})

# ---- Every root, with minor seventh flat five chords among them: the bass line's first note is
# the root, the note half-way the chord's own fifth, the last a semitone from the next root; all
# within E1..G3.
NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
order = [0, 5, 10, 3, 8, 1, 6, 11, 4, 9, 2, 7, 0]
kinds = ["7", "m7", "m7b5", "7M"]
lines = [("%d.1.1" % (k + 1), "%s %s" % (NAMES[r], kinds[k % 4])) for k, r in enumerate(order)]
g_roots = grid_file("racines.zic2", "4/4", lines, end=len(lines) - 1)
out = os.path.join(WORK, "racines.mid")
code, _, stderr = run("export-voicing", g_roots, out, "--bass")
if code != 0:
    failures.append("every root: exit %d: %s" % (code, stderr))
else:
    line = notes(out)[B]
    for k in range(len(lines) - 2):
        measure = [n for s, n in sorted((s, n) for _, n, s, _, _ in line)
                   if 1536 * k <= s < 1536 * (k + 1)]
        root = order[k]
        fifth = (root + (6 if kinds[k % 4] == "m7b5" else 7)) % 12
        target = order[k + 1]
        if len(measure) != 3 or measure[0] % 12 != root or measure[1] % 12 != fifth or \
                (measure[2] - target) % 12 not in (1, 11):
            failures.append("every root: measure %d (%s): %s" % (k + 1, lines[k][1], measure))
    outside = [n for _, n, _, _, _ in line if not 28 <= n <= 55]
    if outside:
        failures.append("every root: notes outside E1..G3: %s" % outside)

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
