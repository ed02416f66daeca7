"""Street effects: bite marks, the splash of a kicked zombie, the powder screen and the
level-up banner. Comic rather than gory: bright shapes, stars and sound words."""
import math
import random

import style as S
from style import rgb


def _burst(ctx, cx, cy, r_out, r_in, n, fill, lw=3.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = i * math.pi / n - math.pi / 2 + 0.2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    S.poly(ctx, pts, fill, S.INK, lw)


def bite(ctx, w, h, n):
    word = {1: 'ガブッ', 2: 'カプッ', 3: 'ガブリ'}[n]
    fill = {1: S.MUSTARD, 2: S.PINK, 3: S.CORAL}[n]
    _burst(ctx, 100, 100, 92, 62, 11 + n, fill)
    # teeth marks: two arcs of little triangles
    for row, (y0, d) in enumerate(((44, 1), (156, -1))):
        for i in range(5):
            x = 58 + i * 21
            S.poly(ctx, [(x - 8, y0), (x + 8, y0), (x, y0 + d * 14)], S.WHITE, S.INK, 2)
    S.text(ctx, word, 100, 100, 40, S.WHITE, S.INK, 3.2, bold=2)


def blood(ctx, w, h):
    rnd = random.Random(7)
    pts = []
    for i in range(16):
        a = i * math.pi / 8
        r = (28 if i % 2 else 40) + rnd.uniform(-4, 4)
        pts.append((60 + r * math.cos(a) * 1.2, 48 + r * math.sin(a) * 0.95))
    S.blob(ctx, pts, rgb('e8455a'), S.INK, 2.2)
    for x, y, r in ((12, 20, 6), (108, 80, 7), (104, 14, 5), (14, 82, 5)):
        S.circle(ctx, x, y, r, rgb('e8455a'), S.INK, 1.8)
    S.ellipse(ctx, 48, 36, 10, 6, rgb('ffffff', 0.5), None)
    S.star(ctx, 62, 50, 14, 6, S.MUSTARD, S.INK, 1.8)


def powder(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    S.set_color(ctx, rgb('ff8fc0', 0.62))
    ctx.fill()
    rnd = random.Random(11)
    for _ in range(90):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        r = rnd.uniform(3, 12)
        S.circle(ctx, x, y, r, rgb('ffffff', rnd.uniform(0.25, 0.6)), None)
    for _ in range(26):
        x, y = rnd.uniform(10, w - 10), rnd.uniform(10, h - 10)
        S.star(ctx, x, y, rnd.uniform(6, 11), 2.6, rgb('fff2a8', 0.9), None, 0, n=4)


def levelup(ctx, w, h):
    # ribbon banner with folded tails
    for sx in (-1, 1):
        x = w / 2 + sx * 236
        S.poly(ctx, [(x, 70), (x + sx * 44, 78), (x + sx * 30, 110), (x + sx * 44, 142), (x, 134)], S.CORAL_D)
    S.rrect(ctx, 40, 40, w - 80, 104, 30, S.CORAL, S.INK, 3)
    S.gloss(ctx, 52, 46, w - 104, 36, 18, 0.25)
    S.text(ctx, 'レベルアップ！', w / 2, 92, 64, S.WHITE, S.INK, 4, bold=3)
    for x, y, r in ((44, 30, 20), (w - 50, 26, 16), (w - 90, 170, 12), (96, 168, 14)):
        S.star(ctx, x, y, r, r * 0.45, S.MUSTARD, S.INK, 2)
