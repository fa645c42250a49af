#!/usr/bin/env python3
"""Breaks a copy of the content in one random way at a time and sees what the check and the game make of it.

Each mutant is the content with one change: a key deleted, a value of another kind, a number negated, made a million
million times larger or NaN, a reference pointed nowhere, a key given twice, a list emptied, or two ids swapped. The
check runs on it; a mutant that the check refuses counts as refused when its first line names a file and a line. A
mutant that passes plays a new player's start in the drive, and counts as a fault when the game crashes, a sanitizer
reports, a text shows by its id (##id##) or a balance falls below nothing, and as stuck when the start cannot be
played to its end. Every fault and stuck mutant is kept, with its change and the drive's output, below --keep.

    scripts/mutate_content.py --build build/release --count 300 --seed 7
    scripts/mutate_content.py --build build/sanitize --count 20 --seed 8
"""

import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

NUMBER = re.compile(r"(?<![\w.#/-])-?\d+(\.\d+)?([eE][-+]?\d+)?(?![\w.#/])")
# A key with its value, in a block line or inside a flow map: `key: value` up to the next comma or bracket.
PAIR = re.compile(r"(?<![\w<])([A-Za-z_][\w]*): ((?:\[[^\[\]]*\]|\{[^{}]*\}|[^,{}\[\]\n#]+?))(?=\s*(,|\}|$|\s#))")
FLOW_LIST = re.compile(r"\[[^\[\]]+\]")
REFERENCE = re.compile(r"\b(Prefabs|Data|Art|UI|Quests|Graphs|Models|Materials|Dialogs|Settings|Audio|Scenes)/[\w/]+")
TEXT_ID = re.compile(r"\bid_\w+;(\w+)")


def candidates(pattern, lines):
    found = []
    for number, line in enumerate(lines):
        if line.lstrip().startswith("#"):
            continue
        body = line.split(" #", 1)[0]
        for match in pattern.finditer(body):
            found.append((number, match))
    return found


def replace(lines, number, match, text, group=0):
    line = lines[number]
    start, end = match.span(group)
    lines[number] = line[:start] + text + line[end:]


def delete_key(lines, rng):
    found = candidates(PAIR, lines)
    if not found:
        return None
    number, match = rng.choice(found)
    line = lines[number]
    if line[: match.start()].strip() in ("", "-") and line[match.end():].strip() == "":
        del lines[number]
        return f"line {number + 1}: deleted the key {match.group(1)}"
    end = match.end()
    rest = line[end:]
    trailing = re.match(r"\s*,\s*", rest)
    end += trailing.end() if trailing else 0
    lines[number] = line[: match.start()] + line[end:]
    return f"line {number + 1}: deleted {match.group(1)}: {match.group(2)}"


def change_kind(lines, rng):
    found = [(n, m) for n, m in candidates(PAIR, lines) if m.group(2).strip()]
    if not found:
        return None
    number, match = rng.choice(found)
    value = match.group(2).strip()
    if value.startswith("["):
        new = "{no: 1}"
    elif value.startswith("{"):
        new = "[1]"
    else:
        new = rng.choice([f"[{value}]", f"{{x: {value}}}", "true" if NUMBER.fullmatch(value) else "12"])
    replace(lines, number, match, new, 2)
    return f"line {number + 1}: {match.group(1)}: {value} became {new}"


def number_change(how):
    def mutate(lines, rng):
        # Zero negated or scaled is still zero.
        found = [(n, m) for n, m in candidates(NUMBER, lines) if how == "nan" or float(m.group(0)) != 0]
        if not found:
            return None
        number, match = rng.choice(found)
        old = match.group(0)
        if how == "negate":
            new = old[1:] if old.startswith("-") else "-" + old
        elif how == "huge":
            new = f"{float(old) * 1e12:g}"
        else:
            new = "NaN"
        replace(lines, number, match, new)
        return f"line {number + 1}: {old} became {new}"

    return mutate


def point_nowhere(lines, rng):
    found = candidates(REFERENCE, lines) + [(n, m) for n, m in candidates(TEXT_ID, lines)]
    if not found:
        return None
    number, match = rng.choice(found)
    old = match.group(0)
    replace(lines, number, match, old + "Nx")
    return f"line {number + 1}: {old} became {old}Nx"


