"""The 18 character skins: a palette and a few drawn details per character, made into the nine
body sprites each skin dresses (head, upper arm, forearm, three spine parts, thigh, shin, foot)."""
import math

from shapes import OUTLINE, capsule, circle, poly, rrect, sprite, star
from sprites_body import face, part_sizes

SKIN_TONE = "#f1c7a0"


def ring_sector(r_out, r_in, a0, a1, fill, spikes=0, offset=(0, 0), step=12):
    """A thick arc (hair, hoods, helmets) from angle a0 to a1 (degrees, counter-clockwise)."""
    n = max(4, int(abs(a1 - a0) / step))
    outer, inner = [], []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        r = r_out * (1.22 if spikes and i % 2 == 1 and 0 < i < n else 1.0)
        outer.append((offset[0] + r * math.cos(a), offset[1] + r * math.sin(a)))
        inner.append((offset[0] + r_in * math.cos(a), offset[1] + r_in * math.sin(a)))
    return poly(outer + inner[::-1], fill)


# ---------------------------------------------------------------------------------------------
# Heads. R is the head radius; the face looks toward +x.

def head_plain(R, skin, extras_back=(), extras_front=(), eye="#1f2233", outline=OUTLINE):
    return [*extras_back, circle(R, skin, outline), *face(R, eye), *extras_front]


def hair(R, colour, spikes=0, a0=20, a1=215):
    return ring_sector(R * 1.07, R * 0.72, a0, a1, colour, spikes)


