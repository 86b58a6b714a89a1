"""The last "fall" levels (fall_15 ... ): the figure that falls, on ropes, pins and shelves,
mixed with the catapult, the spring, glass and the other physical props.

`python3 tools/levels/fall_late_levels.py [scene ...]` rewrites their scene files. They keep
the fall backdrop: the day sky with green hills.
"""

from classic_late_levels import *


def catapult(name, x, y):
    """The catapult prop: hinged at (x, y + 0.36), short arm to the left, long arm to the right."""
    return tpl(name, "Prefabs/Catapult", [x, y])


# ------------------------------------------------------------------------------------- fall
def fall_15():
    # The figure lies on the long arm of a catapult; a red shelf over each arm holds a crate.
    # Drop the heavy crate over the short arm and the catapult flings the figure over into the
    # pool. The crate over the figure is the tempting one: it lands on the figure and holds the
    # long arm down, so the heavy crate can no longer tip it.
    cx, cy = -0.6, FLOOR
    sprites = [
        catapult("Catapult", cx, cy),
        lying(cx + 1.6, cy + 0.46, head_left=False),
        bar("ShelfShort", cx - 0.5, cy + 3.6, w=0.9),
        rough_crate("Weight", cx - 0.5, cy + 4.2, 80, size=0.8),
        bar("ShelfLong", cx + 1.7, cy + 3.6, w=0.9),
        rough_crate("Load", cx + 1.7, cy + 4.2, 40, size=0.8),
        ground("Ground", 1.35, FLOOR, 4.5),
    ] + water(-2.25, POOL, 2.7) + side_walls()
    fall_scene("fall_15", "Tap away the shelf over the catapult's short arm: its crate flings the "
               "figure into the pool. The crate over the figure holds the arm down.",
               (4, 4, 5), sprites,
               extra_roots=detectors(detector(taps=1, rigid=["sprites/Weight", "sprites/Load"])))


LEVELS = {n: f for n, f in list(globals().items()) if n.startswith("fall_") and n[5:].isdigit()
          and int(n[5:]) >= 15}
if __name__ == "__main__":
    import sys
    for n in (sys.argv[1:] or LEVELS):
        LEVELS[n]()
