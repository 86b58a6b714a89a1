"""The "shower" section: the figure stays dry until rain reaches its head.

`python3 tools/levels/shower_levels.py [scene ...]` rewrites assets/Resources/Scenes/shower_*.json.
"""

from lib import *

FLOOR = -4.6   # grass line of the ground
SKY = "sky_rain"


def rain_drops(x, y, rot=180, radius=0.9, rate=40, speed=6, life=1.5, name="drops"):
    """A stream of drops tagged as rain, emitted along the object's up axis (180: straight down)."""
    return obj(name, [x, y], [{"type": "ParticleSystem", "sprite": "Sprites/Effects/rain_drop",
                               "shape": 3, "radius": radius, "rateOverTime": rate,
                               "startLifetime": life, "startSpeed": speed, "startSize": 0.12,
                               "gravityModifier": 0.3, "simulationSpace": 1, "collision": True,
                               "lifetimeLoss": 1, "sendCollisionMessages": True, "sortingOrder": 14}],
               rot=rot, tag="rain")


def cloud(name, x, y):
    return rain(x, y) | {"name": name}


def floating_cloud(name, x, y, lift=-0.4, id=None, mass=1.0):
    """A raincloud that floats up (negative gravity) until something holds it or it meets a
    ceiling; its body sits above the drops, so its own collider never stops the rain."""
    return obj(name, [x, y], [body(mass=mass, gravityScale=lift, freezeRotation=True, drag=0.5),
                              box([1.8, 0.5], [0, 0.15], friction=0.0)],
               id=id, children=[obj("cloud", [0, 0], [sr("Sprites/Level/rain_cloud", 15)]),
                                rain_drops(0, -0.35)])


def pipe(name, x, top, bottom, w=0.8):
    """A vertical pipe of two grey walls from `top` down to its mouth at `bottom`."""
    h = top - bottom
    cy = (top + bottom) / 2
    return [obj(name + "L", [x - w / 2 - 0.08, cy], [sr("Sprites/Level/platform_grey", 3, [0.16, h], 1),
                                                     box([0.16, h])]),
            obj(name + "R", [x + w / 2 + 0.08, cy], [sr("Sprites/Level/platform_grey", 3, [0.16, h], 1),
                                                     box([0.16, h])]),
            rain_drops(x, top - 0.2, radius=w / 2 - 0.05, rate=30, name=name + "Water")]


def shower_scene(name, about, windows, sprites, extra_roots=None):
    scene(name, about, windows, sprites, background=SKY, hills=None,
          extra_roots=[hills_strip("hills_moss")] + (extra_roots or []))


def shower_1():
    # The simplest shower: a raincloud over the figure and one red roof between them.
    sprites = [
        cloud("Rain", -0.8, 3.6),
        bar("Roof", -0.8, -1.6, 2.4),
        lying(0.0, FLOOR),
        ground("Ground", 0, FLOOR, 7.2),
    ] + side_walls()
    shower_scene("shower_1", "Rain puts the fuse out: tap the red roof away.", (3, 4, 5), sprites)


def shower_2():
    # The figure lies under a roof, its head a little short of the rain. Two boxes wait on a
    # chute behind a pin: drawn, they slide down and shove the figure out into the rain. The red
    # shelf under the figure drops it, boxes and all, onto the dry ground under the roof.
    sprites = [
        platform("Roof", -1.35, 1.7, 4.5, sprite="Sprites/Level/platform_grey"),
        cloud("Rain", 1.9, 3.4),
        platform("Chute", -2.5, 0.15, 2.6, rot=-30, friction=0.02),
        crate("Box1", -3.15, 1.05, mass=6, rot=-30),
        crate("Box2", -2.6, 0.73, mass=6, rot=-30),
        pin("Pin", -2.05, 0.45),
        bar("Shelf", -0.75, -1.0, 2.9, friction=0.2),
        platform("Ledge", 2.15, -1.0, 2.9, sprite="Sprites/Level/platform_grey", friction=0.2),
        lying(-0.55, -0.84, head_left=False),
        ground("Ground", 0, FLOOR, 7.2),
    ] + side_walls()
    shower_scene("shower_2", "Draw the pin: the boxes slide down the chute and shove the figure "
                 "out from under the roof into the rain. The red shelf is a trap.", (3, 4, 5), sprites,
                 extra_roots=detectors(detector("FailDetector_shower_2", taps=1, trigger="sprites/Chute",
                                                box1="sprites/Box1", box2="sprites/Box2")))


