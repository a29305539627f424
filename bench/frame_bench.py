#!/usr/bin/env python3
"""The frame benchmark: plays the playthrough scripts with the real program and reports, for each
screen a script marks (`mark play|panel|switch NAME`), its worst frames against the targets.

    bench/frame_bench.py [--velmora build/host/velmora] [--assets build/assets] [--runs 3]
                         [--out report.md] [SCRIPT...]

Each script is played --runs times headless with --fixed-dt and --seed, so frame N is the same
frame in every run; a frame's time is the least of its runs (what the program needs, not what
other processes on the machine took from it). Without SCRIPT, the playthroughs of PLAYTHROUGHS
(tests/integration), whose `mark` lines say which screen each frame belongs to.

Times are the main thread's CPU time (the trace's update_cpu_ms and render_cpu_ms): the program's
own work, without the waits for Mesa's rasterising threads (a phone's GPU work) or for other
processes on the machine; the wall-clock own work is reported beside it, not judged.

Targets, by the kind of the mark:
    play    at most 20 draw calls; at most 1.5 ms of logic (update_ms)
    panel   at most 20 draw calls; at most 4 ms of the program's own work (update + render)
    switch  at most 4 ms of the program's own work
A frame inside a transition (fade) counts as a switch frame whatever its mark. Frames before a
script's first mark (start-up) are reported, not judged. The exit code is 0
when every target holds, 1 when one does not, 2 when a script failed to play.
"""
import argparse
import os
import shlex
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FRAME_DT = "0.016666668"
PLAYTHROUGHS = ["spa", "makeover", "dressup", "photo", "minigame_fishing_win", "minigame_hitmouse_win",
                "minigame_findcat_win"]
TARGETS = {  # kind: (most draw calls or None, most logic ms or None, most own-work ms or None)
    "play": (20, 1.5, None),
    "panel": (20, None, 4.0),
    "switch": (None, None, 4.0),
}


