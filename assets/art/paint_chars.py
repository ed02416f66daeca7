"""Characters: the heroine's three looks, thirteen old men, thirty-six zombies, Tamami and
the prime minister. One parametrised chibi figure (big head, small body) facing left,
so every kind differs by build, hair, clothes, colours and accessories."""
import math

import style as S
from style import rgb

GROUND = 146.0

# Old men: build (width, height), hair, hair colour, hat, facial hair, glasses, top, top
# colour, bottom colour, accessory.
OLDBOYS = {
    # pigeon grandpa
    1: dict(bw=0.95, bh=0.85, hair='side', hc='f4f1ec', hat=None, face='moustache', glasses='round',
            top='cardigan', tc='d9b98a', bc='8a7560', acc='beans', pet='pigeon'),
    # jogger
    2: dict(bw=0.85, bh=1.05, hair='crew', hc='3b3535', hat='headband', hatc='ffffff', face='none',
            glasses=None, top='track', tc='2fa3a0', bc='2fa3a0', acc=None),
    # office worker
    3: dict(bw=1.0, bh=1.0, hair='combover', hc='5a5050', hat=None, face='none', glasses='square',
            top='suit', tc='3c4f7a', bc='34405f', acc='briefcase', tie='f2735f'),
    # angler
    4: dict(bw=1.05, bh=1.0, hair='crew', hc='7a7070', hat='straw', hatc='e8c77a', face='beard',
            glasses=None, top='vest', tc='8a9a5b', bc='5b6a7a', acc='rod'),
    # shogi player
    5: dict(bw=1.0, bh=0.9, hair='bald', hc='d8d2cc', hat=None, face='brows', glasses=None,
            top='jinbei', tc='7d5a8c', bc='7d5a8c', acc='fan'),
    # bonsai grandpa
    6: dict(bw=0.9, bh=0.9, hair='side', hc='cfc8c0', hat=None, face='longbeard', glasses=None,
            top='jinbei', tc='7cc36a', bc='6a7a5a', acc='bonsai'),
    # horse-racing fan: red pencil behind the ear
    7: dict(bw=1.05, bh=0.95, hair='side', hc='9a9290', hat='flatcap', hatc='8a6a4a', face='none',
            glasses=None, top='cardigan', tc='f2b938', bc='7a6a5a', acc='newspaper', pencil=True),
    # master carpenter
    8: dict(bw=1.15, bh=0.95, hair='crew', hc='4a4040', hat='hachimaki', hatc='3c4f7a', face='goatee',
            glasses=None, top='happi', tc='3c4f7a', bc='3b3535', acc='hammer'),
    # company president
    9: dict(bw=1.3, bh=1.0, hair='side', hc='cfc8c0', hat=None, face='kaiser', glasses=None,
            top='suit', tc='8a5a3b', bc='6e4a33', acc='golf', tie='f2b938'),
    # enka singer in crested kimono
    10: dict(bw=1.0, bh=1.05, hair='slick', hc='3b3535', hat=None, face='none', glasses=None,
             top='montsuki', tc='2a2a3a', bc='6a6a7a', acc='mic'),
    # tofu maker
    11: dict(bw=1.05, bh=0.95, hair='bald', hc='8a7a70', hat='headband', hatc='ffffff', face='moustache',
             glasses=None, top='apron', tc='bfe0f0', bc='5b6a7a', acc='trumpet'),
    # former sumo wrestler
    12: dict(bw=1.55, bh=0.95, hair='topknot', hc='2a2a2a', hat=None, face='none', glasses=None,
             top='yukata', tc='8fd0ea', bc='8fd0ea', acc=None),
    # the man in the demon mask
    13: dict(bw=1.0, bh=1.0, hair='wild', hc='3b3535', hat=None, face='none', glasses=None,
             top='track', tc='f2b938', bc='3b3535', acc='beans', mask='e53935'),
}

ZOMBIE_SKINS = ['a8d8a0', 'c3a8e0', 'a9c8d8', 'c9cf8a', '8fd3c7', 'd8b0c8', 'b8c8a0', 'a0b8e8',
                'd0c0a0', 'c0e0b0', 'b0a8d8', 'e0c8a8']
ZOMBIE_EYES = ['x', 'spiral', 'uneven', 'dots']
# kind -> (old man it was, extras): each zombie keeps what its old man was known for.
ZOMBIES = {
    1: (1, {}), 2: (2, {}), 3: (3, {}), 4: (1, {'special': 'beans'}), 5: (2, {'special': 'number'}),
    6: (3, {'hat': 'hachimaki', 'hatc': 'f2735f', 'blush': True}), 7: (4, {}), 8: (5, {}),
    9: (6, {'special': 'pine'}), 10: (7, {}), 11: (8, {}), 12: (9, {}), 13: (10, {}), 14: (11, {}),
    15: (12, {}), 16: (13, {}), 17: (4, {'special': 'bigfish'}), 18: (5, {'special': 'crown'}),
    19: (6, {'special': 'tree'}), 20: (7, {'special': 'money'}), 21: (8, {'special': 'stars'}),
    22: (9, {'special': 'trophy'}), 23: (10, {'tc': 'e53935', 'special': 'sparkle'}),
    24: (11, {'skin': 'e8b060'}), 25: (12, {'special': 'rope'}), 26: (13, {'mask': '4a7ae0'}),
    27: (3, {'special': 'coffee'}), 28: (2, {'tc': 'ffffff', 'special': 'radio'}),
    29: (1, {'special': 'pigeons'}), 30: (3, {'special': 'sake'}), 31: (12, {'special': 'pot'}),
    32: (9, {'special': 'gold'}), 33: (6, {'special': 'towel', 'blush': True}),
    34: (11, {'special': 'steam', 'top': 'yukata', 'tc': 'f4f1ec'}),
    35: (6, {'special': 'halo', 'hair': 'long', 'hc': 'f4f1ec', 'top': 'robe', 'tc': 'e8e0d0'}),
    36: (13, {'special': 'king'}),
}


def zombie_params(kind):
    base, extras = ZOMBIES[kind]
    p = dict(OLDBOYS[base])
    p['skin'] = ZOMBIE_SKINS[(kind * 5) % len(ZOMBIE_SKINS)]
    p['eyes'] = ZOMBIE_EYES[kind % len(ZOMBIE_EYES)]
    p['zombie'] = True
    p['bandage'] = kind % 3 == 0
    p['tongue'] = kind % 2 == 1
    p['stitch'] = kind % 4 in (1, 2)
    p['special'] = None
    p.update(extras)
    if p['special'] == 'gold':
        p['skin'] = 'f2cf5a'
    return p


# --- pieces -----------------------------------------------------------------------

def _leg(ctx, hip, foot, width, color, shoe):
    S.limb(ctx, hip, foot, width, color)
    S.ellipse(ctx, foot[0] - 3, foot[1] - 1, width * 0.75 + 2, 4.2, shoe)


def _arm(ctx, sh, hand, width, color, skin):
    S.limb(ctx, sh, hand, width, color)
    S.circle(ctx, hand[0], hand[1], width * 0.55 + 1, skin)


def _torso(ctx, cx, top, bottom, w, color, belly=0.0):
    hw = w / 2
    S.blob(ctx, [(cx - hw * 0.9, top + 2), (cx, top - 1), (cx + hw * 0.9, top + 2),
                 (cx + hw * (1.0 + belly * 0.25), (top + bottom) / 2 + 2),
                 (cx + hw * 0.95, bottom), (cx, bottom + 1.5), (cx - hw * 0.95, bottom),
                 (cx - hw * (1.0 + belly * 0.4), (top + bottom) / 2 + 2)], color)


