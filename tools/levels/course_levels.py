"""More courses without hazard props: stairs, ramps, drops, pits, ledges and bouncy pads in new
shapes and sizes. Each ends on a run-out with a dusty patch, a sticky net and an end wall, where the
body comes to rest.

Pickups sit where autoplay bodies pass (every pose at four charges, every vehicle): coins on the
common paths, a few for the far throws and the vehicles, and the gift where only a good throw ends
up (about one run in six to one in four)."""
import math

from level_builder import Level, obj, renderer


def run_out(lv, x0, floor, length, seed, thick=1.5):
    """A floor from x0 with a dusty patch, a sticky net and an end wall; returns the end x."""
    end = x0 + length
    lv.top('RunOut', x0, end, floor, thick)
    lv.mass('RunOutMass', [(x0, floor - 1.4), (end + 1, floor - 1.4), (end + 1, floor - 30), (x0, floor - 30)])
    lv.top('Gravel', x0 + 2.0, x0 + 6.0, floor + 0.2, 0.4, style='sand', layer='Dusty')
    lv.net('StickyNet', end - 6.0, floor)
    lv.solid('EndWall', end + 0.5, floor + 4.0, 1.0, 9.5, zone=False)
    lv.deco('GoalFlag', end - 2.2, floor, 'level/flag', -4)
    lv.deco('RunOutLamp', x0 + 7.5, floor, 'level/lamp')
    lv.tufts(x0 + 6.5, end - 7, floor, seed)
    return end


def coin_over(lv, a, b, f, lift=1.0):
    """A coin `lift` above the point a fraction f along the surface from a to b."""
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    nx, ny = -(b[1] - a[1]) / length, (b[0] - a[0]) / length  # unit normal pointing up
    lv.coin(a[0] + (b[0] - a[0]) * f + nx * lift, a[1] + (b[1] - a[1]) * f + ny * lift)


def coins_over_steps(lv, x0, top, run, rise, steps):
    """A coin over the middle of each listed step (0-based) of a flight built by stairs()."""
    for i in steps:
        lv.coin(x0 + i * run + run / 2, top - (i + 1) * rise + 1.0)


def gift_on_step(lv, x0, top, run, rise, i):
    lv.gift(x0 + i * run + run / 2, top - (i + 1) * rise)


def stairs(lv, x0, top, steps, run, rise, prefix='Step', mass=True):
    """Steps down from (x0, top); each step is solid down to the floor level below the last one.
    Returns the foot's x and the floor's y."""
    floor = top - (steps + 1) * rise
    outline = [(x0, top - 0.9)]
    for i in range(steps):
        sx, st = x0 + i * run, top - (i + 1) * rise
        lv.top('%s%d' % (prefix, i + 1), sx, sx + run, st, min(st - floor + 1.0, 6.0))
        outline += [(sx + 0.05, st - rise + 0.1), (sx + run, st - rise + 0.1)]
    foot = x0 + steps * run
    if mass:
        lv.mass(prefix + 'Mass', outline + [(foot, floor - 30), (x0 - 7.5, floor - 30), (x0 - 7.5, top - 1.4)])
    return foot, floor


def ramp(lv, name, ax, ay, bx, by, friction=0.02, thick=0.8, style='ice'):
    """A straight slab whose top runs from (ax, ay) to (bx, by)."""
    length = math.hypot(bx - ax, by - ay)
    ang = math.degrees(math.atan2(by - ay, bx - ax))
    nx, ny = (by - ay) / length, -(bx - ax) / length  # unit normal pointing down
    lv.solid(name, (ax + bx) / 2 + nx * thick / 2, (ay + by) / 2 + ny * thick / 2, length, thick, rot=ang,
             style=style, friction=friction)
    return ang


def steep_stairs(out):
    """Twelve tall, narrow steps: short falls one after another, fast and hard."""
    lv = Level('STEEP STAIRS', 'SteepStairs')
    start = lv.start()
    lv.solid('BackWall', -6.5, 1.25, 1.0, 5.5, zone=False)
    foot, floor = stairs(lv, 1.5, 0.0, 12, 0.9, 1.25)
    end = run_out(lv, foot, floor, 22, 21)
    coins_over_steps(lv, 1.5, 0.0, 0.9, 1.25, (1, 4, 7, 10))
    for dx in (2.5, 5.5):
        lv.coin(foot + dx, floor + 0.8)
    lv.gift(foot + 6.5, floor)
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, floor - 1.5), ((foot + end) / 2, floor + 2.6, end - foot + 2, 5.2))


