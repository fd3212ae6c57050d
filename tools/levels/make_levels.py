#!/usr/bin/env python3
"""Writes the level templates, their sprites and the map manager template:

    python3 tools/levels/make_levels.py [content-folder]

Every level starts the same way: a platform whose top right corner is the child "PlayerStart"
(the poses stand relative to it, facing +x, with room for any pose behind it). Solid pieces are
static colliders tagged "PLATFORM"; a trigger tagged "PLATFORM" lies over every walkable surface
(the ground zones that stop air time); a "CheckEnd" trigger covers the lower part of the level
(normal joint limits from there on); each level has stopping hazards (layers "Stopper" 13 and
"StopperSoft" 15) and a dusty surface (layer "Dusty" 16). Hazards stand upright or hang on walls:
a body that comes to rest on a stopper is nudged up again at every touch and never rests.
LevelBounds is the box a body must stay in; MapConfigScript frames the whole level for the
overview. Sprites are sized to their pieces (no stretched corners) and go to LevelSprites.json.
"""
import json
import math
import os
import random
import sys

CONTENT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(os.path.dirname(__file__), '..', '..', 'content'))
OUT = os.path.join(CONTENT, 'templates', 'levels')
ASPECT = 16 / 9
# How far above a surface the body still counts as on the ground. Thin zones also keep the number
# of sensor contacts (every bone shape against every zone it overlaps) low.
ZONE_DEPTH = 0.5
TUNE = dict(kv.split('=') for kv in os.environ.get('TUNE', '').split(',') if kv)
RAMP_FRICTION = float(TUNE.get('ramp', 0.02))
LIP_ANGLE = float(TUNE.get('lip', 15))
PIT_WIDTH = float(TUNE.get('pit', 4))
LEDGE_TILT = float(TUNE.get('tilt', 16))
LEDGE_FRICTION = float(TUNE.get('ledgef', 0.12))
SPRITES = {}

# A night palette: cool blues for the world, warm accents for what matters (hazards, sand, goal).
PAL = {
    'sky_top': '#121726', 'sky_mid': '#182036', 'sky_low': '#1f2a45',
    'far': '#1a2238', 'near': '#1f2841',
    'mass': '#2e3954', 'mass_line': '#35415f',
    'rock': '#4a5a80', 'rock_edge': '#232b42', 'cap': '#6f86bb', 'cap_hi': '#a3b8e6',
    'sand': '#cfa86b', 'sand_hi': '#ead09a', 'sand_dark': '#94733f',
    'spike': '#e8566c', 'spike_dark': '#8e2638', 'metal': '#7c86a0',
    'net': '#f2b84b', 'net_dark': '#9a6a16', 'post': '#c8cfdf',
    'bouncy': '#5fc8dd', 'bouncy_dark': '#2a7d8f', 'bouncy_hi': '#c6f3fb',
    'goal': '#6fd391', 'goal_dark': '#2f7a4b',
    'star': '#8f9cc4', 'moon': '#ece6cf', 'moon_spot': '#d5cfb6', 'cloud': '#263151',
    'lamp': '#ffd47e', 'lamp_post': '#4d5a7d', 'grass': '#3f6b5f', 'grass_hi': '#5b8f78',
}


def r2(v):
    return round(v, 3)


def sprite(name, definition):
    SPRITES[name] = definition
    return name


def rrect(w, h, r, fill, outline=None, offset=(0, 0), rotation=0):
    part = {'shape': 'roundedRect', 'size': [r2(w), r2(h)], 'cornerRadius': r2(r), 'fill': fill}
    if outline:
        part['outline'] = {'width': outline[0], 'color': outline[1]}
    if offset != (0, 0):
        part['offset'] = [r2(offset[0]), r2(offset[1])]
    if rotation:
        part['rotation'] = rotation
    return part


def circle(r, fill, offset=(0, 0), outline=None):
    part = {'shape': 'circle', 'radius': r2(r), 'fill': fill}
    if outline:
        part['outline'] = {'width': outline[0], 'color': outline[1]}
    if offset != (0, 0):
        part['offset'] = [r2(offset[0]), r2(offset[1])]
    return part