def _eye_girl(ctx, x, y, r):
    S.ellipse(ctx, x, y, r * 0.8, r, S.INK, None)
    S.circle(ctx, x - r * 0.25, y - r * 0.35, r * 0.32, S.WHITE, None)
    S.circle(ctx, x + r * 0.2, y + r * 0.35, r * 0.15, S.WHITE, None)


def _zombie_eye(ctx, kind, x, y, r, right=False):
    if kind == 'x':
        S.line(ctx, [(x - r, y - r), (x + r, y + r)], S.INK, 2.2)
        S.line(ctx, [(x - r, y + r), (x + r, y - r)], S.INK, 2.2)
    elif kind == 'spiral':
        ctx.move_to(x, y)
        for i in range(1, 40):
            a = i * 0.45
            rr = r * i / 40.0 * 1.2
            ctx.line_to(x + rr * math.cos(a), y + rr * math.sin(a))
        S.fill_stroke(ctx, None, S.INK, 1.4)
    elif kind == 'uneven':
        rr = r * (1.35 if right else 0.8)
        S.circle(ctx, x, y, rr, S.WHITE, S.INK, 1.6)
        S.circle(ctx, x - rr * 0.2, y + rr * 0.1, rr * 0.4, S.INK, None)
    else:
        S.circle(ctx, x, y, r * 0.9, S.WHITE, S.INK, 1.6)
        S.circle(ctx, x, y, r * 0.3, S.INK, None)


def _glasses(ctx, kind, ex1, ex2, ey):
    if kind == 'round':
        for ex in (ex1, ex2):
            S.circle(ctx, ex, ey, 5.2, rgb('ffffff', 0.35), S.INK, 1.6)
    elif kind == 'square':
        for ex in (ex1, ex2):
            S.rrect(ctx, ex - 5.5, ey - 4, 11, 8, 2, rgb('ffffff', 0.35), S.INK, 1.6)
    elif kind == 'sun':
        for ex in (ex1, ex2):
            S.rrect(ctx, ex - 6, ey - 4, 12, 8.5, 3.5, rgb('2a2a3a'), S.INK, 1.4)
        S.line(ctx, [(ex1 - 3, ey - 2), (ex1 - 1, ey - 2)], S.WHITE, 1.2)
    if kind:
        S.line(ctx, [(ex1 + 5, ey - 1), (ex2 - 5, ey - 1)], S.INK, 1.4)


def _oldman_head(ctx, cx, cy, R, p, expr):
    skin = rgb(p.get('skin', 'ffd9b8'))
    hc = rgb(p['hc'])
    hair = p['hair']
    zombie = p.get('zombie')
    # hair behind the head
    if hair == 'afro':
        colours = [rgb(c) for c in ('f2735f', 'f2b938', '7cc36a', '2fa3a0', '7d5a8c')] \
            if p.get('special') == 'sparkle' else [hc]
        for i in range(9):
            a = math.pi + i * math.pi / 8
            S.circle(ctx, cx + math.cos(a) * R * 0.95, cy - 4 + math.sin(a) * R * 0.9, R * 0.42,
                     colours[i % len(colours)], S.INK, 1.8)
    if hair == 'long':
        S.blob(ctx, [(cx - R * 0.9, cy - 4), (cx, cy - R * 1.1), (cx + R * 0.95, cy - 4),
                     (cx + R * 0.9, cy + R * 1.2), (cx - R * 0.7, cy + R * 1.2)], hc)
    if hair == 'wild':
        pts = []
        for i in range(14):
            a = math.pi * 0.9 + i * math.pi * 1.2 / 13
            rr = R * (1.25 if i % 2 else 0.95)
            pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
        pts.append((cx + R * 0.7, cy + 6))
        pts.append((cx - R * 0.7, cy + 6))
        S.poly(ctx, pts, hc)
    # ears and head
    S.ellipse(ctx, cx + R * 0.92, cy + 2, 4.5, 6, skin)
    S.circle(ctx, cx, cy, R, skin)
    S.ellipse(ctx, cx - R * 0.95, cy + 5, 3.5, 4.5, skin, None)  # nose side bump
    # hair on the head
    if hair == 'bald':
        S.ellipse(ctx, cx - 6, cy - R * 0.62, 6, 3, rgb('ffffff', 0.7), None)
    elif hair == 'side':
        for sx in (-1, 1):
            S.blob(ctx, [(cx + sx * R * 0.98, cy - 8), (cx + sx * R * 0.7, cy - R * 0.55),
                         (cx + sx * R * 0.55, cy - 2), (cx + sx * R * 0.85, cy + 8)], hc, S.INK, 1.6)
        S.ellipse(ctx, cx - 5, cy - R * 0.65, 6, 3, rgb('ffffff', 0.7), None)
    elif hair == 'combover':
        for i in range(3):
            S.curve(ctx, (cx + R * 0.8, cy - 6 - i * 5), (cx + 5, cy - R * 0.9 - i * 2),
                    (cx - 8, cy - R * 0.95 - i * 2), (cx - R * 0.75, cy - 10 - i * 5), hc, 3.0)
    elif hair == 'crew':
        S.blob(ctx, [(cx - R, cy - 2), (cx - R * 0.7, cy - R * 0.85), (cx, cy - R * 1.08),
                     (cx + R * 0.75, cy - R * 0.85), (cx + R, cy - 2), (cx + R * 0.6, cy - R * 0.45),
                     (cx - R * 0.5, cy - R * 0.5)], hc)
    elif hair == 'mohawk':
        S.poly(ctx, [(cx - 8, cy - R * 0.9), (cx - 4, cy - R * 1.6), (cx + 2, cy - R * 1.0),
                     (cx + 6, cy - R * 1.55), (cx + 10, cy - R * 0.85)], hc)
        S.poly(ctx, [(cx - 14, cy - R * 0.8), (cx - 18, cy - R * 1.4), (cx - 6, cy - R * 0.95)], hc)
    elif hair == 'slick':
        S.blob(ctx, [(cx - R * 0.95, cy - 4), (cx - R * 0.7, cy - R * 0.9), (cx + R * 0.2, cy - R * 1.12),
                     (cx + R, cy - R * 0.4), (cx + R, cy + 4), (cx + R * 0.4, cy - R * 0.6),
                     (cx - R * 0.5, cy - R * 0.55)], hc)
        S.curve(ctx, (cx - R * 0.6, cy - R * 0.75), (cx - 2, cy - R * 1.0), (cx + 8, cy - R * 0.9),
                (cx + R * 0.7, cy - R * 0.55), rgb('ffffff', 0.5), 1.6)
    elif hair == 'topknot':
        S.blob(ctx, [(cx - R, cy - 2), (cx - R * 0.7, cy - R * 0.85), (cx, cy - R * 1.06),
                     (cx + R * 0.75, cy - R * 0.85), (cx + R, cy - 2), (cx + R * 0.6, cy - R * 0.45),
                     (cx - R * 0.5, cy - R * 0.5)], hc)
        S.ellipse(ctx, cx + 2, cy - R * 1.12, 10, 5.5, hc)
        S.rrect(ctx, cx - 1, cy - R * 1.2, 6, 9, 2, S.WHITE, S.INK, 1.2)
    elif hair in ('long', 'wild'):
        S.blob(ctx, [(cx - R * 0.9, cy - 6), (cx - R * 0.3, cy - R * 0.9), (cx + R * 0.5, cy - R * 0.9),
                     (cx + R * 0.95, cy - 4), (cx + R * 0.2, cy - R * 0.55)], hc, S.INK, 1.6)
    elif hair == 'afro':
        S.ellipse(ctx, cx - 2, cy - R * 0.75, R * 0.8, R * 0.35, hc, S.INK, 1.6)
    # face (faces left: features sit left of centre)
    ex1, ex2, ey = cx - 13, cx + 3, cy + 1
    if zombie:
        _zombie_eye(ctx, p['eyes'], ex1, ey, 4.2)
        _zombie_eye(ctx, p['eyes'], ex2, ey, 4.2, right=True)
    elif expr == 'shock':
        for ex in (ex1, ex2):
            S.circle(ctx, ex, ey, 4.6, S.WHITE, S.INK, 1.6)
            S.circle(ctx, ex - 0.5, ey, 1.6, S.INK, None)
    elif expr == 'dizzy':
        for ex in (ex1, ex2):
            _zombie_eye(ctx, 'spiral', ex, ey, 4.2)
    else:
        for ex in (ex1, ex2):
            S.line(ctx, [(ex - 4, ey + 1), (ex, ey - 1.5), (ex + 4, ey + 1)], S.INK, 2.0)
    # grumpy brows
    bw = 3.2 if p['face'] == 'brows' else 2.2
    if not zombie or p['eyes'] in ('dots', 'uneven'):
        S.line(ctx, [(ex1 - 5, ey - 9), (ex1 + 4, ey - 6)], rgb('f4f1ec') if p['face'] == 'brows' else S.INK, bw)
        S.line(ctx, [(ex2 - 4, ey - 6), (ex2 + 5, ey - 9)], rgb('f4f1ec') if p['face'] == 'brows' else S.INK, bw)
    _glasses(ctx, p.get('glasses') if not zombie or p['eyes'] != 'uneven' else None, ex1, ex2, ey)
    # nose
    S.ellipse(ctx, cx - R * 0.78, cy + 7, 4.2, 3.6, S.shade(skin, -0.12), S.INK, 1.6)
    if p.get('blush') or expr == 'shock':
        for ex in (ex1 - 3, ex2 + 5):
            S.ellipse(ctx, ex, ey + 9, 4, 2.4, rgb('ff8a80', 0.6), None)
    # mouth
    my = cy + 15
    if zombie and p.get('tongue'):
        S.line(ctx, [(cx - 14, my), (cx - 2, my + 1)], S.INK, 1.8)
        S.blob(ctx, [(cx - 10, my), (cx - 5, my), (cx - 6, my + 7), (cx - 9, my + 7)], rgb('ff7b93'), S.INK, 1.4)
    elif zombie:
        S.line(ctx, [(cx - 15, my), (cx - 11, my - 2), (cx - 7, my), (cx - 3, my - 2)], S.INK, 1.8)
    elif expr == 'shock':
        S.ellipse(ctx, cx - 8, my + 1, 4.5, 5.5, rgb('8a3030'), S.INK, 1.6)
    elif expr == 'dizzy':
        S.line(ctx, [(cx - 15, my), (cx - 11, my - 2), (cx - 7, my), (cx - 3, my - 2)], S.INK, 1.8)
    else:
        S.curve(ctx, (cx - 14, my + 1), (cx - 11, my - 2), (cx - 6, my - 2), (cx - 3, my + 1), S.INK, 2.0)
    # facial hair
    f = p['face']
    if f == 'moustache':
        S.blob(ctx, [(cx - 18, my - 3), (cx - 9, my - 7), (cx, my - 3), (cx - 9, my - 2)], hc, S.INK, 1.4)
    elif f == 'kaiser':
        S.curve(ctx, (cx - 9, my - 4), (cx - 18, my - 8), (cx - 24, my - 2), (cx - 20, my - 10), hc, 3)
        S.curve(ctx, (cx - 9, my - 4), (cx, my - 8), (cx + 4, my - 2), (cx + 2, my - 10), hc, 3)
    elif f == 'beard':
        S.blob(ctx, [(cx - R * 0.85, cy + 4), (cx - 8, my + 3), (cx + R * 0.7, cy + 6),
                     (cx + 2, cy + R + 4), (cx - 12, cy + R + 4)], hc, S.INK, 1.6)
        S.ellipse(ctx, cx - 8, my + 1, 4, 2.2, rgb('8a3030'), None)
    elif f == 'goatee':
        S.poly(ctx, [(cx - 12, my + 4), (cx - 4, my + 4), (cx - 8, my + 13)], hc, S.INK, 1.4)
    elif f == 'longbeard':
        S.blob(ctx, [(cx - R * 0.8, cy + 6), (cx - 8, my), (cx + R * 0.6, cy + 8), (cx + 2, cy + R + 24),
                     (cx - 8, cy + R + 34), (cx - 16, cy + R + 20)], hc, S.INK, 1.6)
    # zombie marks
    if zombie:
        if p.get('stitch'):
            S.line(ctx, [(cx + 6, cy - 14), (cx + 18, cy - 6)], S.INK, 1.4)
            for i in range(3):
                t = (i + 0.5) / 3
                x, y = cx + 6 + 12 * t, cy - 14 + 8 * t
                S.line(ctx, [(x - 2, y + 3), (x + 2, y - 3)], S.INK, 1.2)
        if p.get('bandage'):
            ctx.save()
            ctx.translate(cx + 2, cy - R * 0.55)
            ctx.rotate(-0.35)
            S.rrect(ctx, -R * 0.9, -5, R * 1.8, 10, 3, rgb('fbf4e6'), S.INK, 1.5)
            S.line(ctx, [(-4, -2), (4, 2)], rgb('e0a0a0'), 1.5)
            ctx.restore()


