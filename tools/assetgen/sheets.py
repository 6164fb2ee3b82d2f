"""Contact sheets for looking at the generated pictures (not committed).

    /usr/bin/python3 tools/assetgen/assetgen.py sheets /tmp/sheets

writes, from the files in ui/assets/ (or --assets DIR):
  library_strips.png  each library picture ten times at 40 x 47 (the
                      counting box on screen), on a dark and a light ground,
                      scaled smoothly (as Qt's smooth transform does) and
                      with nearest-neighbour (as a fast transform does)
  library_native.png  every library picture at its own pixel size
  backgrounds.png     the ten backgrounds, small, and as 33 x 29 thumbnails,
                      drawn from the small copies where there are some
  board_numbers.png   the board with the cell numbers overlaid (see board.py)
  token_on_board.png  the token on cell 1 of the board, at screen scale
"""

import os

from PIL import Image, ImageDraw, ImageFont

DARK = (0, 64, 64)
LIGHT = (236, 226, 190)


def _font(size):
    for path in ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                 "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"):
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    return ImageFont.load_default()


def load_rgba(path):
    im = Image.open(path)
    im.seek(0)
    return im.convert("RGBA")


def scaled(im, size, smooth=True):
    if not smooth:
        return im.resize(size, Image.Resampling.NEAREST)
    # Premultiply, as Qt does before a smooth scale.
    return im.convert("RGBa").resize(size, Image.Resampling.BILINEAR).convert("RGBA")


def _ground(assets, name, size):
    """A piece of a background picture where the counting pictures stand."""
    im = load_rgba(os.path.join(assets, name)).convert("RGB")
    # The counting area is at about (604, 204)-(901, 369) in the window.
    return im.crop((604, 204, 901, 369)).resize(size, Image.Resampling.BILINEAR)


def library_strips(assets, out):
    cell_w, cell_h, n = 40, 47, 10
    label_w = 34
    strip_w = cell_w * n
    rows = []
    for i in range(22):
        rows.append(load_rgba(os.path.join(assets, "library_%02d.gif" % i)))
    width = label_w + 4 * (strip_w + 12)
    sheet = Image.new("RGB", (width, 22 * (cell_h + 6) + 24), (60, 60, 60))
    draw = ImageDraw.Draw(sheet)
    font = _font(13)
    heads = ["smooth, dark", "smooth, on the gold window", "nearest, dark", "nearest, on the gold window"]
    for c, head in enumerate(heads):
        draw.text((label_w + c * (strip_w + 12) + 4, 4), head, fill=(255, 255, 255), font=font)
    for r, im in enumerate(rows):
        y = 24 + r * (cell_h + 6)
        draw.text((4, y + 16), "%02d" % r, fill=(255, 255, 255), font=font)
        for c, (smooth, ground) in enumerate(
                [(True, DARK), (True, LIGHT), (False, DARK), (False, LIGHT)]):
            x0 = label_w + c * (strip_w + 12)
            if ground == LIGHT:
                sheet.paste(_ground(assets, "window_background.png", (strip_w, cell_h)), (x0, y))
            else:
                sheet.paste(Image.new("RGB", (strip_w, cell_h), ground), (x0, y))
            small = scaled(im, (cell_w, cell_h), smooth)
            for k in range(n):
                sheet.paste(small, (x0 + k * cell_w, y), small)
    sheet.save(out)


def library_native(assets, out):
    ims = [load_rgba(os.path.join(assets, "library_%02d.gif" % i)) for i in range(22)]
    # Shrink the few very large ones so the sheet stays viewable.
    pad = 8
    col_w = 160
    cols = 6
    rows = (len(ims) + cols - 1) // cols
    row_h = 230
    sheet = Image.new("RGB", (cols * col_w, rows * row_h), LIGHT)
    draw = ImageDraw.Draw(sheet)
    font = _font(12)
    for i, im in enumerate(ims):
        x, y = (i % cols) * col_w, (i // cols) * row_h
        shown = im
        if im.width > col_w - pad or im.height > row_h - 24:
            f = min((col_w - pad) / im.width, (row_h - 24) / im.height)
            shown = scaled(im, (int(im.width * f), int(im.height * f)))
        half = Image.new("RGB", (col_w // 2, row_h), DARK)
        sheet.paste(half, (x, y))
        sheet.paste(shown, (x + (col_w - shown.width) // 2, y + 20), shown)
        draw.text((x + 4, y + 2), "%02d %dx%d" % (i, im.width, im.height),
                  fill=(255, 255, 255), font=font)
    sheet.save(out)


def backgrounds(assets, out):
    names = ["window_background.png"] + ["background_%d.gif" % i for i in range(9)]
    tw, th = 240, 180
    sheet = Image.new("RGB", (5 * (tw + 8) + 8, 2 * (th + 8) + 8 + 45), (40, 40, 40))
    for i, name in enumerate(names):
        im = load_rgba(os.path.join(assets, name)).convert("RGB")
        x, y = 8 + (i % 5) * (tw + 8), 8 + (i // 5) * (th + 8)
        sheet.paste(im.resize((tw, th), Image.Resampling.BILINEAR), (x, y))
        # The thumbnail as the window draws it: from the small copy where
        # there is one, area-averaged as Qt's smooth downscale does.
        small = os.path.join(assets, name.rsplit(".", 1)[0] + "_small.png")
        source = Image.open(small).convert("RGB") if os.path.exists(small) else im
        thumb = source.resize((33, 29), Image.Resampling.BOX)
        sheet.paste(thumb, (8 + i * 40, 2 * (th + 8) + 12))
    sheet.save(out)


def token_on_board(assets, out):
    board = Image.open(os.path.join(assets, "board.jpg")).convert("RGB")
    board = board.resize((573, 405), Image.Resampling.BILINEAR)
    token = load_rgba(os.path.join(assets, "token.gif"))
    tok = scaled(token, (33, 37))
    # Token at (8040, 5640) twips in the window, board at (300, 240).
    board.paste(tok, ((8040 - 300) // 15, (5640 - 240) // 15), tok)
    board.save(out)


def make_all(assets, outdir):
    import board as board_mod
    os.makedirs(outdir, exist_ok=True)
    library_strips(assets, os.path.join(outdir, "library_strips.png"))
    library_native(assets, os.path.join(outdir, "library_native.png"))
    backgrounds(assets, os.path.join(outdir, "backgrounds.png"))
    token_on_board(assets, os.path.join(outdir, "token_on_board.png"))
    board_mod.save_numbers_overlay(os.path.join(outdir, "board_numbers.png"))
    return sorted(os.listdir(outdir))
