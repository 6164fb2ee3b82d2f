"""The sound effects, synthesised from sine waves: no noise, no randomness,
so the same numpy gives the same samples on every run.

Every effect is soft at both ends (a short rise and fall), so none clicks,
and kept short, so that one answer's sounds are over before the next answer.
"""

import numpy as np

from levels import to_loudness
from wavfile import RATE

# Notes, in hertz.
G3, F3 = 196.00, 174.61
C5, D5, E5, G5, A5 = 523.25, 587.33, 659.26, 783.99, 880.00
C6, G6 = 1046.50, 1567.98

EDGE_SECONDS = 0.005  # the rise and fall that keep a sound from clicking
# Each effect's loudness (levels.py): the words (speech.py, -18) stand out
# over the effects, the wrong answer's tone is quieter than the right one's,
# and the pad's tick is quietest of all.
LOUDNESS_DB = {"correct": -18, "wrong": -22, "ladder": -20, "snake": -21, "hop": -20,
               "fanfare": -18, "tap": -24}


def times(seconds):
    return np.arange(int(round(seconds * RATE))) / RATE


def edges(samples, rise=EDGE_SECONDS, fall=EDGE_SECONDS):
    """samples with a linear rise at the start and fall at the end."""
    out = samples.copy()
    n_rise, n_fall = int(rise * RATE), int(fall * RATE)
    out[:n_rise] *= np.linspace(0.0, 1.0, n_rise, endpoint=False)
    out[len(out) - n_fall:] *= np.linspace(1.0, 0.0, n_fall)
    return out


def glide(start_hz, end_hz, seconds):
    """The phase of a tone sliding evenly in pitch (exponentially in hertz)."""
    t = times(seconds)
    hz = start_hz * (end_hz / start_hz) ** (t / seconds)
    return 2 * np.pi * np.cumsum(hz) / RATE


def struck(hz, seconds, partials, ring):
    """A struck note: its partials (multiple, level) dying away with the ring
    time (seconds to fall to 1/e)."""
    t = times(seconds)
    note = sum(level * np.sin(2 * np.pi * hz * multiple * t) for multiple, level in partials)
    return note * np.exp(-t / ring)


def sequence(notes, length):
    """Notes (start seconds, samples) mixed into a buffer length seconds long."""
    out = np.zeros(int(round(length * RATE)))
    for start, samples in notes:
        first = int(round(start * RATE))
        out[first:first + len(samples)] += samples[:len(out) - first]
    return out


# Bright and clear: a second, fainter octave and a high shimmer.
CHIME = ((1, 1.0), (2, 0.25), (4.07, 0.06))


def correct():
    """Two chime notes a fifth apart, rising."""
    ring, step, length = 0.18, 0.13, 0.62
    notes = [(0.0, struck(C6, length, CHIME, ring)), (step, struck(G6, length - step, CHIME, ring))]
    return to_loudness(edges(sequence(notes, length), fall=0.05), LOUDNESS_DB["correct"])


def wrong():
    """One low, round tone sinking a tone: gentle, never a buzz."""
    seconds = 0.45
    phase = glide(G3, F3, seconds)
    tone = np.sin(phase) + 0.15 * np.sin(2 * phase)
    return to_loudness(edges(tone, rise=0.04, fall=0.15), LOUDNESS_DB["wrong"])


# Plucked: a little of the octave, quickly gone.
PLUCK = ((1, 1.0), (2, 0.2))


def ladder():
    """Rising pentatonic notes, one per rung or so, the last one ringing."""
    pitches, step, length = (C5, D5, E5, G5, A5, C6), 0.1, 0.85
    notes = [(i * step, struck(hz, length - i * step, PLUCK, 0.12 if i < len(pitches) - 1 else 0.2))
             for i, hz in enumerate(pitches)]
    return to_loudness(edges(sequence(notes, length), fall=0.05), LOUDNESS_DB["ladder"])


def snake():
    """A slide down two octaves with a slight wobble."""
    seconds, wobble_hz, wobble = 0.8, 6.0, 0.03
    t = times(seconds)
    two_octaves_down = 0.25 ** (t / seconds)
    hz = A5 * two_octaves_down * (1 + wobble * np.sin(2 * np.pi * wobble_hz * t))
    phase = 2 * np.pi * np.cumsum(hz) / RATE
    tone = np.sin(phase) + 0.2 * np.sin(2 * phase)
    return to_loudness(edges(tone, rise=0.02, fall=0.15), LOUDNESS_DB["snake"])


def hop():
    """A short spring up and back: the token jumping over something."""
    up, down = 0.11, 0.12
    phase_up = glide(E5 / 2, E5, up)
    phase_down = phase_up[-1] + glide(E5, A5 / 2, down)
    phase = np.concatenate([phase_up, phase_down])
    return to_loudness(edges(np.sin(phase), rise=0.01, fall=0.06), LOUDNESS_DB["hop"])


# Warm, brassy: strong low harmonics.
BRASS = ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15))


def fanfare():
    """Three quick notes of a major chord, then its octave held."""
    step, held, length = 0.12, 0.55, 0.95
    notes = [(i * step, edges(struck(hz, step, BRASS, 1.0), rise=0.015, fall=0.02))
             for i, hz in enumerate((C5, E5, G5))]
    notes.append((3 * step, edges(struck(C6, held, BRASS, 0.6), rise=0.015, fall=0.2)))
    return to_loudness(sequence(notes, length), LOUDNESS_DB["fanfare"])


def tap():
    """A soft wooden tick."""
    seconds = 0.06
    t = times(seconds)
    tick = np.sin(2 * np.pi * 1400 * t) * np.exp(-t / 0.006) + \
        0.6 * np.sin(2 * np.pi * 700 * t) * np.exp(-t / 0.012)
    return to_loudness(edges(tick, rise=0.001), LOUDNESS_DB["tap"])


EFFECTS = {
    "correct": correct,
    "wrong": wrong,
    "ladder": ladder,
    "snake": snake,
    "hop": hop,
    "fanfare": fanfare,
    "tap": tap,
}
