"""The stick figure: body-part sprites of the 40 skins and their gallery thumbnails.

Every skin folder Man/man<id>/ holds the same part names at the same sizes and pivots,
so swapping a skin only swaps pixels; the rig (joint anchors, colliders) never changes.
Parts are drawn upright at 100 px per world unit with their joints on the vertical axis.
The pixels follow the rig of Prefabs/Man: each part's pivot is its body's centre, its joints
sit where the hinge anchors are, and the round ends reach past every joint so neighbouring
parts overlap there and the figure reads as one body in every pose.
"""

import math

from draw import INK, Jobs, Mvg, mix, render, shade, star_points

# ---- rig (pixels = world units x 100, y up from the part's pivot) ----------------------------

HEAD_R = 22  # the face is designed at this radius ...
HEAD_RIG_R = 40  # ... and drawn at the head collider's radius
HEAD_DESIGN = 96  # design canvas of a head (hats use the margin around the circle)
HEAD_K = HEAD_RIG_R / HEAD_R
HEAD = 176  # head canvas: the design canvas scaled by HEAD_K
TORSO_W, TORSO_H = 70, 104  # torso canvas (pivot in the middle)
TORSO_HALF = 24  # the torso stick's end centres; its round ends reach the collider's +-0.36
SHOULDER = (23, 32)  # hinge anchors of the upper arms on the torso
HIP = (11, -36)  # ... and of the upper legs
NECK_TOP = 44  # the torso's neck reaches this far up, into the head
NECK_BELOW = 10  # the head's neck reaches this far below the neck joint, into the shoulders
# limbs: canvas w, h; the upper joint above the pivot; the lower joint (or end) below it
UPPER_ARM = (20, 64, 22, 22)
LOWER_ARM = (20, 68, 24, 18)  # hand centre 20 below
UPPER_LEG = (20, 68, 24, 24)
LOWER_LEG = (30, 72, 27, 20)  # ankle 20 below, sole 27 below
OW = 3  # outline width of body parts

PARTS = ["head", "body", "upperArm", "lowerArm", "upperLeg", "lowerLeg", "dynamite", "fuse", "spark"]


def arc_pts(cx, cy, r, a0, a1, n=18, ry=None):
    """Points of an arc, angles in degrees on screen (0 = +x, 90 = down)."""
    ry = r if ry is None else ry
    return [
        (cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)), cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n)))
        for i in range(n + 1)
    ]


# ---- skins ---------------------------------------------------------------------------------
# head colour, limb colour, torso colour, torso pattern (+ its colour), hat (+ colour), eyes,
# mouth, extras. Ids match the skin catalogue; the dearer or rarer a skin, the fancier it is.

SKIN_TONE = "#ffd9b8"
S = lambda **k: k  # noqa: E731  (keeps the table compact)

