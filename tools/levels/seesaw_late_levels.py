"""The last "seesaw" levels (seesaw_15 ...): a plank that tips, mixed with the newer pieces.

`python3 tools/levels/seesaw_late_levels.py [scene ...]` rewrites their scene files. They keep
the section's sand hills; the building blocks come from lib.py and classic_late_levels.py.
"""

from lib import *
from classic_late_levels import waypoint, track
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


def seesaw_16():
    # The whole seesaw rides a cart to and fro, over a brick wall that keeps the ground from
    # the pool; a pin riding with the cart holds up the arm the figure lies on. Draw it while
    # the cart is at its left end and the figure slides off over the water; drawn early, it
    # slides off over the ground, and the wall stops it however far the cart carries it.
    cy, speed, w, py = -1.0, 0.6, 3.0, 0.4
    x0, x1 = 1.9, -1.2
    pin_dx, pin_len = -1.2, 1.1
    pin_y = py - 0.14 - pin_len / 2
    wall_top = cy - 0.3
    sprites = [
        waypoint("WayRight", x0, cy), waypoint("WayLeft", x1, cy), track("Track", x1, x0, cy),
        # The pin rides its own body in step with the cart: joined to the cart, the plank would
        # pass through anything that is part of the cart's body.
        waypoint("PinWayRight", x0 + pin_dx, pin_y), waypoint("PinWayLeft", x1 + pin_dx, pin_y),
        obj("Cart", [x0, cy], [sr("Sprites/Level/platform_grey", 3, [1.8, 0.32], 1), box([1.8, 0.32]),
                               body("Kinematic"),
                               {"type": "Move", "pos": ["sprites/WayRight", "sprites/WayLeft"], "speed": speed}],
            id="cart", children=[
                obj("Stand", [0, (py - 0.45 - cy + 0.16) / 2 + 0.16 / 2],
                    [sr("Sprites/Level/wall_brick", 1, [0.3, py - 0.45 - cy - 0.16], 2)]),
                obj("SeesawPost", [0, py - 0.02 - cy], [sr("Sprites/Level/seesaw_pivot", 3)]),
            ]),
        obj("Pin", [x0 + pin_dx, pin_y], [sr("Sprites/Level/pin", 6, [0.28, pin_len], 1), box([0.28, pin_len]),
                                          body("Kinematic"),
                                          {"type": "Move", "pos": ["sprites/PinWayRight", "sprites/PinWayLeft"],
                                           "speed": speed}], tag="clickable"),
        obj("Seesaw", [x0, py], [sr("Sprites/Level/seesaw_plank", 4, [w, 0.28], 1), body(mass=2),
                                 box([w, 0.28], friction=0.1),
                                 {"type": "HingeJoint2D", "anchor": [0, 0], "connectedBody": "#cart",
                                  "useLimits": True, "limits": {"min": -25, "max": 70}}], id="seesaw"),
        lying(x0 - 0.8, py + 0.14),
        wall("PoolWall", -1.8, (FLOOR + wall_top) / 2, 0.3, wall_top - FLOOR),
        ground("Ground", 0.9, FLOOR, 5.4),
    ] + water(-2.7, POOL, 1.8) + side_walls()
    seesaw_scene("seesaw_16", "The seesaw rides a cart over the wall: draw the pin under the "
                 "figure's arm while the cart is at its left end, over the pool.", (3, 4, 5), sprites,
                 extra_roots=detectors(detector(taps=1)))


def falling_gen(name, x, y, gravity=-40):
    """A balloon generator that falls when what it rests on goes: its solid box sits on a shelf,
    its trigger gives a balloon to the first body it meets."""
    return obj(name, [x, y], [sr("Sprites/Level/balloon_gen", 6), body(mass=0.3, freezeRotation=True),
                              box([0.5, 0.5]), box([0.64, 0.64], trigger=True),
                              {"type": "GenBalloon", "balloonPrefab": "Prefabs/Balloon",
                               "partical": "Prefabs/Effects/Tap", "mass": 0.2, "gravity": gravity,
                               "drag": 0.6}])


