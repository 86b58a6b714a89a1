"""Draws every sprite of the game and writes Sprites/manifest.json (size, pivot, slicing)."""

import sys

import backgrounds
import effects_art
import figure
import level_art
import ui_art
from draw import Jobs, write_manifest


def main():
    jobs = Jobs()
    for group in (figure, level_art, effects_art, ui_art, backgrounds):
        group.add_jobs(jobs)
    n = jobs.run()
    write_manifest()
    print(f"drew {n} sprites")


if __name__ == "__main__":
    sys.exit(main())
