"""The 22 library pictures (and the token, a copy of picture 3).

Each picture is one emoji from an open-licensed set, recoloured in its SVG,
rendered with rsvg-convert, cropped to the object and laid out so that it
looks natural once stretched into a 600 x 700 twip counting box (40 x 47
pixels on screen), whatever the picture's own pixel size: the layout is
made in a canvas of the box's proportions and then resized, unevenly, to
the pixel size the picture must have.  Transparency is one bit: pixels at
least half covered keep their own colour, the rest become index 255.
A picture smaller than a counting box at three times the window's size has
a large copy: the same canvas resized to that box (large.py).
"""

import io
import os
import re
import subprocess

import numpy as np
from PIL import Image, ImageFilter

import gifwrite
from svgcolour import (any_colour, band, recolour, to_hue, to_hue_fixed_sat,
                       to_pale)

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.join(HERE, "sources")

# The counting boxes are 600 x 700 twips; the design canvas has their shape.
CANVAS_W, CANVAS_H = 1200, 1400
# One on-screen pixel of a counting picture, in canvas pixels.
SCREEN_PX = CANVAS_W / 40.0
RENDER_PX = 2048

# --- colour rules shared by several pictures ------------------------------

# Fluent's balloon: red to purple body (hue 260..30), blue string.
BALLOON_BODY = band(250, 30, min_sat=0.15)
# Its highlight is almost white (#fffbfc): leave it alone.


def balloon(hue, sat=1.0, light=0.0):
    return [(BALLOON_BODY, to_hue(hue, sat, light))]


def balloon_pale(hue, sat, low, high):
    return [(BALLOON_BODY, to_pale(hue, sat, low, high))]


def to_yellow(light=0.3, gain=0.72):
    """A warm, clean yellow: dark shades lean to orange instead of olive."""

    def f(h, l, s):
        l2 = min(0.97, light + gain * l)
        return 38.0 + 16.0 * l2, l2, 1.0

    return f


ROSE_RED_NOTO = band(330, 20, min_sat=0.3)
ROSE_RED_TWEMOJI = band(330, 20, min_sat=0.3)
ROSE_RED_FLUENT = band(320, 25, min_sat=0.25)


