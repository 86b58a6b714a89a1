"""Menus, dialogs and HUD: frames, buttons, icons, stars, coins, cells, the prize wheel, the
pointing hand and the logo. No sprite carries words (texts are localized at run time); only
numbers on the prize wheel and the game's name on the logo are drawn in."""

import math

from draw import INK, Mvg, font_file, mix, render, shade, star_points
from figure import draw_spark, figure, skin

BUTTONS = {
    "green": "#5fd35a",
    "blue": "#3ea7f5",
    "orange": "#ff9f2e",
    "red": "#f2544b",
    "yellow": "#ffd23f",
    "purple": "#9b6cf0",
    "grey": "#b0bec5",
}
CREAM = "#fff8ec"
GOLD = "#ffc928"
WHITE = "#ffffff"


# ---- frames and buttons --------------------------------------------------------------------


def panel():
    m = Mvg()
    m.style(fill="rgba(38,35,58,0.35)").rrect(6, 12, 186, 188, 38)
    m.style(fill=CREAM, stroke=INK, width=4).rrect(4, 4, 188, 182, 38)
    m.style(fill="none", stroke="#f1dfc0", width=3).rrect(14, 14, 178, 172, 28)
    render("Sprites/UI/panel.png", 192, 192, m, border=(56, 56, 56, 56))


def panel_header():
    m = Mvg()
    c = "#ff7a45"
    m.style(fill=shade(c, 0.7), stroke=INK, width=3).poly([(4, 30), (36, 30), (36, 80), (4, 80), (18, 55)])
    m.style(fill=shade(c, 0.7), stroke=INK, width=3).poly([(316, 30), (284, 30), (284, 80), (316, 80), (302, 55)])
    m.style(fill=c, stroke=INK, width=4).rrect(22, 6, 298, 70, 16)
    m.style(fill=shade(c, 1.2)).rrect(30, 12, 290, 28, 8)
    render("Sprites/UI/panel_header.png", 320, 88, m, border=(60, 30, 60, 30))


def panel_inner():
    m = Mvg()
    m.style(fill="#e3f2fd", stroke="#9cc6ea", width=3).rrect(3, 3, 93, 93, 20)
    render("Sprites/UI/panel_inner.png", 96, 96, m, border=(26, 26, 26, 26))


def card(rel, fill, edge, w=160, h=160, r=26, glow=None, border=(40, 40, 40, 40)):
    m = Mvg()
    if glow:
        m.style(fill=glow).rrect(0, 0, w, h, r + 4)
    m.style(fill="rgba(38,35,58,0.28)").rrect(5, 10, w - 5, h - 2, r)
    m.style(fill=fill, stroke=edge, width=4).rrect(5, 5, w - 5, h - 8, r)
    m.style(fill=shade(fill, 1.08)).rrect(12, 11, w - 12, 11 + (h - 20) * 0.28, r - 8)
    render(rel, w, h, m, border=border)


def button(name, c, w=192, h=96):
    m = Mvg()
    r = 32
    m.style(fill="rgba(38,35,58,0.3)").rrect(4, 12, w - 4, h - 1, r)
    m.style(fill=shade(c, 0.72), stroke=INK, width=4).rrect(4, 4, w - 4, h - 6, r)
    m.style(fill=c).rrect(8, 7, w - 8, h - 16, r - 5)
    m.style(fill=shade(c, 1.25)).rrect(18, 12, w - 18, 30, 9)
    render(f"Sprites/UI/button_{name}.png", w, h, m, border=(40, 44, 40, 36))


def round_button(name, c, size=112, icon=None, rel=None):
    m = Mvg()
    k = size / 2
    m.style(fill="rgba(38,35,58,0.3)").circle(k, k + 6, k - 4)
    m.style(fill=shade(c, 0.72), stroke=INK, width=4).circle(k, k, k - 6)
    m.style(fill=c).circle(k, k - 4, k - 11)
    m.style(fill=shade(c, 1.25)).ellipse(k, k - k * 0.5, k * 0.52, k * 0.18)
    if icon:
        m.push(k - 32 * 1.1, k - 4 - 32 * 1.1, 0, 1.1)
        m.extend(icon)
        m.pop()
    render(rel or f"Sprites/UI/button_round_{name}.png", size, size, m)


# ---- icons (64 x 64, white glyph on a dark outline: readable on any button) ----------------


def stroke_glyph(m, draw, w):
    m.style(stroke=INK, width=w + 6)
    draw(m)
    m.style(stroke=WHITE, width=w)
    draw(m)


