from lib import *

FLOOR = -4.6   # grass line of the ground
POOL = -4.7    # water surface

def hang_rope(name, ax, ay, mx, my):
    """A rope from an anchor at (ax, ay) to the figure's chest when its root is at (mx, my)."""
    return [anchor(name + "Hook", ax, ay), rope(name, ax, ay, [[0, 0], [mx - ax, my + 0.3 - ay]])]

# ------------------------------------------------------------------------------------- fall
def fall_1():
    sprites = [wall("Ceiling", 0, 5.0, 2.0, 0.5)] + hang_rope("Rope", 0, 4.75, 0, 2.3) + [
        man(0, 2.3), ground("GroundL", -2.6, FLOOR, 2.2), ground("GroundR", 2.6, FLOOR, 2.2),
    ] + water(0, POOL, 3.0)
    scene("fall_1", "One rope over the pool: a tap on it drops the figure into the water.",
          (3, 3, 4), sprites)

def fall_2():
    # A plank on two pins; the pool is on the left. Drawing the right pin tips the figure onto dry ground.
    sprites = [
        platform("Plank", -0.3, -0.5, 3.6, id="plank", extra=[body(mass=2)]),
        pin("PinLeft", -1.8, -1.36), pin("PinRight", 1.2, -1.36),
        wall("PostL", -1.8, -3.0, 0.3, 1.9), wall("PostR", 1.2, -3.0, 0.3, 1.9),
        man(-0.3, 1.0),
        ground("Ground", 1.35, FLOOR, 4.5),
    ] + water(-2.25, POOL, 2.7) + side_walls()
    scene("fall_2", "A plank on two pins over the edge of the pool: draw the pin on the water side.",
          (3, 3, 4), sprites,
          extra_roots=detectors(detector(taps=1, rigid=["sprites/Plank"])))

def fall_3():
    # Two ropes in a V. Cut the right one, let the figure swing over the pool, then cut the left one.
    mx, my = 0, 1.2
    sprites = [wall("Ceiling", 0, 5.0, 7.2, 0.5)] + \
        hang_rope("RopeLeft", -2.2, 4.75, mx, my) + hang_rope("RopeRight", 2.2, 4.75, mx, my) + [
        man(mx, my), ground("Ground", 1.7, FLOOR, 3.8),
    ] + water(-1.9, POOL, 3.4) + side_walls()
    scene("fall_3", "Two ropes hold the figure between the pool and the dry side: cut them in the "
          "right order, the second one while the figure swings over the water.", (4, 4, 4), sprites,
          extra_roots=detectors(detector(taps=2), standby=detector("FailDetector_fall_3")))


def fall_4():
    # A lid over the pool comes back two seconds after a tap; dropped on the closed lid the figure
    # slides off onto the dry side.
    mx, my = 1.3, 1.8
    sprites = [wall("Ceiling", 1.3, 5.0, 2.0, 0.5)] + hang_rope("Rope", 1.3, 4.75, mx, my) + [
        man(mx, my),
        bar("Lid", 1.4, -4.0, 2.9, rot=-28, friction=0, extra=[{"type": "TimeDismissAppear", "disAppearTime": 2}]),
        ground("GroundL", -1.75, FLOOR, 3.7), ground("GroundR", 3.35, FLOOR, 0.5),
    ] + water(1.3, POOL, 2.9) + side_walls()
    scene("fall_4", "The lid over the pool opens for two seconds: open it, then cut the rope "
          "while it is away.", (4, 4, 4), sprites,
          extra_roots=detectors(detector(taps=1), standby=detector("FailDetector_fall_4")))

def fall_5():
    # A hair dryer blows the figure off its shelf into the pool; pulling the shelf first drops the
    # figure onto the dry ground under it, too far from the pool for the wind to reach.
    sprites = [
        bar("Shelf", -1.7, 0.0, 3.8),
        lying(-1.55, 0.16),
        hair_dryer("Dryer", -3.05, 0.75, "#dryerButton"),
        button("DryerButton", -3.1, 1.9, id="dryerButton"),
        ground("GroundL", -1.8, FLOOR, 3.6),
    ] + water(1.8, POOL, 3.6) + side_walls()
    scene("fall_5", "Switch on the hair dryer to blow the figure off its shelf into the pool; the "
          "red shelf is a trap.", (4, 4, 4), sprites,
          extra_roots=detectors(detector(taps=1)))


