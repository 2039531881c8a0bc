#!/usr/bin/env python3
"""Draws the interface sprites: blood splashes on the camera (Sprites/UI/Blood1..6.png), the danger
glow at the screen's edges (Sprites/UI/DangerGlow.png, clear in the middle), and the mission map's
art (Sprites/UI/Map/): a seamless night-city tile seen from above, card badges, stars, the padlock,
the glow and burst of the current card, the fog's edge, the tier ring and the energy bolt; and the item
icons (Sprites/Items/: the nineteen weapons, the five equipment items and the three explosives as
side-view silhouettes, the latter two also as white shapes); and the run's touch-control marks
(Sprites/UI/Controls/: steer arrows, crosshair, reload, grenade, weapon switch, swipe, pause).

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


MAP_OUT = os.path.join(OUT, "Map")


def clamp01(v):
    return 0.0 if v < 0 else 1.0 if v > 1 else v


def smooth(edge):
    """Anti-aliased coverage from a signed distance in pixels (positive inside)."""
    return clamp01(edge + 0.5)


class Img:
    """A float RGBA picture with wrap-around painting (for seamless tiles) and source-over blending."""

    def __init__(self, w, h, rgba=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(rgba) for _ in range(w * h)]

    def blend(self, x, y, rgb, a, wrap=False):
        if wrap:
            x %= self.w
            y %= self.h
        elif not (0 <= x < self.w and 0 <= y < self.h):
            return
        if a <= 0:
            return
        p = self.px[y * self.w + x]
        da = p[3]
        oa = a + da * (1 - a)
        if oa <= 0:
            return
        for c in range(3):
            p[c] = (rgb[c] * a + p[c] * da * (1 - a)) / oa
        p[3] = oa

    def add(self, x, y, rgb, k, wrap=True):
        x %= self.w
        y %= self.h
        p = self.px[y * self.w + x]
        for c in range(3):
            p[c] = min(1.0, p[c] + rgb[c] * k)

    def rect(self, x0, y0, x1, y1, rgb, a=1.0, wrap=True):
        for y in range(int(y0), int(y1)):
            for x in range(int(x0), int(x1)):
                self.blend(x, y, rgb, a, wrap)

    def shape(self, cx, cy, r, dist, rgb, a=1.0, wrap=False):
        """Paints where dist(dx, dy) (pixels, negative inside) is below 0, anti-aliased."""
        for y in range(int(cy - r - 2), int(cy + r + 3)):
            for x in range(int(cx - r - 2), int(cx + r + 3)):
                cov = smooth(-dist(x + 0.5 - cx, y + 0.5 - cy))
                if cov > 0:
                    self.blend(x, y, rgb, a * cov, wrap)

    def glow(self, cx, cy, r, rgb, k):
        for y in range(int(cy - r), int(cy + r + 1)):
            for x in range(int(cx - r), int(cx + r + 1)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / r
                if d < 1:
                    self.add(x, y, rgb, k * (1 - d) ** 2)

    def save(self, name):
        out = bytearray(self.w * self.h * 4)
        for i, p in enumerate(self.px):
            out[i * 4:i * 4 + 4] = bytes(int(clamp01(v) * 255 + 0.5) for v in p)
        os.makedirs(MAP_OUT, exist_ok=True)
        write_png(os.path.join(MAP_OUT, name), self.w, self.h, out)


def hexrgb(h):
    return tuple(int(h[i:i + 2], 16) / 255 for i in (1, 3, 5))


def map_city(size=512, block=128, street=20, seed=77):
    """A night city from above: asphalt streets with lane marks and street lamps, blocks of roofs with
    lit windows and neon, a few parks with trees. Seamless both ways."""
    rnd = random.Random(seed)
    img = Img(size, size, (*hexrgb("#0b0f16"), 1))
    half = street // 2
    # Blocks.
    for by in range(0, size, block):
        for bx in range(0, size, block):
            x0, y0, x1, y1 = bx + half, by + half, bx + block - half, by + block - half
            img.rect(x0, y0, x1, y1, hexrgb("#1a1f29"))  # sidewalk
            ix0, iy0, ix1, iy1 = x0 + 4, y0 + 4, x1 - 4, y1 - 4
            if rnd.random() < 0.18:
                img.rect(ix0, iy0, ix1, iy1, hexrgb("#0e2418"))
                for _ in range(14):
                    tx, ty = rnd.uniform(ix0 + 6, ix1 - 6), rnd.uniform(iy0 + 6, iy1 - 6)
                    tr = rnd.uniform(4, 8)
                    img.shape(tx, ty, tr, lambda dx, dy, tr=tr: math.hypot(dx, dy) - tr, hexrgb("#143b22"))
                    img.shape(tx - tr * 0.3, ty - tr * 0.3, tr * 0.5,
                              lambda dx, dy, tr=tr: math.hypot(dx, dy) - tr * 0.45, hexrgb("#1d5230"), 0.8)
                continue
            # Split the block into roofs.
            roofs = [(ix0, iy0, ix1, iy1)]
            for _ in range(rnd.randint(2, 4)):
                rx0, ry0, rx1, ry1 = roofs.pop(rnd.randrange(len(roofs)))
                if (rx1 - rx0) >= (ry1 - ry0) and rx1 - rx0 > 30:
                    cut = int(rnd.uniform(rx0 + 14, rx1 - 14))
                    roofs += [(rx0, ry0, cut - 2, ry1), (cut + 2, ry0, rx1, ry1)]
                elif ry1 - ry0 > 30:
                    cut = int(rnd.uniform(ry0 + 14, ry1 - 14))
                    roofs += [(rx0, ry0, rx1, cut - 2), (rx0, cut + 2, rx1, ry1)]
                else:
                    roofs.append((rx0, ry0, rx1, ry1))
            for rx0, ry0, rx1, ry1 in roofs:
                shade = rnd.uniform(0.75, 1.25)
                base = tuple(c * shade for c in hexrgb(rnd.choice(["#232a38", "#2a2f3a", "#1f2633", "#2d2a33"])))
                img.rect(rx0, ry0, rx1, ry1, base)
                img.rect(rx0, ry0, rx1, ry0 + 2, tuple(min(1, c * 1.5) for c in base))  # lit edge
                img.rect(rx0, ry1 - 2, rx1, ry1, tuple(c * 0.6 for c in base))
                # Rooftop boxes and lit skylights.
                for _ in range(rnd.randint(0, 3)):
                    w, h = rnd.randint(4, 9), rnd.randint(4, 9)
                    if rx1 - rx0 > w + 6 and ry1 - ry0 > h + 6:
                        ox, oy = rnd.randint(rx0 + 3, rx1 - w - 3), rnd.randint(ry0 + 3, ry1 - h - 3)
                        img.rect(ox, oy, ox + w, oy + h, tuple(c * 0.7 for c in base))
                for _ in range(int((rx1 - rx0) * (ry1 - ry0) / 260)):
                    wx, wy = rnd.randint(int(rx0) + 2, int(rx1) - 4), rnd.randint(int(ry0) + 3, int(ry1) - 4)
                    warm = rnd.random() < 0.8
                    col = hexrgb("#ffcf73") if warm else hexrgb("#8fe3ff")
                    img.rect(wx, wy, wx + 2, wy + 2, col, rnd.uniform(0.35, 0.9))
                if rnd.random() < 0.12:
                    nx, ny = rnd.uniform(rx0 + 4, rx1 - 4), rnd.uniform(ry0 + 4, ry1 - 4)
                    img.glow(nx, ny, 9, hexrgb(rnd.choice(["#ff3d7f", "#3dd6ff", "#b04dff"])), 0.45)
    # Lane marks on the streets' middle lines.
    for s0 in range(0, size, block):
        for t in range(0, size, 12):
            img.rect(t, s0 - 1, t + 6, s0 + 1, hexrgb("#6b6244"), 0.55)
            img.rect(s0 - 1, t, s0 + 1, t + 6, hexrgb("#6b6244"), 0.55)
        # Zebra crossings near the junctions.
        for j in range(0, size, block):
            for k in range(-half + 2, half - 1, 4):
                img.rect(j + half + 2, s0 + k, j + half + 8, s0 + k + 2, hexrgb("#8d8d8d"), 0.35)
    # Street lamps along the sidewalks, and a few cars' lights.
    # (none on the streets along the tile's edges, whose glow would be cut by a different neighbour tile)
    for s0 in range(block, size, block):
        for t in range(block // 4, size, block // 2):
            for side in (-half - 2, half + 2):
                img.glow(t, s0 + side, 11, hexrgb("#ffb347"), 0.38)
                img.glow(s0 + side, t, 11, hexrgb("#ffb347"), 0.38)
    for _ in range(10):
        s0 = rnd.randrange(block, size, block)
        t = rnd.uniform(12, size - 16)
        lane = rnd.choice((-5, 5))
        if rnd.random() < 0.5:
            img.glow(t, s0 + lane, 5, hexrgb("#fff2c0"), 0.8)
            img.glow(t + 4, s0 + lane, 5, hexrgb("#fff2c0"), 0.8)
        else:
            img.glow(s0 + lane, t, 5, hexrgb("#ff4a3a"), 0.7)
            img.glow(s0 + lane, t + 4, 5, hexrgb("#ff4a3a"), 0.7)
    # A cold moonlit cast over everything, kept dark so the cards stand out.
    for p in img.px:
        p[0] *= 0.92 * 0.72
        p[1] *= 0.72
        p[2] = min(1.0, p[2] * 1.08 * 0.75 + 0.01)
    return img


def circle_dist(r):
    return lambda dx, dy: math.hypot(dx, dy) - r


def star_dist(r_out, r_in, points=5):
    """Signed distance (approximate, good for anti-aliasing) to a star pointing up."""
    def d(dx, dy):
        a = math.atan2(dx, -dy)  # 0 up, clockwise (image y goes down)
        seg = math.tau / points
        t = (a % seg) / seg
        t = abs(t - 0.5) * 2  # 1 at a tip, 0 between tips
        edge = r_in + (r_out - r_in) * (t ** 1.6)
        return (math.hypot(dx, dy) - edge) * 0.8
    return d


def badge(size=128, locked=False):
    """A round card badge, light so the card's colour tints it; the locked one is dark with a padlock."""
    img = Img(size, size)
    c = size / 2
    img.shape(c + 3, c + 5, c - 6, circle_dist(c - 8), (0, 0, 0), 0.45)  # shadow
    if locked:
        img.shape(c, c, c - 6, circle_dist(c - 8), hexrgb("#3a3f4a"))
        img.shape(c, c, c - 14, circle_dist(c - 16), hexrgb("#242831"))
        lock(img, c, c + 4, size * 0.36)
        return img
    img.shape(c, c, c - 6, circle_dist(c - 8), (0.97, 0.97, 0.97))
    # Inner disc with a soft top light.
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - c, y + 0.5 - c
            cov = smooth((c - 18) - math.hypot(dx, dy))
            if cov > 0:
                k = 0.72 + 0.2 * clamp01(0.5 - dy / (c * 1.6))
                img.blend(x, y, (k, k, k), cov)
    return img


