"""Sound effects (sox synth chains) and the looping background music (synthesised here, then
encoded by sox). One OGG Vorbis file per sound name the game plays; names are case-exact.

sox runs with -R (repeatable): its noise generators are seeded and the Ogg stream serial is
fixed, so every run writes byte-identical files."""

import math
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

from draw import RES

AUDIO = RES / "Audio"
RATE = 44100
SOX = shutil.which("sox") or sys.exit("sounds.py: sox not found (install the Debian packages sox libsox-fmt-all)")


def sox(*args):
    subprocess.run([SOX, "-R", "-V1", *map(str, args)], check=True)


class Fx:
    """Builds one effect from layers (each a sox synth chain) mixed together."""

    def __init__(self, tmp, name):
        self.tmp, self.name, self.layers = tmp, name, []

    def layer(self, *chain, delay=0.0, gain=0.0):
        p = self.tmp / f"{self.name}_{len(self.layers)}.wav"
        sox("-n", "-r", RATE, "-c", 1, "-b", 16, p, *chain, "pad", delay, "0", "gain", gain)
        self.layers.append(p)
        return self

    def seq(self, notes, wave_="triangle", note_len=0.1, gap=0.0, decay=None, gain=-6.0):
        """A little melody: notes are (frequency, length) or frequencies of note_len each."""
        t = 0.0
        for n in notes:
            f, d = (n if isinstance(n, tuple) else (n, note_len))
            self.layer("synth", d + (decay or 0), wave_, f, "fade", "q", 0.005, d + (decay or 0), (decay or d * 0.6), delay=t, gain=gain)
            t += d + gap
        return self

    def write(self, *post, ext="ogg"):
        out = AUDIO / f"{self.name}.{ext}"
        mixed = self.tmp / f"{self.name}_mix.wav"
        if len(self.layers) == 1:
            shutil.copy(self.layers[0], mixed)
        else:
            sox("-m", *self.layers, mixed)
        sox(mixed, "-C", "3", out, *post, "norm", -3.0) if ext == "ogg" else sox(mixed, out, *post, "norm", -3.0)
        return out


NOTE = {n: 440.0 * 2 ** ((i - 9) / 12) for i, n in enumerate(["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"])}


def hz(name):
    """'C5' -> frequency; octave 4 holds A 440."""
    return NOTE[name[:-1]] * 2 ** (int(name[-1]) - 4)


