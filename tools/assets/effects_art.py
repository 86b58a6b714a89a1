"""Particle textures and one-shot effect pictures. Most are white or pale so that a particle
system's colour over life can tint them; the fire and boom pictures carry their own colours."""

import math

from draw import INK, Mvg, render, star_points


def soft_disc(rel, size, colour="#ffffff", blur=None):
    m = Mvg()
    r = size / 2
    m.style(fill=colour).circle(r, r, r * 0.6)
    render(rel, size, size, m, post=["-channel", "A", "-blur", f"0x{blur or size / 8:.1f}", "+channel"])


def droplet():
    m = Mvg()
    m.style(fill="#ffffff", stroke="#b3e5fc", width=1.5).path("M 8,2 C 10,8 14,12 14,16 C 14,20 11,23 8,23 C 5,23 2,20 2,16 C 2,12 6,8 8,2 Z")
    m.style(fill="#e1f5fe").ellipse(6, 16, 1.6, 3)
    render("Sprites/Effects/droplet.png", 16, 24, m)


def rain_drop():
    m = Mvg()
    m.style(stroke="#ffffff", width=3.5).line(4, 3, 4, 21)
    render("Sprites/Effects/rain_drop.png", 8, 24, m)


def smoke():
    m = Mvg()
    for x, y, r in ((26, 36, 16), (40, 28, 18), (36, 42, 14), (20, 24, 11)):
        m.style(fill="#ffffff").circle(x, y, r)
    render("Sprites/Effects/smoke.png", 64, 64, m, post=["-channel", "A", "-blur", "0x2", "+channel"])


def fire():
    m = Mvg()
    m.style(fill="#ff7043", stroke="#e64a19", width=2).path("M 24,4 C 30,14 40,20 40,32 C 40,41 33,46 24,46 C 15,46 8,41 8,32 C 8,24 14,22 16,14 C 20,20 22,14 24,4 Z")
    m.style(fill="#ffca28").path("M 24,18 C 28,24 33,28 33,35 C 33,40 29,43 24,43 C 19,43 15,40 15,35 C 15,30 20,28 24,18 Z")
    m.style(fill="#fff59d").ellipse(24, 38, 5, 4)
    render("Sprites/Effects/fire.png", 48, 48, m)


def spark():
    m = Mvg()
    m.style(fill="#ffffff").poly(star_points(16, 16, 15, 3.5, 4, -90))
    m.style(fill="#ffffff").circle(16, 16, 4)
    render("Sprites/Effects/spark.png", 32, 32, m)


def star_small():
    m = Mvg()
    m.style(fill="#ffffff", stroke="#ffe082", width=1.5).poly(star_points(12, 12.5, 10.5, 4.6))
    render("Sprites/Effects/star_small.png", 24, 24, m)


def confetti():
    m = Mvg()
    m.style(fill="#ffffff").rrect(1, 1, 13, 7, 1.5)
    render("Sprites/Effects/confetti.png", 14, 8, m)


def ring():
    m = Mvg()
    m.style(fill="none", stroke="#ffffff", width=6).circle(32, 32, 26)
    render("Sprites/Effects/ring.png", 64, 64, m)


def bubble():
    m = Mvg()
    m.style(fill="rgba(255,255,255,0.25)", stroke="#ffffff", width=2).circle(12, 12, 10)
    m.style(fill="#ffffff").ellipse(8, 8, 3, 2)
    render("Sprites/Effects/bubble.png", 24, 24, m)


def debris():
    m = Mvg()
    m.style(fill="#ffffff", stroke="#9e9e9e", width=1.5).poly([(3, 5), (11, 2), (14, 10), (6, 14)])
    render("Sprites/Effects/debris.png", 16, 16, m)


def wind():
    m = Mvg()
    m.style(stroke="#ffffff", width=3).path("M 2,8 L 40,8 Q 52,8 54,4")
    m.style(stroke="rgba(255,255,255,0.6)", width=2).line(14, 13, 48, 13)
    render("Sprites/Effects/wind.png", 64, 16, m)


def boom():
    """The explosion burst: a star of flame with a dark rim, drawn once and scaled up/faded."""
    m = Mvg()
    c = 96
    pts = []
    for i in range(24):
        r = 88 if i % 2 == 0 else 58 + (i % 4) * 5
        a = math.radians(-90 + i * 15)
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    m.style(fill="#ff5722", stroke=INK, width=4).poly(pts)
    m.style(fill="#ffb300").poly(star_points(c, c, 66, 44, 10, -72))
    m.style(fill="#fff176").poly(star_points(c, c, 42, 28, 8, -90))
    m.style(fill="#ffffff").circle(c, c, 16)
    render("Sprites/Effects/boom.png", 192, 192, m)


def splash():
    """Crown of water thrown up where the figure lands; pivot at its base."""
    m = Mvg()
    m.style(fill="#4fc3f7", stroke=INK, width=3).path(
        "M 8,92 C 20,70 18,50 14,28 C 28,46 34,60 40,70 C 42,46 46,24 56,6 C 62,30 64,50 66,70 C 74,56 84,42 100,30 C 94,54 94,72 104,92 Z"
    )
    m.style(fill="#e1f5fe").path("M 50,86 C 52,60 54,40 56,24 C 58,42 60,62 62,86 Z")
    for x, y, r in ((20, 14, 5), (92, 16, 4), (70, 4, 3)):
        m.style(fill="#4fc3f7", stroke=INK, width=2).circle(x, y, r)
    render("Sprites/Effects/splash.png", 112, 96, m, pivot=(0.5, 0.05))


def add_jobs(jobs):
    for fn in (droplet, rain_drop, smoke, fire, spark, star_small, confetti, ring, bubble, debris, wind, boom, splash):
        jobs.add(fn)
    jobs.add(soft_disc, "Sprites/Effects/glow.png", 64)
    jobs.add(soft_disc, "Sprites/Effects/dot.png", 16, "#ffffff", 1.2)
