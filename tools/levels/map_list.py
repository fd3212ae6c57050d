"""The map list's order: which level each map slot plays, at which price, and the built-in level
table that maps the slots to the level templates (content/maps.json, content/levels.json).

Templates are only ever appended (a template keeps its number); the slots are ordered here. Maps
0-2 stay first. Slots 3-37 run from easy to hard as measured by tools/levels/rank_levels.py (the
share of throws in every pose and charge, and of vehicle rides, that score, the median score, and
a step up for the hazard levels), with neighbouring slots of different kinds of level.
"""
import json
import os

# Level template files in slot order.
MAP_ORDER = [
    'SimpleStairs', 'LongRamp', 'LedgeTower',
    'Sawtooth', 'SkiJump', 'Switchback', 'SteepStairs', 'CliffDive', 'PegFall', 'SlideSteps',
    'TrampolineCliff', 'PendulumRun', 'BumperShaft', 'LongJump', 'StairPits', 'SpiralLedges',
    'DoubleDrop', 'Overhang', 'BounceHouse', 'HalfPipe', 'TheValley', 'PitField', 'LongStairs',
    'Tabletops', 'SteppingStones', 'GiantSteps', 'GunGallery', 'RollingHills', 'GrandStairs',
    'RocketAlley', 'MogulRun', 'Pyramid', 'BrokenBridge', 'DownhillTrack', 'ArrowCanyon',
    'NarrowCorridor', 'TntWarehouse', 'MeteorField',
]
# The slot order of stores written before they recorded theirs (the game moves a map's best score
# and level points to its new slot): the order in which the levels were added.
FORMER_ORDER = [
    'SimpleStairs', 'LongRamp', 'LedgeTower', 'LongStairs', 'SteepStairs', 'SlideSteps', 'GiantSteps',
    'DoubleDrop', 'StairPits', 'CliffDive', 'BounceHouse', 'PegFall', 'SkiJump', 'Switchback', 'GunGallery',
    'RocketAlley', 'TntWarehouse', 'ArrowCanyon', 'MeteorField', 'PendulumRun', 'GrandStairs', 'RollingHills',
    'DownhillTrack', 'TheValley', 'HalfPipe', 'SteppingStones', 'PitField', 'Tabletops', 'Pyramid', 'Sawtooth',
    'MogulRun', 'LongJump', 'NarrowCorridor', 'Overhang', 'SpiralLedges', 'TrampolineCliff', 'BumperShaft',
    'BrokenBridge',
]
# The kind of each level, so that neighbouring slots differ.
KINDS = {}
for kind, levels in (('stairs', 'SimpleStairs LongStairs SteepStairs GiantSteps StairPits SlideSteps GrandStairs Pyramid '
                                'Sawtooth'),
                     ('jump', 'LongRamp SkiJump DoubleDrop LongJump Tabletops HalfPipe MogulRun'),
                     ('shaft', 'LedgeTower Switchback PegFall SpiralLedges BumperShaft'),
                     ('drop', 'CliffDive TrampolineCliff PitField SteppingStones BrokenBridge BounceHouse'),
                     ('track', 'RollingHills DownhillTrack TheValley NarrowCorridor Overhang'),
                     ('hazard', 'GunGallery RocketAlley TntWarehouse ArrowCanyon MeteorField PendulumRun')):
    KINDS.update((level, kind) for level in levels.split())
# Coin price of each slot: the first map is free, then the price rises with the slot.
PRICES = [0, 500, 1200, 1600, 2000, 2500, 3000, 3600, 4200, 5000, 5800, 6600, 7500, 8500] + \
    [9500 + 1000 * i for i in range(5)] + [15000 + 1000 * i for i in range(19)]
# Slots that can also be earned by rewarded videos (the videos asked for grow with the slot).
UNLOCK_BY_VIDEO = [2, 5, 8, 11, 13, 16, 19, 22, 25, 28, 31, 34, 37]


def write(content, files, out):
    """files: the template files in template order (MapManager's list); out: their folder."""
    assert sorted(MAP_ORDER) == sorted(files) == sorted(KINDS), 'every level has exactly one slot and a kind'
    assert len(PRICES) == len(MAP_ORDER) and PRICES == sorted(set(PRICES)), 'prices rise with the slot'
    names = {}
    for f in files:
        with open(os.path.join(out, f + '.json')) as level:
            names[f] = json.load(level)['name']
    info = ',\n'.join('    {"level": %d, "prefab": %d}' % (k + 1, files.index(f) + 1) for k, f in enumerate(MAP_ORDER))
    with open(os.path.join(content, 'levels.json'), 'w') as t:
        t.write('{\n  "version": "1.0",\n  "info": [\n%s\n  ]\n}\n' % info)
    maps = ',\n'.join('  {"name": %s, "price": %d}' % (json.dumps(names[f]), p) for f, p in zip(MAP_ORDER, PRICES))
    former = json.dumps([names[f] for f in FORMER_ORDER])
    with open(os.path.join(content, 'maps.json'), 'w') as m:
        m.write('{\n "version": 1,\n "maps": [\n%s\n ],\n "unlockByVideo": %s,\n "formerOrder": %s\n}\n' % (
            maps, json.dumps(UNLOCK_BY_VIDEO), former))
