"""Items: the nineteen traps (things old men cannot walk past), the powder, the hoihoi,
the points coin, and the small decorations of the old-men book."""
import math

import style as S
from style import rgb


def _shadow(ctx, cx, y, rx):
    S.ellipse(ctx, cx, y, rx, 7, rgb('3b2a2a', 0.16), None)


def _bonsai(ctx):
    _shadow(ctx, 100, 186, 62)
    S.poly(ctx, [(48, 140), (152, 140), (138, 184), (62, 184)], S.CORAL)
    S.rrect(ctx, 42, 132, 116, 14, 5, S.CORAL_D)
    S.limb(ctx, (100, 134), (92, 96), 12, S.BROWN)
    S.limb(ctx, (92, 100), (122, 80), 8, S.BROWN)
    for x, y, r in ((70, 76, 26), (104, 60, 30), (136, 78, 24), (90, 92, 18)):
        S.circle(ctx, x, y, r, S.GREEN)
    S.ellipse(ctx, 96, 50, 9, 5, rgb('ffffff', 0.4), None)


def _shogi(ctx):
    _shadow(ctx, 100, 186, 80)
    S.poly(ctx, [(30, 120), (170, 120), (182, 170), (18, 170)], rgb('e8c77a'))
    S.poly(ctx, [(18, 170), (182, 170), (182, 182), (18, 182)], S.MUSTARD_D)
    for i in range(1, 5):
        S.line(ctx, [(30 + i * 28 - (i * 28) * 0.0, 120), (18 + i * 32.8, 170)], S.BROWN, 1.2)
    for i in range(1, 3):
        y = 120 + i * 16.6
        S.line(ctx, [(30 - i * 4, y), (170 + i * 4, y)], S.BROWN, 1.2)
    for x, y, ch in ((70, 88, '王'), (124, 96, '飛')):
        S.poly(ctx, [(x, y - 32), (x + 22, y - 18), (x + 26, y + 26), (x - 26, y + 26), (x - 22, y - 18)],
               rgb('f6dca0'))
        S.text(ctx, ch, x, y + 2, 28, S.INK, bold=1.2)


def _sake(ctx):
    _shadow(ctx, 100, 186, 64)
    S.blob(ctx, [(78, 184), (72, 120), (84, 80), (90, 40), (110, 40), (116, 80), (128, 120), (122, 184)],
           rgb('f4f1ec'))
    S.rrect(ctx, 84, 100, 32, 52, 6, S.CORAL)
    S.text(ctx, '酒', 100, 126, 26, S.WHITE, bold=1.2)
    S.rrect(ctx, 88, 30, 24, 14, 4, S.BROWN)
    S.poly(ctx, [(132, 160), (168, 160), (162, 184), (138, 184)], rgb('f4f1ec'))
    S.ellipse(ctx, 150, 160, 18, 5, S.SKY)


def _golf(ctx):
    _shadow(ctx, 100, 186, 70)
    S.ellipse(ctx, 100, 178, 74, 12, S.GREEN)
    S.limb(ctx, (130, 176), (130, 40), 4, S.GREY)
    S.poly(ctx, [(132, 42), (176, 56), (132, 72)], S.CORAL)
    S.poly(ctx, [(74, 178), (80, 150), (86, 178)], S.WHITE)
    S.circle(ctx, 80, 136, 16, S.WHITE)
    for dx, dy in ((-5, -4), (4, -6), (0, 4), (6, 3), (-6, 5)):
        S.circle(ctx, 80 + dx, 136 + dy, 1.8, S.CREAM_D, None)


