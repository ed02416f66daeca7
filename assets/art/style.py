"""Shared drawing style: palette, outlined flat shapes and rounded Japanese captions.

Every picture of the game goes through these helpers so the whole art keeps one look:
flat fills, a dark warm outline, soft highlights and the rounded font for captions.
"""
import math

import cairo


def rgb(hexstr, a=1.0):
    h = hexstr.lstrip('#')
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, a)


def mix(c1, c2, t):
    return tuple(c1[i] * (1 - t) + c2[i] * t for i in range(4))


def shade(c, t):
    """t < 0 darkens, t > 0 lightens."""
    return mix(c, (0, 0, 0, c[3]) if t < 0 else (1, 1, 1, c[3]), abs(t))


# Warm palette: cream, coral, peach, mustard, with teal accents.
INK = rgb('3b2a2a')
CREAM = rgb('fff4df')
CREAM_D = rgb('f3dfbd')
CORAL = rgb('f2735f')
CORAL_D = rgb('d4533f')
PEACH = rgb('ffc9a3')
MUSTARD = rgb('f2b938')
MUSTARD_D = rgb('d69a1c')
TEAL = rgb('2fa3a0')
TEAL_D = rgb('1f7a78')
MINT = rgb('9ee0c8')
SKY = rgb('8fd0ea')
PLUM = rgb('7d5a8c')
PINK = rgb('ff9fb6')
WHITE = rgb('ffffff')
BROWN = rgb('8a5a3b')
GREY = rgb('9a9290')
NAVY = rgb('3c4f7a')
RED = rgb('e53935')
GREEN = rgb('7cc36a')
SKIN = rgb('ffd9b8')

FONT = 'MotoyaLMaru'

OUTLINE_W = 2.2


def set_color(ctx, c):
    ctx.set_source_rgba(*c)


def fill_stroke(ctx, fill, outline=INK, lw=OUTLINE_W):
    if fill is not None:
        set_color(ctx, fill)
        if outline is not None and lw > 0:
            ctx.fill_preserve()
        else:
            ctx.fill()
    if outline is not None and lw > 0:
        set_color(ctx, outline)
        ctx.set_line_width(lw)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
    ctx.new_path()


