"""16-bit mono PCM WAV files with the plain 44-byte header.

Python's wave module would do, but writing the header here keeps every byte
fixed: a RIFF header, a 16-byte "fmt " chunk and one "data" chunk, nothing
else, which is also the one form the build accepts (ui/sound/CheckSounds.cmake).
"""

import struct

import numpy as np

RATE = 22050
FULL_SCALE = 32767


def encode(samples):
    """The bytes of a WAV file; samples: floats in -1..1."""
    pcm = np.round(np.clip(samples, -1.0, 1.0) * FULL_SCALE).astype("<i2").tobytes()
    channels, bits = 1, 16
    block = channels * bits // 8
    header = (b"RIFF" + struct.pack("<I", 36 + len(pcm)) + b"WAVE" +
              b"fmt " + struct.pack("<IHHIIHH", 16, 1, channels, RATE, RATE * block, block, bits) +
              b"data" + struct.pack("<I", len(pcm)))
    return header + pcm


def decode(data):
    """Samples (floats in -1..1) and rate of a mono 16-bit PCM WAV file,
    walking its chunks, so that espeak-ng's output reads too."""
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError("not a WAV file")
    pos, rate, pcm = 12, None, None
    while pos + 8 <= len(data):
        kind, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if kind == b"fmt ":
            fmt, channels, rate, _, _, bits = struct.unpack("<HHIIHH", body[:16])
            if fmt != 1 or channels != 1 or bits != 16:
                raise ValueError("not 16-bit mono PCM")
        elif kind == b"data":
            # espeak-ng writes to a pipe and cannot go back to fill in sizes.
            pcm = data[pos + 8:] if size in (0, 0xFFFFFFFF) else body
            break
        pos += 8 + size + (size & 1)
    if rate is None or pcm is None:
        raise ValueError("no fmt or data chunk")
    samples = np.frombuffer(pcm[:len(pcm) // 2 * 2], dtype="<i2").astype(np.float64)
    return samples / FULL_SCALE, rate
