import os
import json, os, math
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'Resources')

def sr(sprite, order=0, size=None, mode=None, color=None, flipX=None):
    c = {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order}
    if size is not None:
        c["drawMode"] = mode if mode is not None else 1
        c["size"] = size
    if color is not None: c["color"] = color
    if flipX: c["flipX"] = True
    return c

def box(size, offset=None, trigger=False, friction=None):
    c = {"type": "BoxCollider2D", "size": size}
    if offset: c["offset"] = offset
    if trigger: c["isTrigger"] = True
    if friction is not None: c["sharedMaterial"] = {"friction": friction, "bounciness": 0}
    return c

def body(kind="Dynamic", mass=None, **kw):
    c = {"type": "Rigidbody2D", "bodyType": kind}
    if mass is not None: c["mass"] = mass
    c.update(kw)
    return c

def obj(name, pos, comps=None, rot=None, tag=None, children=None, id=None, active=None, **kw):
    o = {"name": name}
    if id: o["id"] = id
    if tag: o["tag"] = tag
    if active is not None: o["active"] = active
    o["position"] = pos
    if rot: o["rotation"] = rot
    if comps: o["components"] = comps
    if children: o["children"] = children
    o.update(kw)
    return o

# ---- pieces -------------------------------------------------------------------------------
def ground(name, x, y, w):
    """Grass ground whose top (the grass line) is at y."""
    soil_h = max(0.1, y - 0.7 - (-6.5))
    return obj(name, [x, y], [sr("Sprites/Level/ground", 2, [w, 0.96], 2),
                              box([w, 0.74], [0, -0.37])],
               children=[obj("Soil", [0, -0.7 - soil_h / 2],
                             [sr("Sprites/UI/white", 1, [w, soil_h], 1, color="#9c6b43")])])

def wall(name, x, y, w, h, order=1):
    return obj(name, [x, y], [sr("Sprites/Level/wall_brick", order, [w, h], 2), box([w, h])])

def platform(name, x, y, w, rot=0, sprite="Sprites/Level/platform_wood", friction=None, tag=None,
             extra=None, id=None):
    comps = [sr(sprite, 3, [w, 0.32], 1), box([w, 0.32], friction=friction)]
    if extra: comps += extra
    return obj(name, [x, y], comps, rot=rot, tag=tag, id=id)

def bar(name, x, y, w=1.6, rot=0, extra=None, id=None, friction=None):
    """A red block to tap away."""
    comps = [sr("Sprites/Level/bar_clickable", 6, [w, 0.32], 1), box([w, 0.32], friction=friction)]
    if extra: comps += extra
    return obj(name, [x, y], comps, rot=rot, tag="clickable", id=id)

def pin(name, x, y, rot=0, id=None, length=1.4):
    return obj(name, [x, y], [sr("Sprites/Level/pin", 6, [0.28, length], 1) if length != 1.4 else
                              sr("Sprites/Level/pin", 6), box([0.28, length])],
               rot=rot, tag="clickable", id=id)

def crate(name, x, y, mass=2, size=0.64, id=None, tag=None, rot=0):
    return obj(name, [x, y], [sr("Sprites/Level/crate", 5, [size, size], 0) if size != 0.64 else
                              sr("Sprites/Level/crate", 5), body(mass=mass), box([size, size])],
               id=id, tag=tag, rot=rot)

def block(name, x, y, w, h, kind="stone", mass=3, bodykind="Dynamic", id=None, tag=None, rot=0,
          extra=None):
    comps = [sr("Sprites/Level/block_" + kind, 5, [w, h], 1)]
    if bodykind: comps.append(body(bodykind, mass=mass))
    comps.append(box([w, h]))
    if extra: comps += extra
    return obj(name, [x, y], comps, id=id, tag=tag, rot=rot)

def ball(name, x, y, mass=1, r=0.3, id=None, tag=None):
    return obj(name, [x, y], [sr("Sprites/Level/ball", 5, [2 * r, 2 * r], 0),
                              body(mass=mass), {"type": "CircleCollider2D", "radius": r}],
               id=id, tag=tag)

def anchor(name, x, y):
    return obj(name, [x, y, 0.5], [sr("Sprites/Level/rope_anchor", 4)])

def rope(name, x, y, nodes, hang_first=True, hang_last=True, id=None):
    """A clickable rope from (x, y) along nodes (relative); hangs on what is at its ends."""
    return obj(name, [x, y], [{"type": "Rope", "SegmentsPrefabs": ["#link"],
                               "HangFirstSegment": hang_first, "HangLastSegment": hang_last,
                               "overlapFactor": 0.25, "nodes": [[n[0], n[1], 0] for n in nodes]}],
               tag="clickable", id=id)

def link_template():
    return obj("RopeLink", [0, 0], [sr("Sprites/Level/rope_segment", 4), box([0.2, 0.28]),
                                    body(mass=0.6)], id="link", active=False)