def ellipse_path(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def ellipse(ctx, cx, cy, rx, ry, fill, outline=INK, lw=OUTLINE_W):
    ellipse_path(ctx, cx, cy, rx, ry)
    fill_stroke(ctx, fill, outline, lw)


def circle(ctx, cx, cy, r, fill, outline=INK, lw=OUTLINE_W):
    ellipse(ctx, cx, cy, r, r, fill, outline, lw)


def rrect_path(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def rrect(ctx, x, y, w, h, r, fill, outline=INK, lw=OUTLINE_W):
    rrect_path(ctx, x, y, w, h, r)
    fill_stroke(ctx, fill, outline, lw)


def poly_path(ctx, pts, close=True):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    if close:
        ctx.close_path()


def poly(ctx, pts, fill, outline=INK, lw=OUTLINE_W):
    poly_path(ctx, pts)
    fill_stroke(ctx, fill, outline, lw)


def blob_path(ctx, pts):
    """Closed smooth curve through the points (Catmull-Rom turned into Béziers)."""
    n = len(pts)
    ctx.move_to(*pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    ctx.close_path()


def blob(ctx, pts, fill, outline=INK, lw=OUTLINE_W):
    blob_path(ctx, pts)
    fill_stroke(ctx, fill, outline, lw)


def line(ctx, pts, color=INK, lw=OUTLINE_W):
    poly_path(ctx, pts, close=False)
    fill_stroke(ctx, None, color, lw)


def curve(ctx, p0, c1, c2, p1, color=INK, lw=OUTLINE_W):
    ctx.move_to(*p0)
    ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p1[0], p1[1])
    fill_stroke(ctx, None, color, lw)


def limb(ctx, p0, p1, width, fill, outline=INK, lw=OUTLINE_W):
    """A rounded stroke with an outline: arms, legs, sticks."""
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(*p0)
    ctx.line_to(*p1)
    set_color(ctx, outline)
    ctx.set_line_width(width + 2 * lw)
    ctx.stroke()
    ctx.move_to(*p0)
    ctx.line_to(*p1)
    set_color(ctx, fill)
    ctx.set_line_width(width)
    ctx.stroke()


def star_path(ctx, cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    poly_path(ctx, pts)


def star(ctx, cx, cy, r_out, r_in, fill, outline=INK, lw=OUTLINE_W, n=5):
    star_path(ctx, cx, cy, r_out, r_in, n)
    fill_stroke(ctx, fill, outline, lw)


def heart(ctx, cx, cy, s, fill, outline=INK, lw=OUTLINE_W):
    ctx.move_to(cx, cy + s * 0.9)
    ctx.curve_to(cx - s * 1.3, cy, cx - s * 0.8, cy - s * 1.0, cx, cy - s * 0.35)
    ctx.curve_to(cx + s * 0.8, cy - s * 1.0, cx + s * 1.3, cy, cx, cy + s * 0.9)
    ctx.close_path()
    fill_stroke(ctx, fill, outline, lw)


def gloss(ctx, x, y, w, h, r, alpha=0.35):
    """Soft highlight over the upper part of a rounded panel."""
    rrect_path(ctx, x, y, w, h, r)
    ctx.set_source_rgba(1, 1, 1, alpha)
    ctx.fill()


def vgradient(ctx, x, y, w, h, stops):
    g = cairo.LinearGradient(0, y, 0, y + h)
    for off, c in stops:
        g.add_color_stop_rgba(off, *c)
    ctx.rectangle(x, y, w, h)
    ctx.set_source(g)
    ctx.fill()


# Text ------------------------------------------------------------------------

def _font(ctx, size):
    ctx.select_font_face(FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)


def text_extent(ctx, s, size):
    _font(ctx, size)
    lines = s.split('\n')
    widths = [ctx.text_extents(l).x_advance for l in lines]
    return max(widths) if widths else 0, size * 1.25 * len(lines)


def text(ctx, s, x, y, size, fill=INK, outline=None, outline_w=0.0, align='center',
         valign='middle', bold=0.0, max_w=None, line_h=1.25):
    """Draws s with (x, y) as the anchor. outline_w is the width of the outer border;
    bold thickens the glyphs with a stroke of the fill colour (the font is light)."""
    _font(ctx, size)
    lines = s.split('\n')
    widths = [ctx.text_extents(l).x_advance for l in lines]
    if max_w and widths and max(widths) > max_w:
        k = max_w / max(widths)
        size *= k
        _font(ctx, size)
        widths = [w * k for w in widths]
    fe = ctx.font_extents()
    lh = size * line_h
    total = lh * (len(lines) - 1) + fe[0] * 0.82
    if valign == 'middle':
        top = y - total / 2
    elif valign == 'top':
        top = y
    else:
        top = y - total
    for i, l in enumerate(lines):
        w = widths[i]
        if align == 'center':
            lx = x - w / 2
        elif align == 'left':
            lx = x
        else:
            lx = x - w
        ly = top + fe[0] * 0.82 + i * lh
        ctx.move_to(lx, ly)
        ctx.text_path(l)
    path = ctx.copy_path()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    if outline is not None and outline_w > 0:
        set_color(ctx, outline)
        ctx.set_line_width(outline_w * 2 + bold)
        ctx.stroke_preserve()
    set_color(ctx, fill)
    if bold > 0:
        ctx.set_line_width(bold)
        ctx.stroke_preserve()
    ctx.fill()
    ctx.new_path()
    del path


def caption(ctx, s, x, y, size, fill=WHITE, outline=INK, max_w=None, align='center'):
    """Button caption: chunky rounded letters with a dark rim."""
    text(ctx, s, x, y, size, fill=fill, outline=outline, outline_w=size * 0.09,
         bold=size * 0.07, max_w=max_w, align=align)
