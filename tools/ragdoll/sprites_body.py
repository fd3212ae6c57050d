"""The plain stick-figure sprites (white, so the body colour tints them) and the x-ray fracture
sprites a broken bone flashes."""
from shapes import OUTLINE, capsule, circle, poly, rrect, sprite

PARTS = ("head", "arm", "forearm", "spine0", "spine1", "spine2", "thigh", "shin", "foot")


def part_sizes(bones):
    """part -> (length, width), from the first bone that uses it."""
    out = {}
    for b in bones.values():
        out.setdefault(b[2], (b[3], b[4]))
    return out


def limb(length, width, fill, outline=OUTLINE):
    # Longer than the collider by one width, so the round ends sit on the joints and bent
    # limbs stay joined.
    return capsule(width, length + width, fill, outline)


def hand(length, width, fill, outline=OUTLINE):
    return circle(width * 0.62, fill, outline, offset=(0.01, -length / 2 - width * 0.25))


def face(r, eye="#1f2233"):
    return [circle(r * 0.11, eye, None, offset=(r * 0.38, r * 0.22)),
            circle(r * 0.11, eye, None, offset=(r * 0.78, r * 0.2)),
            capsule(r * 0.08, r * 0.34, eye, None, offset=(r * 0.62, -r * 0.32), rotation=80)]


def base_sprites(bones):
    size = part_sizes(bones)
    white = "#ffffff"
    out = {}
    r = size["head"][1]
    out["rag_head"] = sprite(circle(r, white), *face(r))
    for p in ("arm", "thigh", "shin"):
        out["rag_" + p] = sprite(limb(*size[p], white))
    length, width = size["forearm"]
    out["rag_forearm"] = sprite(limb(length, width, white), hand(length, width, white))
    for p in ("spine0", "spine1", "spine2"):
        length, width = size[p]
        out["rag_" + p] = sprite(capsule(width, length + width * 0.7, white))
    fl, ft = size["foot"]
    out["rag_foot"] = sprite(rrect(fl + 0.04, ft + 0.03, (ft + 0.03) / 2, white, offset=(0.01, 0)))
    out["rag_neck"] = sprite(capsule(0.09, 0.2, white))
    return out


def _crack(length, width):
    w = width * 0.55
    pts = [(-w, 0.02), (-w * 0.3, -0.03), (w * 0.1, 0.025), (w * 0.5, -0.025), (w, 0.01),
           (w, 0.045), (w * 0.5, 0.01), (w * 0.1, 0.06), (-w * 0.3, 0.005), (-w, 0.055)]
    return poly(pts, "#e63946")


def fracture_sprites(bones):
    size = part_sizes(bones)
    glow, bone, edge = "#9fe6ff60", "#eefaff", "#5fb8e0"
    out = {}
    r = size["head"][1]
    out["rag_fracture_head"] = sprite(
        circle(r * 1.05, glow, None),
        circle(r * 0.82, bone, (edge, 0.02), offset=(0, 0.03)),
        rrect(r * 0.9, r * 0.5, r * 0.12, bone, (edge, 0.02), offset=(0.03, -r * 0.45)),
        circle(r * 0.2, "#1f2233", None, offset=(r * 0.3, r * 0.08)),
        circle(r * 0.2, "#1f2233", None, offset=(-r * 0.22, r * 0.08)),
        poly([(r * 0.05, -r * 0.12), (r * 0.16, -r * 0.32), (-r * 0.06, -r * 0.32)], "#1f2233"),
        _crack(r * 2, r * 1.1))
    for p in ("arm", "forearm", "thigh", "shin", "spine0", "spine1", "spine2"):
        length, width = size[p]
        shaft = width * 0.34
        knob = width * 0.3
        out["rag_fracture_" + p] = sprite(
            capsule(width * 1.05, length + width * 0.6, glow, None),
            capsule(shaft, length, bone, (edge, 0.016)),
            circle(knob, bone, (edge, 0.016), offset=(-knob * 0.6, length / 2 - knob * 0.3)),
            circle(knob, bone, (edge, 0.016), offset=(knob * 0.6, length / 2 - knob * 0.3)),
            circle(knob, bone, (edge, 0.016), offset=(-knob * 0.6, -length / 2 + knob * 0.3)),
            circle(knob, bone, (edge, 0.016), offset=(knob * 0.6, -length / 2 + knob * 0.3)),
            _crack(length, width * 1.6))
    fl, ft = size["foot"]
    out["rag_fracture_foot"] = sprite(
        capsule(fl + 0.06, ft + 0.06, glow, None, horizontal=True),
        capsule(fl * 0.9, ft * 0.45, bone, (edge, 0.014), horizontal=True),
        _crack(fl, ft * 1.4))
    return out