def fall_6():
    # A ball held by a pin rolls down a ramp onto a switch; the switch takes away the blocks under the
    # figure. The ramp is red: pulled first, the ball misses the switch.
    sprites = [
        platform("BallShelf", -2.6, 2.6, 1.6, rot=-8),
        ball("Ball", -2.4, 3.1, mass=1.5),
        pin("Pin", -1.6, 3.3),
        bar("Ramp", -0.6, 1.4, 3.4, rot=-25, friction=0.1),
        platform("SwitchShelf", 1.5, -0.2, 1.6),
        switch("Switch", 1.7, 0.1, ["#blockA", "#blockB", "#blockC"]),
        switch_block("BlockA", -1.4, -2.5), switch_block("BlockB", -0.45, -2.5), switch_block("BlockC", 0.5, -2.5),
        lying(-0.4, -2.26),
        ground("GroundL", -2.6, FLOOR, 2.2), ground("GroundR", 2.3, FLOOR, 2.6),
    ] + water(-0.25, POOL, 2.5) + side_walls()
    scene("fall_6", "Roll the ball down the ramp onto the switch: the blocks under the figure "
          "vanish. Pulling the red ramp first sends the ball astray.", (5, 4, 4), sprites,
          extra_roots=detectors(detector(taps=1, rigid=["sprites/Ball"]), standby=detector("FailDetector_fall_6")))

def fall_7():
    # The figure lies on a board that one button turns clockwise (into the pool) and the other
    # counter-clockwise (onto the dry ground).
    sprites = [
        obj("Board", [-0.4, -0.6], [{"type": "CRotate", "speed": 70, "enabled": False},
                                     {"type": "RotateTrigger", "trigger": "#buttonRight", "rotate": "#board"}],
            id="board", children=[
            obj("Inner", [0, 0], [body("Kinematic"), {"type": "CRotate", "speed": -70, "enabled": False},
                                  {"type": "RotateTrigger", "trigger": "#buttonLeft", "rotate": "#inner"}],
                id="inner", children=[obj("Blade", [0, 0], [sr("Sprites/Level/rotate_arm", 5, [3.6, 0.28], 1),
                                                            box([3.6, 0.28])])])]),
        obj("BoardBolt", [-0.4, -0.6, -0.5], [sr("Sprites/Level/bolt", 7)]),
        wall("BoardPost", -0.4, -2.7, 0.3, 3.8),
        lying(0.5, -0.46, head_left=False),
        button("ButtonLeft", -2.6, 3.0, id="buttonLeft"), button("ButtonRight", 2.6, 3.0, id="buttonRight"),
        ground("GroundL", -1.6, FLOOR, 4.0),
    ] + water(2.0, POOL, 3.2) + side_walls()
    scene("fall_7", "One button turns the figure's board clockwise, the other counter-clockwise: "
          "pick the one that tips it into the pool.", (4, 4, 4), sprites,
          extra_roots=detectors(detector(taps=1)))

def fall_8():
    # The figure's shelf and the stone lid of the pool are both glued: free them both, the lid
    # first or the figure lies on it until it goes.
    sprites = [
        obj("FigureShelf", [-0.2, 1.0], [sr("Sprites/Level/platform_grey", 3, [1.8, 0.32], 1),
            body("Kinematic", mass=2), box([1.8, 0.32]), {"type": "AdhesiveTrigger", "trigger": "#glueFigure"}]),
        glue("GlueFigure", -1.35, 1.0),
        lying(-0.2, 1.16),
        obj("Stone", [-0.35, -4.25], [sr("Sprites/Level/block_stone", 21, [2.5, 0.5], 1),
            body("Kinematic", mass=6), box([2.5, 0.5]), {"type": "AdhesiveTrigger", "trigger": "#glueStone"}]),
        glue("GlueStone", -0.35, -4.25),
        ground("GroundL", -2.6, FLOOR, 2.2), ground("GroundR", 2.4, FLOOR, 2.4),
    ] + water(-0.35, POOL, 2.1) + side_walls()
    scene("fall_8", "Two glued pieces: the stone lid over the pool and the figure's shelf; free both.", (4, 4, 4), sprites)