def spout(name, x, y, rot=90, speed=6.0, life=1.0, rate=30):
    """A wall pipe's nozzle: a grey stub with a jet of water out of its end (rot 90: to the left)."""
    return [obj(name, [x, y], [sr("Sprites/Level/platform_grey", 3, [0.7, 0.36], 1), box([0.7, 0.36])]),
            rain_drops(x + (-0.45 if rot == 90 else 0.45), y, rot=rot, radius=0.08, rate=rate,
                       speed=speed, life=life, name=name + "Jet")]


def trapdoor(name, x, y, w, hinge="left"):
    """A shelf hinged at one end, held up by what lies under its other end."""
    side = -1 if hinge == "left" else 1
    return obj(name, [x, y], [sr("Sprites/Level/platform_grey", 3, [w, 0.32], 1), body(mass=2),
                              box([w, 0.32]),
                              {"type": "HingeJoint2D", "anchor": [side * w / 2, 0],
                               "autoConfigureConnectedAnchor": False,
                               "connectedAnchor": [x + side * w / 2, y]}])


def shower_3():
    # A pipe in the right wall shoots a jet of water across the level, plugged by a red valve.
    # Its arc ends on the figure's head; the red pin under the figure's shelf drops it below the
    # jet, where the water never reaches.
    sprites = spout("Pipe", 3.25, 0.6) + [
        bar("Valve", 2.35, 0.6, 0.9, rot=90),
        trapdoor("Shelf", -2.0, -1.0, 2.0),
        pin("Pin", -1.25, -1.86),
        lying(-2.3, -0.84, head_left=False),
        ground("Ground", 0, FLOOR, 7.2),
    ] + side_walls()
    shower_scene("shower_3", "Open the valve: the jet from the pipe arcs across onto the figure's "
                 "head. The pin drops the figure below the water.", (3, 4, 5), sprites,
                 # Lying dry on its shelf the figure only waits for the jet to arrive.
                 extra_roots=detectors(detector("FailDetector_seesaw_9", taps=1, center=[-1.5, -0.55, 0],
                                                radio=1.0)))


def shower_4():
    # A raincloud floats, held down under a red lid in the corner of a ceiling that slopes up to
    # the right. Tap the lid and the cloud drifts up the slope to its far end, over the figure.
    sprites = [
        platform("Ceiling", 0.0, 3.0, 7.4, rot=8, sprite="Sprites/Level/platform_grey", friction=0.0),
        bar("Lid", -2.4, 1.6, 2.2),
        floating_cloud("Cloud", -2.4, 0.9, lift=-1.5),
        lying(2.4, FLOOR, head_left=False),
        ground("Ground", 0, FLOOR, 7.2),
    ] + side_walls()
    shower_scene("shower_4", "Tap the red lid: the cloud floats up the sloping ceiling and stops "
                 "over the figure.", (5, 4, 4), sprites)


def tub(name, x, y, rot=0, id=None):
    """A basin of water on a hinge at its foot; tipped over, its water pours out of its rim."""
    rid = id or name[0].lower() + name[1:]
    return obj(name, [x, y], [sr("Sprites/Level/tub", 5, [1.0, 1.0], 1), body(mass=2),
                              {"type": "HingeJoint2D", "anchor": [0, -0.5], "autoConfigureConnectedAnchor": False,
                               "connectedAnchor": [x, y - 0.5]}], rot=rot, id=rid,
               children=[obj("Bottom", [0, -0.43], [box([1.0, 0.14])]),
                         obj("SideL", [-0.43, 0.02], [box([0.14, 0.9])]),
                         obj("SideR", [0.43, 0.02], [box([0.14, 0.9])]),
                         rain_drops(0, 0.32, rot=0, radius=0.3, rate=30, speed=0.8, life=2.2, name="Water")])


def shower_5():
    # A tub of water stands on a hinge, leaning on a pin: draw it and the tub tips over, pouring
    # onto the figure's head.
    sprites = [
        wall("Post", -0.4, -3.3, 0.3, 2.6),
        tub("Tub", -0.4, -0.9, rot=-10),
        pin("Pin", 0.43, -0.4),
        platform("Stop", 0.6, -2.06, 0.6, sprite="Sprites/Level/platform_grey"),
        lying(1.8, FLOOR),
        ground("Ground", 0, FLOOR, 7.2),
    ] + side_walls()
    shower_scene("shower_5", "Draw the pin: the tub tips over and pours onto the figure's head.",
                 (4, 4, 4), sprites)


def tpl(name, template, pos, overrides=None, rot=None):
    o = {"name": name, "template": template, "position": pos}
    if rot: o["rotation"] = rot
    if overrides: o["overrides"] = overrides
    return o


def glass(name, x, y, w, broken=8, rot=None):
    return tpl(name, "Prefabs/GlassPane", [x, y], rot=rot,
               overrides=[{"type": "Glass", "brokenForce": broken},
                          {"type": "SpriteRenderer", "size": [w, 0.24]},
                          {"type": "BoxCollider2D", "size": [w, 0.24]}])


