"""Draws every sprite of the game and writes Sprites/manifest.json (size, pivot, slicing)."""

import json
import sys

import backgrounds
import effects_art
import figure
import level_art
import ui_art
from draw import META, Jobs, out_path, write_manifest


def redraw_figure():
    """Only the figure's parts and thumbnails; the manifest keeps every other entry."""
    jobs = Jobs()
    figure.add_jobs(jobs)
    n = jobs.run()
    path = out_path("Sprites/manifest.json")
    kept = json.loads(path.read_text())["sprites"]
    META.update({k: v for k, v in kept.items() if not k.startswith("Man/")})
    write_manifest()
    print(f"drew {n} figure sprites")


def main():
    if sys.argv[1:] == ["figure"]:
        return redraw_figure()
    jobs = Jobs()
    for group in (figure, level_art, effects_art, ui_art, backgrounds):
        group.add_jobs(jobs)
    n = jobs.run()
    write_manifest()
    print(f"drew {n} sprites")


if __name__ == "__main__":
    sys.exit(main())