def effects(tmp):
    F = lambda name: Fx(tmp, name)  # noqa: E731
    F("button").layer("synth", 0.07, "sine", "1400-700", "fade", "q", 0.002, 0.07, 0.05).write()
    F("redClick").layer("synth", 0.05, "whitenoise", "highpass", 2500, "fade", "q", 0.001, 0.05, 0.04, gain=-4).layer(
        "synth", 0.16, "pluck", hz("A5"), "fade", "q", 0.002, 0.16, 0.12, delay=0.01).write()
    F("boom").layer("synth", 1.4, "brownnoise", "lowpass", 600, "overdrive", 12, "fade", "q", 0.005, 1.4, 1.2).layer(
        "synth", 0.7, "sine", "90-30", "fade", "q", 0.002, 0.7, 0.6, gain=-2).layer(
        "synth", 0.25, "whitenoise", "lowpass", 3000, "fade", "q", 0.001, 0.25, 0.22, gain=-8).write()
    F("jumpinwater").layer("synth", 0.7, "whitenoise", "bandpass", 1400, "2q", "fade", "q", 0.01, 0.7, 0.6).layer(
        "synth", 0.18, "sine", "250-900", "fade", "q", 0.005, 0.18, 0.1, delay=0.05, gain=-4).layer(
        "synth", 0.12, "sine", "400-1200", "fade", "q", 0.005, 0.12, 0.08, delay=0.22, gain=-10).write()
    F("star").layer("synth", 0.45, "sine", hz("E6"), "fade", "q", 0.003, 0.45, 0.4).layer(
        "synth", 0.45, "sine", hz("B6"), "fade", "q", 0.003, 0.45, 0.42, gain=-8).layer(
        "synth", 0.06, "sine", hz("B5"), "fade", "q", 0.002, 0.06, 0.04, gain=-6).write()
    F("ballon").layer("synth", 0.09, "whitenoise", "lowpass", 4000, "fade", "q", 0.0005, 0.09, 0.085).layer(
        "synth", 0.06, "sine", "600-150", "fade", "q", 0.001, 0.06, 0.05, gain=-3).write()
    F("popup").layer("synth", 0.16, "sine", "380-980", "fade", "q", 0.01, 0.16, 0.08).layer(
        "synth", 0.12, "triangle", "760-1960", "fade", "q", 0.01, 0.12, 0.08, gain=-12).write()
    F("characterunlock").seq([hz(n) for n in ("C5", "E5", "G5", "C6")], "triangle", 0.09, decay=0.25).layer(
        "synth", 0.8, "sine", hz("E6"), "tremolo", 12, 60, "fade", "q", 0.01, 0.8, 0.7, delay=0.36, gain=-10).layer(
        "synth", 0.8, "sine", hz("C6"), "fade", "q", 0.01, 0.8, 0.7, delay=0.36, gain=-8).write()
    wheel = F("freeprize")
    t, gap = 0.0, 0.05
    while t < 4.6:
        wheel.layer("synth", 0.02, "square", 2200, "lowpass", 5000, "fade", "q", 0.001, 0.02, 0.018, delay=t, gain=-12)
        t += gap
        gap = gap * 1.045 if t > 2.0 else gap
    wheel.write()
    F("coins").layer("synth", 0.09, "square", hz("B5"), "lowpass", 6000, "fade", "q", 0.002, 0.09, 0.02, gain=-6).layer(
        "synth", 0.35, "square", hz("E6"), "lowpass", 6000, "fade", "q", 0.002, 0.35, 0.3, delay=0.08, gain=-6).write()
    F("hints").layer("synth", 0.6, "sine", "600-1600", "tremolo", 20, 70, "fade", "q", 0.01, 0.6, 0.4).layer(
        "synth", 0.5, "sine", hz("G6"), "fade", "q", 0.01, 0.5, 0.45, delay=0.25, gain=-9).write()
    F("rewardx3").seq([hz(n) for n in ("G4", "G4", "G4")], "square", 0.11, gap=0.03, decay=0.03, gain=-10).layer(
        "synth", 0.9, "triangle", hz("C5"), "fade", "q", 0.01, 0.9, 0.6, delay=0.44, gain=-5).layer(
        "synth", 0.9, "triangle", hz("E5"), "fade", "q", 0.01, 0.9, 0.6, delay=0.44, gain=-7).layer(
        "synth", 0.9, "triangle", hz("G5"), "fade", "q", 0.01, 0.9, 0.6, delay=0.44, gain=-7).layer(
        "synth", 0.9, "triangle", hz("C6"), "fade", "q", 0.01, 0.9, 0.6, delay=0.44, gain=-9).write()
    F("rain").layer("synth", 1.6, "pinknoise", "highpass", 1200, "lowpass", 7000, "tremolo", 7, 40, "fade", "q", 0.2, 1.6, 0.6).write()
    F("win").seq([(hz("C5"), 0.12), (hz("E5"), 0.12), (hz("G5"), 0.12), (hz("C6"), 0.24), (hz("G5"), 0.12)], "triangle", decay=0.15).layer(
        "synth", 1.1, "triangle", hz("C5"), "fade", "q", 0.02, 1.1, 0.8, delay=0.8, gain=-8).layer(
        "synth", 1.1, "triangle", hz("E5"), "fade", "q", 0.02, 1.1, 0.8, delay=0.8, gain=-9).layer(
        "synth", 1.1, "triangle", hz("C6"), "fade", "q", 0.02, 1.1, 0.8, delay=0.8, gain=-6).write()
    fail = F("fail")
    for i, n in enumerate(("G4", "F#4", "F4")):
        fail.layer("synth", 0.3, "triangle", hz(n), "fade", "q", 0.01, 0.3, 0.1, delay=i * 0.32, gain=-4)
    fail.layer("synth", 0.9, "triangle", f"{hz('E4'):.1f}-{hz('D4'):.1f}", "tremolo", 6, 50, "fade", "q", 0.01, 0.9, 0.5, delay=0.96, gain=-4).write()
    F("bubble").layer("synth", 0.12, "sine", "220-880", "fade", "q", 0.005, 0.12, 0.05).layer(
        "synth", 0.1, "sine", "330-1100", "fade", "q", 0.005, 0.1, 0.05, delay=0.11, gain=-4).write()
    F("spring").layer("synth", 0.55, "sine", "180-520", "tremolo", 16, 80, "fade", "q", 0.005, 0.55, 0.4).write()
    F("Switch").layer("synth", 0.03, "whitenoise", "bandpass", 3000, "1q", "fade", "q", 0.001, 0.03, 0.025).layer(
        "synth", 0.03, "whitenoise", "bandpass", 2000, "1q", "fade", "q", 0.001, 0.03, 0.025, delay=0.07).layer(
        "synth", 0.12, "square", hz("A5"), "lowpass", 4000, "fade", "q", 0.002, 0.12, 0.08, delay=0.08, gain=-10).write()
    F("Catapult").layer("synth", 0.55, "pinknoise", "bandpass", 900, "1.5q", "fade", "q", 0.15, 0.55, 0.35).layer(
        "synth", 0.2, "sine", "160-60", "fade", "q", 0.002, 0.2, 0.17, gain=-3).write()
    # the burning fuse: a seamless hiss loop, for a looping effect output if one wants it
    F("fuse_loop").layer("synth", 1.0, "whitenoise", "highpass", 3500, "tremolo", 23, 35, gain=-6).layer(
        "synth", 1.0, "brownnoise", "highpass", 1500, "tremolo", 9, 60, gain=-14).write()