# --- the pictures -----------------------------------------------------------
# src: file under sources/; rules: recolouring; crop: part of the object's
# bounding box to keep (x0, y0, x1, y1 as fractions); margin: free border
# in the box as a fraction; outline: (r, g, b) of a thin edge drawn round
# pale subjects so they do not vanish on light backgrounds.
LIBRARY = [
    dict(name="red balloon", size=(92, 111), src="fluent/balloon.svg",
         rules=balloon(356, 1.0)),
    dict(name="banded balloon (red, white, black)", size=(89, 116),
         src="fluent/balloon.svg", bands=True),
    dict(name="parrot, red yellow blue", size=(148, 119),
         src="fluent/parrot.svg",
         rules=[(band(300, 350, min_sat=0.3), to_hue(355, 1.0))]),
    dict(name="sunflower on its stem", size=(100, 125),
         src="fluent/sunflower.svg"),
    dict(name="pink rose", size=(100, 110), src="noto/1f339.svg",
         rules=[(ROSE_RED_NOTO, to_hue_fixed_sat(335, 0.85, 0.22, 0.85))]),
    dict(name="cream-white rose", size=(100, 92), src="twemoji/1f339.svg",
         rules=[(ROSE_RED_TWEMOJI, to_pale(42, 0.85, 0.62, 1.25))],
         outline=(150, 120, 70)),
    dict(name="red rose with leaves", size=(100, 98), src="noto/1f339.svg"),
    dict(name="yellow rose with leaves", size=(100, 78),
         src="twemoji/1f339.svg",
         rules=[(ROSE_RED_TWEMOJI, to_yellow(0.32, 0.75))]),
    dict(name="mango", size=(68, 102), src="fluent/mango.svg"),
    dict(name="white balloon", size=(89, 111), src="fluent/balloon.svg",
         rules=balloon_pale(220, 0.2, 0.74, 1.05), outline=(110, 120, 140)),
    dict(name="pale violet wild rose", size=(100, 84),
         src="fluent/blossom.svg"),
    dict(name="red apple with leaves", size=(400, 442), src="noto/1f34e.svg"),
    dict(name="green balloon", size=(89, 105), src="fluent/balloon.svg",
         rules=balloon(125, 0.9)),
    dict(name="red cardinal", size=(122, 205), src="twemoji/1f426.svg"),
    dict(name="sunflower head", size=(336, 344), src="fluent/sunflower.svg",
         crop=(0.0, 0.0, 1.0, 0.76), drop=band(60, 180, min_sat=0.2)),
    dict(name="red rose on a long stem", size=(364, 526),
         src="twemoji/1f339.svg"),
    dict(name="white rose on its stem", size=(100, 106), src="noto/1f339.svg",
         rules=[(ROSE_RED_NOTO, to_pale(40, 0.2, 0.6, 1.45))],
         outline=(120, 110, 100)),
    dict(name="blue balloon", size=(95, 115), src="fluent/balloon.svg",
         rules=balloon(218, 1.0)),
    dict(name="white goose", size=(87, 109), src="twemoji/1fabf.svg",
         outline=(110, 120, 130)),
    dict(name="yellow rose head", size=(100, 105), src="noto/1f339.svg",
         rules=[(ROSE_RED_NOTO, to_yellow(0.28, 0.7))],
         # Without its stem, leaves and sepals (and their dark edges).
         remove=[r'fill="#7CB342"', r'fill="#558B2F"', r'd="m65\.89',
                 r'd="M79\.29', r'd="M50\.67', r'd="M63\.41 62\.74']),
    dict(name="peach rose with leaves", size=(100, 69),
         src="fluent/rose.svg",
         rules=[(ROSE_RED_FLUENT, to_hue_fixed_sat(18, 0.95, 0.18, 0.95))]),
    dict(name="yellow balloon", size=(89, 115), src="fluent/balloon.svg",
         rules=[(BALLOON_BODY, to_yellow(0.3, 0.72))]),
]


def read_source(src):
    with open(os.path.join(SOURCES, src), encoding="utf-8") as f:
        return f.read()


def render_svg(svg_text, px=RENDER_PX):
    """Render with rsvg-convert to a float RGBA array, premultiplied."""
    png = subprocess.run(
        ["rsvg-convert", "--width", str(px), "--keep-aspect-ratio",
         "--format", "png"],
        input=svg_text.encode("utf-8"), capture_output=True, check=True).stdout
    im = Image.open(io.BytesIO(png)).convert("RGBA")
    a = np.asarray(im, dtype=np.float64) / 255.0
    a[..., :3] *= a[..., 3:4]
    return a


def bbox(alpha, thresh=0.02):
    ys = np.nonzero(alpha.max(axis=1) > thresh)[0]
    xs = np.nonzero(alpha.max(axis=0) > thresh)[0]
    return xs[0], ys[0], xs[-1] + 1, ys[-1] + 1


def crop_object(pm, frac=None):
    x0, y0, x1, y1 = bbox(pm[..., 3])
    if frac:
        w, h = x1 - x0, y1 - y0
        fx0, fy0, fx1, fy1 = frac
        x0, x1 = x0 + int(w * fx0), x0 + int(round(w * fx1))
        y0, y1 = y0 + int(h * fy0), y0 + int(round(h * fy1))
        pm = pm[y0:y1, x0:x1]
        x0, y0, x1, y1 = bbox(pm[..., 3])
    return pm[y0:y1, x0:x1]


