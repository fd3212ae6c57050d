#!/usr/bin/env python3
"""Writes the ragdoll content: the pose templates, the pose markers, the skin table, the body,
skin and fracture sprites (templates/ragdoll/RagdollSprites.json), and the dust and blood effects.

    python3 tools/ragdoll/make_ragdoll_content.py [content-folder]

The skeleton is described once (bone sizes, joints, anatomical joint ranges, masses, break
forces); each pose is a set of relative joint angles. Joint limits in a template are relative to
the posed angle (a hinge measures its angle from where it was created), so they are worked out
here from the anatomical ranges.
"""
import json
import math
import os
import sys

from skins import SKINS, skin_sprites
from sprites_body import base_sprites, fracture_sprites

# ---------------------------------------------------------------------------------------------
# Skeleton. Lengths in world units; the figure stands about 1.9 units tall.
LIMB_W = 0.13
TORSO_W = 0.24
HEAD_R = 0.19
PELVIS_R = 0.12
SPINE_L = 0.20
UPPER_ARM_L, FOREARM_L = 0.32, 0.30
THIGH_L, SHIN_L = 0.38, 0.38
FOOT_L, FOOT_T = 0.24, 0.09
NECK = 0.05

# name, parent, part (skin sprite group), length, width, mass, maxForce, far side (HidenBody),
# draw order, anatomical range [min, max] relative to the parent, extra room in the jump set.
# Angles: counter-clockwise positive, the figure faces +x; 0 means the bone continues its
# parent's line (limbs hang along the torso, the shin continues the thigh, the foot points forward).
BONES = [
    # name        parent       part       length       width    mass  maxF  far  order range         jump
    ("spine",     None,        "spine0",  SPINE_L,     TORSO_W, 1.4,  320, False, 20, (-25, 20),   20),
    ("spine (1)", "spine",     "spine1",  SPINE_L,     TORSO_W, 1.3,  320, False, 21, (-20, 15),   20),
    ("spine (2)", "spine (1)", "spine2",  SPINE_L,     TORSO_W, 1.3,  300, False, 22, (-20, 15),   20),
    ("head",      "spine (2)", "head",    HEAD_R * 2,  HEAD_R,  1.1,  240, False, 25, (-40, 35),   25),
    ("arm_A",     "spine (2)", "arm",     UPPER_ARM_L, LIMB_W,  0.6,  190, False, 40, (-70, 175),  20),
    ("arm_A (1)", "arm_A",     "forearm", FOREARM_L,   LIMB_W,  0.45,  170, False, 41, (0, 150),    10),
    ("arm_B",     "spine (2)", "arm",     UPPER_ARM_L, LIMB_W,  0.6,  190, True,  10, (-70, 175),  20),
    ("arm_B (1)", "arm_B",     "forearm", FOREARM_L,   LIMB_W,  0.45,  170, True,  11, (0, 150),    10),
    ("leg_A",     None,        "thigh",   THIGH_L,     LIMB_W,  1.1,  290, False, 30, (-35, 125),  20),
    ("leg_A (1)", "leg_A",     "shin",    SHIN_L,      LIMB_W,  0.8,  250, False, 31, (-150, 0),   10),
    ("foot_A",    "leg_A (1)", "foot",    FOOT_L,      FOOT_T,  0.35,  260, False, 31, (-40, 60),   10),
    ("leg_B",     None,        "thigh",   THIGH_L,     LIMB_W,  1.1,  290, True,  12, (-35, 125),  20),
    ("leg_B (1)", "leg_B",     "shin",    SHIN_L,      LIMB_W,  0.8,  250, True,  13, (-150, 0),   10),
    ("foot_B",    "leg_B (1)", "foot",    FOOT_L,      FOOT_T,  0.35,  260, True,  13, (-40, 60),   10),
]
ROOT_MASS = 1.2
BONE = {b[0]: b for b in BONES}

