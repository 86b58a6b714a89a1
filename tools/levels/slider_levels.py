"""The "sliderA" section: things that travel and slide, where the right moment matters.

`python3 tools/levels/slider_levels.py [scene ...]` rewrites assets/Resources/Scenes/sliderA_*.json.
"""

from lib import *

FLOOR = -4.6   # grass line of the ground
POOL = -4.7    # water surface
# Night falls on this section: the day's sky and hills, tinted. A picture of their own would
# be one more full-screen texture for the loading screen to keep in memory.
SKY, SKY_TINT, HILLS_TINT = "sky_day", "#5a64a8", "#5f7f9a"


def waypoint(name, x, y):
    return obj(name, [x, y])


def track(name, x0, x1, y):
    """The rail a shuttle runs along, drawn behind it so its path reads at a glance."""
    return obj(name, [(x0 + x1) / 2, y, 0.2], [sr("Sprites/Level/track", 2, [abs(x1 - x0) + 0.4, 0.24], 1)])


def shuttle(name, x, y, w, ways, speed, tag="clickable", friction=4, sprite="Sprites/Level/platform_grey"):
    """A kinematic platform travelling its waypoints (paths under sprites) out and back."""
    return platform(name, x, y, w, sprite=sprite, tag=tag, friction=friction,
                    extra=[body("Kinematic"), {"type": "Move", "pos": ["sprites/" + p for p in ways],
                                               "speed": speed}])


def swinging_arm(name, x, y, w, angles, times, begin=0.0, rot=0):
    """A bolted arm turning through `angles` on its own schedule, with a bolt drawn over it."""
    rid = name[0].lower() + name[1:]
    return [obj(name, [x, y], [body("Kinematic"),
                               {"type": "RotateSegment", "angles": angles, "times": times,
                                "beginTime": begin}], rot=rot, id=rid,
                children=[obj("Blade", [w / 2 - 0.2, 0], [sr("Sprites/Level/rotate_arm", 5, [w, 0.28], 1),
                                                          box([w, 0.28], friction=0.05)])]),
            obj(name + "Bolt", [x, y, -0.5], [sr("Sprites/Level/bolt", 7)])]


def slider_scene(name, about, windows, sprites, extra_roots=None):
    scene(name, about, windows, sprites, background=SKY, tint=SKY_TINT, hills=None,
          extra_roots=[hills_strip(color=HILLS_TINT)] + (extra_roots or []))


def sliderA_1():
    # The figure rides a shuttle between dry ground and the pool: tap it away over the water.
    sprites = [
        waypoint("WayLeft", -2.0, -1.0), waypoint("WayRight", 2.2, -1.0), track("Track", -2.0, 2.2, -1.0),
        shuttle("Shuttle", 2.2, -1.0, 2.0, ["WayRight", "WayLeft"], 1.4),
        lying(2.2, -0.84),
        ground("Ground", 1.5, FLOOR, 4.2),
    ] + water(-2.1, POOL, 3.0) + side_walls()
    slider_scene("sliderA_1", "A shuttle carries the figure over the ground and the pool: tap it "
                 "away while it is over the water.", (3, 4, 5), sprites,
                 extra_roots=detectors(detector(taps=1)))


def sliderA_2():
    # A ball held by a pin on a ramp rolls down and shoves the figure off its shelf into the pool.
    # The shelf is red and looks like the thing to tap: the figure then drops onto dry ground.
    sprites = [
        platform("Ramp", -1.95, 0.0, 3.0, rot=-20, friction=0.1),
        ball("Ball", -3.05, 0.78, mass=10, r=0.3),
        pin("Pin", -2.55, 0.75),
        bar("Shelf", 0.6, -0.5, 2.2),
        lying(0.6, -0.34, head_left=False),
        ground("Ground", -1.2, FLOOR, 4.8),
    ] + water(2.4, POOL, 2.4) + side_walls()
    slider_scene("sliderA_2", "Draw the pin: the ball rolls down the ramp and shoves the figure "
                 "into the pool. The red shelf is a trap.", (5, 6, 7), sprites,
                 extra_roots=detectors(detector(taps=1, rigid=["sprites/Ball"])))


