"""The hazard templates levels place (content/templates/hazards/): guns and their shots, TNT
crates and their blasts, the arrow volley, the meteor shower, the pendulum, the saw, sliding
props and the effects they share (shock ring, debris, smoke, sparks, trails, muzzle flashes,
fireworks). A level places one with {"template": "hazards/<name>", "position": ..., "fields": ...}.
Their sprites go to the level sprites."""
import json
import math
import os

from level_sprites import PAL, circle, poly, r2, rrect, sprite

HAZ = {
    'tnt': '#d8473c', 'tnt_dark': '#7a1f1a', 'tnt_band': '#f2d16b', 'steel': '#8a93ab', 'steel_dark': '#3c4358',
    'steel_hi': '#c9d1e4', 'rocket': '#e9edf5', 'fin': '#e8566c', 'arrow': '#d9c49a', 'arrow_tip': '#c8cfdf',
    'feather': '#6fd391', 'meteor': '#7a4a36', 'meteor_hot': '#ff9a3d', 'saw': '#d4dae6', 'saw_dark': '#5d6680',
    'flash': '#fff1b8', 'fire': '#ff8a2b', 'smoke': '#5c6178', 'ring': '#ffe9a8',
}


def particles(**fields):
    p = {'type': 'ParticleSystem', 'playOnAwake': False, 'looping': False, 'rateOverTime': 0, 'sortingOrder': 210}
    p.update(fields)
    return p


def fade(c0, c1):
    return [{'time': 0, 'color': c0}, {'time': 1, 'color': c1}]


def grow(a, b):
    return [{'time': 0, 'value': a}, {'time': 1, 'value': b}]


def blast_children():
    """The parts of a blast: the shock ring that follows the growing circle, flying debris, smoke
    and sparks."""
    return [
        {'name': 'Ring', 'layer': 'Effects', 'components': [
            {'type': 'SpriteRenderer', 'sprite': 'hazard/shock_ring', 'sortingOrder': 215}]},
        {'name': 'Debris', 'layer': 'Effects', 'components': [particles(
            duration=0.2, startLifetime=[0.6, 1.1], startSpeed=[4, 9], startSize=[0.1, 0.24], gravityModifier=1.2,
            maxParticles=18, bursts=[{'time': 0, 'count': 18}], shape={'type': 'circle', 'radius': 0.2},
            sprite='hazard/debris', colorOverLifetime=fade('#8d5a3aff', '#5a3a2a00'))]},
        {'name': 'Smoke', 'layer': 'Effects', 'components': [particles(
            duration=0.3, startLifetime=[1.0, 1.8], startSpeed=[0.5, 1.6], startSize=[0.6, 1.1], gravityModifier=-0.12,
            maxParticles=14, bursts=[{'time': 0, 'count': 14}], shape={'type': 'circle', 'radius': 0.5},
            colorOverLifetime=fade('#6a6f86c0', '#3a3e5000'), sizeOverLifetime=grow(0.6, 1.8), sortingOrder=205)]},
        {'name': 'Sparks', 'layer': 'Effects', 'components': [particles(
            duration=0.1, startLifetime=[0.25, 0.5], startSpeed=[6, 12], startSize=[0.05, 0.1], gravityModifier=0.5,
            maxParticles=24, bursts=[{'time': 0, 'count': 24}], shape={'type': 'circle', 'radius': 0.1},
            colorOverLifetime=fade('#fff4c0ff', '#ff8a2b00'), sortingOrder=220)]},
    ]


