"""The "catapult" section, its harder half (catapult_9 ... catapult_16): the figure is thrown,
bounced and lifted by two or more of the section's pieces at once.

`python3 tools/levels/catapult_levels_late.py [scene ...]` rewrites those scenes in
assets/Resources/Scenes/.
"""

import math

from lib import *

FLOOR = -4.6   # grass line of the ground
POOL = -4.7    # water surface


def catapult(name, x, y):
    """A catapult whose base stands at (x, y); its arm is hinged at x and reaches from x - 0.6
    (the short end, where a weight lands) to x + 1.8 (the long end, which throws up and back
    over the hinge). The arm's top is at y + 0.46."""
    return tpl(name, "Prefabs/Catapult", [x, y])


def glass(name, x, y, w, force=60):
    """A pane of glass that breaks when hit with a normal impulse of `force` or more."""
    return tpl(name, "Prefabs/GlassPane", [x, y],
               overrides=[{"type": "Glass", "brokenForce": force},
                          {"type": "SpriteRenderer", "size": [w, 0.24]},
                          {"type": "BoxCollider2D", "size": [w, 0.24]}])


def balloon_gen(name, x, y, gravity=-55, mass=0.2, drag=1.0):
    """A balloon generator: the first body to touch it gets a balloon strong enough to lift the
    figure."""
    return tpl(name, "Prefabs/BalloonGen", [x, y],
               overrides=[{"type": "GenBalloon", "gravity": gravity, "mass": mass, "drag": drag}])


def thorns(name, x, y, rot=0):
    return obj(name, [x, y], [sr("Sprites/Level/thorns", 6), box([0.6, 0.4])], tag="thorn", rot=rot)


def post(name, x, y, w=0.4, h=0.3):
    """A grey block (the walls of a spring's box)."""
    return obj(name, [x, y], [sr("Sprites/Level/platform_grey", 3, [w, h], 1), box([w, h])])


def hang_rope(name, ax, ay, mx, my):
    """A rope from an anchor at (ax, ay) down to the chest of a hanging figure at (mx, my)."""
    return [anchor(name + "Hook", ax, ay), rope(name, ax, ay, [[0, 0], [mx - ax, my + 0.3 - ay]])]


def thorn_mount(name, x, y, rot=0, away=None):
    """Thorns on a red mount under the ceiling: tap the mount and both are gone (for `away`
    seconds only, if given). The mount only takes taps (what floats along the ceiling passes it
    and meets the thorns)."""
    comps = [sr("Sprites/Level/bar_clickable", 6, [0.8, 0.24], 1), box([0.8, 0.24], trigger=True)]
    if away: comps.append({"type": "TimeDismissAppear", "disAppearTime": away})
    return obj(name, [x, y], comps, rot=rot, tag="clickable",
               children=[obj("Thorns", [0, -0.25], [sr("Sprites/Level/thorns", 6), box([0.6, 0.3])],
                             tag="thorn", rot=180)])


def catapult_scene(name, about, windows, sprites, extra_roots=None):
    scene(name, about, windows, sprites, background="sky_sunset", hills=None,
          extra_roots=[hills_strip("hills_rock")] + (extra_roots or []))


def catapult_9():
    # The pool lies under a pane of glass, behind a rim. The heavy weight on the left drops on
    # the catapult's short end and throws the figure high over the rim, through the glass. The
    # crate on the right looks as if it would fire the arm too, but it lands on the long end,
    # on the figure, and pins the arm down for good.
    sprites = [
        catapult("Catapult", 1.0, FLOOR + 0.25),
        lying(2.3, FLOOR + 0.25 + 0.46 + 0.1, head_left=False),
        bar("Shelf", 0.5, 2.4, w=0.9),
        crate("Weight", 0.5, 3.0, mass=80, size=0.8),
        bar("Trap", 2.5, 0.4, w=0.9),
        crate("Block", 2.5, 0.9, mass=30, size=0.7),
        ground("Ground", 1.65, FLOOR, 3.9),
        wall("Rim", -0.45, FLOOR + 0.5, 0.3, 1.4),
    ] + water(-2.1, POOL, 3.0) + [
        glass("Glass", -2.1, POOL + 0.2, 3.0, force=3),
    ] + side_walls()
    catapult_scene("catapult_9", "Drop the weight on the catapult's short end: the figure is "
                   "thrown over the rim and through the glass into the pool. The crate over the "
                   "figure pins the arm down.", (5, 7, 9), sprites,
                   extra_roots=detectors(detector(taps=1, rigid=["sprites/Weight", "sprites/Block"])))