def sliderA_3():
    # A long arm swings up and down on its own schedule under the hanging figure. Lowered, it
    # carries a falling figure over to the dry ground; cut the rope while it is raised.
    sprites = [wall("Ceiling", -1.0, 5.0, 2.0, 0.5)] + [
        anchor("Hook", -1.0, 4.75), rope("Rope", -1.0, 4.75, [[0, 0], [0, -2.15]]),
        man(-1.0, 2.3),
    ] + swinging_arm("Arm", -3.2, -1.1, 4.6, [-22, 75, 75], [0.9, 0.5, 1.0], begin=0.0, rot=-22) + [
        ground("Ground", 2.1, FLOOR, 3.0),
    ] + water(-1.5, POOL, 4.2) + side_walls()
    slider_scene("sliderA_3", "The arm swings up and down under the figure: cut the rope just as "
                 "it rises.", (3, 4, 5), sprites,
                 extra_roots=detectors(detector(taps=1)))


def sliderA_4():
    # The shuttle again, now over a pool with a lid that opens for 1.5 s: drop the figure over
    # the water and open the lid before it lands. A figure waiting on the lid is no dead end.
    sprites = [
        waypoint("WayLeft", -2.0, 0.6), waypoint("WayRight", 2.2, 0.6), track("Track", -2.0, 2.2, 0.6),
        shuttle("Shuttle", 2.2, 0.6, 2.0, ["WayRight", "WayLeft"], 1.6),
        lying(2.2, 0.76),
        bar("Lid", -1.85, -3.9, 3.5, extra=[{"type": "TimeDismissAppear", "disAppearTime": 1.5}]),
        ground("Ground", 1.5, FLOOR, 4.2),
    ] + water(-2.1, POOL, 3.0) + side_walls()
    slider_scene("sliderA_4", "Drop the figure from the shuttle over the pool, then open the lid "
                 "just before it lands.", (4, 5, 6), sprites,
                 extra_roots=detectors(detector("FailDetector_fall_10")))


def sliderA_5():
    # A relay of two shuttles: the high one never leaves the dry side, the low one runs out over
    # the pool. Drop the figure onto the low shuttle as it passes under, then drop it from there
    # over the water.
    sprites = [
        waypoint("HighLeft", 0.6, 2.0), waypoint("HighRight", 2.6, 2.0), track("HighTrack", 0.6, 2.6, 2.0),
        shuttle("High", 2.6, 2.0, 1.8, ["HighRight", "HighLeft"], 1.0),
        lying(2.6, 2.16),
        waypoint("LowLeft", -2.2, -1.4), waypoint("LowRight", 1.6, -1.4), track("LowTrack", -2.2, 1.6, -1.4),
        shuttle("Low", -2.2, -1.4, 2.0, ["LowLeft", "LowRight"], 1.5),
        ground("Ground", 1.5, FLOOR, 4.2),
    ] + water(-2.1, POOL, 3.0) + side_walls()
    slider_scene("sliderA_5", "Two shuttles in a relay: drop the figure onto the low one as it "
                 "passes under, then drop it from there over the pool.", (6, 7, 8), sprites,
                 extra_roots=detectors(detector(taps=1)))