def poly(points, fill, outline=None):
    part = {'shape': 'polygon', 'points': [[r2(x), r2(y)] for x, y in points], 'fill': fill}
    if outline:
        part['outline'] = {'width': outline[0], 'color': outline[1]}
    return part


# ---------------------------------------------------------------------------------------------
# Sprites of the pieces

def block_sprite(w, h, style='rock'):
    """A rounded block with a lighter top; sized to the piece."""
    name = 'level/%s_%gx%g' % (style, w, h)
    if name in SPRITES:
        return name
    cr = min(0.16, w / 4, h / 4)
    cap = min(0.2, h * 0.4)
    if style == 'rock':
        parts = [rrect(w, h, cr, PAL['rock'], (0.05, PAL['rock_edge'])),
                 rrect(w - 0.1, cap, min(cr, 0.08), PAL['cap'], offset=(0, h / 2 - 0.05 - cap / 2)),
                 rrect(max(0.1, w - 0.34), 0.05, 0.025, PAL['cap_hi'], offset=(0, h / 2 - 0.1))]
    elif style == 'sand':
        parts = [rrect(w, h, cr, PAL['sand'], (0.04, PAL['sand_dark'])),
                 rrect(w - 0.24, 0.05, 0.025, PAL['sand_hi'], offset=(0, h / 2 - 0.09))]
        for i in range(int(w / 0.55)):
            parts.append(circle(0.035, PAL['sand_dark'], (-w / 2 + 0.3 + i * 0.55, -h * 0.12 + (0.05 if i % 2 else -0.03))))
    elif style == 'ice':
        parts = [rrect(w, h, cr, '#5a79a8', (0.05, PAL['rock_edge'])),
                 rrect(w - 0.1, cap, min(cr, 0.08), '#9cc6ea', offset=(0, h / 2 - 0.05 - cap / 2)),
                 rrect(max(0.1, w - 0.34), 0.05, 0.025, '#e4f4ff', offset=(0, h / 2 - 0.1))]
    elif style == 'bouncy':
        parts = [rrect(w, h, cr, PAL['bouncy'], (0.05, PAL['bouncy_dark'])),
                 rrect(w - 0.3, 0.06, 0.03, PAL['bouncy_hi'], offset=(0, h / 2 - 0.12))]
    else:
        raise ValueError(style)
    return sprite(name, {'parts': parts})


def net_sprite(w, h):
    """An upright sticky net between two posts."""
    name = 'level/net_%gx%g' % (w, h)
    if name in SPRITES:
        return name
    inner_w, inner_h = w - 0.3, h - 0.2
    parts = [rrect(inner_w, inner_h, 0.06, PAL['net_dark'], offset=(0, -0.05)),
             rrect(inner_w - 0.08, inner_h - 0.08, 0.04, PAL['net'], offset=(0, -0.05))]
    n = max(2, int(inner_w / 0.22))
    for i in range(1, n):
        parts.append(rrect(0.04, inner_h - 0.1, 0.02, PAL['net_dark'], offset=(-inner_w / 2 + i * inner_w / n, -0.05)))
    rows = max(2, int(inner_h / 0.22))
    for i in range(1, rows):
        parts.append(rrect(inner_w - 0.1, 0.04, 0.02, PAL['net_dark'], offset=(0, -inner_h / 2 - 0.05 + i * inner_h / rows)))
    for sx in (-1, 1):
        parts.append(rrect(0.13, h, 0.06, PAL['post'], (0.03, PAL['rock_edge']), offset=(sx * (w / 2 - 0.065), 0)))
        parts.append(circle(0.1, PAL['net'], (sx * (w / 2 - 0.065), h / 2 - 0.02), (0.03, PAL['net_dark'])))
    return sprite(name, {'parts': parts})


def spikes_sprite(length, depth):
    """A strip of spikes on a metal base, pointing +y in its own frame (rotate to hang on walls)."""
    name = 'level/spikes_%gx%g' % (length, depth)
    if name in SPRITES:
        return name
    base = depth * 0.35
    parts = [rrect(length, base, 0.05, PAL['metal'], (0.03, PAL['rock_edge']), offset=(0, -depth / 2 + base / 2))]
    n = max(2, int(round(length / 0.36)))
    step = length / n
    for i in range(n):
        x0 = -length / 2 + i * step
        parts.append(poly([(x0 + 0.02, -depth / 2 + base - 0.02), (x0 + step - 0.02, -depth / 2 + base - 0.02),
                           (x0 + step / 2, depth / 2)], PAL['spike'], (0.025, PAL['spike_dark'])))
    return sprite(name, {'parts': parts})


