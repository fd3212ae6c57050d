"""The levels built around hazards. Each places hazard templates (hazards/*) with overrides and a
GunManager (hazards/guns), which the attempt reset uses to re-arm guns, rebuild crates and replay
sliding props. Hazards sit where the body passes, never where it comes to rest: a spinning saw or
a swinging pendulum by the resting floor would keep the body moving for ever."""
import math

import hazard_templates
from level_builder import Level
from level_sprites import rrect, sprite


def place(lv, template, name, pos, fields=None, rot=None):
    node = {'template': 'hazards/' + template, 'name': name, 'position': [round(pos[0], 3), round(pos[1], 3)]}
    if rot:
        node['rotation'] = rot
    if fields:
        node['fields'] = fields
    lv.hazards.append(node)


# The run-out's dusty patch: from and to (units past the floor's start) and the height of its top.
SAND = (2.0, 6.0, 0.2)


def run_out(lv, x0, floor, length, seed):
    """A floor from x0 with a dusty patch, a sticky net and an end wall; returns the end x. The floor
    is thick: a blast that presses a body against it must not push the body through."""
    end = x0 + length
    lv.top('Floor', x0, end, floor, 4.0)
    lv.mass('FloorMass', [(x0, floor - 1.4), (end + 1, floor - 1.4), (end + 1, floor - 30), (x0, floor - 30)])
    lv.top('Sand', x0 + SAND[0], x0 + SAND[1], floor + SAND[2], 0.4, style='sand', layer='Dusty')
    lv.net('StickyNet', end - 6.0, floor)
    lv.solid('EndWall', end + 0.5, floor + 4.0, 1.0, 9.5, zone=False)
    lv.deco('GoalFlag', end - 2.0, floor, 'level/flag', -4)
    lv.tufts(x0 + 6.5, end - 7, floor, seed)
    return end


def slope_coins(lv, a, b, fractions, lift=1.0):
    """Coins hovering `lift` units over the slope from a to b, where a sliding body passes."""
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    nx, ny = -(b[1] - a[1]) / length, (b[0] - a[0]) / length
    for f in fractions:
        lv.coin(a[0] + (b[0] - a[0]) * f + nx * lift, a[1] + (b[1] - a[1]) * f + ny * lift)


def step_coins(lv, x0, top, run, rise, steps):
    """A coin a unit over the middle of each listed step (numbered from 0)."""
    for i in steps:
        lv.coin(x0 + i * run + run / 2, top - (i + 1) * rise + 1.0)


def floor_pickups(lv, x0, floor, coins, gift):
    """Coins low over the run-out from x0 at the given distances, and the gift box resting on it
    (on the dusty patch where it lies there)."""
    for dx in coins:
        lv.coin(x0 + dx, floor + 0.8)
    lv.gift(x0 + gift, floor + (SAND[2] if SAND[0] <= gift <= SAND[1] else 0))


def launch_coins(lv, points=((4.5, 1.6), (9.0, -1.0))):
    """Coins on the arc a full throw from the shared start flies through."""
    for x, y in points:
        lv.coin(x, y)


def gallows(lv, name, pivot, ground_y, reach):
    """A steel gallows the pendulum at `pivot` hangs from: an upright standing `reach` units uphill
    of it (clear of the bob's swing) on the ground at ground_y(x), a beam over to the pivot with a
    hanger, and a brace. Decoration behind the ground, so the upright's foot sits in the ramp."""
    steel, dark, edge = hazard_templates.HAZ['steel'], hazard_templates.HAZ['steel_dark'], (0.04, '#1d2130')
    top = 0.45
    foot = ground_y(pivot[0] - reach) - pivot[1] - 0.6
    brace = 1.8
    parts = [
        rrect(0.34, top - foot, 0.06, dark, edge, offset=(-reach, (top + foot) / 2)),
        rrect(reach + 0.9, 0.3, 0.08, dark, edge, offset=((0.5 - reach) / 2 - 0.05, top)),
        rrect(brace * math.sqrt(2), 0.16, 0.05, steel, edge, offset=(-reach + brace / 2, top - brace / 2), rotation=45),
        rrect(0.4, 0.55, 0.08, steel, edge, offset=(0, top - 0.3)),
    ]
    lv.deco(name, pivot[0], pivot[1], sprite('level/%s_%s' % (lv.file, name), {'parts': parts}), -6)


