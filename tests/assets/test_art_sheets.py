"""Art checks: the committed sheets against the art catalog, the sheet checker itself
against small broken fixtures (so a checker that stopped finding faults would fail here), and
the packer that places frames in a sheet. Standard library only: plistlib for the lists, the PNG header for texture sizes."""
import argparse
import os
import plistlib
import struct
import sys
import tempfile
import unittest
import zlib

REPO = None


def _load_art_modules():
    sys.dont_write_bytecode = True
    sys.path.insert(0, os.path.join(REPO, 'assets', 'art'))
    import catalog
    import checks
    return catalog, checks


def _load_packing():
    sys.dont_write_bytecode = True
    sys.path.insert(0, os.path.join(REPO, 'assets', 'art'))
    import packing
    return packing


def _png(path, w, h):
    raw = b''.join(b'\x00' + b'\x00' * (4 * w) for _ in range(h))

    def chunk(tag, data):
        return struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))


def _frame(x, y, w, h, sw=None, sh=None, ox=0, oy=0):
    return {'aliases': [], 'spriteOffset': '{%d,%d}' % (ox, oy), 'spriteSize': '{%d,%d}' % (w, h),
            'spriteSourceSize': '{%d,%d}' % (sw or w, sh or h), 'textureRect': '{{%d,%d},{%d,%d}}' % (x, y, w, h),
            'textureRotated': False}


class CommittedArt(unittest.TestCase):
    def test_every_catalog_sheet_and_picture_is_sound(self):
        catalog, checks = _load_art_modules()
        problems = checks.check_all(os.path.join(REPO, 'resources'), catalog.expected_sheets(),
                                    catalog.expected_images())
        self.assertEqual([], problems)

    def test_catalog_covers_every_kind_the_game_draws(self):
        catalog, _ = _load_art_modules()
        sheets = catalog.expected_sheets()
        names = {n for frames in sheets.values() for n in frames}
        for look in (1, 2, 3):
            for pose in ('walk1', 'walk2', 'stop', 'attack'):
                self.assertIn('girl_%d_%s.png' % (look, pose), sheets['img/girl/girl_%02d.plist' % look])
        for kind in range(1, 14):
            for pose in ('walk1', 'walk2', 'stop', 'attacked', 'crouch'):
                self.assertIn('oldboy_%02d_%s.png' % (kind, pose), sheets['img/oldboy/oldboy_%02d.plist' % kind])
            self.assertIn('dic_oldboy_%02d.png' % kind, names)
        for kind in range(1, 37):
            self.assertIn('zombie_%02d.png' % kind, sheets['img/zombie/zombie_%02d.plist' % kind])
        for trap in range(1, 20):
            self.assertIn('item_%02d.png' % trap, sheets['img/item/item_%02d.plist' % trap])

    def test_start_up_sheets_hold_the_shared_frames(self):
        # frames used by windows and the navigator have no sheet of their own: they must be in
        # one of the sheets loaded at start-up
        catalog, _ = _load_art_modules()
        sheets = catalog.expected_sheets()
        startup = ['ui/zombie0%d.plist' % i for i in range(1, 6)] + [
            'ui/eftamami.plist', 'ui/hukidasi.plist', 'img/effect/eff_powder.plist']
        loaded = {n for s in startup for n in sheets[s]}
        for name in ('cmn_wind_003.png', 'cmn_btn_close.png', 'cmn_balloon.png', 'blood.png', 'load01.png',
                     'Loading.png', 'tamami_windows01.png', 'cmd_arrow03.png', 'str_wind02.png',
                     'cmn_cmd_001_n.png', 'item_wind.png', 'labo_line.png', 'menu_001.png', 'eff_powder.png'):
            self.assertIn(name, loaded)


