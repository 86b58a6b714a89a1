"""The "catapult" section, first half: the figure is thrown, bounced and lifted.

`python3 tools/levels/catapult_levels.py [scene ...]` rewrites
assets/Resources/Scenes/catapult_1.json ... catapult_8.json.
"""

from lib import *

FLOOR = -4.6   # grass line of the ground
POOL = -4.7    # water surface
# The glass over the pool of catapult_2 and catapult_8, and the hit it gives way to: the
# thrown figure's limbs land one by one, each with a small impulse.
GLASS_Y = -3.0
GLASS_F = 1.5


def catapult(name, x, top):
    """A catapult standing on a surface whose top is at y = top, its hinge at x; the long end of
    the arm reaches 1.8 to the right, the short end 0.6 to the left."""
    return tpl(name, "Prefabs/Catapult", [x, top + 0.3])


def arm_top(top):
    """The top of a level catapult arm standing on `top`."""
    return top + 0.3 + 0.46


def weight(x, y, mass=150):
    """The catapult's heavy crate (centre at y) on a red bar to tap away. A rope would not do:
    its light links give way under a crate this heavy within a second or two."""
    return [bar("Latch", x, y - 0.56, 1.0), crate("Weight", x, y, mass=mass, size=0.8)]


def cat_scene(name, about, windows, sprites, extra_roots=None):
    scene(name, about, windows, sprites, background="sky_sunset", hills=None,
          extra_roots=[hills_strip("hills_rock")] + (extra_roots or []))


def catapult_1():
    # The figure lies on the long end of a catapult; a heavy crate waits over the short end.
    # Tap its red latch away: the crate drops, the arm flings the figure over its hinge into
    # the pool.
    sprites = [
        *weight(-0.45, 3.0),
        catapult("Catapult", 0.0, FLOOR),
        lying(1.1, arm_top(FLOOR)),
        ground("Ground", 1.3, FLOOR, 4.6),
    ] + water(-2.3, POOL, 2.6) + side_walls()
    cat_scene("catapult_1", "Tap the latch: the crate drops on the catapult and the figure flies "
              "into the pool.", (5, 7, 9), sprites)


def glass(name, x, y, w, force, id=None):
    """A glass pane of width w that shatters under a hit of normal impulse `force` or more,
    on two grey brackets at its ends."""
    return [tpl(name, "Prefabs/GlassPane", [x, y], id=id,
                overrides=[{"type": "Glass", "brokenForce": force},
                           {"type": "SpriteRenderer", "size": [w, 0.24]},
                           {"type": "BoxCollider2D", "size": [w, 0.24]}]),
            obj(name + "L", [x - w / 2 - 0.2, y], [sr("Sprites/Level/platform_grey", 3, [0.4, 0.3], 1),
                                                   box([0.4, 0.3])]),
            obj(name + "R", [x + w / 2 + 0.2, y], [sr("Sprites/Level/platform_grey", 3, [0.4, 0.3], 1),
                                                   box([0.4, 0.3])])]


def catapult_2():
    # Glass covers the pool. The catapult throws the figure high enough that its landing
    # breaks the pane; a drop from the height of the arm would not.
    sprites = [
        *weight(-0.45, 3.0),
        catapult("Catapult", 0.0, FLOOR),
        lying(1.1, arm_top(FLOOR)),
        ground("Ground", 1.3, FLOOR, 4.6),
    ] + glass("Glass", -2.3, GLASS_Y, 2.0, GLASS_F) + water(-2.3, POOL, 2.6) + side_walls()
    cat_scene("catapult_2", "Glass covers the pool: the catapult's throw is hard enough to "
              "break it.", (5, 7, 9), sprites,
              extra_roots=detectors(detector(taps=1, rigid=["sprites/Weight"])))


