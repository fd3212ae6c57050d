#!/usr/bin/env python3
"""Writes the level templates, their sprites, the map manager template, the map list and the
built-in level table (map_list.py orders the slots):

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
import sys

from level_builder import Level, obj, renderer
import course_levels
import hazard_levels
import hazard_templates
import map_list
import terrain_levels
from level_sprites import SPRITES, shared_sprites

CONTENT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(os.path.dirname(__file__), '..', '..', 'content'))
OUT = os.path.join(CONTENT, 'templates', 'levels')
# Shapes the levels play by; override them for an experiment, e.g. TUNE=ramp=0.05,lip=12 (then
# run the content checker on the result).
TUNE = dict(kv.split('=') for kv in os.environ.get('TUNE', '').split(',') if kv)
RAMP_FRICTION = float(TUNE.get('ramp', 0.02))
LIP_ANGLE = float(TUNE.get('lip', 15))
PIT_WIDTH = float(TUNE.get('pit', 4))
# Steep and slick enough that a body never comes to a stop on a ledge and then slides on.
LEDGE_TILT = float(TUNE.get('tilt', 34))
LEDGE_FRICTION = float(TUNE.get('ledgef', 0.03))
# Units between a peg's centre and any ledge top: a peg closer than that is a bump a body hangs on.
PEG_CLEARANCE = 2.0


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
    # Coins hover over the stairs where a tumbling body passes, more on the floor; a gift on the far side of the net.
    for i in (2, 5, 8, 11, 14):
        lv.coin(1.5 + i * run + run / 2, -(i + 1) * rise + 1.0)
    for dx in (3.5, 5.0, 10.5):
        lv.coin(foot + dx, floor + 0.8)
    lv.gift(foot + 12.5, floor)
    return lv.write(OUT, start, (-7.0, end + 1.0, 5.0, floor - 1.5),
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
    # The rock under the lip is the pit's left wall: solid from the pit floor up into the lip slab,
    # so a body in the pit cannot slide in under the ramp.
    wall_top = lip_end[1] - 0.35
    lv.solid('PitWallLeft', pit0 - 0.5, (wall_top + pit_floor - 0.5) / 2, 1.0, wall_top - pit_floor + 0.5, zone=False)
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
    # Coins over the ramp (clear of the kicker), along the jump over the pit and on the far side; a gift on the run-out.
    for f in (0.2, 0.32, 0.6, 0.75, 0.9):
        lv.coin(ax + (bx - ax) * f - nx * 1.0, ay + (by - ay) * f - ny * 1.0)
    for x, y in ((pit0 + 1.0, lip_end[1] + 1.5), (pit0 + 2.5, lip_end[1] + 1.0), (pit1 + 6.5, far + 0.8),
                 (step_x + 4.0, low + 0.8)):
        lv.coin(x, y)
    lv.gift(step_x + 16.0, low)
    return lv.write(OUT, start, (-7.0, end + 1.0, 5.0, pit_floor - 1.5),
                    ((pit0 + end) / 2, -14.0, end - pit0 + 2, 9.0))


def ledge_tower():
    """A shaft between two walls: four steep icy ledges tilted toward their open ends, so a body
    slides off each one instead of pausing on it, bouncy pegs in the open shaft (clear of every
    ledge, so none forms a bump or a pocket), spikes on the right wall and a sticky net on the floor."""
    lv = Level('LEDGE TOWER', 'LedgeTower')
    start = lv.start()
    left, right, bottom = -6.0, 22.0, -26.0
    lv.solid('LeftWall', left - 0.5, (6 + bottom) / 2, 1.0, 6 - bottom + 1, zone=False)
    lv.solid('RightWall', right + 0.5, (4 + bottom) / 2, 1.0, 4 - bottom + 1, zone=False)
    t = LEDGE_TILT
    # Short steep ledges from alternate walls; each one's low end hangs over the next one's
    # side of the shaft, and the last one ends well above the floor (no wedge to get stuck in).
    ledges = (('Ledge1', 13.0, 22.0, -4.5, t), ('Ledge2', -6.0, 7.0, -11.0, -t),
              ('Ledge3', 9.0, 22.0, -16.0, t), ('Ledge4', -6.0, 5.0, -19.5, -t))
    surfaces = []
    for name, x0, x1, y, tilt in ledges:
        lv.solid(name, (x0 + x1) / 2, y - 0.4, (x1 - x0) / math.cos(math.radians(tilt)), 0.8, rot=tilt,
                 style='ice', friction=LEDGE_FRICTION)
        slope = math.tan(math.radians(tilt))
        surfaces.append(lambda x, x0=x0, x1=x1, y=y, slope=slope: y + (x - (x0 + x1) / 2) * slope)
        surfaces[-1].span = (x0, x1)
    lv.spikes('WallSpikes', right - 0.2, -6.0, 3.2, 180)
    pegs = ((8.0, -3.0), (4.0, -6.5), (14.0, -11.5), (15.0, -19.5), (17.0, -23.0))
    for i, (x, y) in enumerate(pegs):
        for (name, x0, x1, _, _), top in zip(ledges, surfaces):
            gap = _segment_distance((x, y), (x0, top(x0)), (x1, top(x1)))
            assert gap >= PEG_CLEARANCE, 'Peg%d is %.2f from %s' % (i + 1, gap, name)
        lv.ground.append(obj('Peg%d' % (i + 1), (x, y), [{'type': 'CircleCollider2D', 'radius': 0.45, 'bounciness': 0.5},
                                                         renderer('level/peg', 1)], tag='PLATFORM', layer='GROUND'))
    lv.top('Floor', left, right, bottom, 1.5)
    lv.top('Dust', 1.0, 9.0, bottom + 0.2, 0.4, style='sand', layer='Dusty')
    lv.net('StickyNet', 14.5, bottom)
    lv.mass('TowerBack', [(left, 6), (right, 4), (right, bottom), (left, bottom)])
    lv.deco('GoalFlag', -3.0, bottom, 'level/flag', -4)
    # Lamps stand on the high end of each ledge, by its wall.
    for i, (x, top) in enumerate(zip((20.5, -4.5, 20.5, -4.5), surfaces)):
        lv.deco('LedgeLamp%d' % i, x, top(x) + 0.05, 'level/lamp')
    lv.tufts(9.5, 13.5, bottom, 5, every=1.4)
    # Coins just above the ledges' low halves and in the shaft; a gift on the floor.
    for (name, x0, x1, _, tilt), top in zip(ledges, surfaces):
        for u in (0.55, 0.8):
            x = x0 + (x1 - x0) * (u if tilt < 0 else 1 - u)
            lv.coin(x, top(x) + 0.9)
    for x, y in ((11.0, -8.5), (6.0, -14.0), (10.0, -22.5)):
        lv.coin(x, y)
    lv.gift(6.0, bottom + 0.2)  # on the dust
    # The shaft's back wall sits behind the ledges, in front of the sky.
    lv.masses[-1]['components'][0]['sortingOrder'] = -20
    return lv.write(OUT, start, (-7.0, 23.0, 6.0, bottom - 1.5), ((left + right) / 2, bottom + 4.5, right - left, 9.0))


def menu_intro():
    """The menu's intro set, not a map: a flat run-up to a kicker over a gap. The intro vehicle
    starts at "IntroStart"; the trigger at "IntroFreeze", just past the kicker's lip, freezes it
    in the air. "Center" and sizeCam frame the shot."""
    lv = Level('MENU INTRO', 'MenuIntro')
    lv.top('RunUp', -12.0, 8.0, 0.0, 1.5)
    lv.solid('Kicker', 9.4, 0.25, 3.2, 0.8, rot=16)
    lv.mass('RunUpMass', [(-12.0, -1.4), (8.0, -1.4), (11.0, -0.6), (11.0, -30), (-12.0, -30)])
    lv.top('Landing', 17.0, 34.0, -2.0, 1.5)
    lv.mass('LandingMass', [(17.0, -3.4), (34.0, -3.4), (34.0, -30), (17.0, -30)])
    lv.deco('Lamp0', -6.0, 0.0, 'level/lamp')
    lv.deco('Lamp1', 3.0, 0.0, 'level/lamp')
    lv.deco('Flag', 22.0, -2.0, 'level/flag', -4)
    lv.tufts(-11.0, 7.0, 0.0, 7)
    lv.tufts(17.5, 33.0, -2.0, 8)
    name = lv.write(OUT, (-6.0, 0.0), (-8.0, 20.0, 7.0, -4.0), (25.0, -1.0, 10.0, 2.0))
    path = os.path.join(OUT, name + '.json')
    with open(path) as f:
        root = json.load(f)
    root['children'][:0] = [obj('IntroStart', (-1.5, 0.0)), obj('IntroFreeze', (13.0, 2.0))]
    with open(path, 'w') as f:
        json.dump(root, f, indent=1)
        f.write('\n')
    return name


def _segment_distance(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    u = max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy)))
    return math.hypot(p[0] - a[0] - u * dx, p[1] - a[1] - u * dy)


def main():
    os.makedirs(OUT, exist_ok=True)
    shared_sprites()
    # New levels are appended, so a template keeps its number; map_list.py orders the map slots.
    files = [simple_stairs(), long_ramp(), ledge_tower()] + [make(OUT) for make in course_levels.LEVELS]
    hazards = hazard_templates.write_all(CONTENT)
    files += [make(OUT) for make in hazard_levels.LEVELS]
    files += [make(OUT) for make in terrain_levels.LEVELS]
    menu_intro()
    with open(os.path.join(OUT, 'LevelSprites.json'), 'w') as f:
        json.dump({'version': 1, 'sprites': SPRITES}, f, indent=1)
        f.write('\n')
    with open(os.path.join(OUT, 'MapManager.json'), 'w') as f:
        json.dump({'version': 1, 'name': 'MapManager', 'active': False,
                   'components': [{'type': 'MapManager', 'Maps': ['levels/' + n for n in files]}]}, f, indent=1)
        f.write('\n')
    map_list.write(CONTENT, files, OUT)
    print('wrote %d levels, %d hazard templates, %d sprites' % (len(files), len(hazards), len(SPRITES)))


if __name__ == '__main__':
    main()
