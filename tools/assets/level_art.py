"""Level pieces: ropes, pins, blocks, water, props. Drawn at 100 px per world unit.

Sliced sprites keep their decoration in the border so a 9-slice stretch never smears it;
tiled sprites repeat seamlessly in the direction noted in the manifest.
"""

import math

from draw import INK, Mvg, mix, render, shade, star_points

WATER = "#2ea8f0"
WATER_DEEP = "#1668c9"
FOAM = "#e8f8ff"


def block(m, x0, y0, x1, y1, fill, r=8, ow=3, lip=0.12):
    """Flat cartoon block: outline, body, lighter top band, darker bottom lip."""
    m.style(fill=fill, stroke=INK, width=ow).rrect(x0, y0, x1, y1, r)
    h = y1 - y0
    m.style(fill=shade(fill, 1.18)).rrect(x0 + ow, y0 + ow, x1 - ow, y0 + ow + max(3, h * 0.16), max(1, r - 3))
    m.style(fill=shade(fill, 0.82)).rrect(x0 + ow, y1 - ow - max(3, h * lip), x1 - ow, y1 - ow, max(1, r - 3))
    return m


def rope_segment():
    m = Mvg()
    m.capsule(7, 4, 7, 24, 8, "#c99a5b", outline=INK, ow=2.5)
    for y in (6, 12, 18, 24):
        m.style(stroke="#8a6236", width=1.6).line(4, y, 10, y - 5)
    render("Sprites/Level/rope_segment.png", 14, 28, m)


def rope_anchor():
    m = Mvg()
    m.style(fill="#9aa6b2", stroke=INK, width=3).circle(16, 16, 11)
    m.style(fill="#cfd8dc").circle(13, 13, 4)
    m.style(stroke=shade("#9aa6b2", 0.7), width=2.5).line(11, 16, 21, 16)
    render("Sprites/Level/rope_anchor.png", 32, 32, m)


def hook():
    m = Mvg()
    m.style(stroke=INK, width=9).path("M 16,2 L 16,28 Q 16,42 26,40 Q 32,38 31,30")
    m.style(stroke="#b0bec5", width=4.5).path("M 16,2 L 16,28 Q 16,42 26,40 Q 32,38 31,30")
    render("Sprites/Level/hook.png", 40, 48, m)


def pin():
    m = Mvg()
    m.capsule(14, 34, 14, 134, 8, "#c7d0d8", outline=INK, ow=2.5, highlight="#ffffff")
    m.style(fill="#e53935", stroke=INK, width=3).circle(14, 18, 12)
    m.style(fill="#ff8a80").circle(10, 14, 4)
    render("Sprites/Level/pin.png", 28, 140, m)


def pin_horizontal():
    m = Mvg()
    m.capsule(34, 14, 134, 14, 8, "#c7d0d8", outline=INK, ow=2.5, highlight="#ffffff")
    m.style(fill="#e53935", stroke=INK, width=3).circle(18, 14, 12)
    m.style(fill="#ff8a80").circle(14, 10, 4)
    render("Sprites/Level/pin_horizontal.png", 140, 28, m)


def bar(name, fill, w=160, h=32):
    m = Mvg()
    block(m, 2, 2, w - 2, h - 2, fill, r=10)
    render(f"Sprites/Level/{name}.png", w, h, m, border=(16, 14, 16, 14))


def wood(name, w, h, border):
    m = Mvg()
    c = "#c98a4b"
    block(m, 2, 2, w - 2, h - 2, c, r=8)
    for i in range(1, 4):
        y = 2 + (h - 4) * i / 4
        m.style(stroke=shade(c, 0.8), width=1.5).line(12, y, w - 12, y)
    for x, y in ((10, 10), (w - 10, 10), (10, h - 10), (w - 10, h - 10)):
        if h > 30:
            m.style(fill="#8d5a2b", stroke=INK, width=1).circle(x, y, 2.5)
    render(f"Sprites/Level/{name}.png", w, h, m, border=border)


