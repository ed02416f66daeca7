#!/usr/bin/python3
"""Draws every picture of the catalog, packs the sheets under resources/, writes one
contact sheet per sheet under docs/art/ and checks the result.

    /usr/bin/python3 assets/art/generate.py [--only SUBSTRING] [--check]

Deterministic: painters draw from fixed parameters and fixed seeds only.
"""
import argparse
import importlib
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)

import catalog  # noqa: E402
import checks  # noqa: E402

REPO = os.path.normpath(os.path.join(HERE, '..', '..'))
RESOURCES = os.path.join(REPO, 'resources')
DOCS = os.path.join(REPO, 'docs', 'art')
FONT_FILE = '/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf'


def painter(key):
    mod, fn = key.split(':')
    return getattr(importlib.import_module('paint_' + mod), fn)


def draw(frame):
    import sheets
    w, h = frame['size']
    return sheets.render(painter(frame['painter']), w, h, frame['kw'])


# Contact sheet layout, in pixels of the sheet.
CONTACT_COLUMNS = 6
CONTACT_THUMB_MAX = 300   # frames larger than this are shown shrunk
CONTACT_TEXT_MAX = 320    # captions wider than this wrap, so a long one cannot stretch its cell
CONTACT_CELL_MIN = 170
CONTACT_MARGIN = 16
CONTACT_GUTTER = 12
CONTACT_PAD = 10
CONTACT_LINE = 19
CONTACT_CAPTION_GAP = 6
CONTACT_PAPER = (250, 246, 238)
CONTACT_CARD = (242, 235, 223)
CONTACT_INK = (59, 42, 42)
CONTACT_NOTE = (120, 100, 96)


def wrap_text(text, font, width):
    """Breaks text into lines no wider than width: at spaces, and inside a word (names, Japanese)
    only when the word alone is too wide."""
    lines, line = [], ''
    for word in text.split(' '):
        joined = line + ' ' + word if line else word
        if font.getlength(joined) <= width:
            line = joined
            continue
        if line:
            lines.append(line)
        line = ''
        for ch in word:
            if line and font.getlength(line + ch) > width:
                lines.append(line)
                line = ch
            else:
                line += ch
    lines.append(line)
    return lines


def checker(w, h):
    from PIL import Image, ImageDraw
    board = Image.new('RGB', (w, h), (230, 230, 230))
    d = ImageDraw.Draw(board)
    for cy in range(0, h, 12):
        for cx in range(0, w, 12):
            if (cx // 12 + cy // 12) % 2:
                d.rectangle((cx, cy, cx + 11, cy + 11), fill=(205, 205, 205))
    return board


def contact_sheet(title, items, out_path):
    """items: list of (name, image, description). One card per frame: the frame on a checker,
    then its name and its untrimmed size with the description, wrapped to the card width."""
    from PIL import Image, ImageDraw, ImageFont
    font = ImageFont.truetype(FONT_FILE, 15)
    head = ImageFont.truetype(FONT_FILE, 22)
    thumbs = []
    for name, img, desc in items:
        k = min(1.0, CONTACT_THUMB_MAX / max(img.size))
        t = img if k == 1.0 else img.resize((max(1, int(img.size[0] * k)), max(1, int(img.size[1] * k))),
                                           Image.LANCZOS)
        thumbs.append((t, name, '%dx%d %s' % (img.size[0], img.size[1], desc)))

    widest_text = max(font.getlength(text) for _, name, note in thumbs for text in (name, note))
    inner = max(CONTACT_CELL_MIN, max(t.size[0] for t, _, _ in thumbs),
                min(CONTACT_TEXT_MAX, math.ceil(widest_text)))
    cards = [(t, wrap_text(name, font, inner), wrap_text(note, font, inner)) for t, name, note in thumbs]
    cols = min(len(cards), CONTACT_COLUMNS)
    card_w = inner + 2 * CONTACT_PAD
    rows = [cards[i:i + cols] for i in range(0, len(cards), cols)]
    # Every card of a row has the row's height: frames stand on one line, captions start on one line.
    thumb_hs = [max(t.size[1] for t, _, _ in row) for row in rows]
    card_hs = [2 * CONTACT_PAD + th + CONTACT_CAPTION_GAP + max(len(n) + len(d) for _, n, d in row) * CONTACT_LINE
               for row, th in zip(rows, thumb_hs)]

    top = CONTACT_MARGIN + 36  # below the title
    width = max(2 * CONTACT_MARGIN + cols * card_w + (cols - 1) * CONTACT_GUTTER,
                2 * CONTACT_MARGIN + math.ceil(head.getlength(title)))
    height = top + sum(card_hs) + (len(rows) - 1) * CONTACT_GUTTER + CONTACT_MARGIN
    sheet = Image.new('RGB', (width, height), CONTACT_PAPER)
    d = ImageDraw.Draw(sheet)
    d.text((CONTACT_MARGIN, CONTACT_MARGIN - 4), title, fill=CONTACT_INK, font=head)
    y = top
    for row, thumb_h, card_h in zip(rows, thumb_hs, card_hs):
        for col, (t, name_lines, note_lines) in enumerate(row):
            x = CONTACT_MARGIN + col * (card_w + CONTACT_GUTTER)
            d.rounded_rectangle((x, y, x + card_w - 1, y + card_h - 1), radius=6, fill=CONTACT_CARD)
            tw, th = t.size
            bx, by = x + (card_w - tw) // 2, y + CONTACT_PAD + thumb_h - th
            sheet.paste(checker(tw, th), (bx, by))
            sheet.paste(t, (bx, by), t)
            ty = y + CONTACT_PAD + thumb_h + CONTACT_CAPTION_GAP
            for i, (text, ink) in enumerate([(n, CONTACT_INK) for n in name_lines]
                                            + [(n, CONTACT_NOTE) for n in note_lines]):
                d.text((x + CONTACT_PAD, ty + i * CONTACT_LINE), text, fill=ink, font=font)
        y += card_h + CONTACT_GUTTER
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    sheet.save(out_path, optimize=True)


def contact_name(path):
    return os.path.splitext(path)[0].replace('/', '_') + '.png'


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--only', help='only sheets whose path contains this text')
    ap.add_argument('--check', action='store_true', help='only check the committed output')
    args = ap.parse_args()

    if not args.check:
        import sheets
        for path, frames in sorted(catalog.SHEETS.items()):
            if args.only and args.only not in path:
                continue
            drawn = [(f['name'], draw(f)) for f in frames]
            sheets.build_sheet(path, drawn, RESOURCES)
            contact_sheet(path, [(f['name'], img, f['desc']) for f, (_, img) in zip(frames, drawn)],
                          os.path.join(DOCS, contact_name(path)))
            print('sheet', path, len(frames), 'frames')
        for path, f in sorted(catalog.IMAGES.items()):
            if args.only and args.only not in path:
                continue
            img = draw(f)
            sheets.write_image(path, img, RESOURCES)
            contact_sheet(path, [(f['name'], img, f['desc'])], os.path.join(DOCS, contact_name(path)))
            print('image', path)

    problems = checks.check_all(RESOURCES, catalog.expected_sheets(), catalog.expected_images())
    if args.only:
        problems = [p for p in problems if args.only in p]
    for p in problems:
        print('problem:', p)
    print('%d problems' % len(problems))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
