"""Spoken Arabic, made with espeak-ng and levelled.

Each recording is espeak-ng's Arabic voice at a higher, friendlier pitch and
a slow, child's pace, with the silence around the words cut off and its
loudness set to one level for all, so that no word is louder than another.
The text given to espeak-ng carries its vowel marks, which the plain text in
the table leaves out: without them espeak-ng guesses, and drops vowels
("أحسنت" comes out as "?Hsnt").
"""

import subprocess

import numpy as np

import wavfile
from levels import peak_db, to_loudness, voiced

VOICE = "ar"
PITCH = 65      # 0..99, espeak-ng's default is 50
WORDS_PER_MINUTE = 125  # espeak-ng's default is 175

MARGIN_SECONDS = 0.03   # kept around the words, so no sound is cut
FADE_SECONDS = 0.01
# The loudness of the voiced frames, and the peak no recording may pass.
TARGET_RMS_DB = -18
PEAK_LIMIT_DB = -1

# File stem: (what it says, what espeak-ng is given). Pausal forms: a word
# said alone ends on a sound, so "ثلاثة" is said "thalaathah".
FATHA, KASRA, DAMMA, SUKUN, SHADDA, TANWEEN_FATH = "\u064e", "\u0650", "\u064f", "\u0652", "\u0651", "\u064b"
PHRASES = {
    "wahid": ("واحد", "وَاحِدْ"),
    "ithnan": ("اثنان", "اِثْنَانْ"),
    "thalatha": ("ثلاثة", "ثَلَاثَهْ"),
    "arbaa": ("أربعة", "أَرْبَعَهْ"),
    "khamsa": ("خمسة", "خَمْسَهْ"),
    "sitta": ("ستة", "سِت" + SHADDA + FATHA + "هْ"),
    "sabaa": ("سبعة", "سَبْعَهْ"),
    "thamaniya": ("ثمانية", "ثَمَانِيَهْ"),
    "tisaa": ("تسعة", "تِسْعَهْ"),
    "ashara": ("عشرة", "عَشَرَهْ"),
    "ahsant": ("أحسنت", "أَحْسَنْتْ"),
    "hawil_marra_ukhra": ("حاول مرة أخرى", "حَاوِلْ مَر" + SHADDA + FATHA + "ةً أُخْرَى"),
    "mabruk": ("مبروك", "مَبْرُوكْ"),
}


def espeak(text):
    result = subprocess.run(
        ["espeak-ng", "-v", VOICE, "-p", str(PITCH), "-s", str(WORDS_PER_MINUTE), "--stdout", text],
        check=True, capture_output=True)
    samples, rate = wavfile.decode(result.stdout)
    if rate != wavfile.RATE:
        raise ValueError("espeak-ng spoke at %d Hz, not %d" % (rate, wavfile.RATE))
    return samples


def level(samples):
    """samples trimmed, levelled and faded."""
    _, loud, size = voiced(samples)
    first, last = np.flatnonzero(loud)[[0, -1]]
    margin = int(MARGIN_SECONDS * wavfile.RATE)
    words = samples[max(0, first * size - margin):(last + 1) * size + margin]
    words = to_loudness(words, TARGET_RMS_DB)
    if peak_db(words) > PEAK_LIMIT_DB:
        raise ValueError("levelled to %d dB, the peak passes %d dB: lower TARGET_RMS_DB"
                         % (TARGET_RMS_DB, PEAK_LIMIT_DB))
    fade = int(FADE_SECONDS * wavfile.RATE)
    words[:fade] *= np.linspace(0.0, 1.0, fade, endpoint=False)
    words[len(words) - fade:] *= np.linspace(1.0, 0.0, fade)
    return words


def make(stem):
    return level(espeak(PHRASES[stem][1]))
