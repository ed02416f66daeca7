#!/usr/bin/python3
"""Builds resources/fonts/: the two TrueType fonts we ship under the names the game asks
for (with their licences), and the three bitmap fonts in AngelCode text format.

Run through assets/generate.sh; the output is committed, so the game never needs this.
Deterministic: the same packages give the same bytes.
"""
import os
import shutil
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "fonts"))

ROUNDED_JP = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf"
ROUNDED_JP_DOC = "/usr/share/doc/fonts-motoya-l-maruberi/copyright"
APACHE = "/usr/share/common-licenses/Apache-2.0"
LATIN = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
LATIN_BOLD = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"
LATIN_DOC = "/usr/share/doc/fonts-liberation2/copyright"

# Characters the counters print: digits first, then what may stand beside a number.
NUMBER_CHARS = "0123456789" + " +-,.:/%\u00d7" + "ptLv"
ASCII_CHARS = "".join(chr(c) for c in range(32, 127))

# Each bitmap font: the face, pixel size, how the glyphs are painted, and its characters.
BITMAP_FONTS = [
    {
        # Points balance on the navigator's panel: big, warm, outlined, with a drop shadow.
        "name": "cmn_num",
        "face": ROUNDED_JP,
        "size": 64,
        "chars": NUMBER_CHARS,
        "embolden": 2,
        "outline": 5,
        "outline_rgb": (74, 38, 22),
        "shadow": (0, 4),
        "shadow_rgb": (74, 38, 22),
        "fill_top": (255, 250, 226),
        "fill_bottom": (255, 190, 60),
        "tabular_digits": True,
    },
    {
        # Heroine level in the navigator badge and unlock level on item rows (tinted black
        # there), so a light fill and a thin outline that still reads as one shape.
        "name": "cmn_num2",
        "face": ROUNDED_JP,
        "size": 56,
        "chars": NUMBER_CHARS,
        "embolden": 2,
        "outline": 3,
        "outline_rgb": (96, 44, 36),
        "shadow": (0, 0),
        "shadow_rgb": (0, 0, 0),
        "fill_top": (255, 255, 255),
        "fill_bottom": (255, 226, 200),
        "tabular_digits": True,
    },
    {
        # The framework's default bitmap font (debug text): plain white so any tint works.
        "name": "sys_font-skip",
        "face": LATIN_BOLD,
        "size": 24,
        "chars": ASCII_CHARS,
        "embolden": 0,
        "outline": 0,
        "outline_rgb": (0, 0, 0),
        "shadow": (0, 0),
        "shadow_rgb": (0, 0, 0),
        "fill_top": (255, 255, 255),
        "fill_bottom": (255, 255, 255),
        "tabular_digits": False,
    },
]

PAGE_WIDTH = 512
SPACING = 2  # empty pixels between glyphs on the page, so filtering never bleeds


def require(path):
    if not os.path.isfile(path):
        sys.exit(f"missing {path}: run assets/fonts/install-deps.sh")
    return path


def copy_truetype():
    shutil.copyfile(require(ROUNDED_JP), os.path.join(OUT, "FOT-HummingStd-D.otf"))
    with open(os.path.join(OUT, "FOT-HummingStd-D.otf.copyright"), "w", encoding="utf-8") as out:
        out.write(open(require(ROUNDED_JP_DOC), encoding="utf-8").read())
        out.write("\n\n---- Apache License 2.0, full text ----\n\n")
        out.write(open(require(APACHE), encoding="utf-8").read())
    shutil.copyfile(require(LATIN), os.path.join(OUT, "arial.ttf"))
    shutil.copyfile(require(LATIN_DOC), os.path.join(OUT, "arial.ttf.copyright"))