def mass_sprite(name, points):
    """The solid ground under a run of pieces, with faint strata."""
    return sprite(name, {'parts': [poly(points, PAL['mass'])]})


def shared_sprites():
    sprite('level/sky', {'parts': [rrect(240, 140, 0, PAL['sky_top']),
                                   rrect(240, 50, 0, PAL['sky_mid'], offset=(0, -25)),
                                   rrect(240, 24, 0, PAL['sky_low'], offset=(0, -40))]})
    sprite('level/moon', {'parts': [circle(1.7, '#232c48'), circle(1.25, PAL['moon']),
                                    circle(0.27, PAL['moon_spot'], (-0.38, 0.32)),
                                    circle(0.18, PAL['moon_spot'], (0.42, -0.36)),
                                    circle(0.12, PAL['moon_spot'], (0.1, 0.55))]})
    sprite('level/star', {'shape': 'circle', 'radius': 0.06, 'fill': PAL['star']})
    sprite('level/star_big', {'parts': [circle(0.1, PAL['star']), circle(0.05, '#dfe6ff')]})
    sprite('level/cloud', {'parts': [rrect(4.2, 0.9, 0.45, PAL['cloud']), circle(0.75, PAL['cloud'], (-0.7, 0.4)),
                                     circle(0.95, PAL['cloud'], (0.5, 0.5))]})
    sprite('level/flag', {'parts': [rrect(0.12, 3.0, 0.06, PAL['post'], offset=(0, 1.5)),
                                    poly([(0.06, 2.9), (1.5, 2.5), (0.06, 2.1)], PAL['goal'], (0.04, PAL['goal_dark'])),
                                    circle(0.13, PAL['lamp'], (0, 3.02))]})
    sprite('level/lamp', {'parts': [circle(0.5, '#ffd47e22', (0, 2.45)), circle(0.32, '#ffd47e44', (0, 2.45)),
                                    rrect(0.1, 2.4, 0.05, PAL['lamp_post'], offset=(0, 1.2)),
                                    rrect(0.36, 0.1, 0.05, PAL['lamp_post'], offset=(0, 0.05)),
                                    circle(0.16, PAL['lamp'], (0, 2.45))]})
    sprite('level/sign_start', {'parts': [rrect(0.1, 1.2, 0.05, PAL['lamp_post'], offset=(0, 0.6)),
                                          rrect(1.1, 0.5, 0.1, PAL['net'], (0.04, PAL['net_dark']), offset=(0, 1.25)),
                                          poly([(-0.2, 1.12), (0.25, 1.25), (-0.2, 1.38)], PAL['net_dark'])]})
    sprite('level/peg', {'parts': [circle(0.45, PAL['bouncy'], outline=(0.06, PAL['bouncy_dark'])),
                                   circle(0.14, PAL['bouncy_hi'], (-0.12, 0.12))]})
    sprite('level/tuft', {'parts': [poly([(-0.3, 0), (-0.18, 0.32), (-0.08, 0)], PAL['grass']),
                                    poly([(-0.12, 0), (0.02, 0.45), (0.12, 0)], PAL['grass_hi']),
                                    poly([(0.06, 0), (0.22, 0.3), (0.3, 0)], PAL['grass'])]})
    sprite('level/rock_small', {'parts': [rrect(0.7, 0.4, 0.18, '#3b4867', offset=(0, 0.2)),
                                          rrect(0.4, 0.08, 0.04, '#4e5d83', offset=(-0.05, 0.33))]})


# ---------------------------------------------------------------------------------------------
# Objects

def obj(name, pos=None, comps=None, children=None, tag=None, layer=None, rot=None):
    o = {'name': name}
    if tag:
        o['tag'] = tag
    if layer is not None:
        o['layer'] = layer
    if pos is not None:
        o['position'] = [r2(pos[0]), r2(pos[1])]
    if rot:
        o['rotation'] = r2(rot)
    if comps:
        o['components'] = comps
    if children:
        o['children'] = children
    return o


