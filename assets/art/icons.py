#!/usr/bin/python3
"""Cuts the game's icon from the title picture: the heroine's face on the title's sunburst,
as a rounded square at the sizes desktops ask for, into resources/icon/mirel_<size>.png.

    /usr/bin/python3 assets/art/icons.py

Run after the art (the title sheet is its source); deterministic.
"""
import os
import plistlib

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, '..', '..'))
SHEET = os.path.join(REPO, 'resources', 'ui', 'title')
OUT = os.path.join(REPO, 'resources', 'icon')
SIZES = (16, 24, 32, 48, 64, 128, 256)
# The face in the title picture (its two halves stacked, top half first), in sheet pixels.
FACE = (180, 550, 400, 770)
CORNER = 0.18  # corner radius, as a share of the side


def frame(sheet, plist, name):
    rect = plist['frames'][name]['textureRect']
    (x, y), (w, h) = [tuple(int(v) for v in part.strip('{}').split(','))
                      for part in rect.replace('},{', '}|{').strip('{}').split('|')]
    return sheet.crop((x, y, x + w, y + h))


def main():
    sheet = Image.open(SHEET + '.png').convert('RGBA')
    with open(SHEET + '.plist', 'rb') as f:
        plist = plistlib.load(f)
    top, bottom = frame(sheet, plist, 'title02.png'), frame(sheet, plist, 'title01.png')
    picture = Image.new('RGBA', (max(top.width, bottom.width), top.height + bottom.height))
    picture.paste(top, (0, 0))
    picture.paste(bottom, (0, top.height))
    face = picture.crop(FACE)
    os.makedirs(OUT, exist_ok=True)
    for size in SIZES:
        # The mask is drawn large and shrunk, so the corners are smooth at every size.
        big = size * 8
        mask = Image.new('L', (big, big), 0)
        ImageDraw.Draw(mask).rounded_rectangle((0, 0, big - 1, big - 1), radius=big * CORNER, fill=255)
        icon = face.resize((size, size), Image.LANCZOS)
        icon.putalpha(mask.resize((size, size), Image.LANCZOS))
        icon.save(os.path.join(OUT, 'mirel_%d.png' % size), optimize=True)
    print('icons: %s' % ', '.join(str(s) for s in SIZES))


if __name__ == '__main__':
    main()
