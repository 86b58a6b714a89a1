"""Small drawing kit over ImageMagick's vector language (MVG).

Every picture is built as a list of MVG operations and rendered by one `convert`
call. PNGs are written as 8-bit RGBA without time stamps, so the same script
always produces byte-identical files.
"""

import functools
import json
import math
import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
RES = ROOT / "assets" / "Resources"
SPRITES = RES / "Sprites"

# Dark ink shared by outlines and glyph shadows so every sprite sits in one family.
INK = "#26233a"


def _magick():
    # IM6 ships `convert`; IM7 prefers `magick` and keeps `convert` only as a legacy name.
    if shutil.which("magick"):
        return ["magick"]
    if shutil.which("convert"):
        return ["convert"]
    sys.exit("draw.py: ImageMagick not found (install the Debian package imagemagick)")


MAGICK = _magick()
PNG_OUT = ["-strip", "-define", "png:exclude-chunks=date,time", "-define", "png:compression-level=9"]


# ---- colours -------------------------------------------------------------------------------


def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i : i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v))) for v in t)


def mix(a, b, t):
    """Blend colour a towards b by t (0..1)."""
    ra, rb = rgb(a), rgb(b)
    return hexc(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def shade(c, f):
    """f < 1 darkens towards black, f > 1 lightens towards white."""
    return mix(c, "#000000", 1 - f) if f <= 1 else mix(c, "#ffffff", f - 1)


def rgba(c, a):
    r, g, b = rgb(c)
    return "rgba(%d,%d,%d,%.3f)" % (r, g, b, a)


def outline_of(c):
    """A dark outline that still carries the hue of the fill."""
    return mix(c, INK, 0.72)


# ---- MVG builder ---------------------------------------------------------------------------


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


class Mvg:
    def __init__(self):
        self.ops = []

    def raw(self, s):
        self.ops.append(s)
        return self

    def style(self, fill="none", stroke="none", width=0, linecap="round", linejoin="round"):
        self.ops.append(
            f"fill '{fill}' stroke '{stroke}' stroke-width {f(width)} "
            f"stroke-linecap {linecap} stroke-linejoin {linejoin}"
        )
        return self

    def rrect(self, x0, y0, x1, y1, r):
        r = min(r, (x1 - x0) / 2, (y1 - y0) / 2)
        self.ops.append(f"roundrectangle {f(x0)},{f(y0)} {f(x1)},{f(y1)} {f(r)},{f(r)}")
        return self

    def rect(self, x0, y0, x1, y1):
        self.ops.append(f"rectangle {f(x0)},{f(y0)} {f(x1)},{f(y1)}")
        return self

    def circle(self, cx, cy, r):
        self.ops.append(f"circle {f(cx)},{f(cy)} {f(cx + r)},{f(cy)}")
        return self

    def ellipse(self, cx, cy, rx, ry, a0=0, a1=360):
        self.ops.append(f"ellipse {f(cx)},{f(cy)} {f(rx)},{f(ry)} {f(a0)},{f(a1)}")
        return self

    def poly(self, pts):
        self.ops.append("polygon " + " ".join(f"{f(x)},{f(y)}" for x, y in pts))
        return self

    def polyline(self, pts):
        self.ops.append("polyline " + " ".join(f"{f(x)},{f(y)}" for x, y in pts))
        return self

    def line(self, x0, y0, x1, y1):
        self.ops.append(f"line {f(x0)},{f(y0)} {f(x1)},{f(y1)}")
        return self

    def path(self, d):
        self.ops.append(f"path '{d}'")
        return self

    def arc(self, cx, cy, r, a0, a1, steps=24):
        """Open arc as a polyline; angles in degrees, 0 = +x, clockwise on screen."""
        pts = [
            (cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps)))
            for i in range(steps + 1)
        ]
        return self.polyline(pts)

    def text(self, x, y, s, size, fill, stroke="none", width=0, anchor="middle", font=None):
        """Text with its baseline at y; `anchor` is start, middle or end. A stroke is drawn
        under the fill so outlines never eat into the glyphs."""
        esc = s.replace("\\", "\\\\").replace("'", "\\'")
        head = f"font '{font or font_file()}' font-size {f(size)} text-anchor {anchor} stroke-linejoin round"
        if width:
            self.ops.append(f"{head} fill '{stroke}' stroke '{stroke}' stroke-width {f(width)} text {f(x)},{f(y)} '{esc}'")
        self.ops.append(f"{head} fill '{fill}' stroke none stroke-width 0 text {f(x)},{f(y)} '{esc}'")
        return self

    def capsule(self, x0, y0, x1, y1, w, fill, outline=None, ow=3, highlight=None):
        """A stick: a thick round-capped line with an outline, optionally a thin highlight."""
        outline = outline or outline_of(fill)
        self.style(stroke=outline, width=w + 2 * ow).line(x0, y0, x1, y1)
        self.style(stroke=fill, width=w).line(x0, y0, x1, y1)
        if highlight:
            dx, dy = x1 - x0, y1 - y0
            n = math.hypot(dx, dy) or 1
            ox, oy = -dy / n * w * 0.22, dx / n * w * 0.22
            self.style(stroke=highlight, width=max(1.5, w * 0.22)).line(
                x0 + ox + dx * 0.12, y0 + oy + dy * 0.12, x1 + ox - dx * 0.12, y1 + oy - dy * 0.12
            )
        return self

    def push(self, tx=0, ty=0, rot=0, scale=1):
        self.ops.append("push graphic-context")
        self.ops.append(f"translate {f(tx)},{f(ty)}")
        if rot:
            self.ops.append(f"rotate {f(rot)}")
        if scale != 1:
            self.ops.append(f"scale {f(scale)},{f(scale)}")
        return self

    def pop(self):
        self.ops.append("pop graphic-context")
        return self

    def extend(self, other):
        self.ops.extend(other.ops)
        return self

    def source(self):
        return "\n".join(self.ops)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def regular(cx, cy, r, n, rot=-90):
    return [
        (cx + r * math.cos(math.radians(rot + i * 360 / n)), cy + r * math.sin(math.radians(rot + i * 360 / n)))
        for i in range(n)
    ]


