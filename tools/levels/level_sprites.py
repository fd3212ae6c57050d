"""The sprites of the level pieces and of the shared decoration, sized to their pieces (a
stretched sprite would stretch its rounded corners). Every sprite made lands in SPRITES."""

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
    # Pickups: a coin and a gift box (they drift in front of everything but the body).
    sprite('level/coin', {'parts': [circle(0.3, '#ffc42e', outline=(0.05, '#cc800c')),
                                    circle(0.17, '#ffd65c', outline=(0.03, '#e09a1a')),
                                    rrect(0.05, 0.18, 0.025, '#fff1b8', offset=(-0.07, 0.06), rotation=20)]})
    sprite('level/gift', {'parts': [rrect(0.7, 0.5, 0.05, '#f4465c', (0.04, '#8c1f33'), offset=(0, -0.13)),
                                    rrect(0.8, 0.2, 0.04, '#ff7080', (0.04, '#8c1f33'), offset=(0, 0.16)),
                                    rrect(0.14, 0.68, 0.02, '#ffcc54', offset=(0, -0.05)),
                                    circle(0.11, '#ffcc54', (-0.12, 0.32), (0.03, '#cc7c0a')),
                                    circle(0.11, '#ffcc54', (0.12, 0.32), (0.03, '#cc7c0a'))]})
    sprite('level/peg', {'parts': [circle(0.45, PAL['bouncy'], outline=(0.06, PAL['bouncy_dark'])),
                                   circle(0.14, PAL['bouncy_hi'], (-0.12, 0.12))]})
    sprite('level/tuft', {'parts': [poly([(-0.3, 0), (-0.18, 0.32), (-0.08, 0)], PAL['grass']),
                                    poly([(-0.12, 0), (0.02, 0.45), (0.12, 0)], PAL['grass_hi']),
                                    poly([(0.06, 0), (0.22, 0.3), (0.3, 0)], PAL['grass'])]})
    sprite('level/rock_small', {'parts': [rrect(0.7, 0.4, 0.18, '#3b4867', offset=(0, 0.2)),
                                          rrect(0.4, 0.08, 0.04, '#4e5d83', offset=(-0.05, 0.33))]})