def sliderA_6():
    # A drawbridge over a pit goes up and down on its own: the ball must reach it while it is
    # down, roll across and shove the figure off its shelf into the pool. Raised, the ball falls
    # into the pit and the figure stays dry.
    sprites = [
        platform("Ramp", -2.39, 0.55, 2.2, rot=-26, friction=0.1),
        ball("Ball", -3.25, 1.5, mass=15, r=0.3),
        pin("Pin", -2.75, 1.5),
    ] + swinging_arm("Bridge", 0.0, 0.05, 1.6, [100, 180, 180], [1.0, 0.6, 1.2], rot=100) + [
        platform("Shelf", 1.35, 0.05, 2.3, sprite="Sprites/Level/platform_grey"),
        lying(1.6, 0.21, head_left=False),
        ground("GroundL", -2.7, FLOOR, 1.8), ground("GroundM", 0.5, FLOOR, 1.4),
    ] + water(2.4, POOL, 2.4) + side_walls()
    slider_scene("sliderA_6", "Draw the pin so the ball reaches the drawbridge while it is down: "
                 "it rolls across and shoves the figure into the pool.", (5, 6, 7), sprites,
                 extra_roots=detectors(detector(taps=1, rigid=["sprites/Ball"])))


def cart(name, x, y, w, ways, speed):
    """A shuttle with a lip at each end, so a ball rides on it; tapped away, it drops the ball."""
    lips = [obj(name + side, [dx * (w / 2 - 0.06), 0.22], [sr("Sprites/Level/platform_grey", 3, [0.12, 0.3], 1),
                                                          box([0.12, 0.3])])
            for side, dx in (("LipL", -1), ("LipR", 1))]
    o = shuttle(name, x, y, w, ways, speed)
    o["children"] = lips
    return o


def sliderA_7():
    # A cart carries a heavy ball to and fro above the level. Dropped over the ramp, the ball
    # rolls down and shoves the figure off its shelf into the pool; dropped anywhere else it
    # bounces off the awning over the figure and is lost in the pool.
    sprites = [
        waypoint("CartLeft", -2.2, 2.6), waypoint("CartRight", 2.4, 2.6), track("Track", -2.2, 2.4, 2.6),
        cart("Cart", -2.2, 2.6, 1.0, ["CartLeft", "CartRight"], 1.6),
        ball("Ball", -2.2, 3.06, mass=15, r=0.3),
        platform("Awning", -0.45, 1.3, 2.5, rot=12),
        platform("Ramp", 2.2, 0.0, 3.0, rot=15, friction=0.1),
        platform("Shelf", -0.45, -0.39, 2.3, sprite="Sprites/Level/platform_grey"),
        lying(-0.8, -0.23, head_left=True),
        ground("Ground", 1.0, FLOOR, 5.2),
    ] + water(-2.6, POOL, 2.0) + side_walls()
    slider_scene("sliderA_7", "A cart carries the ball to and fro: tap it away over the ramp, and "
                 "the ball rolls down and shoves the figure into the pool.", (6, 7, 8), sprites,
                 extra_roots=detectors(detector(taps=1, rigid=["sprites/Ball"])))


def tilting_beam(name, x, y, w, angles, times, rot=0, friction=0.05):
    """A beam turning about its middle through `angles` on its own schedule."""
    rid = name[0].lower() + name[1:]
    return [obj(name, [x, y], [body("Kinematic"),
                               {"type": "RotateSegment", "angles": angles, "times": times}],
                rot=rot, id=rid,
                children=[obj("Blade", [0, 0], [sr("Sprites/Level/rotate_arm", 5, [w, 0.28], 1),
                                                box([w, 0.28], friction=friction)])]),
            obj(name + "Bolt", [x, y, -0.5], [sr("Sprites/Level/bolt", 7)])]


def sliderA_8():
    # A beam tilts one way and the other on its own. A heavy ball waits on a pin over its middle:
    # drawn while the beam tips towards the figure, the ball rolls down and shoves the figure
    # off its shelf into the pool; tipped the other way, the ball rolls off into the shaft.
    sprites = tilting_beam("Beam", 1.3, -0.35, 3.0, [-15, 15, 15], [1.2, 0.9, 0.7], rot=-15) + [
        ball("Ball", 1.6, 0.7, mass=15, r=0.3),
        pin("Pin", 1.6, 0.3, rot=90),
        platform("Shelf", -1.35, -0.76, 2.0, sprite="Sprites/Level/platform_grey"),
        lying(-1.95, -0.6, head_left=True),
        ground("Ground", 0.3, FLOOR, 4.6),
    ] + water(-2.8, POOL, 1.6) + side_walls()
    slider_scene("sliderA_8", "The beam tips one way and the other: draw the pin while it tips "
                 "towards the figure, and the ball rolls down and shoves it into the pool.",
                 (5, 6, 7), sprites,
                 extra_roots=detectors(detector("FailDetector_sliderA8", ball="sprites/Ball")))