def stone():
    m = Mvg()
    c = "#9aa3ad"
    block(m, 2, 2, 94, 94, c, r=10)
    m.style(stroke=shade(c, 0.8), width=2).polyline([(20, 30), (34, 40), (30, 56)]).polyline([(62, 64), (74, 70)])
    render("Sprites/Level/block_stone.png", 96, 96, m, border=(22, 22, 22, 22))


def metal():
    m = Mvg()
    c = "#8fa3b6"
    block(m, 2, 2, 94, 94, c, r=6)
    for x, y in ((12, 12), (84, 12), (12, 84), (84, 84)):
        m.style(fill=shade(c, 1.3), stroke=INK, width=1.5).circle(x, y, 4)
    m.style(stroke="rgba(255,255,255,0.4)", width=3).line(26, 70, 70, 26)
    render("Sprites/Level/block_metal.png", 96, 96, m, border=(20, 20, 20, 20))


def crate():
    m = Mvg()
    c = "#d19a5a"
    block(m, 2, 2, 62, 62, c, r=5)
    m.style(fill="none", stroke=shade(c, 0.7), width=3).rect(9, 9, 55, 55)
    m.style(stroke=shade(c, 0.7), width=4).line(11, 11, 53, 53).line(53, 11, 11, 53)
    render("Sprites/Level/crate.png", 64, 64, m)


def brick_wall():
    m = Mvg()
    c = "#d9704f"
    m.style(fill=shade(c, 0.7)).rect(0, 0, 128, 128)
    for row in range(4):
        y = row * 32
        off = 0 if row % 2 == 0 else -32
        for k in range(-1, 3):
            x = off + k * 64
            m.style(fill=c, stroke=shade(c, 0.55), width=2).rrect(x + 2, y + 2, x + 62, y + 30, 4)
            m.style(fill=shade(c, 1.15)).rect(x + 6, y + 5, x + 56, y + 9)
    render("Sprites/Level/wall_brick.png", 128, 128, m, tile="xy")


def ground():
    m = Mvg()
    soil, grass = "#a8744a", "#6cc644"
    m.style(fill=soil).rect(0, 24, 256, 96)
    for x, y, r in ((30, 60, 5), (96, 78, 4), (150, 52, 6), (210, 74, 4), (240, 44, 3)):
        m.style(fill=shade(soil, 0.82)).circle(x, y, r)
    pts = [(0, 30)] + [(x, 22 + 6 * math.sin(x / 256 * 4 * math.pi)) for x in range(0, 257, 8)] + [(256, 30), (256, 40), (0, 40)]
    m.style(fill=shade(grass, 0.8)).poly([(x, y + 8) for x, y in pts])
    m.style(fill=grass).poly(pts)
    m.style(stroke=INK, width=3).polyline([(x, 22 + 6 * math.sin(x / 256 * 4 * math.pi)) for x in range(0, 257, 8)])
    for x in range(8, 256, 24):
        m.style(stroke=shade(grass, 1.25), width=2).line(x, 26, x + 4, 20)
    render("Sprites/Level/ground.png", 256, 96, m, pivot=(0.5, 1.0 - 22 / 96), tile="x")


def glass():
    m = Mvg()
    m.style(fill="rgba(178,235,242,0.55)", stroke="#4f8ea8", width=3).rrect(2, 2, 94, 94, 6)
    m.style(stroke="rgba(255,255,255,0.85)", width=4).line(14, 30, 30, 14)
    m.style(stroke="rgba(255,255,255,0.6)", width=3).line(14, 46, 46, 14)
    render("Sprites/Level/glass.png", 96, 96, m, border=(16, 16, 16, 16))


def switch():
    m = Mvg()
    m.style(fill="#e53935", stroke=INK, width=3).ellipse(40, 22, 24, 12, 180, 360)
    m.style(fill="#e53935", stroke="none").rect(17, 20, 63, 26)
    m.style(fill="#ff8a80").ellipse(34, 16, 8, 3)
    block(m, 6, 24, 74, 44, "#607d8b", r=6)
    render("Sprites/Level/switch.png", 80, 48, m)


