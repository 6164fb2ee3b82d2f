"""The window background picture and background pictures 0 to 8.

Each is a 960 x 720 gradient.  Every pixel's position is mapped to a value
0..1 and that value to one of 256 palette entries, and the palette is the
gradient's colour ramp sampled 256 times: the GIF holds the gradient
exactly, with no quantiser, no dithering and no randomness.  The two gold
pictures are folded sheets: the palette is split in two ramps, one for the
lighter part above the fold and one for the darker part below it.

Each picture also has a large copy, three times its size, for the window
drawn full screen on a large monitor.

Each of background pictures 0 to 8 also has a small copy, the size of its
thumbnail in the window at device pixel ratio 2, made from the decoded
pixels of the GIF written here, so the window draws the thumbnails without
decoding the full pictures.
"""

import io

import numpy as np
from PIL import Image

import gifwrite
import large
import pngwrite

W, H = 960, 720

# A thumbnail is 495 x 435 twips, 33 x 29 pixels at 96 dpi; its small copy
# has the device pixels of that box at device pixel ratio 2.
SMALL_W, SMALL_H = 66, 58


def _grid(factor=1):
    """Each pixel's position, 0..1 from the first pixel centre to the last at
    the picture's own size; a large copy, factor times the size, samples the
    same gradient at the centres of its smaller pixels."""
    y, x = np.mgrid[0:H * factor, 0:W * factor].astype(np.float64)
    return ((x + 0.5) / factor - 0.5) / (W - 1), ((y + 0.5) / factor - 0.5) / (H - 1)


def _ramp(stops, n=256):
    """Piecewise-linear colour ramp through (t, (r, g, b)) stops."""
    ts = np.array([t for t, _ in stops])
    cols = np.array([c for _, c in stops], dtype=np.float64)
    t = np.linspace(0.0, 1.0, n)
    out = np.stack([np.interp(t, ts, cols[:, k]) for k in range(3)], axis=-1)
    return [tuple(int(round(v)) for v in c) for c in out]


def _index(v, n=256, offset=0):
    return (offset + np.clip(np.round(v * (n - 1)), 0, n - 1)).astype(np.uint8)


def _smooth(v):
    return v * v * (3 - 2 * v)


def diagonal_to_black(x, y, colour):
    """Brightest at the lower left corner, black at the upper right."""
    v = np.clip((x + (1.0 - y)) / 2.0, 0.0, 1.0)  # 0 lower left, 1 upper right
    r, g, b = colour
    stops = [(0.0, colour), (0.35, (r * 0.62, g * 0.62, b * 0.62)),
             (0.7, (r * 0.2, g * 0.2, b * 0.2)), (1.0, (0, 0, 0))]
    return _index(v), _ramp(stops)


def blue_bands(x, y):
    # Diagonal bands, about four across the picture.
    phase = (x * W + y * H) / 300.0
    v = 0.5 + 0.5 * np.cos(2 * np.pi * phase)
    stops = [(0.0, (8, 22, 92)), (0.35, (20, 60, 170)), (0.75, (60, 140, 240)),
             (1.0, (150, 205, 255))]
    return _index(v), _ramp(stops)


def vertical(x, y, stops):
    return _index(y), _ramp(stops)


def brown_centre(x, y):
    u, v = (x - 0.5) * 2.0, (y - 0.5) * 2.0
    p = 4.0  # a rounded square, so all four edges darken alike
    d = np.clip((np.abs(u) ** p + np.abs(v) ** p) ** (1.0 / p), 0.0, 1.0)
    stops = [(0.0, (238, 206, 160)), (0.35, (206, 158, 104)),
             (0.7, (142, 88, 46)), (1.0, (74, 40, 18))]
    return _index(d), _ramp(stops)


def silver(x, y):
    # Horizontal metallic bands: white, greys and black, repeated.
    stops = [(0.0, (250, 250, 250)), (0.10, (170, 170, 175)),
             (0.20, (40, 40, 44)), (0.30, (200, 200, 205)),
             (0.42, (255, 255, 255)), (0.52, (130, 130, 136)),
             (0.62, (10, 10, 12)), (0.72, (150, 150, 156)),
             (0.84, (240, 240, 244)), (0.93, (100, 100, 106)),
             (1.0, (30, 30, 34))]
    return _index(y), _ramp(stops)


GOLD_LIGHT = [(0.0, (255, 246, 196)), (0.22, (236, 196, 96)),
              (0.45, (255, 232, 150)), (0.7, (214, 164, 60)),
              (1.0, (250, 222, 130))]
GOLD_DARK = [(0.0, (176, 126, 34)), (0.3, (120, 80, 18)),
             (0.6, (156, 108, 30)), (1.0, (92, 58, 10))]


