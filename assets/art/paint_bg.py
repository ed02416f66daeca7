"""Full-screen backgrounds, 1242 x 2700 design units drawn at scale 2 (621 x 1350 pixels),
split into a lower half (first frame) and an upper half (second frame), so that a
9:19.5 phone shows no black band. Each painter draws the whole picture and the frame
keeps its half."""
import math
import random

import paint_chars as C
import style as S
from style import rgb

W, H = 621, 1350

# Where the old-men book puts each figure (top-left, design units; y negative downward).
DIC_PLACES = {1: (669, -963), 2: (157, -1135), 3: (72, -119), 4: (385, -141), 5: (328, -827),
              6: (326, -492), 7: (970, -219), 8: (-1, -798), 9: (705, -528), 10: (943, -681),
              11: (706, -264), 12: (-15, -247), 13: (104, -440)}
DIC_SIGN_TEXT = 15
DIC_SIGN_W = 88


def _half(ctx, half):
    if half == 1:
        ctx.translate(0, -675)


def _tiles(ctx, y0, y1, c1, c2, size=48):
    S.vgradient(ctx, 0, y0, W, y1 - y0, [(0, c1), (1, c2)])
    for y in range(int(y0), int(y1), size):
        S.line(ctx, [(0, y), (W, y)], rgb('ffffff', 0.35), 1.4)
        off = (y // size) % 2 * size / 2
        for x in range(-size, W + size, size):
            S.line(ctx, [(x + off, y), (x + off, y + size)], rgb('ffffff', 0.35), 1.4)


def _shop(ctx, x, w, h, color, awning, sign):
    top = 236 - h
    S.rrect(ctx, x, top, w, h + 10, 6, color, S.INK, 2.4)
    S.rrect(ctx, x + 12, top + 56, w - 24, h - 60, 4, rgb('bfe8f4'), S.INK, 2)
    S.line(ctx, [(x + w / 2, top + 56), (x + w / 2, 236)], S.INK, 2)
    n = int(w // 24)
    for i in range(n):
        c = awning if i % 2 == 0 else S.WHITE
        S.poly(ctx, [(x - 4 + i * (w + 8) / n, top + 30), (x - 4 + (i + 1) * (w + 8) / n, top + 30),
                     (x - 4 + (i + 1) * (w + 8) / n, top + 48), (x - 4 + (i + 0.5) * (w + 8) / n, top + 56),
                     (x - 4 + i * (w + 8) / n, top + 48)], c, S.INK, 1.6)
    S.rrect(ctx, x + 10, top + 4, w - 20, 24, 6, S.CREAM, S.INK, 1.6)
    S.text(ctx, sign, x + w / 2, top + 16, 16, S.INK, max_w=w - 28)


def _tree(ctx, x, y, s=1.0):
    S.ellipse(ctx, x, y + 4, 30 * s, 7 * s, rgb('3b2a2a', 0.15), None)
    S.limb(ctx, (x, y), (x, y - 40 * s), 10 * s, S.BROWN)
    for dx, dy, r in ((-18, -52, 22), (16, -56, 22), (0, -74, 26)):
        S.circle(ctx, x + dx * s, y + dy * s, r * s, S.GREEN)
    S.ellipse(ctx, x - 6 * s, y - 84 * s, 8 * s, 4 * s, rgb('ffffff', 0.4), None)


def _planter(ctx, x, y):
    S.rrect(ctx, x - 30, y - 22, 60, 26, 6, S.CORAL, S.INK, 2)
    for i, c in enumerate((S.MUSTARD, S.PINK, S.WHITE, S.PINK)):
        S.circle(ctx, x - 22 + i * 15, y - 28, 8, c, S.INK, 1.6)


def _street(ctx):
    S.vgradient(ctx, 0, 0, W, 120, [(0, rgb('bfe8f4')), (1, rgb('e6f6fb'))])
    for i, cx in enumerate((80, 300, 520)):
        S.ellipse(ctx, cx, 40 + i % 2 * 14, 44, 14, rgb('ffffff', 0.8), None)
    shops = [(0, 130, 150, S.PEACH, S.CORAL, 'パン'), (130, 120, 178, rgb('f6e3a8'), S.TEAL, 'きっさ'),
             (250, 140, 160, rgb('f8d0c8'), S.MUSTARD, 'たばこ'), (390, 110, 186, rgb('d8ecd0'), S.CORAL, 'ゆ'),
             (500, 121, 150, S.CREAM_D, S.PLUM, 'しょうぎ')]
    for x, w, h, c, a, sign in shops:
        _shop(ctx, x, w, h, c, a, sign)
    S.rrect(ctx, -4, 236, W + 8, 22, 0, rgb('d8cbb8'), S.INK, 2)
    _tiles(ctx, 258, H, rgb('f6e2c4'), rgb('eed4b0'))
    # a soft path in the middle keeps the walking area calm
    S.ellipse(ctx, W / 2, 620, 250, 340, rgb('fff4df', 0.35), None)
    for x, y in ((38, 420), (590, 520), (34, 760), (586, 900), (40, 1100), (580, 1240)):
        _tree(ctx, x, y, 0.9)
    for x, y in ((120, 300), (500, 310), (300, 1180)):
        _planter(ctx, x, y)
    for x, y in ((200, 700), (430, 1020)):
        S.circle(ctx, x, y, 20, rgb('c8b8a0'), S.INK, 1.6)
        S.circle(ctx, x, y, 13, None, rgb('a89880'), 1.4)
    # vending machine and bench at the edges
    S.rrect(ctx, 566, 268, 50, 90, 6, S.TEAL, S.INK, 2.2)
    for i in range(3):
        S.rrect(ctx, 574 + i * 12, 282, 9, 18, 2, [S.CORAL, S.MUSTARD, S.WHITE][i], S.INK, 1)
    S.rrect(ctx, 4, 600, 70, 12, 4, S.BROWN, S.INK, 2)
    S.rrect(ctx, 10, 586, 58, 10, 4, S.BROWN, S.INK, 2)


def street(ctx, w, h, half):
    _half(ctx, half)
    _street(ctx)


def _title(ctx):
    S.vgradient(ctx, 0, 0, W, H, [(0, rgb('ffd6c4')), (0.45, rgb('fff0dc')), (1, rgb('ffe2b8'))])
    rnd = random.Random(3)
    for _ in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        S.star(ctx, x, y, rnd.uniform(4, 9), 2, rgb('ffffff', 0.8), None, 0, n=4)
    # sunburst behind the heroine
    for i in range(16):
        a0 = i * math.pi / 8
        ctx.move_to(W / 2, 700)
        ctx.arc(W / 2, 700, 700, a0, a0 + math.pi / 16)
        ctx.close_path()
        S.set_color(ctx, rgb('ffffff', 0.28))
        ctx.fill()
    # title lettering
    S.rrect(ctx, 60, 170, 500, 230, 60, S.CORAL, S.INK, 4)
    S.rrect(ctx, 76, 186, 468, 198, 48, None, rgb('ffffff', 0.5), 3)
    S.text(ctx, 'ぞんびっ娘', W / 2, 232, 62, S.CREAM, S.INK, 4, bold=3)
    S.text(ctx, 'ミレル', W / 2, 320, 110, S.WHITE, S.INK, 6, bold=5)
    S.rrect(ctx, 150, 398, 320, 46, 22, S.TEAL, S.INK, 3)
    S.text(ctx, 'おじさん、かじらせて！', W / 2, 421, 26, S.WHITE, S.INK, 1.6, bold=1)
    # ground
    S.ellipse(ctx, W / 2, 1000, 420, 120, rgb('f6d8a8'), None)
    # the heroine, big, with two old men fleeing
    for x, y, k, pose, s in ((120, 760, 2, 'attacked', 1.7), (520, 800, 5, 'attacked', 1.6)):
        ctx.save()
        ctx.translate(x - 60 * s, y - 146 * s)
        ctx.scale(s, s)
        C.figure(ctx, C.OLDBOYS[k], pose)
        ctx.restore()
    ctx.save()
    ctx.translate(W / 2 - 60 * 3.1, 900 - 146 * 3.1)
    ctx.scale(3.1, 3.1)
    C.girl(ctx, 120, 150, 1, 'attack')
    ctx.restore()
    for x, y in ((90, 520), (540, 560), (560, 980), (70, 960)):
        S.heart(ctx, x, y, 16, S.PINK, S.INK, 2)


def title(ctx, w, h, half):
    _half(ctx, half)
    _title(ctx)


def _dic_oldboy(ctx):
    S.vgradient(ctx, 0, 0, W, H, [(0, rgb('d8f0c8')), (1, rgb('c4e4b0'))])
    # paths between the places
    for pts in ([(0, 260), (200, 250), (420, 300), (621, 270)], [(300, 0), (280, 300), (330, 600), (300, 1350)],
                [(0, 560), (250, 540), (450, 620), (621, 600)], [(0, 900), (300, 880), (621, 930)]):
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        S.set_color(ctx, S.INK)
        ctx.set_line_width(48)
        ctx.stroke_preserve()
        S.set_color(ctx, rgb('f3e2c0'))
        ctx.set_line_width(43)
        ctx.stroke()
    # a pond and a few trees
    S.ellipse(ctx, 170, 760, 90, 46, S.SKY, S.INK, 2.4)
    S.ellipse(ctx, 150, 748, 30, 8, rgb('ffffff', 0.5), None)
    for x, y in ((590, 120), (30, 470), (600, 820), (40, 1000), (560, 1150), (330, 1290)):
        _tree(ctx, x, y, 0.9)
    # the thirteen places: a round spot with a sign under each figure; the sign's lettering is
    # DIC_SIGN_TEXT pixels here, 30 units on the screen, 12 px or more in the window at its
    # first-run size on a 1024-pixel-high display
    props = ['こうえん', 'ジョギング', '会社', '釣り堀', '縁台', '盆栽', '競馬場', '工事中', 'ゴルフ',
             'ステージ', '豆腐屋', 'ちゃんこ', '鬼の門']
    for kind, (x, y) in DIC_PLACES.items():
        fx, fy = x / 2 + 45, -y / 2 + 114
        S.ellipse(ctx, fx, fy, 52, 14, rgb('fff4df'), S.INK, 2)
        sx = min(max(fx - DIC_SIGN_W / 2, 4), W - DIC_SIGN_W - 4)
        S.rrect(ctx, sx, fy + 8, DIC_SIGN_W, DIC_SIGN_TEXT + 9, 7, S.PEACH, S.INK, 1.6)
        S.text(ctx, props[kind - 1], sx + DIC_SIGN_W / 2, fy + 8 + (DIC_SIGN_TEXT + 9) / 2, DIC_SIGN_TEXT,
               S.INK, max_w=DIC_SIGN_W - 8)


def dic_oldboy(ctx, w, h, half):
    _half(ctx, half)
    _dic_oldboy(ctx)


def _dic_zombie(ctx):
    S.vgradient(ctx, 0, 0, W, H, [(0, rgb('5a4a7a')), (0.6, rgb('7d5a8c')), (1, rgb('9a7aa0'))])
    rnd = random.Random(5)
    for _ in range(60):
        S.circle(ctx, rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(1, 2.6), rgb('fff4df', 0.8), None)
    S.circle(ctx, 500, 170, 60, rgb('fff0b0'), S.INK, 2.4)
    S.circle(ctx, 480, 160, 10, rgb('f2e090'), None)
    # soft cards behind the 3 x 3 grid of figures
    for r in range(3):
        for c in range(3):
            # figures stand on (310 c + 310, 656 + 380 r) design units from the top
            x = (c * 310 + 310) / 2
            bottom = (656 + r * 380) / 2 + 10
            S.rrect(ctx, x - 74, bottom - 142, 148, 152, 26, rgb('ffffff', 0.16), rgb('ffffff', 0.35), 2)
    for x, y in ((60, 1040), (200, 1080), (420, 1060), (560, 1100)):
        S.rrect(ctx, x - 30, y - 60, 60, 80, 28, rgb('b8b0c8'), S.INK, 2.4)
        S.text(ctx, 'RIP', x, y - 26, 16, S.INK)
    S.vgradient(ctx, 0, 1090, W, H - 1090, [(0, rgb('6a8a5a')), (1, rgb('4a6a4a'))])


def dic_zombie(ctx, w, h, half):
    _half(ctx, half)
    _dic_zombie(ctx)
