#!/usr/bin/env python3
"""Prints the game's frame, idle, start-up and memory figures, for one build or for two
side by side (runs interleaved, medians), under a private Xvfb and Mesa's llvmpipe.

  python3 bench/figures.py [--build build/release] [--base OTHER/build/release]
                           [--runs 3] [--rounds 30]

Figures:
  frame      CPU per drawn frame (whole process) and game-thread ms per frame, from
             bench_game's BM_TableFrameDrawn and BM_HeaviestTableFrameDrawn, at t = 0
             and after 600 s of play (1080 x 1920, OpenGL on the off-screen driver)
  start      seconds from launch to the first frame shown ("timing: first frame",
             builds that print it) and to a usable menu (the loader hidden)
  idle       CPU cores used by the style menu left alone for 5 s
  play       CPU cores of a table played by the bot at the capped rate, and the peak
             resident memory of that run
  rounds     resident memory of a headless run of --rounds levels played by the bot
             (0 skips it): after the first round, peak, at the last round's end and
             last; the reading at every round's end is printed as it goes
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

SIZE = "1080x1920"


def start_xvfb():
    for n in range(90, 140):
        if os.path.exists(f"/tmp/.X{n}-lock"):
            continue
        proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", f"{SIZE}x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        if proc.poll() is None:
            return proc, f":{n}"
    sys.exit("figures: no free X display for Xvfb")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_mb(pid, key="VmHWM"):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


class Game:
    """One run of the game binary with its output lines time-stamped as they come."""

    def __init__(self, build, args, env):
        self.data = tempfile.mkdtemp(prefix="blotball-figures-")
        e = dict(os.environ, BLOTBALL_DATA_DIR=self.data, BLOTBALL_TIMINGS="1", SDL_AUDIODRIVER="dummy", **env)
        self.t0 = time.monotonic()
        self.proc = subprocess.Popen([os.path.join(build, "blotball")] + args, env=e, stdout=subprocess.PIPE,
                                     stderr=subprocess.STDOUT, text=True, bufsize=1)
        self.lines = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            self.lines.append((time.monotonic() - self.t0, line.rstrip("\n")))

    def wait_for(self, text, timeout):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            for t, line in list(self.lines):
                if text in line:
                    return t, line
            if self.proc.poll() is not None:
                break
            time.sleep(0.02)
        return None, None

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        subprocess.run(["rm", "-rf", self.data])


def cores_over(pid, seconds):
    a, t = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return (cpu_seconds(pid) - a) / (time.monotonic() - t)


def run_menu(build, display):
    g = Game(build, ["--size", SIZE], {"DISPLAY": display})
    try:
        first = None
        _, line = g.wait_for("timing: first frame", 20)
        if line:
            first = float(line.split()[-1])
        usable, _ = g.wait_for("gui_Loader.IsShow = false;", 30)
        time.sleep(3)
        idle = cores_over(g.proc.pid, 5)
        return {"first frame s": first, "usable menu s": usable, "idle menu cores": idle}
    finally:
        g.stop()


def run_play(build, display):
    g = Game(build, ["--size", SIZE, "--style", "wood", "--level", "1", "--autoplay"], {"DISPLAY": display})
    try:
        time.sleep(4)
        cores = cores_over(g.proc.pid, 5)
        return {"play cores": cores, "play peak MB": peak_mb(g.proc.pid)}
    finally:
        g.stop()


def run_rounds(build, rounds):
    """Resident memory over a headless bot run of `rounds` levels: sampled every second,
    and read at the end of every round (the bot's result line), so the curve is flat when
    the round-end readings stop growing."""
    g = Game(build, ["--headless", "--autoplay", "--levels", str(rounds), "--seed", "1"],
             {"SDL_VIDEODRIVER": "offscreen"})
    samples, ends, seen = [], [], 0
    try:
        while g.proc.poll() is None:
            try:
                rss = peak_mb(g.proc.pid, "VmRSS")
            except OSError:
                break
            samples.append(rss)
            results = [l for _, l in list(g.lines) if l.startswith("autoplay: ") and (" won " in l or " lost " in l)]
            ends += [rss] * (len(results) - seen)
            seen = len(results)
            time.sleep(1)
    finally:
        g.stop()
    samples = [s for s in samples if s == s]
    if not samples:
        return {}
    out = {"rounds RSS peak MB": max(samples), "rounds RSS last MB": samples[-1]}
    if ends:
        out["rounds RSS after round 1 MB"] = ends[0]
        out["rounds RSS at last round end MB"] = ends[-1]
        out["rounds finished"] = len(ends)
        print(f"figures: {build}: RSS at each round's end (MB): " + " ".join(f"{e:.0f}" for e in ends), flush=True)
    return out


def run_bench(build, runs):
    out = subprocess.run([os.path.join(build, "bench_game"), "--benchmark_filter=TableFrameDrawn",
                          f"--benchmark_repetitions={max(1, runs)}", "--benchmark_report_aggregates_only=true",
                          "--benchmark_format=json"], env=dict(os.environ, SDL_VIDEODRIVER="offscreen",
                                                                BLOTBALL_QUIET="1"),
                         capture_output=True, text=True)
    res = {}
    try:
        data = json.loads(out.stdout)
    except json.JSONDecodeError:
        return res
    rows = data.get("benchmarks", [])
    medians = [b for b in rows if b.get("aggregate_name") == "median"]
    for b in medians or [b for b in rows if b.get("run_type") == "iteration"]:
        name = b["run_name"].replace("/process_time/real_time", "").replace("BM_", "")
        res[f"{name} cpu ms"] = b["cpu_time"]
        res[f"{name} wall ms"] = b["real_time"]
        if "game_thread_ms" in b:
            res[f"{name} game thread ms"] = b["game_thread_ms"]
        if "redrawn" in b:
            res[f"{name} redrawn share"] = b["redrawn"]
    return res


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build/release")
    ap.add_argument("--base", default=None, help="a second build to compare with")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--rounds", type=int, default=30)
    a = ap.parse_args()
    builds = [("this", a.build)] + ([("base", a.base)] if a.base else [])
    xvfb, display = start_xvfb()
    results = {name: {} for name, _ in builds}

    def add(name, figures):
        for k, v in figures.items():
            results[name].setdefault(k, []).append(v)

    try:
        for _ in range(a.runs):
            for name, build in builds:  # interleaved, so both see the same load
                add(name, run_menu(build, display))
                add(name, run_play(build, display))
        for name, build in builds:
            add(name, run_bench(build, a.runs))
        if a.rounds > 0:  # the builds side by side, so both see the same load
            curves = {}
            jobs = [threading.Thread(target=lambda n=name, b=build: curves.__setitem__(n, run_rounds(b, a.rounds)))
                    for name, build in builds]
            for j in jobs:
                j.start()
            for j in jobs:
                j.join()
            for name, _ in builds:
                add(name, curves.get(name, {}))
    finally:
        xvfb.terminate()

    keys = []
    for name, _ in builds:
        keys += [k for k in results[name] if k not in keys]

    def med(name, k):
        vals = [v for v in results[name].get(k, []) if v is not None]
        return statistics.median(vals) if vals else None

    header = f"{'figure (median of ' + str(a.runs) + ')':44}" + "".join(f"{n:>12}" for n, _ in builds)
    print(header)
    for k in keys:
        row = f"{k:44}"
        for name, _ in builds:
            v = med(name, k)
            row += f"{'-' if v is None else format(v, '.3f'):>12}"
        print(row)


if __name__ == "__main__":
    main()
