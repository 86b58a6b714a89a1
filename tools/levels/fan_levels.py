"""The "fan" section, first half: puzzles of air and transport, one new piece or use per level.

`python3 tools/levels/fan_levels.py [scene ...]` rewrites assets/Resources/Scenes/fan_1..8.json.
"""

from lib import *

FLOOR = -4.6   # grass line of the ground
POOL = -4.7    # water surface


def fan_scene(name, about, windows, sprites, extra_roots=None):
    scene(name, about, windows, sprites, background="sky_breeze", hills=None,
          extra_roots=[hills_strip("hills_teal")] + (extra_roots or []))


def portal(name, x, y, pair, out, rot=0, id=None):
    """One mouth of a portal pair; what enters comes out of `pair`, `out` from its middle."""
    colour = "blue" if name.endswith("Blue") else "orange"
    return obj(name, [x, y], [sr("Sprites/Level/portal_" + colour, 6), box([0.4, 1.0], trigger=True),
                              {"type": "Portal", "pair": "#" + pair, "offset": [out[0], out[1], 0]}],
               rot=rot, id=id or name[0].lower() + name[1:])


def gust(dryer):
    """The path of a dryer's gust, for a detector's `rigid`: while it crosses the view the air is
    still on its way. An idle dryer's gust keeps its set speed and counts as moving, so a level
    lists only the gust of the dryer that loses."""
    return "sprites/%s/Effect/Gust" % dryer


def fan_1():
    # Two dryers face each other across the figure's shelf: one blows it over the pool, the
    # other onto the dry ground.
    sprites = [
        platform("Shelf", 0.2, -0.5, 2.2, sprite="Sprites/Level/platform_grey", friction=0.1),
        lying(0.2, -0.34),
        hair_dryer("DryerLeft", -2.95, 0.25, "#buttonLeft"),
        button("ButtonLeft", -2.95, 1.45, id="buttonLeft"),
        hair_dryer("DryerRight", 2.95, 0.25, "#buttonRight", flip=True),
        button("ButtonRight", 2.95, 1.45, id="buttonRight"),
        ground("Ground", -1.7, FLOOR, 3.8),
    ] + water(1.9, POOL, 3.4) + side_walls()
    fan_scene("fan_1", "Two hair dryers face each other across the figure: switch on the one "
              "that blows it over the pool.", (3, 4, 5), sprites,
              extra_roots=detectors(detector(taps=1, rigid=[gust("DryerRight")])))


def fan_2():
    # The pool is walled in under a brick roof; the only way in is the portal. The figure hangs
    # from two ropes: cut them so it drops onto the blue mouth, which sends it out over the water.
    sprites = [wall("Ceiling", 0, 5.0, 7.2, 0.5)] + [
        anchor("HookL", -1.8, 4.75), anchor("HookR", 1.8, 4.75),
        rope("RopeL", -1.8, 4.75, [[0, 0], [1.8, -2.45]]),
        rope("RopeR", 1.8, 4.75, [[0, 0], [-1.8, -2.45]]),
        man(0, 2.3),
        portal("PortalBlue", 1.8, -3.2, "portalOrange", (0, 0), rot=90),
        wall("Roof", -1.75, 0.3, 3.7, 0.3), wall("HutWall", 0.1, -2.15, 0.3, 4.9),
        portal("PortalOrange", -1.8, -1.6, "portalBlue", (0, -0.6), rot=270),
        ground("Ground", 1.93, FLOOR, 3.35),
    ] + water(-1.8, POOL, 3.6) + side_walls()
    fan_scene("fan_2", "The pool is roofed over; drop the figure into the blue portal and it "
              "comes out over the water.", (4, 5, 6), sprites,
              extra_roots=detectors(detector(taps=2)))


def shelf_pin(name, x, y, length=0.8):
    """A short horizontal pin a ball rests on; draw it and the ball drops."""
    return obj(name, [x, y], [sr("Sprites/Level/pin_horizontal", 6, [length, 0.28], 1),
                              box([length, 0.28])], tag="clickable")


def sticky_ball(name, x, y, mass=1.5, r=0.3):
    """A ball of glue (`Adhesive`): it clings to whatever still thing it touches."""
    return obj(name, [x, y], [sr("Sprites/Level/ball", 5, [2 * r, 2 * r], 0, color="#d8ffa8"),
                              body(mass=mass), {"type": "CircleCollider2D", "radius": r},
                              {"type": "Adhesive", "force": 20}],
               children=[obj("Goo", [0.05, 0.12, -0.1], [sr("Sprites/Level/adhesive", 6, [0.3, 0.3], 1)])])


