"""The board drawing: 582 x 413 JPEG, drawn with cairo.

The drawing is stretched onto the board rectangle of the window, (300, 240,
8595, 6075) twips, so one twip of the window is 582/8595 drawing pixels
across and 413/6075 down.  Every square of the 10 x 7 checkerboard is laid
under one track cell: square edges run through the middle of the 10 to 15
twips by which neighbouring cells overlap, and the outer edges lie inside
the outermost cells, on the inner edge of the gold frame.  The ladders and
snakes run between the centres of the cells of the game's ladder and snake
tables.  The large copy is the same drawing stretched to the board's box at
three times the window's size (large.py).
"""

import io
import math

import cairo
import numpy as np
from PIL import Image, ImageDraw, ImageFont

W, H = 582, 413
BOARD = (300, 240, 8595, 6075)  # left, top, width, height in twips
SX = W / BOARD[2]
SY = H / BOARD[3]

# Inner edge of the gold frame, in drawing pixels.  Cells reach from 4.1 to
# 573.9 across and from 8.2 to 408.9 down, so these edges keep every square
# inside its cell: frame 7 px on the left, 8.5 right, 8.2 top, 8 bottom.
FRAME_LEFT, FRAME_RIGHT = 7.0, W - 8.5
FRAME_TOP, FRAME_BOTTOM = 8.2, H - 8.0

LADDERS = [(6, 14), (12, 33), (18, 37), (27, 53), (46, 64)]
# head, tail, body colour, darker outline colour, lighter pattern colour
SNAKES = [
    (15, 4, (40, 100, 220), (10, 34, 110), (140, 190, 255)),
    (40, 19, (20, 110, 40), (6, 50, 14), (150, 210, 90)),
    (52, 30, (215, 30, 30), (110, 8, 8), (255, 170, 60)),
    (62, 38, (215, 30, 30), (110, 8, 8), (255, 170, 60)),
    (67, 26, (20, 110, 40), (6, 50, 14), (150, 210, 90)),
]


def cell_rect(n):
    """(left, top, size) of track cell n in window twips."""
    r, k = (n - 1) // 10, (n - 1) % 10
    top = 5400 - 840 * r
    left = 7920 - 840 * k if r % 2 == 0 else 360 + 840 * k
    size = 855 if n in (1, 20) or 31 <= n <= 40 else 850
    return left, top, size


def to_px(x, y):
    return (x - BOARD[0]) * SX, (y - BOARD[1]) * SY


def cell_centre(n):
    left, top, size = cell_rect(n)
    return to_px(left + size / 2.0, top + size / 2.0)


def cell_at(row_from_top, col_from_left):
    r = 6 - row_from_top
    k = 9 - col_from_left if r % 2 == 0 else col_from_left
    return 10 * r + k + 1


def square_edges():
    xs = [FRAME_LEFT] + [to_px(360 + 840 * c + 5, 0)[0] for c in range(1, 10)] + [FRAME_RIGHT]
    ys = [FRAME_TOP] + [to_px(0, 360 + 840 * t + 5)[1] for t in range(1, 7)] + [FRAME_BOTTOM]
    return xs, ys


def _rgb(c):
    return tuple(v / 255.0 for v in c)


def draw_frame(cr):
    g = cairo.LinearGradient(0, 0, W, H)
    for t, c in [(0.0, (255, 236, 150)), (0.3, (212, 160, 40)), (0.5, (250, 220, 120)),
                 (0.75, (180, 128, 30)), (1.0, (240, 206, 110))]:
        g.add_color_stop_rgb(t, *_rgb(c))
    cr.set_source(g)
    cr.rectangle(0, 0, W, H)
    cr.fill()
    # Bevel: light outer edge top-left, dark inner edge.
    cr.set_line_width(1.5)
    cr.set_source_rgb(*_rgb((255, 248, 200)))
    cr.rectangle(0.75, 0.75, W - 1.5, H - 1.5)
    cr.stroke()
    cr.set_source_rgb(*_rgb((110, 74, 10)))
    cr.set_line_width(2.0)
    cr.rectangle(FRAME_LEFT - 1, FRAME_TOP - 1, FRAME_RIGHT - FRAME_LEFT + 2,
                 FRAME_BOTTOM - FRAME_TOP + 2)
    cr.stroke()