# ---- rendering -----------------------------------------------------------------------------


# Per-sprite facts the renderer needs besides the pixels, written to Sprites/manifest.json.
PPU = 100  # pixels per world unit: a 720x1280 screen shows 7.2 x 12.8 units at 1:1
META = {}


def note(rel, w, h, pivot=(0.5, 0.5), border=None, tile=None):
    """Record a sprite: size, pivot (fractions of the size, origin bottom-left, y up) and
    9-slice border in pixels (left, bottom, right, top) for sliced or tiled drawing."""
    key = str(Path(rel).with_suffix(""))
    entry = {"size": [w, h], "pivot": [round(pivot[0], 4), round(pivot[1], 4)], "ppu": PPU}
    if border:
        entry["border"] = list(border)
    if tile:
        entry["tile"] = tile  # "x" or "xy": repeats seamlessly in those directions
    META[key] = entry


def write_manifest():
    p = out_path("Sprites/manifest.json")
    p.write_text(json.dumps({"ppu": PPU, "sprites": dict(sorted(META.items()))}, indent=1) + "\n")
    return p


def out_path(rel):
    p = RES / rel
    p.parent.mkdir(parents=True, exist_ok=True)
    return p


def run_magick(args, rel):
    """Run ImageMagick with `args` and write the RGBA PNG at Resources-relative path `rel`."""
    p = out_path(rel)
    subprocess.run(MAGICK + list(args) + PNG_OUT + ["PNG32:" + str(p)], check=True)
    return p


def render(rel, w, h, mvg, post=(), pivot=(0.5, 0.5), border=None, tile=None):
    """Draw `mvg` on a transparent w x h canvas; `post` are extra IM operators applied after."""
    note(rel, w, h, pivot, border, tile)
    return run_magick(["-size", f"{w}x{h}", "xc:none", "-draw", mvg.source(), *post], rel)


class Jobs:
    """Renders independent pictures in parallel; results never depend on the order."""

    def __init__(self):
        self.items = []

    def add(self, fn, *args, **kw):
        self.items.append((fn, args, kw))

    def run(self):
        with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
            futures = [pool.submit(fn, *a, **kw) for fn, a, kw in self.items]
            for fu in futures:
                fu.result()
        n = len(self.items)
        self.items = []
        return n


@functools.lru_cache(maxsize=None)
def font_file(pattern="DejaVu Sans:bold"):
    """Font path from fontconfig, so the font stays in its Debian package."""
    try:
        out = subprocess.run(["fc-match", "-f", "%{file}", pattern], check=True, capture_output=True, text=True)
        if out.stdout and os.path.exists(out.stdout):
            return out.stdout
    except (OSError, subprocess.CalledProcessError):
        pass
    fallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
    if os.path.exists(fallback):
        return fallback
    sys.exit("draw.py: DejaVu Sans Bold not found (install the Debian package fonts-dejavu-core)")
