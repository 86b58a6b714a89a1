"""Fixture levels of the moving and physical props, one per family, for the tests and the bench.

`python3 tools/levels/props_fixtures.py` rewrites tests/data/props/Scenes/props_*.json. Each is
won by the taps in tests/core/props/props_levels_test.cpp.
"""

import os

from lib import (tpl, bar, crate, ground, hills_strip, obj, platform, sr, body, box, water, scene,
                 side_walls, lying)

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'data', 'props')


def movers():
    # The figure rides a shuttling platform over ground and pool; drop it over the pool.
    sprites = side_walls() + [
        ground("Ground", 1.6, -3.2, 4.0),
        *water(-1.8, -3.2, 3.4),
        obj("WayA", [-2.0, 0.0]), obj("WayB", [2.0, 0.0]), obj("WayC", [2.0, 1.0]),
        platform("Shuttle", 2.0, 0.0, 2.0, tag="clickable", friction=4,
                 extra=[body("Kinematic"), {"type": "Move", "pos": ["sprites/WayB", "sprites/WayA"],
                                            "speed": 1.2}]),
        lying(2.0, 0.16),
        # A gate arm that keeps swinging, to the side of the play.
        obj("Gate", [-2.6, 3.5], [body("Kinematic"),
                                  {"type": "RotateSegment", "angles": [60, -60], "times": [1.2, 1.2],
                                   "beginTime": 0.2}],
            children=[obj("Blade", [0.6, 0], [sr("Sprites/Level/rotate_arm", 5, [1.4, 0.28], 1),
                                               box([1.4, 0.28])])]),
        obj("GateBolt", [-2.6, 3.5, -0.5], [sr("Sprites/Level/bolt", 7)]),
    ]
    scene("props_movers", "A shuttle carries the figure; tap it away over the pool.",
          (8, 10, 12), sprites, root=OUT, hills=None, extra_roots=[hills_strip()])


def portals():
    # The figure drops into the blue portal on dry ground and comes out of the orange one,
    # above the pool.
    sprites = side_walls() + [
        ground("Ground", 1.8, -3.2, 3.6),
        *water(-1.8, -3.2, 3.4),
        bar("Shelf", 1.8, 0.8, w=1.8),
        lying(1.8, 0.96),
        {"name": "Portals", "template": "PortalPair", "position": [0, 0],
         "overrides": []},
    ]
    # The pair, placed by hand: blue on the ground under the figure, orange over the pool.
    sprites[-1] = obj("Portals", [0, 0], children=[
        obj("PortalBlue", [1.8, -2.2], [sr("Sprites/Level/portal_blue", 6), box([1.2, 0.4], trigger=True),
                                        {"type": "Portal", "pair": "#orange", "offset": [0, 0, 0]}],
            rot=90, id="blue"),
        obj("PortalOrange", [-1.8, 1.0], [sr("Sprites/Level/portal_orange", 6), box([1.2, 0.4], trigger=True),
                                          {"type": "Portal", "pair": "#blue", "offset": [0, -1.2, 0]}],
            rot=270, id="orange"),
    ])
    scene("props_portals", "Through the portals into the pool.", (6, 8, 10), sprites, root=OUT)


def balloons():
    # A balloon generator under the figure lifts it to the ceiling, which slopes up to the
    # left over the pool; pop the balloon there. Left alone, the thorns pop it over the ground.
    sprites = side_walls() + [
        ground("Ground", 1.6, -3.2, 4.0),
        *water(-1.8, -3.2, 3.4),
        lying(2.2, -3.2),
        {"name": "BalloonGen", "template": "Prefabs/BalloonGen", "position": [2.2, -2.7],
         "overrides": [{"type": "GenBalloon", "gravity": -55, "mass": 0.2, "drag": 1.0}]},
        platform("Ceiling", 0.0, 1.6, 7.4, rot=-10, friction=0.0),
        obj("Thorns", [3.35, 2.6], [sr("Sprites/Level/thorns", 6), box([0.6, 0.4])], tag="thorn", rot=90),
    ]
    scene("props_balloons", "A balloon lifts the figure; pop it over the pool.", (8, 10, 12),
          sprites, root=OUT)


def glass_rocks():
    # The figure lies on a glass pane over the pool; rocks rain on a shelf above it. Tap the
    # shelf away and the rocks break the glass.
    sprites = side_walls() + [
        ground("GroundL", -2.9, -3.2, 1.4), ground("GroundR", 2.9, -3.2, 1.4),
        *water(0, -3.2, 4.4),
        tpl("Pane", "Prefabs/GlassPane", [0, -1.0],
            overrides=[{"type": "Glass", "brokenForce": 6},
                       {"type": "SpriteRenderer", "size": [3.0, 0.24]},
                       {"type": "BoxCollider2D", "size": [3.0, 0.24]}]),
        obj("PaneL", [-1.7, -1.0], [sr("Sprites/Level/platform_grey", 3, [0.4, 0.3], 1), box([0.4, 0.3])]),
        obj("PaneR", [1.7, -1.0], [sr("Sprites/Level/platform_grey", 3, [0.4, 0.3], 1), box([0.4, 0.3])]),
        lying(0.3, -0.88),
        bar("Shelf", 0.0, 2.6, w=2.4),
        tpl("RocksL", "Prefabs/Rocks", [-0.6, 4.8], overrides=[{"type": "Rocking", "waveCount": 4, "interval": 0.4}]),
        tpl("RocksR", "Prefabs/Rocks", [0.6, 5.2], overrides=[{"type": "Rocking", "waveCount": 4, "interval": 0.5}]),
    ]
    scene("props_glass_rocks", "Rocks rain on glass once the shelf is gone.", (8, 10, 12),
          sprites, root=OUT)


def catapult_spring():
    # The figure lies on the long end of a catapult over dry ground; drop the heavy crate on the
    # short end and the figure is flung up and over into the pool. A crate bounces on a spring.
    sprites = side_walls() + [
        ground("Ground", 1.7, -3.2, 3.8),
        *water(-1.9, -3.2, 3.4),
        tpl("Catapult", "Prefabs/Catapult", [-0.6, -1.8]),
        lying(1.0, -1.34, head_left=False),
        bar("Shelf", -1.1, 1.8, w=0.9),
        crate("Weight", -1.1, 2.4, mass=80, size=0.8),
        tpl("Spring", "Prefabs/Spring", [2.9, -3.0]),
        crate("Box", 2.9, 0.5, mass=1),
    ]
    scene("props_catapult", "The catapult flings the figure into the pool.", (8, 10, 12), sprites,
          root=OUT)


if __name__ == "__main__":
    movers()
    portals()
    balloons()
    glass_rocks()
    catapult_spring()