def _hat(ctx, cx, cy, R, p):
    hat = p.get('hat')
    if not hat:
        return
    c = rgb(p.get('hatc', 'f2735f'))
    top = cy - R
    if hat == 'visor':
        S.rrect(ctx, cx - R * 0.95, top + 6, R * 1.9, 9, 4, c)
        S.ellipse(ctx, cx - R * 0.95, top + 13, 13, 4, c)
    elif hat == 'straw':
        S.ellipse(ctx, cx, top + 10, R * 1.5, 7, c)
        S.blob(ctx, [(cx - R * 0.75, top + 9), (cx - R * 0.6, top - 8), (cx + R * 0.6, top - 8),
                     (cx + R * 0.75, top + 9)], c)
        S.rrect(ctx, cx - R * 0.72, top + 1, R * 1.44, 6, 2, S.CORAL, S.INK, 1.4)
    elif hat in ('hachimaki', 'headband'):
        S.rrect(ctx, cx - R * 0.98, top + 12, R * 1.96, 8, 3, c)
        if hat == 'hachimaki':
            S.poly(ctx, [(cx + R * 0.9, top + 14), (cx + R * 1.35, top + 6), (cx + R * 1.3, top + 20)], c)
    elif hat == 'bowler':
        S.ellipse(ctx, cx, top + 9, R * 1.15, 5, c)
        S.blob(ctx, [(cx - R * 0.75, top + 8), (cx - R * 0.55, top - 12), (cx + R * 0.55, top - 12),
                     (cx + R * 0.75, top + 8)], c)
        S.rrect(ctx, cx - R * 0.74, top + 1, R * 1.48, 5, 2, S.CORAL, None)
    elif hat == 'flatcap':
        S.blob(ctx, [(cx - R * 1.15, top + 13), (cx - R * 0.5, top - 3), (cx + R * 0.8, top),
                     (cx + R * 0.98, top + 12)], c)
        S.line(ctx, [(cx - R * 0.6, top + 8), (cx + R * 0.7, top + 6)], S.shade(c, -0.3), 1.4)