def blast(tag=None, max_radius=3.0, start_radius=0.3, push=12.0):
    """A blast effect object: the fireball burst, its sound and the growing circle that pushes each
    body it reaches away once, at up to `push` units/s."""
    b = {'name': 'Blast', 'active': False, 'layer': 'Hazard', 'components': [
        {'type': 'CircleCollider2D', 'radius': start_radius},
        particles(duration=0.2, startLifetime=[0.3, 0.55], startSpeed=[2, 5], startSize=[0.5, 1.0], maxParticles=16,
                  bursts=[{'time': 0, 'count': 16}], shape={'type': 'circle', 'radius': 0.3},
                  colorOverLifetime=[{'time': 0, 'color': '#fff1b8ff'}, {'time': 0.3, 'color': '#ff8a2bf0'},
                                     {'time': 1, 'color': '#c2352a00'}], sizeOverLifetime=grow(0.7, 1.4)),
        {'type': 'AudioSource', 'clip': 'blast', 'playOnAwake': False},
        {'type': 'EffectTNT', 'parS': '.', 'ads': '.', 'circleCollider2D': '.', 'maxRadius': max_radius, 'pushSpeed': push},
        {'type': 'ShockRing', 'ring': 'Ring'},
    ], 'children': blast_children()}
    if tag:
        b['tag'] = tag
    return b


def trail(colour0, colour1, size=0.16, rate=40, lifetime=(0.25, 0.4), colours=None, grow_to=0.3):
    """A looping trail of puffs left behind a flying shot; `colours` overrides the two-colour fade."""
    return {'name': 'Trail', 'layer': 'Effects', 'components': [particles(
        looping=True, playOnAwake=True, duration=1, rateOverTime=rate, startLifetime=list(lifetime), startSpeed=[0, 0.3],
        startSize=[size * 0.7, size], maxParticles=int(rate * lifetime[1]) + 8, shape={'type': 'circle', 'radius': 0.04},
        colorOverLifetime=colours or fade(colour0, colour1), sizeOverLifetime=grow(1.0, grow_to), sortingOrder=190)]}


def muzzle(x):
    return {'name': 'Muzzle', 'position': [x, 0], 'layer': 'Effects', 'components': [particles(
        duration=0.1, startLifetime=[0.08, 0.16], startSpeed=[0.5, 2.5], startSize=[0.35, 0.6], maxParticles=10,
        bursts=[{'time': 0, 'count': 10}], shape={'type': 'circle', 'radius': 0.12},
        colorOverLifetime=fade('#fff8d8ff', '#ff9a3d00'), sortingOrder=225)]}


def write(out, name, tree):
    with open(os.path.join(out, name + '.json'), 'w') as f:
        json.dump({'version': 1, **tree}, f, indent=1)
        f.write('\n')


