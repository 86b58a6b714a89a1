"""The "fan" section, second half (fan_9 ... fan_16): air and transport, two pieces at a time.

`python3 tools/levels/fan_levels_late.py [scene ...]` rewrites assets/Resources/Scenes/fan_9.json
and on.
"""

from lib import *

FLOOR = -4.6   # grass line of the ground
POOL = -4.7    # water surface


def fan_scene(name, about, windows, sprites, extra_roots=None):
    scene(name, about, windows, sprites, background="sky_breeze", hills=None,
          extra_roots=[hills_strip("hills_teal")] + (extra_roots or []))


def portal_pair(name, blue, orange, blue_rot=0, orange_rot=0, out=(0, 0)):
    """Blue sends to orange: what enters blue comes out at orange + `out`, its velocity turned
    by the angle between the two (orange's rotation - blue's - 180)."""
    rid = name[0].lower() + name[1:]
    return obj(name, [0, 0], children=[
        obj(name + "Blue", blue, [sr("Sprites/Level/portal_blue", 6), box([0.4, 1.0], trigger=True),
                                 {"type": "Portal", "pair": "#" + rid + "Orange", "offset": [0, 0, 0]}],
            rot=blue_rot, id=rid + "Blue"),
        obj(name + "Orange", orange, [sr("Sprites/Level/portal_orange", 6), box([0.4, 1.0], trigger=True),
                                     {"type": "Portal", "pair": "#" + rid + "Blue",
                                      "offset": [out[0], out[1], 0]}],
            rot=orange_rot, id=rid + "Orange"),
    ])


def dryer(name, x, y, trigger, speed=4.0, gust_h=1.2, flip=False, gust_x=0.2):
    """A hair dryer whose gust starts inside it (`gust_x` in front of its middle), so a figure
    lying right at its nozzle is shoved rather than overlapped."""
    d = hair_dryer(name, x, y, trigger, speed, gust_h, flip)
    gust = d["children"][0]["children"][0]
    gust["position"] = [(-1 if flip else 1) * gust_x, 0.05]
    return d


def fan_9():
    # The pool lies beyond a wall. Blown right, the figure enters the blue portal at the end of
    # its shelf and drops out of the orange one over the water. The red shelf drops it dry.
    sprites = [
        bar("Shelf", 1.35, 0.4, 3.9),
        lying(1.25, 0.56),
        wall("Wall", -0.55, -2.1, 0.5, 5.2),
        dryer("Dryer", -0.6, 0.95, "#button"),
        button("Button", -0.6, 2.2, id="button"),
        portal_pair("Portals", [3.3, 1.1], [-1.3, 2.6], orange_rot=90, out=(0, -0.9)),
        ground("Ground", 1.5, FLOOR, 4.2),
    ] + water(-2.1, POOL, 3.0) + side_walls()
    fan_scene("fan_9", "Blow the figure into the blue portal: it drops out of the orange one over "
              "the pool, beyond the wall. The red shelf drops it on the grass.", (3, 4, 5), sprites,
              extra_roots=detectors(detector(taps=1)))


def balloon_gen(name, x, y, gravity=-55, mass=0.2, drag=1.0):
    """A balloon generator: the figure touching it gets a balloon strong enough to lift it."""
    return {"name": name, "template": "Prefabs/BalloonGen", "position": [x, y],
            "overrides": [{"type": "GenBalloon", "gravity": gravity, "mass": mass, "drag": drag}]}


def thorns(name, x, y, rot=0):
    return obj(name, [x, y], [sr("Sprites/Level/thorns", 6), box([0.6, 0.4])], tag="thorn", rot=rot)


def fan_10():
    # A balloon lifts the figure to the ceiling over the grass. Popped there, the figure lands
    # dry; the dryer blows the balloon along the ceiling into the thorns over the pool instead.
    sprites = [
        platform("Ceiling", 0.0, 3.3, 7.2, sprite="Sprites/Level/platform_grey", friction=0.0),
        lying(1.4, FLOOR),
        balloon_gen("BalloonGen", 1.4, FLOOR + 0.5),
        dryer("Dryer", 3.0, 2.7, "#button", flip=True, gust_h=1.0, gust_x=0.0),
        button("Button", 3.0, 1.5, id="button"),
        thorns("ThornsWall", -3.35, 2.7, rot=-90),
        thorns("ThornsCeiling", -2.6, 3.0, rot=180),
        ground("Ground", 1.5, FLOOR, 4.2),
    ] + water(-2.1, POOL, 3.0) + side_walls()
    fan_scene("fan_10", "A balloon holds the figure up under the ceiling: blow it into the thorns "
              "over the pool. Popped over the grass, the figure lands dry.", (3, 4, 5), sprites,
              extra_roots=detectors(detector(taps=1)))