def catapult_3():
    # Load the catapult first: tap the shelf so the figure drops onto the arm, then the latch.
    # The latch first, the crate wastes the throw and the figure drops onto a raised arm.
    arm = arm_top(FLOOR)
    # The shelf is high enough that the empty arm's swing knocks the figure off it, low enough
    # that the figure lands on the arm lying flat.
    shelf_x, shelf_y = 0.95, -2.4
    sprites = [
        *weight(-0.45, 3.0),
        bar("Shelf", shelf_x, shelf_y, 1.8),
        lying(shelf_x, shelf_y + 0.16),
        catapult("Catapult", 0.0, FLOOR),
        ground("Ground", 1.3, FLOOR, 4.6),
    ] + water(-2.3, POOL, 2.6) + side_walls()
    watch = detector("FailDetector_catapult_3", taps=1, rigid=["sprites/Weight"],
                     center1=[shelf_x - 0.8, shelf_y + 0.3, 0], radio1=0.8,
                     center2=[0.3, arm + 0.3, 0], radio2=0.7, minY=-6.0)
    cat_scene("catapult_3", "Drop the figure onto the catapult first, then the crate.",
              (6, 8, 10), sprites, extra_roots=detectors(watch))


def balloon_gen(name, x, y, lift=-55, mass=0.2, drag=1.0):
    """A balloon generator; its balloon lifts the 6.5 kg figure at lift -55 (the prefab's
    -2.5 only carries a crate)."""
    return tpl(name, "Prefabs/BalloonGen", [x, y],
               overrides=[{"type": "GenBalloon", "gravity": lift, "mass": mass, "drag": drag}])


def catapult_4():
    # The balloon: tap the shelf and the figure drops through the generator, which ties a
    # balloon on. It rises to the roof, which slopes up over the pool; pop it there.
    sprites = [
        bar("Shelf", 2.2, -1.0, 1.8),
        lying(2.2, -0.84),
        balloon_gen("BalloonGen", 2.2, -3.2),
        platform("Roof", 0.0, 2.0, 7.4, rot=-10, friction=0.0),
        ground("Ground", 1.5, FLOOR, 4.2),
    ] + water(-2.1, POOL, 3.0) + side_walls()
    cat_scene("catapult_4", "A balloon lifts the figure and the roof leads it over the pool: "
              "pop the balloon there.", (7, 9, 11), sprites,
              extra_roots=detectors(detector(taps=2)))


def catapult_5():
    # A basket with a balloon tied on, held down by a pin. Tap the red bar over it first: with
    # the bar still there the basket rises into it and stays stuck low. Free, it rises to the
    # roof, which slopes up over the pool; pop the balloon there.
    sprites = [
        platform("Roof", 0.0, 3.6, 7.4, rot=-14, friction=0.0),
        bar("Bar", 2.0, 0.4, 2.4),
        tied_balloon("Balloon", 2.0, -0.8, "Basket", lift=-45),
        platform("Basket", 2.0, -3.4, 2.0, id="basket", friction=4,
                 extra=[body(mass=1)]),
        lying(2.0, -3.24),
        pin("Pin", 3.2, -3.05, rot=90, length=0.8),
        ground("Ground", 1.5, FLOOR, 4.2),
    ] + water(-2.1, POOL, 3.0) + side_walls()
    watch = detector("FailDetector_catapult_5", taps=0, trigger="sprites/Pin", balloon="sprites/Balloon",
                     minY=1.0)
    cat_scene("catapult_5", "Tap the bar away, then draw the pin: the balloon lifts the basket "
              "to the roof. Pop it over the pool.", (8, 10, 12), sprites,
              extra_roots=detectors(watch))


def thorns(name, x, y, rot=0, w=0.6):
    """A strip of thorns: a balloon that touches it pops."""
    return obj(name, [x, y], [sr("Sprites/Level/thorns", 6, [w, 0.4], 1), box([w, 0.4])], tag="thorn",
               rot=rot)


