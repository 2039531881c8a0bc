#!/usr/bin/env python3
"""Draws the run screens' sprites: blood splashes on the camera (Sprites/UI/Blood1..6.png) and the
danger glow at the screen's edges (Sprites/UI/DangerGlow.png, clear in the middle).

Deterministic (fixed seeds); plain Python (zlib PNG writer), no image library needed.
Run from the repository root: python3 tools/make_ui_sprites.py
"""
import math
import os
import random
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Resources", "Sprites", "UI")


def write_png(path, w, h, rgba):
    raw = b"".join(b"\x00" + bytes(rgba[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def blood(seed, size=192):
    rnd = random.Random(seed)
    # Blobs: a big irregular splash and droplets thrown outwards.
    blobs = []
    lobes = [(rnd.uniform(0, math.tau), rnd.uniform(0.1, 0.35)) for _ in range(7)]
    blobs.append((0.5, 0.5, 0.26, lobes))
    for _ in range(rnd.randint(10, 18)):
        a = rnd.uniform(0, math.tau)
        d = rnd.uniform(0.3, 0.46)
        blobs.append((0.5 + math.cos(a) * d, 0.5 + math.sin(a) * d, rnd.uniform(0.015, 0.05), []))
    px = bytearray(size * size * 4)
    for y in range(size):
        for x in range(size):
            u, v = (x + 0.5) / size, (y + 0.5) / size
            best = 0.0
            for cx, cy, r, lb in blobs:
                dx, dy = u - cx, v - cy
                dist = math.hypot(dx, dy)
                rr = r
                if lb:
                    ang = math.atan2(dy, dx)
                    rr = r * (1 + sum(amp * max(0.0, math.cos(ang - la)) ** 6 for la, amp in lb))
                edge = 1 - dist / rr
                best = max(best, min(1.0, edge * 6))
            if best <= 0:
                continue
            i = (y * size + x) * 4
            shade = 0.55 + 0.45 * best
            px[i] = int(150 * shade)
            px[i + 1] = int(8 * shade)
            px[i + 2] = int(10 * shade)
            px[i + 3] = int(235 * best)
    return size, px


def danger_glow(size=128):
    """White with alpha rising towards the edges (tinted and faded by the screen's image colour)."""
    px = bytearray(size * size * 4)
    for y in range(size):
        for x in range(size):
            dx = (x + 0.5) / size * 2 - 1
            dy = (y + 0.5) / size * 2 - 1
            r = min(1.0, (dx ** 4 + dy ** 4) ** 0.25)
            t = max(0.0, min(1.0, (r - 0.6) / 0.4))
            a = t * t * (3 - 2 * t)
            i = (y * size + x) * 4
            px[i:i + 4] = bytes((255, 255, 255, int(220 * a)))
    return size, px


def main():
    os.makedirs(OUT, exist_ok=True)
    size, px = danger_glow()
    write_png(os.path.join(OUT, "DangerGlow.png"), size, size, px)
    for n in range(1, 7):
        size, px = blood(1000 + n)
        write_png(os.path.join(OUT, f"Blood{n}.png"), size, size, px)


if __name__ == "__main__":
    main()
