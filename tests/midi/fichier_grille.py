"""Grid files (.zic2) as the MIDI read-back scripts need them: the DIVERS fields given, the
lines' cells, their positions in column 1; Windows-1252 with CR LF, as the program writes them."""


def write_grid(path, fields, lines):
    """`fields`: the DIVERS lines in order; `lines`: (position, key, chord, scale)."""
    out = ["DIVERS"] + [";%s;" % f for f in fields] + ["TABLES1"]
    for i, (pos, key, chord, scale) in enumerate(lines):
        out.append(";%d;%s;%s;%s;%s;" % (i + 1, pos, key, chord, scale))
    out += ["FILTRE_VOICEUR", "TABLES2"]
    for i, (pos, _, _, _) in enumerate(lines):
        out.append(";%d;1;%s;" % (i, pos))
    with open(path, "wb") as f:
        f.write(("\r\n".join(out) + "\r\n").encode("cp1252"))
    return path
