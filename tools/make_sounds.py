#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/Resources/Sounds/ as mono 16-bit WAV at 22050 Hz.
Python standard library only; the output is the same on every run (fixed seeds):
    python3 tools/make_sounds.py
Weapons (a shot per weapon kind, and the mechanics that tell them apart: pump, shells, magazines,
cylinder, bolt, minigun spin, casings, a bat that lands), zombie voices, hits, explosions, player voice,
footsteps, interface sounds, an ambience bed and a few one-shots for every place (city, rain, forest,
industrial, subway), and three music loops (menu, calm run, intense run)."""
import math
import os
import random
import struct
import wave

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources", "Sounds")
TAU = 2 * math.pi


def write(rel, samples, gain=0.9):
    peak = max(1e-9, max(abs(s) for s in samples))
    k = gain / peak if peak > gain else 1.0
    path = os.path.join(ROOT, rel + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * k)) * 32767)) for s in samples))


def n(seconds):
    return int(seconds * RATE)


def env(i, total, attack=0.002, decay=None):
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    if decay is None:
        return a * max(0.0, 1 - i / total)
    return a * math.exp(-t / decay)


class Noise:
    """White noise through a one-pole low-pass (brightness 0..1)."""

    def __init__(self, rng, brightness):
        self.rng, self.b, self.y = rng, brightness, 0.0

    def __call__(self):
        self.y += self.b * (self.rng.uniform(-1, 1) - self.y)
        return self.y


def gunshot(seed, length, body_hz, brightness, decay, crack=0.3, tail=0.0):
    rng = random.Random(seed)
    hiss, rumble = Noise(rng, brightness), Noise(rng, 0.05)
    out, phase = [], 0.0
    total = n(length)
    for i in range(total):
        t = i / RATE
        phase += TAU * body_hz * (1.0 + 2.0 * math.exp(-t / 0.01)) / RATE
        e = math.exp(-t / decay)
        s = hiss() * e + 0.6 * math.sin(phase) * math.exp(-t / (decay * 0.6))
        s += crack * rng.uniform(-1, 1) * math.exp(-t / 0.004)
        s += tail * rumble() * 6 * math.exp(-t / (decay * 4))
        out.append(s * min(1.0, t / 0.0005 + 0.01))
    return out


def swoosh(seed, length):
    rng = random.Random(seed)
    out, y = [], 0.0
    total = n(length)
    for i in range(total):
        x = i / total
        b = 0.05 + 0.4 * math.sin(math.pi * x)
        y += b * (rng.uniform(-1, 1) - y)
        out.append(y * math.sin(math.pi * x) ** 2)
    return out


def click(seed, length=0.05, hz=1800):
    rng = random.Random(seed)
    return [(math.sin(TAU * hz * i / RATE) * 0.7 + rng.uniform(-0.3, 0.3)) * math.exp(-i / RATE / 0.008)
            for i in range(n(length))]


def voice(seed, length, base, rough, wobble, rise=0.0, breath=0.3):
    """A growl: a buzzy low tone with formants made by summed harmonics, jitter and noise."""
    rng = random.Random(seed)
    hiss = Noise(rng, 0.3)
    out, phase = [], 0.0
    total = n(length)
    for i in range(total):
        x = i / total
        f = base * (1 + rise * x) * (1 + wobble * math.sin(TAU * 5.5 * i / RATE)) * (1 + rough * rng.uniform(-1, 1))
        phase += TAU * f / RATE
        s = sum(math.sin(k * phase) / k * (1.5 if 3 <= k <= 6 else 1.0) for k in range(1, 9))
        s = math.tanh(1.8 * s)
        a = math.sin(math.pi * min(1.0, x * 1.3)) ** 0.6 if x < 0.77 else max(0.0, (1 - x) / 0.23) * 0.9
        out.append((s * 0.5 + breath * hiss()) * a)
    return out


def explosion(seed, length, brightness=0.08):
    rng = random.Random(seed)
    low, mid = Noise(rng, brightness), Noise(rng, 0.3)
    out = []
    for i in range(n(length)):
        t = i / RATE
        s = 3.0 * low() * math.exp(-t / 0.5) + 0.8 * mid() * math.exp(-t / 0.12)
        s += 0.9 * math.sin(TAU * (55 - 25 * min(1, t)) * t) * math.exp(-t / 0.3)
        out.append(math.tanh(1.5 * s) * min(1.0, t / 0.002))
    return out


def hit(seed, flesh):
    rng = random.Random(seed)
    out = []
    total = n(0.18 if flesh else 0.35)
    body = Noise(rng, 0.15 if flesh else 0.6)
    for i in range(total):
        t = i / RATE
        if flesh:
            s = body() * 2.5 * math.exp(-t / 0.04) + 0.5 * math.sin(TAU * 120 * t) * math.exp(-t / 0.05)
        else:
            s = 0.4 * body() * math.exp(-t / 0.01)
            for f, d in ((1250, 0.12), (2340, 0.08), (3710, 0.05)):
                s += 0.3 * math.sin(TAU * f * t) * math.exp(-t / d)
        out.append(s)
    return out


def pellets(seed, length, count, spread_s):
    """A shotgun: a deep boom with several pellet cracks smeared over a few milliseconds."""
    rng = random.Random(seed)
    out = gunshot(seed, length, 70, 0.28, 0.16, 0.3, 0.8)
    for _ in range(count):
        at = int(rng.uniform(0, spread_s) * RATE)
        for i in range(n(0.01)):
            if at + i < len(out):
                out[at + i] += 0.5 * rng.uniform(-1, 1) * math.exp(-i / RATE / 0.002)
    return out


def mech(seed, parts):
    """Mechanical handling: (delay, length, hz, decay, noise) clicks and slides in a row."""
    rng = random.Random(seed)
    out = []
    for delay, length, hz, decay, noise in parts:
        out += [0.0] * n(delay)
        slide = Noise(rng, 0.5)
        for i in range(n(length)):
            t = i / RATE
            out.append((0.6 * math.sin(TAU * hz * t) + noise * slide()) * math.exp(-t / decay))
    return out


def spin(seed, length, f0, f1):
    """A motor winding from f0 to f1 Hz (minigun barrels)."""
    rng = random.Random(seed)
    whir = Noise(rng, 0.4)
    out, phase = [], 0.0
    total = n(length)
    for i in range(total):
        x = i / total
        f = f0 + (f1 - f0) * x
        phase += TAU * f / RATE
        s = 0.5 * math.sin(phase) + 0.25 * math.sin(2 * phase) + 0.3 * whir() * (0.5 + 0.5 * math.sin(phase * 0.25))
        out.append(s * min(1.0, x * 8) * min(1.0, (1 - x) * 8))
    return out


def bed(seed, length, layers):
    """An ambience loop: (kind, gain, param) layers of filtered noise, hum or chirps."""
    rng = random.Random(seed)
    total = n(length)
    out = [0.0] * total
    for kind, gain, p in layers:
        if kind == "noise":
            f = Noise(rng, p)
            for i in range(total):
                out[i] += gain * f() * (0.8 + 0.2 * math.sin(TAU * 0.2 * i / RATE))
        elif kind == "hum":
            for i in range(total):
                t = i / RATE
                out[i] += gain * (math.sin(TAU * p * t) + 0.4 * math.sin(TAU * 2 * p * t + 1))
        elif kind == "rain":
            f = Noise(rng, 0.7)
            for i in range(total):
                drop = rng.random() < 0.004
                out[i] += gain * (f() * 0.6 + (rng.uniform(-1, 1) if drop else 0))
        elif kind == "chirp":
            for _ in range(int(length * p)):
                at = rng.randrange(total - n(0.12))
                hz = rng.uniform(3500, 5200)
                for i in range(n(0.08)):
                    t = i / RATE
                    out[at + i] += gain * math.sin(TAU * hz * t) * math.sin(math.pi * i / n(0.08))
        elif kind == "rumble":
            f = Noise(rng, 0.01)
            for i in range(total):
                out[i] += gain * f() * 20 * (0.6 + 0.4 * math.sin(TAU * 0.1 * i / RATE))
    # Fade the seam so the loop does not click.
    k = n(0.05)
    for i in range(k):
        out[i] *= i / k
        out[total - 1 - i] *= i / k
    return out


def siren(seed, length):
    out = []
    for i in range(n(length)):
        t = i / RATE
        f = 700 + 250 * math.sin(TAU * 0.5 * t)
        out.append(math.sin(TAU * f * t) * 0.5 * math.sin(math.pi * t / length))
    return out


def tone_seq(notes, note_len, wave_fn, decay=0.15):
    out = []
    for f in notes:
        for i in range(n(note_len)):
            t = i / RATE
            out.append(wave_fn(TAU * f * t) * math.exp(-t / decay) * min(1.0, t / 0.004))
    return out


def breath(seed, length, rate_hz, wounded):
    rng = random.Random(seed)
    hiss = Noise(rng, 0.12 if wounded else 0.08)
    out = []
    for i in range(n(length)):
        t = i / RATE
        a = max(0.0, math.sin(TAU * rate_hz * t)) ** 2 * (0.6 + 0.4 * math.sin(TAU * rate_hz * 0.5 * t) ** 2)
        s = hiss() * a * 2
        if wounded:
            s += 0.15 * math.sin(TAU * 180 * t) * a
        out.append(s)
    return out


# ----------------------------------------------------------------------------------------------
# Music: chords, bass and drums on a fixed grid, rendered as loops that join seamlessly.

def note_hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def render_music(seed, bpm, bars, chords, intense):
    rng = random.Random(seed)
    beat = 60.0 / bpm
    total = n(bars * 4 * beat)
    out = [0.0] * total

    def add(start, samples, gain):
        s0 = int(start * RATE)
        for k, v in enumerate(samples):
            j = (s0 + k) % total  # wrap so the loop tail feeds its start
            out[j] += v * gain

    for bar in range(bars):
        root, quality = chords[bar % len(chords)]
        third = 3 if quality == "m" else 4
        pad = [root + 12, root + 12 + third, root + 19, root + 24]
        t0 = bar * 4 * beat
        length = 4 * beat
        # Pad: soft detuned triangles with a slow swell.
        pad_samples = []
        for i in range(n(length)):
            t = i / RATE
            x = i / n(length)
            a = min(1.0, x * 6) * min(1.0, (1 - x) * 6)
            s = 0.0
            for m in pad:
                f = note_hz(m)
                for det in (0.997, 1.003):
                    ph = (f * det * t) % 1.0
                    s += (4 * abs(ph - 0.5) - 1)
            pad_samples.append(s * a / (len(pad) * 2))
        add(t0, pad_samples, 0.22 if intense else 0.3)
        # Bass: root on beats (eighths when intense).
        steps = 8 if intense else 4
        for k in range(steps):
            st = t0 + k * length / steps
            f = note_hz(root - 12 + (12 if (intense and k % 2) else 0))
            dur = length / steps
            add(st, [math.sin(TAU * f * i / RATE) * math.exp(-i / RATE / (dur * 0.6)) * min(1, i / 80)
                     for i in range(n(dur))], 0.35)
        # Arpeggio for the calm loop, stabs for the intense one.
        if not intense:
            arp = [root + 24, root + 24 + third, root + 31, root + 36, root + 31, root + 24 + third]
            for k in range(8):
                f = note_hz(arp[k % len(arp)])
                add(t0 + k * beat / 2, [math.sin(TAU * f * i / RATE) * math.exp(-i / RATE / 0.25)
                                        for i in range(n(0.5))], 0.12)
        else:
            for k in (0, 3, 6):
                for m in pad[:3]:
                    f = note_hz(m + 12)
                    add(t0 + k * beat / 2, [((f * i / RATE) % 1.0 * 2 - 1) * math.exp(-i / RATE / 0.09)
                                            for i in range(n(0.2))], 0.06)
        # Drums.
        for k in range(16):
            st = t0 + k * beat / 4
            if k % 4 == 0 or (intense and k in (10,)):
                add(st, [math.sin(TAU * (50 + 90 * math.exp(-i / RATE / 0.03)) * i / RATE) *
                         math.exp(-i / RATE / 0.18) for i in range(n(0.3))], 0.7 if intense else 0.45)
            if k % 8 == 4:
                hiss = Noise(rng, 0.5)
                add(st, [hiss() * math.exp(-i / RATE / 0.08) + 0.3 * math.sin(TAU * 190 * i / RATE) *
                         math.exp(-i / RATE / 0.05) for i in range(n(0.25))], 0.5 if intense else 0.3)
            if intense or k % 2 == 0:
                hiss = Noise(rng, 0.95)
                add(st, [hiss() * math.exp(-i / RATE / 0.015) for i in range(n(0.06))],
                    0.18 if k % 2 == 0 else 0.1)
    return out


def splat(seed, length, wet=0.6, pop=False):
    """Gore: a wet slap of low noise with a few drips after it; with `pop`, a sharp crack first."""
    rng = random.Random(seed)
    body, slime = Noise(rng, 0.08), Noise(rng, 0.4)
    out = []
    drips = [rng.uniform(0.12, length - 0.05) for _ in range(3)]
    for i in range(n(length)):
        t = i / RATE
        s = 3.0 * body() * math.exp(-t / 0.06) + wet * slime() * math.exp(-t / 0.15)
        s += 0.6 * math.sin(TAU * 90 * t) * math.exp(-t / 0.05)
        if pop:
            s += 1.4 * rng.uniform(-1, 1) * math.exp(-t / 0.006)
        for d in drips:
            if t > d:
                s += 0.25 * math.sin(TAU * (900 - 2500 * (t - d)) * (t - d)) * math.exp(-(t - d) / 0.02)
        out.append(math.tanh(1.4 * s))
    return out


def bite(seed):
    """Teeth: a clack, a crunch of short noise bursts and a wet tear."""
    rng = random.Random(seed)
    crunch = Noise(rng, 0.5)
    out = []
    bursts = sorted(rng.uniform(0.02, 0.16) for _ in range(5))
    for i in range(n(0.32)):
        t = i / RATE
        s = 0.8 * math.sin(TAU * 2100 * t) * math.exp(-t / 0.004)
        for b in bursts:
            if t > b:
                s += 0.7 * crunch() * math.exp(-(t - b) / 0.012)
        s += 0.5 * crunch() * math.exp(-max(0.0, t - 0.15) / 0.06) * (1 if t > 0.15 else 0)
        out.append(s)
    return out


def thump(seed, hz=52, length=0.35):
    """A heavy foot or a body landing: a falling low tone under a dull thud."""
    rng = random.Random(seed)
    dull = Noise(rng, 0.06)
    return [math.tanh(1.2 * (1.4 * math.sin(TAU * hz * (1 - 0.5 * i / n(length)) * i / RATE) +
                             2.0 * dull())) * math.exp(-i / RATE / 0.09) for i in range(n(length))]


def sobs(seed, count, base):
    """Crying: short rising-falling voiced sobs with breaths between them."""
    out = []
    rng = random.Random(seed)
    for k in range(count):
        out += voice(seed * 10 + k, rng.uniform(0.25, 0.4), base * rng.uniform(0.95, 1.1), 0.03, 0.12, -0.25, 0.5)
        out += [0.15 * rng.uniform(-1, 1) * math.sin(math.pi * j / n(0.2)) for j in range(n(0.2))]
    return out


def main():
    rng = random.Random(7)
    # Weapons: one shot per weapon kind.
    weapons = {
        "Pistol": (11, 0.35, 180, 0.55, 0.05, 0.35, 0.0),
        "Revolver": (12, 0.6, 120, 0.45, 0.09, 0.45, 0.3),
        "DesertEagle": (13, 0.6, 100, 0.4, 0.1, 0.5, 0.4),
        "Shotgun": (14, 0.8, 80, 0.3, 0.14, 0.5, 0.6),
        "SMG": (15, 0.2, 200, 0.6, 0.03, 0.3, 0.0),
        "Rifle": (16, 0.45, 140, 0.5, 0.06, 0.45, 0.2),
        "MachineGun": (17, 0.35, 110, 0.45, 0.06, 0.5, 0.25),
        "Minigun": (18, 0.12, 160, 0.6, 0.025, 0.35, 0.0),
        "Sniper": (19, 1.1, 70, 0.35, 0.12, 0.6, 0.8),
    }
    for name, (seed, length, hz, bright, decay, crack, tail) in weapons.items():
        write("Weapons/" + name, gunshot(seed, length, hz, bright, decay, crack, tail))
    write("Weapons/Melee", swoosh(20, 0.3))
    write("Weapons/Reload", click(21, 0.06, 1400) + [0.0] * n(0.12) + click(22, 0.08, 900))
    write("Weapons/Empty", click(23, 0.04, 2600), 0.5)
    write("Weapons/GrenadeLaunch", swoosh(24, 0.45))
    # What tells the kinds apart beyond the shot: a pellet-spread shotgun, a thumping launcher, the
    # handling of each action, and the minigun's barrels.
    write("Weapons/ShotgunPellets", pellets(25, 0.9, 9, 0.006))
    write("Weapons/Thumper", [s * 1.2 for s in gunshot(26, 0.5, 55, 0.12, 0.08, 0.1, 0.9)])
    write("Weapons/BatSwing", swoosh(27, 0.25))
    write("Weapons/BatHit", hit(28, True))
    write("Weapons/Pump", mech(29, [(0, 0.07, 600, 0.03, 0.8), (0.1, 0.08, 420, 0.03, 0.8)]), 0.7)
    write("Weapons/ShellInsert", mech(30, [(0, 0.06, 900, 0.015, 0.5)]), 0.6)
    write("Weapons/MagOut", mech(31, [(0, 0.05, 1300, 0.01, 0.4), (0.05, 0.12, 500, 0.05, 0.7)]), 0.6)
    write("Weapons/MagIn", mech(32, [(0, 0.08, 700, 0.02, 0.7), (0.08, 0.05, 1600, 0.008, 0.3)]), 0.7)
    write("Weapons/Charge", mech(33, [(0, 0.09, 520, 0.04, 0.9), (0.08, 0.06, 1500, 0.01, 0.3)]), 0.7)
    write("Weapons/Cylinder", mech(34, [(0, 0.03, 2200, 0.006, 0.2)] + [(0.03, 0.03, 2000, 0.005, 0.2)] * 5), 0.5)
    write("Weapons/Bolt", mech(35, [(0, 0.1, 380, 0.05, 0.9), (0.12, 0.1, 450, 0.05, 0.9)]), 0.7)
    write("Weapons/MinigunSpinUp", spin(36, 0.6, 40, 180), 0.6)
    write("Weapons/MinigunSpinDown", spin(37, 0.8, 180, 30), 0.6)
    for k in range(2):
        write("Weapons/Casing%d" % (k + 1), mech(38 + k, [(0, 0.05, 3800 + 600 * k, 0.01, 0.1),
                                                          (0.07, 0.04, 4200 + 500 * k, 0.008, 0.1)]), 0.3)
    # Zombies: a few variants of each voice.
    for k in range(3):
        write("Zombies/Growl%d" % (k + 1), voice(30 + k, 1.2 + 0.2 * k, 70 + 12 * k, 0.06, 0.05, -0.1))
        write("Zombies/Attack%d" % (k + 1), voice(40 + k, 0.6, 110 + 15 * k, 0.12, 0.02, 0.35, 0.5))
        write("Zombies/Death%d" % (k + 1), voice(50 + k, 1.3, 95 + 10 * k, 0.08, 0.08, -0.6, 0.4))
    # Kind voices: moans while waiting, the fat ones' groans and heavy feet, the berserk's roar, the
    # stalkers' and the jumper's shrieks, the witch's sobbing, dogs; bites, falls, and torn-off parts.
    for k in range(2):
        write("Zombies/Moan%d" % (k + 1), voice(130 + k, 1.8 + 0.3 * k, 58 + 8 * k, 0.04, 0.03, -0.15, 0.45), 0.7)
        write("Zombies/Bite%d" % (k + 1), bite(132 + k), 0.8)
        write("Zombies/FatGroan%d" % (k + 1), voice(134 + k, 1.6, 46 + 6 * k, 0.1, 0.04, -0.2, 0.35))
        write("Zombies/Step%d" % (k + 1), thump(136 + k, 48 + 8 * k), 0.6)
        write("Zombies/Scream%d" % (k + 1), voice(138 + k, 0.9, 330 + 60 * k, 0.05, 0.09, 0.3, 0.35))
        write("Zombies/DogGrowl%d" % (k + 1), voice(140 + k, 1.0, 85 + 10 * k, 0.18, 0.12, 0.0, 0.6), 0.7)
        write("Zombies/DogBark%d" % (k + 1), voice(142 + k, 0.16, 380 + 50 * k, 0.08, 0.0, -0.4, 0.5) + [0.0] * n(0.12) +
              voice(144 + k, 0.14, 360 + 50 * k, 0.08, 0.0, -0.4, 0.5))
        write("Zombies/Splat%d" % (k + 1), splat(146 + k, 0.45))
    write("Zombies/Roar", voice(150, 1.5, 78, 0.16, 0.06, 0.15, 0.55))
    write("Zombies/WitchCry", sobs(15, 5, 270), 0.6)
    write("Zombies/DogYelp", voice(152, 0.35, 620, 0.04, 0.05, -0.5, 0.2), 0.7)
    write("Zombies/HeadPop", splat(153, 0.5, 0.8, pop=True))
    write("Zombies/BodyBurst", splat(154, 0.8, 1.0, pop=True) + [0.0] * n(0.05))
    write("Zombies/Fall", thump(155, 70, 0.3), 0.6)
    # Hits and explosions.
    for k in range(2):
        write("Hits/Flesh%d" % (k + 1), hit(60 + k, True))
        write("Hits/Metal%d" % (k + 1), hit(62 + k, False))
    write("Explosions/Explosion1", explosion(70, 2.0))
    write("Explosions/Explosion2", explosion(71, 1.6, 0.12))
    write("Explosions/Barrel", explosion(72, 1.8, 0.1))
    # Player.
    write("Player/Breath", breath(80, 4.0, 0.5, False), 0.4)
    write("Player/WoundedBreath", breath(81, 3.0, 0.9, True), 0.6)
    write("Player/Pain", voice(82, 0.4, 150, 0.05, 0.03, 0.2, 0.2))
    write("Player/Cough", [s * (1 if (i // n(0.18)) % 2 == 0 else 0) for i, s in enumerate(explosion(83, 0.7, 0.3))], 0.6)
    write("Player/Death", voice(84, 1.5, 120, 0.05, 0.06, -0.5, 0.3))
    for k in range(3):
        rng2 = random.Random(90 + k)
        f = Noise(rng2, 0.2)
        write("Player/Footstep%d" % (k + 1), [f() * math.exp(-i / RATE / 0.03) * 3 for i in range(n(0.12))], 0.5)
    # Interface.
    write("UI/Click", click(100, 0.05, 1800), 0.6)
    write("UI/Buy", tone_seq([note_hz(76), note_hz(81), note_hz(88)], 0.09, math.sin, 0.12), 0.6)
    write("UI/Wooh", swoosh(101, 0.5), 0.6)
    write("UI/SelectWeapon", click(102, 0.05, 900) + click(103, 0.07, 600), 0.6)
    write("UI/MissionDone", tone_seq([note_hz(m) for m in (72, 76, 79, 84)], 0.14, math.sin, 0.3), 0.7)
    write("UI/FinishDone", tone_seq([note_hz(m) for m in (67, 72, 76, 79, 84)], 0.16, math.sin, 0.4), 0.7)
    write("UI/FinishFail", tone_seq([note_hz(m) for m in (67, 63, 60, 55)], 0.22, math.sin, 0.4), 0.7)
    slow = []
    for i in range(n(1.2)):
        t = i / RATE
        slow.append(math.sin(TAU * (300 * math.exp(-t * 1.5)) * t) * math.exp(-t / 0.8))
    write("UI/SlowMo", slow, 0.6)
    # Ambience: wind.
    wr = random.Random(110)
    wind = Noise(wr, 0.02)
    write("Ambience/Wind", [wind() * 8 * (0.6 + 0.4 * math.sin(TAU * 0.25 * i / RATE)) for i in range(n(8.0))], 0.4)
    # A bed per place and weather, and one-shots the random ambient players pan to the sides.
    write("Ambience/City", bed(111, 6.0, [("hum", 0.15, 55), ("noise", 0.5, 0.03)]), 0.35)
    write("Ambience/Rain", bed(112, 6.0, [("rain", 0.6, 0), ("noise", 0.3, 0.02)]), 0.4)
    write("Ambience/Forest", bed(113, 6.0, [("noise", 0.6, 0.015), ("chirp", 0.25, 1.5)]), 0.35)
    write("Ambience/Industrial", bed(114, 6.0, [("hum", 0.25, 48), ("hum", 0.1, 97), ("noise", 0.3, 0.05)]), 0.35)
    write("Ambience/Subway", bed(115, 6.0, [("rumble", 0.5, 0), ("hum", 0.12, 41)]), 0.4)
    write("Ambience/Siren", siren(116, 3.0), 0.25)
    write("Ambience/Drip", click(117, 0.08, 2400), 0.3)
    write("Ambience/Clank", hit(118, False), 0.3)
    write("Ambience/Crow", voice(119, 0.35, 420, 0.2, 0.1, -0.2, 0.6), 0.25)
    # Music loops (Am - F - C - G calm; Dm - Bb - F - A intense).
    write("Music/Menu", render_music(120, 84, 4, [(57, "m"), (53, ""), (48, ""), (55, "")], False), 0.8)
    write("Music/RunCalm", render_music(121, 96, 4, [(57, "m"), (53, ""), (60, ""), (55, "")], False), 0.8)
    write("Music/RunIntense", render_music(122, 140, 8, [(50, "m"), (46, ""), (53, ""), (57, "")], True), 0.85)
    total = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(ROOT) for f in fs)
    print("sounds written to %s (%.1f MB)" % (os.path.normpath(ROOT), total / 1e6))


if __name__ == "__main__":
    main()