def lock(img, cx, cy, s):
    col = hexrgb("#c9ccd3")
    # Shackle: a ring cut at its bottom half.
    r, w = s * 0.28, s * 0.09
    for y in range(int(cy - s * 0.75), int(cy)):
        for x in range(int(cx - s * 0.5), int(cx + s * 0.5)):
            dx, dy = x + 0.5 - cx, y + 0.5 - (cy - s * 0.22)
            if dy > 0:
                dist = min(abs(abs(dx) - r) - w, 99) if dy < s * 0.25 else 99
            else:
                dist = abs(math.hypot(dx, dy) - r) - w
            cov = smooth(-dist)
            if cov > 0:
                img.blend(x, y, col, cov)
    # Body with a keyhole.
    bw, bh = s * 0.42, s * 0.32
    for y in range(int(cy - bh * 0.2), int(cy + bh * 1.6)):
        for x in range(int(cx - bw - 1), int(cx + bw + 2)):
            dx, dy = abs(x + 0.5 - cx) - bw, abs(y + 0.5 - (cy + bh * 0.7)) - bh * 0.9
            dist = max(dx, dy)
            cov = smooth(-dist)
            if cov > 0:
                img.blend(x, y, hexrgb("#e2b33c"), cov)
    img.shape(cx, cy + bh * 0.55, s * 0.08, circle_dist(s * 0.07), hexrgb("#3b2b08"))
    img.rect(cx - 1, cy + bh * 0.6, cx + 2, cy + bh * 1.1, hexrgb("#3b2b08"), 1.0, wrap=False)


