#!/usr/bin/python3
"""Draws every picture of the catalog, packs the sheets under resources/, writes one
contact sheet per sheet under docs/art/ and checks the result.

    /usr/bin/python3 assets/art/generate.py [--only SUBSTRING] [--check]

Deterministic: painters draw from fixed parameters and fixed seeds only.
"""
import argparse
import importlib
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


def contact_sheet(title, items, out_path):
    """items: list of (name, image, description). One labelled cell per frame on a checker."""
    from PIL import Image, ImageDraw, ImageFont
    font = ImageFont.truetype(FONT_FILE, 15)
    head = ImageFont.truetype(FONT_FILE, 22)
    cell_max = 300
    thumbs = []
    for name, img, desc in items:
        k = min(1.0, cell_max / max(img.size))
        t = img if k == 1.0 else img.resize((max(1, int(img.size[0] * k)), max(1, int(img.size[1] * k))),
                                           Image.LANCZOS)
        thumbs.append((name, t, desc, img.size))
    cols = min(len(thumbs), 6)
    cw = max(t[1].size[0] for t in thumbs) + 20
    cw = max(cw, 190)
    ch = max(t[1].size[1] for t in thumbs) + 62
    rows = (len(thumbs) + cols - 1) // cols
    sheet = Image.new('RGB', (cols * cw + 20, rows * ch + 56), (250, 246, 238))
    d = ImageDraw.Draw(sheet)
    d.text((12, 12), title, fill=(59, 42, 42), font=head)
    for i, (name, t, desc, size) in enumerate(thumbs):
        x = 10 + (i % cols) * cw
        y = 48 + (i // cols) * ch
        tw, th = t.size
        bx, by = x + (cw - tw) // 2, y + 4
        checker = Image.new('RGB', (tw, th), (230, 230, 230))
        cd = ImageDraw.Draw(checker)
        for cy in range(0, th, 12):
            for cx in range(0, tw, 12):
                if (cx // 12 + cy // 12) % 2:
                    cd.rectangle((cx, cy, cx + 11, cy + 11), fill=(205, 205, 205))
        sheet.paste(checker, (bx, by))
        sheet.paste(t, (bx, by), t)
        d.text((x + 4, y + th + 8), name, fill=(59, 42, 42), font=font)
        d.text((x + 4, y + th + 27), '%dx%d %s' % (size[0], size[1], desc), fill=(120, 100, 96), font=font)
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
