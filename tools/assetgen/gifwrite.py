"""A small GIF writer, so the bytes depend only on the indexed pixels.

Pillow's GIF encoder decides the version, the palette order and the
extension blocks itself, and those choices change between Pillow releases.
Writing the file here keeps every byte under our control: one image, a
global colour table of 256 entries, GIF87a without extensions or GIF89a
with an optional Graphic Control Extension that names a transparent index.
"""

import struct

import numpy as np


def _lzw(pixels, min_code_size=8):
    """Variable-length LZW as GIF wants it; returns the packed code bytes."""
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    bitbuf = 0
    bitcount = 0

    def emit(code, size):
        nonlocal bitbuf, bitcount
        bitbuf |= code << bitcount
        bitcount += size
        while bitcount >= 8:
            out.append(bitbuf & 0xFF)
            bitbuf >>= 8
            bitcount -= 8

    code_size = min_code_size + 1
    table = {}
    next_code = end + 1
    emit(clear, code_size)
    it = iter(pixels)
    try:
        prefix = next(it)
    except StopIteration:
        emit(end, code_size)
        if bitcount:
            out.append(bitbuf & 0xFF)
        return bytes(out)
    for px in it:
        key = (prefix << 8) | px
        code = table.get(key)
        if code is not None:
            prefix = code
            continue
        emit(prefix, code_size)
        if next_code == 4096:
            # Table full: start over (a "deferred clear" is also legal,
            # but an explicit clear is what every decoder expects).
            emit(clear, code_size)
            table.clear()
            next_code = end + 1
            code_size = min_code_size + 1
        else:
            table[key] = next_code
            # The decoder widens its codes one step later than we add
            # them, so widen when the code just added needs the next size.
            if next_code == (1 << code_size) and code_size < 12:
                code_size += 1
            next_code += 1
        prefix = px
    emit(prefix, code_size)
    emit(end, code_size)
    if bitcount:
        out.append(bitbuf & 0xFF)
    return bytes(out)


def encode(indices, palette, version=b"89a", transparent=None):
    """Return the bytes of a one-image GIF.

    indices: 2-D uint8 array (height, width) of palette indices.
    palette: sequence of 256 (r, g, b) tuples.
    version: b"87a" or b"89a".  GIF87a cannot carry a transparent index.
    transparent: palette index shown as transparent, or None.
    """
    if version not in (b"87a", b"89a"):
        raise ValueError("version must be 87a or 89a")
    if transparent is not None and version != b"89a":
        raise ValueError("transparency needs GIF89a")
    indices = np.ascontiguousarray(indices, dtype=np.uint8)
    height, width = indices.shape
    if len(palette) != 256:
        raise ValueError("palette must have 256 entries")
    out = bytearray(b"GIF" + version)
    # Logical screen: global colour table present (0x80), colour
    # resolution 8 bits (0x70), not sorted, table size 2^(7+1) = 256.
    out += struct.pack("<HHBBB", width, height, 0xF7, 0, 0)
    for r, g, b in palette:
        out += bytes((int(r), int(g), int(b)))
    if transparent is not None:
        # Graphic Control Extension: disposal unspecified, no user input,
        # transparent colour flag set, no delay.
        out += bytes((0x21, 0xF9, 0x04, 0x01, 0, 0, int(transparent), 0))
    # Image descriptor: whole screen, no local table, not interlaced.
    out += struct.pack("<BHHHHB", 0x2C, 0, 0, width, height, 0)
    out.append(8)  # LZW minimum code size
    data = _lzw(indices.tobytes())
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)  # block terminator
    out.append(0x3B)  # trailer
    return bytes(out)
