"""Interface pictures: bar buttons, windows, rows, switches, talk windows, arrows and the
small pictures of the title and loading screens. Captions are drawn in."""
import math

import paint_chars as C
import style as S
from style import rgb

COLORS = {
    'coral': (S.CORAL, S.CORAL_D),
    'teal': (S.TEAL, S.TEAL_D),
    'mustard': (S.MUSTARD, S.MUSTARD_D),
    'grey': (rgb('b8b0a8'), rgb('8a8480')),
    'peach': (S.PEACH, rgb('e8a27a')),
}


def _pill(ctx, x, y, w, h, color, pressed=False, r=None):
    """Raised button body: darker base, face, highlight; pressed sinks the face."""
    face, base = COLORS[color]
    r = h * 0.42 if r is None else r
    depth = 3 if pressed else 9
    S.rrect(ctx, x, y + 9, w, h - 9, r, base, S.INK, 2.6)
    if pressed:
        face = S.shade(face, -0.12)
    S.rrect(ctx, x, y + 9 - depth, w, h - 9, r, face, S.INK, 2.6)
    S.gloss(ctx, x + 10, y + 14 - depth, w - 20, (h - 9) * 0.36, r * 0.6, 0.3)
    return y + 9 - depth + (h - 9) / 2


def button(ctx, w, h, label, color, fs):
    mid = _pill(ctx, 3, 3, w - 6, h - 6, color)
    S.caption(ctx, label, w / 2, mid, fs, max_w=w - 40)


# --- icons ---------------------------------------------------------------------------

def _face_oldman(ctx, cx, cy, s):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    C._oldman_head(ctx, 0, 0, 25, dict(C.OLDBOYS[2], skin='ffd9b8'), 'calm')
    ctx.restore()


def _face_zombie(ctx, cx, cy, s):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    C._oldman_head(ctx, 0, 0, 25, C.zombie_params(1), 'calm')
    ctx.restore()


def _face_girl(ctx, cx, cy, s):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    C._girl_head(ctx, 0, 0, 26, C.GIRL_LOOKS[1], 'stop')
    ctx.restore()