def hazard_sprites():
    sprite('hazard/tnt', {'parts': [rrect(0.8, 0.8, 0.08, HAZ['tnt'], (0.05, HAZ['tnt_dark'])),
                                    rrect(0.8, 0.16, 0.02, HAZ['tnt_band'], offset=(0, 0.18)),
                                    rrect(0.8, 0.16, 0.02, HAZ['tnt_band'], offset=(0, -0.18)),
                                    rrect(0.05, 0.2, 0.02, '#3a2a20', offset=(0.1, 0.48)),
                                    circle(0.06, HAZ['flash'], (0.12, 0.6))]})
    sprite('hazard/crate', {'parts': [rrect(0.8, 0.8, 0.06, '#a9773f', (0.05, '#5c3b1b')),
                                      poly([(-0.33, -0.28), (-0.28, -0.33), (0.33, 0.28), (0.28, 0.33)], '#7d5428'),
                                      rrect(0.66, 0.08, 0.02, '#c8935a', offset=(0, 0.3))]})
    sprite('hazard/bomb', {'parts': [circle(0.22, '#2b2f3d', outline=(0.04, '#11131a')), circle(0.07, '#6d7488', (-0.07, 0.08)),
                                     rrect(0.06, 0.12, 0.02, HAZ['tnt_band'], offset=(0, 0.25))]})
    sprite('hazard/gun_base', {'parts': [circle(0.55, HAZ['steel_dark'], outline=(0.05, '#1d2130')),
                                         circle(0.3, HAZ['steel'], outline=(0.04, HAZ['steel_dark']))]})
    sprite('hazard/gun_barrel', {'parts': [rrect(1.3, 0.34, 0.1, HAZ['steel'], (0.05, HAZ['steel_dark']), offset=(-0.55, 0)),
                                           rrect(0.22, 0.46, 0.06, HAZ['steel_hi'], (0.04, HAZ['steel_dark']), offset=(-1.15, 0))]})
    sprite('hazard/launcher', {'parts': [rrect(1.5, 0.5, 0.14, '#5d6680', (0.05, '#232b42'), offset=(-0.5, 0)),
                                         rrect(0.2, 0.56, 0.06, HAZ['fin'], (0.04, '#8e2638'), offset=(-1.2, 0))]})
    sprite('hazard/rocket', {'parts': [rrect(0.7, 0.22, 0.1, HAZ['rocket'], (0.04, '#5d6680')),
                                       poly([(-0.35, 0.11), (-0.55, 0), (-0.35, -0.11)], HAZ['fin']),
                                       poly([(0.25, 0.1), (0.42, 0.22), (0.38, 0.0)], HAZ['fin']),
                                       poly([(0.25, -0.1), (0.42, -0.22), (0.38, 0.0)], HAZ['fin'])]})
    sprite('hazard/arrow', {'parts': [rrect(1.1, 0.06, 0.03, HAZ['arrow']),
                                      poly([(-0.55, 0.1), (-0.75, 0), (-0.55, -0.1)], HAZ['arrow_tip']),
                                      poly([(0.4, 0.03), (0.58, 0.14), (0.55, 0.03)], HAZ['feather']),
                                      poly([(0.4, -0.03), (0.58, -0.14), (0.55, -0.03)], HAZ['feather'])]})
    sprite('hazard/meteor', {'parts': [circle(0.5, HAZ['meteor_hot'] + '55'), circle(0.38, HAZ['meteor'], outline=(0.05, '#3e2318')),
                                       circle(0.1, '#5a3324', (0.12, 0.1)), circle(0.07, '#5a3324', (-0.14, -0.08)),
                                       circle(0.12, HAZ['meteor_hot'], (-0.1, 0.16))]})
    sprite('hazard/pendulum_rod', {'parts': [rrect(0.14, 4.0, 0.07, HAZ['steel'], (0.03, HAZ['steel_dark']), offset=(0, -2.0))]})
    sprite('hazard/pendulum_bob', {'parts': [circle(0.62, HAZ['steel_dark'], outline=(0.06, '#1d2130')),
                                             circle(0.42, HAZ['steel'], (0, 0)), circle(0.14, HAZ['steel_hi'], (-0.16, 0.16))]})
    sprite('hazard/pivot', {'parts': [rrect(0.7, 0.3, 0.08, '#4d5a7d', (0.04, '#232b42')), circle(0.12, HAZ['steel_hi'])]})
    teeth = []
    for i in range(14):
        a0, a1, a2 = (i / 14) * 2 * math.pi, ((i + 0.5) / 14) * 2 * math.pi, ((i + 1) / 14) * 2 * math.pi
        teeth.append(((0.72 * math.cos(a0), 0.72 * math.sin(a0)), (0.95 * math.cos(a1), 0.95 * math.sin(a1)),
                      (0.72 * math.cos(a2), 0.72 * math.sin(a2))))
    sprite('hazard/saw', {'parts': [poly(t, HAZ['saw'], (0.03, HAZ['saw_dark'])) for t in teeth] +
                          [circle(0.75, HAZ['saw'], outline=(0.04, HAZ['saw_dark'])), circle(0.22, HAZ['saw_dark']),
                           circle(0.08, HAZ['steel_hi'])]})
    sprite('hazard/saw_mount', {'parts': [rrect(0.3, 1.6, 0.1, '#4d5a7d', (0.04, '#232b42'), offset=(0, -0.8))]})
    sprite('hazard/slider', {'parts': [rrect(2.4, 0.45, 0.12, '#5fc8dd', (0.05, '#2a7d8f')),
                                       rrect(2.0, 0.06, 0.03, '#c6f3fb', offset=(0, 0.12))]})
    sprite('hazard/shock_ring', {'shape': 'circle', 'radius': 1.0, 'fill': '#ffe9a820',
                                 'outline': {'width': 0.09, 'color': '#ffe9a8d0'}})
    sprite('hazard/debris', {'parts': [poly([(-0.5, -0.4), (0.5, -0.3), (0.2, 0.5)], '#8d5a3a')]})
    # A shelf's upright: a steel post from the floor up to the shelf it carries.
    sprite('hazard/shelf_post', {'parts': [rrect(0.22, 4.0, 0.05, HAZ['steel_dark'], (0.04, '#1d2130'), offset=(0, 2.0)),
                                           rrect(0.5, 0.14, 0.04, HAZ['steel'], offset=(0, 0.07))]})
    sprite('hazard/spawn', {'parts': [circle(0.2, '#ff9a3d33')]})


