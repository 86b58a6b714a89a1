"""The last "fall" levels (fall_15 ... ): the figure that falls, on ropes, pins and shelves,
mixed with the catapult, the spring, glass and the other physical props.

`python3 tools/levels/fall_late_levels.py [scene ...]` rewrites their scene files. They keep
the fall backdrop: the day sky with green hills.
"""

from classic_late_levels import *


def catapult(name, x, y):
    """The catapult prop: hinged at (x, y + 0.36), short arm to the left, long arm to the right."""
    return tpl(name, "Prefabs/Catapult", [x, y])


def slope_glass(name, x, y, w, rot, broken_force, friction=0.05):
    """A tilted glass pane; slippery, so what lands on it whole slides off its low end."""
    return tpl(name, "Prefabs/GlassPane", [x, y], rot=rot,
               overrides=[{"type": "Glass", "brokenForce": broken_force},
                          {"type": "SpriteRenderer", "size": [w, 0.24]},
                          {"type": "BoxCollider2D", "size": [w, 0.24],
                           "sharedMaterial": {"friction": friction, "bounciness": 0}}])


def hung_crate(name, x, y, mass, drop=1.2, size=0.7):
    """A crate on a rope from a hook `drop` above it (the rope ends inside the crate)."""
    top = y + drop
    return [anchor(name + "Hook", x, top), rope(name + "Rope", x, top, [[0, 0], [0, -drop + 0.05]]),
            rough_crate(name, x, y - size / 2 + 0.1, mass, size=size)]


def slick_arm(name, x, y, w, rot, speed, trigger):
    """A bolted arm that turns on and on once its trigger is tapped; slippery, so what lies on it
    slides down whichever way it leans."""
    parts = arm(name, x, y, w, rot, speed, trigger)
    parts[0]["children"][0]["components"][1]["sharedMaterial"] = {"friction": 0.05, "bounciness": 0}
    return parts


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


def fall_16():
    # The pool is roofed with a sloping pane of glass; the figure lies on a red shelf just over
    # it. Dropped first, the figure lands too softly to break the glass and slides down it onto
    # the dry bank. Cut the crate's rope first: it falls from high onto the bare glass and
    # breaks it, and the figure then drops straight into the water.
    tilt = 18
    gx, gy, gw = 2.1, -2.6, 3.4
    glass_top = lambda x: gy + (x - gx) * math.tan(math.radians(tilt)) + 0.12 / math.cos(math.radians(tilt))
    sx = 2.6
    sprites = [
        wall("Ceiling", 0.85, 5.0, 1.2, 0.5),
        *hung_crate("Crate", 0.85, 1.2, 5, drop=3.55),
        bar("Shelf", sx + 0.3, glass_top(sx) + 0.75, w=1.5),
        lying(sx, glass_top(sx) + 0.91, head_left=True),
        slope_glass("Glass", gx, gy, gw, tilt, 12),
        wall("GlassPost", 3.45, (gy + 0.5 + FLOOR) / 2, 0.3, gy + 0.5 - FLOOR),
        ground("Ground", -1.5, FLOOR, 4.2),
    ] + water(2.1, POOL, 3.0) + side_walls()
    fall_scene("fall_16", "Cut the crate's rope first: it breaks the glass over the pool. Dropped "
               "onto the glass whole, the figure slides off it onto the bank.", (4, 4, 5), sprites,
               extra_roots=detectors(detector("FailDetector_fall_10")))


def fall_17():
    # The figure lies on a glass roof over the pool, too gently to break it. A shuttle carries a
    # heavy crate to and fro high above: tap it away over the bare glass and the crate breaks
    # the pane under the figure. Over the figure, the crate lands on the body, which cushions it;
    # over the bank it smashes nothing.
    sprites = [
        waypoint("WayLeft", -2.6, 3.2), waypoint("WayRight", 2.6, 3.2), track("Track", -2.6, 2.6, 3.2),
        platform("Shuttle", -2.6, 3.2, 1.0, sprite="Sprites/Level/platform_grey", tag="clickable",
                 friction=4, extra=[body("Kinematic"), {"type": "Move", "pos": ["sprites/WayLeft",
                                                                             "sprites/WayRight"],
                                                         "speed": 1.1}]),
        obj("Crate", [-2.6, 3.61], [sr("Sprites/Level/block_stone", 5, [0.8, 0.5], 1), body(mass=6),
                                    box([0.8, 0.5], friction=4)]),
        glass("Glass", 1.65, -2.0, 3.7, 12),
        lying(2.5, -1.88, head_left=False),
        wall("GlassPostL", -0.05, -3.3, 0.3, 2.5), wall("GlassPostR", 3.45, -3.3, 0.3, 2.5),
        ground("Ground", -1.95, FLOOR, 3.3),
    ] + water(1.65, POOL, 3.9) + side_walls()
    fall_scene("fall_17", "A shuttle carries a crate over the figure's glass roof: tap it away "
               "over the bare glass, and the crate breaks the pane under the figure.", (4, 4, 5),
               sprites, extra_roots=detectors(detector(taps=1, rigid=["sprites/Crate"])))