def rocks(name, x, y, waves=3, interval=1.0):
    return tpl(name, "Prefabs/Rocks", [x, y],
               overrides=[{"type": "Rocking", "waveCount": waves, "interval": interval}])


def shower_6():
    # A glass roof keeps the rain off the figure. Rocks pour in waves onto a red shelf above
    # it: tap the shelf away and the next wave breaks the glass.
    sprites = [
        cloud("Rain", -0.6, 3.5),
        rocks("Rocks", -0.6, 2.9),
        bar("Shelf", -0.6, 1.6, 1.6),
        glass("Roof", -0.6, -2.4, 2.6),
        wall("PostL", -1.85, -3.5, 0.3, 2.0), wall("PostR", 0.65, -3.5, 0.3, 2.0),
        lying(0.0, FLOOR),
        ground("Ground", 0, FLOOR, 7.2),
    ] + side_walls()
    shower_scene("shower_6", "Tap the shelf away: the falling rocks break the glass roof and let "
                 "the rain in.", (3, 4, 5), sprites)


def stop(name, x, y, h=1.0):
    """A short red bar hanging from a ceiling that keeps a floating cloud from drifting past."""
    return bar(name, x, y, h, rot=90, friction=0.0)


def shower_7():
    # The cloud floats under a red cap in the ceiling, pressed against a red stop by the slope.
    # Draw the stop and it drifts up the ceiling to the far end, over the figure. The cap looks
    # like the lid of before, but above it is a chimney: the cloud rises out of sight.
    sprites = [
        platform("Ceiling", 1.3, 2.22, 4.6, rot=8, sprite="Sprites/Level/platform_grey", friction=0.0),
        bar("Cap", -2.3, 1.72, 2.6, rot=8, friction=0.0),
        wall("Chimney", -0.85, 4.2, 0.3, 4.35),
        floating_cloud("Cloud", -2.5, 1.1, lift=-3.0),
        stop("Stop", -1.2, 1.3, 1.0),
        platform("Shelf", 1.6, -1.0, 2.6, sprite="Sprites/Level/platform_grey"),
        wall("ShelfPost", 1.6, -2.9, 0.3, 3.5),
        lying(1.1, -0.84, head_left=False),
        ground("Ground", 0, FLOOR, 7.2),
    ] + side_walls()
    shower_scene("shower_7", "Draw the red stop: the cloud drifts up the ceiling over the figure. "
                 "Above the red cap is a chimney.", (4, 4, 5), sprites,
                 extra_roots=detectors(detector(taps=1, rigid=["sprites/Cloud"])))


def shower_8():
    # The figure rides a shuttle high over a low raincloud; tap the shuttle away while the
    # figure is over the cloud, so it falls through the rain. Dropped anywhere else it lands on
    # dry ground.
    sprites = [
        obj("WayLeft", [-2.4, 2.6]), obj("WayRight", [2.4, 2.6]),
        obj("Track", [0, 2.6, 0.2], [sr("Sprites/Level/track", 2, [5.2, 0.24], 1)]),
        platform("Shuttle", 2.4, 2.6, 1.8, sprite="Sprites/Level/platform_grey", tag="clickable", friction=4,
                 extra=[body("Kinematic"), {"type": "Move", "pos": ["sprites/WayRight", "sprites/WayLeft"],
                                            "speed": 1.0}]),
        lying(2.4, 2.76),
        cloud("Rain", -1.4, 0.6),
        ground("Ground", 0, FLOOR, 7.2),
    ] + side_walls()
    shower_scene("shower_8", "The figure rides over a low raincloud: tap the shuttle away just as "
                 "the figure is over the cloud.", (3, 4, 5), sprites,
                 extra_roots=detectors(detector(taps=1)))


def splash_drops(x, y, radius=0.6, rate=40):
    """Rain whose drops bounce off what they hit instead of soaking in."""
    d = rain_drops(x, y, radius=radius, rate=rate, life=3.5)
    d["components"][0].update({"lifetimeLoss": 0.0, "bounce": 0.4})
    return d


def shower_9():
    # The cloud rains on a board hinged at its left end and held flat by a pin. Draw the pin:
    # the board swings down onto its stop and the drops splash off it sideways onto the head.
    sprites = [
        obj("RainCloud", [-2.2, 3.6], [sr("Sprites/Level/rain_cloud", 15)]),
        splash_drops(-2.2, 3.3),
        trapdoor("Board", -2.0, 1.0, 2.6),
        pin("Pin", -0.9, 0.3),
        platform("BoardStop", -0.85, -0.5, 0.6, sprite="Sprites/Level/platform_grey"),
        lying(1.75, FLOOR, head_left=False),
        ground("Ground", 0, FLOOR, 7.2),
    ] + side_walls()
    shower_scene("shower_9", "Draw the pin: the board tips and the rain splashes off it onto the "
                 "figure.", (5, 4, 4), sprites)