def play(velmora, assets, script, runs):
    """The frames of `runs` plays of `script`: a list (by frame) of dicts, times the least."""
    frames = None
    for _ in range(runs):
        work = tempfile.mkdtemp(prefix="frame_bench.")
        env = dict(os.environ, HOME=work, TZ="UTC", SDL_AUDIODRIVER="dummy",
                   XDG_DATA_HOME=os.path.join(work, "xdg-data"), XDG_CONFIG_HOME=os.path.join(work, "xdg-config"),
                   XDG_PICTURES_DIR=os.path.join(work, "pictures"))
        trace = os.path.join(work, "trace.txt")
        # The script's own arguments come after the standard ones, as the integration runs do.
        extra = [a for line in open(script) if line.startswith("#! args ") for a in shlex.split(line[len("#! args "):])]
        cmd = [velmora, "--assets", assets, "--headless", "--fixed-dt", FRAME_DT, "--seed", "1", "--data-dir", os.path.join(work, "data"),
               "--screenshot-dir", os.path.join(work, "shots"), "--script", script, "--max-seconds", "400",
               "--frame-trace", trace] + [a for a in extra if a != "--stats"]
        done = subprocess.run(cmd, cwd=work, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if done.returncode != 0:
            sys.stderr.write(done.stdout[-2000:])
            raise RuntimeError(f"{script} did not play (exit code {done.returncode})")
        with open(trace) as f:
            names = f.readline().split()
            rows = [dict(zip(names, line.split())) for line in f if line.strip()]
        if frames is None:
            frames = rows
            continue
        for kept, row in zip(frames, rows):
            for key in ("update_ms", "render_ms", "gpu_ms", "update_cpu_ms", "render_cpu_ms"):
                if key in kept:
                    kept[key] = str(min(float(kept[key]), float(row[key])))
    return frames or []


def summarise(frames):
    """Per mark, in the order first seen: worst figures and the frames they came from."""
    marks = {}
    for f in frames:
        label = f["mark"]
        if f["fade"] == "1" and not label.startswith("switch:") and label != "-":
            label = "switch:" + label.split(":", 1)[-1]  # a fade is a world switch, whatever the mark
        m = marks.setdefault(label, {"frames": 0, "draws": (0, 0), "logic": (0.0, 0), "own": (0.0, 0),
                                         "decodes": 0, "waits": 0, "uploads": 0, "large_max": 0, "programs": 0,
                                         "wall": 0.0})
        n = int(f["frame"])
        # The main thread's CPU time where the trace has it: waits (for the software GL's
        # rasterising threads, for other processes) are not the program's work.
        cpu = "update_cpu_ms" in f
        logic = float(f["update_cpu_ms"] if cpu else f["update_ms"])
        own = logic + float(f["render_cpu_ms"] if cpu else f["render_ms"])
        wall = float(f["update_ms"]) + float(f["render_ms"])
        draws = int(f["draw_calls"])
        m["frames"] += 1
        if draws > m["draws"][0]:
            m["draws"] = (draws, n)
        if logic > m["logic"][0]:
            m["logic"] = (logic, n)
        if own > m["own"][0]:
            m["own"] = (own, n)
        m["wall"] = max(m["wall"], wall)
        m["decodes"] += int(f["decodes"])
        m["waits"] += int(f["decode_waits"])
        m["uploads"] += int(f["uploads"])
        m["large_max"] = max(m["large_max"], int(f["large_uploads"]))
        m["programs"] += int(f["programs"])
    return marks


def verdict(mark, m):
    kind = mark.split(":")[0]
    if kind not in TARGETS:
        return "-", []
    most_draws, most_logic, most_own = TARGETS[kind]
    misses = []
    if most_draws is not None and m["draws"][0] > most_draws:
        misses.append(f"{m['draws'][0]} draw calls (frame {m['draws'][1]})")
    if most_logic is not None and m["logic"][0] > most_logic:
        misses.append(f"{m['logic'][0]:.2f} ms logic (frame {m['logic'][1]})")
    if most_own is not None and m["own"][0] > most_own:
        misses.append(f"{m['own'][0]:.2f} ms own work (frame {m['own'][1]})")
    return ("miss" if misses else "ok"), misses


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--velmora", default=os.path.join(ROOT, "build/host/velmora"))
    ap.add_argument("--assets", default=os.path.join(ROOT, "build/assets"), help="the resource root")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--out", help="also write the report (Markdown) to this file")
    ap.add_argument("scripts", nargs="*")
    args = ap.parse_args()
    scripts = args.scripts or [os.path.join(ROOT, "tests/integration", name + ".script") for name in PLAYTHROUGHS]
    lines = ["| script | mark | frames | draw calls max | logic ms max | own ms max | own ms max, wall | main-thread decodes | "
             "decoder waits | uploads | large uploads a frame | programs | verdict |",
             "|---|---|---|---|---|---|---|---|---|---|---|---|---|"]
    failed = False
    unplayable = False
    for script in scripts:
        try:
            frames = play(os.path.abspath(args.velmora), os.path.abspath(args.assets), os.path.abspath(script), args.runs)
        except RuntimeError as e:
            print(e, file=sys.stderr)
            unplayable = True
            continue
        for mark, m in summarise(frames).items():
            word, misses = verdict(mark, m)
            failed |= word == "miss"
            lines.append(f"| {os.path.basename(script)} | {mark} | {m['frames']} | {m['draws'][0]} | {m['logic'][0]:.2f} | "
                         f"{m['own'][0]:.2f} | {m['wall']:.2f} | {m['decodes']} | {m['waits']} | {m['uploads']} | {m['large_max']} | "
                         f"{m['programs']} | {word + (': ' + '; '.join(misses) if misses else '')} |")
        print(lines[-1] if len(lines) > 2 else "", flush=True)
    report = "\n".join(lines) + "\n"
    print()
    print(report)
    if args.out:
        with open(args.out, "w") as f:
            f.write(report)
    return 2 if unplayable else 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