def icon(ctx, name, cx, cy, s):
    """An icon about 2 s wide centred on (cx, cy)."""
    if name in ('street', 'oldboy'):
        _face_oldman(ctx, cx, cy, s / 26)
    elif name == 'zombie':
        _face_zombie(ctx, cx, cy, s / 26)
    elif name == 'girl':
        _face_girl(ctx, cx, cy, s / 28)
    elif name == 'item':
        S.rrect(ctx, cx - s * 0.8, cy - s * 0.4, s * 1.6, s * 1.2, s * 0.2, S.MUSTARD)
        S.rrect(ctx, cx - s * 0.9, cy - s * 0.6, s * 1.8, s * 0.42, s * 0.12, S.CORAL)
        S.rrect(ctx, cx - s * 0.15, cy - s * 0.6, s * 0.3, s * 1.4, 2, S.CORAL_D, None)
        S.curve(ctx, (cx, cy - s * 0.6), (cx - s * 0.6, cy - s * 1.2), (cx - s * 0.7, cy - s * 0.5),
                (cx, cy - s * 0.6), S.CORAL_D, 3)
        S.curve(ctx, (cx, cy - s * 0.6), (cx + s * 0.6, cy - s * 1.2), (cx + s * 0.7, cy - s * 0.5),
                (cx, cy - s * 0.6), S.CORAL_D, 3)
    elif name in ('book', 'story'):
        S.poly(ctx, [(cx, cy - s * 0.6), (cx - s, cy - s * 0.8), (cx - s, cy + s * 0.7), (cx, cy + s * 0.9)],
               S.CREAM)
        S.poly(ctx, [(cx, cy - s * 0.6), (cx + s, cy - s * 0.8), (cx + s, cy + s * 0.7), (cx, cy + s * 0.9)],
               S.CREAM)
        for i in range(3):
            y = cy - s * 0.3 + i * s * 0.35
            S.line(ctx, [(cx - s * 0.8, y - s * 0.1), (cx - s * 0.2, y)], S.GREY, 2)
        if name == 'story':
            S.heart(ctx, cx + s * 0.5, cy, s * 0.3, S.CORAL, S.INK, 2)
        else:
            S.star(ctx, cx + s * 0.5, cy, s * 0.35, s * 0.15, S.MUSTARD, S.INK, 2)
    elif name == 'share':
        S.poly(ctx, [(cx - s * 0.9, cy - s * 0.3), (cx - s * 0.3, cy - s * 0.3), (cx + s * 0.6, cy - s * 0.9),
                     (cx + s * 0.6, cy + s * 0.9), (cx - s * 0.3, cy + s * 0.3), (cx - s * 0.9, cy + s * 0.3)],
               S.CORAL)
        for a in (-0.5, 0, 0.5):
            S.line(ctx, [(cx + s * 0.8 + 4 * math.cos(a), cy + s * math.sin(a) * 0.8),
                         (cx + s * 1.05 + 4 * math.cos(a), cy + s * math.sin(a) * 1.1)], S.INK, 3)
    elif name == 'recommend':
        S.star(ctx, cx, cy, s * 1.05, s * 0.5, S.MUSTARD, S.INK, 2.6)
        S.text(ctx, '！', cx, cy + 2, s * 0.8, S.WHITE, S.INK, 1.6, bold=1)
    elif name == 'gift':
        S.rrect(ctx, cx - s * 0.8, cy - s * 0.3, s * 1.6, s * 1.1, s * 0.12, S.TEAL)
        S.rrect(ctx, cx - s * 0.9, cy - s * 0.55, s * 1.8, s * 0.35, s * 0.1, S.TEAL_D)
        S.rrect(ctx, cx - s * 0.14, cy - s * 0.55, s * 0.28, s * 1.35, 2, S.MUSTARD, S.INK, 1.6)
        S.star(ctx, cx, cy - s * 0.85, s * 0.38, s * 0.16, S.MUSTARD, S.INK, 2)
    elif name == 'menu':
        for i in range(3):
            S.rrect(ctx, cx - s * 0.8, cy - s * 0.65 + i * s * 0.5, s * 1.6, s * 0.3, s * 0.15, S.CREAM)
    elif name == 'gear':
        S.star(ctx, cx, cy, s * 0.95, s * 0.72, S.GREY, S.INK, 2.4, n=9)
        S.circle(ctx, cx, cy, s * 0.3, S.CREAM)
    elif name == 'help':
        S.circle(ctx, cx, cy, s * 0.9, S.SKY)
        S.text(ctx, '？', cx, cy + 2, s * 1.3, S.WHITE, S.INK, 2, bold=2)
    elif name == 'game':
        S.rrect(ctx, cx - s, cy - s * 0.5, s * 2, s, s * 0.45, S.PLUM)
        S.rrect(ctx, cx - s * 0.7, cy - s * 0.08, s * 0.5, s * 0.16, 2, S.WHITE, None)
        S.rrect(ctx, cx - s * 0.53, cy - s * 0.25, s * 0.16, s * 0.5, 2, S.WHITE, None)
        S.circle(ctx, cx + s * 0.45, cy - s * 0.12, s * 0.12, S.MUSTARD, None)
        S.circle(ctx, cx + s * 0.7, cy + s * 0.1, s * 0.12, S.CORAL, None)
    elif name == 'doc':
        S.poly(ctx, [(cx - s * 0.7, cy - s), (cx + s * 0.35, cy - s), (cx + s * 0.7, cy - s * 0.65),
                     (cx + s * 0.7, cy + s), (cx - s * 0.7, cy + s)], S.WHITE)
        for i in range(4):
            S.line(ctx, [(cx - s * 0.45, cy - s * 0.5 + i * s * 0.4), (cx + s * 0.45, cy - s * 0.5 + i * s * 0.4)],
                   S.GREY, 2)
    elif name == 'scale':
        S.limb(ctx, (cx, cy - s * 0.8), (cx, cy + s * 0.8), 5, S.MUSTARD_D)
        S.limb(ctx, (cx - s * 0.9, cy - s * 0.55), (cx + s * 0.9, cy - s * 0.55), 5, S.MUSTARD_D)
        for sx in (-1, 1):
            ctx.move_to(cx + sx * s * 0.9 - s * 0.4, cy)
            ctx.arc_negative(cx + sx * s * 0.9, cy, s * 0.4, math.pi, 0)
            ctx.close_path()
            S.fill_stroke(ctx, S.MUSTARD)
        S.rrect(ctx, cx - s * 0.5, cy + s * 0.75, s, s * 0.22, 3, S.MUSTARD_D)
    elif name == 'note':
        S.text(ctx, '♪', cx, cy, s * 1.9, S.CORAL, S.INK, 2, bold=1)
    elif name == 'speaker':
        S.poly(ctx, [(cx - s * 0.8, cy - s * 0.3), (cx - s * 0.3, cy - s * 0.3), (cx + s * 0.3, cy - s * 0.8),
                     (cx + s * 0.3, cy + s * 0.8), (cx - s * 0.3, cy + s * 0.3), (cx - s * 0.8, cy + s * 0.3)],
               S.TEAL)
        for r in (0.55, 0.85):
            ctx.arc(cx + s * 0.3, cy, s * r, -0.7, 0.7)
            S.fill_stroke(ctx, None, S.INK, 2.4)
    elif name == 'bell':
        S.blob(ctx, [(cx - s * 0.8, cy + s * 0.6), (cx - s * 0.55, cy - s * 0.4), (cx, cy - s * 0.8),
                     (cx + s * 0.55, cy - s * 0.4), (cx + s * 0.8, cy + s * 0.6)], S.MUSTARD)
        S.circle(ctx, cx, cy + s * 0.75, s * 0.18, S.MUSTARD_D)