SKINS = {
    0: S(name="Classic", head="#ffffff", limb="#35324b", hat=None, eyes="dots", mouth="smile"),
    1: S(name="Sporty", head=SKIN_TONE, limb="#e8483f", pattern="stripe1", pc="#ffffff", hat="cap", hatc="#e8483f", eyes="dots", mouth="grin"),
    2: S(name="Sailor", head=SKIN_TONE, limb="#2f6fd1", torso="#ffffff", pattern="stripes", pc="#2f6fd1", hat="sailor", hatc="#ffffff", eyes="happy", mouth="smile"),
    3: S(name="Ninja", head=SKIN_TONE, limb="#2a2838", pattern="belt", pc="#e53935", hat="ninja", hatc="#2a2838", eyes="angry", mouth=None),
    4: S(name="Sprout", head=SKIN_TONE, limb="#43a047", hat="beanie", hatc="#7cd23f", eyes="dots", mouth="smile", extras=["freckles"]),
    5: S(name="Pirate", head=SKIN_TONE, limb="#7a4b2e", torso="#ffffff", pattern="stripes", pc="#d32f2f", hat="bandana", hatc="#d32f2f", eyes="dots", mouth="grin", extras=["eyepatch", "stubble"]),
    6: S(name="Robot", head="#b9c6d3", limb="#6f7f90", pattern="panel", pc="#4fc3f7", hat="antenna", hatc="#e53935", eyes="square", mouth="teeth"),
    7: S(name="Party", head=SKIN_TONE, limb="#ff8a3d", pattern="dots", pc="#ffe066", hat="party", hatc="#ff5fa2", eyes="happy", mouth="grin", extras=["blush"]),
    8: S(name="Cowboy", head=SKIN_TONE, limb="#b8733a", pattern="vest", pc="#6d4322", hat="cowboy", hatc="#8d5a2b", eyes="dots", mouth="smile", extras=["mustache"]),
    9: S(name="King", head=SKIN_TONE, limb="#7b3fb5", pattern="robe", pc="#f6c844", hat="crown", hatc="#f6c844", eyes="dots", mouth="smile", extras=["beard_white"]),
    10: S(name="Astronaut", head=SKIN_TONE, limb="#e9eef5", pattern="emblem", pc="#ff7043", hat="bubble", hatc="#bfe8ff", eyes="big", mouth="o"),
    11: S(name="Chef", head=SKIN_TONE, limb="#f2f2f2", pattern="buttons", pc="#35324b", hat="chef", hatc="#ffffff", eyes="happy", mouth="smile", extras=["mustache"]),
    12: S(name="Wizard", head=SKIN_TONE, limb="#5b3fc4", pattern="stars", pc="#ffe066", hat="wizard", hatc="#5b3fc4", eyes="dots", mouth=None, extras=["beard_long"]),
    13: S(name="Punk", head=SKIN_TONE, limb="#26242f", pattern="zip", pc="#c0c0c0", hat="mohawk", hatc="#ff3fa4", eyes="dots", mouth="flat", extras=["sunglasses"]),
    14: S(name="Gentleman", head=SKIN_TONE, limb="#444b6e", pattern="tie", pc="#e53935", hat="tophat", hatc="#26242f", eyes="dots", mouth="smile", extras=["monocle", "mustache"]),
    15: S(name="Viking", head=SKIN_TONE, limb="#7d5a3c", pattern="belt", pc="#c9a25a", hat="viking", hatc="#9aa6b2", eyes="angry", mouth=None, extras=["beard_orange"]),
    16: S(name="Cool", head=SKIN_TONE, limb="#29a8f0", hat="cap_back", hatc="#1565c0", eyes="dots", mouth="grin", extras=["sunglasses"]),
    17: S(name="Bunny", head="#ffffff", limb="#f48fb1", hat="bunny", hatc="#ffffff", eyes="big", mouth="bunny", extras=["blush"]),
    18: S(name="Angel", head="#fff6e0", limb="#f5c542", torso="#ffffff", pattern="emblem", pc="#f5c542", hat="halo", hatc="#ffd54f", eyes="happy", mouth="smile", extras=["blush"]),
    19: S(name="Nerd", head=SKIN_TONE, limb="#8bc34a", pattern="tie", pc="#3949ab", hat="hair_side", hatc="#6d4c2f", eyes="dots", mouth="teeth", extras=["glasses"]),
    20: S(name="Kitty", head="#ffb74d", limb="#ff9800", pattern="stripes", pc="#e65100", hat="cat", hatc="#ffb74d", eyes="happy", mouth="cat", extras=["whiskers"]),
    21: S(name="Alien", head="#8be36b", limb="#4fbf3a", pattern="emblem", pc="#b388ff", hat="antennae", hatc="#8be36b", eyes="alien", mouth="o"),
    22: S(name="Santa", head=SKIN_TONE, limb="#d32f2f", pattern="belt", pc="#26242f", hat="santa", hatc="#d32f2f", eyes="happy", mouth=None, extras=["beard_white", "blush"]),
    23: S(name="Zombie", head="#a9c98c", limb="#6d8b57", pattern="torn", pc="#4e6a3c", hat="hair_messy", hatc="#3e4a2f", eyes="zombie", mouth="stitch", extras=["scar"]),
    24: S(name="Clown", head="#ffffff", limb="#fdd835", torso="#29b6f6", pattern="dots", pc="#ff5252", hat="afro", hatc="#ff5252", eyes="dots", mouth="grin", extras=["nose_red", "blush"]),
    25: S(name="Firefighter", head=SKIN_TONE, limb="#f9a825", torso="#37474f", pattern="reflect", pc="#ffeb3b", hat="fire", hatc="#e53935", eyes="dots", mouth="smile"),
    26: S(name="Police", head=SKIN_TONE, limb="#1e3a8a", pattern="badge", pc="#ffd54f", hat="police", hatc="#1e3a8a", eyes="dots", mouth="flat", extras=["mustache"]),
    27: S(name="Propeller", head=SKIN_TONE, limb="#00bcd4", hat="propeller", hatc="#ff5252", eyes="big", mouth="grin", extras=["freckles"]),
    28: S(name="Samurai", head=SKIN_TONE, limb="#b71c1c", pattern="belt", pc="#26242f", hat="topknot", hatc="#26242f", eyes="angry", mouth="flat"),
    29: S(name="Imp", head="#ff7a6b", limb="#c62828", hat="horns", hatc="#fff3e0", eyes="angry", mouth="fang"),
    30: S(name="Blossom", head=SKIN_TONE, limb="#ec407a", pattern="dots", pc="#ffffff", hat="flower", hatc="#ff80ab", eyes="happy", mouth="smile", extras=["blush"]),
    31: S(name="DJ", head=SKIN_TONE, limb="#9c27b0", pattern="emblem", pc="#00e5ff", hat="headphones", hatc="#26242f", eyes="happy", mouth="grin"),
    32: S(name="Graduate", head=SKIN_TONE, limb="#2c3e91", pattern="tie", pc="#ffd54f", hat="mortar", hatc="#1f2d6e", eyes="dots", mouth="smile", extras=["glasses"]),
    33: S(name="Miner", head=SKIN_TONE, limb="#795548", pattern="reflect", pc="#ffca28", hat="miner", hatc="#ffca28", eyes="dots", mouth="grin", extras=["dirt"]),
    34: S(name="Skeleton", head="#f7f3e8", limb="#f1ede2", torso="#3a3645", pattern="ribs", pc="#f1ede2", hat=None, eyes="hollow", mouth="teeth"),
    35: S(name="Frog", head="#66bb6a", limb="#43a047", pattern="belly", pc="#c5e1a5", hat="frog", hatc="#66bb6a", eyes=None, mouth="wide", extras=["blush"]),
    36: S(name="Bee", head="#ffd54f", limb="#26242f", torso="#ffc107", pattern="stripes", pc="#26242f", hat="antennae", hatc="#26242f", eyes="big", mouth="smile"),
    37: S(name="Snowy", head="#ffffff", limb="#90caf9", pattern="scarf", pc="#e53935", hat="pompom", hatc="#1e88e5", eyes="dots", mouth="smile", extras=["nose_carrot"]),
    38: S(name="Hero", head=SKIN_TONE, limb="#1976d2", torso="#e53935", pattern="emblem", pc="#ffd54f", hat="hero", hatc="#e53935", eyes="dots", mouth="grin"),
    39: S(name="Diamond", head="#e0f7fa", limb="#4dd0e1", pattern="gem", pc="#ffffff", hat="tiara", hatc="#b2ebf2", eyes="big", mouth="smile", extras=["sparkle"]),
}


def skin(i):
    s = dict(SKINS[i])
    s.setdefault("torso", s["limb"])
    s.setdefault("pattern", None)
    s.setdefault("pc", "#ffffff")
    s.setdefault("hatc", "#ffffff")
    s.setdefault("extras", [])
    return s


# ---- head ------------------------------------------------------------------------------------


def outline_style(m, fill, w=2.5):
    return m.style(fill=fill, stroke=INK, width=w)


def draw_eyes(m, kind, cx, cy):
    ex, ey = 8, -3
    L, R = (cx - ex, cy + ey), (cx + ex, cy + ey)
    if kind == "dots":
        m.style(fill=INK).circle(*L, 2.8).circle(*R, 2.8)
        m.style(fill="#ffffff").circle(L[0] + 1, L[1] - 1, 0.9).circle(R[0] + 1, R[1] - 1, 0.9)
    elif kind == "happy":
        m.style(stroke=INK, width=2.6).arc(L[0], L[1] + 2, 4, 200, 340, 8).arc(R[0], R[1] + 2, 4, 200, 340, 8)
    elif kind == "big":
        outline_style(m, "#ffffff", 1.8).ellipse(L[0], L[1], 4.6, 5.4).ellipse(R[0], R[1], 4.6, 5.4)
        m.style(fill=INK).circle(L[0] + 1, L[1] + 0.5, 2.6).circle(R[0] + 1, R[1] + 0.5, 2.6)
        m.style(fill="#ffffff").circle(L[0] + 2, L[1] - 1, 0.9).circle(R[0] + 2, R[1] - 1, 0.9)
    elif kind == "angry":
        m.style(fill=INK).circle(L[0], L[1] + 1, 2.6).circle(R[0], R[1] + 1, 2.6)
        m.style(stroke=INK, width=2.4).line(L[0] - 4, L[1] - 5, L[0] + 3, L[1] - 2).line(R[0] + 4, R[1] - 5, R[0] - 3, R[1] - 2)
    elif kind == "square":
        outline_style(m, "#e3f7ff", 1.8).rect(L[0] - 4, L[1] - 4, L[0] + 4, L[1] + 4).rect(R[0] - 4, R[1] - 4, R[0] + 4, R[1] + 4)
        m.style(fill="#26c6da").rect(L[0] - 1.5, L[1] - 1.5, L[0] + 2, L[1] + 2).rect(R[0] - 1.5, R[1] - 1.5, R[0] + 2, R[1] + 2)
    elif kind == "alien":
        m.style(fill=INK).poly([(L[0] - 6, L[1] - 4), (L[0] + 3, L[1] - 2), (L[0] + 1, L[1] + 5), (L[0] - 5, L[1] + 3)])
        m.style(fill=INK).poly([(R[0] + 6, R[1] - 4), (R[0] - 3, R[1] - 2), (R[0] - 1, R[1] + 5), (R[0] + 5, R[1] + 3)])
        m.style(fill="#ffffff").circle(L[0] - 1.5, L[1] - 1, 1.2).circle(R[0] + 2.5, R[1] - 1, 1.2)
    elif kind == "hollow":
        m.style(fill=INK).ellipse(L[0], L[1], 4.5, 5).ellipse(R[0], R[1], 4.5, 5)
        m.style(fill=INK).poly([(cx - 2, cy + 4), (cx + 2, cy + 4), (cx, cy + 1)])
    elif kind == "zombie":
        outline_style(m, "#fffde7", 1.6).circle(L[0], L[1], 3.8)
        m.style(fill="#c62828").circle(L[0] + 0.6, L[1] + 0.6, 1.3)
        m.style(stroke=INK, width=2.4).line(R[0] - 4, R[1], R[0] + 4, R[1])
        m.style(stroke=INK, width=1.6).line(R[0] - 3, R[1] - 3, R[0] + 3, R[1] + 3).line(R[0] - 3, R[1] + 3, R[0] + 3, R[1] - 3)