def pusher(name, x, y, w, h, ways, speed):
    """A stone block sliding to and fro along a shelf, shoving what lies in its way."""
    return block(name, x, y, w, h, bodykind="Kinematic",
                 extra=[{"type": "Move", "pos": ["sprites/" + p for p in ways], "speed": speed}])


def sliderA_9():
    # A pusher slides to and fro along the long shelf under the hanging figure and shoves off
    # whatever it meets: to the left into the pool, to the right onto the ground. Drop the
    # figure while the pusher is on the right, so that its way back sweeps it into the water.
    sprites = [wall("Ceiling", 0.2, 5.0, 2.0, 0.5)] + [
        anchor("Hook", 0.2, 4.75), rope("Rope", 0.2, 4.75, [[0, 0], [0, -2.15]]),
        man(0.2, 2.3),
        platform("Shelf", 0.05, -1.2, 4.1, sprite="Sprites/Level/platform_grey"),
        waypoint("PushLeft", -1.5, -0.59), waypoint("PushRight", 1.9, -0.59),
        track("Track", -1.5, 1.9, -0.59),
        pusher("Pusher", 1.9, -0.59, 0.4, 0.9, ["PushRight", "PushLeft"], 1.4),
        ground("Ground", 1.1, FLOOR, 5.0),
    ] + water(-2.5, POOL, 2.2) + side_walls()
    slider_scene("sliderA_9", "A pusher sweeps the shelf to and fro: drop the figure while it is "
                 "on the right, so its way back shoves the figure into the pool.", (6, 7, 8), sprites,
                 extra_roots=detectors(detector(taps=1)))


def sliderA_10():
    # A lift runs up and down its shaft with a heavy ball on its tilted floor, held by a red
    # latch. Opened at the top, the ball rolls out onto the ramp and shoves the figure off its
    # shelf into the pool; opened lower, it drops to the ground and rolls away into the pool.
    latch = obj("Latch", [-0.62, 0.32], [sr("Sprites/Level/bar_clickable", 6, [0.16, 0.5], 1), box([0.16, 0.5])],
                tag="clickable")
    lift = shuttle("Lift", 2.2, -3.2, 1.4, ["LiftBottom", "LiftTop"], 1.2, tag=None, friction=0.1)
    lift["rotation"] = 15
    lift["children"] = [latch]
    sprites = [
        waypoint("LiftBottom", 2.2, -3.2), waypoint("LiftTop", 2.2, 1.5),
        obj("Shaft", [2.2, -0.85, 0.2], [sr("Sprites/Level/track", 2, [5.1, 0.24], 1)], rot=90),
        lift,
        ball("Ball", 1.85, -2.82, mass=15, r=0.3),
        platform("Ramp", 0.5, 0.875, 1.95, rot=20, friction=0.1),
        platform("Shelf", -1.5, 0.46, 2.2, sprite="Sprites/Level/platform_grey"),
        lying(-1.8, 0.62, head_left=True),
        ground("Ground", 0.8, FLOOR, 5.6),
    ] + water(-2.8, POOL, 1.6) + side_walls()
    slider_scene("sliderA_10", "The lift carries the ball up and down: open its red latch at the "
                 "top, and the ball rolls down the ramp and shoves the figure into the pool.",
                 (5, 6, 7), sprites,
                 extra_roots=detectors(detector(taps=1, rigid=["sprites/Ball"])))