def fall_18(broken_force=8):
    # A fall keeps its speed through a portal. The figure lies on a high red shelf over a
    # second, low one; under both, the blue portal on the bank sends it out of the orange one
    # just over a glass roof on the pool. Tap the low shelf away first: the figure falls the
    # whole height and comes out fast enough to break the glass. Its own shelf first, it lands
    # on the low one, and from there it comes out too slowly.
    px = -2.2
    sprites = [
        bar("High", px, 3.2, w=1.9), lying(px, 3.36),
        bar("Low", px, -3.0, w=1.9),
        portal("PortalBlue", px, -4.2, 90, "orange", [0, 0], "blue"),
        portal("PortalOrange", 2.0, -0.6, 270, "blue", [0, -1.2], "orange"),
        glass("Glass", 2.0, -2.9, 3.1, broken_force),
        wall("GlassPostL", 0.55, -3.7, 0.3, 1.4), wall("GlassPostR", 3.45, -3.7, 0.3, 1.4),
        ground("Ground", -1.6, FLOOR, 4.0),
    ] + water(2.0, POOL, 3.2) + side_walls()
    fall_scene("fall_18", "Tap the low shelf away first, then the figure's: it falls the whole "
               "height into the blue portal and comes out of the orange one fast enough to break "
               "the glass.", (4, 4, 5), sprites,
               extra_roots=detectors(detector(taps=2)))


def fall_19():
    # Rain puts the fuse out too. The figure hangs on two ropes over dry ground, a raincloud over
    # the left anchor and the pool on the right behind a low wall. Cut the right rope: the figure
    # swings under the cloud. The left rope cut first swings it toward the pool it can see, but
    # it comes to hang short of the wall, and dropped from there it lands on the bank.
    mx, my = 0.0, 0.6
    sprites = hang_rope("RopeLeft", -2.4, 2.9, mx, my) + hang_rope("RopeRight", 2.2, 2.9, mx, my) + [
        man(mx, my),
        rain(-1.9, 4.3),
        wall("Curb", 2.75, FLOOR + 0.45, 0.3, 0.9),
        ground("Ground", -0.6, FLOOR, 6.3),
    ] + water(3.3, POOL, 0.8) + side_walls()
    fall_scene("fall_19", "Rain puts the fuse out: cut the right rope and the figure swings under "
               "the cloud. The pool on the right is out of the swing's reach.", (4, 4, 5), sprites,
               extra_roots=detectors(detector(taps=1)))


def fall_20():
    # A slippery arm bolted over the bank leans up toward the pool, under the figure's red shelf;
    # the button sets it turning slowly clockwise. Dropped onto it as it leans, the figure slides
    # down to the bolt and off onto the bank. Press first and wait until the arm has turned past
    # level: the figure dropped then slides off its far end into the pool.
    sprites = [
        bar("Shelf", -0.2, 1.0, w=1.7), lying(-0.2, 1.16),
    ] + slick_arm("Arm", -1.6, -2.4, 3.4, 15, -15, "#button") + [
        button("Button", -2.6, 3.0, id="button"),
        ground("Ground", -1.45, FLOOR, 4.3),
    ] + water(2.25, POOL, 2.7) + side_walls()
    fall_scene("fall_20", "Press the button and wait until the arm leans toward the pool, then drop "
               "the figure: it slides off the arm's far end into the water. Dropped on the arm as "
               "it leans back, it slides off onto the bank.", (5, 5, 6), sprites,
               extra_roots=detectors(detector(taps=2)))


LEVELS = {n: f for n, f in list(globals().items()) if n.startswith("fall_") and n[5:].isdigit()
          and int(n[5:]) >= 15}
if __name__ == "__main__":
    import sys
    for n in (sys.argv[1:] or LEVELS):
        LEVELS[n]()