def draw_mouth(m, kind, cx, cy):
    my = cy + 8
    if kind == "smile":
        m.style(stroke=INK, width=2.4).arc(cx, my - 4, 6, 25, 155, 10)
    elif kind == "grin":
        pts = arc_pts(cx, my - 2, 7, 0, 180, 12)
        outline_style(m, "#8e2430", 2).poly(pts)
        m.style(fill="#ff8a95").ellipse(cx, my + 3, 3.2, 1.6)
    elif kind == "o":
        outline_style(m, "#8e2430", 2).ellipse(cx, my, 2.8, 3.4)
    elif kind == "flat":
        m.style(stroke=INK, width=2.4).line(cx - 5, my, cx + 5, my)
    elif kind == "teeth":
        outline_style(m, "#ffffff", 2).rrect(cx - 7, my - 3, cx + 7, my + 3, 2)
        m.style(stroke=INK, width=1.2).line(cx - 2.3, my - 3, cx - 2.3, my + 3).line(cx + 2.3, my - 3, cx + 2.3, my + 3).line(cx - 7, my, cx + 7, my)
    elif kind == "fang":
        m.style(stroke=INK, width=2.4).arc(cx, my - 5, 7, 30, 150, 10)
        outline_style(m, "#ffffff", 1.2).poly([(cx - 4, my + 0.8), (cx - 1.5, my + 1.4), (cx - 3, my + 4.5)])
        outline_style(m, "#ffffff", 1.2).poly([(cx + 4, my + 0.8), (cx + 1.5, my + 1.4), (cx + 3, my + 4.5)])
    elif kind == "bunny":
        m.style(stroke=INK, width=2).arc(cx - 3, my - 1, 3, 10, 170, 6).arc(cx + 3, my - 1, 3, 10, 170, 6)
        outline_style(m, "#ff8fb1", 1.5).poly([(cx - 2.5, my - 4), (cx + 2.5, my - 4), (cx, my - 1.5)])
        outline_style(m, "#ffffff", 1.2).rect(cx - 2, my + 2, cx + 2, my + 5)
    elif kind == "cat":
        m.style(stroke=INK, width=2).arc(cx - 3, my - 1, 3, 10, 170, 6).arc(cx + 3, my - 1, 3, 10, 170, 6)
        outline_style(m, "#e57373", 1.4).poly([(cx - 2.5, my - 4), (cx + 2.5, my - 4), (cx, my - 1.5)])
    elif kind == "stitch":
        m.style(stroke=INK, width=2).line(cx - 7, my, cx + 7, my)
        for x in (-5, -1.5, 2, 5.5):
            m.style(stroke=INK, width=1.5).line(cx + x, my - 2.5, cx + x, my + 2.5)
    elif kind == "wide":
        m.style(stroke=INK, width=2.4).arc(cx, my - 8, 11, 35, 145, 14)


def draw_extras(m, extras, cx, cy):
    for e in extras:
        if e == "blush":
            m.style(fill="rgba(255,110,120,0.45)").ellipse(cx - 14, cy + 5, 3.6, 2.2).ellipse(cx + 14, cy + 5, 3.6, 2.2)
        elif e == "freckles":
            for dx, dy in ((-13, 4), (-10, 6), (-15, 7), (13, 4), (10, 6), (15, 7)):
                m.style(fill="#c9885a").circle(cx + dx, cy + dy, 0.9)
        elif e == "mustache":
            outline_style(m, "#5d3a1f", 1.4).path(
                f"M {cx},{cy + 5} C {cx - 4},{cy + 2} {cx - 10},{cy + 3} {cx - 11},{cy + 8} "
                f"C {cx - 7},{cy + 7} {cx - 3},{cy + 8} {cx},{cy + 6.5} "
                f"C {cx + 3},{cy + 8} {cx + 7},{cy + 7} {cx + 11},{cy + 8} "
                f"C {cx + 10},{cy + 3} {cx + 4},{cy + 2} {cx},{cy + 5} Z"
            )
        elif e in ("beard_white", "beard_orange", "beard_long"):
            col = {"beard_white": "#f5f5f5", "beard_orange": "#e8772e", "beard_long": "#eeeeee"}[e]
            depth = 20 if e == "beard_long" else 10
            pts = arc_pts(cx, cy + 2, HEAD_R - 1, 0, 180, 16)
            pts = pts[:1] + [(x, y + (depth if 3 < i < 13 else depth * 0.4)) for i, (x, y) in enumerate(pts[1:-1], 1)] + pts[-1:]
            pts += [(cx - 9, cy + 7), (cx, cy + 10), (cx + 9, cy + 7)]
            outline_style(m, col, 2).poly(pts)
            m.style(stroke=INK, width=2.2).arc(cx, cy + 4, 4.5, 30, 150, 8)
        elif e == "stubble":
            for dx, dy in ((-6, 13), (-3, 15), (0, 16), (3, 15), (6, 13), (-9, 11), (9, 11)):
                m.style(fill="#8d6e63").circle(cx + dx, cy + dy, 0.8)
        elif e == "eyepatch":
            m.style(stroke=INK, width=2).line(cx - HEAD_R + 2, cy - 12, cx + HEAD_R - 3, cy + 2)
            outline_style(m, INK, 1).ellipse(cx + 8, cy - 3, 5, 4.4)
        elif e == "sunglasses":
            m.style(stroke=INK, width=2.2).line(cx - 14, cy - 4, cx + 14, cy - 4)
            outline_style(m, "#1c1b27", 1.6).rrect(cx - 14, cy - 7, cx - 2, cy + 1, 3).rrect(cx + 2, cy - 7, cx + 14, cy + 1, 3)
            m.style(stroke="rgba(255,255,255,0.7)", width=1.4).line(cx - 11, cy - 4.5, cx - 8, cy - 5.5).line(cx + 5, cy - 4.5, cx + 8, cy - 5.5)
        elif e == "glasses":
            m.style(stroke=INK, width=1.8).line(cx - 3, cy - 3, cx + 3, cy - 3)
            m.style(fill="rgba(255,255,255,0.35)", stroke=INK, width=1.8).circle(cx - 8, cy - 3, 5.2).circle(cx + 8, cy - 3, 5.2)
        elif e == "monocle":
            m.style(fill="rgba(255,255,255,0.3)", stroke="#c9a227", width=1.8).circle(cx + 8, cy - 3, 5.4)
            m.style(stroke="#c9a227", width=1).polyline([(cx + 12, cy + 1), (cx + 14, cy + 10), (cx + 12, cy + 16)])
        elif e == "whiskers":
            for s in (-1, 1):
                for dy in (-1, 2.5):
                    m.style(stroke=INK, width=1.1).line(cx + s * 9, cy + 6 + dy * 0.4, cx + s * 19, cy + 4 + dy)
        elif e == "nose_red":
            outline_style(m, "#ff3b3b", 1.6).circle(cx, cy + 3, 4)
            m.style(fill="#ffffff").circle(cx - 1.3, cy + 1.6, 1.1)
        elif e == "nose_carrot":
            outline_style(m, "#ff8f00", 1.4).poly([(cx - 1, cy), (cx - 1, cy + 5), (cx + 11, cy + 3)])
        elif e == "scar":
            m.style(stroke="#5d4037", width=1.4).line(cx - 14, cy - 12, cx - 6, cy - 16)
            for t in (0.25, 0.55, 0.85):
                x, y = cx - 14 + 8 * t, cy - 12 - 4 * t
                m.style(stroke="#5d4037", width=1.2).line(x - 1.2, y - 2.4, x + 1.2, y + 2.4)
        elif e == "dirt":
            m.style(fill="rgba(90,60,40,0.35)").ellipse(cx - 12, cy + 8, 4, 2.5).ellipse(cx + 10, cy - 12, 3, 2)
        elif e == "sparkle":
            m.style(fill="#ffffff", stroke="#4dd0e1", width=1).poly(star_points(cx + 15, cy - 15, 5, 1.6, 4, -90))