def fall_9():
    # A crate that opens trapdoors: it has to fall through the plate, which sets the floor under
    # the figure loose. Two red bars hold the crate.
    sprites = [
        platform("Trapdoor", 1.45, -1.0, 2.9, id="trapdoor", extra=[body("Kinematic", mass=2)]),
        lying(1.45, -0.84),
        obj("Plate", [-2.2, -2.0], [box([1.0, 0.6], trigger=True),
                                    {"type": "SetDynamic", "rb": "#trapdoor"},
                                    sr("Sprites/Level/switch", 4)]),
        bar("BarTop", -2.2, 3.2, 1.4),
        obj("Crate", [-2.2, 3.75], [sr("Sprites/Level/crate", 5), body(mass=3), box([0.64, 0.64])],
            tag="trigger_dynamic"),
        bar("BarLow", -2.2, 0.8, 1.4),
        ground("GroundL", -2.2, FLOOR, 2.8), ground("GroundR", 3.3, FLOOR, 0.6),
    ] + water(1.45, POOL, 3.1) + side_walls()
    scene("fall_9", "Drop the crate through both red bars onto the plate: it sets the trapdoor "
          "under the figure loose.", (5, 4, 4), sprites)

def fall_10():
    # The finale: the figure drops onto a ramp that can slide on its track, rolls down to the pool,
    # and the lid over the pool must be open just then.
    sprites = [wall("Ceiling", -2.2, 5.0, 2.0, 0.5)] + hang_rope("Rope", -2.2, 4.75, -2.2, 2.3) + [
        man(-2.2, 2.3),
        obj("RampTrackStart", [-2.8, -0.6]), obj("RampTrackEnd", [-0.4, -0.6]),
        obj("RampTrack", [-1.6, -0.6, 0.2], [sr("Sprites/Level/track", 2, [2.9, 0.24], 1)]),
        obj("Ramp", [-1.9, -0.6], [sr("Sprites/Level/platform_wood", 6, [2.6, 0.32], 1), body("Kinematic"),
                                   box([2.6, 0.32], friction=0.05),
                                   {"type": "MoveTrail", "start": "sprites/RampTrackStart", "end": "sprites/RampTrackEnd"}],
            rot=-32, tag="clickable_movable"),
        bar("Lid", 1.9, -3.9, 2.6, rot=0, extra=[{"type": "TimeDismissAppear", "disAppearTime": 1.5}]),
        ground("GroundL", -1.45, FLOOR, 4.3), ground("GroundR", 3.45, FLOOR, 0.3),
    ] + water(1.95, POOL, 2.7) + side_walls()
    scene("fall_10", "Drop the figure on the sliding ramp and open the lid of the pool just before "
          "it gets there; the ramp can be slid along its track.", (5, 4, 4), sprites,
          # The figure's link on the ground can sit above -4 (FailDetector_fall_10's height): a
          # circle around the lid tells waiting there from lying on the dry ground instead.
          extra_roots=detectors(detector("FailDetector_seesaw_9", taps=1, center=[2.0, -3.2, 0],
                                         radio=1.9)))


# ----------------------------------------------------------------------------------- seesaw
def seesaw_1():
    # The figure lies on the left arm of a seesaw, held level by a pin: draw it and it slides off
    # into the pool.
    sprites = seesaw("Seesaw", 0.6, -1.0, 4.0, limit=35) + [
        pin("Pin", -0.9, -1.86), wall("Post", -0.9, -3.6, 0.3, 2.1),
        wall("Stand", 0.6, -3.2, 0.3, 3.4),
        lying(-0.5, -0.86),
        ground("GroundR", 1.9, FLOOR, 3.4),
    ] + water(-1.9, POOL, 3.4) + side_walls()
    scene("seesaw_1", "A seesaw held level by a pin: draw it and the figure slides into the pool.",
          (4, 3, 3), sprites, hills="hills_sand")

