"""Full-screen backdrops (720 x 1280, one screen at 1:1) and looping strips for parallax.
Strips repeat seamlessly in x, so `SpriteCycle` can lay them side by side."""

import math

from draw import INK, Mvg, mix, render

W, H = 720, 1280


def gradient(m, top, bottom, y0=0, y1=H, steps=16, w=W):
    """Flat bands rather than a smooth ramp: matches the cartoon look and packs small."""
    for i in range(steps):
        ya = y0 + (y1 - y0) * i / steps
        yb = y0 + (y1 - y0) * (i + 1) / steps
        m.style(fill=mix(top, bottom, i / (steps - 1))).rect(0, ya, w, yb + 1)


def cloud(m, x, y, k, fill="#ffffff"):
    for dx, dy, r in ((-40, 8, 30), (0, -10, 42), (44, 4, 32), (80, 14, 22), (-72, 18, 18)):
        m.style(fill=fill).circle(x + dx * k, y + dy * k, r * k)
    m.style(fill=fill).rect(x - 72 * k, y + 14 * k, x + 80 * k, y + 36 * k)


def sky(name, top, bottom, sun):
    m = Mvg()
    gradient(m, top, bottom)
    m.style(fill=mix(sun, "#ffffff", 0.5)).circle(560, 220, 110)
    m.style(fill=sun).circle(560, 220, 78)
    for x, y, k in ((150, 180, 1.0), (420, 420, 0.7), (620, 640, 0.85), (120, 820, 0.6)):
        cloud(m, x, y, k, mix("#ffffff", top, 0.12))
    render(f"Sprites/Background/{name}.png", W, H, m)


def clouds_strip():
    m = Mvg()
    for x, y, k in ((90, 120, 0.9), (330, 70, 0.6), (560, 140, 0.8), (810, 120, 0.9) ):
        cloud(m, x % W, y, k)
        if x % W + 120 > W:
            cloud(m, x % W - W, y, k)
    render("Sprites/Background/clouds.png", W, 256, m, pivot=(0, 0.5), tile="x")


def hills_strip(name, near, far):
    m = Mvg()
    h = 360
    back = [(0, h)] + [(x, 150 + 40 * math.sin(x / W * 2 * math.pi * 2) + 20 * math.sin(x / W * 2 * math.pi * 3)) for x in range(0, W + 1, 12)] + [(W, h)]
    front = [(0, h)] + [(x, 230 + 36 * math.sin(x / W * 2 * math.pi * 3 + 1) + 14 * math.sin(x / W * 2 * math.pi * 5)) for x in range(0, W + 1, 12)] + [(W, h)]
    m.style(fill=far).poly(back)
    m.style(fill=near).poly(front)
    m.style(stroke=mix(near, INK, 0.35), width=4).polyline(front[1:-1])
    render(f"Sprites/Background/{name}.png", W, h, m, pivot=(0, 0), tile="x")


def home():
    m = Mvg()
    gradient(m, "#5ec4ff", "#d8f3ff", 0, 900)
    m.style(fill="#fff3b0").circle(560, 260, 120)
    m.style(fill="#ffe066").circle(560, 260, 86)
    for x, y, k in ((160, 200, 1.1), (470, 520, 0.8), (140, 700, 0.7)):
        cloud(m, x, y, k)
    # island with a palm
    m.style(fill="#ffd98a", stroke=INK, width=4).ellipse(520, 930, 190, 60, 180, 360)
    m.style(stroke=INK, width=18).path("M 540,900 Q 560,800 520,700")
    m.style(stroke="#a1662f", width=11).path("M 540,900 Q 560,800 520,700")
    for a in (-160, -120, -60, -20, 20):
        m.push(520, 700, a)
        m.style(fill="#5fd35a", stroke=INK, width=4).path("M 0,0 Q 50,-30 110,10 Q 50,-5 0,0 Z")
        m.pop()
    gradient(m, "#2ea8f0", "#1253b0", 900, H, 8)
    for i in range(5):
        y = 920 + i * 70
        m.style(stroke="rgba(255,255,255,0.5)", width=5).polyline([(x, y + 8 * math.sin(x / 40 + i)) for x in range(0, W + 1, 10)])
    m.style(stroke="#e8f8ff", width=7).polyline([(x, 900 + 8 * math.sin(x / 36)) for x in range(0, W + 1, 8)])
    render("Sprites/Background/home.png", W, H, m)


def add_jobs(jobs):
    jobs.add(sky, "sky_day", "#6cc8ff", "#e2f6ff", "#fff176")
    jobs.add(sky, "sky_dusk", "#ff9a62", "#ffe2b0", "#fff3c4")
    jobs.add(sky, "sky_night", "#23305e", "#6a6fb3", "#f5f1d3")
    jobs.add(sky, "sky_breeze", "#3fc1c9", "#d9fbf4", "#fffbe0")
    jobs.add(sky, "sky_sunset", "#c3508f", "#ffc58f", "#ffe27a")
    jobs.add(sky, "sky_rain", "#5d7189", "#c9d4df", "#e9eef2")
    jobs.add(clouds_strip)
    jobs.add(hills_strip, "hills_green", "#7bd35a", "#b5e8a0")
    jobs.add(hills_strip, "hills_sand", "#f2c46d", "#f8ddb0")
    jobs.add(hills_strip, "hills_teal", "#3aa88f", "#9fdcc8")
    jobs.add(hills_strip, "hills_rock", "#a0715a", "#d8b29a")
    jobs.add(hills_strip, "hills_moss", "#5b8a5a", "#a9c7a0")
    jobs.add(home)