def _resize_pm(pm, size):
    """Resize a premultiplied float RGBA array with Lanczos, per channel."""
    chans = []
    for c in range(4):
        im = Image.fromarray(pm[..., c].astype(np.float32), mode="F")
        chans.append(np.asarray(im.resize(size, Image.Resampling.LANCZOS)))
    out = np.stack(chans, axis=-1).astype(np.float64)
    out[..., 3] = np.clip(out[..., 3], 0.0, 1.0)
    out[..., :3] = np.clip(out[..., :3], 0.0, out[..., 3:4])
    return out


def layout(pm, margin):
    """Centre the object in the canvas, as large as the margin allows."""
    h, w = pm.shape[:2]
    inner_w = CANVAS_W * (1.0 - 2 * margin)
    inner_h = CANVAS_H * (1.0 - 2 * margin)
    scale = min(inner_w / w, inner_h / h)
    nw, nh = max(1, int(round(w * scale))), max(1, int(round(h * scale)))
    small = _resize_pm(pm, (nw, nh))
    canvas = np.zeros((CANVAS_H, CANVAS_W, 4))
    ox, oy = (CANVAS_W - nw) // 2, (CANVAS_H - nh) // 2
    canvas[oy:oy + nh, ox:ox + nw] = small
    return canvas


def add_outline(canvas, colour, width_px):
    """Draw a soft-edged outline of the given width round the object."""
    alpha = canvas[..., 3]
    mask = Image.fromarray((alpha * 255).astype(np.uint8), mode="L")
    # Dilate with a disc: blur then threshold keeps the result round.
    radius = width_px
    grown = mask.filter(ImageFilter.GaussianBlur(radius * 0.5))
    g = np.asarray(grown, dtype=np.float64) / 255.0
    ring = np.clip((g - 0.02) * 8.0, 0.0, 1.0)
    ring = np.maximum(ring, alpha)
    col = np.array(colour, dtype=np.float64) / 255.0
    under = np.zeros_like(canvas)
    under[..., :3] = col * ring[..., None]
    under[..., 3] = ring
    # Object over the outline (premultiplied "over").
    return canvas + under * (1.0 - alpha[..., None])


def banded_balloon(svg):
    """Three recolours of the balloon, cut into horizontal bands."""
    red = render_svg(recolour(svg, balloon(356, 1.0)))
    white = render_svg(recolour(svg, balloon_pale(220, 0.1, 0.70, 1.0)))
    black = render_svg(recolour(svg, balloon_pale(230, 0.1, 0.05, 0.45)))
    # Bands over the body only: the body is the part above the knot, which
    # is where the red body colour ends in the original picture.
    body = recolour(svg, [(BALLOON_BODY, lambda h, l, s: (0, 0.5, 1.0)),
                          (any_colour, lambda h, l, s: (h, l, s))])
    orig = render_svg(body)
    x0, y0, x1, y1 = bbox(orig[..., 3])
    redness = (orig[..., 0] - orig[..., 2]) > 0.3
    # The body is where the red is wide: that leaves out the small knot.
    widths = redness.sum(axis=1)
    rows = np.nonzero(widths > 0.25 * widths.max())[0]
    top, bottom = rows[0], rows[-1] + 1
    third = (bottom - top) / 3.0
    out = red.copy()
    y = np.arange(out.shape[0])[:, None]
    white_band = (y >= top + third) & (y < top + 2 * third)
    black_band = y >= top + 2 * third
    out = np.where(white_band[..., None], white, out)
    out = np.where(black_band[..., None], black, out)
    return out