def heads(R):
    h = {}
    h["fat"] = head_plain(R, SKIN_TONE, extras_front=[hair(R, "#5b3a24", a0=40, a1=200),
                                                      circle(R * 0.2, "#e9a98a", None, offset=(R * 0.2, -R * 0.3))])
    h["soldier"] = head_plain(R, "#e2b48b", extras_front=[
        ring_sector(R * 1.16, R * 0.55, -5, 185, "#4f6b35"),
        capsule(R * 2.5, R * 0.18, "#3c5228", horizontal=True, offset=(R * 0.15, R * 0.02)),
        circle(R * 0.12, "#2d3d1e", None, offset=(-R * 0.2, R * 0.7))])
    h["racer"] = [circle(R * 1.1, "#e2322f"), capsule(R * 0.35, R * 2.0, "#ffffff", None, offset=(-R * 0.2, 0), rotation=-20),
                  rrect(R * 0.95, R * 0.62, R * 0.22, "#1c2a44", ("#9fb4d8", 0.02), offset=(R * 0.5, R * 0.05)),
                  capsule(R * 0.12, R * 0.4, "#9fd0ff", None, offset=(R * 0.55, R * 0.12), rotation=-60)]
    h["pixel"] = [rrect(R * 2, R * 2, 0.005, "#ffd23f", ("#3a2b00", 0.03)),
                  rrect(R * 2.04, R * 0.55, 0.005, "#6a3d1f", None, offset=(0, R * 0.74)),
                  rrect(R * 0.22, R * 0.3, 0.005, "#1f2233", None, offset=(R * 0.38, R * 0.15)),
                  rrect(R * 0.22, R * 0.3, 0.005, "#1f2233", None, offset=(R * 0.78, R * 0.15)),
                  rrect(R * 0.55, R * 0.14, 0.005, "#1f2233", None, offset=(R * 0.58, -R * 0.42))]
    h["rick"] = head_plain(R, "#f3d6bd", extras_back=[hair(R, "#a9d8f0", spikes=1, a0=30, a1=260)],
                           extras_front=[capsule(R * 0.1, R * 0.8, "#7bb4d4", None, offset=(R * 0.55, R * 0.42), rotation=95)])
    h["mafia"] = head_plain(R, "#e7bf98", extras_front=[
        rrect(R * 1.45, R * 0.7, R * 0.2, "#2a2a30", offset=(-R * 0.05, R * 0.95)),
        rrect(R * 1.47, R * 0.16, 0.01, "#b3202a", None, offset=(-R * 0.05, R * 0.7)),
        capsule(R * 2.6, R * 0.16, "#1c1c22", horizontal=True, offset=(0, R * 0.6))])
    h["clown"] = head_plain(R, "#fdf6f2", extras_back=[circle(R * 0.42, "#ff8a1f", offset=(-R * 0.75, R * 0.55)),
                                                      circle(R * 0.42, "#ff8a1f", offset=(-R * 0.95, -R * 0.05)),
                                                      circle(R * 0.36, "#ff8a1f", offset=(-R * 0.2, R * 0.95))],
                            extras_front=[circle(R * 0.24, "#e8192c", offset=(R * 0.98, -R * 0.02))])
    h["worker"] = head_plain(R, "#dcae85", extras_front=[
        ring_sector(R * 1.14, R * 0.5, 0, 180, "#ffc400"),
        capsule(R * 2.6, R * 0.16, "#e5a800", horizontal=True, offset=(R * 0.2, 0.0))])
    h["rough"] = head_plain(R, "#d9a77e", extras_front=[
        ring_sector(R * 1.02, R * 0.55, 200, 350, "#4a2e1c"),
        rrect(R * 0.95, R * 0.3, R * 0.1, "#111318", None, offset=(R * 0.55, R * 0.2))])
    h["vampire"] = head_plain(R, "#e9e6f2", eye="#c3152a", extras_front=[
        poly([(R * 0.9, R * 0.55), (R * 0.45, R * 0.62), (R * 0.3, R * 0.3), (R * 0.05, R * 0.7), (-R * 0.6, R * 0.8),
              (-R * 1.05, R * 0.1), (-R * 0.9, R * 0.75), (-R * 0.2, R * 1.08), (R * 0.55, R * 0.9)], "#14121c"),
        poly([(R * 0.5, -R * 0.38), (R * 0.58, -R * 0.62), (R * 0.64, -R * 0.38)], "#ffffff"),
        poly([(R * 0.72, -R * 0.36), (R * 0.8, -R * 0.6), (R * 0.86, -R * 0.34)], "#ffffff")])
    h["magic"] = head_plain(R, "#efc9a6", extras_front=[
        rrect(R * 1.15, R * 1.25, R * 0.08, "#1b1726", offset=(0, R * 1.45)),
        rrect(R * 1.17, R * 0.2, 0.01, "#8e2bd6", None, offset=(0, R * 1.0)),
        capsule(R * 2.2, R * 0.16, "#1b1726", horizontal=True, offset=(0, R * 0.85)),
        capsule(R * 0.1, R * 0.5, "#3b2a18", None, offset=(R * 0.72, -R * 0.5), rotation=75)])
    h["misfortune"] = [ring_sector(R * 1.3, R * 0.88, 35, 300, "#6d7280"), circle(R, "#e6cdb6"),
                       circle(R * 0.2, "#8a7d8e", None, offset=(R * 0.38, R * 0.16)),
                       circle(R * 0.2, "#8a7d8e", None, offset=(R * 0.78, R * 0.14)), *face(R),
                       rrect(R * 0.5, R * 0.18, R * 0.06, "#f6dfb3", ("#c7a878", 0.012), offset=(R * 0.05, -R * 0.45), rotation=25)]
    h["ninja"] = [circle(R, "#1a1b22"), rrect(R * 1.05, R * 0.36, R * 0.16, "#e5bb95", None, offset=(R * 0.5, R * 0.18)),
                  circle(R * 0.1, "#111111", None, offset=(R * 0.42, R * 0.18)), circle(R * 0.1, "#111111", None, offset=(R * 0.8, R * 0.16)),
                  capsule(R * 2.05, R * 0.2, "#d12b2b", None, horizontal=True, offset=(0, R * 0.55)),
                  poly([(-R * 0.95, R * 0.6), (-R * 1.7, R * 0.2), (-R * 1.6, R * 0.05), (-R * 0.95, R * 0.42)], "#d12b2b")]
    h["sogingkil"] = head_plain(R, "#f0c9a4", extras_front=[ring_sector(R * 1.05, R * 0.6, 25, 205, "#1b1b1b")])
    h["robot"] = [capsule(R * 0.08, R * 0.6, "#9aa3b5", None, offset=(-R * 0.1, R * 1.15)),
                  circle(R * 0.16, "#ff4d4d", offset=(-R * 0.1, R * 1.45)),
                  rrect(R * 1.95, R * 1.9, R * 0.35, "#b8c1d3", ("#434b5e", 0.03)),
                  rrect(R * 1.2, R * 0.55, R * 0.2, "#1b2233", None, offset=(R * 0.35, R * 0.12)),
                  circle(R * 0.13, "#4df0ff", None, offset=(R * 0.2, R * 0.12)),
                  circle(R * 0.13, "#4df0ff", None, offset=(R * 0.62, R * 0.12)),
                  rrect(R * 0.8, R * 0.12, 0.02, "#434b5e", None, offset=(R * 0.4, -R * 0.5))]
    h["alien"] = [capsule(R * 0.07, R * 0.7, "#3fa34d", None, offset=(-R * 0.3, R * 1.1), rotation=20),
                  circle(R * 0.12, "#c7ff5a", offset=(-R * 0.45, R * 1.45)),
                  capsule(R * 1.95, R * 2.3, "#7ed957", ("#24592c", 0.03), offset=(0, R * 0.1)),
                  capsule(R * 0.34, R * 0.7, "#0d0d12", None, offset=(R * 0.35, R * 0.25), rotation=-35),
                  capsule(R * 0.34, R * 0.7, "#0d0d12", None, offset=(R * 0.85, R * 0.2), rotation=-50),
                  circle(R * 0.06, "#ffffff", None, offset=(R * 0.35, R * 0.4))]
    h["knight"] = [poly([(-R * 0.2, R * 0.9), (-R * 0.9, R * 1.6), (-R * 1.3, R * 1.3), (-R * 0.6, R * 0.75)], "#d62e3a", OUTLINE),
                   circle(R * 1.06, "#c9ced8", ("#4a5060", 0.03)),
                   rrect(R * 0.9, R * 0.14, 0.02, "#2a2e38", None, offset=(R * 0.55, R * 0.22)),
                   rrect(R * 0.8, R * 0.1, 0.02, "#2a2e38", None, offset=(R * 0.55, -R * 0.05)),
                   capsule(R * 0.12, R * 1.9, "#a7adba", None, offset=(R * 0.1, 0))]
    h["cell"] = [circle(R * 1.05, "#8ff0a4c8", ("#2b8a46", 0.03)), circle(R * 0.45, "#3cba62", None, offset=(-R * 0.2, R * 0.1)),
                 circle(R * 0.18, "#1f6e3a", None, offset=(-R * 0.2, R * 0.1)),
                 circle(R * 0.12, "#ffffff", None, offset=(R * 0.45, R * 0.25)), circle(R * 0.06, "#0e2a16", None, offset=(R * 0.5, R * 0.25)),
                 circle(R * 0.12, "#ffffff", None, offset=(R * 0.82, R * 0.22)), circle(R * 0.06, "#0e2a16", None, offset=(R * 0.87, R * 0.22)),
                 circle(R * 0.1, "#5fd07d", None, offset=(R * 0.2, -R * 0.55))]
    return h