def _top(ctx, cx, top, bottom, w, p, zombie):
    tc = rgb(p['tc'])
    kind = p['top']
    belly = max(0.0, p['bw'] - 1.0) * 3
    if kind == 'labcoat':
        _torso(ctx, cx, top, bottom + 6, w + 2, tc, belly)
    else:
        _torso(ctx, cx, top, bottom, w, tc, belly)
    mid = (top + bottom) / 2
    if kind == 'suit':
        S.poly(ctx, [(cx - 6, top), (cx + 6, top), (cx, top + 12)], S.WHITE, S.INK, 1.4)
        S.poly(ctx, [(cx - 2, top + 3), (cx + 2, top + 3), (cx + 3, mid + 6), (cx, mid + 10),
                     (cx - 3, mid + 6)], rgb(p.get('tie', 'f2735f')), S.INK, 1.3)
        S.line(ctx, [(cx - 6, top), (cx - 2, bottom - 4)], S.INK, 1.3)
    elif kind == 'cardigan':
        S.line(ctx, [(cx, top + 2), (cx, bottom)], S.INK, 1.4)
        for i in range(3):
            S.circle(ctx, cx - 3, top + 8 + i * (bottom - top - 10) / 3, 1.8, S.MUSTARD, S.INK, 1)
    elif kind == 'polo':
        S.poly(ctx, [(cx - 7, top), (cx, top + 8), (cx + 7, top), (cx + 4, top - 2), (cx - 4, top - 2)],
               S.WHITE, S.INK, 1.3)
    elif kind == 'vest':
        for sx in (-1, 1):
            S.rrect(ctx, cx + sx * w * 0.28 - 5, mid - 2, 10, 8, 2, S.shade(tc, -0.15), S.INK, 1.2)
    elif kind == 'haramaki':
        S.rrect(ctx, cx - w * 0.55, mid - 2, w * 1.1, (bottom - mid) + 2, 5, rgb('e8c77a'), S.INK, 1.6)
        S.line(ctx, [(cx - w * 0.5, mid + 4), (cx + w * 0.5, mid + 4)], S.shade(rgb('e8c77a'), -0.25), 1.2)
    elif kind == 'track':
        for sx in (-1, 1):
            S.line(ctx, [(cx + sx * w * 0.35, top + 3), (cx + sx * w * 0.4, bottom - 2)], S.WHITE, 2.4)
        S.line(ctx, [(cx, top + 1), (cx, bottom)], S.INK, 1.2)
    elif kind in ('jinbei', 'robe'):
        S.line(ctx, [(cx - 8, top), (cx + 4, mid + 4)], S.INK, 1.5)
        S.line(ctx, [(cx + 8, top), (cx - 2, mid)], S.INK, 1.5)
        S.rrect(ctx, cx - w * 0.5, mid + 3, w, 5, 2, S.shade(tc, -0.3), S.INK, 1.2)
    elif kind == 'aloha':
        for i, (dx, dy) in enumerate([(-9, 6), (6, 4), (-3, 16), (9, 18), (-10, 22)]):
            if top + dy < bottom - 3:
                S.star(ctx, cx + dx, top + dy, 3.6, 1.8, S.WHITE if i % 2 else S.MUSTARD, None, 0, n=5)
        S.poly(ctx, [(cx - 7, top), (cx, top + 8), (cx + 7, top)], S.shade(tc, 0.3), S.INK, 1.3)
    elif kind == 'leather':
        S.line(ctx, [(cx + 2, top + 1), (cx - 2, bottom)], S.GREY, 1.6)
        for i in range(3):
            S.circle(ctx, cx - w * 0.3, top + 6 + i * 6, 1.3, S.GREY, None)
    elif kind == 'labcoat':
        S.line(ctx, [(cx, top + 2), (cx, bottom + 6)], S.INK, 1.3)
        S.rrect(ctx, cx + 4, mid - 2, 8, 7, 1.5, S.WHITE, S.INK, 1.2)
        S.line(ctx, [(cx + 6, mid - 4), (cx + 6, mid + 1)], S.CORAL, 1.4)
    elif kind == 'happi':
        S.line(ctx, [(cx - 8, top), (cx - 2, bottom)], S.WHITE, 3)
        S.line(ctx, [(cx + 8, top), (cx + 2, bottom)], S.WHITE, 3)
        S.text(ctx, '祭', cx + w * 0.25, mid + 2, 10, S.WHITE, bold=0.6)
    elif kind == 'montsuki':
        S.poly(ctx, [(cx - 7, top), (cx + 7, top), (cx, top + 12)], S.WHITE, S.INK, 1.3)
        for sx in (-1, 1):
            S.circle(ctx, cx + sx * w * 0.28, top + 8, 2.6, S.WHITE, None)
        S.rrect(ctx, cx - w * 0.52, mid + 4, w * 1.04, bottom - mid - 2, 3, rgb(p['bc']), S.INK, 1.4)
        for dx in (-6, 0, 6):
            S.line(ctx, [(cx + dx, mid + 6), (cx + dx * 1.3, bottom + 1)], S.INK, 1)
    elif kind == 'apron':
        S.rrect(ctx, cx - w * 0.38, top + 6, w * 0.76, bottom - top - 4, 5, S.WHITE, S.INK, 1.6)
        S.text(ctx, '豆', cx, mid + 4, 11, S.TEAL_D, bold=0.6)
    elif kind == 'yukata':
        S.line(ctx, [(cx - 9, top), (cx + 6, mid + 3)], S.INK, 1.5)
        S.line(ctx, [(cx + 9, top), (cx - 1, mid)], S.INK, 1.5)
        for i in range(4):
            S.circle(ctx, cx - w * 0.3 + i * w * 0.2, bottom - 6 - (i % 2) * 8, 2, S.WHITE, None)
        S.rrect(ctx, cx - w * 0.52, mid + 2, w * 1.04, 6, 2, S.NAVY, S.INK, 1.2)
    if zombie:
        # a torn patch so the clothes look worn through
        S.poly(ctx, [(cx + w * 0.1, bottom - 10), (cx + w * 0.32, bottom - 8), (cx + w * 0.25, bottom - 2),
                     (cx + w * 0.05, bottom - 4)], S.shade(tc, -0.35), None)