def drop_colours(pm, pred):
    """Make pixels whose colour matches pred transparent (e.g. a stem)."""
    a = pm[..., 3]
    rgb = pm[..., :3] / np.maximum(a, 1e-6)[..., None]
    mx, mn = rgb.max(axis=-1), rgb.min(axis=-1)
    light = (mx + mn) / 2.0
    chroma = mx - mn
    sat = np.where(chroma > 1e-6, chroma / np.maximum(1e-6, 1.0 - np.abs(2 * light - 1.0)), 0.0)
    r, g, b = rgb[..., 0], rgb[..., 1], rgb[..., 2]
    c = np.maximum(chroma, 1e-6)
    hue = np.where(mx == r, ((g - b) / c) % 6.0,
                   np.where(mx == g, (b - r) / c + 2.0, (r - g) / c + 4.0)) * 60.0
    vpred = np.vectorize(lambda h, l, s: pred(h, l, s), otypes=[bool])
    # Evaluate the predicate on a coarse grid of hue, lightness and
    # saturation values, then look every pixel up: exact enough and fast.
    hq = np.clip(np.round(hue), 0, 359).astype(int)
    lq = np.clip(np.round(light * 50), 0, 50).astype(int)
    sq = np.clip(np.round(sat * 50), 0, 50).astype(int)
    hh, ll, ss = np.meshgrid(np.arange(360), np.arange(51) / 50.0, np.arange(51) / 50.0,
                             indexing="ij")
    table = vpred(hh, ll, ss)
    drop = table[hq, lq, sq] & (a > 0)
    out = pm.copy()
    out[drop] = 0.0
    return out


def outline_colour(canvas):
    """A dark shade of the object's own average colour."""
    a = canvas[..., 3]
    mean = canvas[..., :3].sum(axis=(0, 1)) / max(a.sum(), 1e-6)
    return tuple(int(v * 255 * 0.42) for v in mean)


def remove_elements(svg, patterns):
    """Delete the self-closing elements (paths, ellipses) that match."""
    def keep(m):
        return "" if any(re.search(p, m.group(0)) for p in patterns) else m.group(0)
    return re.sub(r"<(path|ellipse|circle)\b[^>]*/>", keep, svg)


def make_canvas(spec):
    svg = read_source(spec["src"])
    if spec.get("remove"):
        svg = remove_elements(svg, spec["remove"])
    if spec.get("bands"):
        pm = banded_balloon(svg)
    else:
        pm = render_svg(recolour(svg, spec.get("rules", [])))
    if spec.get("drop"):
        pm = drop_colours(pm, spec["drop"])
    pm = crop_object(pm, spec.get("crop"))
    canvas = layout(pm, spec.get("margin", 0.04))
    # Every picture gets a thin dark edge, so that it stands out on the
    # light gold window background as well as on the dark ones; pale
    # subjects get a grey one of their own.
    colour = spec.get("outline") or outline_colour(canvas)
    return add_outline(canvas, colour, SCREEN_PX * 0.8)


def to_indexed(pm, size):
    """Resize to the final size and make a 255-colour + transparent image."""
    small = _resize_pm(pm, size)
    alpha = small[..., 3]
    opaque = alpha >= 0.5
    rgb = np.zeros(alpha.shape + (3,))
    rgb[opaque] = small[opaque][:, :3] / alpha[opaque][:, None]
    rgb = np.clip(np.round(rgb * 255.0), 0, 255).astype(np.uint8)
    mean = tuple(int(round(v)) for v in rgb[opaque].mean(axis=0))
    filled = rgb.copy()
    filled[~opaque] = mean
    im = Image.fromarray(filled, mode="RGB")
    q = im.quantize(colors=255, method=Image.Quantize.MEDIANCUT,
                    dither=Image.Dither.NONE)
    idx = np.asarray(q, dtype=np.uint8).copy()
    pal = q.getpalette()[:255 * 3]
    pal += [0] * (255 * 3 - len(pal))
    palette = [tuple(pal[i * 3:i * 3 + 3]) for i in range(255)] + [mean]
    idx[~opaque] = 255
    return idx, palette


def make(i, size=None):
    """The GIF of picture i at its own size, or at size (its large copy)."""
    spec = LIBRARY[i]
    idx, palette = to_indexed(make_canvas(spec), size or spec["size"])
    return gifwrite.encode(idx, palette, b"89a", transparent=255)