def catapult_10():
    # The throw alone lands the figure on dry ground, far from the pool behind the high wall;
    # at the top of its arc it meets a balloon generator. The balloon lifts it to the ceiling,
    # which slopes up to the right and carries it over the wall: pop the balloon over the pool.
    sprites = [
        catapult("Catapult", -0.6, FLOOR + 0.25),
        lying(0.5, FLOOR + 0.25 + 0.46 + 0.1, head_left=False),
        bar("Shelf", -1.1, 0.6, w=0.9),
        crate("Weight", -1.1, 1.2, mass=80, size=0.8),
        balloon_gen("BalloonGen", -2.3, -1.2),
        platform("Ceiling", 0.0, 2.2, 7.6, rot=10, friction=0.0),
        ground("Ground", -1.05, FLOOR, 5.1),
        wall("Wall", 1.65, -2.9, 0.3, 3.4),
    ] + water(2.65, POOL, 1.9) + side_walls()
    catapult_scene("catapult_10", "The catapult throws the figure into a balloon generator; the "
                   "balloon carries it along the ceiling over the wall. Pop it over the pool.",
                   (8, 10, 12), sprites,
                   extra_roots=detectors(detector(taps=2, rigid=["sprites/Weight"])))


def catapult_11():
    # The figure hangs over the catapult's long end and the weight waits on a shelf over the short
    # one. Cut the rope first, so the figure lies on the arm, then take the shelf away: the throw
    # clears the rim into the pool. The other way round the arm is fired empty and stays up, and
    # the figure slides down its steep long end onto the grass.
    mx, my = 2.3, -1.9
    sprites = [
        wall("Beam", 2.6, 0.05, 1.4, 0.4),
    ] + hang_rope("Rope", mx, -0.15, mx, my) + [
        man(mx, my),
        catapult("Catapult", 1.0, FLOOR + 0.25),
        bar("Shelf", 0.5, 2.4, w=0.9),
        crate("Weight", 0.5, 3.0, mass=80, size=0.8),
        ground("Ground", 1.65, FLOOR, 3.9),
        wall("Rim", -0.45, FLOOR + 0.5, 0.3, 1.4),
    ] + water(-2.1, POOL, 3.0) + side_walls()
    catapult_scene("catapult_11", "Cut the rope so the figure lies on the catapult's arm, then "
                   "take the weight's shelf away: the figure is thrown into the pool.", (6, 8, 10),
                   sprites, extra_roots=detectors(detector(taps=2, rigid=["sprites/Weight"])))