# ---------------------------------------------------------------------------------------------
# Characters. Palette: shirt (chest, belly, upper arms), sleeve (forearm; None = bare), hand,
# pants (waist, thighs), shin (None = pants), shoe. Details add drawn parts to a body sprite.

def camo(w, h):
    return [circle(w * 0.18, "#3b5229", None, offset=(-w * 0.15, h * 0.2)),
            circle(w * 0.14, "#2d3d1e", None, offset=(w * 0.18, -h * 0.15)),
            circle(w * 0.12, "#6d8a48", None, offset=(w * 0.05, h * 0.05))]


def dots(w, h, colour):
    return [circle(w * 0.13, colour, None, offset=(-w * 0.18, h * 0.18)),
            circle(w * 0.13, colour, None, offset=(w * 0.2, -h * 0.05)),
            circle(w * 0.11, colour, None, offset=(-w * 0.1, -h * 0.3))]


def stripe(w, colour, y=0.0):
    return [rrect(w * 1.02, 0.035, 0.01, colour, None, offset=(0, y))]


SKINS = [
    dict(key="FatMan", id="fat", title="BIG BOB", shirt="#f4f4ee", sleeve=None, hand=SKIN_TONE, pants="#3d5a8c",
         shoe="#4a3526", wide=1.45, chest=lambda w, h: [circle(w * 0.1, "#e0b895", None, offset=(w * 0.28, -h * 0.1))]),
    dict(key="SoldierMan", id="soldier", title="SOLDIER", shirt="#586f3b", sleeve="#586f3b", hand="#e2b48b",
         pants="#4d6134", shin="#2a2a2a", shoe="#1d1d1d", chest=camo, belly=camo, thighDetail=camo),
    dict(key="RacerMan", id="racer", title="RACER", shirt="#e2322f", sleeve="#e2322f", hand="#1f1f24",
         pants="#e2322f", shoe="#1f1f24", chest=lambda w, h: stripe(w, "#ffffff", 0.0) + stripe(w, "#ffffff", -0.05),
         thighDetail=lambda w, h: [rrect(w * 0.3, h * 1.1, 0.01, "#ffffff", None, offset=(w * 0.22, 0))]),
    dict(key="PixelMan", id="pixel", title="PIXEL", shirt="#21c7d9", sleeve="#ffd23f", hand="#ffd23f", pants="#6d3bd1",
         shoe="#3a2b00", square=True),
    dict(key="RickMan", id="rick", title="PROFESSOR", shirt="#f5f7fa", sleeve="#f5f7fa", hand="#f3d6bd",
         pants="#8a6a43", shoe="#3b2a1a", chest=lambda w, h: [rrect(w * 0.34, h * 0.9, 0.02, "#8fc6e6", None, offset=(w * 0.08, 0))]),
    dict(key="MafiaMan", id="mafia", title="BOSS", shirt="#25252b", sleeve="#25252b", hand="#e7bf98", pants="#25252b",
         shoe="#111114", chest=lambda w, h: [poly([(-w * 0.05, h * 0.55), (w * 0.4, h * 0.55), (w * 0.18, -h * 0.3)], "#f7f7f7"),
                                            poly([(w * 0.12, h * 0.45), (w * 0.26, h * 0.45), (w * 0.23, -h * 0.35), (w * 0.15, -h * 0.35)], "#c0182a")]),
    dict(key="ClowMan", id="clown", title="CLOWN", shirt="#ffd83a", sleeve="#ff4f7a", hand="#ffffff", pants="#3fb4ff",
         shoe="#e8192c", bigShoe=True, chest=lambda w, h: dots(w, h, "#e8192c"), belly=lambda w, h: dots(w, h, "#2d7dff"),
         thighDetail=lambda w, h: dots(w, h, "#ffd83a")),
    dict(key="Worker", id="worker", title="WORKER", shirt="#ff7a1a", sleeve="#4f8fd1", hand="#dcae85", pants="#3e5f8a",
         shoe="#6b4a2b", chest=lambda w, h: stripe(w, "#fff35a", 0.03) + stripe(w, "#fff35a", -0.05),
         belly=lambda w, h: stripe(w, "#fff35a", 0.0)),
    dict(key="Rough", id="rough", title="BIKER", shirt="#1c1c20", sleeve="#d9a77e", hand="#d9a77e", pants="#2f3a4a",
         shin="#1c1c20", shoe="#111111", chest=lambda w, h: [rrect(w * 0.12, h * 0.9, 0.01, "#8a8f99", None, offset=(w * 0.2, 0)),
                                                           circle(w * 0.06, "#c0c4cc", None, offset=(-w * 0.2, h * 0.25))]),
    dict(key="Vampire", id="vampire", title="VAMPIRE", shirt="#15121c", sleeve="#15121c", hand="#e9e6f2", pants="#15121c",
         shoe="#0b0a10", chest=lambda w, h: [poly([(-w * 0.62, h * 0.35), (-w * 0.2, h * 0.68), (-w * 0.6, -h * 0.7)], "#b0142a"),
                                            poly([(w * 0.05, h * 0.6), (w * 0.35, h * 0.6), (w * 0.2, h * 0.1)], "#ffffff"),
                                            circle(w * 0.08, "#c3152a", None, offset=(w * 0.2, h * 0.18))]),
    dict(key="Mr. Magic", id="magic", title="MAGICIAN", shirt="#5b2a8c", sleeve="#5b2a8c", hand="#ffffff", pants="#1b1726",
         shoe="#111111", chest=lambda w, h: [star(0.0, 0.0, w * 0.28, w * 0.12, "#ffd23f")],
         belly=lambda w, h: [star(w * 0.1, 0.0, w * 0.2, w * 0.08, "#ffd23f")]),
    dict(key="Misfortune", id="misfortune", title="UNLUCKY", shirt="#8c93a3", sleeve="#8c93a3", hand="#e6cdb6",
         pants="#4c5566", shoe="#6e5b4b", chest=lambda w, h: [rrect(w * 0.55, h * 0.35, w * 0.1, "#737a8a", None, offset=(w * 0.05, -h * 0.15))],
         forearmDetail=lambda w, h: [rrect(w * 1.1, h * 0.18, 0.01, "#f6f2e6", None, offset=(0, 0))]),
    dict(key="Yashiki", id="ninja", title="NINJA", shirt="#1a1b22", sleeve="#1a1b22", hand="#1a1b22", pants="#1a1b22",
         shoe="#2a2b33", belly=lambda w, h: [rrect(w * 1.05, h * 0.35, 0.01, "#d12b2b", None)]),
    dict(key="Sogingkil", id="sogingkil", title="PLAYER 456", shirt="#1f8a6a", sleeve="#1f8a6a", hand="#f0c9a4",
         pants="#1f8a6a", shoe="#f2f2f2", chest=lambda w, h: [rrect(w * 0.55, h * 0.3, 0.02, "#ffffff", None, offset=(w * 0.1, h * 0.15))],
         thighDetail=lambda w, h: [rrect(w * 0.18, h * 1.1, 0.01, "#ffffff", None, offset=(w * 0.25, 0))]),
    dict(key="Vandrel", id="robot", title="ROBOT", own=True, shirt="#b8c1d3", sleeve="#9aa3b5", hand="#6c7589", pants="#8d96aa",
         shoe="#434b5e", outline="#434b5e", chest=lambda w, h: [rrect(w * 0.55, h * 0.45, w * 0.08, "#1b2233", None),
                                                              circle(w * 0.09, "#4df0ff", None, offset=(-w * 0.1, 0)),
                                                              circle(w * 0.09, "#ff4d4d", None, offset=(w * 0.12, 0))]),
    dict(key="Zorvex", id="alien", title="ALIEN", own=True, shirt="#7ed957", sleeve="#7ed957", hand="#7ed957", pants="#5fbf3c",
         shoe="#3fa34d", outline="#24592c", chest=lambda w, h: [circle(w * 0.12, "#c7ff5a", None, offset=(w * 0.1, h * 0.1))]),
    dict(key="Quillmar", id="knight", title="KNIGHT", own=True, shirt="#c9ced8", sleeve="#b3b9c6", hand="#8f96a6", pants="#aab0bd",
         shoe="#7b8293", outline="#4a5060", chest=lambda w, h: [poly([(-w * 0.2, h * 0.4), (w * 0.2, h * 0.4), (w * 0.2, -h * 0.1), (0, -h * 0.45), (-w * 0.2, -h * 0.1)], "#d62e3a")]),
    dict(key="Cell", id="cell", title="CELL", own=True, shirt="#8ff0a4c8", sleeve="#8ff0a4c8", hand="#8ff0a4c8",
         pants="#6fd88ac8", shoe="#3cba62", outline="#2b8a46", chest=lambda w, h: [circle(w * 0.2, "#3cba62", None), circle(w * 0.08, "#1f6e3a", None)],
         belly=lambda w, h: [circle(w * 0.12, "#5fd07d", None, offset=(w * 0.15, h * 0.1))]),
]


