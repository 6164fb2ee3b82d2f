"""The speaker toggle's two pictures: 66 x 66 PNG, RGB, drawn with cairo, and
their large copies, the same drawing at 100 x 100 (large.py).

The window shows the toggle as a 33 x 33 pixel box (495 x 495 twips) beside
Exit, so the picture has that box's pixels at device pixel ratio 2. It looks
like the game's other small buttons: an olive face (Exit's colour) with a
lighter top-left and a darker bottom-right edge, and on it a cream
loudspeaker with two sound waves (on) or a cross (off).
"""

import math

import cairo
import numpy as np

import pngwrite

SIZE = 66
FACE = (128, 128, 0)          # Exit's face colour
LIGHT_EDGE = (192, 192, 64)
DARK_EDGE = (64, 64, 0)
EDGE = 3
GLYPH = (255, 246, 214)        # cream, clear on olive
CROSS = (230, 60, 40)
OUTLINE = (48, 48, 0)

PICTURES = ("speaker_on", "speaker_off")


def rgb(colour):
    return tuple(c / 255 for c in colour)


def face(ctx):
    ctx.set_source_rgb(*rgb(DARK_EDGE))
    ctx.paint()
    ctx.set_source_rgb(*rgb(LIGHT_EDGE))
    ctx.rectangle(0, 0, SIZE - EDGE, SIZE - EDGE)
    ctx.fill()
    ctx.set_source_rgb(*rgb(FACE))
    ctx.rectangle(EDGE, EDGE, SIZE - 2 * EDGE, SIZE - 2 * EDGE)
    ctx.fill()


def loudspeaker(ctx):
    """The box and cone, facing right, on the left half."""
    ctx.move_to(12, 26)
    ctx.line_to(20, 26)
    ctx.line_to(31, 16)
    ctx.line_to(31, 50)
    ctx.line_to(20, 40)
    ctx.line_to(12, 40)
    ctx.close_path()
    ctx.set_source_rgb(*rgb(GLYPH))
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb(OUTLINE))
    ctx.set_line_width(1.5)
    ctx.stroke()


def waves(ctx):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for radius in (9, 17):
        ctx.arc(31, 33, radius, -math.pi / 4, math.pi / 4)
        ctx.set_source_rgb(*rgb(OUTLINE))
        ctx.set_line_width(6)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*rgb(GLYPH))
        ctx.set_line_width(3.5)
        ctx.stroke()


def cross(ctx):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for (x0, y0, x1, y1) in ((38, 24, 54, 42), (38, 42, 54, 24)):
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        ctx.set_source_rgb(*rgb(OUTLINE))
        ctx.set_line_width(7)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*rgb(CROSS))
        ctx.set_line_width(4.5)
        ctx.stroke()


def make(stem, size=SIZE):
    """The button's PNG at its own 66 x 66, or stretched to size (its large copy)."""
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, size, size)
    ctx = cairo.Context(surface)
    ctx.scale(size / SIZE, size / SIZE)
    face(ctx)
    loudspeaker(ctx)
    if stem == "speaker_on":
        waves(ctx)
    else:
        cross(ctx)
    surface.flush()
    # cairo's RGB24 is one 32-bit word a pixel, blue in the low byte.
    words = np.frombuffer(surface.get_data(), dtype="<u4").reshape(size, surface.get_stride() // 4)
    words = words[:, :size]
    pixels = np.stack([(words >> 16) & 0xFF, (words >> 8) & 0xFF, words & 0xFF], axis=-1)
    return pngwrite.encode_rgb(pixels.astype(np.uint8))