def man(x, y, hang_body=None, extra_overrides=None, rot=None):
    """The figure; rot 90 lays it on its back, head to the left (its root is the chest)."""
    o = {"name": "Man", "template": "Prefabs/Man", "position": [x, y]}
    if rot: o["rotation"] = rot
    ov = []
    if extra_overrides: ov += extra_overrides
    if ov: o["overrides"] = ov
    return o

def water(x, y, w, order=20):
    """Pool whose surface is at y, filled down to the bottom of the screen."""
    deep_h = max(0.1, y - 1.0 - (-6.5))
    return [
        {"name": "Water", "template": "Prefabs/Water", "position": [x, y],
         "overrides": [{"type": "SpriteRenderer", "drawMode": 2, "size": [w, 1.28]},
                       {"type": "BoxCollider2D", "size": [w - 0.1, 1.0], "offset": [0, -0.6]}]},
        obj("WaterDeep", [x, y - 1.0 - deep_h / 2], [sr("Sprites/Level/water_deep", 19, [w, deep_h], 2)]),
    ]

def rain(x, y):
    return {"name": "Rain", "template": "Prefabs/Rain", "position": [x, y]}

def button(name, x, y, id=None, rot=0):
    """A round red push button (tap it to switch something on)."""
    return obj(name, [x, y], [sr("Sprites/UI/button_round_red", 6),
                              {"type": "CircleCollider2D", "radius": 0.56}],
               tag="clickable", id=id, rot=rot, scale=0.55)

def hills_strip(sprite="hills_green", color=None):
    """A looping strip of hills that drifts with the camera (three copies side by side); pass it
    in `extra_roots` with `hills=None` for a level whose camera moves."""
    pieces = [obj("Hill%d" % i, [0, 0], [sr("Sprites/Background/" + sprite, -90, color=color)], id="hill%d" % i)
              for i in range(3)]
    # The driver sets the strip's own height, so the strip sits under a holder at the hills' line.
    strip = obj("Strip", [0, 0],
                [{"type": "SpriteCycle", "spriteRenderers": ["#hill0", "#hill1", "#hill2"], "offset": 0.33},
                 {"type": "SpriteCycleParallax", "factor": [-0.3, 0]}], children=pieces)
    return obj("Hills", [-3.6, -4.2, 4], children=[strip])

# ---- the scene ----------------------------------------------------------------------------
def scene(name, about, time_windows, sprites, background="sky_day", hills="hills_green",
          extra_roots=None, root=ROOT, tint=None):
    t3, t2, t1 = time_windows
    roots = [
        obj("Main Camera", [0, 0, -10], [{"type": "Camera", "orthographicSize": 6.4}], tag="MainCamera"),
        obj("Background", [0, 0, 5], [sr("Sprites/Background/" + background, -100, color=tint)]),
    ]
    if hills:
        roots.append(obj("Hills", [-3.6, -4.2, 4], [sr("Sprites/Background/" + hills, -90)]))
    roots += [
        {"name": "Dialogs", "template": "Dialogs/DialogController"},
        obj("TimeLimit", [0, 0], [{"type": "TimeLimit", "Time1": t1, "Time2": t2, "Time3": t3}]),
        {"name": "HUD", "template": "Prefabs/LevelHUD"},
        obj("Input", [0, 0], [{"type": "ClickDismiss", "particles": "Prefabs/Effects/Tap"},
                              {"type": "ClickAndMove", "particles": "Prefabs/Effects/Tap"}]),
        obj("sprites", [0, 0], children=[link_template()] + sprites),
    ]
    if extra_roots: roots += extra_roots
    doc = {"_": about, "objects": roots}
    path = os.path.join(root, "Scenes", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dump(doc) + "\n")

def dump(doc):
    # Compact objects on few lines: one component per line keeps files readable and diffable.
    s = json.dumps(doc, indent=1)
    return s

def seesaw(name, x, y, w=3.2, mass=2, limit=25, id=None, kind="Dynamic", extra=None, pivot=True,
           rot=0, limits=None):
    """A plank turning about its middle on a post at (x, y).

    `limits` (min, max) are degrees from the starting angle `rot`, counter-clockwise positive;
    without them the plank turns `limit` degrees either way."""
    lo, hi = limits if limits else (-limit, limit)
    comps = [sr("Sprites/Level/seesaw_plank", 4, [w, 0.28], 1), body(kind, mass=mass),
             box([w, 0.28], friction=0.1),
             {"type": "HingeJoint2D", "anchor": [0, 0], "useLimits": True,
              "limits": {"min": lo, "max": hi}}]
    if extra: comps += extra
    out = [obj(name, [x, y], comps, id=id or name.lower(), rot=rot)]
    if pivot:
        out.insert(0, obj(name + "Post", [x, y - 0.02], [sr("Sprites/Level/seesaw_pivot", 3)]))
    return out

def side_walls():
    return [wall("WallL", -3.75, 0, 0.3, 12.8), wall("WallR", 3.75, 0, 0.3, 12.8)]