# --- navigator -----------------------------------------------------------------------

def points_panel(ctx, w, h):
    # The counter ends 346 units in from the left edge; the panel is wide enough that 'pt'
    # stands clear of it. Opaque, so no shop sign behind reads into the number.
    S.rrect(ctx, 3, 6, w - 6, h - 12, (h - 12) / 2, rgb('3c4f7a'), S.INK, 2.6)
    S.gloss(ctx, 50, 10, w - 80, 16, 8, 0.18)
    S.circle(ctx, 45, h / 2, 33, S.MUSTARD)
    S.text(ctx, 'Z', 45, h / 2, 40, S.WHITE, S.INK, 2, bold=2)
    S.text(ctx, 'pt', w - 26, h / 2 + 8, 26, S.MUSTARD, S.INK, 1.6, bold=1)


def gauge_bg(ctx, w, h):
    S.rrect(ctx, 3, 3, w - 6, h - 6, 16, rgb('3c4f7a'), S.INK, 2.6)
    S.rrect(ctx, 14, 9, w - 28, 30, 12, rgb('1e2a44'), S.INK, 1.6)
    S.text(ctx, 'EXP', w - 36, h - 13, 16, S.MUSTARD, None, bold=0.8)


def gauge_bar(ctx, w, h):
    S.rrect(ctx, 0, 0, w, h, h / 2, S.CORAL, None)
    S.rrect(ctx, 4, 3, w - 8, h * 0.35, h * 0.2, rgb('ffffff', 0.45), None)


def level_badge(ctx, w, h):
    S.star(ctx, w / 2, h / 2 + 4, 66, 52, S.CORAL, S.INK, 2.8, n=12)
    S.circle(ctx, w / 2, h / 2 + 4, 46, S.CORAL_D, None)
    S.text(ctx, 'Lv', w / 2, 26, 26, S.MUSTARD, S.INK, 2, bold=1.2)


def nav_button(ctx, w, h, label, icon, pressed):
    mid = _pill(ctx, 4, 4, w - 8, h - 8, 'peach' if not pressed else 'coral', pressed, r=36)
    top = mid - (h - 17) / 2
    globals()['icon'](ctx, icon, w / 2, top + (h - 17) * 0.38, 40)
    S.caption(ctx, label, w / 2, top + (h - 17) * 0.8, 36, max_w=w - 24)


def book_button(ctx, w, h, label, icon):
    mid = _pill(ctx, 3, 3, w - 6, h - 6, 'teal', r=40)
    globals()['icon'](ctx, icon, 68, mid, 36)
    S.caption(ctx, label, w / 2 + 50, mid, 40, max_w=w - 150)


# --- windows and rows ----------------------------------------------------------------

def _panel(ctx, x, y, w, h, fill=S.CREAM, border=S.CORAL, r=48):
    S.rrect(ctx, x, y, w, h, r, border, S.INK, 3)
    S.rrect(ctx, x + 14, y + 14, w - 28, h - 28, r - 12, fill, S.INK, 2)


