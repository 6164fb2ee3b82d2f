"""The sizes of the large copies.

The window can be drawn up to three times its own size (full screen on a
large monitor). A picture whose file has fewer pixels than its box at that
scale would be enlarged, and look soft; such a picture has a large copy,
<name>_large.<ext>, with the box's pixels at the largest scale, which the
window draws from instead when the 1x file is too small.
"""

# The largest scale the window is drawn at that pictures stay crisp for.
SCALE = 3
# Twips per pixel at scale 1 (96 dpi).
TWIPS_PER_PIXEL = 15
# The window stretches a picture to its box in whole pixels: a box of 859.5
# pixels (the board at scale 1.5) becomes 860, and at a device pixel ratio
# of 2 that is one device pixel more than three times the box.
ROUNDING = 1


def box_pixels(width_twips, height_twips):
    """A box of the window, in device pixels at the largest scale."""
    return (width_twips * SCALE // TWIPS_PER_PIXEL + ROUNDING,
            height_twips * SCALE // TWIPS_PER_PIXEL + ROUNDING)


# The counting boxes, 600 x 700 twips, which show the library pictures.
COUNTING_BOX = box_pixels(600, 700)
# The board's box, 8595 x 6075 twips.
BOARD_BOX = box_pixels(8595, 6075)
# The sound toggle, 495 twips square.
SPEAKER_BOX = box_pixels(495, 495)


def stem_of(name):
    """'board' for 'board_large.jpg'; None for a file that is no large copy."""
    stem = name.rsplit(".", 1)[0]
    return stem[:-len("_large")] if stem.endswith("_large") else None
