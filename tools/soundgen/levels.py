"""Loudness measured the same way for every sound: the RMS of the frames
that are not silence, in dB relative to full scale."""

import numpy as np

from wavfile import RATE

FRAME_SECONDS = 0.01
# A frame quieter than this, relative to the loudest, is silence.
SILENCE_BELOW_DB = -40


def db(value):
    return 20 * np.log10(value)


def from_db(value):
    return 10 ** (value / 20)


def voiced(samples):
    """Each frame's RMS, which frames are not silence, and the frame size."""
    size = int(FRAME_SECONDS * RATE)
    frames = samples[:len(samples) // size * size].reshape(-1, size)
    rms = np.sqrt(np.mean(frames ** 2, axis=1))
    return rms, rms >= np.max(rms) * from_db(SILENCE_BELOW_DB), size


def loudness_db(samples):
    rms, loud, _ = voiced(samples)
    return db(np.sqrt(np.mean(rms[loud] ** 2)))


def peak_db(samples):
    return db(np.max(np.abs(samples)))


def to_loudness(samples, target_db):
    return samples * from_db(target_db - loudness_db(samples))