def _newspaper(ctx):
    _shadow(ctx, 100, 186, 74)
    ctx.save()
    ctx.translate(100, 120)
    ctx.rotate(-0.12)
    S.rrect(ctx, -70, -60, 140, 120, 4, S.WHITE)
    S.rrect(ctx, -60, -50, 120, 26, 3, S.CORAL, None)
    S.text(ctx, '競馬', 0, -37, 22, S.WHITE, bold=1)
    for i in range(5):
        S.line(ctx, [(-60, -12 + i * 12), (10, -12 + i * 12)], S.GREY, 2)
    S.text(ctx, '◎', 38, 8, 40, S.CORAL_D)
    ctx.restore()
    S.limb(ctx, (150, 176), (170, 120), 5, S.MUSTARD)
    S.poly(ctx, [(168, 116), (176, 100), (172, 124)], S.INK)


def _yakitori(ctx):
    _shadow(ctx, 100, 186, 70)
    S.ellipse(ctx, 100, 176, 76, 12, S.TEAL)
    for i, x in enumerate((70, 100, 130)):
        S.limb(ctx, (x + 6, 180), (x - 6, 40), 3.4, rgb('e8c77a'))
        for j in range(3):
            y = 70 + j * 30 + (i % 2) * 6
            S.rrect(ctx, x - 18 + j * -1.0, y, 28, 22, 9, rgb('a05a30'))
            S.ellipse(ctx, x - 8, y + 6, 6, 3, rgb('ffffff', 0.35), None)


def _lottery(ctx):
    _shadow(ctx, 100, 186, 70)
    for i, (dx, a) in enumerate(((-14, -0.2), (12, 0.15))):
        ctx.save()
        ctx.translate(100 + dx, 120)
        ctx.rotate(a)
        S.rrect(ctx, -56, -34, 112, 68, 6, S.MUSTARD if i else S.PEACH)
        S.rrect(ctx, -48, -26, 96, 52, 4, None, S.CORAL, 2)
        S.text(ctx, '宝くじ', 0, -6, 22, S.CORAL_D, bold=1)
        S.text(ctx, '1等', 0, 16, 16, S.INK)
        ctx.restore()
    S.star(ctx, 156, 70, 14, 6, S.WHITE, S.INK, 1.6)


def _oden(ctx):
    _shadow(ctx, 100, 186, 80)
    S.poly(ctx, [(28, 120), (172, 120), (160, 182), (40, 182)], S.GREY)
    S.ellipse(ctx, 100, 120, 72, 14, rgb('c9923e'))
    S.poly(ctx, [(56, 114), (72, 84), (88, 114)], rgb('f4f1ec'))
    S.circle(ctx, 110, 106, 16, rgb('e8c77a'))
    S.rrect(ctx, 128, 92, 24, 26, 4, rgb('8a7060'))
    S.limb(ctx, (72, 86), (74, 50), 3, rgb('e8c77a'))
    for i in range(2):
        S.curve(ctx, (90 + i * 30, 90), (80 + i * 30, 70), (100 + i * 30, 60), (90 + i * 30, 40), S.WHITE, 3)


def _record(ctx):
    _shadow(ctx, 100, 186, 70)
    S.rrect(ctx, 30, 56, 110, 124, 6, S.PLUM)
    S.text(ctx, '演歌', 85, 90, 26, S.MUSTARD, bold=1)
    S.circle(ctx, 126, 124, 52, rgb('2a2a2a'))
    for r in (40, 30):
        S.circle(ctx, 126, 124, r, None, rgb('555555'), 1.2)
    S.circle(ctx, 126, 124, 14, S.CORAL)
    S.circle(ctx, 126, 124, 3, S.INK, None)


def _coffee(ctx):
    _shadow(ctx, 100, 186, 44)
    S.rrect(ctx, 66, 52, 68, 132, 10, S.BROWN)
    S.rrect(ctx, 66, 52, 68, 14, 6, S.GREY)
    S.rrect(ctx, 66, 90, 68, 50, 2, S.CREAM, S.INK, 2)
    S.text(ctx, 'COFFEE', 100, 115, 13, S.BROWN, bold=0.8)
    S.ellipse(ctx, 80, 80, 5, 14, rgb('ffffff', 0.4), None)
    for i in range(2):
        S.curve(ctx, (92 + i * 16, 44), (84 + i * 16, 30), (100 + i * 16, 22), (92 + i * 16, 8), S.GREY, 3)