def sliderA_11():
    # The figure starts held out to the right on a long rope and swings to and fro. A high wall
    # stands between the dry side and the pool: cut the rope as the figure sweeps through the
    # bottom of its swing towards the wall, and it flies over into the water.
    ax, ay, mx, my = 1.2, 4.75, 3.0, 2.9
    sprites = [wall("Ceiling", 1.2, 5.0, 2.0, 0.5)] + [
        anchor("Hook", ax, ay), rope("Rope", ax, ay, [[0, 0], [mx - ax, my + 0.3 - ay]]),
        man(mx, my),
        wall("Wall", -0.65, -2.3, 0.3, 4.6),
        ground("Ground", 1.4, FLOOR, 4.4),
    ] + water(-2.2, POOL, 2.8) + side_walls()
    slider_scene("sliderA_11", "The figure swings on a long rope: let go as it sweeps towards the "
                 "wall, and it flies over into the pool.", (3, 4, 5), sprites,
                 extra_roots=detectors(detector(taps=1)))


def sliderA_12():
    # The figure hangs from a trolley running to and fro along an overhead rail, and swings
    # behind it at every turn. The pool between the two dry banks is narrow, and a cut figure
    # keeps the trolley's speed as it falls: cut ahead of the pool, not over it.
    tx, ty = 2.4, 3.3
    sprites = [
        waypoint("RailRight", 2.4, ty), waypoint("RailLeft", -2.4, ty), track("Rail", -2.4, 2.4, ty),
        shuttle("Trolley", tx, ty, 0.8, ["RailRight", "RailLeft"], 2.4, tag=None),
        rope("Rope", tx, ty - 0.05, [[0, 0], [0, -1.55]]),
        man(tx, 1.4),
        ground("GroundL", -2.2, FLOOR, 2.8), ground("GroundR", 2.2, FLOOR, 2.8),
    ] + water(0, POOL, 1.6) + side_walls()
    slider_scene("sliderA_12", "The figure hangs from a trolley running along the rail: cut the "
                 "rope ahead of the narrow pool, so it falls on into the water.", (3, 4, 5), sprites,
                 extra_roots=detectors(detector(taps=1)))


def sliderA_13():
    # The cart of sliderA_7 over the tilting beam of sliderA_8, each on its own rhythm: drop the
    # ball when the cart is over the beam and the beam tips towards the figure. Dropped over
    # the shaft, or onto the beam tipped away, the ball is gone.
    sprites = [
        waypoint("CartLeft", 0.0, 1.6), waypoint("CartRight", 3.1, 1.6), track("Track", 0.0, 3.1, 1.6),
        cart("Cart", 3.1, 1.6, 0.9, ["CartRight", "CartLeft"], 1.0),
        ball("Ball", 3.1, 2.06, mass=15, r=0.3),
    ] + tilting_beam("Beam", 1.3, -0.35, 3.0, [-15, 15, 15], [1.2, 0.6, 0.6], rot=-15) + [
        platform("Shelf", -1.35, -0.76, 2.0, sprite="Sprites/Level/platform_grey"),
        lying(-1.95, -0.6, head_left=True),
        ground("Ground", 0.3, FLOOR, 4.6),
    ] + water(-2.8, POOL, 1.6) + side_walls()
    slider_scene("sliderA_13", "The cart and the tilting beam keep rhythms of their own: drop the "
                 "ball when the cart is over the beam and the beam tips towards the figure.",
                 (5, 6, 7), sprites,
                 extra_roots=detectors(detector(taps=1, rigid=["sprites/Ball"])))