def giant_steps(out):
    """Seven huge steps, a bouncy pad on the fourth: big drops and a rebound."""
    lv = Level('GIANT STEPS', 'GiantSteps')
    start = lv.start()
    lv.solid('BackWall', -6.5, 1.25, 1.0, 5.5, zone=False)
    foot, floor = stairs(lv, 1.5, 0.0, 7, 3.2, 1.9)
    x4 = 1.5 + 3 * 3.2
    lv.top('BouncyPad', x4 + 0.6, x4 + 2.6, -4 * 1.9 + 0.3, 0.3, style='bouncy', bounciness=0.7)
    end = run_out(lv, foot, floor, 22, 22)
    # Coins by the edges a body rolls off, one high over the pad for the rebound.
    for i in (0, 1, 2, 4):
        lv.coin(1.5 + (i + 1) * 3.2 - 0.6, -(i + 1) * 1.9 + 1.0)
    lv.coin(x4 + 1.6, -4 * 1.9 + 2.8)
    lv.gift(1.5 + 4 * 3.2 + 1.7, -5 * 1.9)
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, floor - 1.5), ((foot + end) / 2, floor + 2.6, end - foot + 2, 5.2))


def long_stairs(out):
    """Twenty-six shallow steps: a long rolling tumble that keeps counting hits."""
    lv = Level('LONG STAIRS', 'LongStairs')
    start = lv.start()
    lv.solid('BackWall', -6.5, 1.25, 1.0, 5.5, zone=False)
    foot, floor = stairs(lv, 1.5, 0.0, 26, 1.1, 0.6)
    end = run_out(lv, foot, floor, 22, 23)
    # Most tumbles stop half way down: coins on the upper flight, the gift where the long ones end,
    # and two on the run-out for the vehicles.
    coins_over_steps(lv, 1.5, 0.0, 1.1, 0.6, (2, 5, 8, 11, 14, 18))
    gift_on_step(lv, 1.5, 0.0, 1.1, 0.6, 15)
    lv.coin(foot + 2.5, floor + 0.8)
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, floor - 1.5), ((foot + end) / 2, floor + 2.6, end - foot + 2, 5.2))


def stair_pits(out):
    """Stairs broken by two pits with spiked floors; the flight over each pit ends on the next flight."""
    lv = Level('STAIR PITS', 'StairPits')
    start = lv.start()
    lv.solid('BackWall', -6.5, 1.25, 1.0, 5.5, zone=False)
    x, top = 1.5, 0.0
    for k in range(3):
        foot, floor = stairs(lv, x, top, 5, 1.2, 0.8, prefix='Flight%dStep' % (k + 1))
        if k < 2:
            coins_over_steps(lv, x, top, 1.2, 0.8, ((1, 3), (0, 2))[k])
        if k == 1:
            gift_on_step(lv, x, top, 1.2, 0.8, 3)
        if k == 2:
            break
        pit_floor = floor - 3.0
        lv.top('Pit%dFloor' % (k + 1), foot, foot + 3.0, pit_floor, 1.0)
        lv.spikes('Pit%dSpikes' % (k + 1), foot + 1.5, pit_floor + 0.25, 2.6, 90)
        if k == 0:
            lv.coin(foot + 1.5, floor + 0.6)
            lv.coin(foot + 0.7, pit_floor + 1.2)
        lv.mass('Pit%dMass' % (k + 1), [(foot, pit_floor - 0.9), (foot + 3.0, pit_floor - 0.9), (foot + 3.0, pit_floor - 30),
                                       (foot, pit_floor - 30)])
        # The next flight starts from a landing level with this floor, across the pit.
        x, top = foot + 3.0, floor
        lv.top('Landing%d' % (k + 1), x, x + 1.5, top, min(top - pit_floor + 1.0, 6.0))
        x += 1.5
    end = run_out(lv, foot, floor, 22, 24)
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, floor - 4.5), ((foot + end) / 2, floor + 2.6, end - foot + 2, 5.2))