def seesaw_2():
    # A crate over each arm of a seesaw; the figure rests on the low left arm. The right crate tips
    # it into the pool on the right; the left crate, dropped first, pins the figure down.
    sprites = [wall("Ceiling", 0, 5.0, 7.2, 0.5)] + seesaw("Seesaw", 0.0, -1.4, 4.4, limits=(-32, 8)) + [
        wall("Stand", 0.0, -3.6, 0.3, 3.7),
        anchor("HookL", -1.7, 4.75), rope("RopeLeft", -1.7, 4.75, [[0, 0], [0, -1.4]]),
        crate("CrateLeft", -1.7, 3.0, mass=12, size=0.8),
        anchor("HookR", 1.7, 4.75), rope("RopeRight", 1.7, 4.75, [[0, 0], [0, -1.4]]),
        crate("CrateRight", 1.7, 3.0, mass=12, size=0.8),
        lying(-1.0, -1.0),
        ground("GroundL", -2.0, FLOOR, 3.2),
    ] + water(2.0, POOL, 3.2) + side_walls()
    scene("seesaw_2", "Two crates hang over a seesaw: drop the one that tips the figure into the "
          "pool.", (5, 4, 4), sprites, hills="hills_sand",
          extra_roots=detectors(detector(taps=1, rigid=["sprites/CrateLeft", "sprites/CrateRight"])))

def seesaw_3():
    # Rain: the figure lies under an umbrella on a seesaw held level by a pin. Take the umbrella
    # away; drawing the pin slides the figure out from under the cloud.
    sprites = seesaw("Seesaw", -0.6, -1.5, 4.6, limit=30) + [
        wall("Stand", -0.6, -3.5, 0.3, 3.6),
        pin("Pin", 1.1, -2.36), wall("Post", 1.1, -3.9, 0.3, 1.5),
        lying(0.6, -1.36, head_left=False),
        bar("Umbrella", 1.3, 1.2, 2.4),
        rain(1.4, 4.0),
        platform("Shelter", 2.7, -2.7, 1.6, sprite="Sprites/Level/platform_grey"),
        wall("ShelterPost", 2.7, -3.7, 0.3, 1.9),
        ground("Ground", 0, FLOOR, 7.2),
    ] + side_walls()
    scene("seesaw_3", "Rain puts the fuse out: take the umbrella away, and leave the seesaw's "
          "pin alone.", (3, 3, 4), sprites, background="sky_dusk", hills="hills_green",
          extra_roots=detectors(detector("FailDetector_seesaw_9", taps=1, rigid=["sprites/Seesaw"],
                                         center=[1.4, -1.0, 0], radio=1.0)))

def seesaw_4():
    # A hair dryer blows the figure along a level seesaw past its middle: the seesaw tips into
    # the pool on the right.
    sprites = seesaw("Seesaw", 0.5, -1.0, 4.4, limit=30) + [
        wall("Stand", 0.5, -3.2, 0.3, 3.4),
        wall("LeftRest", -1.9, -1.7, 0.6, 1.0),
        lying(-1.0, -0.86),
        hair_dryer("Dryer", -2.95, -0.35, "#dryerButton", gust_speed=3.0, gust_h=1.2),
        button("DryerButton", -2.9, 0.9, id="dryerButton"),
        ground("GroundL", -2.2, FLOOR, 2.8),
    ] + water(1.8, POOL, 3.6) + side_walls()
    scene("seesaw_4", "Blow the figure over the middle of the seesaw with the hair dryer.",
          (4, 4, 4), sprites, hills="hills_sand")

def seesaw_5():
    # The figure lies on the right arm of a seesaw propped level by switch blocks; a ball held by a
    # pin rolls down onto the switch and takes the props away.
    sprites = seesaw("Seesaw", -0.4, -1.5, 4.4, limit=30) + [
        wall("Stand", -0.4, -3.5, 0.3, 3.6),
        switch_block("PropA", 1.05, -1.9), switch_block("PropB", 1.05, -2.38),
        wall("PropBase", 1.05, -3.8, 0.96, 1.7),
        lying(0.6, -1.36, head_left=False),
        platform("BallShelf", -2.5, 2.2, 2.0, rot=-10), ball("Ball", -3.1, 2.7, mass=1.5),
        pin("Pin", -2.0, 2.9),
        platform("Chute", -1.6, 0.9, 2.4, rot=-40, friction=0.1),
        switch("Switch", -0.65, -0.2, ["#propA", "#propB"]), platform("SwitchShelf", -0.65, -0.5, 1.0),
        ground("GroundL", -2.0, FLOOR, 3.2),
    ] + water(2.0, POOL, 3.2) + side_walls()
    scene("seesaw_5", "Roll the ball onto the switch: the props under the seesaw vanish and it tips "
          "the figure into the pool.", (5, 4, 4), sprites, hills="hills_sand")