def hair_dryer(name, x, y, trigger, gust_speed=4.0, gust_h=1.4, flip=False):
    """A dryer blowing to +x; its gust is a wall of air that shoves what is in front of it."""
    d = -1 if flip else 1
    gust = obj("Gust", [d * 0.7, 0.05], [body("Kinematic", velocity=[d * gust_speed, 0]),
                                        box([0.3, gust_h])])
    wind = obj("Wind", [d * 0.6, 0.05], [{"type": "ParticleSystem", "sprite": "Sprites/Effects/wind",
               "shape": 3, "radius": 0.45, "rateOverTime": 18,
               "startLifetime": 1.2, "startSpeed": 4, "startSize": 0.5,
               "colorOverLifetimeEnd": [1, 1, 1, 0], "sortingOrder": 30}],
               rot=-90 * d)
    effect = obj("Effect", [0, 0], children=[gust], active=False, id=name.lower() + "Effect")
    particle = obj("Particle", [0, 0], children=[wind], active=False, id=name.lower() + "Particle")
    return obj(name, [x, y], [sr("Sprites/Level/hair_dryer", 5, flipX=flip),
                              {"type": "HairDryer", "effect": "#" + name.lower() + "Effect",
                               "particle": "#" + name.lower() + "Particle", "trigger": trigger}],
               children=[effect, particle])

def switch(name, x, y, blocks):
    return obj(name, [x, y], [sr("Sprites/Level/switch", 5), box([0.8, 0.3], [0, 0.05], trigger=True),
                              box([0.8, 0.16], [0, -0.16]),
                              {"type": "Switch", "particles": "Prefabs/Effects/Tap", "switchObjs": blocks}])

def switch_block(name, x, y, w=0.96, id=None):
    return obj(name, [x, y], [sr("Sprites/Level/switch_block", 5, [w, 0.48], 1), box([w, 0.48]),
                              {"type": "SwitchBlock"}], id=id or name[0].lower() + name[1:])

def glue(name, x, y, id=None):
    """A patch of glue to tap away; what it held falls."""
    return obj(name, [x, y], [sr("Sprites/Level/adhesive", 6, [0.5, 0.5], 1), box([0.5, 0.5])],
               tag="clickable", id=id or name[0].lower() + name[1:])

def arm(name, x, y, w, rot, speed, trigger, id=None):
    """A bolted arm that starts turning when its trigger is tapped."""
    rid = id or name[0].lower() + name[1:]
    return [obj(name, [x, y], [body("Kinematic"), {"type": "CRotate", "speed": speed, "enabled": False},
                               {"type": "RotateTrigger", "trigger": trigger, "rotate": "#" + rid}],
                rot=rot, id=rid,
                children=[obj("Blade", [w / 2 - 0.2, 0], [sr("Sprites/Level/rotate_arm", 5, [w, 0.28], 1),
                                                          box([w, 0.28])])]),
            obj(name + "Bolt", [x, y, -0.5], [sr("Sprites/Level/bolt", 7)])]

def lying(x, top, head_left=True):
    """The figure lying on a surface whose top is at y = top, chest at x."""
    return man(x, top + 0.3, rot=90 if head_left else -90)

# ---- failure detection --------------------------------------------------------------------
def detector(kind="FailDetector", taps=0, rigid=None, **fields):
    """One failure detector: `taps` clickables to wait for, `rigid` paths of bodies that keep the
    level undecided while they move in view, and the fields of its kind."""
    c = {"type": kind, "clickableCount": taps}
    if rigid: c["rigid"] = rigid
    c.update(fields)
    return c

def detectors(working, standby=None):
    """The level's detectors, as top objects after `sprites`.

    The level controller switches the first detector of the scene off when the level starts, and
    the next one when the attempt ends; so the first object here is a standby (a copy of the
    working one unless given) and the second one watches the level."""
    return [obj("FailDetectorStandby", [0, 0], [standby or working]),
            obj("FailDetector", [0, 0], [working])]


# ---- templates placed in a level ------------------------------------------------------------
def tpl(name, template, pos, rot=None, overrides=None, id=None):
    """An object built from `template`, placed at `pos` (and turned, changed by `overrides`)."""
    o = {"name": name, "template": template, "position": pos}
    if rot: o["rotation"] = rot
    if overrides: o["overrides"] = overrides
    if id: o["id"] = id
    return o


def tied_balloon(name, x, y, tie, lift=-60, drag=1.0):
    """A balloon placed in the level, tied to the body `tie` (a name under sprites) below it."""
    return tpl(name, "Prefabs/Balloon", [x, y],
               overrides=[{"type": "Rigidbody2D", "gravityScale": lift, "drag": drag},
                          {"type": "HingeJoint2D", "connectedBody": "sprites/" + tie},
                          {"type": "Linescript", "ConnectedObj": "sprites/" + tie}])