def double_key(lines, rng):
    found = candidates(PAIR, lines)
    if not found:
        return None
    number, match = rng.choice(found)
    line = lines[number]
    if line[: match.start()].strip() == "" and line[match.end():].strip() == "":
        lines.insert(number + 1, line)
    else:
        lines[number] = line[: match.end()] + ", " + match.group(0) + line[match.end():]
    return f"line {number + 1}: gave {match.group(1)} twice"


def empty_list(lines, rng):
    found = candidates(FLOW_LIST, lines)
    if not found:
        return None
    number, match = rng.choice(found)
    replace(lines, number, match, "[]")
    return f"line {number + 1}: {match.group(0)[:60]} became []"


def swap_ids(lines, rng):
    pattern = re.compile(r"\b(id|m_id|name|m_name|Id|TitleId|m_textID|m_sheetId): ([\w;]+)")
    found = candidates(pattern, lines)
    if len(found) < 2:
        return None
    (first, a), (second, b) = rng.sample(found, 2)
    if a.group(2) == b.group(2):
        return None
    if first == second:
        line = lines[first]
        (x, y) = sorted([a, b], key=lambda m: m.start())
        lines[first] = (line[: x.start(2)] + y.group(2) + line[x.end(2): y.start(2)] + x.group(2) + line[y.end(2):])
    else:
        replace(lines, first, a, b.group(2), 2)
        replace(lines, second, b, a.group(2), 2)
    return f"lines {first + 1} and {second + 1}: swapped {a.group(2)} and {b.group(2)}"


KINDS = {
    "delete key": delete_key,
    "change kind": change_kind,
    "negate": number_change("negate"),
    "times 1e12": number_change("huge"),
    "NaN": number_change("nan"),
    "point nowhere": point_nowhere,
    "double key": double_key,
    "empty list": empty_list,
    "swap ids": swap_ids,
}


def mutate(copy, rng, folders):
    """Changes one file of the copy; gives the file, its old text and what changed."""
    for _ in range(100):
        folder = rng.choice(sorted(folders))
        file = rng.choice(folders[folder])
        kind = rng.choice(sorted(KINDS))
        path = copy / file
        old = path.read_text(encoding="utf-8")
        lines = old.split("\n")
        change = KINDS[kind](lines, rng)
        new = "\n".join(lines)
        if change and new != old:
            path.write_text(new, encoding="utf-8")
            return file, old, f"{kind}: {file} {change}"
    raise SystemExit("no change could be made")


def run(command, timeout, **options):
    try:
        done = subprocess.run(command, capture_output=True, text=True, timeout=timeout, errors="replace", **options)
        return done.returncode, done.stdout, done.stderr
    except subprocess.TimeoutExpired as expired:
        out = expired.stdout.decode(errors="replace") if isinstance(expired.stdout, bytes) else expired.stdout or ""
        err = expired.stderr.decode(errors="replace") if isinstance(expired.stderr, bytes) else expired.stderr or ""
        return "timeout", out, err


SANITIZER = re.compile(r"Sanitizer|runtime error:")


def judge_play(status, out, err, script):
    """"played", or a fault's kind and the line that tells it."""
    text = out + err
    if found := SANITIZER.search(text):
        return "fault: sanitizer", text[found.start(): found.start() + 300]
    if status == "timeout":
        return "stuck", "the drive did not end in time"
    if status != 0 and (status < 0 or status >= 128 or re.search(r"Segmentation|Aborted|terminate called", text)):
        return "fault: crash", f"exit {status}: " + text[-300:]
    if status == 0:
        return "played", ""
    # The drive names the script's line of the step that failed, just before it says so.
    steps = Path(script).read_text().split("\n")
    failed = text.find("FAILED")
    lines = re.findall(re.escape(Path(script).name) + r":(\d+)", text[: failed if failed >= 0 else len(text)])
    step = steps[int(lines[-1]) - 1] if lines and int(lines[-1]) <= len(steps) else ""
    if '"##"' in step:
        return "fault: ##id## on screen", step
    if "Currency >= 0" in step:
        return "fault: negative balance", step
    reason = text[failed: failed + 200].split("\n")[0] if failed >= 0 else f"exit {status}"
    return "stuck", f"{step} {reason}".strip()