def fan_11():
    # A chain of three: the dryer blows the ball into the blue portal, it drops out of the orange
    # one onto the switch, and the switch takes away the blocks under the figure. The red shelf
    # under the ball only drops it to the grass.
    sprites = [
        bar("BallShelf", -2.3, 3.0, 2.2),
        ball("Ball", -2.3, 3.46, mass=1, r=0.3),
        dryer("Dryer", -3.05, 3.5, "#button", gust_h=1.0),
        button("Button", -3.0, 4.75, id="button"),
        portal_pair("Portals", [-0.9, 3.5], [2.3, 1.7], orange_rot=90, out=(0, -0.7)),
        platform("SwitchShelf", 2.3, -0.2, 1.2),
        switch("Switch", 2.3, 0.1, ["#blockA", "#blockB", "#blockC"]),
        switch_block("BlockA", -1.6, -2.2), switch_block("BlockB", -0.64, -2.2),
        switch_block("BlockC", 0.32, -2.2),
        lying(-0.5, -1.96),
        ground("GroundL", -2.95, FLOOR, 1.3), ground("GroundR", 2.35, FLOOR, 2.5),
    ] + water(-0.6, POOL, 3.4) + side_walls()
    fan_scene("fan_11", "Blow the ball through the portals onto the switch: the blocks under the "
              "figure vanish. The red shelf drops the ball on the grass.", (3, 4, 5), sprites,
              extra_roots=detectors(detector(taps=1, rigid=["sprites/Ball"])))


def fan_12():
    # The figure hangs on a rope over the grass. The dryer's gust swings it out over the pool:
    # cut the rope while it is out there. Cut at once, or on the swing back, it lands dry.
    sprites = [wall("Ceiling", -1.9, 5.0, 2.0, 0.5)] + [
        anchor("Hook", -1.9, 4.75), rope("Rope", -1.9, 4.75, [[0, 0], [0, -2.15]]),
        man(-1.9, 2.3),
        dryer("Dryer", -3.05, 1.4, "#button", gust_h=1.2, speed=4.0),
        button("Button", -3.05, 3.2, id="button"),
        ground("Ground", -1.8, FLOOR, 3.6),
    ] + water(1.8, POOL, 3.6) + side_walls()
    fan_scene("fan_12", "The dryer swings the hanging figure out over the pool: cut the rope "
              "while it is there. Cut too soon, or on the swing back, it lands dry.", (3, 4, 5),
              sprites, extra_roots=detectors(detector(taps=1)))


def fan_13():
    # A relay of two dryers: the first blows the figure off the high shelf onto the low one,
    # the second blows it back off that one into the pool. Each gust sweeps by once, so the
    # second dryer waits until the figure has landed in front of it.
    sprites = [
        platform("HighShelf", -1.0, 2.0, 3.2),
        lying(-1.0, 2.16),
        dryer("DryerHigh", -3.05, 2.55, "#buttonHigh", speed=2.0, gust_x=0.6),
        button("ButtonHigh", -3.05, 3.8, id="buttonHigh"),
        platform("LowShelf", 1.7, -1.0, 3.8),
        # Its gust starts at the wall, behind the figure wherever it lands on the shelf.
        dryer("DryerLow", 3.05, -0.45, "#buttonLow", flip=True, gust_x=-0.4),
        button("ButtonLow", 3.05, 0.8, id="buttonLow"),
        ground("Ground", 1.8, FLOOR, 3.6),
    ] + water(-1.8, POOL, 3.6) + side_walls()
    fan_scene("fan_13", "Two dryers in a relay: the high one blows the figure onto the low shelf, "
              "the low one blows it into the pool once it has landed.", (5, 4, 4), sprites,
              extra_roots=detectors(detector(taps=2)))


def sticky_crate(name, x, y, mass=2, size=0.64, force=0):
    """A crate that clings to the still or moving fixed things it touches (walls, a gust)."""
    return obj(name, [x, y], [sr("Sprites/Level/crate", 5, [size, size], 0), body(mass=mass),
                              box([size, size]), {"type": "Adhesive", "force": force}],
               children=[obj("Glue", [0, size * 0.35, -0.1], [sr("Sprites/Level/adhesive", 6, [size * 0.7, size * 0.3], 1)])])