class SheetChecker(unittest.TestCase):
    CASES = [
        # (description, frames, texture size, expected, text the report must contain)
        ('sound sheet', {'a.png': _frame(0, 0, 10, 10), 'b.png': _frame(12, 0, 10, 10)}, (32, 16),
         {'a.png': (10, 10), 'b.png': (10, 10)}, None),
        ('overlap', {'a.png': _frame(0, 0, 10, 10), 'b.png': _frame(9, 9, 10, 10)}, (32, 32),
         {'a.png': (10, 10), 'b.png': (10, 10)}, 'overlap'),
        ('outside', {'a.png': _frame(20, 0, 16, 10)}, (32, 16), {'a.png': (16, 10)}, 'outside the'),
        ('missing frame', {'a.png': _frame(0, 0, 10, 10)}, (16, 16),
         {'a.png': (10, 10), 'b.png': (4, 4)}, 'frame b.png missing'),
        ('extra frame', {'a.png': _frame(0, 0, 10, 10), 'c.png': _frame(11, 0, 4, 4)}, (16, 16),
         {'a.png': (10, 10)}, 'not in the catalog'),
        ('wrong source size', {'a.png': _frame(0, 0, 10, 10, 20, 20)}, (16, 16), {'a.png': (24, 20)},
         'catalog says'),
        ('offset beyond picture', {'a.png': _frame(0, 0, 10, 10, 20, 20, ox=8)}, (16, 16), {'a.png': (20, 20)},
         'outside its own picture'),
    ]

    def test_cases(self):
        _, checks = _load_art_modules()
        for desc, frames, tex, expected, needle in self.CASES:
            with self.subTest(desc), tempfile.TemporaryDirectory() as d:
                _png(os.path.join(d, 's.png'), *tex)
                doc = {'frames': frames, 'metadata': {'format': 3, 'size': '{%d,%d}' % tex,
                                                      'textureFileName': 's.png'}}
                with open(os.path.join(d, 's.plist'), 'wb') as f:
                    plistlib.dump(doc, f)
                problems = checks.check_sheet(os.path.join(d, 's.plist'), expected)
                if needle is None:
                    self.assertEqual([], problems)
                else:
                    self.assertTrue(any(needle in p for p in problems), problems)

    def test_missing_texture_and_stated_size(self):
        _, checks = _load_art_modules()
        with tempfile.TemporaryDirectory() as d:
            doc = {'frames': {}, 'metadata': {'format': 3, 'size': '{8,8}', 'textureFileName': 'none.png'}}
            with open(os.path.join(d, 's.plist'), 'wb') as f:
                plistlib.dump(doc, f)
            self.assertTrue(any('missing' in p for p in checks.check_sheet(os.path.join(d, 's.plist'), {})))
            _png(os.path.join(d, 'none.png'), 9, 8)
            self.assertTrue(any('stated size' in p for p in checks.check_sheet(os.path.join(d, 's.plist'), {})))

    def test_same_frame_name_in_two_sheets_is_reported(self):
        _, checks = _load_art_modules()
        with tempfile.TemporaryDirectory() as d:
            for s in ('one', 'two'):
                _png(os.path.join(d, s + '.png'), 16, 16)
                doc = {'frames': {'a.png': _frame(0, 0, 10, 10)},
                       'metadata': {'format': 3, 'size': '{16,16}', 'textureFileName': s + '.png'}}
                with open(os.path.join(d, s + '.plist'), 'wb') as f:
                    plistlib.dump(doc, f)
            problems = checks.check_all(d, {'one.plist': {'a.png': (10, 10)}, 'two.plist': {'a.png': (10, 10)}}, {})
            self.assertEqual(1, len(problems))
            self.assertIn('in both', problems[0])


class Packer(unittest.TestCase):
    CASES = [
        # (description, trimmed frame sizes, the sheet it must come to, or None for any)
        ('one frame with odd sides', [(621, 675)], (626, 680)),
        ('frames that fill a square leave no gap', [(198, 398), (198, 198), (198, 198)], (402, 402)),
        ('a wide frame under two tall ones', [(398, 98), (198, 298), (198, 298)], (402, 402)),
        ('odd and thin frames', [(5, 7), (9, 3), (1, 1), (13, 13), (2, 30), (31, 2), (7, 7), (7, 7)], None),
        ('a frame as large as a sheet may be', [(4092, 4092)], (4096, 4096)),
    ]

    def test_frames_are_apart_on_even_texels_and_tight(self):
        packing = _load_packing()
        pad = packing.PAD
        for desc, sizes, want in self.CASES:
            with self.subTest(desc):
                pos, w, h = packing.pack(sizes)
                if want is not None:
                    self.assertEqual(want, (w, h))
                self.assertLessEqual(max(w, h), packing.MAX_SIDE)
                self.assertEqual((0, 0), (w % 2, h % 2))
                self.assertEqual(set(range(len(sizes))), set(pos))
                rects = [(pos[i][0], pos[i][1], fw, fh) for i, (fw, fh) in enumerate(sizes)]
                for i, (x, y, fw, fh) in enumerate(rects):
                    self.assertEqual((0, 0), (x % 2, y % 2), 'frame %d at %r' % (i, (x, y)))
                    self.assertTrue(x >= pad and y >= pad and x + fw + pad <= w and y + fh + pad <= h,
                                    'frame %d at %r, %dx%d sheet' % (i, (x, y), w, h))
                    for j, (ox, oy, ow, oh) in enumerate(rects[:i]):
                        apart = x >= ox + ow + pad or ox >= x + fw + pad or y >= oy + oh + pad or oy >= y + fh + pad
                        self.assertTrue(apart, 'frames %d and %d are closer than %d texels' % (j, i, pad))

    def test_frames_too_large_for_any_sheet_are_refused(self):
        packing = _load_packing()
        for sizes in ([(4093, 10)], [(2100, 2100)] * 4):
            with self.subTest(sizes=sizes[0]), self.assertRaises(ValueError):
                packing.pack(sizes)


if __name__ == '__main__':
    ap = argparse.ArgumentParser()
    ap.add_argument('--repo', default=os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..')))
    args, rest = ap.parse_known_args()
    REPO = args.repo
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