def seesaw_6():
    # The seesaw is glued still; the figure lies on its right arm over the pool. A crate glued over
    # the left arm, freed first, outweighs the figure.
    sprites = seesaw("Seesaw", -0.2, -1.2, 4.6, limit=32) + [
        wall("Stand", -0.2, -3.45, 0.3, 3.6),
        obj("Prop", [1.7, -1.64], [sr("Sprites/Level/block_wood", 5, [0.6, 0.6], 1), body("Kinematic", mass=1),
            box([0.6, 0.6]), {"type": "AdhesiveTrigger", "trigger": "#glueSeesaw"}]),
        glue("GlueSeesaw", 1.7, -1.64),
        lying(1.0, -1.06, head_left=False),
        obj("Crate", [-1.9, 1.6], [sr("Sprites/Level/crate", 5, [0.9, 0.9], 0), body("Kinematic", mass=14),
            box([0.64, 0.64]), {"type": "AdhesiveTrigger", "trigger": "#glueCrate"}], scale=1.4),
        glue("GlueCrate", -1.9, 2.3),
        wall("CrateHolder", -1.9, 2.7, 1.0, 0.3),
        ground("GroundL", -2.0, FLOOR, 3.2),
    ] + water(2.0, POOL, 3.2) + side_walls()
    scene("seesaw_6", "Unglue the seesaw and the figure tips into the pool; unglue the crate first "
          "and it tips the other way.", (4, 4, 4), sprites, hills="hills_sand",
          extra_roots=detectors(detector(taps=1, rigid=["sprites/Seesaw", "sprites/Crate"])))

def seesaw_7():
    # The seesaw is locked by a metal prop under its right arm; the prop comes loose when the
    # metal block falls through the plate in the right corner. The wooden crate over the left
    # arm is the trap: dropped first it tips the figure onto the dry side for good.
    sprites = seesaw("Seesaw", -0.2, -1.2, 4.6, limit=32) + [
        wall("Stand", -0.2, -3.45, 0.3, 3.6),
        obj("Prop", [1.7, -1.64], [sr("Sprites/Level/block_metal", 5, [0.6, 0.6], 1), body("Kinematic", mass=1),
            box([0.6, 0.6])], id="prop"),
        lying(1.0, -1.06, head_left=False),
        obj("Plate", [3.0, -0.3], [box([1.0, 0.8], trigger=True), {"type": "SetDynamic", "rb": "#prop"},
                                   sr("Sprites/Level/switch", 4)]),
        wall("Beam", 3.0, 2.2, 1.2, 0.4),
        anchor("HookMetal", 3.0, 2.0), rope("RopeMetal", 3.0, 2.0, [[0, 0], [0, -0.9]]),
        obj("Metal", [3.0, 0.85], [sr("Sprites/Level/block_metal", 5, [0.64, 0.64], 1), body(mass=3),
                                   box([0.64, 0.64])], tag="trigger_dynamic"),
        wall("Shelf", -1.9, 1.2, 1.0, 0.3),
        anchor("HookCrate", -1.9, 1.05), rope("RopeCrate", -1.9, 1.05, [[0, 0], [0, -0.6]]),
        crate("Crate", -1.9, 0.1, mass=6, size=0.8),
        ground("GroundL", -2.0, FLOOR, 3.2),
    ] + water(2.0, POOL, 3.2) + side_walls()
    scene("seesaw_7", "Drop the metal block through the plate: the locked seesaw comes loose and "
          "tips the figure into the pool. The wooden crate is a trap.", (4, 4, 4), sprites,
          hills="hills_sand",
          extra_roots=detectors(detector(taps=1, rigid=["sprites/Crate", "sprites/Metal"]),
                                standby=detector("FailDetector_seesaw_7")))