def _accessory(ctx, acc, hand, p):
    if not acc:
        return
    x, y = hand
    if acc == 'briefcase':
        S.rrect(ctx, x - 11, y + 1, 22, 15, 3, S.BROWN)
        S.rrect(ctx, x - 4, y - 3, 8, 5, 2, None, S.INK, 1.6)
    elif acc == 'cane':
        S.limb(ctx, (x, y - 2), (x - 3, GROUND - 1), 2.6, S.BROWN)
        S.curve(ctx, (x, y - 2), (x + 1, y - 10), (x + 9, y - 10), (x + 9, y - 3), S.BROWN, 3)
    elif acc == 'golf':
        S.limb(ctx, (x, y), (x - 4, GROUND - 4), 2.0, S.GREY)
        S.rrect(ctx, x - 11, GROUND - 8, 10, 5, 2, S.GREY)
    elif acc == 'rod':
        S.limb(ctx, (x, y), (x - 28, y - 48), 2.2, S.BROWN)
        S.line(ctx, [(x - 28, y - 48), (x - 34, y - 10)], S.INK, 1.0)
        S.ellipse(ctx, x - 34, y - 7, 3, 4, S.CORAL, S.INK, 1.2)
    elif acc == 'sake':
        S.blob(ctx, [(x - 6, y + 16), (x - 7, y + 4), (x - 2, y - 6), (x + 2, y - 6), (x + 7, y + 4), (x + 6, y + 16)],
               rgb('f4f1ec'))
        S.rrect(ctx, x - 5, y + 3, 10, 8, 2, S.CORAL, S.INK, 1.2)
    elif acc == 'fan':
        ctx.move_to(x, y)
        ctx.arc(x, y, 15, math.pi * 1.05, math.pi * 1.6)
        ctx.close_path()
        S.fill_stroke(ctx, S.CREAM)
        S.text(ctx, '王', x - 7, y - 8, 9, S.INK)
    elif acc == 'camera':
        S.rrect(ctx, x - 10, y - 4, 20, 13, 3, rgb('4a4a5a'))
        S.circle(ctx, x, y + 2, 4.2, S.SKY, S.INK, 1.4)
    elif acc == 'umbrella':
        S.limb(ctx, (x, y - 6), (x - 2, GROUND - 2), 2.0, S.INK)
        S.blob(ctx, [(x - 4, y - 6), (x + 3, y - 6), (x + 2, GROUND - 12), (x - 3, GROUND - 12)], rgb('3b3535'))
    elif acc == 'guitar':
        S.ellipse(ctx, x + 2, y + 8, 9, 11, S.CORAL)
        S.circle(ctx, x + 2, y + 8, 3, S.INK, None)
        S.limb(ctx, (x + 2, y - 2), (x + 14, y - 24), 3, S.BROWN)
    elif acc == 'staff':
        S.limb(ctx, (x, y - 30), (x - 2, GROUND - 1), 3.2, S.BROWN)
        S.circle(ctx, x, y - 32, 5, S.BROWN)
    elif acc == 'newspaper':
        S.rrect(ctx, x - 16, y - 12, 24, 22, 1.5, S.WHITE)
        for i in range(4):
            S.line(ctx, [(x - 13, y - 7 + i * 4.5), (x + 4, y - 7 + i * 4.5)], S.GREY, 1.2)
    elif acc == 'beans':
        S.rrect(ctx, x - 9, y - 2, 18, 14, 3, S.WHITE, S.INK, 1.4)
        for dx in (-4, 0, 4):
            S.ellipse(ctx, x + dx, y - 3, 2.6, 2, rgb('e8c77a'), S.INK, 0.9)
    elif acc == 'bonsai':
        S.poly(ctx, [(x - 10, y), (x + 10, y), (x + 7, y + 10), (x - 7, y + 10)], S.CORAL, S.INK, 1.4)
        S.circle(ctx, x - 4, y - 6, 6, S.GREEN, S.INK, 1.3)
        S.circle(ctx, x + 5, y - 8, 6, S.GREEN, S.INK, 1.3)
    elif acc == 'hammer':
        S.limb(ctx, (x, y + 2), (x - 6, y - 20), 3, S.BROWN)
        S.rrect(ctx, x - 16, y - 26, 18, 9, 2, S.GREY, S.INK, 1.4)
    elif acc == 'mic':
        S.limb(ctx, (x, y), (x - 6, y - 14), 3.4, rgb('3b3535'))
        S.circle(ctx, x - 7, y - 16, 5, rgb('c8ccd4'), S.INK, 1.4)
        S.text(ctx, '♪', x - 22, y - 30, 14, S.CORAL, S.INK, 1)
    elif acc == 'trumpet':
        S.limb(ctx, (x + 2, y), (x - 12, y - 4), 3, S.MUSTARD)
        S.poly(ctx, [(x - 12, y - 4), (x - 22, y - 12), (x - 22, y + 4)], S.MUSTARD, S.INK, 1.4)
    elif acc == 'flask':
        S.poly(ctx, [(x - 3, y - 10), (x + 3, y - 10), (x + 3, y - 3), (x + 9, y + 9), (x - 9, y + 9),
                     (x - 3, y - 3)], S.MINT)
        S.circle(ctx, x - 2, y + 4, 1.8, S.WHITE, None)


def _special(ctx, kind, cx, cy, R, hand, hip_y):
    if not kind:
        return
    top = cy - R
    hx, hy = hand
    if kind in ('crown', 'king'):
        S.poly(ctx, [(cx - 14, top + 6), (cx - 16, top - 12), (cx - 7, top - 3), (cx, top - 16),
                     (cx + 7, top - 3), (cx + 16, top - 12), (cx + 14, top + 6)], S.MUSTARD)
        S.circle(ctx, cx, top - 1, 2.6, S.CORAL, S.INK, 1.2)
    elif kind == 'halo':
        S.ellipse(ctx, cx, top - 8, 15, 4.5, None, S.MUSTARD, 3.2)
    elif kind in ('pine', 'tree'):
        big = kind == 'tree'
        S.limb(ctx, (cx, top + 4), (cx + 2, top - (22 if big else 10)), 4, S.BROWN)
        for dx, dy, r in ((-8, -10, 8), (8, -14, 8), (0, -20, 9)) + (((-14, -24, 9), (14, -28, 9), (0, -34, 10))
                                                                    if big else ()):
            S.ellipse(ctx, cx + dx, top + dy, r + 3, r * 0.6, S.GREEN, S.INK, 1.4)
    elif kind == 'beans':
        for dx, dy in ((-20, 40), (16, 44), (-4, 56), (24, 60), (-26, 66)):
            S.ellipse(ctx, cx + dx, cy + dy, 3.4, 2.6, rgb('e8c77a'), S.INK, 1.1)
    elif kind == 'number':
        S.rrect(ctx, cx - 12, cy + R + 6, 24, 16, 2, S.WHITE, S.INK, 1.4)
        S.text(ctx, '42', cx, cy + R + 14, 10, S.CORAL_D, bold=0.6)
    elif kind == 'bigfish':
        S.blob(ctx, [(hx - 6, hy - 10), (hx + 22, hy - 16), (hx + 34, hy - 8), (hx + 22, hy + 2), (hx - 6, hy - 2)],
               S.SKY, S.INK, 1.6)
        S.poly(ctx, [(hx + 32, hy - 8), (hx + 42, hy - 16), (hx + 42, hy)], S.SKY, S.INK, 1.4)
    elif kind == 'money':
        S.rrect(ctx, hx - 10, hy - 16, 20, 12, 2, S.GREEN, S.INK, 1.3)
        S.text(ctx, '¥', hx, hy - 10, 9, S.WHITE, bold=0.6)
    elif kind in ('stars', 'sparkle', 'gold'):
        for dx, dy in ((-R - 6, -10), (R + 4, -16), (R + 8, 6)):
            S.star(ctx, cx + dx, cy + dy, 5, 2.2, S.MUSTARD, S.INK, 1.2)
    elif kind == 'trophy':
        S.poly(ctx, [(hx - 8, hy - 22), (hx + 8, hy - 22), (hx + 4, hy - 10), (hx - 4, hy - 10)], S.MUSTARD, S.INK, 1.4)
        S.rrect(ctx, hx - 5, hy - 10, 10, 6, 1.5, S.MUSTARD_D, S.INK, 1.2)
    elif kind == 'rope':
        S.rrect(ctx, cx - 26, hip_y - 10, 52, 9, 4, S.WHITE, S.INK, 1.6)
        for dx in (-12, 0, 12):
            S.poly(ctx, [(cx + dx - 3, hip_y - 2), (cx + dx + 3, hip_y - 2), (cx + dx, hip_y + 8)], S.WHITE, S.INK, 1)
    elif kind == 'coffee':
        S.rrect(ctx, hx - 5, hy - 18, 10, 16, 2, S.BROWN, S.INK, 1.3)
        S.rrect(ctx, hx - 5, hy - 14, 10, 5, 1, S.CREAM, None)
    elif kind == 'radio':
        S.rrect(ctx, cx - 12, cy + R + 6, 24, 14, 2, S.WHITE, S.INK, 1.2)
        S.text(ctx, '体操', cx, cy + R + 13, 8, S.CORAL_D)
    elif kind == 'pigeons':
        _pigeon(ctx, cx + 4, top - 2)
        _pigeon(ctx, hx + 2, hy - 8)
    elif kind == 'sake':
        S.blob(ctx, [(hx - 5, hy - 2), (hx - 6, hy - 14), (hx - 2, hy - 24), (hx + 2, hy - 24), (hx + 6, hy - 14),
                     (hx + 5, hy - 2)], rgb('f4f1ec'), S.INK, 1.4)
        S.rrect(ctx, hx - 4, hy - 14, 8, 6, 1, S.CORAL, None)
    elif kind == 'pot':
        S.ellipse(ctx, cx, top + 4, 22, 8, S.GREY)
        S.blob(ctx, [(cx - 20, top + 4), (cx - 18, top - 12), (cx + 18, top - 12), (cx + 20, top + 4)], S.GREY)
        S.rrect(ctx, cx - 4, top - 17, 8, 5, 2, S.INK, None)
    elif kind == 'towel':
        S.rrect(ctx, cx - 14, top - 6, 28, 10, 3, S.WHITE, S.INK, 1.4)
    elif kind == 'steam':
        S.rrect(ctx, cx - 14, top - 6, 28, 10, 3, S.WHITE, S.INK, 1.4)
        for dx in (-22, 24):
            S.curve(ctx, (cx + dx, top + 10), (cx + dx - 6, top), (cx + dx + 6, top - 8), (cx + dx, top - 18),
                    rgb('f2735f', 0.8), 2.4)


