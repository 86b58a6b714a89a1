"""The last "seesaw" levels (seesaw_15 ...): a plank that tips, mixed with the newer pieces.

`python3 tools/levels/seesaw_late_levels.py [scene ...]` rewrites their scene files. They keep
the section's sand hills; the building blocks come from lib.py and classic_late_levels.py.
"""

from lib import *
from classic_late_levels import FLOOR, POOL, glass, rough_crate, seesaw_scene, portal, tpl


def hung_crate(name, x, top, drop, mass, size=0.8):
    """A crate hung `drop` below an anchor at (x, top); the rope ends inside the crate."""
    return [anchor(name + "Hook", x, top), rope(name + "Rope", x, top, [[0, 0], [0, -drop]]),
            rough_crate(name, x, top - drop - size / 2 + 0.05, mass, size=size)]


def seesaw_15():
    # The figure lies on the left arm of a seesaw over the pool; the arm's end rests on a glass
    # pane, which is all that keeps it up. The crate over the glass breaks it and the figure's
    # weight tips the plank into the water; the crate over the right arm tips it the other way,
    # and the figure slides onto the dry ground.
    px, py, w = 0.5, -1.0, 4.4
    sprites = [wall("Ceiling", 0.0, 5.0, 7.2, 0.5)] + seesaw("Seesaw", px, py, w, limit=25) + [
        wall("Stand", px, -3.25, 0.3, 3.3),
        glass("Glass", -2.45, py - 0.14 - 0.12, 2.0, 2),
    ] + hung_crate("CrateGlass", -2.9, 4.75, 1.2, 12) + hung_crate("CrateArm", 2.2, 4.75, 1.2, 12) + [
        lying(-0.6, py + 0.14),
        ground("Ground", 1.4, FLOOR, 4.4),
    ] + water(-2.2, POOL, 2.8) + side_walls()
    seesaw_scene("seesaw_15", "The seesaw's arm over the pool rests on a glass pane: drop the crate "
                 "that breaks the glass, and the figure's own weight tips it into the water.",
                 (4, 4, 5), sprites,
                 extra_roots=detectors(detector(taps=1, rigid=["sprites/CrateGlass", "sprites/CrateArm"])))


LEVELS = {n: f for n, f in list(globals().items()) if n.startswith("seesaw_") and callable(f)}
if __name__ == "__main__":
    import sys
    for n in (sys.argv[1:] or LEVELS):
        LEVELS[n]()