def gold_fold(x, y, mirror, light=GOLD_LIGHT, dark=GOLD_DARK):
    """A gold sheet folded along a line from one side edge to the bottom.

    mirror=False: the fold runs from the left edge (at 40% height) down to
    the bottom edge (at 70% width); mirror=True: from the right edge.
    """
    if mirror:
        x = 1.0 - x
    px, py = x * W, y * H
    # Fold line through A (left edge) and B (bottom edge).
    ax, ay = 0.0, 0.40 * H
    bx, by = 0.70 * W, float(H)
    dx, dy = bx - ax, by - ay
    length = np.hypot(dx, dy)
    # Signed distance from the fold: negative above it, positive below.
    side = ((py - ay) * dx - (px - ax) * dy) / length
    below = side > 0
    # Metallic sheen runs along the fold direction (across the bands the
    # light falls on the sheet at an angle).
    along = ((px - ax) * dx + (py - ay) * dy) / length
    raw_light = (along / length) * 0.55 - side / (W * 0.9)
    raw_dark = side / (H * 0.55) + (along / length) * 0.3

    def spread(raw, part):
        lo, hi = raw[part].min(), raw[part].max()
        return np.clip((raw - lo) / (hi - lo), 0.0, 1.0)

    t_light = spread(raw_light, ~below)
    t_dark = spread(raw_dark, below)
    idx = np.where(below, _index(t_dark, 128, 128), _index(t_light, 128, 0))
    palette = _ramp(light, 128) + _ramp(dark, 128)
    # A bright crease along the fold, one to two pixels wide, in the
    # lightest colour of the light ramp.
    crease = np.abs(side) < 1.0
    idx = np.where(crease & ~below, 0, idx)
    return idx.astype(np.uint8), palette


PICTURES = {
    "window_background": (lambda x, y: gold_fold(x, y, False), b"89a"),
    "background_0": (lambda x, y: diagonal_to_black(x, y, (250, 40, 30)), b"87a"),
    "background_1": (lambda x, y: diagonal_to_black(x, y, (40, 230, 60)), b"87a"),
    "background_2": (blue_bands, b"87a"),
    "background_3": (lambda x, y: vertical(x, y, [(0.0, (10, 70, 24)), (0.5, (70, 160, 80)),
                                                  (1.0, (205, 245, 200))]), b"87a"),
    "background_4": (brown_centre, b"87a"),
    "background_5": (silver, b"87a"),
    "background_6": (lambda x, y: vertical(x, y, [(0.0, (62, 34, 14)), (0.5, (150, 100, 56)),
                                                  (1.0, (236, 206, 160))]), b"87a"),
    "background_7": (lambda x, y: vertical(x, y, [(0.0, (6, 18, 110)), (0.5, (110, 170, 245)),
                                                  (1.0, (40, 220, 205))]), b"87a"),
    "background_8": (lambda x, y: gold_fold(
        x, y, True,
        light=[(0.0, (255, 240, 180)), (0.3, (230, 184, 80)),
               (0.55, (255, 226, 140)), (0.8, (206, 150, 50)),
               (1.0, (244, 210, 120))],
        dark=[(0.0, (164, 112, 28)), (0.35, (104, 66, 12)),
              (0.7, (140, 94, 24)), (1.0, (80, 48, 6))]), b"89a"),
}


def make(name):
    """The bytes of a background's file: a GIF, or for a .png name the same
    pixels as a palette PNG, which decodes faster (the window's own
    background, drawn in the first frame)."""
    stem, extension = name.rsplit(".", 1)
    fn, version = PICTURES[stem]
    idx, palette = fn(*_grid())
    if extension == "png":
        return pngwrite.encode_palette(idx, palette)
    return gifwrite.encode(idx, palette, version)


def large_copy(name):
    """The picture at large.SCALE times its size, the same gradient sampled
    more finely, as a palette PNG: GIF's compression would make it ten times
    the bytes."""
    fn, _ = PICTURES[name]
    return pngwrite.encode_palette(*fn(*_grid(large.SCALE)))


def _area_weights(n, m):
    """How much of source pixel x each of m output pixels covers, n >= m.

    On an axis n * m units long a source pixel spans m units and an output
    pixel n, so every overlap is a whole number of units: row i holds the
    overlaps of output pixel i and sums to n.
    """
    src = np.arange(n + 1, dtype=np.int64) * m
    dst = np.arange(m + 1, dtype=np.int64) * n
    lo = np.maximum(dst[:-1, None], src[None, :-1])
    hi = np.minimum(dst[1:, None], src[None, 1:])
    return np.clip(hi - lo, 0, None)


def shrink(rgb, width, height):
    """Area averaging, as a smooth downscale does: each output pixel is the
    mean of the source area it covers, each source pixel weighted by its
    share of that area. Computed exactly in integers and rounded half up,
    so the result does not depend on floating-point summation order."""
    h, w, _ = rgb.shape
    wy = _area_weights(h, height)
    wx = _area_weights(w, width)
    total = h * w
    out = np.empty((height, width, 3), dtype=np.uint8)
    for c in range(3):
        acc = wy @ rgb[:, :, c].astype(np.int64) @ wx.T
        out[:, :, c] = (acc + total // 2) // total
    return out


def small_copy(gif):
    """The PNG small copy of a background, from the bytes of its GIF."""
    rgb = np.asarray(Image.open(io.BytesIO(gif)).convert("RGB"))
    return pngwrite.encode_rgb(shrink(rgb, SMALL_W, SMALL_H))