def _pigeon(ctx, x, y):
    S.ellipse(ctx, x, y, 9, 6.5, rgb('b8b8c8'), S.INK, 1.4)
    S.circle(ctx, x - 7, y - 5, 4.5, rgb('9a9ab0'), S.INK, 1.3)
    S.poly(ctx, [(x - 11, y - 5), (x - 15, y - 4), (x - 11, y - 3)], S.MUSTARD, None)
    S.circle(ctx, x - 8, y - 6, 1, S.INK, None)


def _mask(ctx, cx, cy, R, color):
    c = rgb(color)
    S.blob(ctx, [(cx - R * 0.95, cy - 6), (cx - R * 0.5, cy - R * 0.8), (cx + R * 0.55, cy - R * 0.8),
                 (cx + R * 0.92, cy - 4), (cx + R * 0.6, cy + R * 0.8), (cx - R * 0.55, cy + R * 0.8)], c)
    for sx in (-1, 1):
        S.poly(ctx, [(cx + sx * 8 - 5, cy - R * 0.75), (cx + sx * 12, cy - R * 1.25), (cx + sx * 8 + 5, cy - R * 0.78)],
               S.MUSTARD, S.INK, 1.4)
    for ex in (cx - 12, cx + 4):
        S.circle(ctx, ex, cy, 4.6, S.MUSTARD, S.INK, 1.4)
        S.circle(ctx, ex, cy, 1.6, S.INK, None)
    S.line(ctx, [(cx - 19, cy - 9), (cx - 7, cy - 5)], S.INK, 2.6)
    S.line(ctx, [(cx - 1, cy - 5), (cx + 10, cy - 9)], S.INK, 2.6)
    S.rrect(ctx, cx - 16, cy + 10, 20, 7, 3, S.WHITE, S.INK, 1.4)
    for x in (cx - 12, cx - 4):
        S.poly(ctx, [(x - 2, cy + 10), (x + 2, cy + 10), (x, cy + 15)], S.WHITE, S.INK, 0.8)


def figure(ctx, p, pose, kind='oldman'):
    """Draws one character standing on GROUND, centred at x = 60, facing left."""
    zombie = p.get('zombie', False)
    skin = rgb(p.get('skin', 'ffd9b8'))
    bw, bh = p['bw'], p['bh']
    cx = 60.0
    crouch = pose == 'crouch'
    L = 20 * bh
    T = 34 * bh
    W = 32 * bw
    R = 25.0
    lean = 0.0
    if pose in ('attack',) or zombie:
        lean = -5.0
    hip_y = GROUND - (L * 0.45 if crouch else L)
    sh_y = hip_y - (T * 0.85 if crouch else T)
    head_cy = sh_y - R * 0.72
    shadow_w = W * 0.8 + 10
    S.ellipse(ctx, cx, GROUND, shadow_w, 4.5, rgb('3b2a2a', 0.18), None)
    bc = rgb(p['bc'])
    shoe = rgb(p.get('shoe', '5a4036'))
    legw = 9.5 * bw ** 0.5
    # legs
    if crouch:
        for sx in (-1, 1):
            knee = (cx + sx * W * 0.45 - 4, hip_y - 3)
            S.limb(ctx, (cx + sx * W * 0.2, hip_y), knee, legw, bc)
            _leg(ctx, knee, (cx + sx * W * 0.3, GROUND - 3), legw, bc, shoe)
    elif p['top'] == 'robe':
        pass
    else:
        step = {'walk1': 8, 'walk2': -8}.get(pose, 0)
        if pose == 'kick':
            _leg(ctx, (cx + W * 0.2, hip_y), (cx + W * 0.25, GROUND - 3), legw, bc, shoe)
        else:
            _leg(ctx, (cx + W * 0.2, hip_y), (cx + W * 0.22 + step, GROUND - 3), legw, bc, shoe)
        if pose == 'kick':
            _leg(ctx, (cx - W * 0.2, hip_y), (cx - W * 0.2 - 26, hip_y - 8), legw, bc, shoe)
        else:
            _leg(ctx, (cx - W * 0.2, hip_y), (cx - W * 0.22 - step, GROUND - 3), legw, bc, shoe)
    # back arm
    armw = 8.0 * bw ** 0.4
    tc = rgb(p['tc'])
    sleeve = tc if p['top'] not in ('haramaki',) else skin
    shl = (cx + W * 0.42 + lean * 0.3, sh_y + 5)
    shr = (cx - W * 0.42 + lean * 0.3, sh_y + 5)
    swing = {'walk1': 7, 'walk2': -7}.get(pose, 0)
    if zombie or pose == 'attack':
        back_hand = (shl[0] - 30, shl[1] + 4)
    elif pose == 'attacked':
        back_hand = (shl[0] + 12, shl[1] - 22)
    elif crouch:
        back_hand = (cx + 10, head_cy - R * 0.8)
    else:
        back_hand = (shl[0] + 3 - swing, hip_y + 2)
    _arm(ctx, shl, back_hand, armw, S.shade(sleeve, -0.12), skin)
    # body
    if p['top'] == 'robe':
        S.blob(ctx, [(cx - W * 0.45, sh_y + 2), (cx + W * 0.45, sh_y + 2), (cx + W * 0.65, GROUND - 4),
                     (cx, GROUND), (cx - W * 0.65, GROUND - 4)], tc)
    else:
        _top(ctx, cx + lean * 0.3, sh_y, hip_y + 3, W, p, zombie)
    if p.get('special') in ('cape', 'king'):
        S.blob(ctx, [(cx + W * 0.45, sh_y + 2), (cx + W * 0.95, hip_y + 8), (cx + W * 0.5, hip_y + 12)], S.CORAL)
    # front arm and accessory
    if zombie or pose == 'attack':
        front_hand = (shr[0] - 26, shr[1] + 2)
    elif pose == 'attacked':
        front_hand = (shr[0] - 12, shr[1] - 24)
    elif crouch:
        front_hand = (cx - 14, head_cy - R * 0.85)
    else:
        front_hand = (shr[0] - 3 + swing, hip_y + 2)
    acc = p.get('acc')
    # the figure keeps the accessory only while standing or walking
    if pose in ('stop', 'walk1', 'walk2') and not zombie and kind == 'oldman':
        _accessory(ctx, acc, front_hand, p)
    _arm(ctx, shr, front_hand, armw, sleeve, skin)
    # head
    hx = cx + lean - (4 if crouch else 0)
    hy = head_cy + (4 if crouch else 0)
    if kind == 'girl':
        return hx, hy, R
    _oldman_head(ctx, hx, hy, R, p, {'attacked': 'shock', 'crouch': 'dizzy'}.get(pose, 'calm'))
    if p.get('mask'):
        _mask(ctx, hx, hy, R, p['mask'])
    _hat(ctx, hx, hy, R, p)
    if p.get('pencil'):
        S.limb(ctx, (hx + R * 0.7, hy - 8), (hx + R * 1.25, hy - 20), 2.6, S.CORAL)
    if p.get('pet') == 'pigeon' and pose in ('stop', 'walk1', 'walk2'):
        _pigeon(ctx, hx + 6, hy - R - 3)
    _special(ctx, p.get('special'), hx, hy, R, front_hand, hip_y)
    if pose == 'attacked':
        for dx, dy in ((R + 6, -R * 0.3), (R + 10, R * 0.2)):
            S.blob(ctx, [(hx + dx, hy + dy - 6), (hx + dx + 3, hy + dy), (hx + dx, hy + dy + 3),
                         (hx + dx - 3, hy + dy)], S.SKY, S.INK, 1.2)
        S.text(ctx, '!!', hx - R - 6, hy - R + 2, 18, S.CORAL, S.INK, 1.4, bold=1)
    if crouch:
        for i in range(3):
            a = -math.pi / 2 + (i - 1) * 0.9
            S.star(ctx, hx + math.cos(a) * (R + 10), hy - 6 + math.sin(a) * (R + 6), 5, 2.2, S.MUSTARD, S.INK, 1.2)
    return hx, hy, R