# The order of the body array and of PlayerMovement.rg2dchils.
BONE_ORDER = ["head", "arm_A", "arm_A (1)", "arm_B", "arm_B (1)", "spine", "spine (1)", "spine (2)",
              "leg_A", "leg_A (1)", "leg_B", "leg_B (1)", "foot_A", "foot_B"]

UP, DOWN, FOOT = "up", "down", "foot"


def axis_of(name):
    if name.startswith("spine") or name == "head":
        return UP
    if name.startswith("foot"):
        return FOOT
    return DOWN


def own_anchor(name):
    """Joint point in the bone's own frame (the bone's transform sits at its centre)."""
    length = BONE[name][3]
    kind = axis_of(name)
    if name == "head":
        return (0.0, -(HEAD_R + NECK))
    if kind == UP:
        return (0.0, -length / 2)
    if kind == DOWN:
        return (0.0, length / 2)
    return (-FOOT_L / 2 + 0.045, FOOT_T / 2 - 0.01)  # the heel's top, near the ankle


def parent_anchor(name):
    """Joint point in the parent's frame (the root for the spine and thighs)."""
    parent = BONE[name][1]
    if parent is None:
        return (0.0, 0.03) if name == "spine" else (0.0, -0.02)
    plen = BONE[parent][3]
    if name == "head":
        return (0.0, plen / 2)
    if name.startswith("arm") and parent == "spine (2)":
        return (0.0, plen / 2 - 0.05)
    if axis_of(parent) == UP:
        return (0.0, plen / 2)
    return (0.0, -plen / 2)