def shower_10():
    # The jet again, now arcing between two shelves: the figure lies on a trapdoor above it.
    # Open the valve and drop the figure onto the middle shelf, in either order. The middle
    # shelf's pin looks like the one to draw, but then the figure falls through to the floor.
    sprites = spout("Pipe", 3.25, 0.2) + [
        bar("Valve", 2.35, 0.2, 0.9, rot=90),
        trapdoor("Upper", -2.4, 2.4, 2.0),
        pin("PinUpper", -1.65, 1.86),
        lying(-2.5, 2.56, head_left=False),
        trapdoor("Middle", -2.4, -1.4, 2.2),
        pin("PinMiddle", -1.55, -1.94),
        ground("Ground", 0, FLOOR, 7.2),
    ] + side_walls()
    shower_scene("shower_10", "Open the valve and drop the figure onto the middle shelf, into the "
                 "jet's path. Leave the middle shelf's pin alone.", (4, 4, 5), sprites,
                 # The figure resting on the middle shelf only waits for the jet.
                 extra_roots=detectors(detector("FailDetector_seesaw_9", taps=2, center=[-1.7, -1.0, 0],
                                                radio=1.2)))


def shower_11():
    # The floating cloud is shut in under a glass cap. Draw the pin: the heavy ball rolls down
    # its ramp and drops onto the cap, the glass breaks, and the cloud rises to the sloping
    # ceiling and drifts over the figure. Tap the red ramp instead and the ball drops beside it.
    sprites = [
        platform("Ceiling", 0.0, 3.2, 7.4, rot=8, sprite="Sprites/Level/platform_grey", friction=0.0),
        glass("Cap", -2.1, 0.4, 3.0, broken=10),
        wall("Divider", -1.6, -0.5, 0.2, 1.6),
        floating_cloud("Cloud", -2.65, -0.3, lift=-3.0),
        wall("Backstop", -1.45, 1.1, 0.2, 1.0),
        bar("Ramp", 0.5, 1.3, 1.8, rot=25),
        ball("Ball", 1.05, 1.95, mass=10, r=0.3),
        pin("Pin", 0.6, 1.9, length=0.8),
        platform("Shelf", 2.55, 1.2, 2.1, sprite="Sprites/Level/platform_grey"),
        lying(2.8, 1.36),
        ground("Ground", 0, FLOOR, 7.2),
    ] + side_walls()
    shower_scene("shower_11", "Draw the pin: the ball breaks the glass cap and the cloud floats up "
                 "and over the figure. The red ramp is a trap.", (5, 4, 4), sprites,
                 extra_roots=detectors(detector(taps=1, rigid=["sprites/Ball", "sprites/Cloud"])))


def shower_12():
    # Everything in its order: the boxes on the chute shove the figure off the end of its shelf,
    # down through the arc of the jet, but only if the valve is open by then. Boxes first and the
    # figure falls through before the water comes; the red shelf drops it behind the post, where
    # the jet never reaches.
    sprites = spout("Pipe", 3.25, 0.0) + [
        bar("Valve", 2.35, 0.0, 0.9, rot=90),
        platform("Chute", -2.7, 2.15, 2.6, rot=-30, friction=0.02),
        crate("Box1", -3.35, 3.05, mass=6, rot=-30),
        crate("Box2", -2.8, 2.73, mass=6, rot=-30),
        pin("Pin", -2.25, 2.45),
        bar("Shelf", -1.3, 1.0, 2.6, friction=0.2),
        wall("Post", 0.25, 0.0, 0.2, 1.7),
        lying(-0.75, 1.16, head_left=False),
        ground("Ground", 0, FLOOR, 7.2),
    ] + side_walls()
    shower_scene("shower_12", "Open the valve first, then draw the pin: the boxes shove the figure "
                 "off its shelf, down through the jet.", (4, 4, 5), sprites,
                 # Dry on its shelf the figure still waits for the boxes or the valve.
                 extra_roots=detectors(detector("FailDetector_seesaw_9", taps=1, center=[0.0, 1.3, 0],
                                                radio=1.2)))


LEVELS = {n: f for n, f in list(globals().items()) if n.startswith("shower_") and n[7:].isdigit()}
if __name__ == "__main__":
    import sys
    for n in (sys.argv[1:] or LEVELS):
        LEVELS[n]()