def stairs(lv, x0, top, steps, run, rise, prefix='Step'):
    """Solid steps down to the floor below the last one: a blast that presses a body into the
    stairs must find rock under every step, not a hollow to fall through."""
    floor = top - (steps + 1) * rise
    outline = [(x0, top - 0.9)]
    for i in range(steps):
        sx, st = x0 + i * run, top - (i + 1) * rise
        lv.top('%s%d' % (prefix, i + 1), sx, sx + run, st, st - floor + 2.0)
        outline += [(sx + 0.05, st - rise + 0.1), (sx + run, st - rise + 0.1)]
    return x0 + steps * run, top - (steps + 1) * rise, outline


def gun_gallery(out):
    """Long shallow stairs under a row of cannons on posts: each wakes as the body tumbles past and
    lobs a burst of bombs at it."""
    lv = Level('GUN GALLERY', 'GunGallery')
    start = lv.start()
    lv.solid('BackWall', -6.5, 1.25, 1.0, 5.5, zone=False)
    foot, floor, outline = stairs(lv, 1.5, 0.0, 14, 1.6, 0.6)
    lv.mass('StairMass', outline + [(foot, floor - 30), (-6, floor - 30), (-6, -1.4)])
    end = run_out(lv, foot, floor, 26, 11)
    for i, (x, y, burst) in enumerate([(8.0, 3.5, 2), (16.0, 0.5, 3), (foot + 6.0, floor + 5.5, 2)]):
        lv.solid('GunPost%d' % (i + 1), x, y - 1.2, 0.5, 1.6, zone=False)
        # Zones small enough that a cannon wakes as the body tumbles past it, not at the launch.
        place(lv, 'bomgun', 'BomGun%d' % (i + 1), (x, y), {'BomGun': {'NumberBullet': burst}, 'CircleCollider2D': {'radius': 5.5}})
    # Coins on the throw's arc and over the stairs the cannons shoot at; the gift on a step where a
    # tumbling body comes to rest.
    launch_coins(lv, ((4.5, 1.8),))
    step_coins(lv, 1.5, 0.0, 1.6, 0.6, (2, 4, 6, 8))
    lv.gift(1.5 + 7 * 1.6 + 0.8, -8 * 0.6)
    place(lv, 'guns', 'GunManager', (0, 0))
    return lv.write(out, start, (-7.0, end + 1.0, 6.0, floor - 1.5), ((foot + end) / 2, floor + 2.6, end - foot + 2, 5.2))


def rocket_alley(out):
    """A steep drop into a long alley watched by two rocket launchers on the far wall: rockets
    home in on the body and knock it back down the alley."""
    lv = Level('ROCKET ALLEY', 'RocketAlley')
    start = lv.start()
    lv.solid('BackWall', -6.5, 1.25, 1.0, 5.5, zone=False)
    ax, ay, bx, by = 1.5, 0.0, 13.5, -9.0
    length = math.hypot(bx - ax, by - ay)
    ang = math.degrees(math.atan2(by - ay, bx - ax))
    nx, ny = (by - ay) / length, -(bx - ax) / length
    lv.solid('Drop', (ax + bx) / 2 + nx * 0.4, (ay + by) / 2 + ny * 0.4, length, 0.8, rot=ang, friction=0.3)
    lv.mass('DropMass', [(ax, ay - 0.7), (bx, by - 0.7), (bx, by - 30), (-6, by - 30), (-6, -1.4), (ax, -1.4)])
    end = run_out(lv, bx, by, 34, 12)
    # Launchers hang from the alley's roof, over where a body slides out and comes to rest.
    lv.solid('Roof', (bx + end) / 2 + 2, by + 9.5, end - bx - 6, 0.8, zone=False)
    for i, x in enumerate([bx + 9.0, bx + 21.0]):
        lv.solid('Mount%d' % (i + 1), x, by + 8.4, 0.4, 1.4, zone=False)
        place(lv, 'rocketgun', 'RocketGun%d' % (i + 1), (x, by + 7.4), {'RocketGun': {'NumberBullet': i}})
    # Coins on the throw's arc down the drop, at its foot and along the alley the rockets knock the
    # body down; the gift a little past the foot of the drop.
    launch_coins(lv, ((4.5, 1.6), (9.0, -1.0), (12.2, -5.0)))
    floor_pickups(lv, bx, by, (1.0, 5.0), 3.6)
    place(lv, 'guns', 'GunManager', (0, 0))
    return lv.write(out, start, (-7.0, end + 1.0, 5.0, by - 1.5), ((bx + end) / 2, by + 2.6, end - bx + 2, 5.2))


