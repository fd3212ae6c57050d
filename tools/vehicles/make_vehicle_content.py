#!/usr/bin/env python3
"""Writes the vehicle content: one template per vehicle, the rider templates (the ragdoll poses
seated, with tight joints) and the vehicle sprites (templates/vehicles/VehicleSprites.json).

    python3 tools/vehicles/make_vehicle_content.py [content-folder]

A vehicle is a body on motorised wheel joints, a few parts welded on with break forces, a seat
line (from_ -> _to) that crosses the seated rider, two eject markers and a spawn point per rider
pose. Positions are in the vehicle's frame: x forward, y up, the wheel centres near y = 0.
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "ragdoll"))
from shapes import capsule, circle, rrect, sprite  # noqa: E402

# Rider poses: ragdoll template and how far above the seat top its pelvis sits.
RIDER_POSES = [("sitting", 0.13), ("crouching", 0.30)]

# name, title, chassis [w, h], chassis y, colour, mass, wheels [(x, r, break force)], motor speed
# (deg/s, negative drives forward), suspension Hz, seat (x, top y), parts
# [(name, x, y, w, h, colour, mass, break force)], eject (dx, dy).
VEHICLES = [
    ("ShoppingCart", "Shopping cart", [1.3, 0.75], 0.55, "#b9c3cf", 6.0,
     [(-0.5, 0.12, 1500), (0.5, 0.12, 1500)], -900, 6, (0.0, 0.25),
     [("Handle", -0.78, 1.0, 0.08, 0.5, "#d8463c", 0.8, 450),
      ("Basket front", 0.62, 0.85, 0.08, 0.45, "#8b96a3", 0.6, 400)], (0.9, 1.2)),
    ("Bicycle", "Bicycle", [1.1, 0.1], 0.45, "#2f7bd6", 4.0,
     [(-0.6, 0.36, 1800), (0.6, 0.36, 1800)], -1300, 5, (-0.15, 0.62),
     [("Saddle", -0.15, 0.58, 0.34, 0.08, "#2b2b35", 0.5, 450),
      ("Handlebar", 0.5, 0.9, 0.1, 0.55, "#c9ced6", 0.6, 500)], (1.0, 1.4)),
    ("GoKart", "Go-kart", [1.7, 0.2], 0.22, "#f2a81d", 8.0,
     [(-0.62, 0.2, 2400), (0.62, 0.2, 2400)], -1600, 8, (-0.25, 0.32),
     [("Bumper", 0.92, 0.2, 0.12, 0.24, "#d8463c", 0.7, 500),
      ("Spoiler", -0.85, 0.62, 0.34, 0.1, "#2b2b35", 0.5, 450),
      ("Steering", 0.3, 0.55, 0.08, 0.4, "#3a3f4a", 0.4, 400)], (0.8, 1.6)),
]


def r4(v):
    return round(v, 4)


def body(mass):
    return {"type": "Rigidbody2D", "mass": mass, "angularDrag": 0.5, "drag": 0.02}


def part(name, x, y, w, h, colour, mass, force, key):
    return {
        "name": name, "layer": "VEHICLES", "position": [r4(x), r4(y)],
        "components": [
            body(mass),
            {"type": "BoxCollider2D", "size": [w, h], "friction": 0.6, "bounciness": 0.1},
            {"type": "SpriteRenderer", "sprite": "veh_%s_%s" % (key, name.lower().replace(" ", "_")), "sortingOrder": 45},
            {"type": "FixedJoint2D", "connectedBody": "/", "breakForce": force},
            {"type": "WheelScript"},
        ],
    }


def wheel_node(i, x, r, key):
    return {
        "name": "Wheel %d" % i, "layer": "VEHICLES", "position": [r4(x), 0],
        "components": [
            body(0.6 + r),
            {"type": "CircleCollider2D", "radius": r, "friction": 1.2, "bounciness": 0.05},
            {"type": "SpriteRenderer", "sprite": "veh_%s_wheel" % key, "sortingOrder": 46},
            {"type": "WheelScript", "isWheel": True},
        ],
    }


def marker(name, x, y):
    return {"name": name, "position": [r4(x), r4(y)]}


def vehicle_template(v):
    key, title, size, cy, colour, mass, wheels, speed, hz, seat, parts, eject = v
    children = [
        {"name": "Chassis", "position": [0, r4(cy)],
         "components": [{"type": "SpriteRenderer", "sprite": "veh_%s_chassis" % key, "sortingOrder": 44}]},
        marker("SeatFrom", seat[0], seat[1] + 0.35), marker("SeatTo", seat[0], seat[1] - 0.02),
        marker("EjectFrom", 0, 0), marker("EjectTo", eject[0], eject[1]),
        {"name": "Riders", "components": [{
            "type": "VehiclesCreatePlayer",
            "_PlayerPref": ["vehicles/riders/" + p for p, _ in RIDER_POSES],
            "posSpawn": ["../Spawn %s" % p for p, _ in RIDER_POSES]}]},
    ]
    children += [marker("Spawn " + p, seat[0], seat[1] + lift) for p, lift in RIDER_POSES]
    joints = []
    for i, (x, r, force) in enumerate(wheels):
        children.append(wheel_node(i, x, r, key))
        joints.append({"type": "WheelJoint2D", "connectedBody": "Wheel %d" % i, "anchor": [r4(x), 0],
                       "breakForce": force, "suspension": {"frequency": hz, "dampingRatio": 0.7, "angle": 90}})
    children += [part(n, x, y, w, h, c, m, f, key) for n, x, y, w, h, c, m, f in parts]
    return {
        "version": 1, "name": title, "layer": "VEHICLES",
        "components": [
            body(mass),
            {"type": "BoxCollider2D", "size": size, "offset": [0, r4(cy)], "friction": 0.5, "bounciness": 0.05},
            *joints,
            {"type": "VehiclesMovement", "speedMotor": speed, "from_": "SeatFrom", "_to": "SeatTo",
             "directionEject": ["EjectFrom", "EjectTo"]},
        ],
        "children": children,
    }


def sprites(v):
    key, _, size, _, colour, _, wheels, _, _, _, parts, _ = v
    out = {"veh_%s_chassis" % key: sprite(rrect(size[0], size[1], min(size) * 0.3, colour))}
    r = wheels[0][1]
    out["veh_%s_wheel" % key] = sprite(circle(r, "#2b2b35"), circle(r * 0.45, "#c9ced6"),
                                       capsule(r * 0.25, r * 1.6, "#8b96a3", outline=None))
    for n, _, _, w, h, c, _, _ in parts:
        out["veh_%s_%s" % (key, n.lower().replace(" ", "_"))] = sprite(rrect(w, h, min(w, h) * 0.3, c))
    return out


def rider_template(pose):
    return {"version": 1, "name": "Rider " + pose, "template": "ragdoll/" + pose,
            "fields": {"PlayerMovement": {"withVehicles": True, "contactRg": True}}}


def dump(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    vdir = os.path.join(os.path.abspath(content), "templates", "vehicles")
    os.makedirs(os.path.join(vdir, "riders"), exist_ok=True)
    made = {}
    for v in VEHICLES:
        dump(os.path.join(vdir, v[0] + ".json"), vehicle_template(v))
        made.update(sprites(v))
    for pose, _ in RIDER_POSES:
        dump(os.path.join(vdir, "riders", pose + ".json"), rider_template(pose))
    dump(os.path.join(vdir, "VehicleSprites.json"), {"version": 1, "sprites": made})
    dump(os.path.join(os.path.abspath(content), "vehicles.json"), {
        "version": 1, "vehicles": [{"name": v[0], "title": v[1], "template": "vehicles/" + v[0]} for v in VEHICLES]})
    print("wrote %d vehicles, %d rider poses, %d sprites" % (len(VEHICLES), len(RIDER_POSES), len(made)))


if __name__ == "__main__":
    main()