def filled(m, fill=WHITE, ow=3):
    return m.style(fill=fill, stroke=INK, width=ow)


def icon(kind):
    m = Mvg()
    if kind == "play":
        filled(m).poly([(22, 14), (50, 32), (22, 50)])
    elif kind == "pause":
        filled(m).rrect(16, 14, 28, 50, 4).rrect(36, 14, 48, 50, 4)
    elif kind == "home":
        filled(m).poly([(32, 10), (56, 32), (49, 32), (49, 54), (15, 54), (15, 32), (8, 32)])
        m.style(fill=INK).rrect(27, 38, 37, 54, 3)
    elif kind in ("retry", "restore"):
        stroke_glyph(m, lambda g: g.arc(32, 33, 16, -50, 230, 20), 7)
        filled(m).poly([(38, 6), (54, 18), (36, 26)] if kind == "retry" else [(8, 30), (20, 46), (28, 30)])
        if kind == "restore":
            filled(m).poly([(38, 6), (54, 18), (36, 26)])
    elif kind == "next":
        stroke_glyph(m, lambda g: g.line(12, 32, 42, 32), 8)
        filled(m).poly([(34, 14), (54, 32), (34, 50)])
    elif kind == "back":
        stroke_glyph(m, lambda g: g.line(22, 32, 52, 32), 8)
        filled(m).poly([(30, 14), (10, 32), (30, 50)])
    elif kind == "skip":
        filled(m).poly([(10, 16), (32, 32), (10, 48)]).poly([(32, 16), (54, 32), (32, 48)])
    elif kind == "levels":
        for i in range(3):
            for j in range(3):
                filled(m, ow=2.5).rrect(10 + i * 16, 10 + j * 16, 22 + i * 16, 22 + j * 16, 3)
    elif kind == "settings":
        pts = []
        for i in range(32):
            r = 25 if (i // 2) % 2 == 0 else 18
            a = math.radians(i * 11.25 + 5.6)
            pts.append((32 + r * math.cos(a), 32 + r * math.sin(a)))
        filled(m).poly(pts)
        m.style(fill=INK).circle(32, 32, 7)
    elif kind == "close":
        stroke_glyph(m, lambda g: g.line(18, 18, 46, 46).line(46, 18, 18, 46), 8)
    elif kind == "plus":
        stroke_glyph(m, lambda g: g.line(32, 14, 32, 50).line(14, 32, 50, 32), 9)
    elif kind == "check":
        stroke_glyph(m, lambda g: g.polyline([(14, 34), (27, 46), (50, 18)]), 9)
    elif kind.startswith("sound"):
        filled(m).poly([(8, 24), (18, 24), (30, 12), (30, 52), (18, 40), (8, 40)])
        if kind == "sound_on":
            stroke_glyph(m, lambda g: g.arc(32, 32, 10, -45, 45, 8).arc(32, 32, 19, -50, 50, 10), 4)
        else:
            stroke_glyph(m, lambda g: g.line(38, 24, 54, 40).line(54, 24, 38, 40), 5)
    elif kind.startswith("music"):
        filled(m).ellipse(20, 46, 9, 7).ellipse(44, 40, 9, 7)
        filled(m).poly([(26, 46), (26, 14), (52, 8), (52, 40), (48, 40), (48, 16), (30, 20), (30, 46)])
        if kind == "music_off":
            m.style(stroke=INK, width=11).line(10, 10, 56, 56)
            m.style(stroke="#f2544b", width=5).line(10, 10, 56, 56)
    elif kind == "hint":
        filled(m).path("M 32,6 C 46,6 52,16 52,26 C 52,36 42,40 42,46 L 22,46 C 22,40 12,36 12,26 C 12,16 18,6 32,6 Z")
        filled(m).rrect(22, 46, 42, 56, 3)
        m.style(fill="#ffe066").ellipse(26, 20, 5, 7)
    elif kind == "video":
        filled(m).rrect(6, 18, 42, 48, 6)
        filled(m).poly([(42, 30), (58, 20), (58, 46), (42, 36)])
        m.style(fill="#f2544b").circle(15, 27, 3.5)
    elif kind == "shop":
        stroke_glyph(m, lambda g: g.polyline([(6, 12), (14, 12), (20, 40), (50, 40)]), 4)
        filled(m).poly([(16, 18), (56, 18), (50, 36), (20, 36)])
        filled(m).circle(22, 50, 5).circle(46, 50, 5)
    elif kind == "skins":
        filled(m).poly([(20, 10), (26, 14), (38, 14), (44, 10), (58, 20), (52, 30), (46, 26), (46, 54), (18, 54), (18, 26), (12, 30), (6, 20)])
        m.style(fill="#ff9f2e").poly(star_points(32, 34, 7, 3))
    elif kind == "language":
        filled(m).circle(32, 32, 23)
        m.style(fill="none", stroke=INK, width=2.5).ellipse(32, 32, 10, 23).line(9, 32, 55, 32).arc(32, 54, 30, 236, 304, 8).arc(32, 10, 30, 56, 124, 8)
    elif kind == "noads":
        filled(m).rrect(8, 14, 56, 48, 6)
        m.style(fill=INK).poly([(26, 22), (40, 31), (26, 40)])
        m.style(stroke=INK, width=11).line(8, 56, 56, 8)
        m.style(stroke="#f2544b", width=5).line(8, 56, 56, 8)
    elif kind == "gift":
        filled(m).rect(12, 28, 52, 56)
        filled(m).rect(8, 20, 56, 30)
        m.style(fill="#f2544b").rect(28, 20, 36, 56)
        filled(m, "#f2544b", 2.5).ellipse(24, 16, 8, 5).ellipse(40, 16, 8, 5)
    elif kind == "wheel":
        filled(m).circle(32, 32, 24)
        for i in range(8):
            a = math.radians(i * 45)
            col = "#f2544b" if i % 2 else "#3ea7f5"
            m.style(fill=col).poly([(32, 32), (32 + 20 * math.cos(a), 32 + 20 * math.sin(a)), (32 + 20 * math.cos(a + 0.785), 32 + 20 * math.sin(a + 0.785))])
        filled(m).circle(32, 32, 5)
    elif kind == "star":
        filled(m, GOLD).poly(star_points(32, 34, 26, 12))
    elif kind == "lock":
        draw_lock(m, 32, 34, 0.62)
    return m


ICONS = ["play", "pause", "home", "retry", "restore", "next", "back", "skip", "levels", "settings", "close", "plus",
         "check", "sound_on", "sound_off", "music_on", "music_off", "hint", "video", "shop", "skins", "language",
         "noads", "gift", "wheel", "star", "lock"]


def icon_file(kind):
    render(f"Sprites/UI/icon_{kind}.png", 64, 64, icon(kind))


# ---- stars, coins, badges ----------------------------------------------------------------


def star(rel, size, on):
    m = Mvg()
    k = size / 64
    c = size / 2
    if on:
        m.style(fill="#ff9f00", stroke=INK, width=3.5 * k).poly(star_points(c, c + 3 * k, 29 * k, 14 * k))
        m.style(fill=GOLD).poly(star_points(c, c + 1 * k, 24 * k, 11.5 * k))
        m.style(fill="#fff3b0").poly([(c - 6 * k, c - 10 * k), (c, c - 22 * k), (c + 2 * k, c - 8 * k)])
    else:
        m.style(fill="#7b8ba1", stroke=INK, width=3.5 * k).poly(star_points(c, c + 3 * k, 29 * k, 14 * k))
        m.style(fill="#5d6c82").poly(star_points(c, c + 4 * k, 22 * k, 10.5 * k))
    render(rel, size, size, m)


def coin_shape(m, cx, cy, r):
    m.style(fill="#e8a200", stroke=INK, width=max(2, r * 0.11)).circle(cx, cy + r * 0.08, r)
    m.style(fill=GOLD).circle(cx, cy, r * 0.86)
    m.style(fill="none", stroke="#f0a800", width=max(1.5, r * 0.08)).circle(cx, cy, r * 0.62)
    m.style(fill="#fff1a8").poly(star_points(cx, cy + r * 0.04, r * 0.42, r * 0.2))
    m.style(fill="rgba(255,255,255,0.7)").ellipse(cx - r * 0.42, cy - r * 0.4, r * 0.16, r * 0.26)


def coin(rel, size):
    m = Mvg()
    coin_shape(m, size / 2, size / 2 - size * 0.03, size * 0.44)
    render(rel, size, size, m)


def coin_pack(i):
    m = Mvg()
    w, h = 160, 128
    piles = {1: [(80, 80)], 2: [(60, 86), (100, 86), (80, 62)], 3: [(44, 92), (80, 92), (116, 92), (62, 68), (98, 68), (80, 44)]}
    if i == 4:
        draw_chest(m, 80, 74, 1.0, open_=True)
    else:
        for x, y in piles[i]:
            for k in range(3):
                coin_shape(m, x, y - k * 8, 22)
    render(f"Sprites/UI/coin_pack_{i}.png", w, h, m)


def badge():
    m = Mvg()
    m.style(fill="#f2544b", stroke=WHITE, width=4).circle(20, 20, 16)
    m.style(fill="none", stroke=INK, width=2).circle(20, 20, 18.5)
    render("Sprites/UI/badge.png", 40, 40, m)


def draw_lock(m, cx, cy, k=1.0):
    m.style(fill="none", stroke=INK, width=14 * k).arc(cx, cy - 8 * k, 16 * k, 180, 360, 14)
    m.style(fill="none", stroke="#b0bec5", width=7 * k).arc(cx, cy - 8 * k, 16 * k, 180, 360, 14)
    m.style(fill=GOLD, stroke=INK, width=4 * k).rrect(cx - 24 * k, cy - 8 * k, cx + 24 * k, cy + 28 * k, 8 * k)
    m.style(fill=INK).circle(cx, cy + 7 * k, 5 * k)
    m.style(fill=INK).rect(cx - 2 * k, cy + 8 * k, cx + 2 * k, cy + 18 * k)


def lock():
    m = Mvg()
    draw_lock(m, 32, 36, 1.0)
    render("Sprites/UI/lock.png", 64, 72, m)


def draw_chest(m, cx, cy, k=1.0, open_=False):
    wood, band = "#b9733a", GOLD
    if open_:
        m.style(fill="rgba(255,230,120,0.6)").ellipse(cx, cy - 26 * k, 44 * k, 22 * k)
        m.style(fill=shade(wood, 0.8), stroke=INK, width=3.5 * k).poly([(cx - 46 * k, cy - 18 * k), (cx - 40 * k, cy - 52 * k), (cx + 40 * k, cy - 52 * k), (cx + 46 * k, cy - 18 * k)])
        for x in (-24, 0, 24):
            coin_shape(m, cx + x * k, cy - 20 * k, 13 * k)
    m.style(fill=wood, stroke=INK, width=3.5 * k).rrect(cx - 46 * k, cy - 16 * k, cx + 46 * k, cy + 34 * k, 8 * k)
    if not open_:
        m.style(fill=shade(wood, 1.1), stroke=INK, width=3.5 * k).path(
            f"M {cx - 46 * k},{cy - 14 * k} Q {cx - 46 * k},{cy - 44 * k} {cx},{cy - 44 * k} Q {cx + 46 * k},{cy - 44 * k} {cx + 46 * k},{cy - 14 * k} Z"
        )
    for x in (-30, 30):
        m.style(fill=band, stroke=INK, width=2.5 * k).rect(cx + (x - 5) * k, cy - (16 if open_ else 42) * k, cx + (x + 5) * k, cy + 34 * k)
    m.style(fill=band, stroke=INK, width=2.5 * k).rrect(cx - 8 * k, cy - 22 * k, cx + 8 * k, cy - 2 * k, 3 * k)
    m.style(fill=INK).circle(cx, cy - 12 * k, 2.5 * k)


def chest(open_):
    m = Mvg()
    draw_chest(m, 64, 68, 1.1, open_)
    render(f"Sprites/UI/chest{'_open' if open_ else ''}.png", 128, 112, m)


def shine():
    m = Mvg()
    c = 128
    for i in range(12):
        a0, a1 = math.radians(i * 30), math.radians(i * 30 + 14)
        m.style(fill="rgba(255,244,180,0.55)").poly([(c, c), (c + 128 * math.cos(a0), c + 128 * math.sin(a0)), (c + 128 * math.cos(a1), c + 128 * math.sin(a1))])
    render("Sprites/UI/shine.png", 256, 256, m, post=["-channel", "A", "-blur", "0x3", "+channel"])


def hand():
    """White cartoon glove pointing up; the fingertip is the pivot, so the hand can be placed
    right on the object it points at."""
    m = Mvg()
    m.push(48, 56, -18)
    m.raw("translate -48,-56")
    m.style(fill=WHITE, stroke=INK, width=4).rrect(28, 6, 46, 62, 9)
    m.style(fill=WHITE, stroke=INK, width=4).path("M 24,52 Q 22,98 40,100 L 70,100 Q 84,98 84,74 L 84,52 Q 84,44 76,44 Q 70,44 68,50 Q 66,40 58,40 Q 50,40 48,48 L 46,52 Z")
    m.style(fill=WHITE, stroke=INK, width=4).path("M 28,60 Q 14,56 12,66 Q 12,74 26,82 Z")
    m.style(stroke=INK, width=3).line(58, 48, 58, 62).line(70, 52, 70, 64)
    m.style(fill="#3ea7f5", stroke=INK, width=4).rrect(34, 96, 80, 110, 4)
    m.style(fill="rgba(38,35,58,0.12)").ellipse(60, 84, 16, 8)
    m.pop()
    render("Sprites/UI/hand.png", 96, 112, m, pivot=(22 / 96, 1 - 11 / 112))


def spinner():
    m = Mvg()
    for i in range(8):
        a = math.radians(-90 + i * 45)
        alpha = 0.25 + 0.75 * i / 7
        m.style(fill=f"rgba(255,255,255,{alpha:.2f})", stroke=f"rgba(38,35,58,{alpha:.2f})", width=2).circle(48 + 34 * math.cos(a), 48 + 34 * math.sin(a), 7 + i * 0.5)
    render("Sprites/UI/spinner.png", 96, 96, m)


def plain():
    m = Mvg()
    m.style(fill=WHITE).rect(0, 0, 8, 8)
    render("Sprites/UI/white.png", 8, 8, m, border=(2, 2, 2, 2))
    m = Mvg()
    m.style(fill=WHITE).rrect(0, 0, 64, 64, 20)
    render("Sprites/UI/rounded_white.png", 64, 64, m, border=(24, 24, 24, 24))
    m = Mvg()
    m.style(fill=WHITE).circle(32, 32, 31)
    render("Sprites/UI/circle_white.png", 64, 64, m)


def bar(rel, fill, edge, w=256, h=28):
    m = Mvg()
    r = h / 2 - 1
    m.style(fill=fill, stroke=edge, width=3).rrect(2, 2, w - 2, h - 2, r)
    m.style(fill=shade(fill, 1.25)).rrect(8, 6, w - 8, 6 + h * 0.18, 3)
    render(rel, w, h, m, border=(int(h / 2) + 2, int(h / 2), int(h / 2) + 2, int(h / 2)))


def hud_bomb():
    m = Mvg()
    m.style(fill="#37474f", stroke=INK, width=3).circle(26, 32, 20)
    m.style(fill="#607d8b", stroke=INK, width=2.5).rect(30, 8, 42, 16)
    m.style(stroke="#c8a26b", width=3).path("M 36,8 Q 40,0 48,4")
    m.style(fill="rgba(255,255,255,0.55)").ellipse(18, 24, 5, 7)
    render("Sprites/UI/hud_bomb.png", 56, 56, m)


def hud_spark():
    m = Mvg()
    draw_spark(m, 24, 24, 1.15)
    render("Sprites/UI/hud_spark.png", 48, 48, m)


# ---- cells -----------------------------------------------------------------------------------


def level_cell(locked):
    m = Mvg()
    w, h = 160, 184
    fill = "#dfe6ee" if locked else WHITE
    m.style(fill="rgba(38,35,58,0.28)").rrect(5, 12, w - 5, h - 2, 24)
    m.style(fill=fill, stroke=INK, width=4).rrect(5, 5, w - 5, h - 8, 24)
    m.style(fill="#b8c4d0" if locked else "#bfe6ff", stroke="#8aa0b4" if locked else "#7cc0ea", width=3).rrect(16, 16, w - 16, 116, 14)
    render(f"Sprites/UI/level_cell{'_locked' if locked else ''}.png", w, h, m)


def level_thumb_placeholder():
    m = Mvg()
    w, h = 128, 96
    m.style(fill="#9fdcff").rrect(0, 0, w, h, 12)
    m.style(fill="#2ea8f0").rect(0, 66, w, h - 6)
    m.style(fill="#2ea8f0").rrect(0, 70, w, h, 12)
    m.style(stroke="#e8f8ff", width=3).polyline([(x, 66 + 3 * math.sin(x / 10)) for x in range(0, w + 1, 4)])
    m.style(stroke="#8a6236", width=3).line(64, 0, 64, 22)
    figure(m, skin(0), 64, 44, 0.3, "cheer")
    render("Sprites/UI/level_thumb_placeholder.png", w, h, m)


# ---- prize wheel ---------------------------------------------------------------------------

# Sector i covers the i-th eighth counter-clockwise from 12 o'clock: turning the wheel
# clockwise by 45 * i + 22.5 degrees brings sector i's middle under the pointer at the top.
WHEEL_PRIZES = [("coin", "200"), ("coin", "300"), ("hint", "1"), ("coin", "500"), ("coin", "700"), ("hint", "3"), ("coin", "1000"), ("skin", "")]
WHEEL_COLOURS = ["#ff7a45", "#ffd23f", "#5fd35a", "#3ea7f5", "#ff7a45", "#9b6cf0", "#ffd23f", "#f2544b"]


def sector_angle(i):
    """Screen angle (degrees, 0 = +x, clockwise positive) of sector i's middle."""
    return -90 - (45 * i + 22.5)


def wheel(prizes):
    m = Mvg()
    c, R = 240, 222
    m.style(fill="#c2185b", stroke=INK, width=5).circle(c, c, R + 14)
    for i in range(8):
        mid = sector_angle(i)
        pts = [(c, c)] + [(c + R * math.cos(math.radians(mid - 22.5 + 45 * t / 12)), c + R * math.sin(math.radians(mid - 22.5 + 45 * t / 12))) for t in range(13)]
        m.style(fill=WHEEL_COLOURS[i], stroke=INK, width=3).poly(pts)
    for i in range(16):
        a = math.radians(i * 22.5)
        m.style(fill="#fff59d" if i % 2 else WHITE, stroke=INK, width=2).circle(c + (R + 7) * math.cos(a), c + (R + 7) * math.sin(a), 5)
    if prizes:
        for i, (kind, label) in enumerate(WHEEL_PRIZES):
            mid = sector_angle(i)
            rot = mid + 90
            m.push(c + 150 * math.cos(math.radians(mid)), c + 150 * math.sin(math.radians(mid)), rot)
            if kind == "coin":
                coin_shape(m, 0, -14, 22)
            elif kind == "hint":
                m.push(-26, -40, 0, 0.8)
                m.extend(icon("hint"))
                m.pop()
            if label:
                m.text(0, 42, label, 30, WHITE, stroke=INK, width=7)
            m.pop()
    render(f"Sprites/UI/wheel{'_prizes' if prizes else ''}.png", 480, 480, m)


def wheel_pointer():
    m = Mvg()
    m.style(fill="#f2544b", stroke=INK, width=4).path("M 32,76 L 8,30 Q 4,6 32,4 Q 60,6 56,30 Z")
    m.style(fill=WHITE, stroke=INK, width=2.5).circle(32, 26, 9)
    render("Sprites/UI/wheel_pointer.png", 64, 80, m, pivot=(0.5, 4 / 80))


def wheel_hub():
    m = Mvg()
    m.style(fill="#c2185b", stroke=INK, width=4).circle(56, 56, 50)
    m.style(fill=GOLD, stroke=INK, width=3).circle(56, 56, 38)
    m.style(fill="#fff3b0").poly(star_points(56, 58, 24, 11))
    render("Sprites/UI/wheel_hub.png", 112, 112, m)


# ---- logo and section pictures -------------------------------------------------------------


def logo():
    m = Mvg()
    w, h = 640, 320
    font = font_file()
    # splash under the title
    m.style(fill="#2ea8f0", stroke=INK, width=5).path(
        "M 60,262 C 110,230 150,250 190,232 C 230,214 270,250 320,236 C 370,222 410,252 450,232 C 490,214 530,246 580,262 "
        "C 560,296 460,306 320,306 C 180,306 80,296 60,262 Z"
    )
    for x, y, r in ((110, 222, 10), (540, 214, 12), (250, 206, 7), (400, 202, 8)):
        m.style(fill="#4fc3f7", stroke=INK, width=3).circle(x, y, r)
    m.text(320, 128, "SPLASH", 118, "#ffd23f", stroke=INK, width=18, font=font)
    m.text(320, 128, "SPLASH", 118, "#ffd23f", font=font)
    m.text(320, 236, "DOWN", 110, "#4fc3f7", stroke=INK, width=18, font=font)
    m.text(320, 236, "DOWN", 110, "#e8f8ff", font=font)
    # the fuse that runs into the title
    m.style(stroke=INK, width=9).path("M 590,40 Q 620,80 600,112")
    m.style(stroke="#c8a26b", width=4).path("M 590,40 Q 620,80 600,112")
    draw_spark(m, 588, 36, 1.4)
    render("Sprites/UI/logo.png", w, h, m)


def section_picture(name):
    m = Mvg()
    w, h = 560, 280
    sky = {"fall": ("#7fd3ff", "#d4f1ff"), "seesaw": ("#ffb36b", "#ffe6b0"), "sliderA": ("#2b3a6e", "#7d84c4"),
           "fan": ("#3fc1c9", "#d9fbf4"), "catapult": ("#c3508f", "#ffc58f"), "shower": ("#5d7189", "#c9d4df"),
           "soon": ("#9aa6c8", "#d6dcef")}[name]
    m.style(fill=sky[1]).rrect(0, 0, w, h, 28)
    m.style(fill=sky[0]).rrect(0, 0, w, h * 0.55, 28)
    m.style(fill=mix(sky[0], sky[1], 0.5)).rect(0, h * 0.4, w, h * 0.6)
    m.style(fill="#2ea8f0").rect(0, 206, w, h - 28)
    m.style(fill="#1668c9").rrect(0, 240, w, h, 28)
    m.style(stroke="#e8f8ff", width=5).polyline([(x, 206 + 5 * math.sin(x / 22)) for x in range(0, w + 1, 6)])
    if name == "fall":
        for x, y in ((110, 60), (420, 90)):
            for dx, r in ((-26, 20), (0, 28), (26, 20)):
                m.style(fill=WHITE).circle(x + dx, y, r)
        m.style(stroke="#8a6236", width=5).line(280, 0, 280, 40)
        figure(m, skin(0), 280, 100, 0.9, "cheer")
        for x, y, r in ((240, 196, 8), (320, 192, 10), (200, 200, 6)):
            m.style(fill="#4fc3f7", stroke=INK, width=2).circle(x, y, r)
    elif name == "seesaw":
        m.style(fill="#ffe066").circle(460, 70, 36)
        m.style(fill="#78909c", stroke=INK, width=3).poly([(200, 150), (236, 206), (164, 206)])
        m.push(200, 148, -14)
        m.style(fill="#c98a4b", stroke=INK, width=4).rrect(-150, -10, 150, 10, 8)
        m.pop()
        m.style(fill="#8d8d99", stroke=INK, width=3).circle(330, 104, 22)
        figure(m, skin(1), 80, 112, 0.75, "cheer")
    elif name == "sliderA":
        m.style(fill="#f5f1d3").circle(470, 60, 34)
        # A shuttle on its track, carrying the figure over the water.
        m.style(stroke="#c9d2ff", width=4).line(90, 150, 470, 150)
        for x in (90, 470):
            m.style(fill="#c9d2ff", stroke=INK, width=3).circle(x, 150, 9)
        m.style(fill="#9aa3ad", stroke=INK, width=4).rrect(230, 140, 370, 160, 8)
        m.style(stroke=INK, width=4).path("M 210,150 l -26,-8 M 210,150 l -26,8")
        figure(m, skin(2), 300, 92, 0.5, "cheer")
        m.style(fill="#3e57c9", stroke=INK, width=3).circle(120, 186, 16)
    elif name == "fan":
        # A fan on the left blows the figure off its ledge towards the water.
        m.style(fill="#78909c", stroke=INK, width=4).rrect(40, 96, 70, 200, 6)
        m.style(fill="#cfd8dc", stroke=INK, width=4).circle(70, 100, 44)
        for a in (0, 120, 240):
            m.push(70, 100, a)
            m.style(fill="#4fc3f7", stroke=INK, width=3).ellipse(0, -22, 12, 22, 0, 360)
            m.pop()
        for y in (70, 100, 130):
            m.style(stroke="#ffffff", width=5).path(f"M 130,{y} Q 200,{y - 14} 260,{y} T 390,{y}")
        m.style(fill="#8d6e63", stroke=INK, width=4).rect(330, 166, 440, 182)
        figure(m, skin(3), 380, 98, 0.5, "cheer")
    elif name == "catapult":
        # A catapult arm throws the figure in an arc over to the water.
        m.style(fill="#6d4c41", stroke=INK, width=4).poly([(90, 206), (130, 150), (170, 206)])
        m.push(130, 150, -28)
        m.style(fill="#c98a4b", stroke=INK, width=4).rrect(-110, -9, 40, 9, 6)
        m.pop()
        m.style(stroke="#ffffff", width=4).path("M 60,110 Q 240,-10 400,150")
        figure(m, skin(4), 400, 110, 0.5, "cheer")
        m.style(fill="#ff6b6b", stroke=INK, width=3).ellipse(250, 70, 22, 28, 0, 360)
        m.style(stroke=INK, width=2).line(250, 98, 250, 130)
    elif name == "shower":
        # A rain cloud over the figure's head: the dry ground is where it must get wet.
        for dx, r in ((-40, 30), (0, 42), (40, 30)):
            m.style(fill="#eceff1", stroke=INK, width=4).circle(290 + dx, 66, r)
        m.style(fill="#eceff1").rect(250, 62, 330, 100)
        for x in range(250, 340, 18):
            m.style(stroke="#4fc3f7", width=5).line(x, 112, x - 8, 140)
        m.style(fill="#8d8d99", stroke=INK, width=3).circle(120, 120, 20)
        m.style(fill="#8d8d99", stroke=INK, width=3).circle(470, 90, 14)
        figure(m, skin(5), 290, 186, 0.42, "cheer")
    else:
        m.text(w / 2, 170, "?", 150, WHITE, stroke=INK, width=14)
        m.text(w / 2, 170, "?", 150, WHITE)
    m.style(fill="none", stroke=INK, width=6).rrect(3, 3, w - 3, h - 3, 26)
    render(f"Sprites/Section/{name}.png", w, h, m)


def toggle(rel, c, glyph):
    round_button("", c, 112, icon(glyph), rel)


def add_jobs(jobs):
    for fn in (panel, panel_header, panel_inner, badge, lock, shine, hand, spinner, plain, hud_bomb, hud_spark,
               level_thumb_placeholder, wheel_pointer, wheel_hub, logo):
        jobs.add(fn)
    for name, c in BUTTONS.items():
        jobs.add(button, name, c)
        jobs.add(round_button, name, c)
    for k in ICONS:
        jobs.add(icon_file, k)
    jobs.add(toggle, "Sprites/UI/btn_sound_on.png", BUTTONS["green"], "sound_on")
    jobs.add(toggle, "Sprites/UI/btn_sound_off.png", BUTTONS["grey"], "sound_off")
    jobs.add(toggle, "Sprites/UI/btn_music_on.png", BUTTONS["green"], "music_on")
    jobs.add(toggle, "Sprites/UI/btn_music_off.png", BUTTONS["grey"], "music_off")
    jobs.add(toggle, "Sprites/UI/btn_pause.png", BUTTONS["blue"], "pause")
    jobs.add(toggle, "Sprites/UI/btn_hint.png", BUTTONS["yellow"], "hint")
    jobs.add(toggle, "Sprites/UI/btn_skip.png", BUTTONS["orange"], "skip")
    jobs.add(toggle, "Sprites/UI/btn_close.png", BUTTONS["red"], "close")
    jobs.add(star, "Sprites/UI/star_on.png", 64, True)
    jobs.add(star, "Sprites/UI/star_off.png", 64, False)
    jobs.add(star, "Sprites/UI/star_big_on.png", 160, True)
    jobs.add(star, "Sprites/UI/star_big_off.png", 160, False)
    jobs.add(star, "Sprites/UI/star_hud_on.png", 44, True)
    jobs.add(star, "Sprites/UI/star_hud_off.png", 44, False)
    jobs.add(coin, "Sprites/UI/coin.png", 64)
    jobs.add(coin, "Sprites/UI/coin_small.png", 32)
    for i in (1, 2, 3, 4):
        jobs.add(coin_pack, i)
    jobs.add(chest, False)
    jobs.add(chest, True)
    jobs.add(level_cell, False)
    jobs.add(level_cell, True)
    jobs.add(wheel, False)
    jobs.add(wheel, True)
    jobs.add(card, "Sprites/UI/card.png", WHITE, INK)
    jobs.add(card, "Sprites/UI/skin_cell_normal.png", "#dfe6ee", INK, 160, 184)
    jobs.add(card, "Sprites/UI/skin_cell_unlocked.png", "#d8f0ff", INK, 160, 184)
    jobs.add(card, "Sprites/UI/skin_cell_inuse.png", "#dcf8d2", "#2e7d32", 160, 184, glow="rgba(95,211,90,0.6)")
    jobs.add(card, "Sprites/UI/daily_cell_claimed.png", "#cfd8dc", "#78909c", 150, 176)
    jobs.add(card, "Sprites/UI/daily_cell_can.png", "#fff2b3", INK, 150, 176, glow="rgba(255,201,40,0.7)")
    jobs.add(card, "Sprites/UI/daily_cell_future.png", WHITE, INK, 150, 176)
    jobs.add(card, "Sprites/UI/section_tile.png", WHITE, INK, 640, 320, 36, border=(60, 60, 60, 60))
    jobs.add(bar, "Sprites/UI/progress_bg.png", "#37474f", INK)
    jobs.add(bar, "Sprites/UI/progress_fill.png", "#5fd35a", "#2e7d32")
    jobs.add(bar, "Sprites/UI/time_bar_bg.png", "#26324a", INK, 320, 40)
    jobs.add(bar, "Sprites/UI/time_bar_fill.png", "#ff9f2e", "#c25e00", 320, 40)
    for name in ("fall", "seesaw", "sliderA", "fan", "catapult", "shower", "soon"):
        jobs.add(section_picture, name)