def _rod(ctx):
    _shadow(ctx, 100, 186, 70)
    S.limb(ctx, (40, 180), (170, 30), 6, S.BROWN)
    S.circle(ctx, 70, 140, 13, S.GREY)
    S.line(ctx, [(170, 30), (176, 120)], S.INK, 1.4)
    S.ellipse(ctx, 176, 128, 6, 9, S.CORAL, S.INK, 1.6)
    S.rrect(ctx, 30, 170, 40, 14, 5, S.INK, None)


def _scissors(ctx):
    _bonsai(ctx)
    ctx.save()
    ctx.translate(150, 150)
    ctx.rotate(-0.6)
    for sx in (-1, 1):
        S.poly(ctx, [(0, 0), (sx * 6, -44), (sx * 2, -46)], S.GREY)
        S.circle(ctx, sx * 10, 12, 9, S.CORAL)
    ctx.restore()


def _tools(ctx):
    _shadow(ctx, 100, 186, 80)
    S.rrect(ctx, 24, 140, 152, 44, 6, S.BROWN)
    S.line(ctx, [(24, 152), (176, 152)], S.INK, 2)
    S.limb(ctx, (60, 140), (86, 70), 8, S.BROWN)
    S.rrect(ctx, 66, 52, 46, 22, 4, S.GREY)
    S.poly(ctx, [(110, 140), (170, 60), (178, 66), (124, 140)], S.GREY)
    for i in range(6):
        x = 126 + i * 8
        S.line(ctx, [(x, 130 - i * 10), (x + 5, 134 - i * 10)], S.INK, 1.4)
    S.rrect(ctx, 150, 40, 26, 26, 4, S.BROWN)


def _tofu(ctx):
    _shadow(ctx, 100, 186, 70)
    S.rrect(ctx, 28, 146, 144, 36, 8, S.TEAL)
    S.poly(ctx, [(50, 96), (140, 96), (160, 150), (40, 150)], S.WHITE)
    S.poly(ctx, [(50, 96), (140, 96), (130, 80), (60, 80)], rgb('fbf8ef'))
    for i in range(2):
        S.curve(ctx, (84 + i * 30, 72), (74 + i * 30, 54), (94 + i * 30, 44), (84 + i * 30, 24), S.GREY, 3)