def renderer(name, order):
    return {'type': 'SpriteRenderer', 'sprite': name, 'sortingOrder': order}


def box(w, h, **fields):
    c = {'type': 'BoxCollider2D', 'size': [r2(w), r2(h)]}
    c.update(fields)
    return c


class Level:
    def __init__(self, name, file):
        self.name, self.file = name, file
        self.ground, self.zones, self.hazards, self.decor, self.masses = [], [], [], [], []

    def solid(self, name, cx, cy, w, h, rot=0, style='rock', layer='GROUND', friction=0.6, bounciness=None,
              zone=True):
        """A static block tagged PLATFORM, with a ground zone over its top unless zone is False."""
        fields = {'friction': friction}
        if bounciness is not None:
            fields['bounciness'] = bounciness
        self.ground.append(obj(name, (cx, cy), [box(w, h, **fields), renderer(block_sprite(w, h, style), 0)],
                               tag='PLATFORM', layer=layer, rot=rot))
        if zone:
            a = math.radians(rot)
            up = (-math.sin(a), math.cos(a))
            d = h / 2 + ZONE_DEPTH / 2
            self.zone(name + 'Zone', cx + up[0] * d, cy + up[1] * d, w, ZONE_DEPTH, rot=rot)

    def top(self, name, x0, x1, top, h, **kw):
        """A block given by its top face."""
        self.solid(name, (x0 + x1) / 2, top - h / 2, x1 - x0, h, **kw)

    def zone(self, name, cx, cy, w, h, tag='PLATFORM', rot=0):
        self.zones.append(obj(name, (cx, cy), [box(w, h, isTrigger=True)], tag=tag, layer='Ignore Raycast', rot=rot))

    def net(self, name, x, floor, w=1.2, h=1.7):
        """An upright sticky net standing on the floor (StopperSoft)."""
        self.hazards.append(obj(name, (x, floor + h / 2), [box(w - 0.2, h, friction=0.9), renderer(net_sprite(w, h), 2)],
                                layer='StopperSoft'))

    def spikes(self, name, x, y, length, facing):
        """A spike strip (Stopper) whose points face `facing` (degrees, 90 = up, 180 = left)."""
        depth = 0.5
        self.hazards.append(obj(name, (x, y), [box(length, depth * 0.8, friction=0.9), renderer(spikes_sprite(length, depth), 2)],
                                layer='Stopper', rot=facing - 90))

    def mass(self, name, points):
        self.masses.append(obj(name, (0, 0), [renderer(mass_sprite('level/%s_%s' % (self.file, name), points), -10)]))

    def deco(self, name, x, y, spr, order=-5):
        self.decor.append(obj(name, (x, y), [renderer(spr, order)]))

    def start(self):
        """The shared start: platform top at y = 0 from x = -6 to the edge at x = 1.5."""
        self.top('StartPlatform', -6.0, 1.5, 0.0, 1.5)
        self.deco('StartSign', -4.5, 0, 'level/sign_start', 1)
        self.deco('StartLamp', -3.2, 0, 'level/lamp')
        return (1.5, 0.0)

    def tufts(self, x0, x1, y, seed, every=2.3):
        rnd = random.Random(seed)
        x = x0 + rnd.uniform(0.2, 1.0)
        i = 0
        while x < x1 - 0.3:
            self.deco('Tuft%d' % i if rnd.random() < 0.7 else 'Rock%d' % i, x, y,
                      'level/tuft' if i % 3 else 'level/rock_small', -3)
            x += every * rnd.uniform(0.6, 1.4)
            i += 1

    def backdrop(self, x0, x1, ytop, ybot):
        rnd = random.Random(self.file)
        ch = [obj('Sky', ((x0 + x1) / 2, (ytop + ybot) / 2), [renderer('level/sky', -100)]),
              obj('Moon', (x1 - 6, ytop - 2.5), [renderer('level/moon', -95)])]
        for i in range(34):
            ch.append(obj('Star%d' % i, (rnd.uniform(x0 - 6, x1 + 6), rnd.uniform(ybot + (ytop - ybot) * 0.4, ytop + 4)),
                          [renderer('level/star_big' if i % 5 == 0 else 'level/star', -96)]))
        for i in range(4):
            ch.append(obj('Cloud%d' % i, (x0 + (x1 - x0) * (i + 0.5) / 4 + rnd.uniform(-3, 3), ytop - 3 - rnd.uniform(0, 5)),
                          [renderer('level/cloud', -94)]))
        for layer, (base, amp, colour, phase) in enumerate([(0.42, 5.0, PAL['far'], 1.0), (0.2, 3.5, PAL['near'], 2.3)]):
            y0 = ybot + (ytop - ybot) * base
            pts = [(x0 - 25, ybot - 40)]
            for i in range(17):
                x = x0 - 25 + (x1 - x0 + 50) * i / 16
                pts.append((x, y0 + amp * (0.55 + 0.45 * math.sin(i * 1.3 + phase) * math.cos(i * 0.7 + phase * 2))))
            pts.append((x1 + 25, ybot - 40))
            ch.append(obj('Hills%d' % layer, (0, 0), [renderer(sprite('level/%s_hills%d' % (self.file, layer),
                                                                       {'parts': [poly(pts, colour)]}), -90 + layer * 5)]))
        return obj('Backdrop', children=ch)

    def write(self, start, frame, end_zone):
        """frame: (x0, x1, ytop, ybot) of what the overview must show."""
        x0, x1, ytop, ybot = frame
        self.zone('CheckEnd', *end_zone, tag='CheckEnd')
        center = ((x0 + x1) / 2, (ytop + ybot) / 2)
        size = max((ytop - ybot) / 2, (x1 - x0) / 2 / ASPECT) + 0.6
        root = {
            'version': 1, 'name': self.name,
            'components': [
                {'type': 'MapConfigScript', '_Center': 'Center', 'sizeCam': r2(size)},
                # Room above for high throws; below the lowest floor a body has fallen out.
                {'type': 'LevelBounds', 'min': [r2(x0 - 4), r2(ybot - 6)], 'max': [r2(x1 + 4), r2(ytop + 24)]},
            ],
            'children': [
                obj('PlayerStart', start), obj('Center', center), self.backdrop(x0, x1, ytop, ybot),
                obj('Masses', children=self.masses), obj('Ground', children=self.ground),
                obj('Zones', children=self.zones), obj('Hazards', children=self.hazards),
                obj('Decor', children=self.decor),
            ],
        }
        with open(os.path.join(OUT, self.file + '.json'), 'w') as f:
            json.dump(root, f, indent=1)
            f.write('\n')
        return self.file


