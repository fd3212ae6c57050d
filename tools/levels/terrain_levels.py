"""Terrain levels: stairs with landings, pits, jumps, bowls, bumps, bridges and tracks. Each one
starts on the shared start platform, ends against a tall wall and keeps its hazards upright or on
walls (a body never rests on a stopper), so every pose and vehicle comes to rest inside it."""
import math

from level_builder import Level

# Thickness of the blocks that make a drawn track.
TRACK_THICK = 0.8


def plank(lv, name, a, b, thick=TRACK_THICK, **kw):
    """A block whose top face runs from a to b (a little longer, so neighbours meet without a notch)."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    nx, ny = dy / length, -dx / length  # unit normal pointing down
    lv.solid(name, (a[0] + b[0]) / 2 + nx * thick / 2, (a[1] + b[1]) / 2 + ny * thick / 2, length + 0.06, thick,
             rot=math.degrees(math.atan2(dy, dx)), **kw)


def track(lv, name, points, **kw):
    for i, (a, b) in enumerate(zip(points, points[1:])):
        plank(lv, '%s%d' % (name, i + 1), a, b, **kw)


def under(points, bottom, depth=0.6):
    """The outline of the ground below a drawn surface."""
    return [(x, y - depth) for x, y in points] + [(points[-1][0], bottom), (points[0][0], bottom)]


def start_mass(lv, bottom):
    lv.solid('BackWall', -6.5, 1.25, 1.0, 5.5, zone=False)
    lv.mass('StartMass', [(-6.0, -1.4), (1.5, -1.4), (1.5, bottom), (-6.0, bottom)])


def finish(lv, end, floor, net_x, flag_dx=2.0, wall_h=9.5):
    """The goal end: a sticky net on the floor, a tall end wall and the flag."""
    lv.net('StickyNet', net_x, floor)
    lv.solid('EndWall', end + 0.5, floor + wall_h / 2 - 0.75, 1.0, wall_h, zone=False)
    lv.deco('GoalFlag', end - flag_dx, floor, 'level/flag', -4)


def grand_stairs(out):
    """Three flights of steps with a resting landing between each, down to a floor with sand and a net."""
    lv = Level('GRAND STAIRS', 'GrandStairs')
    start = lv.start()
    bottom = -40.0
    start_mass(lv, bottom)
    run, rise, landing = 1.1, 0.7, 3.6
    x, y = 1.5, 0.0
    outline = [(1.5, -1.4)]
    for flight in range(3):
        for i in range(5):
            y -= rise
            lv.top('Flight%dStep%d' % (flight + 1, i + 1), x, x + run, y, rise)
            outline += [(x + 0.05, y - rise + 0.1), (x + run, y - rise + 0.1)]
            if i == 2:
                lv.coin(x + run / 2, y + 1.0)
            x += run
        if flight < 2:
            y -= rise
            lv.top('Landing%d' % (flight + 1), x, x + landing, y, rise)
            outline += [(x + 0.05, y - rise + 0.1), (x + landing, y - rise + 0.1)]
            lv.deco('LandingLamp%d' % (flight + 1), x + landing - 0.6, y, 'level/lamp')
            lv.coin(x + landing / 2, y + 0.9)
            x += landing
    floor, foot = y - rise, x
    end = foot + 20.0
    lv.mass('StairMass', outline + [(foot, bottom), (1.5, bottom)])
    lv.top('Floor', foot, end, floor, 1.5)
    lv.mass('FloorMass', [(foot, floor - 1.4), (end + 1, floor - 1.4), (end + 1, bottom), (foot, bottom)])
    lv.top('Sand', foot + 2.5, foot + 7.5, floor + 0.2, 0.4, style='sand', layer='Dusty')
    lv.spikes('WallSpikes', end - 0.2, floor + 5.0, 3.0, 180)
    finish(lv, end, floor, foot + 13.0)
    lv.tufts(foot + 8.0, end - 3.0, floor, 11)
    for dx in (4.0, 10.0):
        lv.coin(foot + dx, floor + 0.8)
    lv.gift(foot + 16.0, floor)
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, floor - 1.5),
                    ((foot + end) / 2, floor + 2.6, end - foot + 2, 5.2))


def pit_field(out):
    """A run of flat pillars with sandy pits between them; the last pit holds a net."""
    lv = Level('PIT FIELD', 'PitField')
    start = lv.start()
    bottom = -40.0
    start_mass(lv, bottom)
    top, pit_floor = -2.0, -6.5
    lv.top('Runway', 1.5, 6.0, top, top - pit_floor)
    lv.mass('RunwayMass', [(1.5, top - 1.4), (6.0, top - 1.4), (6.0, bottom), (1.5, bottom)])
    x = 6.0
    pillars = []
    for i, (gap, width) in enumerate(((2.6, 3.0), (3.0, 2.6), (3.4, 3.0), (3.0, 2.4), (3.6, 6.0))):
        lv.top('Pit%d' % (i + 1), x, x + gap, pit_floor, 1.5, style='sand' if i % 2 == 0 else 'rock',
               layer='Dusty' if i % 2 == 0 else 'GROUND')
        lv.coin(x + gap / 2, pit_floor + 1.4)
        x += gap
        lv.top('Pillar%d' % (i + 1), x, x + width, top, top - pit_floor)
        lv.mass('PillarMass%d' % (i + 1), [(x, top - 1.4), (x + width, top - 1.4), (x + width, bottom), (x, bottom)])
        pillars.append((x, x + width))
        x += width
    lv.mass('PitMass', [(6.0, pit_floor - 1.4), (x, pit_floor - 1.4), (x, bottom), (6.0, bottom)])
    end = x
    finish(lv, end, top, end - 3.5, flag_dx=1.2)
    lv.spikes('WallSpikes', end - 0.2, top + 5.0, 3.0, 180)
    lv.deco('RunwayLamp', 4.5, top, 'level/lamp')
    for i, (a, b) in enumerate(pillars[:-1]):
        lv.coin((a + b) / 2, top + 1.2)
    lv.tufts(pillars[-1][0], pillars[-1][0] + 2.0, top, 12, every=1.0)
    lv.gift(pillars[-1][0] + 1.0, top)
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, pit_floor - 1.5),
                    ((6.0 + end) / 2, pit_floor + 2.5, end - 6.0 + 2, 6.0))


def pyramid(out):
    """A sunken run-up to a stepped pyramid: a body thrown short bounces back off the rising steps,
    one thrown well goes over the summit and tumbles down the long far side."""
    lv = Level('PYRAMID', 'Pyramid')
    start = lv.start()
    bottom = -40.0
    start_mass(lv, bottom)
    low = -3.0
    lv.top('Trench', 1.5, 7.0, low, 1.5)
    lv.solid('TrenchWall', 1.25, (low - 1.5) / 2, 0.5, -low - 1.5, zone=False)
    lv.top('TrenchSand', 2.0, 6.5, low + 0.2, 0.4, style='sand', layer='Dusty')
    outline = [(1.5, low - 0.9), (7.0, low - 0.9)]
    x, y, run, rise = 7.0, low, 1.2, 0.8
    for i in range(5):
        y += rise
        lv.top('UpStep%d' % (i + 1), x, x + run, y, y - low + 1.5)
        outline += [(x, y - 0.3), (x + run - 0.05, y - 0.3)]
        x += run
    summit = y
    lv.top('Summit', x, x + 2.4, summit, summit - low + 1.5)
    lv.deco('SummitLamp', x + 1.2, summit, 'level/lamp')
    lv.coin(x + 1.2, summit + 1.0)
    x += 2.4
    outline += [(x, summit - 0.3)]
    for i in range(10):
        y -= rise
        lv.top('DownStep%d' % (i + 1), x, x + run, y, rise)
        outline += [(x + 0.05, y - 0.3), (x + run, y - 0.3)]
        if i % 3 == 1:
            lv.coin(x + run / 2, y + 1.0)
        x += run
    floor, foot = y - rise, x
    end = foot + 14.0
    lv.mass('PyramidMass', outline + [(foot, bottom), (1.5, bottom)])
    lv.top('Floor', foot, end, floor, 1.5)
    lv.mass('FloorMass', [(foot, floor - 1.4), (end + 1, floor - 1.4), (end + 1, bottom), (foot, bottom)])
    lv.top('Sand', foot + 1.5, foot + 5.5, floor + 0.2, 0.4, style='sand', layer='Dusty')
    lv.spikes('WallSpikes', end - 0.2, floor + 5.0, 3.0, 180)
    finish(lv, end, floor, foot + 9.0)
    lv.tufts(foot + 6.0, end - 3.0, floor, 13)
    lv.coin(4.5, low + 1.0)
    lv.gift(foot + 11.5, floor)
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, floor - 1.5),
                    ((foot + end) / 2 - 4, floor + 3.0, end - foot + 8, 6.0))


def half_pipe(out):
    """A deep round bowl straight off the start: the body swings from side to side and settles at
    the bottom, or clears the far rim onto a platform with a net."""
    lv = Level('HALF PIPE', 'HalfPipe')
    start = lv.start()
    bottom = -40.0
    start_mass(lv, bottom)
    cx, cy, r = 11.5, 0.0, 10.0
    bowl = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in range(180, 361, 12)]
    track(lv, 'Pipe', bowl, friction=0.35)
    lv.mass('PipeMass', under(bowl, bottom, 0.5))
    rim = bowl[-1][0]
    low = cy - r
    lv.top('PipeSand', cx - 1.5, cx + 1.5, low + 0.15, 0.4, style='sand', layer='Dusty')
    end = rim + 9.0
    lv.top('FarDeck', rim, end, 0.0, 1.5)
    lv.mass('DeckMass', [(rim, -1.4), (end + 1, -1.4), (end + 1, bottom), (rim, bottom)])
    lv.spikes('WallSpikes', end - 0.2, 4.5, 3.0, 180)
    finish(lv, end, 0.0, rim + 4.5)
    lv.deco('RimLamp', rim + 1.0, 0.0, 'level/lamp')
    lv.tufts(rim + 5.5, end - 2.5, 0.0, 14, every=1.2)
    for a in (210, 240, 270, 300, 330):
        lv.coin(cx + (r - 1.2) * math.cos(math.radians(a)), cy + (r - 1.2) * math.sin(math.radians(a)))
    lv.gift(rim + 2.5, 0.0)
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, low - 1.5), (cx, low + 3.0, 2 * r, 6.0))


def spiral_ledges(out):
    """A shaft of flat ledges from alternate walls, each lower than the last, down to a sandy floor."""
    lv = Level('SPIRAL LEDGES', 'SpiralLedges')
    start = lv.start()
    left, right, floor = -6.0, 21.0, -22.0
    lv.solid('LeftWall', left - 0.5, (6 + floor) / 2, 1.0, 6 - floor + 1, zone=False)
    lv.solid('RightWall', right + 0.5, (5 + floor) / 2, 1.0, 5 - floor + 1, zone=False)
    ledges = (('Ledge1', 11.0, right, -4.0), ('Ledge2', left, 8.0, -8.5), ('Ledge3', 11.0, right, -13.0),
              ('Ledge4', left, 7.0, -17.5))
    for name, x0, x1, y in ledges:
        lv.top(name, x0, x1, y, 0.8)
        lamp_x = x1 - 1.0 if x0 > left else x0 + 1.0
        lv.deco(name + 'Lamp', lamp_x, y, 'level/lamp')
        lv.coin((x0 + x1) / 2, y + 0.9)
    lv.top('Floor', left, right, floor, 1.5)
    lv.top('Sand', 2.0, 10.0, floor + 0.2, 0.4, style='sand', layer='Dusty')
    lv.spikes('WallSpikes', right - 0.2, -8.5, 3.0, 180)
    lv.net('StickyNet', 14.5, floor)
    lv.mass('ShaftBack', [(left, 6), (right, 5), (right, floor), (left, floor)])
    lv.masses[-1]['components'][0]['sortingOrder'] = -20
    lv.deco('GoalFlag', -3.5, floor, 'level/flag', -4)
    lv.tufts(10.5, 13.5, floor, 15, every=1.2)
    for x, y in ((9.5, -6.0), (9.5, -15.0)):
        lv.coin(x, y)
    lv.gift(17.5, floor)
    return lv.write(out, start, (-7.0, right + 1.0, 6.0, floor - 1.5), ((left + right) / 2, floor + 4.5, right - left, 9.0))


def mogul_run(out):
    """A long slope of round bumps that bounce a tumbling body; a flat out-run at the foot."""
    lv = Level('MOGUL RUN', 'MogulRun')
    start = lv.start()
    bottom = -45.0
    start_mass(lv, bottom)
    slope = [(1.5 + i * 0.5, -0.4 - i * 0.15 + 0.65 * math.sin(i * 0.5 * 2 * math.pi / 5.0))
             for i in range(73)]
    slope[0] = (1.5, 0.0)
    track(lv, 'Mogul', slope, friction=0.5)
    lv.mass('MogulMass', under(slope, bottom))
    foot = slope[-1]
    floor, end = foot[1] - 0.5, foot[0] + 14.0
    lv.top('OutRun', foot[0], end, floor, 1.5)
    lv.solid('FootStep', foot[0] - 0.1, floor - 0.2, 0.4, 0.4, zone=False)
    lv.mass('OutRunMass', [(foot[0], floor - 1.4), (end + 1, floor - 1.4), (end + 1, bottom), (foot[0], bottom)])
    lv.top('Sand', foot[0] + 1.5, foot[0] + 5.5, floor + 0.2, 0.4, style='sand', layer='Dusty')
    lv.spikes('WallSpikes', end - 0.2, floor + 5.0, 3.0, 180)
    finish(lv, end, floor, foot[0] + 9.0)
    lv.tufts(foot[0] + 6.0, end - 3.0, floor, 16)
    for i in (8, 18, 28, 40, 54, 64):
        lv.coin(slope[i][0], slope[i][1] + 1.3)
    lv.gift(foot[0] + 11.5, floor)
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, floor - 1.5),
                    ((foot[0] + end) / 2 - 6, floor + 3.0, end - foot[0] + 12, 6.0))


def trampoline_cliff(out):
    """A sheer drop off the start onto a basin of bouncy pads, then a floor to the goal."""
    lv = Level('TRAMPOLINE CLIFF', 'TrampolineCliff')
    start = lv.start()
    bottom = -45.0
    start_mass(lv, bottom)
    lv.solid('CliffFace', 1.0, -7.375, 1.0, 13.25, zone=False)
    floor = -14.0
    lv.top('BasinFloor', 1.5, 40.0, floor, 1.5)
    lv.mass('BasinMass', [(1.5, floor - 1.4), (41.0, floor - 1.4), (41.0, bottom), (1.5, bottom)])
    for i, x in enumerate((4.0, 10.0, 16.0)):
        lv.top('Trampoline%d' % (i + 1), x, x + 3.0, floor + 0.6, 0.6, style='bouncy', bounciness=0.7)
        lv.coin(x + 1.5, floor + 4.0 + i)
    lv.top('Sand', 22.0, 27.0, floor + 0.2, 0.4, style='sand', layer='Dusty')
    end = 40.0
    lv.spikes('CliffSpikes', 1.7, -8.0, 3.0, 0)
    lv.spikes('WallSpikes', end - 0.2, floor + 5.0, 3.0, 180)
    finish(lv, end, floor, 32.0)
    lv.deco('CliffLamp', -1.0, 0.0, 'level/lamp')
    lv.tufts(27.5, end - 3.0, floor, 17)
    lv.coin(24.5, floor + 0.8)
    lv.gift(36.0, floor)
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, floor - 1.5), (20.0, floor + 3.0, 38.0, 6.0))


def narrow_corridor(out):
    """A low corridor with baffles hanging from the ceiling and rising from the floor: the body
    ricochets between them."""
    lv = Level('NARROW CORRIDOR', 'NarrowCorridor')
    start = lv.start()
    bottom = -40.0
    start_mass(lv, bottom)
    floor, ceil, end = -1.5, 4.5, 42.0
    lv.top('Floor', 1.5, end, floor, 1.5)
    lv.solid('StartStep', 1.3, -0.75, 0.4, 1.5, zone=False)
    lv.mass('FloorMass', [(1.5, floor - 1.4), (end + 1, floor - 1.4), (end + 1, bottom), (1.5, bottom)])
    lv.solid('Ceiling', (4.0 + end + 1) / 2, ceil + 0.6, end + 1 - 4.0, 1.2, zone=False)
    for i, x in enumerate((11.0, 23.0, 35.0)):
        lv.solid('Baffle%d' % (i + 1), x, ceil - 1.1, 0.8, 2.2, zone=False)
        lv.coin(x, floor + 1.2)
    for i, x in enumerate((17.0, 29.0)):
        lv.top('Hump%d' % (i + 1), x - 1.0, x + 1.0, floor + 1.0, 1.0)
        lv.coin(x, floor + 2.8)
    lv.spikes('CeilingSpikes', 17.0, ceil - 0.2, 3.0, 270)
    lv.top('Sand', 5.0, 9.0, floor + 0.2, 0.4, style='sand', layer='Dusty')
    finish(lv, end, floor, 39.0, flag_dx=1.2, wall_h=8.0)
    for i, x in enumerate((7.0, 20.0, 32.0)):
        lv.deco('CorridorLamp%d' % i, x, floor, 'level/lamp')
    lv.tufts(23.5, 28.0, floor, 18)
    lv.gift(36.5, floor)
    return lv.write(out, start, (-7.0, end + 1.0, 6.0, floor - 1.5), (end / 2, floor + 3.0, end, 6.0))


def downhill_track(out):
    """A long smooth downhill built for vehicles, with two kickers that throw them over dips."""
    lv = Level('DOWNHILL TRACK', 'DownhillTrack')
    start = lv.start()
    bottom = -45.0
    start_mass(lv, bottom)
    road = [(1.5, 0.0), (8.0, -2.4), (14.0, -4.6), (16.5, -4.3), (18.0, -5.6), (22.0, -7.2), (30.0, -9.8),
            (33.0, -9.5), (34.5, -10.9), (40.0, -12.6), (48.0, -14.2), (56.0, -14.6)]
    track(lv, 'Road', road, friction=0.7)
    lv.mass('RoadMass', under(road, bottom))
    floor, end = road[-1][1], road[-1][0] + 8.0
    lv.top('Finish', road[-1][0], end, floor, 1.5)
    lv.mass('FinishMass', [(road[-1][0], floor - 1.4), (end + 1, floor - 1.4), (end + 1, bottom), (road[-1][0], bottom)])
    # Sand laid along the last slope, its top a little above the road's.
    plank(lv, 'Sand', (42.0, -12.75), (46.0, -13.55), thick=0.4, style='sand', layer='Dusty')
    lv.spikes('WallSpikes', end - 0.2, floor + 5.0, 3.0, 180)
    finish(lv, end, floor, end - 3.5, flag_dx=1.2)
    for i, (x, y) in enumerate(road[1:-1:2]):
        lv.deco('TrackLamp%d' % i, x, y, 'level/lamp')
    for x, y in ((17.0, -2.8), (19.5, -3.8), (33.5, -8.0), (36.0, -8.8), (26.0, -7.6), (50.0, -13.3)):
        lv.coin(x, y)
    lv.gift(end - 6.0, floor)
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, floor - 1.5), ((road[5][0] + end) / 2, floor + 3.0, end - 20, 6.0))


def rolling_hills(out):
    """Gentle hills one after another, each a little lower, to a valley with the goal."""
    lv = Level('ROLLING HILLS', 'RollingHills')
    start = lv.start()
    bottom = -45.0
    start_mass(lv, bottom)
    hills = [(1.5 + i * 1.5, -1.0 - i * 0.12 - 1.6 * (1 - math.cos(i * 1.5 * 2 * math.pi / 12.0)))
             for i in range(33)]
    hills[0] = (1.5, 0.0)
    track(lv, 'Hill', hills, friction=0.6)
    lv.mass('HillMass', under(hills, bottom))
    x1, y1 = hills[-1]
    floor, end = y1, x1 + 8.0
    lv.top('Valley', x1, end, floor, 1.5)
    lv.mass('ValleyMass', [(x1, floor - 1.4), (end + 1, floor - 1.4), (end + 1, bottom), (x1, bottom)])
    lv.top('Sand', x1 + 0.5, x1 + 3.5, floor + 0.2, 0.4, style='sand', layer='Dusty')
    lv.spikes('WallSpikes', end - 0.2, floor + 5.0, 3.0, 180)
    finish(lv, end, floor, x1 + 5.0, flag_dx=1.2)
    for i in (4, 12, 20, 28):
        lv.deco('HillLamp%d' % i, hills[i][0], hills[i][1], 'level/lamp')
        lv.coin(hills[i][0] + 1.5, hills[i][1] + 1.5)
    lv.gift(end - 1.8, floor)
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, floor - 4.0), ((x1 + end) / 2 - 10, floor + 3.0, 30.0, 6.0))


def broken_bridge(out):
    """A bridge over a ravine with its middle fallen away: the broken ends hang down, a body that
    falls short lands on the ravine floor."""
    lv = Level('BROKEN BRIDGE', 'BrokenBridge')
    start = lv.start()
    bottom = -45.0
    start_mass(lv, bottom)
    deck, ravine = -0.3, -13.0
    near1, far0, far1 = 11.0, 19.0, 31.0
    lv.top('NearDeck', 1.5, near1, deck, 0.5)
    plank(lv, 'NearBroken', (near1, deck), (near1 + 2.2, deck - 1.6), thick=0.5)
    lv.top('FarDeck', far0, far1, deck, 0.5)
    plank(lv, 'FarBroken', (far0 - 1.8, deck - 1.2), (far0, deck), thick=0.5)
    for i, x in enumerate((5.0, 9.5, 23.5, 28.0)):
        lv.solid('Pier%d' % (i + 1), x, (deck - 0.5 + ravine) / 2, 0.6, deck - 0.5 - ravine, zone=False)
    lv.top('RavineFloor', 1.5, far1, ravine, 1.5)
    lv.mass('RavineMass', [(1.5, ravine - 1.4), (far1 + 5, ravine - 1.4), (far1 + 5, bottom), (1.5, bottom)])
    lv.solid('NearCliff', 1.0, (ravine - 1.4) / 2, 1.0, -(ravine - 1.4), zone=False)
    lv.top('RavineSand', 12.0, 17.0, ravine + 0.2, 0.4, style='sand', layer='Dusty')
    lv.net('RavineNet', 20.5, ravine)
    end = far1 + 4.0
    lv.top('FarCliff', far1, end, deck, deck - ravine)
    lv.mass('FarCliffMass', [(far1, deck - 0.9), (end + 1, deck - 0.9), (end + 1, ravine), (far1, ravine)])
    lv.spikes('WallSpikes', end - 0.2, deck + 5.0, 3.0, 180)
    lv.solid('EndWall', end + 0.5, deck + 4.0, 1.0, 9.5, zone=False)
    lv.deco('GoalFlag', end - 1.5, deck, 'level/flag', -4)
    for i, x in enumerate((3.0, 9.0, 21.0, 29.5)):
        lv.deco('BridgeLamp%d' % i, x, deck, 'level/lamp')
    for x, y in ((13.5, 1.5), (15.0, 2.0), (16.5, 1.5), (7.0, ravine + 0.8), (26.0, ravine + 0.8)):
        lv.coin(x, y)
    lv.gift(end - 3.0, deck)
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, ravine - 1.5), (16.0, ravine + 3.0, 30.0, 6.0))



def stepping_stones(out):
    """Stone columns, each lower than the last, standing in a sandy basin: a body hops from one to
    the next or drops between them."""
    lv = Level('STEPPING STONES', 'SteppingStones')
    start = lv.start()
    bottom = -40.0
    start_mass(lv, bottom)
    basin = -9.0
    lv.solid('StartFace', 1.25, (basin - 1.5) / 2, 0.5, -basin - 1.5, zone=False)
    x = 1.5
    for i in range(6):
        x += 2.6
        top = -1.0 - i * 1.0
        lv.top('Stone%d' % (i + 1), x, x + 1.6, top, top - basin)
        lv.mass('StoneMass%d' % (i + 1), [(x, top - 0.5), (x + 1.6, top - 0.5), (x + 1.6, basin), (x, basin)])
        lv.coin(x - 1.3, top + 1.5)
        x += 1.6
    lv.top('Basin', 1.5, x + 2.0, basin, 1.5, style='sand', layer='Dusty')
    deck, end = -6.5, x + 2.0 + 10.0
    lv.top('Deck', x + 2.0, end, deck, deck - basin + 1.5)
    lv.mass('BasinMass', [(1.5, basin - 1.4), (end + 1, basin - 1.4), (end + 1, bottom), (1.5, bottom)])
    lv.mass('DeckMass', [(x + 2.0, deck - 0.5), (end + 1, deck - 0.5), (end + 1, basin), (x + 2.0, basin)])
    lv.spikes('WallSpikes', end - 0.2, deck + 5.0, 3.0, 180)
    finish(lv, end, deck, end - 4.0, flag_dx=1.2)
    lv.tufts(x + 2.5, end - 5.0, deck, 19, every=1.4)
    lv.gift(end - 6.5, deck)
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, basin - 1.5), ((1.5 + end) / 2, basin + 3.0, end, 6.0))


def sawtooth(out):
    """A downhill of saw teeth: each slope ends in a sheer drop onto the next."""
    lv = Level('SAWTOOTH', 'Sawtooth')
    start = lv.start()
    bottom = -45.0
    start_mass(lv, bottom)
    x, y = 1.5, -0.6
    outline = [(1.5, -1.4)]
    for i in range(7):
        a, b = (x, y), (x + 4.0, y - 1.4)
        plank(lv, 'Tooth%d' % (i + 1), a, b, friction=0.5)
        nxt = y - 1.4 - 1.6
        lv.solid('Riser%d' % (i + 1), x + 4.0 - 0.25, (y - 1.4 - 0.8 + nxt) / 2, 0.5, y - 1.4 - 0.8 - nxt + 0.1, zone=False)
        outline += [(x, y - 0.6), (x + 4.0, y - 2.0)]
        lv.coin(x + 2.0, y + 0.6)
        x, y = x + 4.0, nxt
    floor, foot = y, x
    end = foot + 13.0
    lv.mass('ToothMass', outline + [(foot, bottom), (1.5, bottom)])
    lv.top('Floor', foot, end, floor, 1.5)
    lv.mass('FloorMass', [(foot, floor - 1.4), (end + 1, floor - 1.4), (end + 1, bottom), (foot, bottom)])
    lv.top('Sand', foot + 1.0, foot + 5.0, floor + 0.2, 0.4, style='sand', layer='Dusty')
    lv.spikes('WallSpikes', end - 0.2, floor + 5.0, 3.0, 180)
    finish(lv, end, floor, foot + 8.5)
    lv.tufts(foot + 5.5, end - 3.0, floor, 20)
    lv.gift(foot + 11.0, floor)
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, floor - 1.5), ((foot + end) / 2 - 6, floor + 3.0, end - foot + 12, 6.0))


def long_jump(out):
    """A short icy run-in to a take-off board, then a long sand pit: how far does the body fly?"""
    lv = Level('LONG JUMP', 'LongJump')
    start = lv.start()
    bottom = -40.0
    start_mass(lv, bottom)
    runin = [(1.5, 0.0), (8.0, -3.5), (11.0, -4.0), (13.0, -3.6)]
    track(lv, 'RunIn', runin, style='ice', friction=0.05)
    lv.mass('RunInMass', under(runin, bottom))
    pit = -7.0
    lv.solid('BoardFace', 13.0 - 0.25, (-4.4 + pit) / 2, 0.5, -4.4 - pit, zone=False)
    end = 40.0
    lv.top('JumpPit', 13.0, end, pit, 1.5, style='sand', layer='Dusty')
    lv.mass('PitMass', [(13.0, pit - 1.4), (end + 1, pit - 1.4), (end + 1, bottom), (13.0, bottom)])
    for i, x in enumerate(range(18, 38, 5)):
        lv.deco('Marker%d' % i, x, pit, 'level/lamp')
        lv.coin(x, pit + 2.0 + (i % 2))
    lv.spikes('WallSpikes', end - 0.2, pit + 5.0, 3.0, 180)
    finish(lv, end, pit, end - 2.5, flag_dx=1.0)
    lv.gift(end - 4.5, pit)
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, pit - 1.5), ((13.0 + end) / 2, pit + 3.0, end - 13.0, 6.0))


def tabletops(out):
    """A downhill with two flat-topped jumps: fly off each table and land on its far slope."""
    lv = Level('TABLETOPS', 'Tabletops')
    start = lv.start()
    bottom = -45.0
    start_mass(lv, bottom)
    road = [(1.5, 0.0), (7.0, -3.0), (9.0, -3.2), (11.5, -1.8), (15.5, -1.8), (19.5, -5.5), (23.0, -6.8),
            (25.5, -5.4), (29.5, -5.4), (33.5, -9.0), (38.0, -10.2)]
    track(lv, 'Road', road, friction=0.7)
    lv.mass('RoadMass', under(road, bottom))
    floor, end = road[-1][1], road[-1][0] + 9.0
    lv.top('Finish', road[-1][0], end, floor, 1.5)
    lv.mass('FinishMass', [(road[-1][0], floor - 1.4), (end + 1, floor - 1.4), (end + 1, bottom), (road[-1][0], bottom)])
    lv.top('Sand', road[-1][0] + 0.5, road[-1][0] + 4.0, floor + 0.2, 0.4, style='sand', layer='Dusty')
    lv.spikes('WallSpikes', end - 0.2, floor + 5.0, 3.0, 180)
    finish(lv, end, floor, end - 3.5, flag_dx=1.2)
    for i, (x0, x1, y) in enumerate(((11.5, 15.5, -1.8), (25.5, 29.5, -5.4))):
        lv.deco('TableLamp%d' % i, (x0 + x1) / 2, y, 'level/lamp')
        for dx in (0.8, 2.0, 3.2):
            lv.coin(x0 + dx, y + 2.2)
    lv.gift(end - 6.0, floor + 0.2)  # on the sand
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, floor - 1.5), ((9.0 + end) / 2, floor + 3.0, end - 9.0, 6.0))


def valley(out):
    """A long slope down into a valley and up the far side to a deck: a body rolls back and forth
    along the valley floor before it settles."""
    lv = Level('THE VALLEY', 'TheValley')
    start = lv.start()
    bottom = -45.0
    start_mass(lv, bottom)
    ground = [(1.5, 0.0), (6.0, -3.5), (11.0, -7.5), (15.0, -9.6), (18.0, -10.0), (21.0, -9.6), (25.0, -7.6),
              (29.0, -4.8), (32.0, -3.6)]
    track(lv, 'Valley', ground, friction=0.45)
    lv.mass('ValleyMass', under(ground, bottom))
    lv.top('ValleySand', 16.0, 20.0, -9.8, 0.4, style='sand', layer='Dusty')
    deck, x1 = ground[-1][1], ground[-1][0]
    end = x1 + 8.0
    lv.top('Deck', x1, end, deck, 1.5)
    lv.mass('DeckMass', [(x1, deck - 1.4), (end + 1, deck - 1.4), (end + 1, bottom), (x1, bottom)])
    lv.spikes('WallSpikes', end - 0.2, deck + 5.0, 3.0, 180)
    finish(lv, end, deck, end - 3.5, flag_dx=1.2)
    for x, y in ground[2:-1:2]:
        lv.coin(x, y + 1.2)
    lv.deco('DeckLamp', x1 + 1.0, deck, 'level/lamp')
    lv.gift(x1 + 2.5, deck)
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, -11.5), (17.0, -7.0, 30.0, 6.0))


def overhang(out):
    """A low floor under a long roof, with bouncy pads that throw the body up into it."""
    lv = Level('OVERHANG', 'Overhang')
    start = lv.start()
    bottom = -40.0
    start_mass(lv, bottom)
    floor, roof, end = -4.0, 3.0, 34.0
    lv.solid('StartFace', 1.25, (floor - 1.5) / 2, 0.5, -floor - 1.5, zone=False)
    lv.top('Floor', 1.5, end, floor, 1.5)
    lv.mass('FloorMass', [(1.5, floor - 1.4), (end + 1, floor - 1.4), (end + 1, bottom), (1.5, bottom)])
    lv.solid('Roof', 16.0, roof + 1.0, 20.0, 2.0, zone=False)
    lv.mass('RoofMass', [(6.0, roof + 2.0), (26.0, roof + 2.0), (24.0, roof + 4.5), (8.0, roof + 4.5)])
    for i, x in enumerate((7.0, 14.0, 21.0)):
        lv.top('Pad%d' % (i + 1), x, x + 2.4, floor + 0.5, 0.5, style='bouncy', bounciness=0.7)
        lv.coin(x + 1.2, roof - 1.2)
    lv.spikes('RoofSpikes', 18.0, roof - 0.2, 3.0, 270)
    lv.top('Sand', 26.0, 29.5, floor + 0.2, 0.4, style='sand', layer='Dusty')
    lv.spikes('WallSpikes', end - 0.2, floor + 5.0, 3.0, 180)
    finish(lv, end, floor, end - 3.0, flag_dx=1.2)
    lv.deco('FloorLamp', 4.0, floor, 'level/lamp')
    lv.tufts(10.0, 13.5, floor, 21, every=1.2)
    lv.gift(25.0, floor)
    return lv.write(out, start, (-7.0, end + 1.0, 7.5, floor - 1.5), (end / 2, floor + 3.0, end, 6.0))


def bumper_shaft(out):
    """A narrow shaft with bouncy walls right past the start: a short throw rattles down it; a
    long one clears it onto the deck beyond."""
    lv = Level('BUMPER SHAFT', 'BumperShaft')
    start = lv.start()
    bottom = -40.0
    start_mass(lv, bottom)
    x0, x1, floor = 1.5, 6.5, -14.0
    lv.solid('LeftBumper', x0 - 0.25, (floor - 1.5) / 2, 0.5, -floor - 1.5, style='bouncy', bounciness=0.6, zone=False)
    lv.solid('RightBumper', x1 + 0.25, (floor + 0.0) / 2, 0.5, -floor, style='bouncy', bounciness=0.6, zone=False)
    lv.top('ShaftFloor', x0, x1, floor, 1.5, style='sand', layer='Dusty')
    lv.mass('ShaftMass', [(x0, floor - 1.4), (x1, floor - 1.4), (x1, bottom), (x0, bottom)])
    end = 34.0
    lv.top('Deck', x1 + 0.5, end, 0.0, 1.5)
    lv.mass('DeckMass', [(x1 + 0.5, -0.5), (end + 1, -0.5), (end + 1, bottom), (x1 + 0.5, bottom)])
    for y in (-3.0, -7.0, -11.0):
        lv.coin((x0 + x1) / 2, y)
    lv.spikes('WallSpikes', end - 0.2, 5.0, 3.0, 180)
    lv.top('DeckSand', 12.0, 16.0, 0.2, 0.4, style='sand', layer='Dusty')
    finish(lv, end, 0.0, 24.0)
    lv.deco('DeckLamp', 8.0, 0.0, 'level/lamp')
    lv.tufts(17.0, 23.0, 0.0, 22)
    for x in (10.0, 19.0):
        lv.coin(x, 1.0)
    lv.gift(29.0, 0.0)
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, floor - 1.5), (end / 2, -8.0, end, 12.0))


LEVELS = (grand_stairs, pit_field, pyramid, half_pipe, spiral_ledges, mogul_run, trampoline_cliff,
          narrow_corridor, downhill_track, rolling_hills, broken_bridge, stepping_stones,
          sawtooth, long_jump, tabletops, valley, overhang, bumper_shaft)