def window(ctx, w, h):
    _panel(ctx, 4, 4, w - 8, h - 8)
    # dotted inner trim and a pair of little zombie hands gripping the top edge
    for i in range(24):
        S.circle(ctx, 70 + i * (w - 140) / 23.0, 40, 4, S.PEACH, None)
    for x in (120, w - 120):
        for k in range(4):
            S.ellipse(ctx, x - 18 + k * 12, 12, 6, 11, rgb('a8d8a0'), S.INK, 2)


def item_row(ctx, w, h):
    S.rrect(ctx, 4, 4, w - 8, h - 8, 36, S.CREAM, S.CORAL, 4)
    S.rrect(ctx, 14, 14, w - 28, h - 28, 28, None, S.PEACH, 2)
    S.circle(ctx, 72, 196, 44, S.MUSTARD, S.INK, 2.4)
    S.text(ctx, 'Lv', 72, 258, 30, S.CORAL_D, S.WHITE, 2, bold=1.2)
    # Between the name and the two lines of description.
    S.line(ctx, [(430, 131), (w - 170, 131)], S.PEACH, 2)


def item_frame(ctx, w, h):
    S.rrect(ctx, 4, 4, w - 8, h - 8, 40, S.WHITE, S.MUSTARD, 6)
    S.rrect(ctx, 18, 18, w - 36, h - 36, 30, rgb('fff8ea'), S.CREAM_D, 2)


def triangle(ctx, w, h):
    S.poly(ctx, [(8, 10), (w - 8, 10), (w / 2, h - 8)], S.CORAL, S.INK, 3)
    S.poly(ctx, [(22, 18), (w - 22, 18), (w / 2, 42)], rgb('ffffff', 0.3), None)


def setup_tag(ctx, w, h):
    S.poly(ctx, [(4, 8), (w - 4, 8), (w - 20, h / 2), (w - 4, h - 8), (4, h - 8), (20, h / 2)], S.TEAL, S.INK, 2.4)
    S.caption(ctx, '設置中', w / 2, h / 2, 32)


def social(ctx, w, h, kind, caption=False):
    d = min(w, h - (44 if caption else 0)) - 8
    cx, cy = w / 2, 4 + d / 2
    colours = {'line': rgb('4cc764'), 'twitter': rgb('49a8e8'), 'fb': rgb('3b5b9e'), 'film': S.CORAL}
    S.rrect(ctx, cx - d / 2, cy - d / 2, d, d, d * 0.28, colours[kind], S.INK, 2.6)
    S.gloss(ctx, cx - d / 2 + 8, cy - d / 2 + 6, d - 16, d * 0.3, d * 0.16, 0.25)
    s = d * 0.3
    if kind == 'line':
        S.ellipse(ctx, cx, cy - 2, s * 1.25, s * 0.95, S.WHITE, None)
        S.poly(ctx, [(cx - s * 0.5, cy + s * 0.6), (cx - s * 0.2, cy + s * 1.2), (cx + s * 0.1, cy + s * 0.7)],
               S.WHITE, None)
        S.text(ctx, 'LINE', cx, cy - 2, s * 0.62, colours[kind], bold=1.2)
    elif kind == 'twitter':
        # a round little bird of our own
        S.ellipse(ctx, cx + 2, cy + 4, s * 0.95, s * 0.75, S.WHITE, None)
        S.circle(ctx, cx + s * 0.55, cy - s * 0.35, s * 0.45, S.WHITE, None)
        S.poly(ctx, [(cx + s * 0.95, cy - s * 0.4), (cx + s * 1.35, cy - s * 0.25), (cx + s * 0.95, cy - s * 0.15)],
               S.MUSTARD, None)
        S.poly(ctx, [(cx - s * 0.6, cy), (cx - s * 1.3, cy - s * 0.5), (cx - s * 0.8, cy + s * 0.6)], S.WHITE, None)
        S.circle(ctx, cx + s * 0.62, cy - s * 0.45, s * 0.1, S.INK, None)
    elif kind == 'fb':
        S.text(ctx, 'f', cx + 4, cy + 6, s * 2.6, S.WHITE, bold=s * 0.25)
    else:
        S.rrect(ctx, cx - s * 1.1, cy - s * 0.7, s * 1.6, s * 1.4, s * 0.2, S.WHITE, None)
        S.poly(ctx, [(cx + s * 0.6, cy - s * 0.2), (cx + s * 1.2, cy - s * 0.6), (cx + s * 1.2, cy + s * 0.6),
                     (cx + s * 0.6, cy + s * 0.2)], S.WHITE, None)
        S.poly(ctx, [(cx - s * 0.55, cy - s * 0.35), (cx + s * 0.1, cy), (cx - s * 0.55, cy + s * 0.35)],
               S.CORAL, None)
    if caption:
        label = {'line': 'LINE', 'twitter': 'Twitter', 'fb': 'Facebook', 'film': 'どうが'}[kind]
        S.caption(ctx, label, w / 2, h - 22, 30, fill=S.INK, outline=S.WHITE, max_w=w - 8)


