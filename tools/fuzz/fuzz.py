#!/usr/bin/env python3
"""Mutation fuzzer for every file the game reads.

Each case copies content/ to a scratch folder, mutates one file (or writes a mutated input
script), runs the real game binary headless on it (RAGFALL_CONTENT=copy) and flags what must
never happen: a death by signal, a sanitizer report, an uncaught exception, or a hang past the
timeout. A clean refusal (exit 1 or 2 with a log line) is fine. Every failure is saved as a
regression case under tests/fixtures/fuzz/ (a .case file and its .input), which the test suite
replays.

A new parser plugs in with one line in TARGETS: a name, the content files it reads (globs under
content/, or None for a file passed on the command line) and the seed text for the latter.

  python3 tools/fuzz/fuzz.py --build build-asan --budget 60          # CI: about a minute
  python3 tools/fuzz/fuzz.py --build build-asan --cases 10000 -j 4   # a long campaign
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
FIXTURES = ROOT / "tests" / "fixtures" / "fuzz"

# What a broken run prints that a clean refusal never does.
CRASH_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "terminate called",
               "Assertion `", "Segmentation fault", "AddressSanitizer:DEADLYSIGNAL")
# Exit codes of a run that refused its input or its attempt cleanly.
CLEAN_EXITS = (0, 1, 2)

SCRIPT_SEED = json.dumps({"version": 1, "events": [
    {"at": 0.2, "type": "key", "key": "space", "down": True},
    {"at": 0.9, "type": "key", "key": "space", "down": False},
    {"at": 6.0, "type": "quit"}]})


@dataclass(frozen=True)
class Target:
    name: str
    files: tuple = ()          # globs under content/
    script_seed: str = ""      # for inputs passed with --script instead of read from content/


TARGETS = [
    Target("level templates", ("templates/levels/*.json",)),
    Target("ragdoll templates", ("templates/ragdoll/*.json",)),
    Target("effect templates", ("templates/effects/*.json",)),
    Target("catalogues", ("poses.json", "skins.json")),
    Target("tuning", ("attempt.json",)),
    Target("sprites", ("sprites.json", "templates/*/*Sprites.json")),
    Target("sounds", ("sounds/*.json",)),
    Target("level table", ("levels.json",)),
    Target("map list", ("maps.json",)),
    Target("input scripts", script_seed=SCRIPT_SEED),
]

# ---------------------------------------------------------------------------------- mutations

EXTREME_NUMBERS = ["1e999", "-1e999", "1e38", "-1e38", "1e20", "1e30", "3.4e38", "0", "-0", "-1", "1e-45",
                   "2147483648", "-2147483649", "9223372036854775808", "1000", "0.5", "NaN", "1e308"]
EXTREME_STRINGS = ["", " ", "x" * 5000, "\u00e9\u00e8", "../../etc/passwd", "%s%n", "null", "#zzzzzz", "#"]


def json_mutation(rng, text):
    """A structural change to one node of the document (or None when it does not parse)."""
    try:
        doc = json.loads(text)
    except ValueError:
        return None
    nodes = []

    def walk(node, parent, key):
        nodes.append((node, parent, key))
        if isinstance(node, dict):
            for k, v in node.items():
                walk(v, node, k)
        elif isinstance(node, list):
            for i, v in enumerate(node):
                walk(v, node, i)

    walk(doc, None, None)
    node, parent, key = rng.choice(nodes)
    raw = None  # a number JSON cannot hold as a float is spliced into the text afterwards
    kind = rng.randrange(10)
    if parent is None and kind not in (5, 8):
        kind = 7  # the root has no parent to change it in
    if kind == 0:
        raw = rng.choice(EXTREME_NUMBERS)
        parent[key] = "@@RAW@@"
    elif kind == 1:
        parent[key] = rng.choice(EXTREME_STRINGS)
    elif kind == 2:
        parent[key] = rng.choice([None, True, [], {}, [1e20, 1e20], [0, 0], "1", -1])
    elif kind == 3 and isinstance(parent, dict):
        del parent[key]
    elif kind == 4 and isinstance(parent, dict):
        parent[key[:-1] + chr(ord(key[-1]) ^ 1) if key else "x"] = parent.pop(key)  # a misspelt field
    elif kind == 5 and isinstance(node, list) and node:
        node.extend(node * rng.choice([3, 50, 400]))  # size blow-up
    elif kind == 6 and isinstance(node, (int, float)) and not isinstance(node, bool):
        parent[key] = node * rng.choice([-1, 10, 1000, 1e10, 1e30])
    elif kind == 7:
        depth = rng.choice([50, 2000, 20000])
        raw = "[" * depth + "0" + "]" * depth
        if parent is None:
            return raw
        parent[key] = "@@RAW@@"
    elif kind == 8 and isinstance(node, dict) and node:
        k = rng.choice(list(node))
        node[k + "_copy"] = node[k]
    elif parent is not None:
        parent[key] = rng.choice(EXTREME_NUMBERS[2:8]) if isinstance(node, str) else 0
    out = json.dumps(doc)
    return out.replace('"@@RAW@@"', raw, 1) if raw else out


def byte_mutation(rng, data):
    data = bytearray(data)
    for _ in range(rng.randint(1, 4)):
        kind = rng.randrange(4)
        if not data:
            data += b"{"
        pos = rng.randrange(len(data))
        if kind == 0:
            data[pos] ^= 1 << rng.randrange(8)
        elif kind == 1:
            del data[pos:pos + rng.randint(1, 64)]
        elif kind == 2:
            data[pos:pos] = rng.choice([b"{", b"[", b"]", b"}", b",", b"\"", b"\x00", b"\xff", b"-", b"e9", b"9" * 40])
        else:
            data = data[:pos]  # truncated
    return bytes(data)


def mutate(rng, data):
    if rng.random() < 0.75:
        text = json_mutation(rng, data.decode("utf-8", "replace"))
        if text is not None:
            return text.encode()
    return byte_mutation(rng, data)

# ---------------------------------------------------------------------------------------- runs


@dataclass
class Case:
    target: str
    file: str      # path under content/, or "script" for --script input
    args: list
    data: bytes


def pick_case(rng, target):
    args = ["--headless", "--map", str(rng.randrange(3)), "--pose", str(rng.randrange(6)),
            "--charge", rng.choice(["1", "0.5", "0.25"]), "--attempts", "1", "--seed", str(rng.randrange(100)),
            "--frames", "300"]
    if target.script_seed:
        return Case(target.name, "script", args, mutate(rng, target.script_seed.encode()))
    files = sorted({p for pattern in target.files for p in CONTENT.glob(pattern)})
    path = rng.choice(files)
    return Case(target.name, str(path.relative_to(CONTENT)), args, mutate(rng, path.read_bytes()))


def run_case(binary, case, timeout):
    """('ok' | 'crash' | 'hang', detail)"""
    with tempfile.TemporaryDirectory(prefix="ragfall-fuzz-") as scratch:
        content = Path(scratch) / "content"
        shutil.copytree(CONTENT, content)
        args = list(case.args)
        if case.file == "script":
            script = Path(scratch) / "script.json"
            script.write_bytes(case.data)
            args += ["--script", str(script)]
        else:
            (content / case.file).write_bytes(case.data)
        env = dict(os.environ, RAGFALL_CONTENT=str(content), SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
                   HOME=scratch, XDG_DATA_HOME=scratch,
                   ASAN_OPTIONS="detect_leaks=0:abort_on_error=0", UBSAN_OPTIONS="print_stacktrace=1")
        try:
            done = subprocess.run([str(binary)] + args, env=env, cwd=scratch, capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            return "hang", f"no exit within {timeout} s"
        err = done.stderr.decode("utf-8", "replace")
        marks = [m for m in CRASH_MARKS if m in err]
        if done.returncode < 0:
            return "crash", f"killed by signal {-done.returncode}: " + tail(err)
        if marks or done.returncode not in CLEAN_EXITS:
            return "crash", f"exit {done.returncode}, {', '.join(marks) or 'unexpected exit code'}: " + tail(err)
        return "ok", ""


def tail(text, lines=6):
    return " | ".join(text.strip().splitlines()[-lines:])[-800:]


def save_regression(case, verdict, detail):
    FIXTURES.mkdir(parents=True, exist_ok=True)
    digest = hashlib.sha1(case.file.encode() + case.data).hexdigest()[:12]
    stem = FIXTURES / f"{case.target.replace(' ', '-')}-{digest}"
    stem.with_suffix(".input").write_bytes(case.data)
    stem.with_suffix(".case").write_text(json.dumps(
        {"target": case.target, "file": case.file, "args": case.args, "found": verdict, "detail": detail[:400]},
        indent=1) + "\n")
    return stem


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build", help="build folder holding app/ragfall")
    parser.add_argument("--cases", type=int, default=0, help="mutations to run (0: until the budget is spent)")
    parser.add_argument("--budget", type=float, default=0, help="seconds to spend (0: no limit)")
    parser.add_argument("--seed", type=int, default=int(time.time()), help="random seed of the campaign")
    parser.add_argument("--timeout", type=float, default=60, help="seconds after which a run is a hang")
    parser.add_argument("-j", "--jobs", type=int, default=4)
    parser.add_argument("--targets", help="comma-separated target names (default: all)")
    parser.add_argument("--no-save", action="store_true", help="do not keep failures as regression cases")
    opts = parser.parse_args()
    if not opts.cases and not opts.budget:
        parser.error("give --cases or --budget")
    binary = (ROOT / opts.build / "app" / "ragfall").resolve()
    if not binary.exists():
        sys.exit(f"fuzz: no game binary at {binary}; build first")
    targets = [t for t in TARGETS if not opts.targets or t.name in opts.targets.split(",")]
    if not targets:
        sys.exit("fuzz: no such target; targets are: " + ", ".join(t.name for t in TARGETS))

    rng = random.Random(opts.seed)
    started = time.monotonic()
    counts = {t.name: 0 for t in targets}
    failures = []
    print(f"fuzz: seed {opts.seed}, {len(targets)} targets, binary {binary}", flush=True)

    def more():
        if opts.cases and sum(counts.values()) >= opts.cases:
            return False
        return not opts.budget or time.monotonic() - started < opts.budget

    with concurrent.futures.ThreadPoolExecutor(max_workers=opts.jobs) as pool:
        running = set()
        while more() or running:
            while more() and len(running) < opts.jobs:
                target = targets[sum(counts.values()) % len(targets)]
                counts[target.name] += 1
                case = pick_case(rng, target)
                future = pool.submit(run_case, binary, case, opts.timeout)
                future.case = case
                running.add(future)
            finished, running = concurrent.futures.wait(running, return_when=concurrent.futures.FIRST_COMPLETED)
            for future in finished:
                verdict, detail = future.result()
                if verdict == "ok":
                    continue
                case = future.case
                where = "" if opts.no_save else f" -> {save_regression(case, verdict, detail).name}"
                failures.append((case, verdict, detail))
                print(f"fuzz: {verdict.upper()} {case.target} {case.file}{where}: {detail}", flush=True)

    total = sum(counts.values())
    seconds = time.monotonic() - started
    print(f"fuzz: {total} mutations in {seconds:.0f} s ({', '.join(f'{k}: {v}' for k, v in counts.items())}); "
          f"{sum(v == 'crash' for _, v, _ in failures)} crashes, {sum(v == 'hang' for _, v, _ in failures)} hangs")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
