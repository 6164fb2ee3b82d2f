"""The program's icon for desktop menus: the sunflower head of the token.

The token is Fluent Emoji's sunflower on its stem; in a menu, at 16 pixels,
a stem and leaves only shrink the flower, so the icon is the head alone, on
a square canvas. The scalable icon is the source SVG with the stem and
leaves taken out and its view box cut square round the head; every PNG is
that SVG rendered at eight times its size and averaged down, 8 x 8 pixels
to one, in premultiplied colour, so that the edges stay clean.

The files go to desktop/icons/ in the layout of the hicolor theme, under the
program's application id, and desktop/icons/icons.table holds their
checksums (the build checks them, as it checks the pictures).
"""

import hashlib
import re

import numpy as np

import library
import pngwrite

APP_ID = "org.arqam.Arqam"
PNG_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
SOURCE = "fluent/sunflower.svg"
# The stem, the two leaves and the leaves' shading and vein, by the start of
# their path data.
STEM_AND_LEAVES = [r'd="M17\.107 19\.75', r'd="M8\.094 25\.5', r'd="M8\.086 25\.52',
                   r'd="M8\.93 25\.917', r'd="M16\.79 29\.18', r'd="M16\.947 29\.2',
                   r'd="M17\.75 28\.606', r'd="M11\.422 25\.547']
# Free border round the head, as a share of the square's side.
MARGIN = 0.02
# Rendering size, in pixels, used to find the head's bounds in the view box.
MEASURE_PX = 1024
# Each PNG pixel is the mean of OVERSAMPLE x OVERSAMPLE rendered pixels.
OVERSAMPLE = 8
VIEW_BOX = re.compile(r'viewBox="([-\d. ]+)"')


def png_path(size):
    return "hicolor/%dx%d/apps/%s.png" % (size, size, APP_ID)


SVG_PATH = "hicolor/scalable/apps/%s.svg" % APP_ID


def all_names():
    return [SVG_PATH] + [png_path(size) for size in PNG_SIZES]


def scalable():
    """The icon's SVG text."""
    svg = library.remove_elements(library.read_source(SOURCE), STEM_AND_LEAVES)
    x, y, w, h = (float(v) for v in VIEW_BOX.search(svg).group(1).split())
    pm = library.render_svg(svg, MEASURE_PX)
    x0, y0, x1, y1 = library.bbox(pm[..., 3])
    unit = w / MEASURE_PX
    side = max(x1 - x0, y1 - y0) * unit / (1.0 - 2 * MARGIN)
    cx, cy = x + (x0 + x1) / 2 * unit, y + (y0 + y1) / 2 * unit
    box = 'viewBox="%.2f %.2f %.2f %.2f"' % (cx - side / 2, cy - side / 2, side, side)
    return VIEW_BOX.sub(box, svg, count=1)


def raster(svg_text, size):
    """The PNG bytes of the icon at size x size pixels."""
    pm = library.render_svg(svg_text, size * OVERSAMPLE)
    pm = pm[:size * OVERSAMPLE, :size * OVERSAMPLE]
    mean = pm.reshape(size, OVERSAMPLE, size, OVERSAMPLE, 4).mean(axis=(1, 3))
    alpha = mean[..., 3]
    rgb = np.where(alpha[..., None] > 0, mean[..., :3] / np.maximum(alpha, 1e-9)[..., None], 0)
    rgba = np.dstack([rgb, alpha[..., None]])
    return pngwrite.encode_rgba(np.round(np.clip(rgba, 0.0, 1.0) * 255.0).astype(np.uint8))


def make_all():
    """Every icon file's bytes, by its path under desktop/icons/."""
    svg = scalable()
    data = {SVG_PATH: svg.encode("utf-8")}
    for size in PNG_SIZES:
        data[png_path(size)] = raster(svg, size)
    return data


TABLE = "icons.table"
TABLE_HEADER = """\
# The icon files under this folder, in the hicolor theme's layout, with their
# SHA-256; written by tools/assetgen (`assetgen.py build`), checked by the
# build (desktop/CMakeLists.txt), which installs every file listed here.
#
# file                                          sha256
"""


def table(data):
    """The text of icons.table for these files."""
    rows = ["%-47s %s\n" % (name, hashlib.sha256(data[name]).hexdigest()) for name in all_names()]
    return TABLE_HEADER + "".join(rows)