def skin_sprites(skin, bones):
    size = part_sizes(bones)
    R = size["head"][1]
    heads_by_id = heads(R)
    line = skin.get("outline", OUTLINE)
    square = skin.get("square", False)

    def limb(length, width, fill, wide=1.0):
        if square:
            return rrect(width * wide, length + width, 0.005, fill, (line, 0.024))
        return capsule(width * wide, length + width, fill, (line, 0.024))

    def detail(name, length, width):
        fn = skin.get(name)
        return fn(width, length) if fn else []

    name = lambda part: "skin_%s_%s" % (skin["id"], part)
    # The neck is drawn with the head so it takes the character's colours.
    neck = capsule(0.085, 0.2, skin["hand"], (line, 0.02), offset=(0, -R - 0.05))
    out = {name("head"): sprite(neck, *heads_by_id[skin["id"]])}

    al, aw = size["arm"]
    out[name("arm")] = sprite(limb(al, aw, skin["shirt"]))
    fl, fw = size["forearm"]
    sleeve = skin.get("sleeve") or skin["hand"]
    hand = (rrect(fw * 1.2, fw * 1.2, 0.005, skin["hand"], (line, 0.022), offset=(0.01, -fl / 2 - fw * 0.25)) if square
            else circle(fw * 0.62, skin["hand"], (line, 0.022), offset=(0.01, -fl / 2 - fw * 0.25)))
    out[name("forearm")] = sprite(limb(fl, fw, sleeve), *detail("forearmDetail", fl, fw), hand)

    wide = skin.get("wide", 1.0)
    for part, fill, key, w_scale in (("spine2", skin["shirt"], "chest", 1.0 + (wide - 1) * 0.5),
                                     ("spine1", skin["shirt"], "belly", wide),
                                     ("spine0", skin["pants"], "waist", 1.0 + (wide - 1) * 0.7)):
        length, width = size[part]
        w = width * w_scale
        body = (rrect(w, length + width * 0.7, 0.005, fill, (line, 0.024)) if square
                else capsule(w, length + width * 0.7, fill, (line, 0.024)))
        parts = [body, *detail(key, length, w)]
        if part == "spine0":
            parts.append(rrect(w * 0.98, 0.05, 0.01, skin.get("belt", "#2b2118"), None, offset=(0, length * 0.3)))
        out[name(part)] = sprite(*parts)

    tl, tw = size["thigh"]
    out[name("thigh")] = sprite(limb(tl, tw, skin["pants"]), *detail("thighDetail", tl, tw))
    sl, sw = size["shin"]
    out[name("shin")] = sprite(limb(sl, sw, skin.get("shin") or skin["pants"]))
    ol, ot = size["foot"]
    long = 1.5 if skin.get("bigShoe") else 1.0
    out[name("foot")] = sprite(rrect((ol + 0.04) * long, ot + 0.03, 0.005 if square else (ot + 0.03) / 2,
                                     skin["shoe"], (line, 0.022), offset=((long - 1) * ol * 0.5 + 0.01, 0)))
    return out