# ---- music -------------------------------------------------------------------------------------

BPM = 112
BEAT = 60.0 / BPM
BARS = 12  # C Am F G three times: 12 bars of 4 beats, about 25.7 s
CHORDS = [("C3", "E4", "G4", "C5"), ("A2", "E4", "A4", "C5"), ("F2", "F4", "A4", "C5"), ("G2", "D4", "G4", "B4")]
# melody per chord (beats, note or None); three variations so the loop does not drone
MELODY = [
    [[(1, "E5"), (0.5, "G5"), (0.5, "E5"), (1, "D5"), (1, "C5")], [(1.5, "C5"), (0.5, "E5"), (1, "A5"), (1, "G5")],
     [(1, "F5"), (0.5, "A5"), (0.5, "G5"), (1, "F5"), (1, "E5")], [(1.5, "D5"), (0.5, "E5"), (1, "D5"), (1, None)]],
    [[(0.5, "G5"), (0.5, "E5"), (0.5, "G5"), (0.5, "C6"), (1, "G5"), (1, "E5")], [(1, "A5"), (1, "G5"), (1, "E5"), (1, "C5")],
     [(0.5, "A5"), (0.5, "C6"), (1, "A5"), (1, "G5"), (1, "F5")], [(1, "G5"), (0.5, "F5"), (0.5, "E5"), (2, "D5")]],
    [[(1, "C5"), (1, "E5"), (1, "G5"), (1, "E5")], [(1, "C6"), (1, "A5"), (1, "E5"), (1, "A5")],
     [(1, "F5"), (0.5, "E5"), (0.5, "F5"), (1, "A5"), (1, "C6")], [(1.5, "B5"), (0.5, "A5"), (1, "G5"), (1, "D5")]],
]