def ski_jump(out):
    """A long icy in-run into a steep lip: a big flight over a wide gap to a landing slope."""
    lv = Level('SKI JUMP', 'SkiJump')
    start = lv.start()
    lv.solid('BackWall', -6.5, 1.25, 1.0, 5.5, zone=False)
    ramp(lv, 'InRun', 1.5, 0.0, 16.0, -9.0)
    for f in (0.3, 0.6, 0.85):
        coin_over(lv, (1.5, 0.0), (16.0, -9.0), f)
    lip_len, lip_ang = 2.6, 24.0
    lx0, ly0 = 16.0, -9.0
    lx1 = lx0 + math.cos(math.radians(lip_ang)) * lip_len
    ly1 = ly0 + math.sin(math.radians(lip_ang)) * lip_len
    ramp(lv, 'Lip', lx0, ly0, lx1, ly1)
    lv.mass('InRunMass', [(1.5, -0.7), (16.0, -9.7), (lx1, ly1 - 0.7), (lx1, -40), (-6.0, -40), (-6.0, -1.4), (1.5, -1.4)])
    gap = 7.0
    land0 = lx1 + gap
    ramp(lv, 'Landing', land0, -10.0, land0 + 14.0, -16.0, friction=0.35, style='rock')
    lv.mass('LandingMass', [(land0, -10.7), (land0 + 14.0, -16.7), (land0 + 14.0, -40), (land0, -40)])
    lv.top('GapFloor', lx1, land0, -20.0, 1.0)
    # Rock under the landing's edge: a body in the gap stays in the gap.
    lv.solid('LandingWall', land0 + 0.5, -15.0, 1.0, 10.0, zone=False)
    lv.net('GapNet', lx1 + gap / 2, -20.0)
    # Most flights off the lip drop into the gap: coins down the drop and the gift on the gap floor
    # short of the net.
    for x, y in ((lx1 + 1.0, ly1 + 0.8), (lx1 + 3.0, -10.5), (lx1 + 3.5, -14.5), (lx1 + 4.0, -17.0)):
        lv.coin(x, y)
    lv.gift(lx1 + 1.9, -20.0)
    floor = -16.0
    end = run_out(lv, land0 + 14.0, floor, 20, 25)
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, -21.5), ((land0 + 14.0 + end) / 2, floor + 2.6, end - land0 - 12, 5.2))


def double_drop(out):
    """Two ramps with a flat shelf between them: the body slides, flies off the shelf, slides again."""
    lv = Level('DOUBLE DROP', 'DoubleDrop')
    start = lv.start()
    lv.solid('BackWall', -6.5, 1.25, 1.0, 5.5, zone=False)
    ramp(lv, 'Ramp1', 1.5, 0.0, 11.0, -6.0, friction=0.05)
    for f in (0.4, 0.8):
        coin_over(lv, (1.5, 0.0), (11.0, -6.0), f)
    # Most bodies stop on the shelf; the gift sits at its far end, the lower coins are for vehicles.
    lv.coin(13.0, -5.1)
    lv.gift(15.2, -6.0)
    lv.coin(17.0, -7.5)
    lv.top('Shelf', 11.0, 16.0, -6.0, 1.5)
    lv.mass('UpperMass', [(1.5, -0.7), (11.0, -6.7), (16.0, -6.7), (16.0, -40), (-6.0, -40), (-6.0, -1.4), (1.5, -1.4)])
    ramp(lv, 'Ramp2', 18.0, -9.0, 28.0, -15.0, friction=0.05)
    for f in (0.3, 0.6, 0.9):
        coin_over(lv, (18.0, -9.0), (28.0, -15.0), f, lift=0.7)
    lv.mass('LowerMass', [(18.0, -9.7), (28.0, -15.7), (28.0, -40), (18.0, -40)])
    lv.top('DropFloor', 16.0, 18.0, -13.0, 1.0)
    floor = -15.0
    end = run_out(lv, 28.0, floor, 20, 26)
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, floor - 1.5), ((28.0 + end) / 2, floor + 2.6, end - 26.0, 5.2))