def star(size=64, empty=False):
    img = Img(size, size)
    c = size / 2
    if empty:
        img.shape(c, c + 1, c, star_dist(c - 3, (c - 3) * 0.45), (0, 0, 0), 0.55)
        img.shape(c, c, c, star_dist(c - 6, (c - 6) * 0.45), hexrgb("#5a5f6b"), 0.9)
        return img
    img.shape(c + 1, c + 2, c, star_dist(c - 3, (c - 3) * 0.45), (0, 0, 0), 0.5)
    img.shape(c, c, c, star_dist(c - 3, (c - 3) * 0.45), hexrgb("#8a5a00"))
    img.shape(c, c, c, star_dist(c - 7, (c - 7) * 0.45), hexrgb("#ffd23f"))
    img.shape(c - 2, c - 3, c * 0.4, star_dist(c * 0.38, c * 0.17), hexrgb("#fff3b0"), 0.7)
    return img


def radial_glow(size=192):
    """The current card's glow: a warm halo with soft rays."""
    img = Img(size, size)
    c = size / 2
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - c, y + 0.5 - c
            d = math.hypot(dx, dy) / c
            if d >= 1:
                continue
            rays = 0.55 + 0.45 * math.cos(math.atan2(dy, dx) * 8) ** 2
            a = (1 - d) ** 1.6 * (0.5 + 0.5 * rays)
            img.blend(x, y, hexrgb("#ffb13b"), clamp01(a))
    return img


def ring(size=128):
    img = Img(size, size)
    c = size / 2
    img.shape(c, c, c, lambda dx, dy: abs(math.hypot(dx, dy) - (c - 10)) - 5, hexrgb("#fff0b8"))
    return img


def disc(size=128):
    img = Img(size, size)
    c = size / 2
    img.shape(c, c, c, circle_dist(c - 2), (1, 1, 1))
    return img


def tier_ring(size=128):
    """A ring (filled radially by the header as the tier progresses); white, tinted by the tier."""
    img = Img(size, size)
    c = size / 2
    img.shape(c, c, c, lambda dx, dy: abs(math.hypot(dx, dy) - (c - 9)) - 7, (1, 1, 1))
    return img


def fog_edge(w=256, h=256, seed=5):
    """The fog's left edge: clear on the left, thick on the right, with billowing clouds between."""
    rnd = random.Random(seed)
    img = Img(w, h)
    waves = [(rnd.uniform(1, 4), rnd.uniform(0, math.tau), rnd.uniform(0.04, 0.1)) for _ in range(6)]
    puffs = [(rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(14, 40)) for _ in range(40)]
    for y in range(h):
        v = y / h
        edge = 0.45 + sum(a * math.sin(v * math.tau * f + ph) for f, ph, a in waves)
        for x in range(w):
            u = x / w
            t = clamp01((u - edge + 0.35) / 0.6)
            a = t * t * (3 - 2 * t)
            for px_, py_, pr in puffs:
                dy = min(abs(y - py_), h - abs(y - py_))  # wraps vertically
                d = math.hypot(x - px_, dy) / pr
                if d < 1:
                    a = max(a, (1 - d) * 0.7 * clamp01(u * 1.6))
            img.blend(x, y, hexrgb("#141a24"), clamp01(a) * 0.93)
    return img


def bolt(size=64):
    img = Img(size, size)
    pts = [(0.58, 0.04), (0.2, 0.56), (0.46, 0.56), (0.36, 0.96), (0.8, 0.4), (0.53, 0.4), (0.7, 0.04)]
    pts = [(x * size, y * size) for x, y in pts]
    for y in range(size):
        for x in range(size):
            px_, py_ = x + 0.5, y + 0.5
            if point_in_polygon(pts, px_, py_):
                img.blend(x, y, hexrgb("#45d4ff"), 1.0)
    return img


def ellipse_dist(rx, ry):
    return lambda dx, dy: (math.hypot(dx / rx, dy / ry) - 1) * min(rx, ry)