# --- heroine -------------------------------------------------------------------------

GIRL_LOOKS = {
    1: dict(hair='bob', hc='4a3a5a', top='sailor', tc='3c4f7a', bc='3c4f7a', ribbon='f2735f', skin='cdebd6'),
    2: dict(hair='pony', hc='7a4a3a', top='hoodie', tc='ffc9a3', bc='3c4f7a', ribbon='2fa3a0', skin='c4e6d9'),
    3: dict(hair='long', hc='f0e0f0', top='dress', tc='7d5a8c', bc='7d5a8c', ribbon='f2b938', skin='d8efe4'),
}


def _girl_head(ctx, hx, hy, R, g, pose):
    hc = rgb(g['hc'])
    skin = rgb(g['skin'])
    if g['hair'] == 'long':
        S.blob(ctx, [(hx - R * 1.0, hy - 2), (hx, hy - R * 1.15), (hx + R * 1.05, hy),
                     (hx + R * 1.15, hy + R * 1.9), (hx - R * 0.3, hy + R * 1.6), (hx - R * 0.95, hy + R * 1.1)], hc)
    if g['hair'] == 'pony':
        S.blob(ctx, [(hx + R * 0.7, hy - R * 0.6), (hx + R * 1.6, hy - R * 0.2), (hx + R * 1.5, hy + R * 0.9),
                     (hx + R * 1.05, hy + R * 0.3)], hc)
        # look 2 dressed up: a big ribbon of her own making
        for sx in (-1, 1):
            S.poly(ctx, [(hx + R * 0.75, hy - R * 0.7), (hx + R * 0.75 + sx * 14, hy - R * 0.7 - 9),
                         (hx + R * 0.75 + sx * 14, hy - R * 0.7 + 9)], rgb(g['ribbon']), S.INK, 1.6)
        S.circle(ctx, hx + R * 0.75, hy - R * 0.7, 4, rgb(g['ribbon']), S.INK, 1.4)
    if g['hair'] == 'bob':
        S.blob(ctx, [(hx - R * 1.08, hy + R * 0.6), (hx - R * 1.02, hy - R * 0.5), (hx, hy - R * 1.12),
                     (hx + R * 1.05, hy - R * 0.5), (hx + R * 1.1, hy + R * 0.62), (hx, hy + R * 0.3)], hc)
    S.circle(ctx, hx, hy + 1, R * 0.98, skin)
    # fringe
    S.blob(ctx, [(hx - R * 0.98, hy - 1), (hx - R * 0.6, hy - R * 0.95), (hx + R * 0.4, hy - R * 1.02),
                 (hx + R * 0.98, hy - R * 0.1), (hx + R * 0.5, hy - R * 0.45), (hx - R * 0.1, hy - R * 0.35),
                 (hx - R * 0.55, hy - R * 0.2)], hc)
    # face
    ex1, ex2, ey = hx - 12, hx + 5, hy + 3
    if pose == 'attack':
        for ex in (ex1, ex2):
            S.line(ctx, [(ex - 4, ey - 2), (ex + 3, ey + 1)], S.INK, 2.4)
        S.blob(ctx, [(hx - 16, hy + 11), (hx - 2, hy + 11), (hx - 6, hy + 22), (hx - 13, hy + 21)],
               rgb('8a3040'), S.INK, 1.6)
        S.poly(ctx, [(hx - 14, hy + 11), (hx - 11, hy + 16), (hx - 9, hy + 11)], S.WHITE, S.INK, 1)
        S.poly(ctx, [(hx - 8, hy + 11), (hx - 5, hy + 16), (hx - 3, hy + 11)], S.WHITE, S.INK, 1)
    else:
        _eye_girl(ctx, ex1, ey, 5.2)
        _eye_girl(ctx, ex2, ey, 5.2)
        S.curve(ctx, (hx - 11, hy + 13), (hx - 9, hy + 16), (hx - 5, hy + 16), (hx - 3, hy + 13), S.INK, 1.8)
        S.poly(ctx, [(hx - 6, hy + 14.5), (hx - 4.5, hy + 18), (hx - 3.5, hy + 14)], S.WHITE, S.INK, 1)
    for ex in (ex1 - 3, ex2 + 5):
        S.ellipse(ctx, ex, ey + 9, 4, 2.4, rgb('ff8fa3', 0.55), None)
    # zombie touches: a stitch on the cheek and a plaster
    S.line(ctx, [(hx + 10, hy + 10), (hx + 18, hy + 4)], S.PLUM, 1.4)
    for t in (0.25, 0.75):
        x, y = hx + 10 + 8 * t, hy + 10 - 6 * t
        S.line(ctx, [(x - 1.5, y - 2.5), (x + 1.5, y + 2.5)], S.PLUM, 1.1)
    ctx.save()
    ctx.translate(hx + 8, hy - R * 0.72)
    ctx.rotate(0.5)
    S.rrect(ctx, -7, -3, 14, 6, 2, rgb('ffe0c0'), S.INK, 1.3)
    ctx.restore()
    if g['hair'] == 'long':
        # look 3: a little tiara
        S.poly(ctx, [(hx - 10, hy - R + 2), (hx - 7, hy - R - 8), (hx - 2, hy - R - 1), (hx + 3, hy - R - 10),
                     (hx + 7, hy - R - 1), (hx + 12, hy - R - 7), (hx + 12, hy - R + 3)], S.MUSTARD, S.INK, 1.5)


def girl(ctx, w, h, look, pose):
    g = GIRL_LOOKS[look]
    p = dict(bw=0.92, bh=1.0, tc=g['tc'], bc=g['bc'], top='girl', skin=g['skin'], shoe='7a4a3a')
    # skirt and top are drawn below; figure() gives arms and legs
    ctx.save()
    hx, hy, R = _girl_body(ctx, p, g, pose)
    _girl_head(ctx, hx, hy, R, g, pose)
    ctx.restore()


