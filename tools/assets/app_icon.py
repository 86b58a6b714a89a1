"""Draws the application icon (menus, the window, the package) from the figure's own art:
its head and lit fuse dropping into a splash of water, on a rounded sky tile.

Writes assets/icons/splashdown_<N>.png for the freedesktop sizes. Each size is reduced from the
256 px master, so the small ones keep the same picture. The 64 px one is also the window's icon,
a resource ("Icons/window").
"""

import shutil
import subprocess
import sys

from draw import MAGICK, PNG_OUT, ROOT, Mvg, RES, INK, f

SIZES = (16, 24, 32, 48, 64, 128, 256)
OUT = ROOT / "assets" / "icons"
SKY, SKY_LOW, WATER, WATER_DEEP, FOAM = "#7cc8f2", "#bfe6fb", "#2f8fd8", "#1f5fa8", "#e8f6ff"


def tile():
    m = Mvg()
    m.style(fill=INK).rrect(6, 8, 250, 252, 52)  # a shadow under the tile
    m.style(fill=SKY).rrect(4, 4, 248, 248, 50)
    m.style(fill=SKY_LOW).ellipse(126, 150, 120, 70, 180, 360)
    # the pool: a wave line, the deep band and the splash rising round the figure
    m.style(fill=WATER, stroke=INK, width=5).path(
        "M 4,186 C 40,170 70,200 104,184 C 140,168 170,198 206,182 C 224,175 238,178 248,184 "
        "L 248,198 C 248,226 226,248 198,248 L 54,248 C 26,248 4,226 4,198 Z"
    )
    m.style(fill=WATER_DEEP).path("M 8,222 C 60,212 120,232 176,220 C 206,214 230,218 246,222 "
                                  "L 240,238 C 232,246 214,248 198,248 L 54,248 C 36,248 18,240 10,230 Z")
    for x, y, r in ((66, 168, 9), (188, 164, 11), (48, 150, 6), (206, 146, 7), (126, 160, 5)):
        m.style(fill=FOAM, stroke=INK, width=3).circle(x, y, r)
    return m


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    man = RES / "Man" / "man0"
    master = OUT / "splashdown_256.png"
    # tile, then the fuse and its spark above the head, then the head half in the water
    args = MAGICK + [
        "-size", "256x256", "xc:none", "-draw", tile().source(),
        "(", str(man / "fuse.png"), "-resize", "x60", ")", "-geometry", "+144+52", "-composite",
        "(", str(man / "spark.png"), "-resize", "60x60", ")", "-geometry", "+119+24", "-composite",
        "(", str(man / "head.png"), "-resize", "124x124", ")", "-geometry", "+66+70", "-composite",
        # the front of the wave, drawn over the head: filled, then only its crest outlined
        "-draw", Mvg().style(fill=WATER).path(
            "M 52,192 C 80,178 104,206 128,190 C 152,176 176,204 204,190 L 204,212 L 52,212 Z").source(),
        "-draw", Mvg().style(stroke=INK, width=5).path(
            "M 52,192 C 80,178 104,206 128,190 C 152,176 176,204 204,190").source(),
    ]
    subprocess.run(args + PNG_OUT + ["PNG32:" + str(master)], check=True)
    for n in SIZES[:-1]:
        subprocess.run(MAGICK + [str(master), "-filter", "Lanczos", "-resize", f"{n}x{n}"] + PNG_OUT
                       + ["PNG32:" + str(OUT / f"splashdown_{n}.png")], check=True)
    (RES / "Icons").mkdir(parents=True, exist_ok=True)
    shutil.copyfile(OUT / "splashdown_64.png", RES / "Icons" / "window.png")
    print(f"wrote {len(SIZES)} icons to {OUT}")


if __name__ == "__main__":
    sys.exit(main())