def catapult_6():
    # Thorns: the balloon rises under a red cover that leads it over to the left, up to the
    # thorns over the pool, which pop it. The cover is the thing to leave alone: without it the
    # balloon goes straight up into the thorns over the ground.
    sprites = [
        platform("Roof", 0.0, 3.4, 7.4, rot=-8, friction=0.0),
        thorns("ThornsPool", -2.6, 3.55, rot=172, w=1.6),
        thorns("ThornsGround", 2.2, 2.78, rot=172, w=1.6),
        bar("Cover", 1.9, 0.8, 3.0, rot=-15, friction=0.0),
        bar("Shelf", 2.2, -1.6, 1.8),
        lying(2.2, -1.44),
        balloon_gen("BalloonGen", 2.2, -4.1),
        ground("Ground", 1.5, FLOOR, 4.2),
    ] + water(-2.1, POOL, 3.0) + side_walls()
    cat_scene("catapult_6", "Drop the figure into the generator and leave the red cover be: it "
              "leads the balloon to the thorns over the pool.", (6, 8, 10), sprites,
              extra_roots=detectors(detector(taps=1)))


def catapult_7():
    # Catch a balloon in flight: thrown alone, the figure hits the wall before the pool and drops
    # on the ground, but it flies through a balloon generator on the way. The balloon carries it
    # up over the wall under the roof; pop it over the pool.
    wall_top = 0.2
    sprites = [
        platform("Roof", 0.0, 3.6, 7.4, rot=-10, friction=0.0),
        *weight(0.75, -2.2, mass=100),
        catapult("Catapult", 1.2, FLOOR),
        lying(2.3, arm_top(FLOOR)),
        balloon_gen("BalloonGen", 0.6, -1.4),
        wall("Wall", -1.4, (FLOOR + wall_top) / 2, 0.4, wall_top - FLOOR),
        ground("Ground", 1.0, FLOOR, 5.2),
    ] + water(-2.6, POOL, 2.0) + side_walls()
    cat_scene("catapult_7", "The throw alone hits the wall, but the figure flies through a "
              "balloon generator: pop the balloon over the pool.", (6, 8, 10), sprites,
              extra_roots=detectors(detector(taps=2, rigid=["sprites/Weight"])))


def catapult_8():
    # The glass over the pool needs the hard landing of catapult_2, but a balloon generator hangs
    # in the figure's flight, on a red holder. Caught, the balloon makes it float, and the roof
    # leads it to the thorns over the ground. Tap the holder away first, then the latch.
    # The generator hangs 1.8 under its holder, at the top of the throw, clear of the crate.
    holder = bar("Holder", -1.45, 1.3, 0.8)
    holder["children"] = [balloon_gen("BalloonGen", 0, -1.8)]
    sprites = [
        # The thorns stay left of the hint button, where the player sees them.
        platform("Roof", 0.0, 3.9, 7.4, rot=10, friction=0.0),
        thorns("Thorns", 1.6, 3.82, rot=190, w=1.0),
        *weight(-0.45, 3.0),
        holder,
        catapult("Catapult", 0.0, FLOOR),
        lying(1.1, arm_top(FLOOR)),
        ground("Ground", 1.3, FLOOR, 4.6),
    ] + glass("Glass", -2.3, GLASS_Y, 2.0, GLASS_F) + water(-2.3, POOL, 2.6) + side_walls()
    watch = detector("FailDetector_catapult_3", taps=1, rigid=["sprites/Weight"],
                     center1=[0.4, arm_top(FLOOR) + 0.3, 0], radio1=0.8,
                     center2=[0.4, arm_top(FLOOR) + 0.3, 0], radio2=0.8, minY=-6.0)
    cat_scene("catapult_8", "A balloon in the throw's way would make the landing soft: tap its "
              "holder away, then the latch.", (6, 8, 10), sprites, extra_roots=detectors(watch))


LEVELS = {n: f for n, f in list(globals().items()) if n.startswith("catapult_")}
if __name__ == "__main__":
    import sys
    for n in (sys.argv[1:] or LEVELS):
        LEVELS[n]()