def fan_3():
    # Two balls wait on pins above a ramp that ends at a switch; the switch takes the blocks from
    # under the figure. The green ball is glue: dropped first it sticks to the ramp where it
    # lands and the other ball can no longer roll past it.
    sprites = [
        platform("Ramp", 0.9, 1.2, 3.6, rot=22, friction=0.1),
        ball("Ball", 2.35, 3.0, mass=1.5), shelf_pin("PinBall", 2.35, 2.6),
        sticky_ball("Sticky", 1.0, 2.85), shelf_pin("PinSticky", 1.0, 2.45),
        platform("SwitchShelf", -1.7, -0.2, 1.6),
        switch("Switch", -1.7, 0.1, ["#blockA", "#blockB", "#blockC"]),
        switch_block("BlockA", -0.5, -2.5), switch_block("BlockB", 0.45, -2.5),
        switch_block("BlockC", 1.4, -2.5),
        lying(0.45, -2.26, head_left=False),
        ground("GroundL", -2.3, FLOOR, 2.6), ground("GroundR", 2.8, FLOOR, 1.6),
    ] + water(0.5, POOL, 3.0) + side_walls()
    fan_scene("fan_3", "Drop the plain ball: it rolls down onto the switch and the blocks under "
              "the figure vanish. The green ball is glue and sticks where it lands.", (5, 6, 7),
              sprites, extra_roots=detectors(detector(taps=1, rigid=["sprites/Ball"])))


def fan_4():
    # A portal in the floor throws what falls into it out of a portal in the left wall, across
    # the ground into the pool; a red gate stands in the way of the throw. Drop the figure
    # first and it is thrown against the gate and falls on the dry ground.
    sprites = [
        bar("Shelf", 2.5, 0.8, 1.6),
        lying(2.3, 0.96),
        portal("PortalBlue", 2.5, -4.35, "portalOrange", (0, 0), rot=90),
        portal("PortalOrange", -3.3, -4.0, "portalBlue", (0.7, 0), rot=0),
        bar("Gate", -2.0, -3.85, 1.4, rot=90),
        ground("GroundL", -1.8, FLOOR, 3.6), ground("GroundR", 2.7, FLOOR, 1.8),
    ] + water(0.9, POOL, 1.8) + side_walls()
    fan_scene("fan_4", "The floor portal throws the figure out of the wall portal into the pool; "
              "clear the red gate out of the way first.", (4, 5, 6), sprites,
              extra_roots=detectors(detector(taps=2)))


def balloon_gen(name, x, y, gravity=-55):
    """A balloon generator strong enough to lift the figure (the generator's own is for crates);
    the weaker its `gravity`, the slower the rise."""
    return {"name": name, "template": "Prefabs/BalloonGen", "position": [x, y],
            "overrides": [{"type": "GenBalloon", "gravity": gravity, "mass": 0.2, "drag": 1.0}]}


def fan_5():
    # A balloon lifts the figure from the dry ground up under a ceiling that slopes up to the
    # right, so it stays over the ground. The dryer blows the balloon down the slope into the
    # thorns over the pool. Popped by a tap, the figure drops back on the ground.
    sprites = [
        platform("Ceiling", 0, 1.4, 7.4, rot=6, sprite="Sprites/Level/platform_grey", friction=0),
        wall("Stop", 2.4, 1.2, 0.2, 0.7),
        obj("Thorns", [-2.7, 0.8], [sr("Sprites/Level/thorns", 6), box([0.6, 0.4])], tag="thorn",
            rot=174),
        lying(2.3, FLOOR, head_left=False),
        balloon_gen("BalloonGen", 2.3, FLOOR + 0.5),
        hair_dryer("Dryer", 3.05, 1.0, "#dryerButton", flip=True),
        button("DryerButton", 3.05, 2.2, id="dryerButton"),
        ground("Ground", 1.2, FLOOR, 4.8),
    ] + water(-2.4, POOL, 2.4) + side_walls()
    fan_scene("fan_5", "A balloon lifts the figure to the ceiling: blow it with the dryer into "
              "the thorns over the pool.", (4, 5, 6), sprites,
              extra_roots=detectors(detector("FailDetector_fall_10")))