def switch_block():
    m = Mvg()
    c = "#ffb300"
    block(m, 2, 2, 94, 46, c, r=8)
    for x, y in ((11, 13), (85, 13), (11, 35), (85, 35)):
        m.style(fill=shade(c, 0.7)).circle(x, y, 2.5)
    render("Sprites/Level/switch_block.png", 96, 48, m, border=(18, 16, 18, 16))


def seesaw():
    m = Mvg()
    block(m, 2, 2, 318, 26, "#c98a4b", r=9)
    render("Sprites/Level/seesaw_plank.png", 320, 28, m, border=(18, 12, 18, 12))
    m = Mvg()
    m.style(fill="#78909c", stroke=INK, width=3).poly([(40, 6), (74, 60), (6, 60)])
    m.style(fill="#b0bec5").poly([(40, 14), (50, 30), (30, 30)])
    m.style(fill="#cfd8dc", stroke=INK, width=2.5).circle(40, 14, 6)
    render("Sprites/Level/seesaw_pivot.png", 80, 64, m, pivot=(0.5, 1 - 14 / 64))


def balloon(name, c):
    m = Mvg()
    m.style(fill=c, stroke=INK, width=3).path("M 28,66 C 4,56 2,30 6,22 C 12,4 44,4 50,22 C 54,30 52,56 28,66 Z")
    m.style(fill=c, stroke=INK, width=2.5).poly([(28, 64), (22, 74), (34, 74)])
    m.style(fill="rgba(255,255,255,0.7)").ellipse(18, 22, 5, 9)
    render(f"Sprites/Level/{name}.png", 56, 80, m, pivot=(0.5, 0.55))


def balloon_gen():
    m = Mvg()
    m.style(fill="#26a69a", stroke=INK, width=3).rrect(14, 20, 50, 60, 10)
    m.style(fill="#80cbc4").rect(20, 26, 26, 54)
    m.style(fill="#b0bec5", stroke=INK, width=2.5).rect(26, 10, 38, 20)
    m.style(fill="#ef5350", stroke=INK, width=2).circle(32, 40, 7)
    render("Sprites/Level/balloon_gen.png", 64, 64, m)


def thorns():
    m = Mvg()
    m.style(fill="#78909c", stroke=INK, width=2.5).rect(-4, 24, 68, 36)
    for i in range(4):
        x = i * 16
        m.style(fill="#cfd8dc", stroke=INK, width=2.5).poly([(x + 1, 26), (x + 8, 3), (x + 15, 26)])
        m.style(fill="#ffffff").poly([(x + 6, 22), (x + 8, 9), (x + 9, 22)])
    render("Sprites/Level/thorns.png", 64, 40, m, pivot=(0.5, 0.1), tile="x")


def hair_dryer():
    m = Mvg()
    c = "#f06292"
    m.style(fill=c, stroke=INK, width=3).path("M 30,50 L 38,50 L 44,92 Q 44,100 36,100 L 34,100 Q 26,100 27,92 Z")
    m.style(fill=c, stroke=INK, width=3).rrect(10, 14, 84, 56, 20)
    m.style(fill="#90a4ae", stroke=INK, width=3).rrect(78, 22, 108, 48, 5)
    m.style(fill="#37474f").rect(104, 25, 108, 45)
    m.style(fill="#ffffff", stroke=INK, width=2).circle(30, 35, 9)
    m.style(fill="#ffeb3b").circle(30, 35, 3)
    m.style(fill="rgba(255,255,255,0.5)").ellipse(50, 22, 20, 3)
    render("Sprites/Level/hair_dryer.png", 112, 104, m, pivot=(0.5, 1 - 35 / 104))


def fan():
    m = Mvg()
    for i in range(3):
        a = i * 120
        m.push(40, 40, a)
        m.style(fill="#4fc3f7", stroke=INK, width=2.5).path("M 0,0 C 10,-8 26,-14 30,-4 C 32,4 14,6 0,0 Z")
        m.pop()
    m.style(fill="#37474f", stroke=INK, width=2).circle(40, 40, 8)
    render("Sprites/Level/fan_blades.png", 80, 80, m)


