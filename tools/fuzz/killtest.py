#!/usr/bin/env python3
"""Kill test: SIGKILLs autoplay runs that play into a data folder at random moments, then checks
the settings store after each kill: it passes SQLite's integrity check, nothing was moved aside as
damaged, and the saved coin balance never goes down (a saved value is never lost) and holds every
coin of the attempts the run reported before it died.

  python3 tools/fuzz/killtest.py --build build --kills 1000 -j 4
"""
import argparse
import concurrent.futures
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def stored_coins(folder):
    """(coins or None, problem or None) read from a copy, so the check never touches the store."""
    store = folder / "settings.sqlite"
    if not store.exists():
        return None, None
    with tempfile.TemporaryDirectory(prefix="ragfall-kill-check-") as scratch:
        for name in ("settings.sqlite", "settings.sqlite-wal", "settings.sqlite-shm"):
            if (folder / name).exists():
                shutil.copy2(folder / name, Path(scratch) / name)
        db = sqlite3.connect(Path(scratch) / "settings.sqlite")
        try:
            verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
            if verdict != "ok":
                return None, f"integrity check: {verdict}"
            row = db.execute("SELECT value FROM settings WHERE key = 'COIN'").fetchone()
            return (row[0] if row else 0), None
        except sqlite3.Error as e:
            return None, f"unreadable store: {e}"
        finally:
            db.close()


def worker(binary, worker_id, kills, seed, max_delay):
    rng = random.Random(seed * 1000 + worker_id)
    problems = []
    with tempfile.TemporaryDirectory(prefix=f"ragfall-kill-{worker_id}-") as scratch:
        data = Path(scratch) / "data"
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", HOME=scratch,
                   XDG_DATA_HOME=scratch, ASAN_OPTIONS="detect_leaks=0")
        coins = 0
        for kill in range(kills):
            args = [str(binary), "--headless", "--data-dir", str(data), "--map", str(rng.randrange(3)),
                    "--pose", str(rng.randrange(6)), "--charge", "1", "--attempts", "50", "--seed", str(rng.randrange(1000))]
            proc = subprocess.Popen(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            time.sleep(rng.uniform(0.0, max_delay))
            proc.send_signal(signal.SIGKILL)
            out, err = proc.communicate()
            reported = 0
            for line in out.decode("utf-8", "replace").splitlines():
                try:
                    reported += json.loads(line).get("coins", 0)
                except ValueError:
                    pass  # the last line may be cut by the kill
            now, problem = stored_coins(data)
            where = f"kill {kill} of worker {worker_id}"
            if problem:
                problems.append(f"{where}: {problem}")
                break
            now = now or 0
            if now < coins + reported:
                problems.append(f"{where}: {now} coins stored, {coins} saved before and {reported} reported since")
            coins = max(coins, now)
            if any(".corrupt-" in p.name for p in data.glob("*")):
                problems.append(f"{where}: the store was moved aside as damaged")
                break
            if b"damaged" in err:
                problems.append(f"{where}: the game called the store damaged")
    return kills, coins, problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build", help="build folder holding app/ragfall")
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--max-delay", type=float, default=1.5, help="longest a run lives before its kill, s")
    parser.add_argument("--seed", type=int, default=int(time.time()))
    parser.add_argument("-j", "--jobs", type=int, default=4)
    opts = parser.parse_args()
    binary = (ROOT / opts.build / "app" / "ragfall").resolve()
    if not binary.exists():
        sys.exit(f"killtest: no game binary at {binary}; build first")
    started = time.monotonic()
    share = [opts.kills // opts.jobs + (i < opts.kills % opts.jobs) for i in range(opts.jobs)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=opts.jobs) as pool:
        results = list(pool.map(lambda i: worker(binary, i, share[i], opts.seed, opts.max_delay), range(opts.jobs)))
    problems = [p for _, _, ps in results for p in ps]
    for p in problems:
        print("killtest: LOST " + p)
    print(f"killtest: seed {opts.seed}, {sum(r[0] for r in results)} kills in {time.monotonic() - started:.0f} s, "
          f"{sum(r[1] for r in results)} coins saved in all, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