def fan_6():
    # The dryer blows a crate, not the figure: off its shelf and onto the switch, which takes the
    # blocks from under the figure. The crate's shelf is red: pulled, it drops the crate on the
    # dry ground, far from the switch.
    sprites = [
        bar("Shelf", -2.2, 1.8, 2.4),
        hair_dryer("Dryer", -3.15, 2.25, "#dryerButton", gust_h=0.9),
        button("DryerButton", -3.05, 3.45, id="dryerButton"),
        crate("Crate", -1.95, 2.28, mass=2),
        platform("SwitchShelf", 2.3, -0.4, 1.6),
        switch("Switch", 2.3, -0.1, ["#blockA", "#blockB", "#blockC"]),
        switch_block("BlockA", 0.9, -2.5), switch_block("BlockB", 1.85, -2.5),
        switch_block("BlockC", 2.8, -2.5),
        lying(1.85, -2.26, head_left=False),
        ground("Ground", -2.05, FLOOR, 3.1),
    ] + water(1.55, POOL, 4.1) + side_walls()
    fan_scene("fan_6", "Blow the crate off its shelf onto the switch: the blocks under the figure "
              "vanish. The red shelf drops the crate beside the switch.", (4, 5, 6), sprites,
              extra_roots=detectors(detector(taps=1, rigid=["sprites/Crate"])))


def thorns(name, x, y, length, rot=0):
    """A strip of thorns (pointing up at rot 0) that pops any balloon touching it."""
    return obj(name, [x, y], [sr("Sprites/Level/thorns", 6, [length, 0.4], 2), box([length, 0.4])],
               tag="thorn", rot=rot)


def fan_7():
    # A balloon lifts the figure off its perch above a chasm. Switch the dryer on as the figure
    # rises past it: the gust carries it over to the thorns on the right wall, which pop the
    # balloon over the pool. Too late, the balloon carries the figure out of the top; popped by
    # a tap, the figure drops into the chasm.
    sprites = [
        platform("Perch", -2.2, -2.0, 1.6, sprite="Sprites/Level/platform_grey"),
        lying(-2.2, -1.84, head_left=False),
        balloon_gen("BalloonGen", -2.2, -1.34, gravity=-45),
        hair_dryer("Dryer", -3.1, 1.8, "#dryerButton", gust_h=2.0),
        button("DryerButton", -3.05, 0.6, id="dryerButton"),
        thorns("Thorns", 3.4, 2.0, 4.0, rot=90),
    ] + water(2.1, POOL, 3.0) + side_walls()
    fan_scene("fan_7", "A balloon lifts the figure: switch the dryer on as it rises past, and the "
              "gust carries it to the thorns over the pool.", (4, 5, 6), sprites,
              extra_roots=detectors(detector("FailDetector_fan_7", minY=-7.0,
                                             rightTop=[-2.6, 6.6, 0])))


def fan_8():
    # A tall wall keeps the figure from the pool. The dryer blows it along its shelf into the
    # blue portal against the wall, and it comes out of the orange one high beyond the wall,
    # still moving, over the pool. The shelf is red: pulled, it drops the figure on the ground
    # this side of the wall.
    sprites = [
        bar("Shelf", -1.9, -0.5, 3.4, friction=0.1),
        lying(-1.6, -0.34, head_left=False),
        hair_dryer("Dryer", -3.15, 0.25, "#dryerButton"),
        button("DryerButton", -3.1, 1.45, id="dryerButton"),
        portal("PortalBlue", 0.0, 0.2, "portalOrange", (0, 0), rot=0),
        wall("Wall", 0.4, -1.2, 0.3, 6.8),
        portal("PortalOrange", 1.3, 2.8, "portalBlue", (1.6, 0), rot=180),
        ground("Ground", -1.55, FLOOR, 4.1),
    ] + water(2.05, POOL, 3.1) + side_walls()
    fan_scene("fan_8", "Blow the figure into the blue portal: it comes out of the orange one "
              "beyond the wall, over the pool. The red shelf is a trap.", (4, 5, 6), sprites,
              extra_roots=detectors(detector(taps=1)))


LEVELS = {n: f for n, f in list(globals().items()) if n.startswith("fan_") and n[4:].isdigit()}
if __name__ == "__main__":
    import sys
    for n in (sys.argv[1:] or LEVELS):
        LEVELS[n]()
