"""Builds one level template: static pieces tagged PLATFORM with their ground zones, hazards,
masses, decoration, the backdrop, and the root with MapConfigScript and LevelBounds."""
import json
import math
import os
import random

from level_sprites import PAL, block_sprite, mass_sprite, net_sprite, poly, r2, spikes_sprite, sprite

ASPECT = 16 / 9
# How far above a surface the body still counts as on the ground. Thin zones also keep the number
# of sensor contacts (every bone shape against every zone it overlaps) low.
ZONE_DEPTH = 0.5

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
        self.pickups = []

    def coin(self, x, y, value=5):
        """A coin pickup. Pickups have no colliders: they test their area with an overlap query, so
        they leave the simulation (and every attempt's result) as it was."""
        self.pickups.append(obj('Coin%d' % len(self.pickups), (x, y), [
            renderer('level/coin', 3),
            {'type': 'AudioSource', 'clip': 'coin'},
            {'type': 'CoinAnim', 'NumberCoinGet': value, 'radius': 0.35, 'time': 0.7, 'ease': 'inQuad', 'coin': 'coin'}]))

    def gift(self, x, y):
        """A gift box pickup resting at (x, y); it sparkles when collected."""
        sparkle = obj('Sparkle', None, [{
            'type': 'ParticleSystem', 'duration': 0.3, 'looping': False, 'playOnAwake': False,
            'startLifetime': [0.3, 0.55], 'startSpeed': [1.5, 3.5], 'startSize': [0.08, 0.18],
            'gravityModifier': 0.2, 'rateOverTime': 0, 'bursts': [{'time': 0, 'count': 14}], 'maxParticles': 14,
            'shape': {'type': 'circle', 'radius': 0.2}, 'sortingOrder': 201,
            'colorOverLifetime': [{'time': 0, 'color': '#ffe27aff'}, {'time': 1, 'color': '#ff9f3300'}]}])
        self.pickups.append(obj('Gift%d' % len(self.pickups), (x, y + 0.33), [
            renderer('level/gift', 3),
            {'type': 'AudioSource', 'clip': 'coin', 'pitch': 0.8},
            {'type': 'GiftGamePlay', 'size': [0.8, 0.66], 'effGift': 'Sparkle'}], children=[sparkle]))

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

    def write(self, out, start, frame, end_zone):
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
                obj('Decor', children=self.decor), obj('Pickups', children=self.pickups),
            ],
        }
        with open(os.path.join(out, self.file + '.json'), 'w') as f:
            json.dump(root, f, indent=1)
            f.write('\n')
        return self.file
