"""The "catapult" section, first half: the figure is thrown, bounced and lifted.

`python3 tools/levels/catapult_levels.py [scene ...]` rewrites
assets/Resources/Scenes/catapult_1.json ... catapult_8.json.
"""

from lib import *

FLOOR = -4.6   # grass line of the ground
POOL = -4.7    # water surface


def tpl(name, template, pos, rot=None, overrides=None, id=None):
    o = {"name": name, "template": template, "position": pos}
    if rot: o["rotation"] = rot
    if overrides: o["overrides"] = overrides
    if id: o["id"] = id
    return o


def catapult(name, x, top):
    """A catapult standing on a surface whose top is at y = top, its hinge at x; the long end of
    the arm reaches 1.8 to the right, the short end 0.6 to the left."""
    return tpl(name, "Prefabs/Catapult", [x, top + 0.3])


def arm_top(top):
    """The top of a level catapult arm standing on `top`."""
    return top + 0.3 + 0.46


def cat_scene(name, about, windows, sprites, extra_roots=None):
    scene(name, about, windows, sprites, background="sky_sunset", hills=None,
          extra_roots=[hills_strip("hills_rock")] + (extra_roots or []))


def catapult_1():
    # The figure lies on the long end of a catapult; a heavy crate hangs over the short end.
    # Cut its rope: the crate drops, the arm flings the figure over its hinge into the pool.
    sprites = [
        wall("Ceiling", -0.45, 5.0, 1.6, 0.5),
        anchor("Hook", -0.45, 4.75), rope("Rope", -0.45, 4.75, [[0, 0], [0, -1.4]]),
        crate("Weight", -0.45, 3.0, mass=150, size=0.8),
        catapult("Catapult", 0.0, FLOOR),
        lying(1.1, arm_top(FLOOR)),
        ground("Ground", 1.3, FLOOR, 4.6),
    ] + water(-2.3, POOL, 2.6) + side_walls()
    cat_scene("catapult_1", "Cut the rope: the crate drops on the catapult and the figure flies "
              "into the pool.", (4, 6, 8), sprites)


LEVELS = {n: f for n, f in list(globals().items()) if n.startswith("catapult_")}
if __name__ == "__main__":
    import sys
    for n in (sys.argv[1:] or LEVELS):
        LEVELS[n]()