def write_all(content):
    out = os.path.join(content, 'templates', 'hazards')
    os.makedirs(out, exist_ok=True)
    hazard_sprites()
    written = []

    def put(name, tree):
        write(out, name, tree)
        written.append(name)

    put('tnt', {'name': 'TNT', 'layer': 'Props', 'components': [
        {'type': 'Rigidbody2D', 'mass': 3},
        {'type': 'BoxCollider2D', 'size': [0.8, 0.8], 'friction': 0.7},
        {'type': 'SpriteRenderer', 'sprite': 'hazard/tnt', 'sortingOrder': 3},
        {'type': 'TNTScript', 'effect': 'Blast', 'breakForce': 6}], 'children': [blast(max_radius=3.2)]})
    put('bom', {'name': 'Bom', 'tag': 'BOM', 'layer': 'Props', 'components': [
        {'type': 'Rigidbody2D', 'mass': 0.5, 'gravityScale': 0.25},
        {'type': 'CircleCollider2D', 'radius': 0.22},
        {'type': 'SpriteRenderer', 'sprite': 'hazard/bomb', 'sortingOrder': 5},
        {'type': 'TNTScript', 'effect': 'Blast', 'breakForce': 0.5}],
        'children': [blast(tag='BOM', max_radius=1.6, start_radius=0.25, push=6.0), trail('#ffd47ec0', '#ff8a2b00')]})
    put('bomgun', {'name': 'BomGun', 'layer': 'Hazard', 'components': [
        {'type': 'CircleCollider2D', 'isTrigger': True, 'radius': 9},
        {'type': 'BomGun', 'NumberBullet': 2, 'force': 7, 'bom': 'hazards/bom', 'muzzle': 'Barrel/Muzzle'}],
        'children': [{'name': 'Base', 'components': [{'type': 'SpriteRenderer', 'sprite': 'hazard/gun_base', 'sortingOrder': 4}]},
                     {'name': 'Barrel', 'components': [{'type': 'SpriteRenderer', 'sprite': 'hazard/gun_barrel', 'sortingOrder': 3}],
                      'children': [muzzle(-1.3)]}]})
    put('rocket', {'name': 'Rocket', 'layer': 'Props', 'components': [
        {'type': 'Rigidbody2D', 'bodyType': 'kinematic'},
        {'type': 'CapsuleCollider2D', 'size': [0.7, 0.22], 'direction': 'horizontal'},
        {'type': 'SpriteRenderer', 'sprite': 'hazard/rocket', 'sortingOrder': 6},
        {'type': 'RocketBullet', 'knock': 12}], 'children': [dict(trail(None, None, size=0.42, rate=90, lifetime=(0.35, 0.55), grow_to=1.6,
        # A flame at the nozzle that cools into a widening grey smoke: puffs close enough to read as one line.
        colours=[{'time': 0, 'color': '#fff1b8f0'}, {'time': 0.15, 'color': '#ff9a3dd0'}, {'time': 0.4, 'color': '#c9ccd6a0'},
                 {'time': 1, 'color': '#8a93ab00'}]), position=[0.4, 0])]})
    put('rocketgun', {'name': 'RocketGun', 'layer': 'Hazard', 'components': [
        {'type': 'CircleCollider2D', 'isTrigger': True, 'radius': 11},
        {'type': 'RocketGun', 'NumberBullet': 1, 'Rocket': 'hazards/rocket', 'SpriteGun': 'Launcher',
         'muzzle': 'Launcher/Muzzle'}],
        'children': [{'name': 'Base', 'components': [{'type': 'SpriteRenderer', 'sprite': 'hazard/gun_base', 'sortingOrder': 4}]},
                     {'name': 'Launcher', 'components': [{'type': 'SpriteRenderer', 'sprite': 'hazard/launcher', 'sortingOrder': 3}],
                      'children': [muzzle(-1.3)]}]})
    put('guns', {'name': 'GunManager', 'components': [{'type': 'GunManager'}]})
    put('arrow', {'name': 'Arrow', 'layer': 'Props', 'components': [
        {'type': 'Rigidbody2D', 'gravityScale': 0, 'mass': 0.3, 'freezeRotation': True},
        {'type': 'BoxCollider2D', 'size': [1.2, 0.1]},
        {'type': 'SpriteRenderer', 'sprite': 'hazard/arrow', 'sortingOrder': 6},
        {'type': 'ArrowScript', 'moveSpeed': 700}]})
    put('arrows', {'name': 'ArrowVolley', 'components': [{'type': 'ArrowManager', 'go_Arrow': 'hazards/arrow'}]})
    put('meteor', {'name': 'Meteor', 'layer': 'Props', 'components': [
        {'type': 'Rigidbody2D', 'mass': 4, 'gravityScale': 0.6},
        {'type': 'CircleCollider2D', 'radius': 0.38},
        {'type': 'SpriteRenderer', 'sprite': 'hazard/meteor', 'sortingOrder': 6},
        {'type': 'MeteoChil', 'tnt': 'Blast'}],
        'children': [dict(blast(tag='BOM', max_radius=2.4, push=9.0), active=True),
                     dict(trail('#ffb25ad0', '#c2352a00', size=0.5, rate=45), position=[0, 0.3])]})
    put('meteors', {'name': 'MeteorShower', 'components': [
        {'type': 'MeteorScript', 'meteo': 'hazards/meteor', 'number': 12, 'secondsDrop': 0.7}]})
    put('pendulum', {'name': 'Pendulum', 'components': [
        {'type': 'SpriteRenderer', 'sprite': 'hazard/pivot', 'sortingOrder': 5}], 'children': [
        {'name': 'Arm', 'layer': 'Props', 'components': [
            {'type': 'Rigidbody2D', 'mass': 30, 'angularDrag': 0.05},
            {'type': 'CircleCollider2D', 'radius': 0.62, 'offset': [0, -4.0], 'bounciness': 0.3},
            {'type': 'HingeJoint2D', 'anchor': [0, 0]},
            {'type': 'SpriteRenderer', 'sprite': 'hazard/pendulum_rod', 'sortingOrder': 4},
            {'type': 'pendulum', 'leftPushRange': -0.3, 'rightPushRange': 0.3, 'velocityThreshold': 110}],
         'children': [{'name': 'Bob', 'position': [0, -4.0], 'components': [
             {'type': 'SpriteRenderer', 'sprite': 'hazard/pendulum_bob', 'sortingOrder': 5}]}]}]})
    put('saw', {'name': 'Saw', 'components': [
        {'type': 'SpriteRenderer', 'sprite': 'hazard/saw_mount', 'sortingOrder': 3}], 'children': [
        {'name': 'Blade', 'layer': 'Stopper', 'components': [
            {'type': 'Rigidbody2D', 'bodyType': 'kinematic', 'angularVelocity': -540},
            {'type': 'CircleCollider2D', 'radius': 0.9, 'friction': 0.2, 'bounciness': 0.4},
            {'type': 'SpriteRenderer', 'sprite': 'hazard/saw', 'sortingOrder': 4},
            {'type': 'SawScripts'}]}]})
    # The start point is the plank's sibling: a move tween reads it as a local position of the
    # plank's own parent.
    put('slider', {'name': 'Slider', 'children': [
        {'name': 'From', 'position': [0, 3]},
        {'name': 'Plank', 'tag': 'PLATFORM', 'layer': 'GROUND', 'components': [
            {'type': 'BoxCollider2D', 'size': [2.4, 0.45], 'friction': 0.5},
            {'type': 'SpriteRenderer', 'sprite': 'hazard/slider', 'sortingOrder': 2},
            {'type': 'MoveTween', 'typeTween': 'move', 'time': 1.2, 'ease': 'outBack', 'point': '../From'}]}]})
    put('sparks', {'name': 'GearSparks', 'layer': 'Effects', 'components': [
        particles(duration=0.1, startLifetime=[0.2, 0.45], startSpeed=[3, 7], startSize=[0.05, 0.1], gravityModifier=0.6,
                  maxParticles=14, bursts=[{'time': 0, 'count': 14}], shape={'type': 'cone', 'angle': 50, 'radius': 0.05},
                  colorOverLifetime=fade('#fff4c0ff', '#ff8a2b00'), sortingOrder=220),
        {'type': 'HitControl'}]})
    # The end screen's card covers the middle of the view: the bursts go off in the band above it
    # and beside it (offsets from the camera, in units), big and bright enough to read through
    # the panel's dimming of the world.
    bursts = [(-7.4, 3.7, 0.0, '#ffd47e'), (-2.8, 4.5, 0.35, '#6fe39d'), (2.4, 4.3, 0.7, '#ff6b81'),
              (7.3, 3.5, 1.0, '#5fd8ef'), (0.0, 4.9, 1.3, '#ffc24b'), (-5.2, 4.8, 1.6, '#c99bff')]

    def burst(t, c):
        return particles(duration=2.0, looping=True, startLifetime=[0.9, 1.5], startSpeed=[3.0, 5.0],
                         startSize=[0.16, 0.28], gravityModifier=0.35, maxParticles=140, bursts=[{'time': t, 'count': 64}],
                         shape={'type': 'circle', 'radius': 0.15}, sizeOverLifetime=grow(1.0, 0.35),
                         colorOverLifetime=[{'time': 0, 'color': '#ffffffff'}, {'time': 0.12, 'color': c + 'ff'},
                                            {'time': 1, 'color': c + '00'}], sortingOrder=230)
    # The show itself (moved to the camera's centre when it starts) sheds glitter over the whole
    # view; the bursts are its children.
    glitter = particles(duration=2.0, looping=True, rateOverTime=40, startLifetime=[1.6, 2.6], startSpeed=[0.2, 0.9],
                        startSize=[0.07, 0.13], gravityModifier=0.08, maxParticles=120, shape={'type': 'circle', 'radius': 8.5},
                        colorOverLifetime=[{'time': 0, 'color': '#fff4c000'}, {'time': 0.2, 'color': '#ffe27aff'},
                                           {'time': 1, 'color': '#ff9f3300'}], sortingOrder=229)
    put('firework', {'name': 'Firework', 'components': [{'type': 'FireworkScript', 'fireWork': 'Show'}], 'children': [
        {'name': 'Show', 'active': False, 'layer': 'Effects', 'components': [glitter], 'children': [
            {'name': 'Burst%d' % i, 'position': [x, y], 'components': [burst(t, c)]}
            for i, (x, y, t, c) in enumerate(bursts)]}]})
    return written