def fan_14():
    # A sticky crate rides the gust across the sky and sticks to the pin it meets. Tapped
    # away then, the pin drops the crate onto the raised arm of the seesaw, which tips the
    # figure into the pool. Tapped first, the crate rides on to the wall and sticks there.
    sprites = [
        platform("Shelf", -2.3, 1.6, 2.2),
        sticky_crate("Crate", -2.1, 2.08, mass=6),
        dryer("Dryer", -3.05, 2.15, "#button", gust_h=1.0),
        button("Button", -3.05, 3.4, id="button"),
        pin("Pin", 2.75, 2.15, length=1.6),
    ] + seesaw("Seesaw", 0.0, -1.5, 4.4, rot=10, limits=(-40, 0)) + [
        wall("Stand", 0.0, -3.27, 0.3, 2.65),
        wall("LeftRest", -2.0, -3.33, 0.4, 2.55),
        lying(-0.6, -1.5),
        ground("Ground", -1.6, FLOOR, 4.0),
    ] + water(2.0, POOL, 3.2) + side_walls()
    fan_scene("fan_14", "Blow the sticky crate onto the pin, then pull the pin: the crate "
              "drops onto the seesaw and tips the figure into the pool.", (5, 4, 4), sprites,
              extra_roots=detectors(detector(taps=2, rigid=["sprites/Crate"])))


def cliff(name, x0, x1, top, rim_at=None):
    """A brick cliff from the bottom of the screen up to `top`, with grass on it and, at
    `rim_at`, a low rim that keeps a figure dropped on it from toppling over the edge."""
    out = [wall(name, (x0 + x1) / 2, (top + -6.5) / 2 - 0.05, x1 - x0, top + 6.5 - 0.1),
           obj(name + "Grass", [(x0 + x1) / 2, top], [sr("Sprites/Level/ground", 2, [x1 - x0, 0.96], 2)])]
    if rim_at is not None:
        out.append(wall(name + "Rim", rim_at, top + 0.35, 0.3, 0.7))
    return out


def fan_15():
    # The balloon holds the figure up in the high corner of the ceiling, over a cliff; the dryer
    # blows it left over the pool in the gorge, on to the thorns over the far cliff. Pop the
    # balloon in flight, so the figure drops into the gorge.
    sprites = [
        platform("Ceiling", 0.0, 3.3, 7.6, rot=10, sprite="Sprites/Level/platform_grey", friction=0.0),
        # Standing, its head in the generator: the balloon lifts it before it can topple.
        man(3.1, -1.8 + 1.25),
        balloon_gen("BalloonGen", 3.1, -1.8 + 2.1),
        dryer("Dryer", 3.05, 3.0, "#button", flip=True, gust_h=1.4, gust_x=-0.4, speed=1.5),
        button("Button", 3.05, 1.6, id="button"),
        thorns("ThornsWall", -3.35, 2.2, rot=-90),
    ] + cliff("CliffL", -3.6, -1.8, -1.8, rim_at=-1.95) + cliff("CliffR", 1.4, 3.6, -1.8, rim_at=1.55) + [
    ] + water(-0.2, POOL, 3.2) + side_walls()
    fan_scene("fan_15", "The dryer blows the balloon and the figure over the gorge towards the thorns: "
              "pop the balloon in flight, so the figure drops into the pool.", (5, 4, 4),
              sprites, extra_roots=detectors(detector(taps=1)))


def fan_16():
    # The relay again, through a portal: the high dryer blows the figure into the blue portal,
    # it drops out of the orange one onto the middle shelf, and the low dryer blows it back off
    # into the pool, but only once it lies in front of it: each gust sweeps by once.
    sprites = [
        platform("TopShelf", -0.8, 2.6, 3.6),
        lying(-0.6, 2.76),
        dryer("DryerHigh", -3.05, 3.15, "#buttonHigh", speed=1.2, gust_x=0.85),
        button("ButtonHigh", -3.05, 4.3, id="buttonHigh"),
        portal_pair("Portals", [1.4, 2.9], [1.2, 1.1], orange_rot=180, out=(0.8, 0)),
        platform("MidShelf", 0.9, -0.8, 5.4),
        dryer("DryerLow", 3.05, -0.25, "#buttonLow", flip=True, gust_x=0.0, gust_h=2.0, speed=3.0),
        button("ButtonLow", 3.05, -1.6, id="buttonLow"),
        ground("Ground", 1.2, FLOOR, 4.8),
    ] + water(-2.4, POOL, 2.4) + side_walls()
    fan_scene("fan_16", "The high dryer blows the figure through the portals onto the middle shelf; "
              "once it lies there, the low dryer blows it into the pool.", (5, 4, 4), sprites,
              extra_roots=detectors(detector(taps=2)))


LEVELS = {n: f for n, f in list(globals().items()) if n.startswith("fan_") and n[4:].isdigit()}
if __name__ == "__main__":
    import sys
    for n in (sys.argv[1:] or LEVELS):
        LEVELS[n]()
