"""A small PNG writer, so the bytes depend only on the pixels.

Pillow's PNG encoder chooses its own filters and may add chunks (a pHYs or
text chunk, depending on the release and the image's info). Writing the file
here keeps every byte under our control: 8-bit RGB, RGBA or palette, not
interlaced, filter type 0 on every row, one IDAT chunk compressed at a fixed
zlib level, and no chunk but IHDR, PLTE for a palette, IDAT and IEND.
"""

import struct
import zlib

import numpy as np

SIGNATURE = b"\x89PNG\r\n\x1a\n"
ZLIB_LEVEL = 9


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


# PNG colour types by channels per pixel.
COLOUR_TYPE = {3: 2, 4: 6}  # RGB, RGB with alpha
PALETTE_COLOUR_TYPE = 3


def encode_rgb(pixels):
    """Return the bytes of an RGB PNG; pixels: uint8 array (height, width, 3)."""
    return _encode(pixels, 3)


def encode_rgba(pixels):
    """Return the bytes of an RGBA PNG (alpha not premultiplied); pixels:
    uint8 array (height, width, 4)."""
    return _encode(pixels, 4)


def encode_palette(indices, palette):
    """Return the bytes of a palette PNG; indices: uint8 array (height,
    width), palette: (r, g, b) tuples, at most 256. It holds the pixels of
    a GIF made from the same indices and palette exactly, and decodes in
    less time."""
    indices = np.ascontiguousarray(indices, dtype=np.uint8)
    height, width = indices.shape
    header = struct.pack(">IIBBBBB", width, height, 8, PALETTE_COLOUR_TYPE, 0, 0, 0)
    colours = b"".join(struct.pack("BBB", *colour) for colour in palette)
    rows = np.zeros((height, 1 + width), dtype=np.uint8)  # filter byte 0: none
    rows[:, 1:] = indices
    return (SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"PLTE", colours) +
            _chunk(b"IDAT", zlib.compress(rows.tobytes(), ZLIB_LEVEL)) + _chunk(b"IEND", b""))


def _encode(pixels, channels):
    pixels = np.ascontiguousarray(pixels, dtype=np.uint8)
    height, width, given = pixels.shape
    if given != channels:
        raise ValueError("pixels must have %d channels" % channels)
    # Bit depth 8, deflate, adaptive filtering, no interlace.
    header = struct.pack(">IIBBBBB", width, height, 8, COLOUR_TYPE[channels], 0, 0, 0)
    rows = np.zeros((height, 1 + width * channels), dtype=np.uint8)  # filter byte 0: none
    rows[:, 1:] = pixels.reshape(height, width * channels)
    return (SIGNATURE + _chunk(b"IHDR", header) +
            _chunk(b"IDAT", zlib.compress(rows.tobytes(), ZLIB_LEVEL)) + _chunk(b"IEND", b""))
