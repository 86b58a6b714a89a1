"""The later "fall" and "seesaw" levels (fall_11 ... , seesaw_11 ...): the old ideas of the first
ten mixed with the moving and physical props.

`python3 tools/levels/classic_late_levels.py [scene ...]` rewrites their scene files; the first
ten of each section stay in levels.py. Both sections keep their own backdrops: the day sky with
green hills for fall, sand hills for seesaw.
"""

import re

from lib import *

FLOOR = -4.6   # grass line of the ground
POOL = -4.7    # water surface


def hang_rope(name, ax, ay, mx, my):
    """A rope from an anchor at (ax, ay) to the figure's chest when its root is at (mx, my)."""
    return [anchor(name + "Hook", ax, ay), rope(name, ax, ay, [[0, 0], [mx - ax, my + 0.3 - ay]])]


def waypoint(name, x, y):
    return obj(name, [x, y])


def track(name, x0, x1, y):
    """The rail a mover runs along, drawn behind it so its path reads at a glance."""
    return obj(name, [(x0 + x1) / 2, y, 0.2], [sr("Sprites/Level/track", 2, [abs(x1 - x0) + 0.4, 0.24], 1)])


def portal(name, x, y, rot, pair, offset, id, extra=None):
    """One portal of a pair: what enters comes out at `pair`, `offset` from it."""
    comps = [sr("Sprites/Level/portal_" + ("blue" if id == "blue" else "orange"), 6),
             box([0.4, 1.2], trigger=True)]
    if extra: comps += extra
    comps.append({"type": "Portal", "pair": "#" + pair, "offset": offset + [0]})
    return obj(name, [x, y], comps, rot=rot, id=id)


def glass(name, x, y, w, broken_force, h=0.24):
    """A glass pane that breaks when something lands on it hard enough."""
    return tpl(name, "Prefabs/GlassPane", [x, y],
               overrides=[{"type": "Glass", "brokenForce": broken_force},
                          {"type": "SpriteRenderer", "size": [w, h]},
                          {"type": "BoxCollider2D", "size": [w, h]}])


def rocks(name, x, y, wave=4, interval=0.4):
    """A rock dropper, raining from the first frame for as long as the level runs."""
    return tpl(name, "Prefabs/Rocks", [x, y],
               overrides=[{"type": "Rocking", "waveCount": wave, "interval": interval}])


def rough_crate(name, x, y, mass, size=0.8):
    """A crate that stays where it lands on a tipping plank."""
    return obj(name, [x, y], [sr("Sprites/Level/crate", 5, [size, size], 0), body(mass=mass),
                              box([size, size], friction=4)])


def fall_scene(name, about, windows, sprites, extra_roots=None):
    scene(name, about, windows, sprites, extra_roots=extra_roots)


def seesaw_scene(name, about, windows, sprites, extra_roots=None):
    scene(name, about, windows, sprites, hills="hills_sand", extra_roots=extra_roots)


# ------------------------------------------------------------------------------------- fall
def fall_11():
    # The figure lies on a red shelf over dry ground; the blue portal rides a rail to and fro
    # under it and sends what falls in out of the orange one over the pool. Tap the shelf away
    # as the portal comes under. (Hung on a rope, the figure drags the rope through after it and
    # the rope pulls it back: a shelf drops it clean.)
    sprites = [
        bar("Shelf", 2.3, 1.2, 2.0), lying(2.3, 1.36),
        waypoint("WayLeft", 0.0, -3.0), waypoint("WayRight", 2.4, -3.0), track("Track", 0.0, 2.4, -3.0),
        portal("PortalBlue", 2.4, -3.0, 90, "orange", [0, 0], "blue",
               extra=[body("Kinematic"), {"type": "Move", "pos": ["sprites/WayRight", "sprites/WayLeft"],
                                          "speed": 1.6}]),
        portal("PortalOrange", -2.3, 2.6, 270, "blue", [0, -1.2], "orange"),
        ground("Ground", 1.5, FLOOR, 4.2),
    ] + water(-2.1, POOL, 3.0) + side_walls()
    fall_scene("fall_11", "The blue portal slides to and fro under the figure's shelf: tap the "
               "shelf away as it comes under, and the figure drops out of the orange one into the pool.",
               (3, 4, 5), sprites, extra_roots=detectors(detector(taps=1)))