def seesaw_8():
    # A tipped seesaw, its low end stopped by an arm; a button turns the arm away.
    sprites = [
        platform("Slope", -0.6, -0.6, 4.4, rot=-18, friction=0.05),
        wall("SlopePost", -0.6, -3.0, 0.3, 4.6),
        lying(-0.6, 0.0, head_left=False),
    ] + arm("Gate", 1.75, -2.2, 1.8, 90, -120, "#button") + [
        button("Button", -2.6, 3.0, id="button"),
        ground("GroundL", -1.8, FLOOR, 3.6),
    ] + water(1.8, POOL, 3.6) + side_walls()
    scene("seesaw_8", "The arm at the low end of the seesaw holds the figure back: turn it away.",
          (4, 4, 4), sprites, hills="hills_sand")

def seesaw_9():
    # A seesaw held by a pin tips the figure toward a pool with a lid that opens for 1.5 s.
    sprites = seesaw("Seesaw", 0.6, -1.0, 4.0, limit=35) + [
        pin("Pin", -0.9, -1.86), wall("Post", -0.9, -3.6, 0.3, 2.1),
        wall("Stand", 0.6, -3.2, 0.3, 3.4),
        lying(-0.5, -0.86),
        bar("Lid", -2.1, -4.0, 2.9, extra=[{"type": "TimeDismissAppear", "disAppearTime": 1.5}]),
        ground("GroundR", 1.9, FLOOR, 3.4),
    ] + water(-1.9, POOL, 3.4) + side_walls()
    scene("seesaw_9", "Draw the pin, then open the lid of the pool just before the figure lands.",
          (4, 4, 4), sprites, hills="hills_sand",
          extra_roots=detectors(detector("FailDetector_seesaw_9", taps=1, rigid=["sprites/Seesaw"], center=[-1.9, -4.2, 0], radio=2.2)))

def seesaw_10():
    # The figure lies on the raised right arm of a seesaw, a stone on the left arm outweighs it.
    # A heavy crate slides down a ramp onto the figure's arm: the seesaw tips and the figure goes
    # into the pool. The ramp slides on a track: moved (or tapped away) the crate misses the arm.
    tilt = 8
    t = math.tan(math.radians(tilt))
    sx, sy = 0.0, -1.6
    top = lambda x: sy + 0.14 / math.cos(math.radians(tilt)) + (x - sx) * t
    sprites = [wall("Ceiling", -2.0, 5.0, 2.0, 0.5)] + \
        seesaw("Seesaw", sx, sy, 4.6, mass=4, rot=tilt, limits=(-36, 0)) + [
        wall("Stand", sx, -3.65, 0.3, 3.2),
        block("Stone", -1.75, top(-1.75) + 0.26, 0.8, 0.5, mass=6, rot=tilt),
        wall("Lip", -2.5, -1.7, 0.2, 1.2),
        anchor("Hook", -1.6, 4.75), rope("Rope", -1.6, 4.75, [[0, 0], [0, -1.2]]),
        obj("Crate", [-1.6, 3.2], [sr("Sprites/Level/crate", 5, [0.8, 0.8], 0), body(mass=25),
                                   box([0.8, 0.8], friction=4)]),
        obj("RampTrackStart", [-2.0, 0.2]), obj("RampTrackEnd", [0.0, 0.2]),
        obj("RampTrack", [-1.0, 0.2, 0.2], [sr("Sprites/Level/track", 2, [2.4, 0.24], 1)]),
        obj("Ramp", [-1.0, 0.2], [sr("Sprites/Level/platform_wood", 6, [2.8, 0.32], 1), body("Kinematic"),
                                  box([2.8, 0.32], friction=0.05),
                                  {"type": "MoveTrail", "start": "sprites/RampTrackStart", "end": "sprites/RampTrackEnd"}],
            rot=-30, tag="clickable_movable"),
        man(1.2, top(1.2) + 0.36, rot=-90 + tilt),
        ground("GroundL", -2.0, FLOOR, 3.2),
    ] + water(2.0, POOL, 3.2) + side_walls()
    scene("seesaw_10", "Cut the rope: the crate slides down the movable ramp onto the figure's arm "
          "of the seesaw and tips it into the pool. Leave the ramp where it is.",
          (5, 4, 4), sprites, hills="hills_sand",
          extra_roots=detectors(detector(taps=1, rigid=["sprites/Seesaw", "sprites/Crate"])))

LEVELS = {n: f for n, f in list(globals().items()) if n.startswith(("fall_", "seesaw_"))}
if __name__ == "__main__":
    import sys
    for n in (sys.argv[1:] or LEVELS):
        LEVELS[n]()