def tnt_warehouse(out):
    """Stairs down into a warehouse floor stacked with TNT: a touch sets a crate off and the blast
    sets off its neighbours in turn."""
    lv = Level('TNT WAREHOUSE', 'TntWarehouse')
    start = lv.start()
    lv.solid('BackWall', -6.5, 1.25, 1.0, 5.5, zone=False)
    foot, floor, outline = stairs(lv, 1.5, 0.0, 8, 1.3, 0.9)
    lv.mass('StairMass', outline + [(foot, floor - 30), (-6, floor - 30), (-6, -1.4)])
    end = run_out(lv, foot, floor, 30, 13)
    n = 0
    # Stacks of crates on the floor, a row on a shelf, and one on the stairs.
    for x, rows in [(foot + 3.4, 2), (foot + 6.5, 3), (foot + 10.0, 2), (foot + 13.0, 1)]:
        for r in range(rows):
            n += 1
            place(lv, 'tnt', 'Tnt%d' % n, (x, floor + 0.4 + r * 0.82))
    lv.solid('Shelf', foot + 8.5, floor + 4.2, 6.0, 0.4, zone=False)
    for i, dx in enumerate((-2.7, 2.7)):
        lv.deco('ShelfPost%d' % (i + 1), foot + 8.5 + dx, floor, 'hazard/shelf_post', -6)
    for k in range(4):
        n += 1
        place(lv, 'tnt', 'Tnt%d' % n, (foot + 6.2 + k * 1.5, floor + 4.81), {'Blast/EffectTNT': {'maxRadius': 2.6}})
    n += 1
    place(lv, 'tnt', 'Tnt%d' % n, (1.5 + 4 * 1.3 + 0.65, -5 * 0.9 + 0.41), {'TNTScript': {'breakForce': 4}})
    # Coins on the throw's arc, in the air the first blasts throw the body back through, and one
    # over the shelf; the gift between the first two stacks, where a blast may throw the body.
    launch_coins(lv, ((4.5, 1.6), (9.0, -1.0), (12.0, -5.0)))
    for dx, dy in ((1.5, 2.5), (8.5, 5.6)):
        lv.coin(foot + dx, floor + dy)
    lv.gift(foot + 4.95, floor + SAND[2])
    place(lv, 'guns', 'GunManager', (0, 0))
    return lv.write(out, start, (-7.0, end + 1.0, 6.0, floor - 1.5), ((foot + end) / 2, floor + 2.6, end - foot + 2, 5.2))


def arrow_canyon(out):
    """A canyon between two cliffs: the volley on the far cliff fires a fan of arrows across it the
    whole time the body tumbles down the ledges."""
    lv = Level('ARROW CANYON', 'ArrowCanyon')
    start = lv.start()
    lv.solid('BackWall', -6.5, 1.25, 1.0, 5.5, zone=False)
    ledges = [(1.5, 7.0, -3.0), (3.0, 10.0, -8.0), (5.0, 13.0, -13.0)]
    for i, (x0, x1, top) in enumerate(ledges):
        lv.top('Ledge%d' % (i + 1), x0, x1, top, 0.8, rot=-12, friction=0.2)
    floor = -20.0
    lv.mass('CliffLeft', [(-6, -1.4), (1.5, -1.4), (1.5, floor), (-6, floor)])
    end = run_out(lv, 1.5, floor, 30, 14)
    lv.solid('FarCliff', end + 3.0, -6.0, 4.0, 28.0, zone=False)
    place(lv, 'arrows', 'ArrowVolley', (end - 1.0, 0), {'ArrowManager': {'target': '../../Zones/ArrowTarget'}})
    # Every arrow flies through the middle of the canyon, where the body tumbles down the ledges.
    lv.zones.append({'name': 'ArrowTarget', 'position': [8.0, -11.0]})
    # Coins on the throw's arc over the ledges and down the canyon through the arrows, on the floor
    # where the body lands; the gift among them.
    launch_coins(lv, ((4.5, 1.6), (9.0, -1.0), (12.3, -5.2), (14.8, -10.0)))
    floor_pickups(lv, 1.5, floor, (16.5, 19.0), 17.7)
    place(lv, 'guns', 'GunManager', (0, 0))
    return lv.write(out, start, (-7.0, end + 5.0, 6.0, floor - 1.5), ((1.5 + end) / 2, floor + 2.6, end - 1.5 + 2, 5.2))