def seesaw_17():
    # The crate on the seesaw's right arm outweighs the figure on the left one, over the pool.
    # A balloon generator waits on each red shelf: the one dropped on the crate carries it off
    # the arm and the figure's weight tips the plank into the water. Dropped on the figure, the
    # balloon carries the figure away instead.
    px, py, w = 0.8, -1.4, 4.4
    sprites = seesaw("Seesaw", px, py, w, limits=(-4, 25)) + [
        wall("Stand", px, (FLOOR + py - 0.45) / 2, 0.3, py - 0.45 - FLOOR),
        lying(px - 1.2, py + 0.14, head_left=True),
        rough_crate("Crate", px + 1.6, py + 0.14 + 0.4, 6),
        bar("ShelfCrate", px + 1.6, 2.2, 1.2), falling_gen("GenCrate", px + 1.6, 2.2 + 0.16 + 0.25),
        bar("ShelfMan", px - 1.2, 2.2, 1.2), falling_gen("GenMan", px - 1.2, 2.2 + 0.16 + 0.25),
        ground("Ground", 1.1, FLOOR, 5.0),
    ] + water(-2.5, POOL, 2.2) + side_walls()
    seesaw_scene("seesaw_17", "The crate outweighs the figure: drop the balloon generator on the "
                 "crate, and the balloon lifts it off so the figure tips into the pool.", (4, 4, 5),
                 sprites, extra_roots=detectors(detector(taps=1, rigid=["sprites/Crate", "sprites/GenCrate", "sprites/GenMan"])))


def seesaw_18():
    # Two crates on red shelves over a seesaw whose low left arm carries the figure; flat portals
    # under the shelves swap the crates' sides. The crate over the figure's arm comes out over the
    # far arm and flings the figure into the pool; the one over the far arm, the tempting one,
    # comes down on the figure.
    sprites = seesaw("Seesaw", 0.0, -1.4, 4.4, limits=(-32, 8)) + [
        wall("Stand", 0.0, -3.6, 0.3, 3.7),
        bar("ShelfLeft", -1.7, 3.0, 1.2), rough_crate("CrateLeft", -1.7, 3.0 + 0.16 + 0.4, 12),
        bar("ShelfRight", 1.7, 3.0, 1.2), rough_crate("CrateRight", 1.7, 3.0 + 0.16 + 0.4, 12),
        # Facing each other (turned 90 and 270 degrees), the portals keep a crate falling; each
        # lets it out under the other one.
        portal("PortalOrange", -1.7, 1.2, 270, "blue", [0, -0.8], "orange"),
        portal("PortalBlue", 1.7, 1.2, 90, "orange", [0, -0.8], "blue"),
        lying(-1.0, -1.0),
        ground("GroundL", -1.6, FLOOR, 4.0),
    ] + water(2.0, POOL, 3.2) + side_walls()
    seesaw_scene("seesaw_18", "The portals swap the crates' sides: drop the crate over the "
                 "figure's arm, and it lands on the far arm and flings the figure into the pool.",
                 (4, 4, 5), sprites,
                 extra_roots=detectors(detector(taps=1, rigid=["sprites/CrateLeft", "sprites/CrateRight"])))


def catapult_left(name, x, y):
    """A catapult facing left, its hinge over its base at (x, y): the long end reaches 1.8 to the
    left, the short end 0.6 to the right; a weight on the short end swings the long end up to 40
    degrees."""
    return [
        obj(name + "Base", [x, y], [sr("Sprites/Level/catapult_base", 4), body("Static"),
                                    box([0.3, 0.5], [0, -0.05])], id=name.lower() + "Base"),
        obj(name + "Arm", [x - 0.6, y + 0.36], [
            sr("Sprites/Level/catapult_arm", 5, flipX=True), body(mass=1),
            box([2.4, 0.2], friction=0.8),
            {"type": "HingeJoint2D", "connectedBody": "#" + name.lower() + "Base", "anchor": [0.6, 0],
             "useLimits": True, "limits": {"min": -40, "max": 0}},
            {"type": "CatapultSound", "soundSpeed": 5}]),
    ]