def music_samples():
    n = int(round(BARS * 4 * BEAT * RATE))
    left = [0.0] * n
    right = [0.0] * n

    def add(t0, dur, f, amp, pan, kind):
        i0 = int(t0 * RATE)
        length = int((dur + 0.35) * RATE)
        lg, rg = amp * (1 - pan) ** 0.5, amp * (1 + pan) ** 0.5
        w = 2 * math.pi * f / RATE
        for k in range(length):
            t = k / RATE
            if kind == "pluck":  # melody: bright, quick decay
                env = min(1.0, t / 0.008) * math.exp(-t * 5.0)
                s = math.sin(w * k) + 0.35 * math.sin(2 * w * k) + 0.12 * math.sin(3 * w * k)
            elif kind == "pad":  # chords: soft, slow attack, ends with the note
                env = min(1.0, t / 0.06) * (1.0 if t < dur else math.exp(-(t - dur) * 12)) * 0.8
                s = math.sin(w * k) + 0.2 * math.sin(2 * w * k + 0.5)
            else:  # bass
                env = min(1.0, t / 0.01) * math.exp(-t * 2.2) * (1.0 if t < dur else math.exp(-(t - dur) * 20))
                s = math.sin(w * k) + 0.3 * math.sin(2 * w * k)
            j = (i0 + k) % n  # the tail wraps to the start, so the loop is seamless
            left[j] += s * env * lg
            right[j] += s * env * rg

    seed = 12345

    def noise():
        nonlocal seed
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        return seed / 0x3FFFFFFF - 1.0

    for bar in range(BARS):
        t_bar = bar * 4 * BEAT
        chord = CHORDS[bar % 4]
        add(t_bar, 1.8 * BEAT, hz(chord[0]), 0.30, 0.0, "bass")
        add(t_bar + 2 * BEAT, 1.8 * BEAT, hz(chord[0]) * (1.5 if bar % 2 else 1.0), 0.26, 0.0, "bass")
        for beat in range(4):
            for v, name in enumerate(chord[1:]):
                add(t_bar + beat * BEAT + 0.5 * BEAT, 0.4 * BEAT, hz(name), 0.045, (-0.5, 0.0, 0.5)[v], "pad")
        t = t_bar
        for beats, name in MELODY[(bar // 4) % 3][bar % 4]:
            if name:
                add(t, beats * BEAT, hz(name), 0.16, 0.15, "pluck")
            t += beats * BEAT
        # drums: soft kick on 1 and 3, shaker on the off-beats
        for beat in (0, 2):
            i0 = int((t_bar + beat * BEAT) * RATE)
            for k in range(int(0.18 * RATE)):
                tt = k / RATE
                f = 120 * math.exp(-tt * 18) + 45
                s = math.sin(2 * math.pi * f * tt) * math.exp(-tt * 16) * 0.35
                left[(i0 + k) % n] += s
                right[(i0 + k) % n] += s
        for half in range(8):
            if half % 2 == 1:
                i0 = int((t_bar + half * 0.5 * BEAT) * RATE)
                for k in range(int(0.05 * RATE)):
                    s = noise() * math.exp(-k / RATE * 70) * 0.05
                    left[(i0 + k) % n] += s * 0.7
                    right[(i0 + k) % n] += s
    return left, right


def music(tmp):
    left, right = music_samples()
    peak = max(max(abs(v) for v in left), max(abs(v) for v in right)) or 1.0
    g = 0.85 / peak * 32767
    raw = tmp / "bg_gameplay.wav"
    with wave.open(str(raw), "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<hh", int(l * g), int(r * g)) for l, r in zip(left, right)))
    sox(raw, "-C", "2", AUDIO / "bg_gameplay.ogg")


def generate():
    AUDIO.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="splash-audio-") as d:
        tmp = Path(d)
        effects(tmp)
        music(tmp)


if __name__ == "__main__":
    generate()