def meteor_field(out):
    """A long slope down to a wide field that meteors keep falling on while the attempt lasts."""
    lv = Level('METEOR FIELD', 'MeteorField')
    start = lv.start()
    lv.solid('BackWall', -6.5, 1.25, 1.0, 5.5, zone=False)
    ax, ay, bx, by = 1.5, 0.0, 17.5, -8.0
    length = math.hypot(bx - ax, by - ay)
    ang = math.degrees(math.atan2(by - ay, bx - ax))
    nx, ny = (by - ay) / length, -(bx - ax) / length
    lv.solid('Slope', (ax + bx) / 2 + nx * 0.4, (ay + by) / 2 + ny * 0.4, length, 0.8, rot=ang, friction=0.25)
    lv.mass('SlopeMass', [(ax, ay - 0.7), (bx, by - 0.7), (bx, by - 30), (-6, by - 30), (-6, -1.4), (ax, -1.4)])
    end = run_out(lv, bx, by, 30, 15)
    # Over the lower slope and the field where the body lands, about five units up: the camera
    # follows the body, so a meteor from higher up would fall unseen and land behind it.
    spawns = [(10.0, 0.5), (13.5, -2.0), (17.0, -3.0), (20.5, -3.0), (24.0, -3.0)]
    children = [{'name': 'Spawn%d' % (i + 1), 'position': [x, y]} for i, (x, y) in enumerate(spawns)]
    lv.zones.append({'name': 'MeteorSpawns', 'children': children})
    place(lv, 'meteors', 'MeteorShower', (0, 12),
          {'MeteorScript': {'pointSpawn': ['../../Zones/MeteorSpawns/Spawn%d' % (i + 1) for i in range(len(spawns))]}})
    # Coins on the throw's arc, down the slope and at its foot where the meteors fall; the gift a
    # little further on.
    launch_coins(lv, ((4.5, 1.6), (9.0, -1.0), (12.5, -4.6)))
    slope_coins(lv, (ax, ay), (bx, by), (0.875,))
    floor_pickups(lv, bx, by, (1.0,), 2.7)
    place(lv, 'guns', 'GunManager', (0, 0))
    return lv.write(out, start, (-7.0, end + 1.0, 10.0, by - 1.5), ((bx + end) / 2, by + 2.6, end - bx + 2, 5.2))


def pendulum_saw_run(out):
    """An icy run under two swinging pendulums, with saw blades set into the ramp and a platform
    that slides into place at the start of every attempt."""
    lv = Level('PENDULUM RUN', 'PendulumRun')
    start = lv.start()
    lv.solid('BackWall', -6.5, 1.25, 1.0, 5.5, zone=False)
    ax, ay, bx, by = 1.5, 0.0, 25.5, -12.0
    length = math.hypot(bx - ax, by - ay)
    ang = math.degrees(math.atan2(by - ay, bx - ax))
    nx, ny = (by - ay) / length, -(bx - ax) / length
    lv.solid('Ramp', (ax + bx) / 2 + nx * 0.4, (ay + by) / 2 + ny * 0.4, length, 0.8, rot=ang, style='ice', friction=0.05)
    lv.mass('RampMass', [(ax, ay - 0.7), (bx, by - 0.7), (bx, by - 30), (-6, by - 30), (-6, -1.4), (ax, -1.4)])

    def on_ramp(u, lift=0.0):
        return ax + (bx - ax) * u - nx * lift, ay + (by - ay) * u - ny * lift
    def ramp_top(x):
        return ay + (by - ay) * (x - ax) / (bx - ax)
    for i, u in enumerate([0.3, 0.62]):
        x, y = on_ramp(u, 5.6)
        place(lv, 'pendulum', 'Pendulum%d' % (i + 1), (x, y))
        gallows(lv, 'Gallows%d' % (i + 1), (x, y), ramp_top, 5.3)
    # Set low into the ramp and turning clockwise: the exposed top runs downhill and flings the
    # body on, never back up into the pendulums.
    for i, u in enumerate([0.45, 0.8]):
        x, y = on_ramp(u, -0.35)
        place(lv, 'saw', 'Saw%d' % (i + 1), (x, y), {'Blade/Rigidbody2D': {'angularVelocity': -600 if i else -480}})
    end = run_out(lv, bx, by, 30, 16)
    x, y = bx + 9.0, by + 2.2
    place(lv, 'slider', 'Slider', (x, y))
    # Coins on the throw's arc and over the ramp between the pendulums and the saws, one at its foot;
    # the gift a little past where the body slides out.
    launch_coins(lv)
    slope_coins(lv, (ax, ay), (bx, by), (0.38, 0.53, 0.7, 0.9), lift=0.9)
    floor_pickups(lv, bx, by, (1.0,), 3.4)
    place(lv, 'guns', 'GunManager', (0, 0))
    return lv.write(out, start, (-7.0, end + 1.0, 6.0, by - 1.5), ((bx + end) / 2, by + 2.6, end - bx + 2, 5.2))


LEVELS = [gun_gallery, rocket_alley, tnt_warehouse, arrow_canyon, meteor_field, pendulum_saw_run]
