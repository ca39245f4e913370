#!/usr/bin/python3
"""Reads back every kind of MIDI file quarnel-cli writes with an independent parser (mido) and
compares the whole event list with what the files must hold.

Usage: check_midi_files.py QUARNEL_CLI WORK_FOLDER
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


def grid_file(name, metre, lines, settings=None):
    """A grid file: lines are (position, key, chord, scale); settings override DIVERS fields."""
    divers = {"metre": metre, "tessitura": "0", "octave": "1", "tempo": "120", "start": "1",
              "end": "24", "volume": "50", "instrument": "100", "dynamics": "100",
              "program": "0", "volume_on": "0", "program_on": "0", "metronome_volume": "100",
              "metronome_sound": "2", "preroll": "0"}
    divers.update(settings or {})
    d = divers
    fields = [d["metre"], "1", "1", "1", "1", "#", d["tessitura"], d["octave"], d["tempo"],
              d["start"], d["end"], d["volume"], d["instrument"], d["dynamics"], d["program"],
              d["volume_on"], d["program_on"], str(max(len(lines), 2)), d["metronome_volume"],
              d["metronome_sound"], d["preroll"]]
    return write_grid(os.path.join(WORK, name), fields, lines)


def run(*args):
    r = subprocess.run([CLI] + list(args), capture_output=True, text=True)
    if r.returncode != 0:
        raise SystemExit("quarnel-cli %s failed (%d): %s" % (" ".join(args), r.returncode, r.stderr))
    return json.loads(r.stdout)


def events(path):
    """(track, type, channel, note or control, velocity or value, absolute tick, text) per event,
    end-of-track left out after checking there is exactly one, last, in every track."""
    midi = mido.MidiFile(path)
    result = []
    for number, track in enumerate(midi.tracks):
        tick = 0
        ends = [i for i, m in enumerate(track) if m.type == "end_of_track"]
        if ends != [len(track) - 1]:
            failures.append("%s: track %d: end of track at %s of %d" % (path, number, ends, len(track)))
        for m in track:
            tick += m.time
            if m.type == "end_of_track":
                continue
            if m.type in ("note_on", "note_off"):
                result.append((number, m.type, m.channel, m.note, m.velocity, tick, None))
            elif m.type == "control_change":
                result.append((number, m.type, m.channel, m.control, m.value, tick, None))
            elif m.type == "program_change":
                result.append((number, m.type, m.channel, m.program, None, tick, None))
            elif m.type in ("track_name",):
                result.append((number, m.type, None, None, None, tick, m.name))
            elif m.type == "text":
                result.append((number, m.type, None, None, None, tick, m.text))
            elif m.type == "set_tempo":
                result.append((number, m.type, None, None, m.tempo, tick, None))
            elif m.type == "time_signature":
                result.append((number, m.type, None, m.numerator, m.denominator, tick, None))
            else:
                result.append((number, m.type, None, None, None, tick, str(m)))
    return midi, result


def check(name, path, answer, tracks, expected):
    midi, got = events(path)
    with open(path, "rb") as f:
        raw = f.read()
    header = raw[:14]
    want_header = b"MThd\x00\x00\x00\x06\x00\x01" + bytes([0, tracks]) + b"\x01\x80"
    if header != want_header:
        failures.append("%s: header %r, expected %r" % (name, header, want_header))
    if raw.count(b"MTrk") != tracks or len(midi.tracks) != tracks or midi.type != 1:
        failures.append("%s: %d tracks, expected %d" % (name, len(midi.tracks), tracks))
    if answer != {"file": path, "tracks": tracks, "events": len(expected)}:
        failures.append("%s: answer %s" % (name, answer))
    if got != expected:
        for i, (g, e) in enumerate(zip(got, expected)):
            if g != e:
                failures.append("%s: event %d is %s, expected %s" % (name, i, g, e))
                break
        else:
            failures.append("%s: %d events, expected %d" % (name, len(got), len(expected)))


def conductor(numerator, denominator, tempo):
    return [(0, "time_signature", None, numerator, denominator, 0, None),
            (0, "set_tempo", None, None, tempo, 0, None)]


def every_octave(root, intervals):
    notes = []
    for octave in range(root, 128, 12):
        notes.append(octave)
        notes += [octave + i for i in intervals if octave + i <= 127]
    return notes


def layer_event(track, channel, text, root, intervals, start, length):
    notes = every_octave(root, intervals)
    ev = [(track, "text", None, None, None, start, text)]
    ev += [(track, "note_on", channel, n, 64, start, None) for n in notes]
    ev += [(track, "note_off", channel, n, 64, start + length, None) for n in notes]
    return ev


# ---- The layer file: keys, chords and scales over two measures of 4/4, then a line at 2.3.1.
grid = grid_file("couches.zic2", "4/4", [("1.1.1", "C Maj", "C", "C Majeur"),
                                          ("2.1.1", "A MinH", "E 7", "E Mixolydien b13"),
                                          ("2.3.1", "A MinH", "A m", "A Mineur harmonique"),
                                          ("3.1.1", "", "D m", "D Dorien")])
out = os.path.join(WORK, "couches.mid")
answer = run("export-layers", grid, out, "--layers", "gammes,tonalites,accords")
# The fourth line has no key: with the keys chosen, the export stops before it.
major, harmonic_minor = [2, 4, 5, 7, 9, 11], [2, 3, 5, 7, 8, 11]
expected = conductor(4, 4, 500000)
expected += [(1, "track_name", None, None, None, 0, "Tramel__Tonalités (à muter)"),
             (1, "control_change", 0, 7, 0, 0, None)]
expected += layer_event(1, 0, "Mode C Maj", 0, major, 0, 1536)
expected += layer_event(1, 0, "Mode A MinH", 9, harmonic_minor, 1536, 768)
expected += layer_event(1, 0, "Mode A MinH", 9, harmonic_minor, 2304, 3072)
expected += [(2, "track_name", None, None, None, 0, "Tramel__Accords (à muter)"),
             (2, "control_change", 1, 7, 0, 0, None)]
expected += layer_event(2, 1, "Accord C", 0, [4, 7], 0, 1536)
expected += layer_event(2, 1, "Accord E 7", 4, [4, 7, 10], 1536, 768)
expected += layer_event(2, 1, "Accord A m", 9, [3, 7], 2304, 3072)
expected += [(3, "track_name", None, None, None, 0, "Tramel__Gammes (à muter)"),
             (3, "control_change", 2, 7, 0, 0, None)]
expected += layer_event(3, 2, "Gamme C Majeur", 0, major, 0, 1536)
expected += layer_event(3, 2, "Gamme E Mixolydien b13", 4, [2, 4, 5, 7, 8, 10], 1536, 768)
expected += layer_event(3, 2, "Gamme A Mineur harmonique", 9, harmonic_minor, 2304, 3072)
check("layers", out, answer, 4, expected)

# ---- The layer file in 6/8, chords alone: three eighths apart.
grid = grid_file("huit.zic2", "6/8", [("1.1", "", "G", ""), ("1.4", "", "B m", "")])
out = os.path.join(WORK, "huit.mid")
answer = run("export-layers", grid, out, "--layers", "accords")
expected = conductor(6, 8, 500000)
expected += [(1, "track_name", None, None, None, 0, "Tramel__Accords (à muter)"),
             (1, "control_change", 1, 7, 0, 0, None)]
expected += layer_event(1, 1, "Accord G", 7, [4, 7], 0, 576)
expected += layer_event(1, 1, "Accord B m", 11, [3, 7], 576, 3072)
check("layers 6/8", out, answer, 2, expected)

# ---- The voicing file: tempo 160 doubled (300), a pre-roll, the program and the volume sent,
# channel 3, the second chord two beats after the first and nothing after it.
grid = grid_file("voicing.zic2", "4/4", [("1.1.1", "C Maj", "C", ""), ("1.3.1", "", "F 7M", "")],
                 {"tempo": "160", "program": "1", "program_on": "1", "volume_on": "1",
                  "instrument": "90", "dynamics": "80", "metronome_volume": "70", "end": "2"})
out = os.path.join(WORK, "voicing.mid")
answer = run("export-voicing", grid, out, "--double", "--preroll", "--channel", "3")
expected = conductor(4, 4, 200000)
expected += [(1, "track_name", None, None, None, 0, "Tramel__Voicing"),
             (1, "control_change", 2, 0, 0, 0, None),
             (1, "control_change", 2, 32, 0, 0, None),
             (1, "program_change", 2, 0, None, 0, None),
             (1, "control_change", 2, 7, 90, 0, None)]
# C E G in the tessitura from c: rows from the top, g 67, e 64, c 60; then F A C E: a 69, f 65,
# e 64, c 60. The first lasts (5 - 1) x 192 - 24 ticks, the last 3072 - 24.
for n in (67, 64, 60):
    expected.append((1, "note_on", 2, n, 80, 1536, None))
for n in (67, 64, 60):
    expected.append((1, "note_off", 2, n, 80, 1536 + 744, None))
for n in (69, 65, 64, 60):
    expected.append((1, "note_on", 2, n, 80, 2304, None))
for n in (69, 65, 64, 60):
    expected.append((1, "note_off", 2, n, 80, 2304 + 3048, None))
expected.append((2, "control_change", 9, 7, 70, 0, None))
check("voicing", out, answer, 3, expected)

# ---- The voicing file with the metronome, over measures 2 and 3, sound 0 (note 35).
grid = grid_file("metronome.zic2", "3/4", [("1.1.1", "C Maj", "C", ""), ("2.1.1", "", "G", ""),
                                            ("3.1.1", "", "C", ""), ("4.1.1", "", "", "")],
                 {"metronome_sound": "0"})
out = os.path.join(WORK, "metronome.mid")
answer = run("export-voicing", grid, out, "--start", "2", "--end", "3", "--metronome",
             "--octave", "+1", "--tessitura", "g")
expected = conductor(3, 4, 500000)
expected.append((1, "track_name", None, None, None, 0, "Tramel__Voicing"))
# Tessitura from g (67), an octave up: g b d gives 86, 83, 79 from the top; c e g gives e 88,
# c 84, g 79.
for start, notes, length in ((1536, (86, 83, 79), 6 * 192 - 24), (1536 + 6 * 192, (88, 84, 79), 6 * 192 - 24)):
    expected += [(1, "note_on", 0, n, 100, start, None) for n in notes]
    expected += [(1, "note_off", 0, n, 100, start + length, None) for n in notes]
expected.append((2, "control_change", 9, 7, 100, 0, None))
for k in range(4 + 4 * 2):
    velocity = 100 if k < 4 or (k - 4) % 4 == 0 else 75
    expected.append((2, "note_on", 9, 35, velocity, 384 * k, None))
    expected.append((2, "note_off", 9, 35, velocity, 384 * k + 360, None))
check("voicing with metronome", out, answer, 3, expected)

# ---- The quick play of one line: the chord, then the scale note by note.
grid = grid_file("jeu.zic2", "4/4", [("1.1.1", "C Maj", "C", "C Majeur"),
                                      ("2.1.1", "", "D m7", "D Dorien")],
                 {"dynamics": "90", "instrument": "110", "program": "41", "program_on": "1"})
out = os.path.join(WORK, "jeu.mid")
answer = run("quick-play", grid, "2", out, "--channel", "16")
expected = conductor(4, 4, 500000)
expected += [(1, "control_change", 15, 0, 0, 0, None),
             (1, "control_change", 15, 32, 0, 0, None),
             (1, "program_change", 15, 40, None, 0, None),
             (1, "control_change", 15, 7, 110, 0, None)]
expected += [(1, "note_on", 15, n, 90, 0, None) for n in (50, 53, 57, 60)]
expected += [(1, "note_off", 15, n, 90, 2304, None) for n in (50, 53, 57, 60)]
expected.append((2, "control_change", 15, 7, 110, 0, None))
for k, n in enumerate((50, 52, 53, 55, 57, 59, 60)):
    expected.append((2, "note_on", 15, n, 90, 384 * (k + 1), None))
    expected.append((2, "note_off", 15, n, 90, 384 * (k + 2), None))
check("quick play", out, answer, 3, expected)

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
