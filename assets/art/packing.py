"""Places trimmed frames in one sheet, as small as the search finds it (standard library only,
shared with the test).

Frames are never rotated, have PAD clear texels around them and at the sheet's edges, and
start on even texel coordinates, so that a half-size copy of the sheet keeps every frame on
whole texels (the rounding costs well under one per cent of the area).
"""

PAD = 2
MAX_SIDE = 4096


def _cell(side):
    """The room a frame takes along one side: itself and the gap after it, rounded up to even."""
    side += PAD
    return side + (side & 1)


def _holds(a, b):
    return a[0] <= b[0] and a[1] <= b[1] and a[0] + a[2] >= b[0] + b[2] and a[1] + a[3] >= b[1] + b[3]


def _place(cells, order, width):
    """Maximal-rectangles packing into a strip `width` wide: each cell goes where its bottom is
    lowest, then leftmost. The free space is kept as every maximal empty rectangle, so no place
    is missed. Returns {index: (x, y)}, or None when a cell fits nowhere."""
    free = [(0, 0, width, MAX_SIDE - PAD)]
    pos = {}
    for i in order:
        w, h = cells[i]
        spots = [(fy + h, fx) for fx, fy, fw, fh in free if fw >= w and fh >= h]
        if not spots:
            return None
        bottom, x = min(spots)
        y = bottom - h
        pos[i] = (x, y)
        split = []
        for f in free:
            fx, fy, fw, fh = f
            if x >= fx + fw or x + w <= fx or y >= fy + fh or y + h <= fy:
                split.append(f)
                continue
            if x > fx:
                split.append((fx, fy, x - fx, fh))
            if x + w < fx + fw:
                split.append((x + w, fy, fx + fw - x - w, fh))
            if y > fy:
                split.append((fx, fy, fw, y - fy))
            if y + h < fy + fh:
                split.append((fx, y + h, fw, fy + fh - y - h))
        split = list(dict.fromkeys(split))
        free = [a for a in split if not any(b != a and _holds(b, a) for b in split)]
    return pos


def pack(sizes):
    """sizes: (width, height) of each frame. Returns (positions by index, sheet width, sheet
    height): the smallest sheet over every strip width the frames can fill, packed tallest
    first and largest first. Raises ValueError when they cannot fit MAX_SIDE."""
    cells = [(_cell(w), _cell(h)) for w, h in sizes]
    orders = [sorted(range(len(cells)), key=lambda i: (-cells[i][1], -cells[i][0], i)),
              sorted(range(len(cells)), key=lambda i: (-cells[i][0] * cells[i][1], -cells[i][1], i))]
    # A packing is as wide as some cells side by side, so only those sums are worth a try.
    widths = {0}
    for w, _ in cells:
        widths |= {s + w for s in widths if s + w <= MAX_SIDE - PAD}
    widest = max(w for w, _ in cells)
    tallest = max(h for _, h in cells)
    best = None
    for width in sorted(s for s in widths if s >= widest):
        # A packing narrower than its strip was already found at its own width, so a strip
        # whose single row is no smaller than the best sheet cannot give a smaller one.
        if best is not None and (width + PAD) * (tallest + PAD) >= best[0]:
            break
        for order in orders:
            pos = _place(cells, order, width)
            if pos is None:
                continue
            sheet_w = PAD + max(pos[i][0] + cells[i][0] for i in pos)
            sheet_h = PAD + max(pos[i][1] + cells[i][1] for i in pos)
            if best is None or sheet_w * sheet_h < best[0]:
                best = (sheet_w * sheet_h, pos, sheet_w, sheet_h)
    if best is None:
        raise ValueError('%d frames do not fit a %dx%d sheet' % (len(sizes), MAX_SIDE, MAX_SIDE))
    _, pos, sheet_w, sheet_h = best
    return {i: (x + PAD, y + PAD) for i, (x, y) in pos.items()}, sheet_w, sheet_h