# ---------------------------------------------------------------------------------------------
# The levels

def simple_stairs():
    """Sixteen even steps down to a long floor: sand at the foot, a sticky net further on."""
    lv = Level('SIMPLE STAIRS', 'SimpleStairs')
    start = lv.start()
    lv.solid('BackWall', -6.5, 1.25, 1.0, 5.5, zone=False)
    steps, run, rise = int(TUNE.get('steps', 16)), float(TUNE.get('run', 1.2)), float(TUNE.get('rise', 0.8))
    outline = [(1.5, -0.9)]
    for i in range(steps):
        x0, top = 1.5 + i * run, -(i + 1) * rise
        lv.top('Step%d' % (i + 1), x0, x0 + run, top, rise)
        outline += [(x0 + 0.05, top - rise + 0.1), (x0 + run, top - rise + 0.1)]
    foot = 1.5 + steps * run
    floor = -(steps + 1) * rise
    end = foot + 22
    lv.mass('StairMass', outline[:1] + outline[1:] + [(foot, floor - 30), (-6, floor - 30), (-6, -1.4)])
    lv.top('Floor', foot, end, floor, 1.5)
    lv.mass('FloorMass', [(foot, floor - 1.4), (end + 1, floor - 1.4), (end + 1, floor - 30), (foot, floor - 30)])
    lv.top('Sand', foot + 2.0, foot + 7.0, floor + 0.2, 0.4, style='sand', layer='Dusty')
    lv.net('StickyNet', foot + 15.0, floor)
    lv.solid('EndWall', end + 0.5, floor + 4.0, 1.0, 9.5, zone=False)
    lv.deco('GoalFlag', end - 1.8, floor, 'level/flag', -4)
    for i, x in enumerate([foot + 1.0, foot + 10.0, foot + 19.0]):
        lv.deco('FloorLamp%d' % i, x, floor, 'level/lamp')
    lv.tufts(foot + 7.5, end - 3, floor, 1)
    lv.tufts(-5.5, -1.5, 0.0, 2, every=1.6)
    return lv.write(start, (-7.0, end + 1.0, 5.0, floor - 1.5),
                    ((foot + end) / 2 - 1, floor + 2.6, end - foot + 2, 5.2))