def _girl_body(ctx, p, g, pose):
    skin = rgb(g['skin'])
    cx = 60.0
    L, T, W, R = 24.0, 30.0, 28.0, 26.0
    lean = -7.0 if pose == 'attack' else 0.0
    hip_y = GROUND - L
    sh_y = hip_y - T
    S.ellipse(ctx, cx, GROUND, 28, 4.5, rgb('3b2a2a', 0.18), None)
    step = {'walk1': 8, 'walk2': -8}.get(pose, 0)
    if pose == 'attack':
        step = 12
    socks = S.WHITE if g['top'] != 'dress' else rgb('f4e8f4')
    for sx, st in ((1, step), (-1, -step)):
        foot = (cx + sx * 6 + st, GROUND - 3)
        S.limb(ctx, (cx + sx * 6, hip_y), foot, 7.5, skin)
        S.limb(ctx, ((cx + sx * 6 + foot[0]) / 2 + st * 0.1, (hip_y + GROUND) / 2 + 3), foot, 7.5, socks)
        S.ellipse(ctx, foot[0] - 3, foot[1] - 1, 7, 4, rgb('7a4a3a'))
    tc = rgb(g['tc'])
    swing = {'walk1': 7, 'walk2': -7}.get(pose, 0)
    shl = (cx + W * 0.42 + lean * 0.4, sh_y + 5)
    shr = (cx - W * 0.42 + lean * 0.4, sh_y + 5)
    if pose == 'attack':
        bh_, fh_ = (shl[0] - 30, shl[1] - 4), (shr[0] - 26, shr[1] - 8)
    else:
        bh_, fh_ = (shl[0] + 2 - swing, hip_y), (shr[0] - 2 + swing, hip_y)
    sleeve = tc if g['top'] != 'dress' else skin
    _arm(ctx, shl, bh_, 7, S.shade(sleeve, -0.12), skin)
    # skirt
    skirt = rgb(g['bc'])
    S.poly(ctx, [(cx - W * 0.45 + lean * 0.3, hip_y - 6), (cx + W * 0.45 + lean * 0.3, hip_y - 6),
                 (cx + W * 0.75, hip_y + 10), (cx - W * 0.75, hip_y + 10)], skirt)
    for i in range(1, 4):
        x = cx - W * 0.75 + i * W * 1.5 / 4
        S.line(ctx, [(x + lean * 0.1, hip_y - 4), (x, hip_y + 9)], S.shade(skirt, -0.3), 1.1)
    _torso(ctx, cx + lean * 0.4, sh_y, hip_y - 2, W, tc)
    if g['top'] == 'sailor':
        S.poly(ctx, [(cx - 11 + lean * 0.4, sh_y), (cx + 11 + lean * 0.4, sh_y), (cx + lean * 0.4, sh_y + 12)],
               S.WHITE, S.INK, 1.4)
        S.poly(ctx, [(cx - 9 + lean * 0.4, sh_y + 7), (cx - 1 + lean * 0.4, sh_y + 12), (cx - 9 + lean * 0.4, sh_y + 17)],
               rgb(g['ribbon']), S.INK, 1.3)
        S.poly(ctx, [(cx + 7 + lean * 0.4, sh_y + 7), (cx - 1 + lean * 0.4, sh_y + 12), (cx + 7 + lean * 0.4, sh_y + 17)],
               rgb(g['ribbon']), S.INK, 1.3)
    elif g['top'] == 'hoodie':
        S.rrect(ctx, cx - 9 + lean * 0.4, sh_y + 12, 18, 9, 3, S.shade(tc, -0.15), S.INK, 1.3)
        S.line(ctx, [(cx - 4, sh_y + 1), (cx - 5, sh_y + 10)], S.INK, 1.2)
        S.line(ctx, [(cx + 4, sh_y + 1), (cx + 5, sh_y + 10)], S.INK, 1.2)
    else:
        S.rrect(ctx, cx - W * 0.5 + lean * 0.4, hip_y - 9, W, 5, 2, S.MUSTARD, S.INK, 1.2)
        S.heart(ctx, cx + lean * 0.4, sh_y + 9, 4, S.PINK, S.INK, 1.2)
    _arm(ctx, shr, fh_, 7, sleeve, skin)
    return cx + lean, sh_y - R * 0.78, R


# --- entry points ----------------------------------------------------------------

def oldboy(ctx, w, h, kind, pose):
    figure(ctx, OLDBOYS[kind], pose)


def zombie(ctx, w, h, kind):
    p = zombie_params(kind)
    figure(ctx, p, 'stop')


def dic_oldboy(ctx, w, h, kind):
    ctx.scale(1.5, 1.5)
    ctx.translate(0, 8)
    figure(ctx, OLDBOYS[kind], 'stop')


TAMAMI = dict(bw=0.9, bh=1.0, hair='pigtail', hc='e0703a', top='track', tc='2fa3a0', bc='2fa3a0',
              skin='ffe0c8', shoe='f2735f')


def tamami(ctx, w, h, pose):
    p = dict(TAMAMI, face='none', glasses=None, acc=None)
    hx, hy, R = figure(ctx, p, pose, kind='girl')
    hc = rgb(p['hc'])
    skin = rgb(p['skin'])
    for sx in (-1, 1):
        S.blob(ctx, [(hx + sx * R * 0.8, hy - R * 0.5), (hx + sx * R * 1.55, hy - R * 0.1),
                     (hx + sx * R * 1.45, hy + R * 0.7), (hx + sx * R * 1.0, hy + R * 0.1)], hc)
    S.circle(ctx, hx, hy + 1, R * 0.98, skin)
    S.blob(ctx, [(hx - R * 0.98, hy), (hx - R * 0.5, hy - R * 1.0), (hx + R * 0.5, hy - R * 1.0),
                 (hx + R * 0.98, hy), (hx + R * 0.3, hy - R * 0.5), (hx - R * 0.4, hy - R * 0.45)], hc)
    for sx in (-1, 1):
        S.circle(ctx, hx + sx * R * 0.85, hy - R * 0.55, 3.5, S.MUSTARD, S.INK, 1.2)
    ex1, ex2, ey = hx - 12, hx + 5, hy + 3
    if pose == 'kick':
        for ex in (ex1, ex2):
            S.line(ctx, [(ex - 4, ey - 1), (ex + 3, ey - 3)], S.INK, 2.4)
        S.ellipse(ctx, hx - 8, hy + 15, 5, 4, rgb('8a3040'), S.INK, 1.5)
        S.text(ctx, 'えいっ', hx - R - 2, hy - R - 6, 14, S.CORAL, S.INK, 1.3, bold=0.8)
    else:
        _eye_girl(ctx, ex1, ey, 5.0)
        _eye_girl(ctx, ex2, ey, 5.0)
        S.curve(ctx, (hx - 12, hy + 13), (hx - 9, hy + 17), (hx - 5, hy + 17), (hx - 2, hy + 13), S.INK, 1.8)
    for ex in (ex1 - 3, ex2 + 5):
        S.ellipse(ctx, ex, ey + 9, 4, 2.4, rgb('ff8fa3', 0.6), None)
    # a star hair pin so she reads apart from the heroine at a glance
    S.star(ctx, hx + 10, hy - R * 0.75, 6, 2.6, S.MUSTARD, S.INK, 1.2)


SOURI = dict(bw=1.1, bh=1.05, hair='slick', hc='8a8a8a', hat=None, face='none', glasses='square',
             top='suit', tc='2a2a3a', bc='2a2a3a', acc=None, tie='e53935')


def souri(ctx, w, h, pose):
    p = dict(SOURI)
    p['hair'] = 'crew'
    hx, hy, R = figure(ctx, p, pose)
    # sash and rosette of office
    S.line(ctx, [(hx + 14, hy + R + 6), (hx - 8, hy + R + 40)], S.CORAL, 5)
    S.circle(ctx, hx + 12, hy + R + 10, 5, S.MUSTARD, S.INK, 1.4)
