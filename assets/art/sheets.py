"""Rendering and trimming of sprite frames, and the sheets they are packed into (see packing.py)

Sheets are written as format-3 property lists: trimmed frames with their offset and
untrimmed size, never rotated, each frame at its own place in the texture.
"""
import os
import plistlib

import cairo
import numpy as np
from PIL import Image

from packing import pack


def render(painter, w, h, kwargs):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surf)
    painter(ctx, w, h, **kwargs)
    surf.flush()
    stride = surf.get_stride()
    buf = np.frombuffer(surf.get_data(), dtype=np.uint8).reshape(h, stride // 4, 4)[:, :w, :]
    b, g, r, a = [buf[:, :, i].astype(np.float32) for i in range(4)]
    safe = np.where(a > 0, a, 1.0)
    out = np.zeros((h, w, 4), dtype=np.uint8)
    out[:, :, 0] = np.clip(np.round(r * 255.0 / safe), 0, 255).astype(np.uint8)
    out[:, :, 1] = np.clip(np.round(g * 255.0 / safe), 0, 255).astype(np.uint8)
    out[:, :, 2] = np.clip(np.round(b * 255.0 / safe), 0, 255).astype(np.uint8)
    out[:, :, 3] = a.astype(np.uint8)
    out[a == 0] = 0
    return Image.fromarray(out, 'RGBA')


def trim_box(img):
    """Smallest box holding every visible pixel, widened by a pixel where needed so that
    the frame's offset from the untrimmed centre is a whole number."""
    w, h = img.size
    alpha = np.asarray(img)[:, :, 3]
    ys, xs = np.nonzero(alpha)
    if len(xs) == 0:
        return 0, 0, 1, 1
    x0, x1, y0, y1 = int(xs.min()), int(xs.max()) + 1, int(ys.min()), int(ys.max()) + 1
    if (x0 + x1 - w) % 2:
        if x1 < w:
            x1 += 1
        else:
            x0 -= 1
    if (y0 + y1 - h) % 2:
        if y1 < h:
            y1 += 1
        else:
            y0 -= 1
    return x0, y0, x1 - x0, y1 - y0


def _size(w, h):
    return '{%d,%d}' % (w, h)


def _rect(x, y, w, h):
    return '{{%d,%d},{%d,%d}}' % (x, y, w, h)


def build_sheet(sheet_path, frames, out_root):
    """frames: list of (name, image). Writes <out_root>/<sheet_path> and its PNG.
    Returns the frame table that was written (name -> dict) for checks and contact sheets."""
    trimmed = []
    for name, img in frames:
        box = trim_box(img)
        x0, y0, tw, th = box
        crop = img.crop((x0, y0, x0 + tw, y0 + th))
        trimmed.append((name, img.size, box, crop))
    pos, tex_w, tex_h = pack([(t[3].size[0], t[3].size[1]) for t in trimmed])
    atlas = Image.new('RGBA', (tex_w, tex_h), (0, 0, 0, 0))
    table = {}
    plist_frames = {}
    for i, (name, (sw, sh), (x0, y0, tw, th), crop) in enumerate(trimmed):
        px, py = pos[i]
        atlas.paste(crop, (px, py))
        off_x = (x0 + tw / 2.0) - sw / 2.0
        off_y = sh / 2.0 - (y0 + th / 2.0)
        plist_frames[name] = {
            'aliases': [],
            'spriteOffset': '{%d,%d}' % (int(off_x), int(off_y)),
            'spriteSize': _size(tw, th),
            'spriteSourceSize': _size(sw, sh),
            'textureRect': _rect(px, py, tw, th),
            'textureRotated': False,
        }
        table[name] = {'rect': (px, py, tw, th), 'source': (sw, sh), 'offset': (off_x, off_y)}
    png_name = os.path.splitext(os.path.basename(sheet_path))[0] + '.png'
    doc = {
        'frames': plist_frames,
        'metadata': {
            'format': 3,
            'pixelFormat': 'RGBA8888',
            'premultiplyAlpha': False,
            'realTextureFileName': png_name,
            'size': _size(tex_w, tex_h),
            'textureFileName': png_name,
        },
    }
    full = os.path.join(out_root, sheet_path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'wb') as f:
        plistlib.dump(doc, f, fmt=plistlib.FMT_XML, sort_keys=True)
    atlas.save(os.path.join(os.path.dirname(full), png_name), optimize=True, compress_level=9)
    return atlas, table


def write_image(path, img, out_root):
    full = os.path.join(out_root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    img.save(full, optimize=True, compress_level=9)