def share_panel(ctx, w, h):
    _panel(ctx, 4, 4, w - 8, h - 8, r=56)
    S.rrect(ctx, w / 2 - 330, 40, 660, 96, 46, S.TEAL, S.INK, 2.6)
    S.caption(ctx, 'みんなにおしえる', w / 2, 88, 56)
    # behind the promise text, centred 500 units above the bottom
    S.rrect(ctx, 50, h - 500 - 110, w - 100, 220, 30, rgb('ffffff'), S.PEACH, 3)


def looks_row(ctx, w, h):
    S.rrect(ctx, 4, 4, w - 8, h - 8, 40, S.CREAM, S.TEAL, 5)
    S.rrect(ctx, 20, 20, w - 40, 110, 30, S.PEACH, None)
    # a spotlight under the standing heroine
    S.ellipse(ctx, 256, h - 64, 140, 22, rgb('ffc9a3', 0.8), None)
    S.star(ctx, 60, 80, 22, 9, S.MUSTARD, S.INK, 2)
    S.star(ctx, w - 60, 80, 22, 9, S.MUSTARD, S.INK, 2)


def text_plate(ctx, w, h):
    S.rrect(ctx, 4, 4, w - 8, h - 8, 32, S.WHITE, S.PEACH, 4)
    for i in range(1, 8):
        y = 4 + i * (h - 8) / 8
        S.line(ctx, [(30, y), (w - 30, y)], rgb('ffe6d2'), 2)


def page_arrow(ctx, w, h, direction):
    sx = -1 if direction == 'left' else 1
    cx, cy = w / 2, h / 2
    pts = [(cx - sx * 44, cy - 74), (cx + sx * 50, cy), (cx - sx * 44, cy + 74), (cx - sx * 44, cy + 30),
           (cx - sx * 10, cy), (cx - sx * 44, cy - 30)]
    pts = [(cx - sx * 40, cy - 76), (cx + sx * 54, cy), (cx - sx * 40, cy + 76)]
    S.poly(ctx, [(x, y + 6) for x, y in pts], S.CORAL_D, S.INK, 3)
    S.poly(ctx, pts, S.CORAL, S.INK, 3)
    S.poly(ctx, [(cx - sx * 28, cy - 52), (cx + sx * 14, cy - 16), (cx - sx * 28, cy - 20)],
           rgb('ffffff', 0.35), None)


def tutor_arrow(ctx, w, h):
    cx = w / 2
    pts = [(cx - 26, 6), (cx + 26, 6), (cx + 26, 70), (cx + 54, 70), (cx, h - 6), (cx - 54, 70), (cx - 26, 70)]
    S.poly(ctx, pts, S.MUSTARD, S.INK, 3.4)
    S.poly(ctx, [(cx - 16, 14), (cx - 4, 14), (cx - 4, 76), (cx - 16, 76)], rgb('ffffff', 0.45), None)


# --- menu and its windows --------------------------------------------------------------

def menu_tile(ctx, w, h, label, icon):
    _pill(ctx, 6, 6, w - 12, h - 12, 'peach', r=60)
    S.rrect(ctx, 36, 30, w - 72, 170, 40, S.CREAM, None)
    globals()['icon'](ctx, icon, w / 2, 112, 62)
    lines = label.count('\n') + 1
    S.caption(ctx, label, w / 2, 262 if lines == 1 else 256, 52 if lines == 1 else 42, max_w=w - 44)


def title_plate(ctx, w, h, label):
    for sx in (-1, 1):
        x = w / 2 + sx * (w / 2 - 40)
        S.poly(ctx, [(x, 34), (x + sx * 36, 30), (x + sx * 24, 60), (x + sx * 36, 92), (x, 88)], S.CORAL_D)
    S.rrect(ctx, 40, 12, w - 80, h - 24, (h - 24) / 2, S.CORAL, S.INK, 3)
    S.caption(ctx, label, w / 2, h / 2, 60, max_w=w - 140)


