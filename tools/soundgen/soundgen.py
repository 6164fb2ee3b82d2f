#!/usr/bin/python3
"""Generate the sounds of Arqam (see README.md beside this file).

    /usr/bin/python3 tools/soundgen/soundgen.py build [--out ui/assets] [--keep-speech]
    /usr/bin/python3 tools/soundgen/soundgen.py verify [--out ui/assets]
    /usr/bin/python3 tools/soundgen/soundgen.py levels [--out ui/assets]

build    writes every sound of ui/assets/sounds.table (a file whose bytes are
         unchanged is left alone) and the checksums in that table; with
         --keep-speech the spoken files there are kept as they are (a human
         voice's recordings) and only their checksums written
verify   makes every sound again in memory and compares it with the files
         and the table's checksums; the spoken ones depend on espeak-ng's
         version, so only the effects are expected to match everywhere
levels   each committed sound's length, peak and loudness
"""

import argparse
import hashlib
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
REPO = os.path.dirname(os.path.dirname(HERE))
DEFAULT_OUT = os.path.join(REPO, "ui", "assets")

import effects  # noqa: E402
import levels  # noqa: E402
import speech  # noqa: E402
import wavfile  # noqa: E402

# The table of the sound files (ui/assets/sounds.table): a row per file,
# its name, role and SHA-256, then for a spoken one the words it says. The
# generator writes only the checksum column.
TABLE = "sounds.table"
TABLE_ROW = re.compile(r"^(?P<file>[^#\s]\S*)\s+(?P<role>\S+)\s+(?P<sha256>\S+)(?P<says>\s.*)?$")
EFFECT_FILE = re.compile(r"^sounds/effects/(?P<stem>[a-z_]+)\.wav$")
SPEECH_FILE = re.compile(r"^sounds/speech/ar/(?P<stem>[a-z_]+)\.wav$")


def read_table(out):
    with open(os.path.join(out, TABLE), encoding="utf-8") as f:
        return f.read()


def rows(table):
    return [m for m in map(TABLE_ROW.match, table.splitlines()) if m]


def make_one(row):
    name = row.group("file")
    effect = EFFECT_FILE.match(name)
    if effect:
        return wavfile.encode(effects.EFFECTS[effect.group("stem")]())
    spoken = SPEECH_FILE.match(name)
    if spoken:
        says, _ = speech.PHRASES[spoken.group("stem")]
        if (row.group("says") or "").strip() != says:
            raise ValueError("%s: the table says it says %r, the generator %r"
                             % (name, row.group("says"), says))
        return wavfile.encode(speech.make(spoken.group("stem")))
    raise KeyError(name)


def with_checksums(table, data):
    def row(line):
        m = TABLE_ROW.match(line)
        if not m:
            return line
        return (line[:m.start("sha256")] + hashlib.sha256(data[m.group("file")]).hexdigest() +
                line[m.end("sha256"):])
    return "".join(row(line) + "\n" for line in table.splitlines())


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def cmd_build(args):
    table = read_table(args.out)
    data = {}
    for row in rows(table):
        name = row.group("file")
        path = os.path.join(args.out, name)
        old = read(path)
        kept = args.keep_speech and SPEECH_FILE.match(name) and old is not None
        data[name] = old if kept else make_one(row)
        state = "unchanged"
        if old != data[name]:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data[name])
            state = "written" if old is None else "changed"
        print("%-40s %8d bytes  %s" % (name, len(data[name]), state))
    new_table = with_checksums(table, data)
    if new_table != table:
        with open(os.path.join(args.out, TABLE), "w", encoding="utf-8") as f:
            f.write(new_table)
    return 0


def cmd_verify(args):
    table = read_table(args.out)
    data = {row.group("file"): make_one(row) for row in rows(table)}
    bad = [name for name, made in data.items() if read(os.path.join(args.out, name)) != made]
    for name in bad:
        print("differs: %s" % name)
    if with_checksums(table, data) != table:
        bad.append(TABLE)
        print("checksums differ: %s" % TABLE)
    print("%d of %d sounds are as the generator makes them" % (len(data) - len(bad), len(data)))
    return 1 if bad else 0


def cmd_levels(args):
    print("%-40s %7s %9s %9s" % ("file", "seconds", "peak dB", "RMS dB"))
    for row in rows(read_table(args.out)):
        name = row.group("file")
        samples, rate = wavfile.decode(read(os.path.join(args.out, name)))
        print("%-40s %7.2f %9.1f %9.1f" % (name, len(samples) / rate, levels.peak_db(samples),
                                           levels.loudness_db(samples)))
    return 0


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = p.add_subparsers(dest="cmd", required=True)
    for name, fn in (("build", cmd_build), ("verify", cmd_verify), ("levels", cmd_levels)):
        s = sub.add_parser(name)
        s.add_argument("--out", default=DEFAULT_OUT)
        s.set_defaults(fn=fn)
        if name == "build":
            s.add_argument("--keep-speech", action="store_true")
    args = p.parse_args(argv)
    return args.fn(args)


if __name__ == "__main__":
    sys.exit(main())