def main():
    options = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    options.add_argument("--build", default="build/release", help="the build folder with skerrow-check and -drive")
    options.add_argument("--content", default=str(ROOT / "content"))
    options.add_argument("--baked", help="the baked folder; by default the build's sibling build/baked")
    options.add_argument("--play", default=str(ROOT / "scripts/mutants/start.play"), help="what a passing mutant plays")
    options.add_argument("--count", type=int, default=100, help="how many mutants")
    options.add_argument("--seed", type=int, default=1, help="of the changes, and of the drive")
    options.add_argument("--keep", default="mutants", help="where faults and stuck mutants are kept")
    options.add_argument("--timeout", type=int, default=900, help="seconds for one play")
    options.add_argument("--no-play", action="store_true", help="only check")
    args = options.parse_args()

    build = Path(args.build).resolve()
    content = Path(args.content).resolve()
    baked = Path(args.baked).resolve() if args.baked else build.parent / "baked"
    keep = Path(args.keep).resolve()
    rng = random.Random(args.seed)

    work = Path(tempfile.mkdtemp(prefix="mutants-"))
    try:
        # The game finds its content beside its program, as an installed game does.
        bin_dir = work / "install/bin"
        share = work / "install/share/skerrow"
        bin_dir.mkdir(parents=True)
        share.mkdir(parents=True)
        drive = bin_dir / "skerrow-drive"
        shutil.copy2(build / "skerrow-drive", drive)
        (share / "baked").symlink_to(baked)
        copy = share / "content"
        shutil.copytree(content, copy)

        folders = {}
        for file in sorted(content.rglob("*.yaml")):
            relative = file.relative_to(content)
            folders.setdefault(relative.parts[0], []).append(relative)

        counts = {}
        for index in range(1, args.count + 1):
            file, old, change = mutate(copy, rng, folders)
            status, out, err = run([str(build / "skerrow-check"), str(copy)], 600)
            first = out.split("\n", 1)[0]
            if status == 1 and re.match(re.escape(str(copy)) + r"/[^:]+\.yaml:\d+: ", first):
                named = first[len(str(copy)) + 1:].split(":", 1)[0]
                verdict = "refused" if named == str(file) else "refused, naming another file"
                detail = first[len(str(copy)) + 1:]
            elif status == 0 and args.no_play:
                verdict, detail = "passed the check", ""
            elif status == 0:
                data = work / "data"
                shutil.rmtree(data, ignore_errors=True)
                status, out, err = run([str(drive), "--seed", str(args.seed + index), "--data-dir", str(data),
                                        "--out", str(work / "pictures"), "--mute", args.play], args.timeout)
                verdict, detail = judge_play(status, out, err, args.play)
            elif SANITIZER.search(out + err):
                verdict, detail = "fault: sanitizer in the check", SANITIZER.search(out + err).group(0)
            else:
                verdict, detail = "fault: the check failed without a line", f"exit {status}: {(out + err)[-300:]}"
            counts[verdict] = counts.get(verdict, 0) + 1
            print(f"{index:4} {verdict:30} {change}" + (f"\n     {detail}" if detail else ""), flush=True)
            if verdict.startswith(("fault", "stuck")):
                kept = keep / f"{args.seed}-{index}"
                kept.mkdir(parents=True, exist_ok=True)
                (kept / "change.txt").write_text(change + "\n" + detail + "\n")
                (kept / "output.txt").write_text(out + "\n" + err)
                shutil.copy2(copy / file, kept / Path(file).name)
            (copy / file).write_text(old, encoding="utf-8")

        print(f"\n{args.count} mutants, seed {args.seed}:")
        for verdict, count in sorted(counts.items(), key=lambda item: -item[1]):
            print(f"  {count:5}  {verdict}")
        return 1 if any(verdict.startswith("fault") for verdict in counts) else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