def dome(m, cx, cy, r, fill, lift=2, a0=180, a1=360):
    outline_style(m, fill).poly(arc_pts(cx, cy - lift, r, a0, a1, 18))


def draw_hat(m, kind, c, cx, cy, back):
    """Hats and hair. `back` draws the parts behind the head, then the front pass runs."""
    R = HEAD_R
    top = cy - R
    if back:
        if kind == "bunny":
            for s, rot in ((-1, -14), (1, 12)):
                m.push(cx + s * 9, top + 2, rot)
                outline_style(m, c).ellipse(0, -16, 6.5, 17)
                m.style(fill="#ffb3c8").ellipse(0, -15, 3, 12)
                m.pop()
        elif kind == "cat":
            for s in (-1, 1):
                outline_style(m, c).poly([(cx + s * 20, top + 12), (cx + s * 17, top - 10), (cx + s * 4, top + 3)])
                m.style(fill="#ffccbc").poly([(cx + s * 16, top + 8), (cx + s * 15, top - 4), (cx + s * 8, top + 4)])
        elif kind == "afro":
            for i, (dx, dy) in enumerate(((-22, -6), (22, -6), (-17, -18), (17, -18), (-6, -25), (7, -25), (-26, 6), (26, 6))):
                outline_style(m, ("#ff5252", "#ffeb3b", "#40c4ff", "#69f0ae")[i % 4]).circle(cx + dx, cy + dy, 10)
        elif kind == "hero":
            outline_style(m, c).poly([(cx - 12, cy + 16), (cx - 30, cy + 30), (cx - 40, cy + 22), (cx - 22, cy + 8)])
        return
    if kind == "cap" or kind == "cap_back":
        s = 1 if kind == "cap" else -1
        dome(m, cx, cy, R + 1.5, c, lift=3)
        outline_style(m, shade(c, 0.8)).rrect(min(cx + s * 2, cx + s * (R + 14)), cy - 7, max(cx + s * 2, cx + s * (R + 14)), cy - 2, 2.5)
        m.style(fill="#ffffff").circle(cx, top - 3, 2.5)
    elif kind == "beanie" or kind == "pompom" or kind == "propeller":
        dome(m, cx, cy, R + 1.5, c, lift=1)
        outline_style(m, shade(c, 0.82)).rrect(cx - R - 2, cy - 9, cx + R + 2, cy - 2, 3)
        if kind == "pompom":
            outline_style(m, "#ffffff").circle(cx, top - 4, 6)
            for x in range(int(cx - R), int(cx + R), 7):
                m.style(stroke="#ffffff", width=2).line(x + 2, cy - 8, x + 5, cy - 3)
        elif kind == "propeller":
            for i, col in enumerate(("#ffeb3b", "#40c4ff", "#69f0ae")):
                a0 = 180 + i * 60
                m.style(fill=col).poly([(cx, cy - 3)] + arc_pts(cx, cy - 3, R - 1, a0, a0 + 60, 6))
            dome(m, cx, cy, R + 1.5, "none", lift=1)
            m.style(stroke=INK, width=2).line(cx, top - 2, cx, top - 9)
            outline_style(m, "#ffeb3b", 2).ellipse(cx - 9, top - 10, 9, 3)
            outline_style(m, "#ff5252", 2).ellipse(cx + 9, top - 10, 9, 3)
            outline_style(m, INK, 1).circle(cx, top - 10, 2.5)
        else:
            m.style(fill="#ffffff", stroke=INK, width=1.5).circle(cx + 2, top - 4, 4)
    elif kind == "sailor":
        outline_style(m, "#ffffff").ellipse(cx, cy - 12, R - 2, 8, 180, 360)
        outline_style(m, "#ffffff").rrect(cx - R + 1, cy - 14, cx + R - 1, cy - 8, 3)
        m.style(fill="#2f6fd1").rect(cx - R + 3, cy - 12.5, cx + R - 3, cy - 10)
    elif kind == "ninja":
        outline_style(m, c).rrect(cx - R - 1, cy - 10, cx + R + 1, cy - 1, 3)
        m.style(fill="#ffffff").rect(cx - 12, cy - 7, cx + 12, cy - 3)
        outline_style(m, c).poly([(cx - R, cy - 7), (cx - R - 14, cy - 14), (cx - R - 12, cy - 4)])
        outline_style(m, c).poly([(cx - R, cy - 4), (cx - R - 16, cy - 1), (cx - R - 9, cy + 4)])
    elif kind == "bandana":
        dome(m, cx, cy, R + 1.5, c, lift=4)
        for x, y in ((-10, -16), (-2, -20), (7, -17), (13, -10), (-15, -9)):
            m.style(fill="#ffffff").circle(cx + x, cy + y, 1.8)
        outline_style(m, c).poly([(cx - R + 1, cy - 6), (cx - R - 12, cy - 12), (cx - R - 8, cy - 2)])
        outline_style(m, c).circle(cx - R, cy - 6, 3.5)
    elif kind == "antenna":
        m.style(stroke=INK, width=2.5).line(cx, top + 2, cx, top - 14)
        outline_style(m, c).circle(cx, top - 16, 4.2)
        m.style(fill="#ffffff").circle(cx - 1.3, top - 17.3, 1.2)
        for s in (-1, 1):
            outline_style(m, "#8a99a8", 2).rrect(cx + s * (R + 1) - 3, cy - 6, cx + s * (R + 1) + 3, cy + 6, 2)
    elif kind == "party":
        pts = [(cx - 12, top + 5), (cx + 12, top + 5), (cx + 4, top - 24)]
        outline_style(m, c).poly(pts)
        m.style(stroke="#ffeb3b", width=3, linecap="butt").line(cx - 8.5, top - 3, cx + 9.5, top - 3).line(cx - 4.5, top - 12, cx + 7, top - 12)
        m.style(stroke=INK, width=2.5, fill="none").poly(pts)
        outline_style(m, "#40c4ff", 2).circle(cx + 4, top - 25, 4)
    elif kind == "cowboy":
        outline_style(m, c).path(f"M {cx - 13},{top + 4} L {cx - 11},{top - 12} Q {cx},{top - 8} {cx + 11},{top - 12} L {cx + 13},{top + 4} Z")
        m.style(fill=shade(c, 0.7)).rect(cx - 12.5, top - 1, cx + 12.5, top + 3)
        outline_style(m, shade(c, 1.12)).path(f"M {cx - 34},{top - 2} Q {cx},{top + 14} {cx + 34},{top - 2} Q {cx},{top + 6} {cx - 34},{top - 2} Z")
    elif kind == "crown":
        base = top + 6
        pts = [(cx - 16, base), (cx - 18, base - 18), (cx - 9, base - 9), (cx, base - 22), (cx + 9, base - 9), (cx + 18, base - 18), (cx + 16, base)]
        outline_style(m, c).poly(pts)
        m.style(fill=shade(c, 0.82)).rect(cx - 15.5, base - 5, cx + 15.5, base - 1)
        for x, col in ((-9, "#e53935"), (0, "#40c4ff"), (9, "#66bb6a")):
            outline_style(m, col, 1.2).circle(cx + x, base - 3, 2.4)
        for x, y in ((-18, -18), (0, -22), (18, -18)):
            outline_style(m, "#fff59d", 1.2).circle(cx + x, base + y, 2.2)
    elif kind == "bubble":
        m.style(fill="rgba(191,232,255,0.30)", stroke="#ffffff", width=3).circle(cx, cy, R + 9)
        m.style(stroke=INK, width=2, fill="none").circle(cx, cy, R + 10.5)
        m.style(stroke="rgba(255,255,255,0.9)", width=3).arc(cx, cy, R + 4, 200, 250, 8)
        outline_style(m, "#cfd8dc", 2).rrect(cx - 16, cy + R + 4, cx + 16, cy + R + 12, 3)
    elif kind == "chef":
        outline_style(m, "#ffffff").rrect(cx - 14, top - 10, cx + 14, top + 6, 3)
        for x, y, r in ((-12, -14, 8), (0, -19, 10), (12, -14, 8)):
            outline_style(m, "#ffffff").circle(cx + x, top + y, r)
        m.style(fill="#ffffff").rect(cx - 12.5, top - 12, cx + 12.5, top + 4.5)
        m.style(stroke="#d7dde3", width=1.5).line(cx - 6, top - 6, cx - 6, top + 4).line(cx + 6, top - 6, cx + 6, top + 4)
    elif kind == "wizard":
        outline_style(m, c).path(f"M {cx - 15},{top + 6} Q {cx - 4},{top - 10} {cx + 18},{top - 26} Q {cx + 8},{top - 8} {cx + 15},{top + 6} Z")
        outline_style(m, shade(c, 0.8)).ellipse(cx, top + 6, 26, 5)
        for x, y in ((-4, -2), (6, -12)):
            m.style(fill="#ffe066").poly(star_points(cx + x, top + y, 3.6, 1.5))
    elif kind == "mohawk":
        pts = [(cx - 10, top + 4)]
        for i in range(5):
            x = cx - 10 + i * 5
            pts += [(x + 2.5, top - 12 - (4 if i == 2 else 0)), (x + 5, top + 3)]
        outline_style(m, c).poly(pts)
    elif kind == "tophat":
        outline_style(m, c).rrect(cx - 13, top - 24, cx + 13, top + 3, 2)
        m.style(fill="#e53935").rect(cx - 11.5, top - 5, cx + 11.5, top - 1)
        outline_style(m, c).rrect(cx - 22, top + 1, cx + 22, top + 6, 2.5)
        m.style(stroke="rgba(255,255,255,0.35)", width=2).line(cx - 8, top - 20, cx - 8, top - 8)
    elif kind == "viking":
        for s in (-1, 1):
            outline_style(m, "#fff3e0").path(
                f"M {cx + s * 16},{cy - 10} Q {cx + s * 30},{cy - 16} {cx + s * 30},{cy - 34} Q {cx + s * 22},{cy - 22} {cx + s * 12},{cy - 18} Z"
            )
        dome(m, cx, cy, R + 2, c, lift=3)
        outline_style(m, shade(c, 0.8)).rrect(cx - R - 2, cy - 8, cx + R + 2, cy - 2, 2.5)
        for x in (-14, -5, 5, 14):
            m.style(fill="#e0e0e0").circle(cx + x, cy - 5, 1.4)
        outline_style(m, shade(c, 0.9)).rect(cx - 2, cy - 8, cx + 2, cy + 6)
    elif kind == "halo":
        m.style(stroke=INK, width=6, fill="none").ellipse(cx, top - 8, 17, 5)
        m.style(stroke=c, width=3.4, fill="none").ellipse(cx, top - 8, 17, 5)
        m.style(stroke="#fffde7", width=1.2, fill="none").ellipse(cx, top - 8.8, 15, 3.6, 190, 260)
    elif kind == "hair_side" or kind == "hair_messy":
        if kind == "hair_side":
            pts = arc_pts(cx, cy - 2, R + 2, 175, 365, 16) + [(cx + R, cy - 6), (cx - 4, cy - 14), (cx - R + 2, cy - 4)]
        else:
            pts = []
            for i, (x, y) in enumerate(arc_pts(cx, cy - 1, R + 2, 170, 370, 16)):
                k = 5 if i % 2 else 0
                pts.append((x + (x - cx) / R * k, y + (y - cy) / R * k))
            pts += [(cx + R - 2, cy - 8), (cx, cy - 13), (cx - R + 2, cy - 8)]
        outline_style(m, c).poly(pts)
    elif kind == "afro":
        outline_style(m, "#ff5252").circle(cx, top - 1, 10)
    elif kind == "fire":
        outline_style(m, c).path(f"M {cx - R - 10},{cy - 4} L {cx - R},{cy - 7} " + " ".join(f"L {x:.1f},{y:.1f}" for x, y in arc_pts(cx, cy - 5, R + 2, 180, 360, 14)) + f" L {cx + R + 6},{cy - 4} Z")
        outline_style(m, "#ffd54f", 1.6).poly(star_points(cx, cy - 16, 6, 3, 5))
        m.style(stroke=shade(c, 0.75), width=2).arc(cx, cy - 5, R - 4, 200, 340, 10)
    elif kind == "police":
        outline_style(m, c).poly([(cx - R - 2, cy - 20), (cx + R + 2, cy - 20), (cx + R - 2, cy - 7), (cx - R + 2, cy - 7)])
        outline_style(m, INK, 1.5).path(f"M {cx - R + 2},{cy - 8} L {cx + R - 2},{cy - 8} Q {cx + R + 6},{cy - 2} {cx + R + 2},{cy} Q {cx},{cy - 6} {cx - R + 2},{cy - 8} Z")
        outline_style(m, "#ffd54f", 1.4).poly(star_points(cx, cy - 14, 4.5, 2.2))
    elif kind == "topknot":
        dome(m, cx, cy, R + 1.5, c, lift=5)
        outline_style(m, c).ellipse(cx, top - 6, 5, 6)
        m.style(fill="#e53935").rect(cx - 5, top - 1, cx + 5, top + 2)
        outline_style(m, "#ffffff", 1.5).rrect(cx - R - 1, cy - 9, cx + R + 1, cy - 4, 2)
        m.style(fill="#e53935").circle(cx, cy - 6.5, 2)
    elif kind == "horns":
        for s in (-1, 1):
            outline_style(m, c).path(f"M {cx + s * 6},{top + 4} Q {cx + s * 14},{top - 4} {cx + s * 18},{top - 14} Q {cx + s * 18},{top + 2} {cx + s * 14},{top + 7} Z")
    elif kind == "flower":
        fx, fy = cx + 13, top + 4
        for i in range(5):
            a = math.radians(-90 + i * 72)
            outline_style(m, c, 1.6).circle(fx + 6 * math.cos(a), fy + 6 * math.sin(a), 4.6)
        outline_style(m, "#ffeb3b", 1.4).circle(fx, fy, 3.6)
    elif kind == "headphones":
        m.style(stroke=INK, width=7, fill="none").arc(cx, cy - 1, R + 3, 185, 355, 16)
        m.style(stroke="#9c27b0", width=3.6, fill="none").arc(cx, cy - 1, R + 3, 185, 355, 16)
        for s in (-1, 1):
            outline_style(m, c).rrect(cx + s * (R + 2) - 5, cy - 8, cx + s * (R + 2) + 5, cy + 8, 4)
            m.style(fill="#00e5ff").circle(cx + s * (R + 2), cy, 2.2)
    elif kind == "mortar":
        outline_style(m, c).poly([(cx - 12, top + 6), (cx + 12, top + 6), (cx + 11, top - 4), (cx - 11, top - 4)])
        outline_style(m, c).poly([(cx - 26, top - 6), (cx, top - 14), (cx + 26, top - 6), (cx, top + 2)])
        m.style(stroke="#ffd54f", width=1.8).polyline([(cx, top - 6), (cx + 18, top - 3), (cx + 19, top + 10)])
        outline_style(m, "#ffd54f", 1).rect(cx + 17, top + 8, cx + 21, top + 14)
    elif kind == "miner":
        dome(m, cx, cy, R + 2, c, lift=4)
        outline_style(m, shade(c, 0.85)).rrect(cx - R - 5, cy - 9, cx + R + 5, cy - 4, 2.5)
        outline_style(m, "#b0bec5", 2).rrect(cx - 6, cy - 24, cx + 6, cy - 14, 3)
        m.style(fill="#fffde7").circle(cx, cy - 19, 3.5)
        m.style(fill="rgba(255,253,200,0.45)").poly([(cx + 5, cy - 22), (cx + 40, cy - 34), (cx + 40, cy - 8), (cx + 5, cy - 16)])
    elif kind == "frog":
        for s in (-1, 1):
            outline_style(m, c).circle(cx + s * 10, top + 2, 8)
            outline_style(m, "#ffffff", 1.6).circle(cx + s * 10, top + 1, 5)
            m.style(fill=INK).circle(cx + s * 10 + 1, top + 2, 2.8)
    elif kind == "antennae":
        for s in (-1, 1):
            m.style(stroke=INK, width=2.2).path(f"M {cx + s * 6},{top + 3} Q {cx + s * 8},{top - 10} {cx + s * 15},{top - 16}")
            outline_style(m, c if c != INK else "#26242f", 1.8).circle(cx + s * 15, top - 16, 4)
    elif kind == "santa":
        outline_style(m, c).path(f"M {cx - R},{cy - 8} Q {cx - 4},{top - 22} {cx + 22},{top - 6} Q {cx + 12},{top - 10} {cx + R},{cy - 8} Z")
        outline_style(m, "#ffffff").rrect(cx - R - 2, cy - 12, cx + R + 2, cy - 4, 4)
        outline_style(m, "#ffffff").circle(cx + 24, top - 5, 5)
    elif kind == "hero":
        m.style(fill=c, stroke=INK, width=2).path(
            f"M {cx - 17},{cy - 8} Q {cx},{cy - 12} {cx + 17},{cy - 8} L {cx + 16},{cy + 1} Q {cx},{cy - 3} {cx - 16},{cy + 1} Z"
        )
        m.style(fill="#ffffff").ellipse(cx - 8, cy - 4, 3.5, 2.2).ellipse(cx + 8, cy - 4, 3.5, 2.2)
        dome(m, cx, cy, R + 1, shade(c, 0.9), lift=10, a0=200, a1=340)
    elif kind == "tiara":
        base = top + 7
        outline_style(m, "#cfd8dc", 2).poly([(cx - 15, base), (cx - 10, base - 7), (cx - 5, base - 4), (cx, base - 14), (cx + 5, base - 4), (cx + 10, base - 7), (cx + 15, base)])
        outline_style(m, c, 1.5).poly([(cx, base - 20), (cx + 5, base - 13), (cx, base - 6), (cx - 5, base - 13)])
        m.style(fill="#ffffff").poly([(cx - 1, base - 16), (cx + 1.5, base - 13), (cx - 1, base - 10)])