def row_caption(ctx, w, h, label, icon):
    S.rrect(ctx, 4, 8, w - 8, h - 16, (h - 16) / 2, S.PEACH, S.INK, 2.4)
    globals()['icon'](ctx, icon, 58, h / 2, 28)
    S.caption(ctx, label, w / 2 + 30, h / 2, 48, fill=S.WHITE, max_w=w - 140)


def toggle(ctx, w, h, on):
    S.rrect(ctx, 4, 8, w - 8, h - 16, (h - 16) / 2, S.TEAL if on else rgb('b8b0a8'), S.INK, 2.6)
    kx = w - 50 if on else 50
    S.circle(ctx, kx, h / 2, (h - 24) / 2, S.WHITE, S.INK, 2.6)
    S.caption(ctx, 'ON' if on else 'OFF', 88 if on else w - 88, h / 2, 40)


def frame_window(ctx, w, h):
    _panel(ctx, 4, 4, w - 8, h - 8, r=44)
    S.rrect(ctx, 40, 40, w - 80, h - 80, 24, rgb('ffffff'), S.CREAM_D, 2)


def window_deco(ctx, w, h):
    # the heroine peeks in at the corner of the window
    ctx.save()
    ctx.translate(110, 150)
    ctx.scale(2.2, 2.2)
    ctx.rotate(-0.25)
    C._girl_head(ctx, 0, 0, 26, C.GIRL_LOOKS[1], 'stop')
    ctx.restore()
    for x, y in ((210, 210), (240, 150)):
        S.ellipse(ctx, x, y, 30, 22, rgb('cdebd6'), S.INK, 2.4)
        for k in range(3):
            S.ellipse(ctx, x + 18, y - 12 + k * 12, 12, 6, rgb('cdebd6'), S.INK, 2)
    # On the frame's lower border, clear of the window's text column.
    S.heart(ctx, 285, 105, 20, S.CORAL, S.INK, 2.4)


# --- story, talk and loading ---------------------------------------------------------------

def story_card(ctx, w, h):
    S.rrect(ctx, 10, 10, w - 10, h - 10, 50, S.CORAL_D, None)
    S.rrect(ctx, 4, 4, w - 14, h - 14, 50, S.PEACH, S.INK, 3)
    S.rrect(ctx, 40, 40, w - 84, h - 84, 34, S.CREAM, S.INK, 2)
    S.rrect(ctx, w / 2 - 200, 60, 400, 70, 34, S.TEAL, S.INK, 2.4)
    S.caption(ctx, 'おはなし', w / 2, 95, 44)
    for x, y in ((90, 90), (w - 100, 90), (90, h - 100), (w - 100, h - 100)):
        S.star(ctx, x, y, 22, 9, S.MUSTARD, S.INK, 2)


def loading_text(ctx, w, h):
    S.caption(ctx, 'よみこみちゅう…', w / 2, h / 2, 60, fill=S.CORAL, outline=S.INK, max_w=w - 10)


def loading(ctx, w, h, n):
    """Five frames of the heroine's head hopping with a spinning ring of dots."""
    hop = [0, -14, -22, -14, 0][n - 1]
    for i in range(8):
        a = (i + n * 1.6) * math.pi / 4
        S.circle(ctx, 120 + 92 * math.cos(a), 126 + 92 * math.sin(a), 6 + (i % 4) * 2,
                 [S.CORAL, S.MUSTARD, S.TEAL, S.PINK][i % 4], S.INK, 1.6)
    S.ellipse(ctx, 120, 196, 40, 7, rgb('3b2a2a', 0.18), None)
    ctx.save()
    ctx.translate(120, 130 + hop)
    ctx.scale(1.9, 1.9)
    C._girl_head(ctx, 0, 0, 26, C.GIRL_LOOKS[1], 'stop' if n % 2 else 'attack')
    ctx.restore()