def sliderA_14():
    # The figure rides a shuttle high over the dry ground; below, a slide on a track leads off
    # into the pool. Tap the shuttle away while it is over the slide. The slide can be dragged
    # along its track to meet the figure (hints only tap, so its first place is a good one);
    # tapped away, it leaves nothing between the figure and the ground.
    sprites = [
        waypoint("WayRight", 2.4, 2.4), waypoint("WayLeft", -0.6, 2.4), track("Track", -0.6, 2.4, 2.4),
        shuttle("Shuttle", -0.6, 2.4, 1.8, ["WayLeft", "WayRight"], 1.2),
        lying(-0.6, 2.56, head_left=False),
        obj("SlideStart", [-0.6, -1.5]), obj("SlideEnd", [2.0, -1.5]),
        track("SlideTrack", -0.6, 2.0, -1.5),
        obj("Slide", [0.4, -1.5], [sr("Sprites/Level/platform_wood", 6, [2.0, 0.32], 1), body("Kinematic"),
                                   box([2.0, 0.32], friction=0.05),
                                   {"type": "MoveTrail", "start": "sprites/SlideStart", "end": "sprites/SlideEnd"}],
            rot=25, tag="clickable_movable"),
        ground("Ground", 0.6, FLOOR, 6.0),
    ] + water(-3.0, POOL, 1.2) + side_walls()
    slider_scene("sliderA_14", "Drop the figure from the shuttle onto the slide, which sends it "
                 "off into the pool; the slide can be dragged along its track.", (4, 5, 6), sprites,
                 extra_roots=detectors(detector(taps=1)))


def sliderA_15():
    # The figure hangs over a long beam that tips one way and the other on its own. Landed on
    # it, the figure slides off its low end: into the pool on the left, onto the ground on the
    # right. The fall takes a second, so cut the rope just before the beam tips to the left.
    sprites = [wall("Ceiling", 0.3, 5.0, 2.0, 0.5)] + [
        anchor("Hook", 0.3, 4.75), rope("Rope", 0.3, 4.75, [[0, 0], [0, -2.15]]),
        man(0.3, 2.3),
    ] + tilting_beam("Beam", 0.3, -1.2, 4.0, [-20, 20, 20], [1.4, 0.7, 0.5], rot=-20) + [
        wall("BeamPost", 0.3, -3.2, 0.3, 2.8),
        ground("Ground", 1.15, FLOOR, 4.9),
    ] + water(-2.45, POOL, 2.3) + side_walls()
    slider_scene("sliderA_15", "The beam under the hanging figure tips one way and the other: cut "
                 "the rope just before it tips towards the pool, and the figure slides off into it.",
                 (4, 5, 6), sprites,
                 extra_roots=detectors(detector(taps=1)))


def sliderA_16():
    # The finale, two moments in a row: draw the pin while the beam tips towards the figure, as
    # in sliderA_8; then, as the ball shoves the figure off its shelf, open the sloping lid over
    # the pool (it stays away for 1.5 s). Shut, it tips the falling figure out onto the ground.
    # A ball spun by its fall would roll on along the ground for ever, too slowly to see but
    # fast enough to keep the dead end from being noticed; a little rolling drag stops it.
    heavy = ball("Ball", 1.6, 0.7, mass=15, r=0.3)
    heavy["components"][1]["angularDrag"] = 2
    sprites = tilting_beam("Beam", 1.3, -0.35, 3.0, [-15, 15, 15], [1.2, 0.9, 0.7], rot=-15) + [
        heavy,
        pin("Pin", 1.6, 0.3, rot=90),
        platform("Shelf", -1.35, -0.76, 2.0, sprite="Sprites/Level/platform_grey"),
        lying(-1.95, -0.6, head_left=True),
        bar("Lid", -2.75, -3.7, 1.9, rot=-12, friction=0,
            extra=[{"type": "TimeDismissAppear", "disAppearTime": 1.5}]),
        ground("Ground", 0.3, FLOOR, 4.6),
    ] + water(-2.8, POOL, 1.6) + side_walls()
    slider_scene("sliderA_16", "Draw the pin while the beam tips towards the figure; then open the "
                 "lid over the pool just as the ball shoves the figure off its shelf.",
                 (5, 6, 7), sprites,
                 extra_roots=detectors(detector(taps=1, rigid=["sprites/Ball"])))


LEVELS = {n: f for n, f in list(globals().items()) if n.startswith("sliderA_")}
if __name__ == "__main__":
    import sys
    for n in (sys.argv[1:] or LEVELS):
        LEVELS[n]()
