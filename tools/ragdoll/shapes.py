"""Small builders for sprite parts in the format of content/sprites.json."""
import math

OUTLINE = "#1f2233"
OUTLINE_W = 0.024


def _r(v):
    return round(v, 4)


def _finish(part, fill, outline, offset, rotation, half=None):
    part["fill"] = fill
    if outline:
        colour, width = outline if isinstance(outline, tuple) else (outline, OUTLINE_W)
        if half is not None:
            width = min(width, half * 0.45)  # thin details get a thinner line
        part["outline"] = {"width": _r(width), "color": colour}
    if offset and (offset[0] or offset[1]):
        part["offset"] = [_r(offset[0]), _r(offset[1])]
    if rotation:
        part["rotation"] = _r(rotation)
    return part


def capsule(w, h, fill, outline=OUTLINE, offset=None, rotation=0, horizontal=False):
    part = {"shape": "capsule", "size": [_r(w), _r(h)], "direction": "horizontal" if horizontal else "vertical"}
    return _finish(part, fill, outline, offset, rotation, min(w, h) / 2)


def circle(r, fill, outline=OUTLINE, offset=None):
    return _finish({"shape": "circle", "radius": _r(r)}, fill, outline, offset, 0, r)


def rrect(w, h, corner, fill, outline=OUTLINE, offset=None, rotation=0):
    return _finish({"shape": "roundedRect", "size": [_r(w), _r(h)], "cornerRadius": _r(corner)}, fill, outline,
                   offset, rotation, min(w, h) / 2)


def poly(points, fill, outline=None, offset=None, rotation=0):
    pts = [[_r(x), _r(y)] for x, y in points]
    if _area(pts) < 0:
        pts.reverse()
    return _finish({"shape": "polygon", "points": pts}, fill, outline, offset, rotation)


def _area(pts):
    return sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1]
               for i in range(len(pts))) / 2


def star(cx, cy, r_out, r_in, fill, points=5):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.pi / 2 + math.pi * i / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts, fill)


def sprite(*parts):
    return {"parts": list(parts)}