def fall_12():
    # The pool's lid is hinged at its left end, a balloon tied to it and a pin over its right end
    # holding it shut. Draw the pin and the balloon swings the lid open; then cut the rope. Cut
    # first, the figure lands on the lid, and the balloon cannot lift the two of them.
    # The balloon is tied above the body's origin, which lies past the lid's free end: the longer
    # the lever, the steadier it holds the lid open against the hinge's stop (on a short one the
    # lid swings to and fro under the balloon).
    sprites = [wall("Ceiling", 0.8, 5.0, 2.0, 0.5)] + hang_rope("Rope", 0.8, 4.75, 0.8, 1.8) + [
        man(0.8, 1.8),
        obj("Lid", [2.6, -4.44], [body(mass=1.5, angularDrag=4), box([3.2, 0.32], [-2.5, 0]),
                                  {"type": "HingeJoint2D", "anchor": [-4.1, 0], "useLimits": True,
                                   "limits": {"min": 0, "max": 60}}], id="lid",
            children=[obj("Board", [-2.5, 0], [sr("Sprites/Level/platform_wood", 3, [3.2, 0.32], 1)]),
                      obj("Handle", [-0.45, 0], [sr("Sprites/UI/white", 2, [0.9, 0.08], 1, color="#5d4037")])]),
        tpl("BalloonGen", "Prefabs/BalloonGen", [1.35, -4.2],
            overrides=[{"type": "GenBalloon", "gravity": -20, "mass": 0.2, "drag": 1.0}]),
        pin("Pin", 1.9, -4.14, rot=90),
        wall("PinPost", 2.6, -4.0, 0.3, 1.2),
        ground("GroundL", -2.5, FLOOR, 2.2), ground("GroundR", 2.6, FLOOR, 2.0),
    ] + water(0.1, POOL, 3.0) + side_walls()
    fall_scene("fall_12", "A balloon is tied to the pool's lid: draw the pin so it swings the lid "
               "open, then cut the rope. The figure on the lid is too heavy for the balloon.",
               (4, 4, 5), sprites, extra_roots=detectors(detector(taps=2, rigid=["sprites/Lid"])))


def fall_13():
    # A fall that goes up: cut the rope and the figure drops onto a balloon generator, rises to
    # the ceiling, and drifts up its slope to the left, over the pool, toward the thorns over
    # the far bank. The figure keeps its speed as it falls: pop the balloon as it comes over the
    # near edge of the pool, and it lands in the middle.
    slope = -11.6
    ceiling_y = lambda x: 3.3 + x * math.tan(math.radians(slope)) - 0.16
    sprites = [
        platform("Ceiling", 0.0, 3.3, 7.0, rot=slope, friction=0.0, sprite="Sprites/Level/platform_grey"),
    ] + hang_rope("Rope", 2.6, ceiling_y(2.6), 2.6, 0.4) + [
        man(2.6, 0.4),
        tpl("BalloonGen", "Prefabs/BalloonGen", [2.6, -4.2],
            overrides=[{"type": "GenBalloon", "gravity": -90, "mass": 0.2, "drag": 4.0}]),
        obj("Thorns", [-3.1, ceiling_y(-3.1) - 0.2], [sr("Sprites/Level/thorns", 6), box([0.6, 0.4])],
            tag="thorn", rot=180 + slope),
        ground("GroundL", -2.0, FLOOR, 3.2), ground("GroundR", 2.6, FLOOR, 2.0),
    ] + water(0.6, POOL, 2.0) + side_walls()
    fall_scene("fall_13", "Cut the rope: the figure lands on the balloon generator and floats up "
               "the sloping ceiling. Pop the balloon as it comes over the pool: it falls on with the "
               "balloon's speed. The thorns pop it over the far bank.", (6, 4, 3), sprites,
               extra_roots=detectors(detector(taps=1)))


