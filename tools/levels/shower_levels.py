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


def floating_cloud(name, x, y, lift=-0.4, id=None):
    """A raincloud that floats up (negative gravity) until something holds it or it meets a
    ceiling; its body sits above the drops, so its own collider never stops the rain."""
    return obj(name, [x, y], [body(mass=0.5, gravityScale=lift, freezeRotation=True, drag=0.5),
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


LEVELS = {n: f for n, f in list(globals().items()) if n.startswith("shower_") and n[7:].isdigit()}
if __name__ == "__main__":
    import sys
    for n in (sys.argv[1:] or LEVELS):
        LEVELS[n]()
