#!/usr/bin/python3
"""Generate the picture assets of Arqam (see README.md beside this file).

    /usr/bin/python3 tools/assetgen/assetgen.py build [--out ui/assets] [--icons desktop/icons]
    /usr/bin/python3 tools/assetgen/assetgen.py verify [--out ui/assets] [--icons desktop/icons]
    /usr/bin/python3 tools/assetgen/assetgen.py board-numbers OUT.png
    /usr/bin/python3 tools/assetgen/assetgen.py sheets OUTDIR [--assets ui/assets]

build    writes every picture of ui/assets/pictures.table (a file whose bytes
         are unchanged is left alone) and the checksums in that table, then
         the desktop icons and their table (icons.py)
verify   makes every picture and icon again in memory and compares them with
         the files and with the tables' checksums
board-numbers  the board with the cell rectangles and numbers overlaid
sheets   contact sheets for looking at the pictures (sheets.py)
"""

import argparse
import concurrent.futures
import hashlib
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
REPO = os.path.dirname(os.path.dirname(HERE))
DEFAULT_OUT = os.path.join(REPO, "ui", "assets")
DEFAULT_ICONS = os.path.join(REPO, "desktop", "icons")

import backgrounds  # noqa: E402
import board  # noqa: E402
import icons  # noqa: E402
import large  # noqa: E402
import library  # noqa: E402
import speaker  # noqa: E402


# The table of the picture files (ui/assets/pictures.table): one row per
# file, its name first and its SHA-256 last; the build checks every picture
# against it (ui/assets/CMakeLists.txt), so that a damaged file stops the
# build instead of showing a broken picture. The generator makes the files
# the table names and writes only their checksums in it.
TABLE = "pictures.table"
TABLE_ROW = re.compile(r"^\s*(?P<file>[^#\s]\S*)\s.*\s(?P<sha256>\S+)\s*$")


def read_table():
    with open(os.path.join(DEFAULT_OUT, TABLE), encoding="ascii") as f:
        return f.read()


def all_names():
    return [m.group("file") for m in map(TABLE_ROW.match, read_table().splitlines()) if m]


def with_checksums(table, data):
    """The table with each row's last column set to its file's SHA-256."""
    def row(line):
        m = TABLE_ROW.match(line)
        if not m:
            return line
        return line[:m.start("sha256")] + hashlib.sha256(data[m.group("file")]).hexdigest()
    return "".join(row(line) + "\n" for line in table.splitlines())


# A background's small copy (background_3_small.png) is made from the bytes
# of its full picture (background_3.gif).
SMALL_COPY = re.compile(r"^(?P<stem>background_\d+)_small\.png$")


def make_large_copy(stem):
    """A picture's large copy: the box it is drawn in at large.SCALE."""
    if stem in backgrounds.PICTURES:
        return backgrounds.large_copy(stem)
    if stem.startswith("library_"):
        return library.make(int(stem[len("library_"):]), large.COUNTING_BOX)
    if stem == "board":
        return board.make(large.BOARD_BOX)
    if stem in speaker.PICTURES:
        return speaker.make(stem, large.SPEAKER_BOX[0])
    raise KeyError(stem)


def make_one(name):
    if large.stem_of(name):
        return make_large_copy(large.stem_of(name))
    stem = name.rsplit(".", 1)[0]
    if stem in backgrounds.PICTURES:
        return backgrounds.make(name)
    if stem.startswith("library_"):
        return library.make(int(stem[len("library_"):]))
    if stem == "board":
        return board.make()
    if stem in speaker.PICTURES:
        return speaker.make(stem)
    raise KeyError(name)


def make_all():
    small = {n: SMALL_COPY.match(n).group("stem") + ".gif"
             for n in all_names() if SMALL_COPY.match(n)}
    names = [n for n in all_names() if n != "token.gif" and n not in small]
    with concurrent.futures.ProcessPoolExecutor(max_workers=os.cpu_count() or 1) as pool:
        data = dict(zip(names, pool.map(make_one, names)))
    data["token.gif"] = data["library_03.gif"]  # the token is library picture 3
    for name, full in small.items():
        data[name] = backgrounds.small_copy(data[full])
    return data


def write_files(folder, names, data):
    """Writes each named file whose bytes change, saying what it did."""
    for name in names:
        path = os.path.join(folder, name)
        old = None
        if os.path.exists(path):
            with open(path, "rb") as f:
                old = f.read()
        state = "unchanged"
        if old != data[name]:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data[name])
            state = "written" if old is None else "changed"
        print("%-22s %8d bytes  %s" % (name, len(data[name]), state))


def cmd_build(args):
    os.makedirs(args.out, exist_ok=True)
    data = make_all()
    write_files(args.out, all_names(), data)
    table = with_checksums(read_table(), data)
    write_if_changed(os.path.join(args.out, TABLE), table.encode("ascii"))
    icon_data = icons.make_all()
    write_files(args.icons, icons.all_names(), icon_data)
    write_if_changed(os.path.join(args.icons, icons.TABLE),
                     icons.table(icon_data).encode("ascii"))
    return 0


def write_if_changed(path, content):
    try:
        with open(path, "rb") as f:
            if f.read() == content:
                return
    except OSError:
        pass
    with open(path, "wb") as f:
        f.write(content)


def count_differing(folder, names, data):
    """How many of the named files differ from their bytes in data, naming each."""
    bad = 0
    for name in names:
        try:
            with open(os.path.join(folder, name), "rb") as f:
                same = f.read() == data[name]
        except OSError:
            same = False
        if not same:
            bad += 1
            print("differs: %s" % name)
    return bad


def cmd_verify(args):
    data = make_all()
    bad = count_differing(args.out, all_names(), data)
    try:
        with open(os.path.join(args.out, TABLE), encoding="ascii") as f:
            if f.read() != with_checksums(read_table(), data):
                bad += 1
                print("checksums differ: %s" % TABLE)
    except OSError:
        bad += 1
        print("missing: %s" % TABLE)
    print("%d of %d pictures are as the generator makes them"
          % (len(data) - bad, len(data)))
    icon_data = icons.make_all()
    icon_data[icons.TABLE] = icons.table(icon_data).encode("ascii")
    bad_icons = count_differing(args.icons, icon_data.keys(), icon_data)
    print("%d of %d icon files are as the generator makes them"
          % (len(icon_data) - bad_icons, len(icon_data)))
    return 1 if bad or bad_icons else 0


def cmd_board_numbers(args):
    board.save_numbers_overlay(args.png)
    print(args.png)
    return 0


def cmd_sheets(args):
    import sheets
    for name in sheets.make_all(args.assets, args.outdir):
        print(os.path.join(args.outdir, name))
    return 0


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = p.add_subparsers(dest="cmd", required=True)
    b = sub.add_parser("build")
    b.add_argument("--out", default=DEFAULT_OUT)
    b.add_argument("--icons", default=DEFAULT_ICONS)
    b.set_defaults(fn=cmd_build)
    v = sub.add_parser("verify")
    v.add_argument("--out", default=DEFAULT_OUT)
    v.add_argument("--icons", default=DEFAULT_ICONS)
    v.set_defaults(fn=cmd_verify)
    n = sub.add_parser("board-numbers")
    n.add_argument("png")
    n.set_defaults(fn=cmd_board_numbers)
    s = sub.add_parser("sheets")
    s.add_argument("outdir")
    s.add_argument("--assets", default=DEFAULT_OUT)
    s.set_defaults(fn=cmd_sheets)
    args = p.parse_args(argv)
    return args.fn(args)


if __name__ == "__main__":
    sys.exit(main())
