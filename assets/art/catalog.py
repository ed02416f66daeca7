"""Every picture the game names: sheet -> frames, with untrimmed size, painter and content.

Sizes are in design units at the scale the game draws them with: actors, the heroine in
books and the backgrounds are drawn at scale 2, so their pictures are half size. Plain
data only (no drawing imports), so the checks and the test can read it with the
standard library.
"""

GIRL_LOOKS = (1, 2, 3)
OLDBOY_KINDS = tuple(range(1, 14))
ZOMBIE_KINDS = tuple(range(1, 37))
TRAPS = tuple(range(1, 20))

ACTOR = (120, 150)       # street actors, drawn at scale 2
FULL_BG = (621, 675)     # each half of a 1242 x 2700 background at scale 2


def F(name, size, painter, desc, **kw):
    return {'name': name, 'size': tuple(size), 'painter': painter, 'desc': desc, 'kw': kw}


def _girl(look):
    return [F('girl_%d_%s.png' % (look, pose), ACTOR, 'chars:girl', 'heroine, look %d, %s' % (look, pose),
              look=look, pose=pose) for pose in ('walk1', 'walk2', 'stop', 'attack')]


def _oldboy(kind):
    return [F('oldboy_%02d_%s.png' % (kind, pose), ACTOR, 'chars:oldboy', 'old man %d, %s' % (kind, pose),
              kind=kind, pose=pose) for pose in ('walk1', 'walk2', 'stop', 'attacked', 'crouch')]


SHEETS = {}
for _l in GIRL_LOOKS:
    SHEETS['img/girl/girl_%02d.plist' % _l] = _girl(_l)
for _k in OLDBOY_KINDS:
    SHEETS['img/oldboy/oldboy_%02d.plist' % _k] = _oldboy(_k)
for _z in ZOMBIE_KINDS:
    SHEETS['img/zombie/zombie_%02d.plist' % _z] = [
        F('zombie_%02d.png' % _z, ACTOR, 'chars:zombie', 'zombie %d' % _z, kind=_z)]

SHEETS['img/tamami/tamami.plist'] = [
    F('tamami_01.png', ACTOR, 'chars:tamami', 'Tamami standing', pose='stop'),
    F('tamami_02.png', ACTOR, 'chars:tamami', 'Tamami walking 1', pose='walk1'),
    F('tamami_03.png', ACTOR, 'chars:tamami', 'Tamami walking 2', pose='walk2'),
    F('tamami_04.png', ACTOR, 'chars:tamami', 'Tamami kicking', pose='kick'),
]
SHEETS['img/souri/souri.plist'] = [
    F('souri_walk1.png', ACTOR, 'chars:souri', 'prime minister walking 1', pose='walk1'),
    F('souri_walk2.png', ACTOR, 'chars:souri', 'prime minister walking 2', pose='walk2'),
    F('souri_stop.png', ACTOR, 'chars:souri', 'prime minister standing', pose='stop'),
]

for _t in TRAPS:
    SHEETS['img/item/item_%02d.plist' % _t] = [
        F('item_%02d.png' % _t, (200, 200), 'items:trap', 'trap %d' % _t, trap=_t)]
SHEETS['img/item/powder.plist'] = [F('item_powder.png', (200, 200), 'items:powder', 'zombie powder')]
SHEETS['img/item/hoihoi.plist'] = [F('item_hoihoi.png', (200, 200), 'items:hoihoi', 'hoihoi trap')]
SHEETS['img/item/zombiepoint.plist'] = [
    F('item_zombiepoint.png', (200, 200), 'items:zombiepoint', 'zombie points coin')]

SHEETS['img/effect/eff.plist'] = [
    F('eff%d.png' % _n, (200, 200), 'fx:bite', 'bite mark %d' % _n, n=_n) for _n in (1, 2, 3)]
# Loaded at start-up: the blood splash can come before any bite of this run.
SHEETS['img/effect/eff_powder.plist'] = [
    F('eff_powder.png', (311, 675), 'fx:powder', 'powder screen, drawn at scale 4'),
    F('blood.png', (120, 96), 'fx:blood', 'splash of a kicked zombie'),
]
SHEETS['img/effect/eff_lvup.plist'] = [
    F('LevelUp.png', (560, 190), 'fx:levelup', 'level-up banner, drawn at scale 2')]