def portal(name, c):
    m = Mvg()
    m.style(fill=mix(c, "#000000", 0.55), stroke=INK, width=3).ellipse(32, 56, 28, 52)
    m.style(fill="none", stroke=c, width=8).ellipse(32, 56, 22, 46)
    m.style(fill="none", stroke=mix(c, "#ffffff", 0.6), width=3).ellipse(32, 56, 14, 34)
    m.style(fill="#ffffff").circle(22, 36, 2.5).circle(40, 72, 2)
    render(f"Sprites/Level/{name}.png", 64, 112, m)


def rock():
    m = Mvg()
    c = "#8d8d99"
    m.style(fill=c, stroke=INK, width=3).poly([(8, 16), (18, 5), (33, 7), (37, 22), (30, 35), (12, 36), (4, 26)])
    m.style(fill=shade(c, 1.2)).poly([(12, 16), (19, 9), (28, 10), (22, 16)])
    render("Sprites/Level/rock.png", 40, 40, m)


def ball():
    m = Mvg()
    m.style(fill="#5c6bc0", stroke=INK, width=3).circle(20, 20, 16)
    m.style(fill="#9fa8da").ellipse(14, 13, 5, 3.5)
    render("Sprites/Level/ball.png", 40, 40, m)


def spring():
    m = Mvg()
    pts = [(4, 14)]
    for i in range(1, 12):
        pts.append((4 + i * 5, 4 if i % 2 else 24))
    pts.append((64, 14))
    m.style(stroke=INK, width=6).polyline(pts)
    m.style(stroke="#b0bec5", width=3).polyline(pts)
    render("Sprites/Level/spring.png", 68, 28, m, pivot=(4 / 68, 0.5))


def catapult():
    m = Mvg()
    block(m, 2, 2, 238, 22, "#a1662f", r=8)
    m.style(fill="#6d4322", stroke=INK, width=2.5).rrect(200, -2, 236, 4, 2)
    render("Sprites/Level/catapult_arm.png", 240, 24, m, border=(16, 10, 16, 10))
    m = Mvg()
    m.style(fill="#795548", stroke=INK, width=3).poly([(32, 10), (58, 58), (6, 58)])
    m.style(fill="#cfd8dc", stroke=INK, width=2.5).circle(32, 14, 6)
    render("Sprites/Level/catapult_base.png", 64, 64, m, pivot=(0.5, 1 - 14 / 64))


def track():
    m = Mvg()
    m.style(fill="#455a64", stroke=INK, width=3).rrect(2, 2, 126, 22, 10)
    m.style(fill="#263238").rrect(10, 9, 118, 15, 3)
    render("Sprites/Level/track.png", 128, 24, m, border=(14, 10, 14, 10))


def movable():
    m = Mvg()
    block(m, 2, 2, 94, 54, "#43a047", r=12)
    for s in (-1, 1):
        cx = 48 + s * 22
        m.style(fill="#ffffff", stroke=INK, width=2).poly([(cx + s * 10, 28), (cx - s * 4, 18), (cx - s * 4, 38)])
    m.style(fill="#ffffff", stroke=INK, width=2).rrect(40, 20, 56, 36, 4)
    render("Sprites/Level/movable.png", 96, 56, m)


def rotate_arm():
    m = Mvg()
    block(m, 2, 2, 254, 26, "#7e57c2", r=12)
    render("Sprites/Level/rotate_arm.png", 256, 28, m, border=(18, 12, 18, 12))
    m = Mvg()
    m.style(fill="#cfd8dc", stroke=INK, width=3).circle(16, 16, 12)
    m.style(stroke=INK, width=2.5).line(10, 10, 22, 22).line(22, 10, 10, 22)
    render("Sprites/Level/bolt.png", 32, 32, m)