def rot(v, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


# ---------------------------------------------------------------------------------------------
# Poses: root rotation (the pelvis) and relative joint angles; missing joints are 0. Feet are
# laid flat on the ground unless the pose gives them an angle.
POSES = {
    "standing": {
        "title": "STANDING", "root": 0,
        "angles": {"spine": 2, "spine (1)": 0, "spine (2)": -2, "head": 4,
                   "arm_A": 18, "arm_A (1)": 25, "arm_B": -12, "arm_B (1)": 20,
                   "leg_A": 8, "leg_A (1)": -8, "leg_B": -6, "leg_B (1)": -4},
        "flatFeet": True,
        # where the force is applied (from the pelvis) and where it points
        "marker": (0.0, 0.35), "direction": (1.0, 0.55),
    },
    "crouching": {
        "title": "CROUCHING", "root": -15,
        "angles": {"spine": -18, "spine (1)": -10, "spine (2)": -6, "head": 30,
                   "arm_A": 70, "arm_A (1)": 40, "arm_B": 55, "arm_B (1)": 50,
                   "leg_A": 115, "leg_A (1)": -135, "leg_B": 105, "leg_B (1)": -140},
        "flatFeet": True,
        "marker": (0.0, 0.35), "direction": (1.0, 0.8),
    },
    "sitting": {
        "title": "SITTING ON THE EDGE", "root": 8,
        "angles": {"spine": 4, "spine (1)": 2, "spine (2)": 0, "head": -6,
                   "arm_A": -35, "arm_A (1)": 10, "arm_B": -45, "arm_B (1)": 5,
                   "leg_A": 82, "leg_A (1)": -95, "foot_A": 15, "leg_B": 90, "leg_B (1)": -80, "foot_B": 5},
        "flatFeet": False,
        "seat": True,
        "marker": (-0.05, -0.05), "direction": (1.0, 0.25),
    },
    "leaning": {
        "title": "LEANING BACK", "root": 8,
        "angles": {"spine": 14, "spine (1)": 12, "spine (2)": 10, "head": 8,
                   "arm_A": 160, "arm_A (1)": 25, "arm_B": 140, "arm_B (1)": 35,
                   "leg_A": 14, "leg_A (1)": -30, "leg_B": -16, "leg_B (1)": -6},
        "flatFeet": True,
        "marker": (0.0, -0.3), "direction": (1.0, 0.75),
    },
    "handstand": {
        "title": "HANDSTAND", "root": 180,
        "angles": {"spine": 0, "spine (1)": 2, "spine (2)": 4, "head": 30,
                   "arm_A": 146, "arm_A (1)": 16, "arm_B": 174, "arm_B (1)": 2,
                   "leg_A": 10, "leg_A (1)": -10, "leg_B": -25, "leg_B (1)": -45,
                   "foot_A": 30, "foot_B": 20},
        "flatFeet": False,
        "marker": (0.0, 0.3), "direction": (1.0, 0.5),
    },
    "lying": {
        "title": "LYING DOWN", "root": 92,
        "angles": {"spine": 0, "spine (1)": 0, "spine (2)": 0, "head": 10,
                   "arm_A": 25, "arm_A (1)": 10, "arm_B": -15, "arm_B (1)": 20,
                   "leg_A": 55, "leg_A (1)": -100, "foot_A": 0, "leg_B": 4, "leg_B (1)": -3, "foot_B": 20},
        "flatFeet": False,
        "marker": (-0.3, 0.0), "direction": (1.0, 0.7),
    },
}
POSE_ORDER = ["standing", "crouching", "sitting", "leaning", "handstand", "lying"]
FAKE_POSE = "standing"


def world_angles(pose):
    """Angle of every bone relative to the root's frame."""
    rel = dict(pose["angles"])
    out = {}
    for name, parent, *_ in BONES:
        base = 0.0 if parent is None else out[parent]
        out[name] = base + rel.get(name, 0.0)
    if pose.get("flatFeet"):
        for foot in ("foot_A", "foot_B"):
            shin = "leg_A (1)" if foot == "foot_A" else "leg_B (1)"
            # flat in the world: cancel the root's rotation too
            out[foot] = -pose["root"]
            rel[foot] = out[foot] - out[shin]
    pose["_rel"] = rel
    return out


def check_ranges(key, pose):
    for name, rel in pose["_rel"].items():
        lo, hi = BONE[name][9]
        if not lo <= rel <= hi:
            sys.exit("pose %s: %s at %.1f is outside its range [%g, %g]" % (key, name, rel, lo, hi))


def layout(pose):
    """Bone centres (root frame) and angles; joints coincide by construction."""
    ang = world_angles(pose)
    centre = {}
    for name, parent, *_ in BONES:
        joint = parent_anchor(name) if parent is None else add(centre[parent], rot(parent_anchor(name), ang[parent]))
        centre[name] = sub(joint, rot(own_anchor(name), ang[name]))
    return centre, ang


def outline_points(name, c, a):
    """A few points around a bone's shape, root frame (for resting it on the ground)."""
    length, width = BONE[name][3], BONE[name][4]
    kind = axis_of(name)
    pts = []
    if name == "head":
        for i in range(16):
            t = 2 * math.pi * i / 16
            pts.append(add(c, (HEAD_R * math.cos(t), HEAD_R * math.sin(t))))
        return pts
    hx, hy = (FOOT_L / 2, FOOT_T / 2) if kind == FOOT else (width / 2, length / 2)
    for sx in (-1, 1):
        for sy in (-1, -0.5, 0, 0.5, 1):
            pts.append(add(c, rot((sx * hx, sy * hy), a)))
    return pts


def lowest_point(pose, centre, ang):
    root_rot = pose["root"]
    ys = []
    for name in centre:
        for p in outline_points(name, centre[name], ang[name]):
            ys.append(rot(p, root_rot)[1])
    for i in range(12):
        t = 2 * math.pi * i / 12
        ys.append(PELVIS_R * math.sin(t))
    return min(ys)


# ---------------------------------------------------------------------------------------------
def r3(v):
    return round(v, 4)


def collider(name):
    """A circle for the head; for every other bone a capsule made as one rounded box (a thin
    core grown by the edge radius), which costs Box2D one shape instead of three."""
    length, width = BONE[name][3], BONE[name][4]
    common = {"friction": 0.6, "bounciness": 0.05}
    if name == "head":
        return {"type": "CircleCollider2D", "radius": HEAD_R, **common}
    core = 0.02
    if axis_of(name) == FOOT:
        r = (FOOT_T - core) / 2
        size = [r3(FOOT_L - 2 * r), core]
    else:
        r = (width - core) / 2
        size = [core, r3(length - 2 * r)]
    return {"type": "BoxCollider2D", "size": size, "edgeRadius": r3(r), **common}


def sprite_child(child_name, sprite, order, color, enabled=True):
    comp = {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order, "color": color}
    if not enabled:
        comp["enabled"] = False
    return {"name": child_name, "layer": "Player", "components": [comp]}


def bone_object(name, centre, ang, rel):
    _, parent, part, length, width, mass, max_force, far, order, rng, extra = BONE[name]
    pose_angle = rel.get(name, 0.0)
    normal = [r3(rng[0] - pose_angle), r3(rng[1] - pose_angle)]
    jump = [r3(rng[0] - extra - pose_angle), r3(rng[1] + extra - pose_angle)]
    connected = "/" if parent is None else "../" + parent
    base_sprite = "rag_" + part
    children = [
        sprite_child("status", base_sprite, order * 3 + 1, "#ff2b2b"),
        sprite_child("hit", "rag_fracture_" + part, order * 3 + 2, "#ffffff", enabled=False),
    ]
    if name == "head":
        children.append({
            "name": "spine", "layer": "Player",
            "position": [0, r3(-(HEAD_R + NECK / 2) + 0.02)],
            "components": [{"type": "SpriteRenderer", "sprite": "rag_neck", "sortingOrder": order * 3 - 1}],
        })
    hinge = {
        "type": "HingeJoint2D", "connectedBody": connected,
        "anchor": [r3(own_anchor(name)[0]), r3(own_anchor(name)[1])],
        "limits": normal,
    }
    return {
        "name": name,
        "layer": "Player",
        "position": [r3(centre[name][0]), r3(centre[name][1])],
        "rotation": r3(ang[name]),
        "components": [
            {"type": "Rigidbody2D", "mass": mass, "angularDrag": 0.6, "drag": 0.02},
            collider(name),
            {"type": "SpriteRenderer", "sprite": base_sprite, "sortingOrder": order * 3},
            hinge,
            {"type": "CollisionControl", "maxForce": max_force, "HidenBody": far,
             "angleNormal": normal, "angleOnJump": jump, "sprStatus": "status", "sprHit": "hit"},
        ],
        "children": children,
    }


def ragdoll_template(key):
    pose = POSES[key]
    centre, ang = layout(pose)
    rel = pose["_rel"]
    check_ranges(key, pose)
    bones = [bone_object(n, centre, ang, rel) for n, *_ in BONES]
    root = {
        "version": 1,
        "name": "Ragdoll " + key,
        "layer": "Player",
        "rotation": pose["root"],
        "components": [
            {"type": "Rigidbody2D", "mass": ROOT_MASS, "angularDrag": 0.6, "drag": 0.02},
            {"type": "CircleCollider2D", "radius": PELVIS_R, "friction": 0.6, "bounciness": 0.05},
            {"type": "PlayerMovement", "rg2dchils": BONE_ORDER, "headd": "head",
             "magnetCollider": "Magnet", "magnetComponent": "Magnet"},
        ],
        "children": bones + [{
            "name": "Magnet", "layer": "Player",
            "components": [
                {"type": "CircleCollider2D", "radius": 4.0, "isTrigger": True, "usedByEffector": True,
                 "enabled": False},
                {"type": "PointEffector2D", "forceMagnitude": -60, "forceMode": "constant",
                 "colliderMask": ["Default", "Props"], "enabled": False},
            ],
        }],
    }
    return root, centre, ang


def marker_entry(key, lowest):
    pose = POSES[key]
    # The pelvis rests so that the lowest point of the body is just above the surface; a seated
    # pose sits on the edge of the start platform with its legs hanging over.
    if pose.get("seat"):
        start = (-0.12, PELVIS_R + 0.01)
    else:
        start = (-0.75, -lowest + 0.01)
    mx, my = rot(pose["marker"], 0)
    dx, dy = pose["direction"]
    n = math.hypot(dx, dy)
    return {
        "name": key, "title": pose["title"], "template": "ragdoll/" + key,
        "start": [r3(start[0]), r3(start[1])],
        "marker": [r3(mx), r3(my)],
        "towards": [r3(dx / n), r3(dy / n)],
    }


def dump(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def effect(name, colours, count, speed, size, life, gravity, sprite=None):
    ps = {
        "type": "ParticleSystem", "duration": 0.3, "looping": False, "playOnAwake": False,
        "startLifetime": life, "startSpeed": speed, "startSize": size, "gravityModifier": gravity,
        "rateOverTime": 0, "bursts": [{"time": 0, "count": count}], "maxParticles": count,
        "shape": {"type": "circle", "radius": 0.08}, "sortingOrder": 200,
        "colorOverLifetime": [{"time": t, "color": c} for t, c in colours],
        "sizeOverLifetime": [{"time": 0, "value": 0.6}, {"time": 0.25, "value": 1.0}, {"time": 1, "value": 0.3}],
    }
    if sprite:
        ps["sprite"] = sprite
    return {"version": 1, "name": name, "layer": "Effects", "components": [ps, {"type": "HitControl"}]}


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    content = os.path.abspath(content)
    tdir = os.path.join(content, "templates", "ragdoll")
    edir = os.path.join(content, "templates", "effects")
    os.makedirs(tdir, exist_ok=True)
    os.makedirs(edir, exist_ok=True)

    markers = []
    for key in POSE_ORDER:
        tmpl, centre, ang = ragdoll_template(key)
        dump(os.path.join(tdir, key + ".json"), tmpl)
        markers.append(marker_entry(key, lowest_point(POSES[key], centre, ang)))
    dump(os.path.join(content, "poses.json"), {
        "version": 1,
        "note": "start is where the pelvis goes, from the level's PlayerStart point (the top right "
                "corner of the start platform; the body faces +x); marker is where the launch force "
                "acts, from the pelvis; towards is the force's unit direction.",
        "poses": markers,
        "fake": FAKE_POSE,
    })

    dump(os.path.join(content, "skins.json"), {
        "version": 1,
        "skins": [{"skinName": s["key"], "title": s["title"],
                   "bodysprites": ["skin_%s_%s" % (s["id"], p) for p in
                                   ("head", "arm", "forearm", "spine0", "spine1", "spine2", "thigh", "shin", "foot")]}
                  for s in SKINS],
    })

    dump(os.path.join(edir, "dust.json"), effect(
        "Dust", [(0, "#e9dfcfd0"), (0.6, "#cbbfaa80"), (1, "#b8ab9400")], 9, [0.6, 2.2], [0.12, 0.26],
        [0.35, 0.6], -0.15))
    dump(os.path.join(edir, "blood.json"), effect(
        "Blood", [(0, "#d1182bff"), (0.7, "#a00f1fd0"), (1, "#7a0a1600")], 12, [1.5, 4.0], [0.05, 0.12],
        [0.35, 0.7], 1.2))

    made = {}
    made.update(base_sprites(BONE))
    made.update(fracture_sprites(BONE))
    for s in SKINS:
        made.update(skin_sprites(s, BONE))
    dump(os.path.join(tdir, "RagdollSprites.json"), {"version": 1, "sprites": made})
    print("wrote %d poses, %d skins, %d sprites" % (len(POSE_ORDER), len(SKINS), len(made)))


if __name__ == "__main__":
    main()