def bounce_house(out):
    """Falling shelves, each with a bouncy pad: the body is thrown from one to the next."""
    lv = Level('BOUNCE HOUSE', 'BounceHouse')
    start = lv.start()
    lv.solid('BackWall', -6.5, 1.25, 1.0, 5.5, zone=False)
    x, y = 3.5, -3.0
    for i in range(4):
        lv.top('Shelf%d' % (i + 1), x, x + 4.0, y, 1.0)
        lv.top('Pad%d' % (i + 1), x + 1.0, x + 3.0, y + 0.3, 0.3, style='bouncy', bounciness=0.6)
        # A coin over the pad for the rebound and one in the gap to the next shelf, on the
        # shelves most bodies reach; the gift on the third shelf.
        if i < 2:
            lv.coin(x + 2.0, y + 2.2)
            lv.coin(x + 4.75, y + 0.2)
        elif i == 2:
            lv.coin(x + 2.0, y + 1.2)
            lv.gift(x + 0.5, y)
        x, y = x + 5.5, y - 3.2
    floor = y
    # Rock under the start: a body that drops off the edge lands in the basin, not under the start.
    lv.solid('StartWall', 1.0, (floor - 1.5) / 2, 1.0, -floor - 1.5, zone=False)
    lv.mass('HouseMass', [(1.5, -1.4), (1.5, floor - 30), (-6.0, floor - 30), (-6.0, -1.4)])
    lv.top('Basin', 1.5, x, floor, 1.0)
    # Coins down the drop beside the start wall, for the bodies that miss the first shelf.
    for y in (-8.0, -13.0):
        lv.coin(2.2, y)
    lv.mass('BasinMass', [(1.5, floor - 0.9), (x, floor - 0.9), (x, floor - 30), (1.5, floor - 30)])
    end = run_out(lv, x, floor, 20, 27)
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, floor - 1.5), ((x + end) / 2, floor + 2.6, end - x + 2, 5.2))


def cliff_dive(out):
    """A sheer cliff: one long fall onto a sand basin, then a short slide to the run-out."""
    lv = Level('CLIFF DIVE', 'CliffDive')
    start = lv.start()
    lv.solid('BackWall', -6.5, 1.25, 1.0, 5.5, zone=False)
    floor = -18.0
    lv.solid('CliffFace', 2.0, floor / 2 - 0.75, 1.0, -floor - 1.5 + 1.0, zone=False)
    lv.mass('CliffMass', [(2.5, -1.4), (2.5, floor - 30), (-6.0, floor - 30), (-6.0, -1.4)])
    lv.top('SandBasin', 2.5, 12.0, floor + 0.2, 0.4, style='sand', layer='Dusty')
    # Coins down the fall beside the cliff face, over the basin and the run-out; the gift where the
    # farthest slides end.
    for x, y in ((3.5, -4.0), (4.0, -8.0), (4.5, -12.0), (7.0, floor + 1.0), (10.0, floor + 1.0),
                 (14.5, floor + 0.8), (17.0, floor + 0.8)):
        lv.coin(x, y)
    lv.gift(19.0, floor)
    lv.top('BasinFloor', 2.5, 12.0, floor, 1.5)
    lv.mass('BasinMass', [(2.5, floor - 1.4), (12.0, floor - 1.4), (12.0, floor - 30), (2.5, floor - 30)])
    end = run_out(lv, 12.0, floor, 18, 28)
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, floor - 1.5), ((4.0 + end) / 2, floor + 2.6, end - 2.0, 5.2))


def peg_fall(out):
    """A wide shaft of bouncy pegs in staggered rows: a pinball drop to a netted floor."""
    lv = Level('PEG FALL', 'PegFall')
    start = lv.start()
    left, right, bottom = -6.0, 20.0, -22.0
    lv.solid('LeftWall', left - 0.5, (6 + bottom) / 2, 1.0, 6 - bottom + 1, zone=False)
    lv.solid('RightWall', right + 0.5, (4 + bottom) / 2, 1.0, 4 - bottom + 1, zone=False)
    k = 0
    for row in range(5):
        y = -4.0 - row * 3.4
        offset = 1.6 if row % 2 else 0.0
        for col in range(6):
            x = 3.5 + offset + col * 3.2
            if x > right - 1.0:
                continue
            k += 1
            lv.ground.append(obj('Peg%d' % k, (x, y), [{'type': 'CircleCollider2D', 'radius': 0.45, 'bounciness': 0.5},
                                                      renderer('level/peg', 1)], tag='PLATFORM', layer='GROUND'))
    # Coins between the rows of pegs along the three lanes bodies drop down, the gift by the net.
    for x, y in ((5.1, -5.7), (8.3, -9.1), (11.5, -12.5), (11.5, -15.9), (1.0, -19.0), (18.5, -19.5)):
        lv.coin(x, y)
    lv.gift(12.4, bottom)
    lv.top('Floor', left, right, bottom, 1.5)
    lv.top('Dust', 2.0, 9.0, bottom + 0.2, 0.4, style='sand', layer='Dusty')
    lv.net('StickyNet', 14.0, bottom)
    lv.mass('ShaftBack', [(left, 6), (right, 4), (right, bottom), (left, bottom)])
    lv.masses[-1]['components'][0]['sortingOrder'] = -20
    lv.deco('GoalFlag', -3.0, bottom, 'level/flag', -4)
    lv.tufts(9.5, 13.0, bottom, 29, every=1.4)
    return lv.write(out, start, (-7.0, 21.0, 6.0, bottom - 1.5), ((left + right) / 2, bottom + 4.5, right - left, 9.0))