def gradient(size, top, bottom):
    w, h = size
    img = Image.new("RGBA", (w, h))
    px = img.load()
    for y in range(h):
        t = y / max(1, h - 1)
        c = tuple(round(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
        for x in range(w):
            px[x, y] = c
    return img


def render_glyph(style, font, ch, ascent):
    """One glyph as an RGBA image plus its placement relative to the pen and the top line."""
    grow = style["embolden"] + style["outline"]
    sx, sy = style["shadow"]
    bbox = font.getbbox(ch, anchor="ls", stroke_width=grow)
    x0, y0, x1, y1 = bbox
    if x1 <= x0 or y1 <= y0:  # blank (space)
        return None, 0, 0
    w = x1 - x0 + max(0, sx)
    h = y1 - y0 + max(0, sy)
    origin = (-x0, -y0)  # where the baseline pen lands inside the glyph image

    def mask(stroke, dx=0, dy=0):
        m = Image.new("L", (w, h), 0)
        ImageDraw.Draw(m).text((origin[0] + dx, origin[1] + dy), ch, font=font, fill=255,
                               anchor="ls", stroke_width=stroke, stroke_fill=255)
        return m

    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    if sx or sy:
        img.paste(Image.new("RGBA", (w, h), style["shadow_rgb"] + (255,)), (0, 0), mask(grow, sx, sy))
    if style["outline"]:
        img.paste(Image.new("RGBA", (w, h), style["outline_rgb"] + (255,)), (0, 0), mask(grow))
    # The fill gradient runs over the glyph's own height so every digit looks alike.
    fill = gradient((w, h), style["fill_top"], style["fill_bottom"])
    img.paste(fill, (0, 0), mask(style["embolden"]))
    xoffset = x0
    yoffset = (ascent + grow) + y0  # from the line's top to the glyph image's top
    return img, xoffset, yoffset


def build_bitmap_font(style):
    font = ImageFont.truetype(require(style["face"]), style["size"])
    ascent, descent = font.getmetrics()
    grow = style["embolden"] + style["outline"]
    base = ascent + grow
    line_height = ascent + descent + 2 * grow + max(0, style["shadow"][1])

    digit_advance = max(font.getlength(d) for d in "0123456789") + 2 * style["embolden"] + style["outline"]
    glyphs = []
    for ch in style["chars"]:
        img, xoff, yoff = render_glyph(style, font, ch, ascent)
        advance = font.getlength(ch) + 2 * style["embolden"] + style["outline"]
        if style["tabular_digits"] and ch.isdigit():
            # Counters roll digit by digit: equal widths keep the number from jittering.
            if img is not None:
                xoff = round((digit_advance - img.width) / 2)
            advance = digit_advance
        glyphs.append({"ch": ch, "img": img, "xoffset": xoff, "yoffset": yoff,
                       "xadvance": round(advance)})

    # Shelf packing, tallest first; order in the file stays by character.
    x = y = SPACING
    shelf = 0
    for g in sorted(glyphs, key=lambda g: (-(g["img"].height if g["img"] else 0), g["ch"])):
        img = g["img"]
        if img is None:
            g["x"] = g["y"] = g["w"] = g["h"] = 0
            continue
        if x + img.width + SPACING > PAGE_WIDTH:
            x, y, shelf = SPACING, y + shelf + SPACING, 0
        g["x"], g["y"], g["w"], g["h"] = x, y, img.width, img.height
        x += img.width + SPACING
        shelf = max(shelf, img.height)
    height = y + shelf + SPACING
    height = (height + 3) // 4 * 4
    page = Image.new("RGBA", (PAGE_WIDTH, height), (0, 0, 0, 0))
    for g in glyphs:
        if g["img"] is not None:
            page.paste(g["img"], (g["x"], g["y"]))

    png_name = style["name"] + ".png"
    page.save(os.path.join(OUT, png_name), optimize=True)

    # Our own face name: the reserved names of the source fonts stay with the originals.
    lines = [
        f'info face="{style["name"]}" size={style["size"]} bold=0 italic=0 charset="" unicode=1 '
        f'stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing={SPACING},{SPACING} outline={style["outline"]}',
        f"common lineHeight={line_height} base={base} scaleW={PAGE_WIDTH} scaleH={height} pages=1 "
        f"packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0",
        f'page id=0 file="{png_name}"',
        f"chars count={len(glyphs)}",
    ]
    for g in glyphs:
        lines.append(
            f'char id={ord(g["ch"])} x={g["x"]} y={g["y"]} width={g["w"]} height={g["h"]} '
            f'xoffset={g["xoffset"]} yoffset={g["yoffset"]} xadvance={g["xadvance"]} page=0 chnl=15')
    lines.append("kernings count=0")
    with open(os.path.join(OUT, style["name"] + ".fnt"), "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")
    print(f"fonts/{style['name']}.fnt: {len(glyphs)} chars, page {PAGE_WIDTH}x{height}")


def main():
    os.makedirs(OUT, exist_ok=True)
    copy_truetype()
    for style in BITMAP_FONTS:
        build_bitmap_font(style)


if __name__ == "__main__":
    main()