def box_dist(hw, hh, r=0):
    def d(dx, dy):
        qx, qy = abs(dx) - hw + r, abs(dy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def persona(kind, w=200, h=236):
    """A briefing portrait: head and shoulders of who tells the mission, on a dim gradient."""
    img = Img(w, h)
    bg = {0: "#1d2430", 1: "#1c2b33", 2: "#2b2620", 3: "#2f2226", 4: "#27222e", 5: "#20291f", 6: "#1f2632",
          7: "#1c2a1c"}[kind]
    top, low = hexrgb(bg), tuple(c * 0.45 for c in hexrgb(bg))
    for y in range(h):
        k = y / h
        col = tuple(top[c] * (1 - k) + low[c] * k for c in range(3))
        for x in range(w):
            img.blend(x, y, col, 1.0)
    skin = {7: hexrgb("#8fa27a"), 5: hexrgb("#c99878"), 6: hexrgb("#e0b896")}.get(kind, hexrgb("#d9a583"))
    cloth = {0: "#3a4250", 1: "#3f5a3a", 2: "#4a4a4a", 3: "#a8322f", 4: "#5a3a26", 5: "#556b3a", 6: "#e8ecef",
             7: "#5b5346"}[kind]
    cloth = hexrgb(cloth)
    cx, hy = w / 2, h * 0.40
    if kind == 3:  # long blonde hair behind the head
        img.shape(cx, hy + 30, 70, ellipse_dist(52, 70), hexrgb("#e8c66a"))
    if kind == 4:  # ponytail
        img.shape(cx + 46, hy + 10, 40, ellipse_dist(18, 38), hexrgb("#3b2416"))
    # Shoulders and neck.
    img.shape(cx, h + 4, 120, ellipse_dist(98, 88), cloth)
    img.shape(cx, hy + 62, 30, box_dist(17, 24, 6), tuple(c * 0.85 for c in skin))
    if kind == 6:  # lab coat lapels and a shirt
        img.shape(cx, h - 24, 40, box_dist(16, 40, 3), hexrgb("#7aa3c8"))
    if kind == 5:  # a badge on the uniform
        img.shape(cx - 40, h - 40, 10, star_dist(9, 4), hexrgb("#e0b040"))
    if kind == 2:  # rifle strap
        for t in range(90):
            x = cx - 70 + t * 1.4
            y = h - 70 + t * 0.75
            img.rect(x, y, x + 3, y + 10, hexrgb("#2b2118"), 1.0, wrap=False)
    # Head.
    img.shape(cx, hy, 50, ellipse_dist(38, 48), skin)
    img.shape(cx - 38, hy + 4, 10, ellipse_dist(7, 11), tuple(c * 0.9 for c in skin))
    img.shape(cx + 38, hy + 4, 10, ellipse_dist(7, 11), tuple(c * 0.9 for c in skin))
    # Hair and hats.
    if kind in (0, 1):
        img.shape(cx, hy - 30, 44, ellipse_dist(40, 24), hexrgb("#2a2018"))
    if kind == 2:
        img.shape(cx, hy - 28, 46, ellipse_dist(42, 28), hexrgb("#3b4b5c"))
        img.shape(cx, hy - 12, 44, box_dist(42, 6, 3), hexrgb("#2d3a47"))
    if kind == 3:
        img.shape(cx, hy - 36, 46, ellipse_dist(42, 22), hexrgb("#f0d27a"))
    if kind == 4:
        img.shape(cx, hy - 30, 46, ellipse_dist(41, 25), hexrgb("#4a2c1a"))
    if kind == 5:
        img.shape(cx, hy - 34, 50, box_dist(44, 16, 8), hexrgb("#4b5e33"))
        img.shape(cx, hy - 18, 50, box_dist(50, 5, 3), hexrgb("#2e3a20"))
        img.shape(cx, hy - 34, 8, star_dist(7, 3), hexrgb("#e0b040"))
        img.shape(cx, hy + 34, 40, ellipse_dist(30, 18), hexrgb("#b9b4ad"))  # grey beard
    if kind == 6:
        img.shape(cx - 30, hy - 20, 16, ellipse_dist(14, 12), hexrgb("#c8c8c8"))
        img.shape(cx + 30, hy - 20, 16, ellipse_dist(14, 12), hexrgb("#c8c8c8"))
    if kind == 7:  # torn scalp, sunken eyes
        img.shape(cx - 12, hy - 34, 20, ellipse_dist(18, 10), hexrgb("#4d5a3e"))
    # Eyes, brows, mouth.
    eye = hexrgb("#2a1f1a") if kind != 7 else hexrgb("#d7e39a")
    for side in (-1, 1):
        if kind == 7:
            img.shape(cx + side * 15, hy - 2, 10, ellipse_dist(9, 7), hexrgb("#2b2a22"))
        img.shape(cx + side * 15, hy - 2, 5, circle_dist(3.5), eye)
        if kind != 7:
            img.rect(cx + side * 15 - 8, hy - 14, cx + side * 15 + 8, hy - 11, hexrgb("#3a2a20"), 0.9, wrap=False)
    if kind == 6:
        for side in (-1, 1):
            img.shape(cx + side * 15, hy - 2, 14, lambda dx, dy: abs(math.hypot(dx, dy) - 10) - 1.5,
                      hexrgb("#222222"))
        img.rect(cx - 5, hy - 3, cx + 5, hy - 1, hexrgb("#222222"), 1.0, wrap=False)
    if kind == 2:
        img.shape(cx, hy + 26, 30, ellipse_dist(26, 16), tuple(c * 0.8 for c in skin), 0.6)  # stubble
    img.rect(cx - 12, hy + 24, cx + 12, hy + 27, hexrgb("#6b3a30") if kind != 7 else hexrgb("#3a1a14"), 0.9,
             wrap=False)
    if kind == 1:  # headset
        img.shape(cx, hy - 6, 52, lambda dx, dy: (abs(math.hypot(dx / 44, dy / 52) - 1) * 44) - 2.5
                  if dy < 0 else 99, hexrgb("#1a1a1a"))
        img.shape(cx - 42, hy + 2, 10, ellipse_dist(8, 12), hexrgb("#1a1a1a"))
        img.rect(cx - 42, hy + 10, cx - 39, hy + 30, hexrgb("#1a1a1a"), 1.0, wrap=False)
    return img


def map_sprites():
    for k in range(8):
        persona(k).save(f"Persone{k}.png")
    # Three districts, alternated along the map so its repetition does not show.
    map_city().save("City.png")
    map_city(seed=78).save("City2.png")
    map_city(seed=79).save("City3.png")
    badge().save("Badge.png")
    badge(locked=True).save("BadgeLocked.png")
    star().save("Star.png")
    star(empty=True).save("StarEmpty.png")
    radial_glow().save("Glow.png")
    ring().save("Ring.png")
    disc().save("Disc.png")
    tier_ring().save("TierRing.png")
    fog_edge().save("FogEdge.png")
    bolt().save("Bolt.png")


# --- item icons: side-view silhouettes of the weapons, equipment and explosives ---------------
# Each icon is a list of shapes in pixel coordinates of its canvas (weapons 128x64, the others
# 64x64): ("r", x0, y0, x1, y1) rectangles, ("p", [(x, y), ...]) polygons, ("c", cx, cy, r)
# circles, each with a colour name. Drawn with 4x4 supersampling and a dark outline so they read
# on light and dark panels alike. Sprites/Items/<Name>.png in colour, <Name>White.png as a white shape.

ITEMS = os.path.join(os.path.dirname(__file__), "..", "assets", "Resources", "Sprites", "Items")

COLOURS = {
    "steel": (190, 196, 204), "dark": (92, 98, 108), "black": (58, 60, 66), "wood": (150, 96, 52),
    "olive": (118, 128, 78), "tan": (186, 160, 112), "gold": (226, 184, 72), "red": (196, 52, 40),
    "white": (236, 236, 230), "green": (96, 150, 88), "orange": (230, 130, 40), "blue": (90, 130, 190),
}


def R(x0, y0, x1, y1, c="steel"):
    return ("r", c, x0, y0, x1, y1)


def P(pts, c="steel"):
    return ("p", c, pts)


def C(cx, cy, r, c="steel"):
    return ("c", c, cx, cy, r)


def inside(shape, x, y):
    kind, _c = shape[0], shape[1]
    if kind == "r":
        _, _, x0, y0, x1, y1 = shape
        return x0 <= x < x1 and y0 <= y < y1
    if kind == "c":
        _, _, cx, cy, r = shape
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return point_in_polygon(shape[2], x, y)


def point_in_polygon(pts, x, y):
    """Even-odd rule: whether (x, y) lies inside the polygon `pts`."""
    hit = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def bounds(shape):
    kind = shape[0]
    if kind == "r":
        return shape[2:6]
    if kind == "c":
        _, _, cx, cy, r = shape
        return (cx - r, cy - r, cx + r, cy + r)
    xs = [p[0] for p in shape[2]]
    ys = [p[1] for p in shape[2]]
    return (min(xs), min(ys), max(xs), max(ys))


def render_icon(shapes, w, h, white=False, ss=4):
    cov = [[0.0] * w for _ in range(h)]
    col = [[(0, 0, 0)] * w for _ in range(h)]
    for sh in shapes:
        x0, y0, x1, y1 = bounds(sh)
        rgb = COLOURS[sh[1]]
        for py in range(max(0, int(y0) - 1), min(h, int(y1) + 2)):
            for px in range(max(0, int(x0) - 1), min(w, int(x1) + 2)):
                n = 0
                for sy in range(ss):
                    for sx in range(ss):
                        if inside(sh, px + (sx + 0.5) / ss, py + (sy + 0.5) / ss):
                            n += 1
                if n:
                    a = n / (ss * ss)
                    old = cov[py][px]
                    # later shapes paint over earlier ones
                    pr = col[py][px]
                    col[py][px] = tuple(int(pr[k] * (1 - a) + rgb[k] * a) if old > 0 else rgb[k] for k in range(3))
                    cov[py][px] = min(1.0, old + a * (1 - old)) if old < 1 else 1.0
    out = bytearray(w * h * 4)
    for y in range(h):
        for x in range(w):
            a = cov[y][x]
            # outline: the strongest coverage within two pixels, where this pixel is empty
            ring = 0.0
            for dy in (-2, -1, 0, 1, 2):
                for dx in (-2, -1, 0, 1, 2):
                    if dx * dx + dy * dy <= 5 and 0 <= y + dy < h and 0 <= x + dx < w:
                        ring = max(ring, cov[y + dy][x + dx])
            i = (y * w + x) * 4
            if white:
                out[i:i + 4] = bytes((255, 255, 255, int(255 * a)))
                continue
            r, g, b = col[y][x]
            # a little light from above
            shade = 1.08 - 0.22 * (y / h)
            r, g, b = (min(255, int(v * shade)) for v in (r, g, b))
            oa = max(a, ring * 0.85)
            if oa <= 0:
                continue
            k = a / oa if oa > 0 else 0
            out[i:i + 4] = bytes((int(r * k + 18 * (1 - k)), int(g * k + 16 * (1 - k)), int(b * k + 14 * (1 - k)),
                                  int(255 * oa)))
    return out


def weapons():
    grip = lambda x, y, c="black": P([(x, y), (x + 9, y), (x + 5, y + 18), (x - 5, y + 17)], c)
    return {
        "Bat": [P([(10, 52), (16, 58), (118, 14), (110, 6)], "wood"), C(113, 10, 7, "wood"), R(8, 50, 20, 60, "black")],
        "Revolver": [R(44, 22, 112, 29), C(44, 28, 10, "dark"), R(30, 20, 56, 34, "steel"),
                     P([(28, 30), (42, 30), (36, 54), (22, 52)], "wood"), R(108, 18, 112, 22, "steel")],
        "SWesson": [R(44, 22, 122, 30), R(40, 30, 122, 33, "dark"), C(44, 28, 10, "dark"), R(30, 20, 56, 35),
                    P([(28, 31), (42, 31), (36, 56), (22, 54)], "wood"), R(118, 18, 122, 22)],
        "DesertEagle": [R(30, 18, 110, 32), R(30, 32, 96, 36, "dark"), P([(32, 34), (50, 34), (44, 58), (28, 56)], "black"),
                        P([(52, 34), (64, 34), (60, 42), (52, 42)], "dark")],
        "Glock2X": [R(10, 14, 62, 24, "black"), P([(12, 24), (24, 24), (20, 40), (8, 39)], "black"),
                    R(62, 34, 114, 44, "dark"), P([(64, 44), (76, 44), (72, 60), (60, 59)], "dark")],
        "Mac112X": [R(8, 10, 54, 22, "black"), R(54, 13, 64, 18), R(20, 22, 27, 36, "black"),
                    P([(10, 22), (18, 22), (16, 34), (8, 34)], "dark"),
                    R(62, 36, 108, 48, "dark"), R(108, 39, 120, 44), R(74, 48, 81, 62, "dark"),
                    P([(64, 48), (72, 48), (70, 60), (62, 60)], "black")],
        "SMG": [R(28, 22, 96, 32, "black"), R(96, 25, 118, 29), R(56, 32, 63, 50, "dark"),
                P([(36, 32), (46, 32), (42, 48), (32, 47)], "black"), P([(28, 22), (6, 24), (6, 34), (28, 32)], "dark"),
                R(70, 18, 84, 22, "dark")],
        "Shotgun": [R(40, 22, 124, 27), R(60, 28, 104, 33, "wood"), R(30, 22, 44, 34, "dark"),
                    P([(30, 24), (4, 30), (4, 42), (34, 34)], "wood")],
        "Spas12": [R(38, 20, 124, 26), R(58, 27, 100, 34, "black"), R(30, 20, 46, 36, "black"),
                   P([(36, 34), (44, 34), (40, 50), (32, 49)], "black"),
                   P([(30, 22), (8, 20), (6, 24), (26, 28), (8, 36), (10, 40), (32, 32)], "dark")],
        "Jackhammer": [R(52, 20, 122, 27), R(36, 20, 60, 40, "dark"), C(44, 44, 11, "black"),
                       P([(64, 30), (74, 30), (70, 50), (60, 49)], "black"), R(10, 22, 40, 36, "dark")],
        "AKA": [R(36, 20, 122, 26), R(84, 26, 106, 31, "wood"), R(30, 20, 58, 32, "dark"),
                P([(58, 30), (66, 30), (74, 54), (64, 56)], "black"), P([(38, 30), (46, 30), (42, 46), (34, 45)], "wood"),
                P([(32, 22), (6, 26), (6, 38), (32, 30)], "wood")],
        "M4": [R(36, 22, 118, 28, "black"), R(80, 20, 104, 31, "dark"), R(30, 20, 62, 34, "black"),
               R(40, 14, 58, 20, "dark"), R(56, 34, 64, 50, "dark"), P([(36, 32), (44, 32), (40, 48), (32, 47)], "black"),
               P([(30, 24), (8, 24), (8, 38), (30, 32)], "dark"), R(114, 16, 118, 22, "black")],
        "ScarH": [R(34, 20, 120, 28, "tan"), R(30, 16, 86, 20, "black"), R(30, 20, 60, 36, "tan"),
                  R(58, 36, 66, 52, "black"), P([(36, 34), (44, 34), (40, 50), (32, 49)], "black"),
                  P([(30, 22), (6, 22), (6, 38), (30, 34)], "tan"), R(116, 18, 124, 30, "black")],
        "RiffleOld": [R(30, 24, 124, 28, "dark"), P([(40, 26), (110, 26), (110, 32), (40, 34)], "wood"),
                      P([(40, 26), (4, 32), (4, 44), (44, 34)], "wood"), R(46, 18, 50, 24, "dark"), C(50, 22, 3, "dark")],
        "Sniper": [R(30, 26, 124, 30, "black"), R(40, 14, 84, 22, "black"), R(36, 16, 42, 20, "dark"),
                   R(82, 15, 88, 21, "dark"), R(30, 28, 70, 36, "olive"), P([(34, 30), (4, 32), (4, 46), (36, 38)], "olive"),
                   P([(46, 36), (54, 36), (50, 50), (42, 49)], "olive"), R(58, 22, 62, 26, "black")],
        "AMrifle": [R(26, 26, 116, 31, "black"), R(114, 23, 126, 34, "dark"), R(36, 14, 80, 22, "black"),
                    R(26, 26, 66, 38, "dark"), P([(28, 30), (2, 32), (2, 46), (30, 40)], "dark"),
                    P([(44, 38), (52, 38), (48, 52), (40, 51)], "black"), P([(96, 31), (100, 31), (92, 58), (88, 58)], "dark"),
                    P([(100, 31), (104, 31), (108, 58), (104, 58)], "dark")],
        "FnMag240G": [R(30, 22, 122, 28, "black"), R(24, 18, 70, 36, "dark"), R(42, 36, 58, 50, "olive"),
                      P([(24, 22), (4, 24), (4, 38), (24, 34)], "black"), P([(86, 28), (90, 28), (82, 54), (78, 54)], "dark"),
                      P([(90, 28), (94, 28), (100, 54), (96, 54)], "dark"), R(30, 14, 60, 18, "dark")],
        "Minigun": [R(40, 16, 124, 20, "dark"), R(40, 22, 124, 26), R(40, 28, 124, 32, "dark"), R(40, 34, 124, 38),
                    R(100, 12, 106, 42, "black"), R(14, 12, 44, 44, "black"), R(20, 44, 30, 56, "dark"),
                    P([(18, 6), (38, 6), (44, 12), (14, 12)], "dark")],
        "Thumper": [R(52, 18, 120, 34, "olive"), R(38, 20, 56, 34, "dark"), P([(40, 24), (6, 30), (6, 44), (44, 34)], "wood"),
                    P([(52, 34), (60, 34), (56, 48), (48, 47)], "wood"), R(70, 14, 74, 18, "dark")],
    }


def small_items():
    return {
        "Armor": [P([(18, 8), (26, 8), (32, 14), (38, 8), (46, 8), (52, 20), (50, 56), (14, 56), (12, 20)], "olive"),
                  R(20, 26, 44, 34, "dark"), R(20, 40, 44, 48, "dark")],
        "PremiumArmor": [P([(18, 8), (26, 8), (32, 14), (38, 8), (46, 8), (52, 20), (50, 56), (14, 56), (12, 20)], "black"),
                         P([(22, 20), (42, 20), (42, 40), (32, 50), (22, 40)], "gold"), R(30, 24, 34, 42, "black")],
        "Pills": [R(18, 16, 46, 56, "orange"), R(16, 8, 48, 18, "white"), R(18, 28, 46, 44, "white"),
                  R(30, 30, 34, 42, "red"), R(26, 34, 38, 38, "red")],
        "Cloak": [P([(32, 4), (46, 12), (52, 30), (58, 58), (6, 58), (12, 30), (18, 12)], "dark"),
                  P([(32, 14), (42, 22), (42, 34), (32, 40), (22, 34), (22, 22)], "black")],
        "GasMask": [C(32, 30, 22, "dark"), C(22, 26, 7, "blue"), C(42, 26, 7, "blue"), C(32, 44, 9, "black"),
                    C(32, 44, 4, "steel"), R(6, 24, 12, 32, "black"), R(52, 24, 58, 32, "black")],
        "Explo3": [C(32, 38, 18, "olive"), R(26, 10, 38, 22, "dark"), P([(38, 12), (50, 18), (48, 22), (38, 18)], "steel"),
                   C(46, 10, 5, "steel"), R(20, 34, 44, 37, "dark"), R(30, 24, 34, 54, "dark")],
        "Explo9": [P([(10, 54), (16, 60), (40, 36), (34, 30)], "wood"), C(44, 22, 15, "black"),
                   R(36, 16, 52, 19, "dark"), R(36, 24, 52, 27, "dark"), C(50, 8, 4, "orange")],
        "LightNoiseRK": [P([(18, 50), (46, 22), (52, 28), (24, 56)], "red"), P([(46, 22), (56, 8), (52, 28)], "white"),
                         P([(18, 50), (8, 50), (14, 56), (24, 56)], "dark"), C(12, 58, 4, "orange"), C(8, 60, 2, "gold")],
    }


def make_items():
    os.makedirs(ITEMS, exist_ok=True)
    for name, shapes in weapons().items():
        write_png(os.path.join(ITEMS, name + ".png"), 128, 64, render_icon(shapes, 128, 64))
    for name, shapes in small_items().items():
        write_png(os.path.join(ITEMS, name + ".png"), 64, 64, render_icon(shapes, 64, 64))
        write_png(os.path.join(ITEMS, name + "White.png"), 64, 64, render_icon(shapes, 64, 64, white=True))


# --- touch-control icons: white marks for the run's translucent buttons -------------------------
# Each icon is a test inside(u, v) in unit coordinates (v down), drawn white with 4x4 supersampling
# and a faint dark rim so it reads over bright scenery too. Sprites/UI/Controls/<Name>.png.

CONTROLS = os.path.join(OUT, "Controls")


def capsule(ax, ay, bx, by, r):
    """Inside-test of a segment from (ax, ay) to (bx, by) thickened by r."""
    def f(u, v):
        dx, dy = bx - ax, by - ay
        t = clamp01(((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy))
        return math.hypot(u - ax - dx * t, v - ay - dy * t) <= r
    return f


def arc(cx, cy, r, w, a0, a1):
    """A ring of radius r and half-width w between angles a0..a1 (degrees, clockwise on screen)."""
    def f(u, v):
        if abs(math.hypot(u - cx, v - cy) - r) > w:
            return False
        a = math.degrees(math.atan2(v - cy, u - cx))
        return any(a0 <= a + k <= a1 for k in (-360, 0, 360))
    return f


def poly(pts):
    return lambda u, v: point_in_polygon(pts, u, v)


def disk(cx, cy, r, ry=None):
    ry = ry or r
    return lambda u, v: ((u - cx) / r) ** 2 + ((v - cy) / ry) ** 2 <= 1


def union(*fs):
    return lambda u, v: any(f(u, v) for f in fs)


def minus(f, *holes):
    return lambda u, v: f(u, v) and not any(h(u, v) for h in holes)


def mirror(f):
    return lambda u, v: f(1 - u, v)


def arrow_left():
    return poly([(0.1, 0.5), (0.48, 0.14), (0.48, 0.36), (0.88, 0.36), (0.88, 0.64), (0.48, 0.64), (0.48, 0.86)])


def crosshair():
    t = 0.045
    return union(arc(0.5, 0.5, 0.3, t, -180, 180), capsule(0.5, 0.06, 0.5, 0.32, t), capsule(0.5, 0.68, 0.5, 0.94, t),
                 capsule(0.06, 0.5, 0.32, 0.5, t), capsule(0.68, 0.5, 0.94, 0.5, t), disk(0.5, 0.5, 0.065))


def reload_mark():
    """A circular arrow (open at the top right, its head at the top) around a magazine with a round."""
    ring = arc(0.5, 0.5, 0.38, 0.055, -35, 270)
    head = poly([(0.46, 0.0), (0.68, 0.12), (0.46, 0.24)])
    magazine = poly([(0.36, 0.44), (0.6, 0.44), (0.67, 0.76), (0.45, 0.79)])
    rib = capsule(0.43, 0.56, 0.6, 0.56, 0.016)
    round_ = poly([(0.41, 0.41), (0.41, 0.33), (0.48, 0.24), (0.55, 0.33), (0.55, 0.41)])
    return union(ring, head, minus(magazine, rib), round_)


def grenade():
    body = disk(0.47, 0.6, 0.25, 0.3)
    grooves = union(capsule(0.2, 0.6, 0.74, 0.6, 0.018), capsule(0.47, 0.28, 0.47, 0.92, 0.018))
    cap = poly([(0.36, 0.2), (0.58, 0.2), (0.58, 0.34), (0.36, 0.34)])
    lever = union(capsule(0.58, 0.22, 0.76, 0.24, 0.04), capsule(0.76, 0.24, 0.74, 0.5, 0.035))
    pin = arc(0.27, 0.17, 0.09, 0.028, -180, 180)
    return union(minus(body, grooves), cap, lever, pin)


def switch_mark():
    """Two arrows in opposite directions: the next weapon in place of this one."""
    top = union(capsule(0.14, 0.32, 0.64, 0.32, 0.065), poly([(0.6, 0.12), (0.92, 0.32), (0.6, 0.52)]))
    bottom = mirror(union(capsule(0.14, 0.68, 0.64, 0.68, 0.065), poly([(0.6, 0.48), (0.92, 0.68), (0.6, 0.88)])))
    return union(top, bottom)


def swipe_mark():
    """A double-headed arrow over a fingertip: swipe sideways to turn."""
    shaft = capsule(0.2, 0.36, 0.8, 0.36, 0.045)
    heads = union(poly([(0.04, 0.36), (0.24, 0.2), (0.24, 0.52)]), poly([(0.96, 0.36), (0.76, 0.2), (0.76, 0.52)]))
    finger = union(capsule(0.5, 0.58, 0.5, 0.8, 0.1), disk(0.5, 0.9, 0.16, 0.09))
    return union(shaft, heads, finger)


def pause_mark():
    return union(poly([(0.24, 0.14), (0.42, 0.14), (0.42, 0.86), (0.24, 0.86)]),
                 poly([(0.58, 0.14), (0.76, 0.14), (0.76, 0.86), (0.58, 0.86)]))


def render_mark(inside_, size=128, ss=4, pad=0.06):
    """White coverage of inside_ (the unit square shrunk by pad on each side) with a dark rim."""
    k = 1 - 2 * pad
    cov = [[0.0] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            n = 0
            for sy in range(ss):
                for sx in range(ss):
                    u = ((x + (sx + 0.5) / ss) / size - pad) / k
                    v = ((y + (sy + 0.5) / ss) / size - pad) / k
                    if 0 <= u <= 1 and 0 <= v <= 1 and inside_(u, v):
                        n += 1
            cov[y][x] = n / (ss * ss)
    out = bytearray(size * size * 4)
    for y in range(size):
        for x in range(size):
            a = cov[y][x]
            rim = max(cov[yy][xx] for yy in range(max(0, y - 2), min(size, y + 3))
                      for xx in range(max(0, x - 2), min(size, x + 3)))
            oa = max(a, rim * 0.35)
            if oa <= 0:
                continue
            g = int(255 * (a / oa))
            out[(y * size + x) * 4:(y * size + x) * 4 + 4] = bytes((g, g, g, int(255 * oa)))
    return out


def make_controls():
    os.makedirs(CONTROLS, exist_ok=True)
    marks = {"TurnLeft": arrow_left(), "TurnRight": mirror(arrow_left()), "Fire": crosshair(),
             "Reload": reload_mark(), "Grenade": grenade(), "SwitchWeapon": switch_mark(), "Swipe": swipe_mark(),
             "Pause": pause_mark()}
    for name, mark in marks.items():
        write_png(os.path.join(CONTROLS, name + ".png"), 128, 128, render_mark(mark))


def main():
    map_sprites()
    os.makedirs(OUT, exist_ok=True)
    size, px = danger_glow()
    write_png(os.path.join(OUT, "DangerGlow.png"), size, size, px)
    for n in range(1, 7):
        size, px = blood(1000 + n)
        write_png(os.path.join(OUT, f"Blood{n}.png"), size, size, px)
    make_items()
    make_controls()


if __name__ == "__main__":
    main()