def _sandals(ctx):
    _shadow(ctx, 100, 186, 80)
    for x, a in ((66, -0.15), (134, 0.15)):
        ctx.save()
        ctx.translate(x, 120)
        ctx.rotate(a)
        S.rrect(ctx, -28, -60, 56, 124, 26, S.TEAL)
        for i in range(12):
            S.circle(ctx, -14 + (i % 3) * 14, -40 + (i // 3) * 22, 4, S.MINT, S.INK, 1)
        S.rrect(ctx, -30, -20, 60, 18, 8, S.CORAL)
        ctx.restore()


def _chanko(ctx):
    _shadow(ctx, 100, 186, 84)
    S.ellipse(ctx, 100, 120, 86, 20, rgb('c9923e'))
    S.blob(ctx, [(14, 120), (186, 120), (170, 178), (30, 178)], S.BROWN)
    for x, y, c in ((60, 112, S.GREEN), (96, 108, S.WHITE), (130, 114, S.CORAL), (80, 122, S.MUSTARD)):
        S.ellipse(ctx, x, y, 16, 8, c, S.INK, 1.6)
    for sx in (-1, 1):
        S.rrect(ctx, 100 + sx * 92 - 10, 128, 20, 14, 5, S.BROWN)
    for i in range(3):
        S.curve(ctx, (70 + i * 30, 96), (60 + i * 30, 76), (80 + i * 30, 66), (70 + i * 30, 46), S.WHITE, 3)


def _chair(ctx):
    _shadow(ctx, 100, 186, 76)
    S.rrect(ctx, 56, 20, 88, 110, 30, S.CORAL)
    S.rrect(ctx, 40, 110, 120, 46, 16, S.CORAL)
    for sx in (-1, 1):
        S.rrect(ctx, 100 + sx * 60 - 12, 96, 24, 56, 10, S.CORAL_D)
    S.rrect(ctx, 60, 150, 80, 34, 8, S.GREY)
    for y in (50, 80):
        S.circle(ctx, 86, y, 8, S.CORAL_D, S.INK, 1.4)
        S.circle(ctx, 114, y, 8, S.CORAL_D, S.INK, 1.4)


def _beans(ctx):
    _shadow(ctx, 100, 186, 72)
    S.poly(ctx, [(36, 104), (164, 104), (152, 182), (48, 182)], rgb('e8c77a'))
    S.poly(ctx, [(36, 104), (164, 104), (150, 92), (50, 92)], rgb('f3dca0'))
    for i in range(14):
        S.ellipse(ctx, 56 + (i % 7) * 15, 92 - (i // 7) * 10, 7, 5.5, rgb('e8c0a0'), S.INK, 1.3)
    S.text(ctx, '福', 100, 144, 44, S.CORAL_D, bold=1.6)


def _melon(ctx):
    _shadow(ctx, 100, 186, 84)
    S.poly(ctx, [(20, 120), (180, 120), (172, 182), (28, 182)], rgb('e8c77a'))
    S.text(ctx, '高級', 100, 156, 24, S.BROWN, bold=1)
    S.circle(ctx, 100, 86, 50, rgb('a8d880'))
    for i in range(-3, 4):
        S.curve(ctx, (100 + i * 14, 38), (90 + i * 14, 70), (110 + i * 14, 100), (100 + i * 14, 134), rgb('e8f4d0'), 1.6)
    S.limb(ctx, (100, 38), (112, 22), 4, S.GREEN)
    S.poly(ctx, [(112, 22), (140, 12), (128, 30)], S.GREEN)


def _ticket(ctx):
    _shadow(ctx, 100, 186, 80)
    ctx.save()
    ctx.translate(100, 116)
    ctx.rotate(-0.1)
    S.rrect(ctx, -84, -50, 168, 100, 10, S.PEACH)
    S.line(ctx, [(40, -50), (40, 50)], S.INK, 1.6)
    # hot-spring mark: a bowl with three wisps of steam
    S.ellipse(ctx, -22, -6, 22, 8, None, S.CORAL_D, 3)
    for dx in (-12, -22, -32):
        S.curve(ctx, (dx + 10, -12), (dx + 4, -22), (dx + 16, -30), (dx + 10, -40), S.CORAL_D, 3)
    S.text(ctx, '秘湯', -22, 28, 22, S.INK, bold=1)
    S.text(ctx, '招待', 62, 0, 16, S.CORAL_D, bold=0.8)
    ctx.restore()
    S.star(ctx, 170, 52, 14, 6, S.MUSTARD, S.INK, 1.6)


# Each trap is what its old men cannot walk past.
TRAP_PAINTERS = {1: _coffee, 2: _yakitori, 3: _shogi, 4: _rod, 5: _scissors, 6: _newspaper, 7: _golf,
                 8: _record, 9: _tools, 10: _tofu, 11: _sake, 12: _sandals, 13: _oden, 14: _chanko,
                 15: _lottery, 16: _chair, 17: _beans, 18: _melon, 19: _ticket}


def trap(ctx, w, h, trap):
    TRAP_PAINTERS[trap](ctx)


def powder(ctx, w, h):
    _shadow(ctx, 100, 186, 60)
    S.blob(ctx, [(52, 184), (46, 110), (66, 70), (134, 70), (154, 110), (148, 184)], S.PINK)
    S.rrect(ctx, 62, 48, 76, 28, 10, S.PLUM)
    S.line(ctx, [(70, 74), (130, 74)], S.INK, 2)
    # a friendly little skull face on the label
    S.circle(ctx, 100, 128, 30, S.WHITE)
    for x in (89, 111):
        S.circle(ctx, x, 124, 6, S.PLUM, None)
    S.poly(ctx, [(100, 132), (96, 140), (104, 140)], S.PLUM, None)
    S.line(ctx, [(88, 148), (112, 148)], S.PLUM, 2)
    for x, y in ((40, 60), (160, 56), (168, 120), (34, 132)):
        S.star(ctx, x, y, 9, 3.6, S.MUSTARD, S.INK, 1.3, n=4)


def hoihoi(ctx, w, h):
    _shadow(ctx, 100, 186, 82)
    S.poly(ctx, [(24, 110), (100, 58), (176, 110)], S.CORAL)
    S.rrect(ctx, 30, 106, 140, 76, 6, S.CREAM)
    S.poly(ctx, [(84, 182), (84, 142), (116, 142), (116, 182)], S.BROWN)
    S.rrect(ctx, 40, 116, 120, 22, 4, S.TEAL, None)
    S.text(ctx, 'ホイホイ', 100, 127, 20, S.WHITE, bold=1)
    S.ellipse(ctx, 100, 168, 12, 6, S.MUSTARD, S.INK, 1.4)
    S.heart(ctx, 150, 56, 12, S.PINK, S.INK, 1.6)


def zombiepoint(ctx, w, h):
    S.circle(ctx, 100, 104, 80, S.MUSTARD_D)
    S.circle(ctx, 96, 98, 78, S.MUSTARD)
    S.circle(ctx, 96, 98, 60, None, S.MUSTARD_D, 4)
    S.text(ctx, 'Z', 96, 98, 92, S.WHITE, S.INK, 3, bold=3)
    S.ellipse(ctx, 64, 58, 16, 9, rgb('ffffff', 0.5), None)


def suit(ctx, w, h):
    S.curve(ctx, (85, 30), (85, 14), (100, 12), (100, 26), S.GREY, 3.2)
    S.line(ctx, [(100, 26), (100, 40)], S.GREY, 3)
    S.poly(ctx, [(40, 56), (100, 38), (160, 56)], None, S.GREY, 3)
    S.blob(ctx, [(46, 58), (84, 42), (116, 42), (154, 58), (160, 200), (40, 200)], S.NAVY)
    S.poly(ctx, [(84, 42), (116, 42), (100, 110)], S.WHITE, S.INK, 1.8)
    S.poly(ctx, [(96, 50), (104, 50), (106, 100), (100, 110), (94, 100)], S.CORAL, S.INK, 1.6)
    for y in (130, 160):
        S.circle(ctx, 92, y, 4, S.MUSTARD, S.INK, 1.4)


def mame(ctx, w, h, n):
    c = [rgb('c9a070'), rgb('7cc36a'), rgb('ff9fb6')][n - 1]
    S.ellipse(ctx, 55, 104, 34, 5, rgb('3b2a2a', 0.16), None)
    S.blob(ctx, [(26, 60), (40, 26), (72, 24), (86, 52), (78, 92), (44, 98)], c)
    S.ellipse(ctx, 44, 40, 9, 5, rgb('ffffff', 0.45), None)
    S.circle(ctx, 46, 62, 3.2, S.INK, None)
    S.circle(ctx, 64, 62, 3.2, S.INK, None)
    S.curve(ctx, (49, 72), (52, 77), (58, 77), (61, 72), S.INK, 2)
    for x in (40, 70):
        S.ellipse(ctx, x, 70, 4, 2.4, rgb('ff8a80', 0.6), None)
    S.text(ctx, '豆', 80, 22, 18, S.CORAL_D, S.WHITE, 1.6, bold=0.8)