def draw_rig_head(m, s):
    """The designed head scaled to the head collider, centred on the canvas, on a neck that
    reaches past the neck joint (the collider's lowest point) into the shoulders."""
    c = HEAD / 2
    m.style(stroke=INK, width=12 + 2 * OW).line(c, c, c, c + HEAD_RIG_R + NECK_BELOW)
    m.style(stroke=s["head"], width=12).line(c, c, c, c + HEAD_RIG_R + NECK_BELOW)
    m.push(c, c, 0, HEAD_K)
    m.raw(f"translate {-HEAD_DESIGN / 2},{-HEAD_DESIGN / 2}")
    draw_head(m, s)
    m.pop()


def draw_head(m, s, cx=HEAD_DESIGN / 2, cy=HEAD_DESIGN / 2):
    if s["hat"]:
        draw_hat(m, s["hat"], s["hatc"], cx, cy, back=True)
    m.style(fill=s["head"], stroke=INK, width=OW).circle(cx, cy, HEAD_R)
    # soft lower shade keeps the flat head round
    m.style(fill=f"rgba(38,35,58,0.10)").ellipse(cx + 3, cy + 8, HEAD_R - 6, HEAD_R - 12, 0, 180)
    m.style(fill="rgba(255,255,255,0.55)").ellipse(cx - 8, cy - 11, 5, 3)
    if s["eyes"]:
        draw_eyes(m, s["eyes"], cx, cy)
    draw_extras(m, [e for e in s["extras"] if e not in ("sunglasses", "glasses", "monocle", "eyepatch")], cx, cy)
    if s["mouth"]:
        draw_mouth(m, s["mouth"], cx, cy)
    draw_extras(m, [e for e in s["extras"] if e in ("sunglasses", "glasses", "monocle", "eyepatch")], cx, cy)
    if s["hat"]:
        draw_hat(m, s["hat"], s["hatc"], cx, cy, back=False)