def ramp_stairs(out):
    """A steep slide straight into a flight of stairs: speed first, then the hits."""
    lv = Level('SLIDE AND STEPS', 'SlideSteps')
    start = lv.start()
    lv.solid('BackWall', -6.5, 1.25, 1.0, 5.5, zone=False)
    ramp(lv, 'Slide', 1.5, 0.0, 9.0, -5.0, friction=0.03)
    for f in (0.4, 0.8):
        coin_over(lv, (1.5, 0.0), (9.0, -5.0), f)
    lv.mass('SlideMass', [(1.5, -0.7), (9.0, -5.7), (9.0, -40), (-6.0, -40), (-6.0, -1.4), (1.5, -1.4)])
    foot, floor = stairs(lv, 9.0, -5.0, 10, 1.3, 0.9)
    end = run_out(lv, foot, floor, 22, 30)
    coins_over_steps(lv, 9.0, -5.0, 1.3, 0.9, (1, 4, 7))
    lv.gift(foot + 1.5, floor)
    for dx in (3.5, 4.5):
        lv.coin(foot + dx, floor + 0.8)
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, floor - 1.5), ((foot + end) / 2, floor + 2.6, end - foot + 2, 5.2))


def switchback(out):
    """Long tilted ledges from alternate walls down a tall shaft: the body slides down one, drops to
    the next and slides back the other way."""
    lv = Level('SWITCHBACK', 'Switchback')
    start = lv.start()
    left, right, bottom = -6.0, 24.0, -30.0
    lv.solid('LeftWall', left - 0.5, (6 + bottom) / 2, 1.0, 6 - bottom + 1, zone=False)
    lv.solid('RightWall', right + 0.5, (4 + bottom) / 2, 1.0, 4 - bottom + 1, zone=False)
    tilt = 30.0
    ledges = (('Ledge1', 9.0, 24.0, -4.0, tilt), ('Ledge2', -6.0, 11.0, -11.0, -tilt),
              ('Ledge3', 7.0, 24.0, -17.5, tilt), ('Ledge4', -6.0, 9.0, -24.0, -tilt))
    for name, x0, x1, y, t in ledges:
        lv.solid(name, (x0 + x1) / 2, y - 0.4, (x1 - x0) / math.cos(math.radians(t)), 0.8, rot=t, style='ice',
                 friction=0.03)
        # Coins just above the ledge's low end, where a sliding body passes.
        for u in (0.7, 0.9):
            x = x0 + (x1 - x0) * (u if t < 0 else 1 - u)
            lv.coin(x, y + (x - (x0 + x1) / 2) * math.tan(math.radians(t)) + 0.9)
    lv.top('Floor', left, right, bottom, 1.5)
    lv.top('Dust', 1.0, 9.0, bottom + 0.2, 0.4, style='sand', layer='Dusty')
    lv.net('StickyNet', 16.0, bottom)
    lv.mass('ShaftBack', [(left, 6), (right, 4), (right, bottom), (left, bottom)])
    lv.masses[-1]['components'][0]['sortingOrder'] = -20
    lv.deco('GoalFlag', -3.0, bottom, 'level/flag', -4)
    lv.tufts(9.5, 14.5, bottom, 31, every=1.4)
    # Nearly every body reaches the floor: the gift lies past where most of them stop.
    lv.gift(13.8, bottom)
    return lv.write(out, start, (-7.0, 25.0, 6.0, bottom - 1.5), ((left + right) / 2, bottom + 4.5, right - left, 9.0))


# Appended after the levels before them, in this order: a template keeps its number.
LEVELS = [steep_stairs, giant_steps, long_stairs, stair_pits, ski_jump, double_drop, bounce_house, cliff_dive,
          peg_fall, ramp_stairs, switchback]