def adhesive():
    m = Mvg()
    c = "#9ccc65"
    m.style(fill=c, stroke=INK, width=3).path(
        "M 6,12 Q 6,4 14,4 L 82,4 Q 90,4 90,12 L 90,78 Q 90,84 84,84 Q 80,94 74,84 L 52,84 Q 46,98 40,84 L 16,84 Q 12,90 8,84 Q 6,82 6,78 Z"
    )
    m.style(fill=shade(c, 1.25)).ellipse(26, 18, 12, 5)
    m.style(fill=shade(c, 0.85)).circle(60, 50, 6).circle(30, 60, 4)
    render("Sprites/Level/adhesive.png", 96, 100, m, border=(20, 20, 20, 20))


def water():
    m = Mvg()
    w, h = 256, 128
    m.style(fill=WATER).rect(0, 14, w, h)
    m.style(fill=WATER_DEEP).rect(0, 88, w, h)
    m.style(fill=mix(WATER, WATER_DEEP, 0.5)).rect(0, 60, w, 88)
    wave = [(x, 12 + 5 * math.sin(x / w * 4 * math.pi)) for x in range(0, w + 1, 4)]
    m.style(fill=WATER).poly(wave + [(w, 30), (0, 30)])
    m.style(stroke=INK, width=3).polyline(wave)
    m.style(stroke=FOAM, width=4).polyline([(x, y + 4) for x, y in wave])
    for x, y in ((40, 40), (150, 50), (210, 34), (90, 72), (180, 100)):
        m.style(stroke="rgba(255,255,255,0.45)", width=3).line(x, y, x + 22, y)
    render("Sprites/Level/water.png", w, h, m, pivot=(0.5, 1 - 12 / h), tile="x")
    m = Mvg()
    m.style(fill=WATER_DEEP).rect(0, 0, 64, 64)
    m.style(stroke="rgba(255,255,255,0.25)", width=3).line(10, 20, 26, 20).line(40, 48, 56, 48)
    render("Sprites/Level/water_deep.png", 64, 64, m, tile="xy")


def tub():
    """Open basin that holds a water surface; sliced so any width works."""
    m = Mvg()
    c = "#eceff1"
    m.style(fill=c, stroke=INK, width=3).path("M 4,4 L 18,4 L 22,100 L 106,100 L 110,4 L 124,4 L 118,114 Q 117,124 106,124 L 22,124 Q 11,124 10,114 Z")
    m.style(fill=shade(c, 0.85)).rect(24, 108, 104, 118)
    render("Sprites/Level/tub.png", 128, 128, m, border=(26, 30, 26, 10))


def rain_cloud():
    m = Mvg()
    c = "#90a4ae"
    for x, y, r in ((54, 58, 28), (92, 42, 36), (136, 56, 30), (170, 66, 20)):
        m.style(fill=c, stroke=INK, width=3).circle(x, y, r)
    m.style(fill=c).rect(40, 60, 176, 82)
    for x, y, r in ((54, 58, 25), (92, 42, 33), (136, 56, 27), (170, 66, 17)):
        m.style(fill=c).circle(x, y, r)
    m.style(stroke=INK, width=3).line(30, 84, 184, 84)
    m.style(fill=shade(c, 1.2)).ellipse(84, 28, 16, 6)
    render("Sprites/Level/rain_cloud.png", 200, 96, m)


def add_jobs(jobs):
    for fn in (rope_segment, rope_anchor, hook, pin, pin_horizontal, stone, metal, crate, brick_wall, ground, glass, switch,
               switch_block, seesaw, balloon_gen, thorns, hair_dryer, fan, rock, ball, spring, catapult, track, movable,
               rotate_arm, adhesive, water, tub, rain_cloud):
        jobs.add(fn)
    jobs.add(bar, "bar_clickable", "#ef5350")
    jobs.add(bar, "platform_grey", "#90a4ae")
    jobs.add(wood, "block_wood", 96, 96, (20, 20, 20, 20))
    jobs.add(wood, "platform_wood", 192, 32, (16, 12, 16, 12))
    jobs.add(balloon, "balloon", "#ef5350")
    jobs.add(balloon, "balloon_blue", "#42a5f5")
    jobs.add(portal, "portal_blue", "#29b6f6")
    jobs.add(portal, "portal_orange", "#ff9800")