# ---- body parts ----------------------------------------------------------------------------


def limb_colours(s):
    c = s["limb"]
    return c, mix(c, "#ffffff", 0.35)


def draw_torso(m, s):
    cx, cy = TORSO_W / 2, TORSO_H / 2
    y0, y1 = cy - TORSO_HALF, cy + TORSO_HALF
    sx, sy = SHOULDER
    hx, hy = HIP
    # One silhouette: the stick, a shoulder bar the arms hang from, a hip bar for the legs,
    # and the neck that reaches up into the head.
    neck = (cx, cy - NECK_TOP, cx, cy - TORSO_HALF)
    sticks = [(cx, y0, cx, y1, 24), (cx - sx, cy - sy, cx + sx, cy - sy, 14), (cx - hx, cy - hy - 2, cx + hx, cy - hy - 2, 14)]
    m.style(stroke=INK, width=10 + 2 * OW).line(*neck)
    m.style(stroke=s["head"], width=10).line(*neck)
    for x0_, ya, x1_, yb, w in sticks:
        m.style(stroke=INK, width=w + 2 * OW).line(x0_, ya, x1_, yb)
    fill = s["torso"]
    for x0_, ya, x1_, yb, w in sticks:
        m.style(stroke=fill, width=w).line(x0_, ya, x1_, yb)
    p, pc = s["pattern"], s["pc"]
    x0, x1 = cx - 6.5, cx + 6.5
    if p == "stripes":
        for y in range(int(y0) + 8, int(y1) - 2, 9):
            m.style(stroke=pc, width=4, linecap="butt").line(x0, y, x1, y)
    elif p == "stripe1":
        m.style(stroke=pc, width=3, linecap="butt").line(cx, y0 - 4, cx, y1 + 4)
    elif p == "belt":
        m.style(stroke=pc, width=5, linecap="butt").line(x0, y1 - 8, x1, y1 - 8)
        m.style(fill="#ffd54f", stroke=INK, width=1).rect(cx - 2.5, y1 - 10.5, cx + 2.5, y1 - 5.5)
    elif p == "emblem":
        m.style(fill=pc, stroke=INK, width=1.5).circle(cx, y0 + 12, 4.5)
    elif p == "badge":
        m.style(fill=pc, stroke=INK, width=1.2).poly(star_points(cx + 2, y0 + 12, 4.6, 2.2))
    elif p == "dots":
        for dx, dy in ((-3, 8), (3, 18), (-3, 28), (3, 38)):
            m.style(fill=pc).circle(cx + dx, y0 + dy, 2.2)
    elif p == "tie":
        m.style(fill=pc, stroke=INK, width=1.2).poly([(cx - 2.5, y0 + 1), (cx + 2.5, y0 + 1), (cx + 3.5, y0 + 20), (cx, y0 + 25), (cx - 3.5, y0 + 20)])
    elif p == "buttons":
        for dy in (10, 20, 30):
            m.style(fill=pc).circle(cx, y0 + dy, 1.8)
    elif p == "vest":
        m.style(fill=pc).poly([(x0, y0 + 2), (cx - 1.5, y0 + 22), (cx - 1.5, y1 - 2), (x0, y1 - 2)])
        m.style(fill=pc).poly([(x1, y0 + 2), (cx + 1.5, y0 + 22), (cx + 1.5, y1 - 2), (x1, y1 - 2)])
        m.style(fill="#ffd54f", stroke=INK, width=1).poly(star_points(cx - 4, y0 + 26, 3, 1.4))
    elif p == "robe":
        m.style(stroke=pc, width=3, linecap="butt").line(cx, y0 - 3, cx, y1 + 3)
        m.style(stroke="#ffffff", width=4, linecap="butt").line(x0, y0 + 2, x1, y0 + 2)
    elif p == "stars":
        for dx, dy in ((-2, 10), (2, 24), (-2, 36)):
            m.style(fill=pc).poly(star_points(cx + dx, y0 + dy, 3.4, 1.4))
    elif p == "zip":
        m.style(stroke=pc, width=1.6).line(cx, y0 - 2, cx, y1 + 2)
        for y in range(int(y0), int(y1), 4):
            m.style(stroke=pc, width=1).line(cx - 1.6, y, cx + 1.6, y)
    elif p == "panel":
        m.style(fill="#37474f", stroke=INK, width=1).rrect(cx - 5, y0 + 6, cx + 5, y0 + 18, 2)
        m.style(fill=pc).circle(cx - 2, y0 + 10, 1.5)
        m.style(fill="#ff5252").circle(cx + 2, y0 + 10, 1.5)
        m.style(fill="#69f0ae").rect(cx - 3, y0 + 14, cx + 3, y0 + 16)
    elif p == "torn":
        m.style(fill=pc).poly([(x0, y1 - 6), (cx - 3, y1 - 12), (cx, y1 - 5), (cx + 3, y1 - 12), (x1, y1 - 6), (x1, y1 + 2), (x0, y1 + 2)])
        m.style(stroke="#5d4037", width=1.2).line(cx - 4, y0 + 10, cx + 4, y0 + 16)
    elif p == "reflect":
        for y in (y0 + 14, y1 - 12):
            m.style(stroke=pc, width=3.5, linecap="butt").line(x0, y, x1, y)
    elif p == "ribs":
        m.style(stroke=pc, width=1.8).line(cx, y0 - 2, cx, y1 - 4)
        for y in range(int(y0) + 4, int(y1) - 10, 6):
            m.style(stroke=pc, width=1.8).line(cx - 5, y + 1, cx + 5, y + 1)
    elif p == "belly":
        m.style(fill=pc).ellipse(cx, (y0 + y1) / 2 + 6, 4.5, 14)
    elif p == "scarf":
        m.style(stroke=pc, width=5, linecap="butt").line(x0 - 1, y0 + 1, x1 + 1, y0 + 1)
        m.style(fill=pc, stroke=INK, width=1).poly([(cx + 1, y0 + 2), (cx + 6, y0 + 2), (cx + 7, y0 + 18), (cx + 2, y0 + 17)])
    elif p == "gem":
        m.style(fill=pc, stroke="#26c6da", width=1.2).poly([(cx, y0 + 4), (cx + 5, y0 + 10), (cx, y0 + 18), (cx - 5, y0 + 10)])
    if p not in ("ribs",):
        m.style(stroke="rgba(255,255,255,0.35)", width=2.5).line(cx - 3.5, y0 + 2, cx - 3.5, y1 - 4)