def catapult_14():
    # catapult_10 with thorns and a clock: the throw lands the figure in the balloon generator,
    # the balloon carries it up the ceiling over the wall, and on the way thorns hang from the
    # ceiling over the grass. Tapped, they are away for three seconds only:
    # cleared before the throw they are back when the balloon arrives. Draw the shelf, tap the
    # thorns while the figure rises, and pop the balloon over the pool. The tap on the thorns is
    # no step that decides the level (it can be made again), so the detector counts the shelf.
    sprites = [
        catapult("Catapult", -0.6, FLOOR + 0.25),
        lying(0.5, FLOOR + 0.25 + 0.46 + 0.1, head_left=False),
        bar("Shelf", -1.1, 0.6, w=0.9),
        crate("Weight", -1.1, 1.2, mass=80, size=0.8),
        balloon_gen("BalloonGen", -2.3, -1.2),
        platform("Ceiling", 0.0, 2.2, 7.6, rot=10, friction=0.0),
        thorn_mount("Mount", -0.6, 2.04 - 0.6 * math.tan(math.radians(10)) - 0.1, rot=10, away=3),
        ground("Ground", -1.05, FLOOR, 5.1),
        wall("Wall", 1.65, -2.9, 0.3, 3.4),
    ] + water(2.65, POOL, 1.9) + side_walls()
    catapult_scene("catapult_14", "The catapult throws the figure into a balloon generator. The "
                   "thorns are away for three seconds when tapped: clear them while the balloon "
                   "rises, then pop it over the pool.",
                   (8, 10, 12), sprites,
                   extra_roots=detectors(detector("FailDetector_seesaw_9", taps=1,
                                                  rigid=["sprites/Weight"],
                                                  center=[2.9, -0.3, 0], radio=1.0)))


def catapult_15():
    # The balloon generator rides a rail back and forth across the top of the throw: draw the shelf
    # at the moment that brings the figure to it. Missed, the throw lands the figure on the
    # grass far from the pool behind the wall; caught, the balloon carries it up the ceiling over
    # the wall, to be popped over the water (waiting there is no dead end).
    rail_l, rail_r, rail_y, speed = -3.3, 1.2, -0.5, 2.5
    sprites = [
        catapult("Catapult", -0.6, FLOOR + 0.25),
        lying(0.5, FLOOR + 0.25 + 0.46 + 0.1, head_left=False),
        bar("Shelf", -1.1, 0.6, w=0.9),
        crate("Weight", -1.1, 1.2, mass=80, size=0.8),
        obj("RailLeft", [rail_l, rail_y]), obj("RailRight", [rail_r, rail_y]),
        obj("Rail", [(rail_l + rail_r) / 2, rail_y, 0.2], [sr("Sprites/Level/track", 2, [rail_r - rail_l + 0.6, 0.24], 1)]),
        tpl("BalloonGen", "Prefabs/BalloonGen", [rail_r, rail_y], overrides=[
            {"type": "GenBalloon", "gravity": -55, "mass": 0.2, "drag": 1.0},
            {"type": "Move", "pos": ["sprites/RailRight", "sprites/RailLeft"], "speed": speed}]),
        platform("Ceiling", 0.0, 2.2, 7.6, rot=10, friction=0.0),
        ground("Ground", -1.05, FLOOR, 5.1),
        wall("Wall", 1.65, -2.9, 0.3, 3.4),
    ] + water(2.65, POOL, 1.9) + side_walls()
    catapult_scene("catapult_15", "The balloon generator rides its rail across the throw's path: "
                   "draw the shelf at the right moment, then pop the balloon over the pool.",
                   (8, 10, 12), sprites,
                   extra_roots=detectors(detector("FailDetector_seesaw_9", taps=1,
                                                  rigid=["sprites/Weight"],
                                                  center=[2.9, -0.3, 0], radio=1.0)))


def catapult_16():
    # catapult_9 turned round: this glass is too strong for the figure. The big weight over the
    # catapult is the obvious tap, but thrown first the figure lands on the glass and stays
    # there (and the crate, dropped then, lands on it). Drop the crate over the pool first: it
    # smashes the glass, and then the throw lands in the water. Lying on the catapult, waiting
    # for its throw, the figure is in no dead end.
    start_head = [3.1, -3.7, 0]
    sprites = [
        catapult("Catapult", 1.0, FLOOR + 0.25),
        lying(2.3, FLOOR + 0.25 + 0.46 + 0.1, head_left=False),
        bar("Shelf", 0.5, 2.4, w=0.9),
        crate("Weight", 0.5, 3.0, mass=80, size=0.8),
        bar("Ledge", -2.4, 1.4, w=0.9),
        crate("Crate", -2.4, 1.9, mass=30, size=0.7),
        ground("Ground", 1.65, FLOOR, 3.9),
        wall("Rim", -0.45, FLOOR + 0.5, 0.3, 1.4),
    ] + water(-2.1, POOL, 3.0) + [
        glass("Glass", -2.1, POOL + 0.2, 3.0, force=20),
    ] + side_walls()
    catapult_scene("catapult_16", "This glass is too strong for the figure: drop the crate on it "
                   "first, then fire the catapult.", (6, 8, 10), sprites,
                   extra_roots=detectors(detector("FailDetector_catapult_3",
                                                  center1=start_head, radio1=0.5,
                                                  center2=start_head, radio2=0.5, minY=-7)))