def fall_14():
    # The hair dryer's gust is a single wall of air that crosses the screen once. Cut the rope
    # first and switch the dryer on as the figure falls past it: the gust carries it over the
    # pool. Switched on first, the gust is gone before the figure comes down on the dry side.
    sprites = [wall("Ceiling", 1.0, 5.0, 2.0, 0.5)] + hang_rope("Rope", 1.0, 4.75, 1.0, 2.3) + [
        man(1.0, 2.3),
        hair_dryer("Dryer", 3.05, -0.9, "#dryerButton", gust_speed=6.0, gust_h=2.6, flip=True),
        wall("DryerShelf", 3.1, -1.45, 0.7, 0.3),
        button("DryerButton", 2.9, 3.4, id="dryerButton"),
        ground("Ground", 1.8, FLOOR, 3.6),
    ] + water(-1.8, POOL, 3.6) + side_walls()
    fall_scene("fall_14", "Cut the rope, then switch on the hair dryer as the figure falls past "
               "it: its one gust carries the figure over the pool.", (3, 4, 5), sprites,
               extra_roots=detectors(detector(taps=2)))


# ----------------------------------------------------------------------------------- seesaw
def seesaw_11():
    # Rocks rain on a seesaw that a pin holds tipped toward the dry side; the figure lies on a
    # glass lid over the pool. Draw the pin: the crate hung under the right arm tips the seesaw
    # and the rocks roll off onto the glass. Cut the crate's rope and nothing tips it any more.
    # (A weight on top of the arm would dam the rocks.)
    tilt = 14
    sx, sy = -1.6, 0.8
    top = lambda x: sy + 0.14 / math.cos(math.radians(tilt)) + (x - sx) * math.tan(math.radians(tilt))
    sprites = [wall("Ceiling", -1.6, 5.0, 4.0, 0.5)] + \
        seesaw("Chute", sx, sy, 3.6, rot=tilt, limits=(-2 * tilt, 0)) + [
        wall("Stand", sx, -2.15, 0.3, 4.9),
        pin("Pin", -0.1, top(-0.1) - 0.14 - 0.72),
        wall("PinPost", -0.1, (top(-0.1) - 1.6 + FLOOR) / 2, 0.3, top(-0.1) - 1.6 - FLOOR),
        rocks("Rocks", -2.0, 4.4),
        rope("WeightRope", -0.6, top(-0.6) - 0.2, [[0, 0], [0, -0.9]]),
        rough_crate("Weight", -0.6, top(-0.6) - 1.4, 6, size=0.7),
        glass("Glass", 1.8, -2.0, 3.6, 2),
        # Rocks leave the seesaw with some speed; the backstop drops them on the glass short of
        # the figure, whose body would cushion them.
        wall("Backstop", 0.95, -0.6, 0.24, 2.56),
        lying(2.4, -1.88, head_left=False),
        wall("GlassPostL", 0.0, -3.3, 0.3, 2.5), wall("GlassPostR", 3.5, -3.3, 0.2, 2.5),
        ground("Ground", -1.85, FLOOR, 3.5),
    ] + water(1.8, POOL, 3.6) + side_walls()
    seesaw_scene("seesaw_11", "Rocks rain on a seesaw held by a pin: draw it, and the crate under "
                 "its arm tips the rocks onto the glass under the figure. Keep the crate.",
                 (6, 4, 3), sprites,
                 extra_roots=detectors(detector(taps=2, rigid=["sprites/Chute", "sprites/Weight"])))


def seesaw_12():
    # The pool lies behind a wall on the left; the way there is the blue portal on the ground at
    # the right. Draw the pin under the figure's arm: it slides off into the portal and drops
    # out of the orange one over the pool. The crate over the other arm, dropped, tips the
    # figure to the left, where the wall keeps it from the water it can see.
    sprites = [wall("Ceiling", -0.8, 5.0, 2.0, 0.5)] + seesaw("Seesaw", 0.6, -1.4, 4.0, limit=25) + [
        wall("Stand", 0.6, -3.45, 0.3, 2.3),
        pin("Pin", 2.2, -2.24), wall("Post", 2.2, -3.75, 0.3, 1.7),
        lying(1.5, -1.26, head_left=False),
        anchor("Hook", -0.8, 4.75), rope("Rope", -0.8, 4.75, [[0, 0], [0, -1.4]]),
        rough_crate("Crate", -0.8, 3.0, 12),
        portal("PortalBlue", 3.0, -4.2, 90, "orange", [0, 0], "blue"),
        portal("PortalOrange", -2.75, 2.0, 270, "blue", [0, -1.2], "orange"),
        wall("PoolWall", -1.8, -3.35, 0.3, 2.5),
        ground("Ground", 0.825, FLOOR, 5.55),
    ] + water(-2.775, POOL, 1.65) + side_walls()
    seesaw_scene("seesaw_12", "The pool is behind the wall: draw the pin and the figure slides off "
                 "the seesaw into the blue portal, and out of the orange one over the water.",
                 (4, 4, 5), sprites,
                 extra_roots=detectors(detector(taps=1, rigid=["sprites/Crate"])))


