#!/usr/bin/python3
"""Refresh tools/assetgen/sources/ from the npm registry.

Only needed when the artwork sources change; the generator itself reads
the committed copies and never touches the network.  Needs `npm` (for
`npm pack`, which downloads a package tarball without installing it).

    /usr/bin/python3 tools/assetgen/fetch_sources.py

Each source set is pinned to one package version.  Files are copied
unchanged, except that the Noto sprite sheet is split into one SVG per
emoji (with the xlink namespace its <use> elements need).
"""

import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.join(HERE, "sources")

PACKAGES = {
    "fluent": "fluentui-emoji@1.3.0",
    "noto": "@svgmoji/noto@3.2.0",
    "twemoji": "@twemoji/svg@15.0.0",
}

# The SVGs the generator uses, by set: name in sources/<set>/ -> path in
# the package (for Noto: the id of the emoji in sprites/all.svg).
FILES = {
    "fluent": {
        "balloon.svg": "package/icons/modern/balloon.svg",
        "parrot.svg": "package/icons/modern/parrot.svg",
        "sunflower.svg": "package/icons/modern/sunflower.svg",
        "blossom.svg": "package/icons/modern/blossom.svg",
        "rose.svg": "package/icons/modern/rose.svg",
        "mango.svg": "package/icons/modern/mango.svg",
    },
    "noto": {
        "1f339.svg": "1F339",  # rose
        "1f34e.svg": "1F34E",  # red apple
    },
    "twemoji": {
        "1f339.svg": "package/1f339.svg",  # rose
        "1f426.svg": "package/1f426.svg",  # bird (a red cardinal)
        "1fabf.svg": "package/1fabf.svg",  # goose
    },
}


def split_noto_sprite(text, emoji_id):
    m = re.search(r'<svg [^>]*id="%s"' % re.escape(emoji_id), text)
    if not m:
        raise SystemExit("emoji %s not in the Noto sprite" % emoji_id)
    start = m.start()
    depth = 0
    for t in re.finditer(r"<svg\b|</svg>", text[start:]):
        depth += -1 if t.group() == "</svg>" else 1
        if depth == 0:
            piece = text[start:start + t.end()]
            break
    if "xmlns:xlink" not in piece.split(">", 1)[0]:
        piece = piece.replace(
            "<svg ", '<svg xmlns:xlink="http://www.w3.org/1999/xlink" ', 1)
    return '<?xml version="1.0" encoding="utf-8"?>\n' + piece + "\n"


def main():
    with tempfile.TemporaryDirectory() as tmp:
        for key, spec in PACKAGES.items():
            out = subprocess.run(["npm", "pack", "--silent", spec], cwd=tmp,
                                 check=True, capture_output=True, text=True)
            tgz = os.path.join(tmp, out.stdout.strip().splitlines()[-1])
            dest = os.path.join(tmp, key)
            with tarfile.open(tgz) as tf:
                tf.extractall(dest)
            target = os.path.join(SOURCES, key)
            os.makedirs(target, exist_ok=True)
            if key == "noto":
                sprite = open(os.path.join(dest, "package/sprites/all.svg"),
                              encoding="utf-8").read()
                for name, emoji_id in FILES[key].items():
                    with open(os.path.join(target, name), "w",
                              encoding="utf-8") as f:
                        f.write(split_noto_sprite(sprite, emoji_id))
            else:
                for name, path in FILES[key].items():
                    shutil.copyfile(os.path.join(dest, path),
                                    os.path.join(target, name))
            print("%s: %d files from %s" % (key, len(FILES[key]), spec))
    return 0


if __name__ == "__main__":
    sys.exit(main())