def draw_limb(m, s, dims, lw, end=None):
    w, h, up, down = dims
    cx, cy = 10, h / 2
    y0, y1 = cy - up, cy + down
    c, hi = limb_colours(s)
    m.capsule(cx, y0, cx, y1, lw, c, outline=INK, ow=OW, highlight=hi)
    if end == "hand":
        glove = "#ffffff" if s["limb"] in ("#35324b", "#26242f", "#263238", "#2a2838") else s["head"]
        m.style(fill=glove, stroke=INK, width=2.5).circle(cx, y1 + 2, 6)
    elif end == "foot":
        m.style(fill="#3a3348", stroke=INK, width=2.5).path(
            f"M {cx - 7},{y1 + 1} Q {cx - 7},{y1 - 6} {cx},{y1 - 5} L {cx + 10},{y1 - 2} Q {cx + 16},{y1 + 2} {cx + 13},{y1 + 6} L {cx - 6},{y1 + 6} Z"
        )
        m.style(fill="#ffffff").rect(cx - 6, y1 + 3, cx + 13, y1 + 5)


def part_canvas(name):
    return {
        "head": (HEAD, HEAD),
        "body": (TORSO_W, TORSO_H),
        "upperArm": UPPER_ARM[:2],
        "lowerArm": LOWER_ARM[:2],
        "upperLeg": UPPER_LEG[:2],
        "lowerLeg": LOWER_LEG[:2],
        "dynamite": (36, 44),
        "fuse": (10, 60),
        "spark": (40, 40),
    }[name]