def count_balloon(ctx, w, h):
    ctx.move_to(w / 2 - 16, h - 26)
    ctx.line_to(w / 2, h - 4)
    ctx.line_to(w / 2 + 16, h - 26)
    S.fill_stroke(ctx, S.WHITE, S.INK, 3)
    S.rrect(ctx, 4, 4, w - 8, h - 28, 44, S.WHITE, S.INK, 3)
    S.rrect(ctx, w / 2 - 18, h - 32, 36, 8, 2, S.WHITE, None)
    S.circle(ctx, 26, 26, 10, S.MUSTARD, S.INK, 2)
    S.line(ctx, [(26, 19), (26, 26), (31, 29)], S.INK, 2)


def talk_window(ctx, w, h, heroine):
    if heroine:
        S.rrect(ctx, 4, 4, w - 8, h - 8, 56, rgb('cdebd6'), S.TEAL_D, 6)
        S.rrect(ctx, 20, 20, w - 40, h - 40, 44, None, rgb('ffffff', 0.7), 3)
        for x in (60, w - 60):
            S.line(ctx, [(x - 14, 40), (x + 14, 68)], S.PLUM, 3)
            for t in (0.3, 0.7):
                S.line(ctx, [(x - 14 + 28 * t - 6, 40 + 28 * t + 4), (x - 14 + 28 * t + 6, 40 + 28 * t - 4)],
                       S.PLUM, 2.4)
        S.heart(ctx, w - 70, h - 60, 18, S.PINK, S.INK, 2.2)
    else:
        S.rrect(ctx, 4, 4, w - 8, h - 8, 56, S.CREAM, S.CORAL, 6)
        S.rrect(ctx, 20, 20, w - 40, h - 40, 44, None, S.PEACH, 3)
    S.poly(ctx, [(w - 110, h - 70), (w - 70, h - 70), (w - 90, h - 44)], S.CORAL if not heroine else S.TEAL_D,
           S.INK, 2)


def talk_arrow(ctx, w, h):
    # the tail sits on the window's top edge and points up at the speaker
    S.poly(ctx, [(6, h), (w / 2, 4), (w - 6, h)], S.CREAM, None)
    S.line(ctx, [(6, h - 1), (w / 2, 4), (w - 6, h - 1)], S.CORAL, 6)


def tamami_sign(ctx, w, h):
    # a placard she holds up; the reminder text is laid on its lower part by the game
    for x in (40, w - 40):
        S.limb(ctx, (x, 4), (x, 30), 8, S.BROWN)
    S.rrect(ctx, 4, 14, w - 8, h - 18, 20, S.CREAM, S.CORAL, 4)
    S.star(ctx, 26, 32, 9, 4, S.MUSTARD, S.INK, 1.6)
    S.star(ctx, w - 26, 32, 9, 4, S.MUSTARD, S.INK, 1.6)


# --- title ---------------------------------------------------------------------------------

def tweet_oji(ctx, w, h):
    S.circle(ctx, w / 2, h / 2, w / 2 - 6, S.SKY, S.INK, 3)
    ctx.save()
    ctx.translate(w / 2 - 90, 252 - 146 * 1.5)
    ctx.scale(1.5, 1.5)
    C.figure(ctx, dict(C.OLDBOYS[12], acc=None), 'stop')
    ctx.restore()
    S.rrect(ctx, w / 2 - 66, 150, 30, 48, 7, S.INK)
    S.rrect(ctx, w / 2 - 62, 155, 22, 36, 4, S.WHITE, None)


def tweet(ctx, w, h):
    S.poly(ctx, [(6, h - 24), (40, h - 60), (70, h - 40)], S.WHITE, S.INK, 3)
    S.rrect(ctx, 24, 6, w - 30, h - 40, 50, S.WHITE, S.INK, 3)
    S.poly(ctx, [(30, h - 46), (50, h - 60), (74, h - 44)], S.WHITE, None)
    S.text(ctx, 'フォローしてね！', w / 2 + 10, (h - 34) / 2 + 2, 44, S.TEAL_D, bold=1.6, max_w=w - 80)


def studio_logo(ctx, w, h):
    S.rrect(ctx, 8, 10, w - 16, h - 20, 40, S.CORAL, S.INK, 3)
    S.text(ctx, 'qor', w / 2, h / 2 - 10, 96, S.WHITE, S.INK, 3, bold=4)
    S.text(ctx, 'STUDIO', w / 2, h - 34, 22, S.CREAM, None, bold=1)
    S.star(ctx, w - 40, 36, 14, 6, S.MUSTARD, S.INK, 2)