def catapult_12():
    # The weight rests on a pane of glass over the catapult's short end, and nothing the figure
    # could do would break it: a body resting on glass never does. The crate on the ledge at the
    # pane's far end is what smashes it, and the weight then falls and fires the throw. The crate
    # over the figure is the tempting tap: it lands on the long end and pins the arm down.
    sprites = [
        catapult("Catapult", 1.0, FLOOR + 0.25),
        lying(2.3, FLOOR + 0.25 + 0.46 + 0.1, head_left=False),
        glass("Pane", -0.8, 1.0, 3.6, force=20),
        crate("Weight", 0.5, 1.0 + 0.12 + 0.4, mass=80, size=0.8),
        bar("Ledge", -2.2, 2.6, w=0.9),
        crate("Crate", -2.2, 2.6 + 0.16 + 0.35, mass=30, size=0.7),
        bar("Trap", 2.5, 0.4, w=0.9),
        crate("Block", 2.5, 0.9, mass=30, size=0.7),
        ground("Ground", 1.65, FLOOR, 3.9),
        wall("Rim", -0.45, FLOOR + 0.5, 0.3, 1.4),
    ] + water(-2.1, POOL, 3.0) + side_walls()
    catapult_scene("catapult_12", "The weight rests on glass: drop the crate on the glass to "
                   "smash it, and the weight fires the catapult. The crate over the figure pins "
                   "the arm down.", (5, 7, 9), sprites,
                   extra_roots=detectors(detector(taps=1, rigid=["sprites/Weight", "sprites/Crate",
                                                                 "sprites/Block"])))


def catapult_13():
    # No shelf holds the weights here: balloons do, each tied to its crate under a beam. Pop the
    # one over the catapult's short end and the weight fires the throw. The balloon over the
    # figure looks just as good, but its crate lands on the long end and pins the arm down.
    sprites = [
        catapult("Catapult", 1.0, FLOOR + 0.25),
        lying(2.3, FLOOR + 0.25 + 0.46 + 0.1, head_left=False),
        platform("Beam", 1.45, 2.9, 3.2),
        tied_balloon("Balloon", 0.5, 2.35, "Weight", lift=-450),
        crate("Weight", 0.5, 1.6, mass=80, size=0.8),
        tied_balloon("BalloonB", 2.5, 2.35, "Block", lift=-190),
        crate("Block", 2.5, 1.7, mass=30, size=0.7),
        ground("Ground", 1.65, FLOOR, 3.9),
        wall("Rim", -0.45, FLOOR + 0.5, 0.3, 1.4),
    ] + water(-2.1, POOL, 3.0) + side_walls()
    catapult_scene("catapult_13", "Balloons hold the crates up: pop the one over the catapult's "
                   "short end and the weight fires the throw. The crate over the figure pins the "
                   "arm down.", (5, 7, 9), sprites,
                   extra_roots=detectors(detector(taps=1, rigid=["sprites/Weight", "sprites/Block"])))

LEVELS = {n: f for n, f in list(globals().items()) if n.startswith("catapult_")
          and n[len("catapult_"):].isdigit()}
if __name__ == "__main__":
    import sys
    for n in (sys.argv[1:] or LEVELS):
        LEVELS[n]()