def long_ramp():
    """A steep icy ramp with a kicker on the way and a lip at its foot that throws the body over a pit
    with wall spikes, onto a platform with a bouncy pad, a step down to a gravel run-out and a
    sticky net."""
    lv = Level('LONG RAMP', 'LongRamp')
    start = lv.start()
    lv.solid('BackWall', -6.5, 1.25, 1.0, 5.5, zone=False)
    ax, ay, bx, by = 1.5, 0.0, 20.5, -11.5
    length = math.hypot(bx - ax, by - ay)
    ang = math.degrees(math.atan2(by - ay, bx - ax))
    thick = 0.8
    nx, ny = (by - ay) / length, -(bx - ax) / length  # unit normal pointing down
    lv.solid('Ramp', (ax + bx) / 2 + nx * thick / 2, (ay + by) / 2 + ny * thick / 2, length, thick, rot=ang,
             style='ice', friction=RAMP_FRICTION)
    kx, ky = ax + (bx - ax) * 0.45, ay + (by - ay) * 0.45
    lv.solid('Kicker', kx - nx * 0.1, ky - ny * 0.1, 1.5, 0.5, rot=ang + 22)
    # The lip: a short upturned run at the foot of the ramp.
    lip_len, lip_ang = 3.0, LIP_ANGLE
    lx = bx + math.cos(math.radians(lip_ang)) * lip_len / 2
    ly = by + math.sin(math.radians(lip_ang)) * lip_len / 2
    lv.solid('Lip', lx + math.sin(math.radians(lip_ang)) * thick / 2, ly - math.cos(math.radians(lip_ang)) * thick / 2,
             lip_len, thick, rot=lip_ang, style='ice', friction=RAMP_FRICTION)
    lip_end = (bx + math.cos(math.radians(lip_ang)) * lip_len, by + math.sin(math.radians(lip_ang)) * lip_len)
    lv.mass('RampMass', [(ax, ay - 0.7), (bx, by - 0.7), (lip_end[0], lip_end[1] - 0.7), (lip_end[0], by - 30),
                         (-6, by - 30), (-6, -1.4), (ax, -1.4)])
    pit0, pit1, pit_floor = lip_end[0], lip_end[0] + PIT_WIDTH, -17.5
    far = by - 1.0
    lv.top('PitFloor', pit0, pit1, pit_floor, 1.0)
    lv.spikes('PitSpikes', pit1 - 0.25, pit_floor + 2.8, 3.0, 180)
    lv.solid('PitWallRight', pit1 + 0.5, (far + pit_floor) / 2 - 0.25, 1.0, far - pit_floor + 0.5, zone=False)
    lv.top('FarPlatform', pit1, pit1 + 10.0, far, 1.5)
    lv.top('BouncyPad', pit1 + 1.5, pit1 + 4.5, far + 0.3, 0.3, style='bouncy', bounciness=0.75)
    low = far - 3.0
    step_x = pit1 + 10.0
    lv.top('StepDown', step_x, step_x + 1.5, far - 1.5, 1.5)
    end = step_x + 19.0
    lv.top('RunOut', step_x + 1.5, end, low, 1.5)
    lv.mass('PitMass', [(pit0, pit_floor - 0.9), (end + 1, pit_floor - 0.9), (end + 1, -45), (pit0, -45)])
    lv.mass('FarMass', [(pit1, far - 1.4), (step_x, far - 1.4), (step_x, low - 1.4), (pit1, low - 1.4)])
    lv.top('Gravel', step_x + 3.5, step_x + 8.5, low + 0.2, 0.4, style='sand', layer='Dusty')
    lv.net('StickyNet', step_x + 13.0, low)
    lv.solid('EndWall', end + 0.5, low + 4.0, 1.0, 9.5, zone=False)
    lv.deco('GoalFlag', end - 2.3, low, 'level/flag', -4)
    lv.deco('FarLamp', pit1 + 9.0, far, 'level/lamp')
    lv.deco('RunOutLamp', step_x + 10.5, low, 'level/lamp')
    lv.tufts(pit1 + 0.5, pit1 + 3.5, far, 3, every=1.2)
    lv.tufts(step_x + 9.0, end - 3.5, low, 4)
    return lv.write(start, (-7.0, end + 1.0, 5.0, pit_floor - 1.5),
                    ((pit0 + end) / 2, -14.0, end - pit0 + 2, 9.0))