def seesaw_19():
    # The figure lies on the right arm of a seesaw, over the long end of a catapult that faces
    # it; the pool is past the left end. Drop the crate on the catapult's short end: the long end
    # swings up, lifts the arm, and the figure slides down the plank into the water. The crate
    # over the long end jams the catapult.
    px, py, w = -0.6, -1.2, 3.4
    bx = 2.4
    by = py - 0.14 - 0.46
    # The crates hang from a beam below the hint button, out of its way.
    sprites = [wall("Beam", 2.0, 2.6, 3.2, 0.4)] + seesaw("Seesaw", px, py, w, limits=(0, 25)) + [
        wall("Stand", px, (FLOOR + py - 0.45) / 2, 0.3, py - 0.45 - FLOOR),
        lying(px + 1.0, py + 0.14, head_left=True),
    ] + catapult_left("Catapult", bx, by) + [
        wall("CatapultPost", bx, (FLOOR + by - 0.3) / 2, 0.3, by - 0.3 - FLOOR),
    ] + hung_crate("CrateShort", bx + 0.45, 2.4, 1.0, 20, size=0.6) + \
        hung_crate("CrateLong", bx - 1.0, 2.4, 1.0, 30, size=0.6) + [
        ground("Ground", 0.8, FLOOR, 5.6),
    ] + water(-2.8, POOL, 1.6) + side_walls()
    seesaw_scene("seesaw_19", "Drop the crate on the catapult's short end: its long end lifts the "
                 "seesaw's arm and the figure slides into the pool.", (4, 4, 5), sprites,
                 extra_roots=detectors(detector(taps=1, rigid=["sprites/CrateShort", "sprites/CrateLong",
                                                               "sprites/CatapultArm"])))


def seesaw_20():
    # The crate on the right arm outweighs the figure over the pool, as before, but the one
    # balloon generator rides a shuttle to and fro overhead. Tap the shuttle away while it is
    # over the crate: the balloon lifts the crate off and the figure tips into the water. Over
    # the figure, the balloon carries the figure away; over the middle, it takes the plank by its
    # pivot and lifts nothing.
    px, py, w = 0.8, -1.4, 4.4
    sy, speed = 2.2, 1.0
    x0, x1 = -0.6, 2.6
    sprites = seesaw("Seesaw", px, py, w, limits=(-4, 25)) + [
        wall("Stand", px, (FLOOR + py - 0.45) / 2, 0.3, py - 0.45 - FLOOR),
        lying(px - 1.2, py + 0.14, head_left=True),
        rough_crate("Crate", px + 1.6, py + 0.14 + 0.4, 6),
        waypoint("WayLeft", x0, sy), waypoint("WayRight", x1, sy), track("Track", x0, x1, sy),
        platform("Shuttle", x0, sy, 1.0, sprite="Sprites/Level/platform_grey", tag="clickable",
                 friction=4, extra=[body("Kinematic"), {"type": "Move", "pos": ["sprites/WayLeft",
                                                                             "sprites/WayRight"],
                                                         "speed": speed}], id="shuttle"),
        # Fixed to the shuttle (jointed bodies never touch, so the shuttle gets no balloon), the
        # generator falls once the shuttle is gone.
        obj("Gen", [x0, sy + 0.16 + 0.3], [sr("Sprites/Level/balloon_gen", 6), body(mass=0.3),
                                           box([0.64, 0.64], trigger=True),
                                           {"type": "FixedJoint2D", "connectedBody": "#shuttle"},
                                           {"type": "GenBalloon", "balloonPrefab": "Prefabs/Balloon",
                                            "partical": "Prefabs/Effects/Tap", "mass": 0.2,
                                            "gravity": -40, "drag": 0.6}]),
        ground("Ground", 1.1, FLOOR, 5.0),
    ] + water(-2.5, POOL, 2.2) + side_walls()
    seesaw_scene("seesaw_20", "One balloon generator rides the shuttle: tap the shuttle away while "
                 "it is over the crate, and the balloon lifts the crate off the seesaw so the "
                 "figure tips into the pool.", (4, 4, 5), sprites,
                 extra_roots=detectors(detector(taps=1, rigid=["sprites/Crate", "sprites/Gen"])))

LEVELS = {n: f for n, f in list(globals().items()) if n.startswith("seesaw_") and n[7:].isdigit()}
if __name__ == "__main__":
    import sys
    for n in (sys.argv[1:] or LEVELS):
        LEVELS[n]()
