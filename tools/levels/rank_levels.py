#!/usr/bin/env python3
"""Measures how hard each map slot is and suggests the slot order of map_list.py:

    python3 tools/levels/rank_levels.py [build-folder] [--jobs N]

Plays every slot headless with autoplay (every pose at four charges, every vehicle in both rider
poses, each in a scratch data folder) and scores its ease: the share of throws on foot that score
(300 damage or more: what level points need), the same for the weak throws (charge 0.5 or less:
how far a throw gets), the share of vehicle rides that score, and the median score against the
best level's. Hazard levels count as harder. Prints the table, easiest first, and MAP_ORDER with
maps 0-2 first and then the easiest of the next few levels whose kind differs from the last two
slots', so that neighbouring slots feel different.
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from map_list import KINDS, MAP_ORDER  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
CONTENT = os.path.join(ROOT, 'content')
CHARGES = (0.25, 0.5, 0.75, 1.0)
SCORES = 300
HAZARD_STEP = 0.35
FIXED = 3
WINDOW = 4


def autoplay(binary, slot, pose, charge, vehicle):
    data = tempfile.mkdtemp(prefix='ragfall-rank')
    try:
        cmd = [binary, '--headless', '--map', str(slot), '--pose', str(pose), '--charge', str(charge),
               '--attempts', '1', '--seed', '7', '--data-dir', data]
        if vehicle:
            cmd += ['--vehicle', vehicle]
        out = subprocess.run(cmd, capture_output=True, text=True, timeout=900)
        lines = [line for line in out.stdout.splitlines() if line.startswith('{')]
        if not lines:
            sys.exit('%s: no result (exit %d)' % (' '.join(cmd), out.returncode))
        return slot, vehicle, json.loads(lines[-1])
    finally:
        shutil.rmtree(data, ignore_errors=True)


def measure(binary, slots, jobs):
    with open(os.path.join(CONTENT, 'vehicles.json')) as f:
        vehicles = [v['name'] for v in json.load(f)['vehicles']]
    runs = [(s, p, c, '') for s in range(slots) for p in range(6) for c in CHARGES]
    runs += [(s, p, 1.0, v) for s in range(slots) for v in vehicles for p in (0, 1)]
    by_slot = {s: ([], []) for s in range(slots)}
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for slot, vehicle, r in pool.map(lambda run: autoplay(binary, *run), runs):
            by_slot[slot][1 if vehicle else 0].append(r)
    return by_slot


def ease(by_slot):
    def share(rs):
        return sum(1 for r in rs if r['damage'] >= SCORES and not r.get('reset')) / max(len(rs), 1)
    rows = {}
    for slot, (foot, ridden) in by_slot.items():
        rows[slot] = dict(foot=share(foot), weak=share([r for r in foot if r['charge'] <= 0.5]),
                          ridden=share(ridden), median=statistics.median(r['total'] for r in foot))
    best = max(r['median'] for r in rows.values()) or 1
    for r in rows.values():
        r['ease'] = 0.4 * r['foot'] + 0.2 * r['weak'] + 0.2 * r['ridden'] + 0.2 * r['median'] / best
    return rows


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('build', nargs='?', default=os.path.join(ROOT, 'build'))
    ap.add_argument('--jobs', type=int, default=4)
    args = ap.parse_args()
    with open(os.path.join(CONTENT, 'levels.json')) as f:
        table = json.load(f)['info']
    with open(os.path.join(CONTENT, 'templates', 'levels', 'MapManager.json')) as f:
        templates = [m.split('/')[-1] for m in json.load(f)['components'][0]['Maps']]
    files = [templates[e['prefab'] - 1] for e in table]
    rows = ease(measure(os.path.join(args.build, 'app', 'ragfall'), len(files), args.jobs))
    level = {}
    for slot, r in rows.items():
        f = files[slot]
        level[f] = dict(r, slot=slot, kind=KINDS[f], hard=1 - r['ease'] + (HAZARD_STEP if KINDS[f] == 'hazard' else 0))
    print('%-16s %-6s %5s %5s %5s %6s %6s %5s' % ('level', 'kind', 'hard', 'foot', 'weak', 'ridden', 'median', 'slot'))
    for f, r in sorted(level.items(), key=lambda item: item[1]['hard']):
        print('%-16s %-6s %5.2f %5.2f %5.2f %6.2f %6d %5d' % (f, r['kind'], r['hard'], r['foot'], r['weak'], r['ridden'],
                                                              r['median'], r['slot']))
    order = MAP_ORDER[:FIXED]
    rest = sorted((f for f in level if f not in order), key=lambda f: level[f]['hard'])
    while rest:
        recent = [level[f]['kind'] for f in order[-2:]]
        window = rest[:WINDOW]
        pick = next((f for f in window if level[f]['kind'] not in recent), None) or \
            next((f for f in window if level[f]['kind'] != recent[-1]), rest[0])
        rest.remove(pick)
        order.append(pick)
    print('\nMAP_ORDER = %s' % json.dumps(order))
    print('(unchanged)' if order == MAP_ORDER else '(differs from map_list.py)')


if __name__ == '__main__':
    main()