def part_pivot(name):
    """Pivot in canvas pixels (y down): on the joint axis, half-way up the canvas."""
    w, h = part_canvas(name)
    return (10, h / 2) if name == "lowerLeg" else (w / 2, h / 2)


def part_mvg(name, s):
    m = Mvg()
    if name == "head":
        draw_rig_head(m, s)
    elif name == "body":
        draw_torso(m, s)
    elif name == "upperArm":
        draw_limb(m, s, UPPER_ARM, 9)
    elif name == "lowerArm":
        draw_limb(m, s, LOWER_ARM, 8, end="hand")
    elif name == "upperLeg":
        draw_limb(m, s, UPPER_LEG, 10)
    elif name == "lowerLeg":
        draw_limb(m, s, LOWER_LEG, 10, end="foot")
    elif name == "dynamite":
        draw_dynamite(m)
    elif name == "fuse":
        m.style(stroke=INK, width=6).line(5, 4, 5, 58)
        m.style(stroke="#c8a26b", width=3).line(5, 4, 5, 58)
        for y in range(8, 58, 6):
            m.style(stroke="#8d6e47", width=1.2).line(3.6, y, 6.4, y + 2.5)
    elif name == "spark":
        draw_spark(m, 20, 20, 1.0)
    return m


def draw_dynamite(m):
    for i, x in enumerate((8, 18, 28)):
        m.style(fill="#e53935", stroke=INK, width=2.5).rrect(x - 5, 6, x + 5, 40, 3)
        m.style(fill="rgba(255,255,255,0.35)").rect(x - 3, 9, x - 1.5, 37)
    m.style(fill="#c9b28a", stroke=INK, width=2).rect(2, 17, 34, 24)
    m.style(fill="#ffd54f").circle(18, 6, 2.5)


def draw_spark(m, cx, cy, k):
    m.style(fill="rgba(255,200,60,0.35)").circle(cx, cy, 17 * k)
    m.style(fill="#ffb300", stroke="#e65100", width=1.5).poly(star_points(cx, cy, 15 * k, 6 * k, 8, -90))
    m.style(fill="#fff59d").poly(star_points(cx, cy, 9 * k, 4 * k, 8, -67.5))
    m.style(fill="#ffffff").circle(cx, cy, 3 * k)


# ---- composed figure (gallery thumbnail, menus) --------------------------------------------


def place(m, name, s, x, y, rot=0, scale=1.0):
    """Draw part `name` with its pivot at (x, y), turned by rot degrees."""
    px, py = part_pivot(name)
    m.push(x, y, rot, scale)
    m.raw(f"translate {-px},{-py}")
    m.extend(part_mvg(name, s))
    m.pop()


def limb_chain(m, s, upper, lower, jx, jy, a_up, a_low, scale):
    """Two-segment limb hanging from joint (jx, jy); angles in degrees, 0 = straight down."""
    u = {"upperArm": UPPER_ARM, "upperLeg": UPPER_LEG}[upper]
    l = {"lowerArm": LOWER_ARM, "lowerLeg": LOWER_LEG}[lower]

    def along(x, y, a, d):
        r = math.radians(a)
        return x - math.sin(r) * d * scale, y + math.cos(r) * d * scale

    cx, cy = along(jx, jy, a_up, u[2])
    place(m, upper, s, cx, cy, a_up, scale)
    kx, ky = along(jx, jy, a_up, u[2] + u[3])
    lx, ly = along(kx, ky, a_low, l[2])
    place(m, lower, s, lx, ly, a_low, scale)


def figure(m, s, x, y, scale=1.0, pose="wave"):
    """Whole figure with the torso centre at (x, y), as the rig holds it together."""
    sx, sy = SHOULDER
    hx, hy = HIP
    # (left arm, right arm) as seen; 0 = hanging straight down, positive turns the limb outward
    # on the left side
    arms = {"wave": ((20, 8), (-135, -165)), "stand": ((12, 4), (-12, -4)), "cheer": ((140, 165), (-140, -165))}[pose]
    legs = ((8, 2), (-8, -2))
    for side, (a_up, a_low) in zip((-1, 1), legs):
        limb_chain(m, s, "upperLeg", "lowerLeg", x + side * hx * scale, y - hy * scale, a_up, a_low, scale)
    place(m, "body", s, x, y, 0, scale)
    for side, (a_up, a_low) in zip((-1, 1), arms):
        limb_chain(m, s, "upperArm", "lowerArm", x + side * sx * scale, y - sy * scale, a_up, a_low, scale)
    place(m, "head", s, x, y - 78 * scale, 0, scale)


def shortcut(i):
    m = Mvg()
    figure(m, skin(i), 64, 68, 0.4, "wave")
    render(f"Man/man{i}/shortcut.png", 128, 128, m)


def skin_part(i, name):
    w, h = part_canvas(name)
    px, py = part_pivot(name)
    render(f"Man/man{i}/{name}.png", w, h, part_mvg(name, skin(i)), pivot=(px / w, 1 - py / h))


def add_jobs(jobs: Jobs):
    for i in range(40):
        for name in PARTS:
            jobs.add(skin_part, i, name)
        jobs.add(shortcut, i)
