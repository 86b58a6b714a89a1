"""Runs the whole-process measures and prints every figure of bench/run in one table.

Start-up: the probe runs the game's own main headless from the loading scene "Splash" (the
logo scene and its fixed 1.5 s wait left out) and reads the monotonic clock at the end of the
first frame of "Home"; the figure is that reading minus the clock just before the process was
started, median over several runs. Memory: the peak resident set of a headless --autoplay run
(from wait4) and of the windowed game under Xvfb after visiting every screen (the probe reads
its own getrusage at the end of the visit).
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TARGETS = {
    "overhead_ratio_max": 1.3,
    "frame_ms_max": 1.0,
    "scene_load_ms_max": 5.0,
    "startup_ms": 200.0,
    "autoplay_peak_mb": 60.0,
    "window_peak_mb": 150.0,
}


UNIT_US = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def run_child(argv, timeout, env=None, cwd=None):
    """Runs a process; answers (exit status, stdout, peak RSS in MB, seconds)."""
    start = time.monotonic()
    out = tempfile.TemporaryFile()
    proc = subprocess.Popen(argv, stdout=out, stderr=subprocess.STDOUT, env=env, cwd=cwd)
    deadline = start + timeout
    while True:
        pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
        if pid:
            break
        if time.monotonic() > deadline:
            proc.kill()
            pid, status, usage = os.wait4(proc.pid, 0)
            status = -1
            break
        time.sleep(0.01)
    proc.returncode = 0
    out.seek(0)
    text = out.read().decode(errors="replace")
    code = os.waitstatus_to_exitcode(status) if status != -1 else -1
    return code, text, usage.ru_maxrss / 1024.0, time.monotonic() - start


def field(text, name):
    for line in text.splitlines():
        if line.startswith(name + " "):
            return line.split(" ", 1)[1].strip()
    return None


def level_rows(bench_json):
    with open(bench_json) as f:
        data = json.load(f)
    rows = {}
    store = None
    for b in data["benchmarks"]:
        name = b["name"].split("/")
        kind, scene = name[0], (name[1] if len(name) > 1 else "")
        if kind == "StoreWrite":
            store = b.get("real_time") * UNIT_US[b.get("time_unit", "ns")]
            continue
        row = rows.setdefault(scene, {"scene": scene})
        if b.get("error_occurred"):
            row["note"] = b.get("error_message", "skipped")
            continue
        if kind == "LevelFrame":
            for key in ("frame_ms", "frame_ms_p95", "frame_step_ms", "bare_ms", "draw_ms",
                        "ratio_median", "ratio_runs_min", "ratio_runs_max", "ratio_per_frame",
                        "ratio_all",
                        "ratio_total",
                        "bodies", "joints", "skipped_joints", "bare_contacts", "jumps", "casts", "bare_cast_ms", "taps", "by_hint", "won",
                        "store_writes", "shipped", "frames"):
                row[key] = b.get(key)
        elif kind == "SceneLoad":
            row["load_ms"] = load_ms(b)
        elif kind == "SceneLoadCold":
            row["load_cold_ms"] = load_ms(b)
        elif kind == "SceneLoadColdDecoded":
            row["load_dec_ms"] = load_ms(b)
        elif kind == "SceneLoadAfterHome":
            row["load_home_ms"] = load_ms(b)
        elif kind == "SceneLoadPreloaded":
            row["load_pre_ms"] = load_ms(b)
    return list(rows.values()), store


def load_ms(b):
    # The median of the iterations when the measure gives it, else Google Benchmark's mean.
    if b.get("median_ms") is not None:
        return b["median_ms"]
    return b["real_time"] * UNIT_US[b.get("time_unit", "ns")] / 1000.0


def startup(build, work, runs):
    probe = os.path.join(build, "bench", "splash_startup_probe")
    data = os.path.join(work, "startup-data")
    os.makedirs(data, exist_ok=True)
    times, note = [], None
    # The first run creates the player record; the rest start as a returning player does.
    for i in range(runs + 1):
        start_ns = time.monotonic_ns()
        code, text, _, _ = run_child([probe, "--first-frame-of", "Home", "--", "--headless",
                                      "--scene", "Splash", "--seconds", "60", "--data-dir",
                                      data], timeout=90)
        reached = field(text, "first_frame_ns")
        if code != 0 or reached is None:
            last = (text.strip().splitlines() or ["no output"])[-1]
            note = "no first Home frame (exit %d): %s" % (code, last)
            return None, note
        if i > 0:
            times.append((int(reached) - start_ns) / 1e6)
    return statistics.median(times), note


def autoplay_memory(build, work):
    data = os.path.join(work, "autoplay-data")
    os.makedirs(data, exist_ok=True)
    code, text, peak, seconds = run_child(
        [os.path.join(build, "splashdown"), "--headless", "--autoplay", "--data-dir", data],
        timeout=1800)
    last = (text.strip().splitlines() or ["no output"])[-1]
    if code not in (0, 6):  # 6: every level played, some lost
        return None, "autoplay run did not finish (exit %d): %s" % (code, last)
    # A run that played every level but lost some still shows its memory.
    note = "%.1f s, exit %d: %s" % (seconds, code, last)
    return peak, note


def fixture_memory(build, root, work):
    data = os.path.join(work, "fixture-data")
    os.makedirs(data, exist_ok=True)
    code, _, peak, _ = run_child(
        [os.path.join(build, "splashdown"), "--headless", "--resources",
         os.path.join(root, "tests", "data", "core_session"), "--scene", "rope_over_water",
         "--seconds", "10", "--data-dir", data], timeout=120)
    return peak if code == 0 else None


def window_memory(build, work, levels, linger):
    if not shutil.which("xvfb-run"):
        return None, "xvfb-run is not installed"
    level = next((r["scene"] for r in levels if r.get("shipped") == 1 and "note" not in r), None)
    screens = ["Home", "Section", "Level"] + ([level] if level else [])
    data = os.path.join(work, "window-data")
    os.makedirs(data, exist_ok=True)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    code, text, _, _ = run_child(
        ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24",
         os.path.join(build, "bench", "splash_startup_probe"), "--visit", ",".join(screens),
         "--linger", str(linger), "--", "--scene", "Splash", "--data-dir", data],
        timeout=300, env=env)
    peak = field(text, "peak_kb")
    visited = [l.split(" ", 1)[1] for l in text.splitlines() if l.startswith("visited ")]
    missing = [l.split(" ", 1)[1] for l in text.splitlines() if l.startswith("missing ")]
    if peak is None:
        last = text.strip().splitlines()[-1:] or ["no output"]
        return None, "windowed visit failed (exit %d): %s" % (code, last[0])
    note = "visited " + ", ".join(visited)
    if missing:
        note += "; missing " + ", ".join(missing)
    if not level:
        note += "; no shipped level yet"
    return int(peak) / 1024.0, note


def fmt(value, digits=3):
    if value is None:
        return "-"
    if isinstance(value, float):
        return ("%." + str(digits) + "f") % value
    return str(value)


def verdict(key, value):
    if value is None:
        return "pending"
    return "met" if value <= TARGETS[key] else "MISSED"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--build", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--bench-json", required=True)
    ap.add_argument("--quick", type=int, default=0)
    ap.add_argument("--json")
    a = ap.parse_args()

    levels, store_us = level_rows(a.bench_json)
    measured = [r for r in levels if "note" not in r and r.get("frame_ms") is not None]
    shipped = [r for r in measured if r.get("shipped") == 1]
    worst_of = shipped or measured
    basis = "shipped levels" if shipped else "fixture level only (no shipped level yet)"

    def worst(key):
        vals = [r[key] for r in worst_of if r.get(key) is not None]
        return max(vals) if vals else None

    startup_ms, startup_note = startup(a.build, a.work, 3 if a.quick else 10)
    autoplay_mb, autoplay_note = autoplay_memory(a.build, a.work)
    fixture_mb = fixture_memory(a.build, a.root, a.work)
    window_mb, window_note = window_memory(a.build, a.work, levels, 0.5 if a.quick else 1.5)
    won = [r for r in worst_of if r.get("won") == 1]
    writes_per_win = max((r["store_writes"] for r in won), default=None)

    figures = {
        "overhead_ratio_max": worst("ratio_median"),
        "overhead_ratio_per_frame_max": worst("ratio_per_frame"),
        "overhead_ratio_all_frames_max": worst("ratio_all"),
        "overhead_ratio_total_max": worst("ratio_total"),
        "frame_ms_max": worst("frame_ms"),
        "frame_ms_p95_max": worst("frame_ms_p95"),
        "scene_load_ms_max": worst("load_cold_ms"),
        "scene_load_warm_ms_max": worst("load_ms"),
        "scene_load_decoded_ms_max": worst("load_dec_ms"),
        "scene_load_after_home_ms_max": worst("load_home_ms"),
        "scene_load_preloaded_ms_max": worst("load_pre_ms"),
        "draw_ms_max": worst("draw_ms"),
        "startup_ms": startup_ms,
        "autoplay_peak_mb": autoplay_mb,
        "fixture_level_peak_mb": fixture_mb,
        "window_peak_mb": window_mb,
        "store_write_us": store_us,
        "store_writes_per_win": writes_per_win,
        "levels_measured": len(measured),
        "levels_missing": [r["scene"] for r in levels if "note" in r],
        "basis": basis,
        "levels": levels,
    }

    print()
    print("Per level (frame: median ms per 1/60 s frame, headless; frame.s: the same over the")
    print("frames that ran a fixed step; bare: those frames' fixed steps on a plain Box2D copy,")
    print("which also makes the jumps the objects' moves gave bodies between steps and casts the")
    print("frame's particle paths with Box2D's ray cast (cast: that part of bare), timed in a")
    print("second play of the same run so that the copying leaves the frames' caches alone;")
    print("ratio = frame.s / bare, the median over fifteen runs, played round by round over every")
    print("level (runs: their lowest and highest); ratio.pf: each stepping frame over the bare")
    print("steps of its own world, the median; times from the fastest run; ratio.all: medians")
    print("over every frame, the frames without a step counted with a bare cost of zero;")
    print("ratio.tot: total frame time over total bare time; draw: building that frame's geometry for a")
    print("device that keeps pixels, not part of the headless frame; load: file to first frame,")
    print("warm / cold caches / cold with every picture decoded, as for a window / first level")
    print("after Splash and Home / after a picture preload; contacts: the bare copy's contacts")
    print("over the world's, 1.00 when the copy holds the same broad-phase pairs)")
    head = ("level", "frame", "p95", "frame.s", "bare", "cast", "ratio", "runs", "ratio.pf", "ratio.all",
            "ratio.tot", "draw", "bodies", "joints", "contacts", "load", "load.cold", "load.dec", "load.home",
            "load.pre", "play", "writes", "note")
    line = ("%-18s %7s %7s %7s %7s %7s %6s %9s %9s %9s %9s %6s %6s %6s %8s %6s %9s %8s %9s %8s %8s %6s  %s")
    print(line % head)
    for r in levels:
        if "note" in r:
            print("%-18s %s" % (r["scene"], "skipped: " + r["note"]))
            continue
        play = ("hint" if r.get("by_hint") else "taps") + ("/won" if r.get("won") else "")
        print(line % (
            r["scene"], fmt(r.get("frame_ms")), fmt(r.get("frame_ms_p95")),
            fmt(r.get("frame_step_ms")), fmt(r.get("bare_ms")), fmt(r.get("bare_cast_ms")),
            fmt(r.get("ratio_median"), 2),
            "%s-%s" % (fmt(r.get("ratio_runs_min"), 2), fmt(r.get("ratio_runs_max"), 2)),
            fmt(r.get("ratio_per_frame"), 2), fmt(r.get("ratio_all"), 2),
            fmt(r.get("ratio_total"), 2), fmt(r.get("draw_ms")),
            fmt(int(r.get("bodies") or 0)), fmt(int(r.get("joints") or 0)),
            fmt(r.get("bare_contacts"), 2), fmt(r.get("load_ms"), 2), fmt(r.get("load_cold_ms"), 2), fmt(r.get("load_dec_ms"), 2),
            fmt(r.get("load_home_ms"), 2), fmt(r.get("load_pre_ms"), 2), play,
            fmt(int(r.get("store_writes") or 0)),
            "" if r.get("shipped") == 1 else "test fixture"))
    print()
    print("Figures (worst over %s)" % basis)
    rows = [
        ("engine overhead, worst level (median frame / bare Box2D)", "overhead_ratio_max", "x", 2),
        ("  same, each frame / its own bare Box2D, median", "overhead_ratio_per_frame_max", "x",
         2),
        ("  same, medians over every frame", "overhead_ratio_all_frames_max", "x", 2),
        ("  same, total run time / total bare time", "overhead_ratio_total_max", "x", 2),
        ("heaviest level frame (median)", "frame_ms_max", "ms", 3),
        ("  same, 95th percentile", "frame_ms_p95_max", "ms", 3),
        ("level scene load, cold (file to first frame)", "scene_load_ms_max", "ms", 2),
        ("  same, pictures and texts already loaded", "scene_load_warm_ms_max", "ms", 2),
        ("  same, cold, every picture decoded (as for a window)", "scene_load_decoded_ms_max",
         "ms", 2),
        ("  same, first level after Splash and Home", "scene_load_after_home_ms_max", "ms", 2),
        ("  same, after Resources::preload of every picture", "scene_load_preloaded_ms_max",
         "ms", 2),
        ("frame geometry for a device that keeps pixels, worst", "draw_ms_max", "ms", 3),
        ("process start to first Home frame (headless)", "startup_ms", "ms", 1),
        ("peak memory, headless --autoplay", "autoplay_peak_mb", "MB", 1),
        ("peak memory, headless fixture level (10 s)", "fixture_level_peak_mb", "MB", 1),
        ("peak memory, windowed after every screen", "window_peak_mb", "MB", 1),
        ("one durable player-record write", "store_write_us", "us", 1),
        ("store writes caused by one won level", "store_writes_per_win", "", 0),
    ]
    notes = {"startup_ms": startup_note, "autoplay_peak_mb": autoplay_note,
             "window_peak_mb": window_note}
    for label, key, unit, digits in rows:
        value = figures[key]
        target = ("<= %g %s: %s" % (TARGETS[key], unit, verdict(key, value))
                  if key in TARGETS else "")
        shown = fmt(float(value), digits) if isinstance(value, (int, float)) else "-"
        print("%-58s %10s %-3s %s" % (label, shown, unit, target))
        if notes.get(key):
            print("%-58s %s" % ("", notes[key]))
    if figures["levels_missing"]:
        print("\nlevels not measured (scene missing): " + ", ".join(figures["levels_missing"]))

    if a.json:
        with open(a.json, "w") as f:
            json.dump(figures, f, indent=2)
            f.write("\n")
        print("\nJSON written to " + a.json)
    return 0


if __name__ == "__main__":
    sys.exit(main())