def seesaw_13():
    # A balloon is tied to the left end of a seesaw, a pin under the other arm holds it level,
    # and the figure lies on the balloon's arm. Draw the pin: the balloon lifts the arm and the figure slides
    # the other way, into the pool. Pop the balloon instead and the figure's weight tips it
    # onto the dry side.
    px, py, w = -0.6, -1.2, 4.0
    top = py + 0.14
    sprites = [
        # The plank's origin is its left end, where the balloon is tied (the generator ties it
        # above the body's origin): on the pivot it would pull without turning the plank.
        obj("Seesaw", [px - w / 2, py], [body(mass=2), box([w, 0.28], [w / 2, 0], friction=0.1),
                                         {"type": "HingeJoint2D", "anchor": [w / 2, 0], "useLimits": True,
                                          "limits": {"min": -25, "max": 25}}], id="seesaw",
            children=[obj("Plank", [w / 2, 0], [sr("Sprites/Level/seesaw_plank", 4, [w, 0.28], 1)])]),
        obj("SeesawPost", [px, py - 0.02], [sr("Sprites/Level/seesaw_pivot", 3)]),
        wall("Stand", px, -3.3, 0.3, 2.6),
        tpl("BalloonGen", "Prefabs/BalloonGen", [px - w / 2 + 0.1, py + 0.2],
            overrides=[{"type": "GenBalloon", "gravity": -30, "mass": 0.2, "drag": 1.0}]),
        pin("Pin", 1.0, py - 0.14 - 0.72), wall("Post", 1.0, (py - 1.6 + FLOOR) / 2, 0.3, py - 1.6 - FLOOR),
        lying(-1.2, top, head_left=True),
        ground("Ground", -1.15, FLOOR, 4.9),
    ] + water(2.45, POOL, 2.3) + side_walls()
    seesaw_scene("seesaw_13", "A balloon holds up one arm of the seesaw, a pin holds it level: draw "
                 "the pin and the figure slides into the pool. Popped, the balloon lets the "
                 "figure tip it the other way.", (4, 4, 5), sprites,
                 extra_roots=detectors(detector(taps=1, rigid=["sprites/Seesaw"])))


def seesaw_14():
    # One heavy crate rides a shuttle to and fro over a seesaw; the figure lies on its low left
    # arm. Tap the shuttle away so the crate lands on the right arm: the seesaw flings the figure
    # into the pool. Dropped over the left arm, the crate pins the figure down.
    sprites = seesaw("Seesaw", 0.0, -1.4, 4.4, limits=(-32, 8)) + [
        wall("Stand", 0.0, -3.6, 0.3, 3.7),
        waypoint("WayLeft", -1.9, 3.6), waypoint("WayRight", 1.9, 3.6), track("Track", -1.9, 1.9, 3.6),
        platform("Shuttle", -1.9, 3.6, 1.0, sprite="Sprites/Level/platform_grey", tag="clickable",
                 friction=4, extra=[body("Kinematic"), {"type": "Move", "pos": ["sprites/WayLeft",
                                                                             "sprites/WayRight"],
                                                         "speed": 1.2}]),
        rough_crate("Crate", -1.9, 4.17, 12),
        lying(-1.0, -1.0),
        ground("GroundL", -2.0, FLOOR, 3.2),
    ] + water(2.0, POOL, 3.2) + side_walls()
    seesaw_scene("seesaw_14", "A heavy crate rides a shuttle over the seesaw: tap the shuttle away "
                 "so the crate lands on the far arm and flings the figure into the pool.",
                 (4, 4, 5), sprites,
                 extra_roots=detectors(detector(taps=1, rigid=["sprites/Crate"])))


LEVELS = {n: f for n, f in list(globals().items()) if re.fullmatch(r"(fall|seesaw)_\d+", n)}
if __name__ == "__main__":
    import sys
    for n in (sys.argv[1:] or LEVELS):
        LEVELS[n]()