GREEN = ((60, 165, 70), (22, 112, 40))
WHITE = ((255, 255, 252), (214, 222, 214))


def draw_squares(cr):
    xs, ys = square_edges()
    for t in range(7):
        for c in range(10):
            n = cell_at(t, c)
            x0, x1, y0, y1 = xs[c], xs[c + 1], ys[t], ys[t + 1]
            light, dark = GREEN if n % 2 == 0 else WHITE
            # Soft shading: a radial light from the upper left of the square.
            cx, cy = x0 + (x1 - x0) * 0.35, y0 + (y1 - y0) * 0.3
            rad = max(x1 - x0, y1 - y0) * 0.95
            g = cairo.RadialGradient(cx, cy, 2, cx, cy, rad)
            g.add_color_stop_rgb(0.0, *_rgb(light))
            g.add_color_stop_rgb(1.0, *_rgb(dark))
            cr.set_source(g)
            cr.rectangle(x0, y0, x1 - x0, y1 - y0)
            cr.fill()


def draw_ladder(cr, a, b):
    (x0, y0), (x1, y1) = cell_centre(a), cell_centre(b)
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    nx, ny = -uy, ux
    half = 7.5  # half the ladder's width
    # Let the rails reach a little past the centres so the ends sit well
    # inside the foot and top cells.
    ext = 6.0
    sx, sy = x0 - ux * ext, y0 - uy * ext
    ex, ey = x1 + ux * ext, y1 + uy * ext
    rails = [((sx + nx * s * half, sy + ny * s * half), (ex + nx * s * half, ey + ny * s * half))
             for s in (-1, 1)]
    steps = max(2, int((length + 2 * ext) // 13))
    rungs = []
    for i in range(1, steps):
        t = i / steps
        px, py = sx + (ex - sx) * t, sy + (ey - sy) * t
        rungs.append(((px - nx * half, py - ny * half), (px + nx * half, py + ny * half)))
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for width, colour in [(5.0, (90, 60, 0)), (2.8, (255, 214, 0))]:
        cr.set_source_rgb(*_rgb(colour))
        cr.set_line_width(width * 0.8)
        for p, q in rungs:
            cr.move_to(*p)
            cr.line_to(*q)
        cr.stroke()
        cr.set_line_width(width)
        for p, q in rails:
            cr.move_to(*p)
            cr.line_to(*q)
        cr.stroke()


def _snake_spine(p0, p1, samples=240):
    (x0, y0), (x1, y1) = p0, p1
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    nx, ny = -uy, ux
    waves = max(1.5, round(length / 85.0 * 2) / 2)
    amp = min(14.0, 0.12 * length)
    pts = []
    for i in range(samples + 1):
        t = i / samples
        # Fade the wiggle out at the head so the head sits on the cell centre.
        env = math.sin(math.pi * min(1.0, t * 1.6) / 2)
        off = amp * env * math.sin(2 * math.pi * waves * t)
        pts.append((x0 + dx * t + nx * off, y0 + dy * t + ny * off))
    return pts


def draw_snake(cr, head, tail, body, outline, pattern):
    pts = _snake_spine(cell_centre(head), cell_centre(tail))
    n = len(pts) - 1
    left, right = [], []
    for i, (x, y) in enumerate(pts):
        xa, ya = pts[max(0, i - 1)]
        xb, yb = pts[min(n, i + 1)]
        tx, ty = xb - xa, yb - ya
        tl = math.hypot(tx, ty) or 1.0
        nx, ny = -ty / tl, tx / tl
        t = i / n
        w = 7.0 * (1.0 - t) ** 0.8 + 0.8  # half width, tapering to the tail
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    cr.new_path()
    cr.move_to(*left[0])
    for p in left[1:]:
        cr.line_to(*p)
    for p in reversed(right):
        cr.line_to(*p)
    cr.close_path()
    cr.set_source_rgb(*_rgb(body))
    cr.fill_preserve()
    cr.set_source_rgb(*_rgb(outline))
    cr.set_line_width(1.6)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.stroke()
    # Spots along the back.
    cr.set_source_rgb(*_rgb(pattern))
    for i in range(14, n - 10, 14):
        x, y = pts[i]
        w = 7.0 * (1.0 - i / n) ** 0.8 + 0.8
        cr.arc(x, y, max(0.9, w * 0.42), 0, 2 * math.pi)
        cr.fill()
    # Head: an ellipse on the head cell's centre, facing away from the body.
    hx, hy = pts[0]
    bx, by = pts[6]
    ang = math.atan2(hy - by, hx - bx)
    cr.save()
    cr.translate(hx, hy)
    cr.rotate(ang)
    # Tongue.
    cr.set_source_rgb(*_rgb((230, 20, 40)))
    cr.set_line_width(1.4)
    cr.move_to(9, 0)
    cr.line_to(16, 0)
    cr.line_to(19, -2.5)
    cr.move_to(16, 0)
    cr.line_to(19, 2.5)
    cr.stroke()
    cr.save()
    cr.scale(1.0, 0.78)
    cr.arc(0, 0, 11.0, 0, 2 * math.pi)
    cr.restore()
    cr.set_source_rgb(*_rgb(body))
    cr.fill_preserve()
    cr.set_source_rgb(*_rgb(outline))
    cr.set_line_width(1.6)
    cr.stroke()
    for side in (-1, 1):
        cr.set_source_rgb(1, 1, 1)
        cr.arc(3.5, side * 4.2, 2.8, 0, 2 * math.pi)
        cr.fill()
        cr.set_source_rgb(0, 0, 0)
        cr.arc(4.3, side * 4.2, 1.4, 0, 2 * math.pi)
        cr.fill()
    cr.restore()


def render(size=(W, H)):
    """The drawing stretched to size (width, height) pixels."""
    width, height = size
    surf = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    cr = cairo.Context(surf)
    cr.scale(width / W, height / H)
    cr.set_antialias(cairo.ANTIALIAS_BEST)
    draw_frame(cr)
    draw_squares(cr)
    for a, b in LADDERS:
        draw_ladder(cr, a, b)
    for snake in SNAKES:
        draw_snake(cr, *snake)
    surf.flush()
    buf = np.frombuffer(surf.get_data(), dtype=np.uint8).reshape(height, surf.get_stride() // 4, 4)
    rgb = buf[:, :width, [2, 1, 0]].copy()  # cairo stores BGRx on little-endian
    return Image.fromarray(rgb, mode="RGB")


def make(size=(W, H)):
    """The board's JPEG: its own 582 x 413, or stretched to size (its large copy)."""
    im = render(size)
    out = io.BytesIO()
    # Baseline JFIF, no chroma subsampling (thin rails and outlines keep
    # their colour), no optimisation or progressive scan.
    im.save(out, format="JPEG", quality=90, subsampling=0, optimize=False,
            progressive=False)
    return out.getvalue()


def numbers_overlay(jpeg_bytes, zoom=2):
    """The board as the window shows it, with each cell's rectangle and number.

    The JPEG is stretched to the board's 573 x 405 screen pixels (at zoom),
    then each cell's twip rectangle is outlined and its number written at its
    top right in the game's colours (white on even cells, black on odd).
    """
    im = Image.open(io.BytesIO(jpeg_bytes)).convert("RGB")
    sw, sh = BOARD[2] * zoom // 15, BOARD[3] * zoom // 15
    im = im.resize((sw, sh), Image.Resampling.BICUBIC)
    d = ImageDraw.Draw(im, "RGBA")
    try:
        font = ImageFont.truetype(
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", int(14 * zoom))
    except OSError:
        font = ImageFont.load_default()
    k = zoom / 15.0
    for n in range(1, 71):
        left, top, size = cell_rect(n)
        x0, y0 = (left - BOARD[0]) * k, (top - BOARD[1]) * k
        x1, y1 = x0 + size * k, y0 + size * k
        d.rectangle([x0, y0, x1 - 1, y1 - 1], outline=(255, 0, 255, 200), width=1)
        text = str(n)
        colour = (255, 255, 255) if n % 2 == 0 else (0, 0, 0)
        tw = d.textlength(text, font=font)
        d.text((x1 - tw - 3 * zoom, y0 + 1 * zoom), text, fill=colour, font=font)
    return im


def save_numbers_overlay(path, jpeg_bytes=None):
    if jpeg_bytes is None:
        jpeg_bytes = make()
    numbers_overlay(jpeg_bytes).save(path)