SHEETS['img/bg/bg_01.plist'] = [
    F('bg1_1.png', FULL_BG, 'bg:street', 'street, lower half', half=1),
    F('bg1_2.png', FULL_BG, 'bg:street', 'street, upper half', half=2),
]
SHEETS['ui/title.plist'] = [
    F('title01.png', FULL_BG, 'bg:title', 'title, lower half', half=1),
    F('title02.png', FULL_BG, 'bg:title', 'title, upper half', half=2),
    F('start.png', (560, 170), 'ui:button', 'start button', label='スタート', color='coral', fs=78),
    F('tweet_oji.png', (300, 300), 'ui:tweet_oji', 'old man with a phone (social page)'),
    F('tweet.png', (440, 150), 'ui:tweet', 'balloon asking to follow'),
]
SHEETS['img/dic/dic_oldboy_bg.plist'] = [
    F('dig_oldboy_bg1.png', FULL_BG, 'bg:dic_oldboy', 'old-men book street, lower half', half=1),
    F('dig_oldboy_bg2.png', FULL_BG, 'bg:dic_oldboy', 'old-men book street, upper half', half=2),
]
SHEETS['img/dic/dic_zombie_bg.plist'] = [
    F('dig_zombie_bg1.png', FULL_BG, 'bg:dic_zombie', 'zombie book, lower half', half=1),
    F('dig_zombie_bg2.png', FULL_BG, 'bg:dic_zombie', 'zombie book, upper half', half=2),
]
SHEETS['img/dic/dic_oldboy.plist'] = [
    F('dic_oldboy_%02d.png' % _k, (180, 240), 'chars:dic_oldboy', 'old man %d at his place' % _k, kind=_k)
    for _k in OLDBOY_KINDS] + [
    F('dic_suit.png', (170, 210), 'items:suit', 'suit on a hanger (old man 3)'),
    F('dic_mame1.png', (110, 110), 'items:mame', 'bean sprite 1', n=1),
    F('dic_mame2.png', (110, 110), 'items:mame', 'bean sprite 2', n=2),
    F('dic_mame3.png', (110, 110), 'items:mame', 'bean sprite 3', n=3),
]