def ledge_tower():
    """A shaft between two walls: four ledges tilted toward their open ends, bouncy pegs between
    them, spikes on the right wall and a sticky net on the floor."""
    lv = Level('LEDGE TOWER', 'LedgeTower')
    start = lv.start()
    left, right, bottom = -6.0, 22.0, -26.0
    lv.solid('LeftWall', left - 0.5, (6 + bottom) / 2, 1.0, 6 - bottom + 1, zone=False)
    lv.solid('RightWall', right + 0.5, (4 + bottom) / 2, 1.0, 4 - bottom + 1, zone=False)
    t = LEDGE_TILT
    for name, x0, x1, y, tilt in (('Ledge1', 12.0, 22.0, -5.0, t), ('Ledge2', -6.0, 9.0, -10.0, -t),
                                  ('Ledge3', 7.0, 22.0, -15.0, t), ('Ledge4', -6.0, 11.0, -20.0, -t)):
        lv.solid(name, (x0 + x1) / 2, y - 0.4, (x1 - x0) / math.cos(math.radians(tilt)), 0.8, rot=tilt,
                 style='ice', friction=LEDGE_FRICTION)
    lv.spikes('WallSpikes', right - 0.2, -11.2, 3.2, 180)
    for i, (x, y) in enumerate(((7.5, -2.5), (4.0, -7.0), (14.0, -12.0), (10.0, -17.5), (17.0, -22.5))):
        lv.ground.append(obj('Peg%d' % (i + 1), (x, y), [{'type': 'CircleCollider2D', 'radius': 0.45, 'bounciness': 0.5},
                                                         renderer('level/peg', 1)], tag='PLATFORM', layer='GROUND'))
    lv.top('Floor', left, right, bottom, 1.5)
    lv.top('Dust', 1.0, 9.0, bottom + 0.2, 0.4, style='sand', layer='Dusty')
    lv.net('StickyNet', 14.5, bottom)
    lv.mass('TowerBack', [(left, 6), (right, 4), (right, bottom), (left, bottom)])
    lv.deco('GoalFlag', -3.0, bottom, 'level/flag', -4)
    for i, (x, y) in enumerate(((20.0, -5.0), (-4.5, -10.0), (20.0, -15.0), (-4.5, -20.0))):
        lv.deco('LedgeLamp%d' % i, x, y + 0.05, 'level/lamp')
    lv.tufts(9.5, 13.5, bottom, 5, every=1.4)
    # The shaft's back wall sits behind the ledges, in front of the sky.
    lv.masses[-1]['components'][0]['sortingOrder'] = -20
    return lv.write(start, (-7.0, 23.0, 6.0, bottom - 1.5), ((left + right) / 2, bottom + 4.5, right - left, 9.0))


def main():
    os.makedirs(OUT, exist_ok=True)
    shared_sprites()
    files = [simple_stairs(), long_ramp(), ledge_tower()]
    with open(os.path.join(OUT, 'LevelSprites.json'), 'w') as f:
        json.dump({'version': 1, 'sprites': SPRITES}, f, indent=1)
        f.write('\n')
    with open(os.path.join(OUT, 'MapManager.json'), 'w') as f:
        json.dump({'version': 1, 'name': 'MapManager', 'active': False,
                   'components': [{'type': 'MapManager', 'Maps': ['levels/' + n for n in files]}]}, f, indent=1)
        f.write('\n')
    print('wrote %d levels, %d sprites' % (len(files), len(SPRITES)))


if __name__ == '__main__':
    main()
