"""Recolouring of SVG sources by rewriting their colour literals.

Only colours inside a hue band (and above a saturation floor) are touched,
so that leaves, strings, beaks and eyes keep their own colours.  Gradients
keep their shading because each stop is mapped on its own.
"""

import colorsys
import re

_HEX = re.compile(r"#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})\b")


def _parse(hexdigits):
    if len(hexdigits) == 3:
        hexdigits = "".join(c * 2 for c in hexdigits)
    return tuple(int(hexdigits[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def _format(rgb):
    return "#%02x%02x%02x" % tuple(
        max(0, min(255, int(round(c * 255.0)))) for c in rgb)


def hls_of(rgb):
    h, l, s = colorsys.rgb_to_hls(*rgb)
    return h * 360.0, l, s


def band(lo, hi, min_sat=0.2, min_light=0.0, max_light=1.0):
    """Predicate: hue between lo and hi degrees (wrapping past 360)."""

    def pred(h, l, s):
        if s < min_sat or not (min_light <= l <= max_light):
            return False
        if lo <= hi:
            return lo <= h <= hi
        return h >= lo or h <= hi

    return pred


def any_colour(h, l, s):
    return True


def to_hue(hue, sat=1.0, light=0.0, light_gain=1.0):
    """Move to another hue; sat scales saturation, light shifts lightness."""

    def f(h, l, s):
        l2 = min(1.0, max(0.0, l * light_gain + light))
        return hue, l2, min(1.0, s * sat)

    return f


def to_hue_fixed_sat(hue, sat, light=0.0, light_gain=1.0):
    def f(h, l, s):
        l2 = min(1.0, max(0.0, l * light_gain + light))
        return hue, l2, sat

    return f


def to_pale(hue, sat, low, high):
    """Squeeze lightness into [low, high] (white, cream, pale yellow...)."""

    def f(h, l, s):
        return hue, low + (high - low) * l, sat

    return f


def recolour(svg_text, rules):
    """rules: list of (predicate, transform); the first matching rule wins."""

    def sub(m):
        rgb = _parse(m.group(1))
        h, l, s = hls_of(rgb)
        for pred, fn in rules:
            if pred(h, l, s):
                h2, l2, s2 = fn(h, l, s)
                return _format(colorsys.hls_to_rgb((h2 % 360.0) / 360.0, l2, s2))
        return m.group(0)

    return _HEX.sub(sub, svg_text)
