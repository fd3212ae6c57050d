#!/usr/bin/env python3
"""Writes the vehicle content: one template per vehicle, the rider templates (the ragdoll poses
seated, with tight joints), the vehicle sprites (templates/vehicles/VehicleSprites.json), the
vehicle list (vehicles.json) and the shop's prices (vehicleshop.json).

    python3 tools/vehicles/make_vehicle_content.py [content-folder]

A vehicle is a body on motorised wheel joints, parts welded on with break forces, a seat line
(from_ -> _to) that crosses the seated rider, two eject markers and a spawn point per rider pose.
Vehicles are designed standing on the ground at y = 0, x forward; the templates are shifted so the
wheels touch the start platform when the vehicle stands where the first launch pose's pelvis
would (content/poses.json).

vehicles.json:    {"version": 1, "vehicles": [{"name", "title", "template"}]} in shop order.
vehicleshop.json: {"version": 1, "vehicles": [{"name", "price"} or {"name", "videos": true}]}:
                  coins, or unlocked by rewarded videos (the shop stores how many are needed).
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "ragdoll"))
from shapes import capsule, circle, poly, rrect, sprite  # noqa: E402

# Rider poses: ragdoll template and how far above the seat top its pelvis sits.
RIDER_POSES = [("sitting", 0.13), ("crouching", 0.30)]

DARK = "#2b2b35"
STEEL = "#c9ced6"
GREY = "#8b96a3"

# Sorting orders: parts behind the rider (60+), a few panels in front of the rider's legs.
BEHIND, WHEEL, FRONT = 44, 46, 70


def box(w, h, x=0.0, y=0.0, friction=0.5):
    return {"shape": "box", "size": [w, h], "at": [x, y], "friction": friction}


def wheel(x, r, force, y=None, hz=6, style="tyre"):
    """A wheel at x; y defaults to standing on the ground."""
    return {"x": x, "y": r if y is None else y, "r": r, "force": force, "hz": hz, "style": style}


def part(name, x, y, w, h, mass, force, *art, hands=False):
    """A breakable part: a box body welded on at (x, y) with its own picture (default: a plate)."""
    return {"name": name, "x": x, "y": y, "w": w, "h": h, "mass": mass, "force": force, "art": list(art),
            "hands": hands}


# Each vehicle: physics (mass, colliders, wheels, motor speed in deg/s, negative drives forward),
# seat (x, top y), eject direction (its length scales the throw), pictures (behind the rider and
# in front of the rider's legs), breakable parts, shop price or videos.
VEHICLES = [
    {
        "name": "ShoppingCart", "title": "Shopping cart", "price": 150,
        # A basket, not a block: a rider off the seat is still inside it and knocks against its walls.
        "mass": 6.0, "colliders": [box(1.3, 0.2, 0, 0.29), box(0.08, 0.75, -0.61, 0.67), box(0.08, 0.75, 0.61, 0.67)],
        "speed": -900, "seat": (0.0, 0.37),
        "eject": (0.9, 1.2),
        "wheels": [wheel(-0.5, 0.12, 1500, style="caster"), wheel(0.5, 0.12, 1500, style="caster")],
        "art": [rrect(1.3, 0.12, 0.05, GREY, offset=(0, 0.36)),
                rrect(1.3, 0.75, 0.1, "#b9c3cf", offset=(0, 0.67)),
                rrect(1.18, 0.08, 0.03, "#9aa5b3", offset=(0, 0.85)),
                rrect(1.18, 0.08, 0.03, "#9aa5b3", offset=(0, 0.6))],
        "front": [rrect(1.32, 0.28, 0.08, "#a9b4c2", offset=(0, 0.5))],
        "parts": [part("Handle", -0.78, 1.12, 0.08, 0.5, 0.8, 450, rrect(0.08, 0.5, 0.03, "#d8463c"), hands=True),
                  part("Basket front", 0.62, 0.97, 0.08, 0.45, 0.6, 400)],
    },
    {
        "name": "Bicycle", "title": "Bicycle", "videos": True,
        "mass": 4.0, "colliders": [box(1.1, 0.1, 0, 0.81)], "speed": -1300, "seat": (-0.15, 0.98),
        "eject": (1.0, 1.4),
        "wheels": [wheel(-0.6, 0.36, 1800, hz=5, style="spoked"), wheel(0.6, 0.36, 1800, hz=5, style="spoked")],
        "art": [capsule(0.07, 1.2, "#2f7bd6", rotation=90, offset=(0, 0.81)),
                capsule(0.07, 0.7, "#2f7bd6", rotation=-40, offset=(-0.38, 0.58)),
                capsule(0.07, 0.62, "#2f7bd6", rotation=35, offset=(0.12, 0.58)),
                circle(0.09, GREY, offset=(0.0, 0.36))],
        "parts": [part("Saddle", -0.15, 0.94, 0.34, 0.08, 0.5, 450, rrect(0.34, 0.08, 0.04, DARK)),
                  part("Handlebar", 0.5, 1.26, 0.1, 0.55, 0.6, 500, rrect(0.1, 0.55, 0.04, STEEL))],
    },
    {
        "name": "GoKart", "title": "Go-kart", "price": 600,
        "mass": 8.0, "colliders": [box(1.7, 0.2, 0, 0.42)], "speed": -1600, "seat": (-0.25, 0.52),
        "eject": (0.8, 1.6),
        "wheels": [wheel(-0.62, 0.2, 2400, hz=8), wheel(0.62, 0.2, 2400, hz=8)],
        "art": [rrect(1.7, 0.2, 0.06, "#f2a81d", offset=(0, 0.42)),
                rrect(0.42, 0.34, 0.08, DARK, offset=(-0.42, 0.62))],
        "front": [rrect(0.9, 0.16, 0.06, "#e0901a", offset=(0.1, 0.5))],
        "parts": [part("Bumper", 0.92, 0.4, 0.12, 0.24, 0.7, 500, rrect(0.12, 0.24, 0.04, "#d8463c")),
                  part("Spoiler", -0.85, 0.82, 0.34, 0.1, 0.5, 450, rrect(0.34, 0.1, 0.03, DARK)),
                  part("Steering", 0.3, 0.75, 0.08, 0.4, 0.4, 400, rrect(0.08, 0.4, 0.03, "#3a3f4a"))],
    },
    {
        # Big pushed-rim wheels at the back, casters in front: slow, tips backwards on a jolt.
        "name": "Wheelchair", "title": "Wheelchair", "price": 300, "isChair": True,
        "mass": 5.0, "colliders": [box(0.62, 0.1, 0.02, 0.5), box(0.08, 0.62, -0.3, 0.84)], "speed": -700,
        "seat": (0.0, 0.55), "eject": (0.7, 1.3),
        "wheels": [wheel(-0.12, 0.34, 1600, hz=4, style="spoked"), wheel(0.42, 0.08, 900, hz=7, style="caster")],
        "art": [rrect(0.62, 0.1, 0.04, "#3f7f6f", offset=(0.02, 0.5)),
                rrect(0.08, 0.62, 0.03, "#3f7f6f", offset=(-0.3, 0.84)),
                capsule(0.05, 0.4, STEEL, rotation=-35, offset=(0.33, 0.3)),
                rrect(0.16, 0.04, 0.02, DARK, offset=(0.46, 0.2))],
        "parts": [part("Armrest", 0.02, 0.78, 0.46, 0.06, 0.4, 420, rrect(0.46, 0.06, 0.03, DARK), hands=True),
                  part("Push handles", -0.36, 1.18, 0.18, 0.06, 0.3, 320, rrect(0.18, 0.06, 0.03, DARK)),
                  part("Footrest", 0.5, 0.12, 0.18, 0.04, 0.3, 300, rrect(0.18, 0.04, 0.02, GREY))],
    },
    {
        # Heavy, long and fast: stays upright over steps and lands far.
        "name": "Motorbike", "title": "Motorbike", "price": 1200,
        "mass": 12.0, "colliders": [box(1.0, 0.3, 0.0, 0.6)], "speed": -2100, "seat": (-0.22, 0.78),
        "eject": (1.2, 1.4),
        "wheels": [wheel(-0.7, 0.3, 3200, hz=4, style="moto"), wheel(0.72, 0.3, 3200, hz=4, style="moto")],
        "art": [poly([(-0.55, 0.45), (0.5, 0.45), (0.62, 0.72), (-0.2, 0.78), (-0.62, 0.7)], "#c8322b",
                     outline=("#1f2233", 0.024)),
                rrect(0.5, 0.18, 0.06, "#3a3f4a", offset=(0.0, 0.42)),
                capsule(0.06, 0.56, STEEL, rotation=30, offset=(0.62, 0.56)),
                capsule(0.06, 0.6, STEEL, rotation=-70, offset=(-0.45, 0.4))],
        "parts": [part("Tank", 0.22, 0.86, 0.36, 0.16, 0.8, 320, rrect(0.36, 0.16, 0.07, "#e04a3f")),
                  part("Exhaust", -0.62, 0.32, 0.5, 0.08, 0.6, 280, capsule(0.5, 0.08, GREY, horizontal=True)),
                  part("Headlight", 0.78, 0.86, 0.12, 0.14, 0.3, 160, circle(0.07, "#ffe27a")),
                  part("Fender", 0.72, 0.66, 0.42, 0.06, 0.3, 200, rrect(0.42, 0.06, 0.03, "#c8322b"))],
    },
    {
        # A sled on a low-friction ski with a driven track under the seat: slides far, steers nowhere.
        "name": "Sledge", "title": "Snow sledge", "videos": True,
        "mass": 7.0, "colliders": [box(1.5, 0.16, 0.05, 0.5), box(0.9, 0.06, 0.35, 0.06, friction=0.02)],
        "speed": -1300, "seat": (-0.25, 0.58), "eject": (0.9, 1.5),
        "wheels": [wheel(-0.66, 0.2, 2000, hz=6, style="track"), wheel(-0.22, 0.2, 2000, hz=6, style="track")],
        "art": [rrect(0.9, 0.06, 0.03, "#d9e4f2", offset=(0.35, 0.06)),
                poly([(0.78, 0.03), (0.95, 0.06), (1.0, 0.22), (0.9, 0.2)], "#d9e4f2", outline=("#1f2233", 0.02)),
                capsule(0.05, 0.42, STEEL, offset=(0.1, 0.26)), capsule(0.05, 0.42, STEEL, offset=(0.55, 0.26)),
                rrect(1.5, 0.16, 0.06, "#6c4bc4", offset=(0.05, 0.5)),
                rrect(0.5, 0.3, 0.1, "#4b3591", offset=(-0.5, 0.66))],
        "front": [rrect(0.6, 0.14, 0.06, "#7d5dd6", offset=(0.35, 0.58))],
        "parts": [part("Windshield", 0.6, 0.76, 0.08, 0.36, 0.3, 200, rrect(0.08, 0.36, 0.03, "#9fd8f0")),
                  part("Rear rack", -0.78, 0.64, 0.16, 0.14, 0.4, 420, rrect(0.16, 0.14, 0.03, DARK)),
                  part("Handlebar", 0.42, 0.84, 0.06, 0.3, 0.3, 400, rrect(0.06, 0.3, 0.03, STEEL))],
    },
    {
        # A deck on tiny wheels pushed by a rocket, the rider on a post: light, very fast,
        # airborne off every edge.
        "name": "RocketBoard", "title": "Rocket board", "price": 2000,
        "mass": 3.0, "colliders": [box(1.2, 0.08, 0.0, 0.16), box(0.08, 0.36, 0.1, 0.38)], "speed": -3400,
        "seat": (0.1, 0.6), "eject": (1.1, 1.7),
        "wheels": [wheel(-0.55, 0.1, 1500, hz=10, style="caster"), wheel(0.55, 0.1, 1500, hz=10, style="caster")],
        "art": [rrect(1.2, 0.08, 0.04, "#2bb673", offset=(0, 0.16)),
                rrect(0.9, 0.03, 0.015, "#7ee2b0", offset=(0, 0.2)),
                rrect(0.08, 0.4, 0.03, STEEL, offset=(0.1, 0.38))],
        "parts": [part("Saddle", 0.1, 0.58, 0.3, 0.06, 0.3, 200, rrect(0.3, 0.06, 0.03, DARK)),
                  part("Rocket", -0.52, 0.36, 0.5, 0.18, 0.6, 260,
                       capsule(0.5, 0.18, "#e8e8ee", horizontal=True), rrect(0.12, 0.2, 0.04, "#d8463c", offset=(0.2, 0)),
                       poly([(-0.25, -0.07), (-0.48, 0.0), (-0.25, 0.07)], "#ffb02e"),
                       poly([(-0.25, -0.04), (-0.38, 0.0), (-0.25, 0.04)], "#fff1a8")),
                  part("Nose", 0.62, 0.2, 0.08, 0.12, 0.2, 150, rrect(0.08, 0.12, 0.03, "#7ee2b0"))],
    },
    {
        # Long, heavy and slow, three axles: rolls down steps in one piece, its trim flies off.
        "name": "Bus", "title": "Bus", "price": 3500,
        "mass": 30.0, "colliders": [box(3.0, 0.9, -1.1, 0.78), box(3.0, 0.5, -1.1, 1.45)], "speed": -650,
        "seat": (0.0, 0.78), "eject": (0.5, 1.8),
        "wheels": [wheel(-2.2, 0.28, 5000, hz=3), wheel(-1.5, 0.28, 5000, hz=3), wheel(0.05, 0.28, 5000, hz=3)],
        "art": [rrect(3.0, 1.4, 0.16, "#f2c21d", offset=(-1.1, 1.0)),
                rrect(2.7, 0.42, 0.08, "#2d3c5a", offset=(-1.22, 1.36)),
                *[rrect(0.04, 0.42, 0.01, "#f2c21d", offset=(-2.2 + 0.45 * i, 1.36)) for i in range(5)],
                rrect(3.0, 0.1, 0.04, "#d8463c", offset=(-1.1, 0.98))],
        "front": [rrect(0.9, 0.5, 0.08, "#f2c21d", offset=(0.0, 0.6)),
                  rrect(0.5, 0.06, 0.03, DARK, offset=(0.0, 0.6))],
        "parts": [part("Front bumper", 0.44, 0.45, 0.12, 0.3, 1.2, 900, rrect(0.12, 0.3, 0.04, DARK)),
                  part("Mirror", 0.5, 1.3, 0.1, 0.2, 0.3, 400, rrect(0.1, 0.2, 0.04, DARK)),
                  part("Roof sign", -1.1, 1.8, 1.2, 0.2, 0.8, 600, rrect(1.2, 0.2, 0.06, "#ffffff"),
                       rrect(1.0, 0.08, 0.03, "#d8463c")),
                  part("Rear bumper", -2.64, 0.45, 0.12, 0.3, 1.2, 900, rrect(0.12, 0.3, 0.04, DARK))],
    },
]


def r4(v):
    return round(v, 4)


def key_of(name):
    return name.lower().replace(" ", "_")


def body(mass):
    return {"type": "Rigidbody2D", "mass": mass, "angularDrag": 0.5, "drag": 0.02}


def collider(c):
    out = {"type": "BoxCollider2D", "size": [r4(c["size"][0]), r4(c["size"][1])], "friction": c["friction"],
           "bounciness": 0.05}
    if c["at"] != [0, 0]:
        out["offset"] = [r4(c["at"][0]), r4(c["at"][1])]
    return out


def part_node(p, key, lift):
    return {
        "name": p["name"], "layer": "VEHICLES", "position": [r4(p["x"]), r4(p["y"] + lift)],
        "components": [
            body(p["mass"]),
            {"type": "BoxCollider2D", "size": [p["w"], p["h"]], "friction": 0.6, "bounciness": 0.1},
            {"type": "SpriteRenderer", "sprite": "veh_%s_%s" % (key, key_of(p["name"])), "sortingOrder": BEHIND + 1},
            {"type": "FixedJoint2D", "connectedBody": "/", "breakForce": p["force"]},
            {"type": "WheelScript"},
        ],
    }


def wheel_node(i, w, key, lift):
    return {
        "name": "Wheel %d" % i, "layer": "VEHICLES", "position": [r4(w["x"]), r4(w["y"] + lift)],
        "components": [
            body(0.6 + w["r"]),
            {"type": "CircleCollider2D", "radius": w["r"], "friction": 1.2, "bounciness": 0.05},
            {"type": "SpriteRenderer", "sprite": "veh_%s_wheel%d" % (key, i), "sortingOrder": WHEEL},
            {"type": "WheelScript", "isWheel": True},
            # The wheel's joint is handed over by WheelScript (it sits on the vehicle body).
            {"type": "SmokeSteamManager", "parS": "../" + smoke_name(i), "transCheck": "../" + smoke_name(i)},
        ],
    }


def smoke_name(i):
    return "Wheel %d smoke" % i


def wheel_smoke(i, w, lift):
    """Smoke where the wheel meets the ground, blown back and up; also the point the smoke probes
    the ground from (a child of the vehicle body, so it does not turn with the wheel)."""
    return {
        "name": smoke_name(i), "layer": "Effects", "position": [r4(w["x"]), r4(w["y"] - w["r"] + 0.06 + lift)],
        "rotation": 55,
        "components": [{
            "type": "ParticleSystem", "playOnAwake": False, "looping": True, "duration": 1,
            "rateOverTime": 45, "maxParticles": 48, "sortingOrder": WHEEL + 1,
            "startLifetime": [0.35, 0.7], "startSpeed": [0.6, 1.8], "startSize": [0.08, 0.16],
            "gravityModifier": -0.06,
            "shape": {"type": "cone", "angle": 25, "radius": 0.05},
            "colorOverLifetime": [{"time": 0, "color": "#f2f2f2d8"}, {"time": 0.5, "color": "#c4c6ccA0"},
                                  {"time": 1, "color": "#9a9ca400"}],
            "sizeOverLifetime": [{"time": 0, "value": 0.7}, {"time": 1, "value": 2.4}],
        }],
    }


def marker(name, x, y):
    return {"name": name, "position": [r4(x), r4(y)]}


def seat_line(seat, lift):
    """Down through the pelvis of either rider pose and into the seat."""
    sx, sy = seat
    return marker("SeatFrom", sx, sy + 0.35 + lift), marker("SeatTo", sx, sy - 0.02 + lift)


def vehicle_template(v, lift):
    key = v["name"]
    sx, sy = v["seat"]
    children = [
        {"name": "Chassis", "position": [0, r4(lift)],
         "components": [{"type": "SpriteRenderer", "sprite": "veh_%s_chassis" % key, "sortingOrder": BEHIND}]},
        *seat_line(v["seat"], lift),
        marker("EjectFrom", 0, r4(lift)), marker("EjectTo", v["eject"][0], v["eject"][1] + lift),
        {"name": "Riders", "components": [{
            "type": "VehiclesCreatePlayer",
            "_PlayerPref": ["vehicles/riders/" + p for p, _ in RIDER_POSES],
            "posSpawn": ["../Spawn %s" % p for p, _ in RIDER_POSES]}]},
    ]
    if v.get("front"):
        children.insert(1, {"name": "Front panel", "position": [0, r4(lift)], "components": [
            {"type": "SpriteRenderer", "sprite": "veh_%s_front" % key, "sortingOrder": FRONT}]})
    children += [marker("Spawn " + p, sx, sy + h + lift) for p, h in RIDER_POSES]
    joints = []
    for i, w in enumerate(v["wheels"]):
        children.append(wheel_node(i, w, key, lift))
        children.append(wheel_smoke(i, w, lift))
        joints.append({"type": "WheelJoint2D", "connectedBody": "Wheel %d" % i, "anchor": [r4(w["x"]), r4(w["y"] + lift)],
                       "breakForce": w["force"],
                       "suspension": {"frequency": w["hz"], "dampingRatio": 0.7, "angle": 90}})
    children += [part_node(p, key, lift) for p in v["parts"]]
    movement = {"type": "VehiclesMovement", "speedMotor": v["speed"], "from_": "SeatFrom", "_to": "SeatTo",
                "directionEject": ["EjectFrom", "EjectTo"]}
    handle = [p["name"] for p in v["parts"] if p["hands"]]
    if handle:
        movement["ShopcartContact"] = handle[0]
    if v.get("isChair"):
        movement["isChair"] = True
    return {
        "version": 1, "name": v["title"], "layer": "VEHICLES",
        "components": [body(v["mass"]), *[collider(dict(c, at=[c["at"][0], c["at"][1] + lift])) for c in v["colliders"]],
                       *joints, movement],
        "children": children,
    }


def wheel_sprite(w):
    r, style = w["r"], w["style"]
    if style == "spoked":
        spokes = [capsule(r * 0.05, r * 1.8, GREY, outline=None, rotation=a) for a in (0, 45, 90, 135)]
        return sprite(circle(r, DARK), circle(r * 0.86, "#e9edf2", outline=None), *spokes, circle(r * 0.14, STEEL))
    if style == "moto":
        return sprite(circle(r, DARK), circle(r * 0.62, "#3a3f4a", outline=None),
                      *[capsule(r * 0.16, r * 1.1, STEEL, outline=None, rotation=a) for a in (0, 60, 120)],
                      circle(r * 0.2, STEEL))
    if style == "track":
        return sprite(circle(r, DARK), circle(r * 0.7, "#4a4f5c", outline=None),
                      *[rrect(r * 0.22, r * 0.22, r * 0.05, GREY, outline=None, offset=(r * 0.8 * dx, r * 0.8 * dy))
                        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))],
                      circle(r * 0.25, STEEL))
    if style == "caster":
        return sprite(circle(r, DARK), circle(r * 0.45, STEEL))
    return sprite(circle(r, DARK), circle(r * 0.45, STEEL), capsule(r * 0.25, r * 1.6, GREY, outline=None))


def sprites(v):
    key = v["name"]
    out = {"veh_%s_chassis" % key: sprite(*v["art"])}
    if v.get("front"):
        out["veh_%s_front" % key] = sprite(*v["front"])
    for i, w in enumerate(v["wheels"]):
        out["veh_%s_wheel%d" % (key, i)] = wheel_sprite(w)
    for p in v["parts"]:
        art = p["art"] or [rrect(p["w"], p["h"], min(p["w"], p["h"]) * 0.3, GREY)]
        out["veh_%s_%s" % (key, key_of(p["name"]))] = sprite(*art)
    return out


def rider_template(pose):
    return {"version": 1, "name": "Rider " + pose, "template": "ragdoll/" + pose,
            "fields": {"PlayerMovement": {"withVehicles": True, "contactRg": True}}}


def dump(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def standing_height(content):
    """How far the first launch pose's pelvis stands above the start platform: where vehicles are
    placed."""
    with open(os.path.join(content, "poses.json")) as f:
        return json.load(f)["poses"][0]["start"][1]


def check(v):
    names = [p["name"] for p in v["parts"]]
    assert len(set(names)) == len(names), v["name"] + ": part names must differ"
    assert v["wheels"], v["name"] + ": a vehicle needs a driven wheel"
    assert ("price" in v) != ("videos" in v), v["name"] + ": a price or videos"


def main():
    content = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
    vdir = os.path.join(content, "templates", "vehicles")
    os.makedirs(os.path.join(vdir, "riders"), exist_ok=True)
    lift = -standing_height(content)
    made = {}
    for v in VEHICLES:
        check(v)
        dump(os.path.join(vdir, v["name"] + ".json"), vehicle_template(v, lift))
        made.update(sprites(v))
    for pose, _ in RIDER_POSES:
        dump(os.path.join(vdir, "riders", pose + ".json"), rider_template(pose))
    dump(os.path.join(vdir, "VehicleSprites.json"), {"version": 1, "sprites": made})
    dump(os.path.join(content, "vehicles.json"), {
        "version": 1, "vehicles": [{"name": v["name"], "title": v["title"], "template": "vehicles/" + v["name"]}
                                   for v in VEHICLES]})
    shop = [{"name": v["name"], "price": v["price"]} if "price" in v else {"name": v["name"], "videos": True}
            for v in VEHICLES]
    with open(os.path.join(content, "vehicleshop.json"), "w") as f:
        f.write('{\n "version": 1,\n "vehicles": [\n  ' + ",\n  ".join(json.dumps(e) for e in shop) + "\n ]\n}\n")
    print("wrote %d vehicles, %d rider poses, %d sprites" % (len(VEHICLES), len(RIDER_POSES), len(made)))


if __name__ == "__main__":
    main()
