"""Checks of the written sheets, using the standard library only (shared with the test).

A sheet is sound when its property list parses, its texture exists with the size the
list states, every frame lies inside the texture, no two frames overlap, and the list
holds exactly the frames the catalog asks for with their untrimmed sizes.
"""
import os
import plistlib
import re
import struct

_NUM = r'\s*(-?\d+(?:\.\d+)?)\s*'
_PAIR = re.compile(r'^\{' + _NUM + ',' + _NUM + r'\}$')
_RECT = re.compile(r'^\{\{' + _NUM + ',' + _NUM + r'\},\{' + _NUM + ',' + _NUM + r'\}\}$')


def png_size(path):
    with open(path, 'rb') as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b'\x89PNG\r\n\x1a\n' or head[12:16] != b'IHDR':
        return None
    return struct.unpack('>II', head[16:24])


def parse_pair(s):
    m = _PAIR.match(s or '')
    return (float(m.group(1)), float(m.group(2))) if m else None


def parse_rect(s):
    m = _RECT.match(s or '')
    return tuple(float(m.group(i)) for i in range(1, 5)) if m else None


def _overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def check_sheet(plist_path, expected):
    """expected: dict frame name -> (width, height) untrimmed. Returns a list of problems."""
    problems = []
    name = os.path.basename(plist_path)
    try:
        with open(plist_path, 'rb') as f:
            doc = plistlib.load(f)
    except (OSError, plistlib.InvalidFileException, ValueError) as e:
        return ['%s: unreadable property list (%s)' % (plist_path, e)]
    meta = doc.get('metadata', {})
    frames = doc.get('frames', {})
    if meta.get('format') != 3:
        problems.append('%s: format %r, expected 3' % (name, meta.get('format')))
    tex = os.path.join(os.path.dirname(plist_path), meta.get('textureFileName', ''))
    size = png_size(tex) if os.path.isfile(tex) else None
    if size is None:
        return problems + ['%s: texture %s missing or not a PNG' % (name, tex)]
    if parse_pair(meta.get('size')) != (float(size[0]), float(size[1])):
        problems.append('%s: stated size %s but texture is %dx%d' % (name, meta.get('size'), *size))
    if max(size) > 4096:
        problems.append('%s: texture %dx%d exceeds 4096' % (name, *size))
    rects = []
    for fname, fd in sorted(frames.items()):
        r = parse_rect(fd.get('textureRect'))
        ss = parse_pair(fd.get('spriteSize'))
        src = parse_pair(fd.get('spriteSourceSize'))
        off = parse_pair(fd.get('spriteOffset'))
        if None in (r, ss, src, off):
            problems.append('%s: frame %s has malformed keys' % (name, fname))
            continue
        if fd.get('textureRotated'):
            problems.append('%s: frame %s is rotated' % (name, fname))
        if r[0] < 0 or r[1] < 0 or r[0] + r[2] > size[0] or r[1] + r[3] > size[1]:
            problems.append('%s: frame %s %r lies outside the %dx%d texture' % (name, fname, r, *size))
        if (r[2], r[3]) != ss:
            problems.append('%s: frame %s rect and spriteSize differ' % (name, fname))
        if ss[0] > src[0] or ss[1] > src[1]:
            problems.append('%s: frame %s trimmed size exceeds source size' % (name, fname))
        # The trimmed box must lie inside the untrimmed picture.
        left = src[0] / 2 + off[0] - ss[0] / 2
        top = src[1] / 2 - off[1] - ss[1] / 2
        if left < 0 or top < 0 or left + ss[0] > src[0] or top + ss[1] > src[1]:
            problems.append('%s: frame %s offset puts it outside its own picture' % (name, fname))
        want = expected.get(fname)
        if want is not None and (float(want[0]), float(want[1])) != src:
            problems.append('%s: frame %s is %r, catalog says %r' % (name, fname, src, want))
        rects.append((fname, r))
    for i in range(len(rects)):
        for j in range(i + 1, len(rects)):
            if _overlap(rects[i][1], rects[j][1]):
                problems.append('%s: frames %s and %s overlap' % (name, rects[i][0], rects[j][0]))
    for fname in sorted(set(expected) - set(frames)):
        problems.append('%s: frame %s missing' % (name, fname))
    for fname in sorted(set(frames) - set(expected)):
        problems.append('%s: frame %s not in the catalog' % (name, fname))
    return problems


def check_all(resources, sheets, images):
    """sheets: path -> {frame: (w, h)}; images: path -> (w, h). Also checks that no frame
    name is defined by two sheets, since the frame cache is keyed by name alone."""
    problems = []
    owner = {}
    for path, expected in sorted(sheets.items()):
        full = os.path.join(resources, path)
        if not os.path.isfile(full):
            problems.append('%s: missing' % path)
            continue
        problems += check_sheet(full, expected)
        for fname in expected:
            if fname in owner:
                problems.append('frame %s is in both %s and %s' % (fname, owner[fname], path))
            owner[fname] = path
    for path, want in sorted(images.items()):
        full = os.path.join(resources, path)
        size = png_size(full) if os.path.isfile(full) else None
        if size is None:
            problems.append('%s: missing or not a PNG' % path)
        elif tuple(size) != tuple(want):
            problems.append('%s: is %dx%d, catalog says %dx%d' % (path, *size, *want))
    return problems