_NAV = [
    ('001', 'おじさん', 'street'), ('002', 'あいてむ', 'item'), ('003', 'ずかん', 'book'),
    ('004', 'おしえる', 'share'), ('005', 'おすすめ', 'recommend'),
]
SHEETS['ui/zombie01.plist'] = [
    F('cmn_cmd_pt.png', (410, 90), 'ui:points_panel', 'points panel'),
    F('cmd_ver_lv_1.png', (376, 64), 'ui:gauge_bg', 'experience gauge background'),
    F('cmn_cmd_lv_2.png', (344, 22), 'ui:gauge_bar', 'experience gauge bar (scaled in x)'),
    F('cmn_cmd_lv_3.png', (144, 124), 'ui:level_badge', 'level badge'),
] + [
    F('cmn_cmd_%s_%s.png' % (n, st), (228, 220), 'ui:nav_button', 'bar button %s (%s)' % (lab, st),
      label=lab, icon=icon, pressed=(st == 'd'))
    for n, lab, icon in _NAV for st in ('n', 'd')
] + [
    F('cmn_cmd_006_%s.png' % st, (220, 200), 'ui:nav_button', 'story button (%s)' % st,
      label='おはなし', icon='story', pressed=(st == 'd'))
    for st in ('n', 'd')
] + [
    F('cmn_cmd_010_%s.png' % st, (220, 200), 'ui:nav_button', 'menu button (%s)' % st,
      label='メニュー', icon='menu', pressed=(st == 'd'))
    for st in ('n', 'd')
] + [
    F('cmn_cmd_009.png', (400, 150), 'ui:book_button', 'old-men book', label='おじさんずかん', icon='oldboy'),
    F('cmn_cmd_007.png', (400, 150), 'ui:book_button', 'looks book', label='みれるずかん', icon='girl'),
    F('cmn_cmd_008.png', (400, 150), 'ui:book_button', 'zombie book', label='ぞんびずかん', icon='zombie'),
]
SHEETS['ui/zombie02.plist'] = [
    F('cmn_wind_003.png', (1056, 1024), 'ui:window', 'popup window'),
    F('cmn_btn_close.png', (336, 120), 'ui:button', 'close button', label='とじる', color='teal', fs=56),
    F('cmn_btn_buy.png', (220, 118), 'ui:button', 'buy (priced row)', label='かう', color='coral', fs=52),
    F('cmn_btn_buy3.png', (220, 118), 'ui:button', 'get (free row)', label='もらう', color='mustard', fs=48),
    F('cmn_btn_buy2.png', (360, 128), 'ui:button', 'buy (detail window)', label='かう', color='coral', fs=60),
    F('cmn_btn_sell.png', (360, 128), 'ui:button', 'cancel (detail window)', label='やめる', color='grey', fs=60),
    F('item_btn_inst.png', (220, 118), 'ui:button', 'use', label='つかう', color='teal', fs=52),
    F('item_wind.png', (1160, 400), 'ui:item_row', 'item row background'),
    F('cmn_item_wind01.png', (240, 240), 'ui:item_frame', 'item picture frame (row)'),
    F('cmn_item_wind02.png', (300, 300), 'ui:item_frame', 'item picture frame (windows)'),
    F('item_triangle.png', (96, 88), 'ui:triangle', 'quantity arrow, points down'),
    F('item_setup.png', (160, 72), 'ui:setup_tag', 'set-on-the-street marker'),
]
SHEETS['ui/zombie03.plist'] = [
    F('labo_line.png', (136, 136), 'ui:social', 'post to LINE (detail)', kind='line'),
    F('labo_twitter.png', (136, 136), 'ui:social', 'post to Twitter (detail)', kind='twitter'),
    F('labo_fb.png', (136, 136), 'ui:social', 'post to Facebook (detail)', kind='fb'),
    F('info_line.png', (200, 200), 'ui:social', 'share on LINE', kind='line', caption=True),
    F('info_fb.png', (200, 200), 'ui:social', 'share on Facebook', kind='fb', caption=True),
    F('info_twitter.png', (200, 200), 'ui:social', 'share on Twitter', kind='twitter', caption=True),
    F('labo_film_on.png', (200, 200), 'ui:social', 'reward video', kind='film', caption=True),
    F('info_wind.png', (1090, 1100), 'ui:share_panel', 'share panel'),
    F('labo_wind1.png', (1160, 640), 'ui:looks_row', 'looks book row'),
    F('labo_cmd01.png', (608, 440), 'ui:text_plate', 'looks book text plate'),
    F('cmd_arrow01.png', (128, 176), 'ui:page_arrow', 'previous page', direction='left'),
    F('cmd_arrow02.png', (128, 176), 'ui:page_arrow', 'next page', direction='right'),
    F('cmd_arrow03.png', (120, 160), 'ui:tutor_arrow', 'tutorial arrow, points down'),
]
SHEETS['ui/zombie04.plist'] = [
    F('menu_001.png', (340, 340), 'ui:menu_tile', 'settings', label='せってい', icon='gear'),
    F('menu_003.png', (340, 340), 'ui:menu_tile', 'offer wall', label='むりょう\nアプリ', icon='gift'),
    F('menu_004.png', (340, 340), 'ui:menu_tile', 'help', label='へるぷ', icon='help'),
    F('menu_005.png', (340, 340), 'ui:menu_tile', 'other title', label='ほかの\nゲーム', icon='game'),
    F('menu_006.png', (340, 340), 'ui:menu_tile', 'terms of use', label='利用規約', icon='doc'),
    F('menu_008.png', (340, 340), 'ui:menu_tile', 'commercial notice', label='特商法', icon='scale'),
    F('menu_001_fomt1.png', (640, 120), 'ui:title_plate', 'settings title', label='せってい'),
    F('menu_004_font1.png', (640, 120), 'ui:title_plate', 'help title', label='へるぷ'),
    F('menu_006_font1.png', (640, 120), 'ui:title_plate', 'terms title', label='利用規約'),
    F('menu_008_font1.png', (640, 120), 'ui:title_plate', 'commercial title', label='特定商取引法の表記'),
    F('menu_001_fomt2.png', (440, 96), 'ui:row_caption', 'music switch caption', label='おんがく', icon='note'),
    F('menu_001_fomt3.png', (440, 96), 'ui:row_caption', 'sound switch caption', label='こうかおん', icon='speaker'),
    F('menu_001_fomt4.png', (440, 96), 'ui:row_caption', 'notice switch caption', label='おしらせ', icon='bell'),
    F('cmn_btn_on.png', (220, 100), 'ui:toggle', 'switch on', on=True),
    F('cmn_btn_off.png', (220, 100), 'ui:toggle', 'switch off', on=False),
    F('cmn_wind_002.png', (1088, 700), 'ui:frame_window', 'framed window'),
    F('cmn_wind_001.png', (300, 280), 'ui:window_deco', 'window corner decoration'),
]
SHEETS['ui/zombie05.plist'] = [
    F('str_wind03.png', (960, 600), 'ui:story_card', 'story episode card'),
    F('Loading.png', (480, 96), 'ui:loading_text', 'loading caption'),
] + [F('load%02d.png' % _n, (240, 240), 'ui:loading', 'loading frame %d' % _n, n=_n) for _n in range(1, 6)]
SHEETS['ui/hukidasi.plist'] = [
    F('cmn_balloon.png', (230, 142), 'ui:count_balloon', 'countdown balloon'),
    F('str_wind02.png', (1140, 460), 'ui:talk_window', 'talk window', heroine=False),
    F('str_wind02zombie.png', (1140, 460), 'ui:talk_window', 'talk window of the heroine', heroine=True),
    F('str_arrow02.png', (72, 56), 'ui:talk_arrow', 'talk window tail, points up'),
]
SHEETS['ui/eftamami.plist'] = [
    F('tamami_windows01.png', (220, 100), 'ui:tamami_sign', "Tamami's reminder sign"),
]

# Plain pictures loaded by file name.
IMAGES = {
    'ui/title_logo_qor.png': F('title_logo_qor.png', (320, 160), 'ui:studio_logo', 'studio logo, drawn at scale 2'),
}


def expected_sheets():
    return {path: {f['name']: f['size'] for f in frames} for path, frames in SHEETS.items()}


def expected_images():
    return {path: f['size'] for path, f in IMAGES.items()}
