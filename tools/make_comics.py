#!/usr/bin/env python3
"""Composes the story comics: one page template per comic page (Comics/Mission<N>/Page<P>.json),
each a 16:9 picture of panels drawn from shapes (sky, houses, street, figures, cars, fire, fog,
signs) and speech balloons whose words are language keys. A page reveals one panel per step; each
step's caption is the language key "Mission<N>ComicP<P>S<step>" (the keys the language book holds).

Writes the mission book's ComicPages for the missions that have a comic (1, 12, 13, 32, 53, 73, 78;
the comic of 101 closes the story and has no mission of its own yet).
Deterministic; plain Python. Run from the repository root: python3 tools/make_comics.py
"""
import json
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_ui import RES, ROOT, node, rect, text, write_json  # noqa: E402

PAGE_W, PAGE_H = 1600.0, 900.0
CIRCLE = "Sprites/Menu/Circle.png"
ROUNDED = "Sprites/Menu/Rounded.png"
BOOK = os.path.join(RES, "Books", "Localization", "Localization.json")

NIGHT = ((0.05, 0.06, 0.14, 1), (0.22, 0.14, 0.22, 1))
DUSK = ((0.12, 0.08, 0.18, 1), (0.55, 0.26, 0.16, 1))
DAY = ((0.36, 0.5, 0.68, 1), (0.7, 0.72, 0.72, 1))
INDOOR = ((0.16, 0.13, 0.12, 1), (0.25, 0.2, 0.17, 1))
LAB = ((0.08, 0.12, 0.14, 1), (0.14, 0.2, 0.22, 1))
TUNNEL = ((0.02, 0.02, 0.03, 1), (0.07, 0.07, 0.08, 1))
RED_ALARM = ((0.25, 0.02, 0.02, 1), (0.45, 0.06, 0.05, 1))

SKIN = (0.86, 0.68, 0.52, 1)
ZSKIN = (0.48, 0.6, 0.4, 1)


class Panel:
    """Shapes in panel pixels (origin bottom-left), turned into anchored children of the panel."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.kids = []
        self.n = 0

    def _name(self, kind):
        self.n += 1
        return "%s%d" % (kind, self.n)

    def box(self, x, y, w, h, color, sprite=None):
        amin = (x / self.w, y / self.h)
        amax = ((x + w) / self.w, (y + h) / self.h)
        c = {"type": "Image", "color": list(color), "raycastTarget": False}
        if sprite:
            c["sprite"] = sprite
        self.kids.append(node(self._name("S"), rect(amin, amax), [c]))

    def disc(self, cx, cy, r, color, ry=None):
        ry = r if ry is None else ry
        self.box(cx - r, cy - ry, 2 * r, 2 * ry, color, CIRCLE)

    def words(self, x, y, w, h, size, color, key=None, value="", align="MiddleCenter"):
        comps = [text(size, color, align, value, wrap=True)]
        if key:
            comps.append({"type": "BndTextMulti", "_propNames": ["LangKeyUpper:" + key], "Format": "{0}"})
        self.kids.append(node(self._name("T"), rect((x / self.w, y / self.h), ((x + w) / self.w, (y + h) / self.h)),
                              comps))

    # Scenery -----------------------------------------------------------------------------------

    def sky(self, colors, moon=True):
        top, bottom = colors
        bands = 6
        for i in range(bands):
            t = i / (bands - 1)
            c = tuple(bottom[k] * (1 - t) + top[k] * t for k in range(3)) + (1,)
            self.box(0, self.h * i / bands, self.w, self.h / bands + 1, c)
        if moon:
            self.disc(self.w * 0.82, self.h * 0.8, self.h * 0.08, (0.9, 0.9, 0.82, 1))

    def city(self, seed, base=0.28, lit=0.3, dark=(0.05, 0.05, 0.08, 1)):
        rnd = random.Random(seed)
        x = -10.0
        while x < self.w:
            bw = rnd.uniform(0.1, 0.2) * self.w
            bh = rnd.uniform(0.25, 0.55) * self.h
            self.box(x, self.h * base, bw - 4, bh, dark)
            for wy in range(int(bh // 34)):
                for wx in range(int((bw - 10) // 30)):
                    if rnd.random() < lit:
                        self.box(x + 8 + wx * 30, self.h * base + 14 + wy * 34, 14, 18, (1.0, 0.8, 0.4, 1))
            x += bw

    def street(self, y=None, color=(0.12, 0.12, 0.14, 1), lines=True):
        y = self.h * 0.3 if y is None else y
        self.box(0, 0, self.w, y, color)
        if lines:
            for i in range(6):
                self.box(i * self.w / 5 + 20, y * 0.4, self.w / 12, 6, (0.7, 0.62, 0.3, 1))

    def floor(self, color=(0.2, 0.16, 0.13, 1), y=None):
        self.box(0, 0, self.w, self.h * 0.25 if y is None else y, color)

    def fog(self, color=(0.4, 0.8, 0.3, 0.25)):
        self.box(0, 0, self.w, self.h * 0.55, color)
        self.box(0, 0, self.w, self.h * 0.3, color)

    def tint(self, color):
        self.box(0, 0, self.w, self.h, color)

    # Figures ----------------------------------------------------------------------------------

    def figure(self, x, y, h, body, skin=SKIN, legs=(0.15, 0.16, 0.22, 1), arms_forward=False, facing=1,
               gun=False, head=None, coat=None):
        """A standing figure with its feet at (x, y) and height h."""
        u = h / 10.0
        self.box(x - 0.9 * u, y, 0.75 * u, 4.4 * u, legs)
        self.box(x + 0.15 * u, y, 0.75 * u, 4.4 * u, legs)
        self.box(x - 1.3 * u, y + 4.2 * u, 2.6 * u, 3.6 * u, coat or body)
        if arms_forward:
            self.box(x + (0.4 if facing > 0 else -3.9) * u, y + 6.6 * u, 3.5 * u, 0.7 * u, coat or body)
            self.box(x + (0.4 if facing > 0 else -3.9) * u, y + 5.8 * u, 3.5 * u, 0.7 * u, coat or body)
            self.disc(x + (4.0 if facing > 0 else -4.0) * u, y + 6.6 * u, 0.45 * u, skin)
        else:
            self.box(x - 1.9 * u, y + 4.4 * u, 0.6 * u, 3.3 * u, coat or body)
            self.box(x + 1.3 * u, y + 4.4 * u, 0.6 * u, 3.3 * u, coat or body)
        if gun:
            self.box(x + (1.3 if facing > 0 else -3.6) * u, y + 6.9 * u, 2.3 * u, 0.6 * u, (0.85, 0.85, 0.88, 1))
            self.box(x + (1.9 if facing > 0 else -2.6) * u, y + 6.1 * u, 0.5 * u, 1.0 * u, (0.85, 0.85, 0.88, 1))
        self.disc(x, y + 8.8 * u, 1.05 * u, skin)
        if head:
            self.box(x - 1.1 * u, y + 9.2 * u, 2.2 * u, 0.8 * u, head)
        if skin == ZSKIN:
            self.disc(x + 0.45 * u * facing, y + 9.0 * u, 0.2 * u, (0.95, 0.2, 0.1, 1))
            self.disc(x - 0.25 * u * facing, y + 9.0 * u, 0.2 * u, (0.95, 0.2, 0.1, 1))

    def hero(self, x, y, h, gun=True, facing=1):
        self.figure(x, y, h, (0.16, 0.2, 0.3, 1), gun=gun, facing=facing, head=(0.12, 0.09, 0.07, 1))

    def zombie(self, x, y, h, facing=-1, fat=False, shirt=None):
        shirt = shirt or random.Random(int(x * 7 + y)).choice(
            [(0.35, 0.22, 0.2, 1), (0.25, 0.3, 0.28, 1), (0.3, 0.28, 0.36, 1)])
        self.figure(x, y, h, shirt, skin=ZSKIN, legs=(0.2, 0.18, 0.16, 1), arms_forward=True, facing=facing)
        if fat:
            u = h / 10.0
            self.disc(x, y + 5.8 * u, 2.1 * u, shirt, ry=1.9 * u)

    def horde(self, seed, n, y0, h0, spread=1.0, fat_every=0):
        rnd = random.Random(seed)
        for i in range(n):
            x = rnd.uniform(0.05, 0.95 * spread) * self.w
            yy = y0 + rnd.uniform(0, 0.12) * self.h
            self.zombie(x, yy, h0 * rnd.uniform(0.8, 1.1), facing=rnd.choice((-1, 1)),
                        fat=fat_every and i % fat_every == 0)

    def person(self, x, y, h, who, facing=1):
        looks = {
            "max": ((0.45, 0.3, 0.15, 1), (0.3, 0.2, 0.1, 1)),
            "hale": ((0.28, 0.33, 0.2, 1), (0.2, 0.24, 0.14, 1)),
            "kate": ((0.55, 0.32, 0.22, 1), (0.6, 0.35, 0.1, 1)),
            "lena": ((0.18, 0.18, 0.2, 1), (0.08, 0.08, 0.08, 1)),
            "orlov": ((0.9, 0.9, 0.9, 1), (0.75, 0.75, 0.75, 1)),
            "soldier": ((0.3, 0.35, 0.22, 1), (0.22, 0.26, 0.16, 1)),
        }
        body, hair = looks[who]
        self.figure(x, y, h, body, head=hair, facing=facing, gun=who in ("lena", "soldier", "max"))

    # Things -----------------------------------------------------------------------------------

    def car(self, x, y, w, color=(0.5, 0.12, 0.1, 1), lights=True):
        h = w * 0.3
        self.box(x, y + h * 0.25, w, h * 0.5, color)
        self.box(x + w * 0.2, y + h * 0.72, w * 0.55, h * 0.35, color)
        self.box(x + w * 0.27, y + h * 0.76, w * 0.2, h * 0.25, (0.3, 0.4, 0.5, 1))
        self.box(x + w * 0.5, y + h * 0.76, w * 0.2, h * 0.25, (0.3, 0.4, 0.5, 1))
        self.disc(x + w * 0.2, y + h * 0.22, h * 0.2, (0.05, 0.05, 0.05, 1))
        self.disc(x + w * 0.8, y + h * 0.22, h * 0.2, (0.05, 0.05, 0.05, 1))
        if lights:
            self.box(x + w * 0.95, y + h * 0.5, w * 0.05, h * 0.12, (1, 0.95, 0.6, 1))

    def bus(self, x, y, w, color=(0.75, 0.55, 0.12, 1)):
        h = w * 0.32
        self.box(x, y + h * 0.15, w, h * 0.85, color)
        for i in range(6):
            self.box(x + w * (0.05 + i * 0.15), y + h * 0.55, w * 0.11, h * 0.3, (0.2, 0.26, 0.3, 1))
        self.disc(x + w * 0.15, y + h * 0.15, h * 0.14, (0.05, 0.05, 0.05, 1))
        self.disc(x + w * 0.85, y + h * 0.15, h * 0.14, (0.05, 0.05, 0.05, 1))

    def truck(self, x, y, w):
        self.box(x, y + w * 0.08, w * 0.68, w * 0.32, (0.3, 0.34, 0.26, 1))
        self.box(x + w * 0.7, y + w * 0.08, w * 0.3, w * 0.24, (0.35, 0.38, 0.3, 1))
        self.box(x + w * 0.78, y + w * 0.2, w * 0.16, w * 0.09, (0.3, 0.4, 0.5, 1))
        for cx in (0.15, 0.5, 0.85):
            self.disc(x + w * cx, y + w * 0.08, w * 0.07, (0.05, 0.05, 0.05, 1))
        self.box(x + w * 0.98, y + w * 0.14, w * 0.03, w * 0.04, (1, 0.95, 0.6, 1))

    def fire(self, x, y, s):
        for i, (dx, dy, r, c) in enumerate(((0, 0.3, 0.5, (0.9, 0.25, 0.05, 0.9)), (0.1, 0.6, 0.35, (1, 0.55, 0.1, 0.9)),
                                            (-0.15, 0.8, 0.25, (1, 0.8, 0.3, 0.9)), (0.05, 1.05, 0.15, (1, 0.95, 0.6, 0.9)))):
            self.disc(x + dx * s, y + dy * s, r * s, c)

    def glow(self, x, y, r, color):
        for k in (1.0, 0.66, 0.4):
            self.disc(x, y, r * k, color[:3] + (color[3] * (1.2 - k),))

    def sign(self, x, y, w, h, value, bg=(0.85, 0.8, 0.2, 1), fg=(0.1, 0.1, 0.1, 1)):
        self.box(x, y, w, h, bg)
        self.words(x, y, w, h, 24, fg, value=value)

    def tv(self, x, y, w, h, value):
        self.box(x - 8, y - 8, w + 16, h + 16, (0.1, 0.1, 0.1, 1))
        self.box(x, y, w, h, (0.2, 0.35, 0.6, 1))
        self.disc(x + w * 0.5, y + h * 0.5, h * 0.36, (0.85, 0.1, 0.08, 1))
        self.words(x, y, w, h, 60, (1, 1, 1, 1), value=value)

    def door(self, x, y, w, h, color=(0.35, 0.22, 0.14, 1)):
        self.box(x, y, w, h, color)
        self.disc(x + w * 0.82, y + h * 0.48, w * 0.06, (0.8, 0.7, 0.3, 1))

    def helicopter(self, x, y, w):
        self.disc(x, y, w * 0.32, (0.25, 0.3, 0.22, 1), ry=w * 0.16)
        self.box(x + w * 0.2, y - w * 0.03, w * 0.6, w * 0.06, (0.25, 0.3, 0.22, 1))
        self.box(x - w * 0.55, y + w * 0.19, w * 1.1, w * 0.02, (0.1, 0.1, 0.1, 1))
        self.disc(x - w * 0.12, y + w * 0.03, w * 0.1, (0.4, 0.55, 0.65, 1))

    def vial(self, x, y, h):
        self.glow(x, y + h * 0.5, h * 0.9, (0.3, 0.7, 1.0, 0.35))
        self.box(x - h * 0.12, y, h * 0.24, h, (0.4, 0.8, 1.0, 1))
        self.box(x - h * 0.15, y + h, h * 0.3, h * 0.15, (0.6, 0.6, 0.6, 1))

    def balloon(self, x, y, w, h, key, tail_x=None, tail_y=None):
        """A speech balloon with its words (a language key), its tail pointing at (tail_x, tail_y)."""
        if tail_x is not None:
            steps = 4
            for i in range(steps):
                t = (i + 1) / (steps + 1)
                bx = x + w * 0.5 + (tail_x - x - w * 0.5) * t
                by = y + (tail_y - y) * t
                self.disc(bx, by, h * 0.1 * (1 - t) + 3, (1, 1, 1, 1))
        self.box(x, y, w, h, (0.05, 0.05, 0.05, 1), ROUNDED)
        self.box(x + 4, y + 4, w - 8, h - 8, (1, 1, 0.96, 1), ROUNDED)
        self.words(x + 10, y + 6, w - 20, h - 12, 22, (0.05, 0.05, 0.05, 1), key=key)


# Page layouts: panel rectangles in page units for 1..4 panels.
def layout(count):
    m, g = 24.0, 18.0
    w, h = PAGE_W - 2 * m, PAGE_H - 2 * m
    if count == 1:
        return [(m, m, w, h)]
    if count == 2:
        cw = (w - g) / 2
        return [(m, m, cw, h), (m + cw + g, m, cw, h)]
    if count == 3:
        th = (h - g) * 0.52
        bh = h - g - th
        cw = (w - g) / 2
        return [(m, m + bh + g, w, th), (m, m, cw, bh), (m + cw + g, m, cw, bh)]
    cw, ch = (w - g) / 2, (h - g) / 2
    return [(m, m + ch + g, cw, ch), (m + cw + g, m + ch + g, cw, ch), (m, m, cw, ch), (m + cw + g, m, cw, ch)]


def page_template(mission, page, keys, panels):
    rects = layout(len(panels))
    children, subpages = [], []
    for i, (draw, (x, y, w, h)) in enumerate(zip(panels, rects)):
        p = Panel(w, h)
        draw(p)
        inner = node("Art", rect((0.008, 0.012), (0.992, 0.988)), [{"type": "Image", "color": [0, 0, 0, 1]},
                                                                  {"type": "RectMask2D"}], p.kids)
        frame = node("Panel%d" % (i + 1), rect((x / PAGE_W, y / PAGE_H), ((x + w) / PAGE_W, (y + h) / PAGE_H)),
                     [{"type": "Image", "color": [0.02, 0.02, 0.02, 1], "raycastTarget": False}], [inner])
        children.append(frame)
    for s, key in enumerate(keys):
        shown = ["Panel%d" % (k + 1) for k in range(min(s + 1, len(panels)))]
        subpages.append({"LangKey": key, "EnableGo": shown})
    return {"name": "Mission%dPage%d" % (mission, page),
            "components": [rect((0, 0), (1, 1)), {"type": "RatioFitter", "ratio": PAGE_W / PAGE_H},
                           {"type": "ComicsPageSubgist", "_subpages": subpages}],
            "children": children}


# The comics: for each page, one drawing per step, in step order.
def street_run(p):
    p.sky(NIGHT)
    p.city(11)
    p.street()
    p.hero(p.w * 0.3, p.h * 0.08, p.h * 0.55)
    p.horde(3, 5, p.h * 0.1, p.h * 0.42)


COMICS = {
    1: [
        [lambda p: (p.sky(DAY, moon=False), p.city(1, lit=0.0, dark=(0.3, 0.3, 0.34, 1)), p.street(
            color=(0.35, 0.35, 0.37, 1))),
         lambda p: (p.box(0, 0, p.w, p.h, (0.18, 0.14, 0.12, 1)), p.tv(p.w * 0.2, p.h * 0.25, p.w * 0.6, p.h * 0.5, "!")),
         lambda p: (p.box(0, 0, p.w, p.h, INDOOR[1]), p.door(p.w * 0.35, 0, p.w * 0.3, p.h * 0.85),
                    p.hero(p.w * 0.15, p.h * 0.02, p.h * 0.6, gun=False)),
         lambda p: (p.box(0, 0, p.w, p.h, INDOOR[0]), p.door(p.w * 0.05, 0, p.w * 0.3, p.h * 0.85,
                                                             (0.1, 0.06, 0.04, 1)),
                    p.zombie(p.w * 0.5, p.h * 0.02, p.h * 0.8, facing=1),
                    p.balloon(p.w * 0.58, p.h * 0.72, p.w * 0.38, p.h * 0.22, "ComicWordHelp", p.w * 0.5, p.h * 0.7))],
        [lambda p: (p.sky(NIGHT), p.box(p.w * 0.1, 0, p.w * 0.5, p.h, (0.25, 0.14, 0.11, 1)),
                    [p.box(p.w * 0.58, p.h * y, p.w * 0.3, 8, (0.1, 0.1, 0.1, 1)) for y in (0.2, 0.45, 0.7)],
                    p.hero(p.w * 0.72, p.h * 0.46, p.h * 0.3, gun=False)),
         lambda p: (p.sky(NIGHT), p.city(2), p.street(), p.horde(5, 8, p.h * 0.05, p.h * 0.4)),
         lambda p: (p.sky(NIGHT), p.street(p.h * 0.4), p.car(p.w * 0.1, p.h * 0.15, p.w * 0.8, lights=False),
                    p.balloon(p.w * 0.45, p.h * 0.62, p.w * 0.5, p.h * 0.3, "ComicWordAlive", p.w * 0.55,
                              p.h * 0.4)),
         lambda p: (p.sky(NIGHT), p.street(), p.hero(p.w * 0.5, p.h * 0.06, p.h * 0.75),
                    p.balloon(p.w * 0.05, p.h * 0.7, p.w * 0.36, p.h * 0.22, "ComicWordGo", p.w * 0.45, p.h * 0.7))],
        [street_run,
         lambda p: (p.sky(NIGHT), p.city(4), p.street(), p.hero(p.w * 0.55, p.h * 0.05, p.h * 0.8),
                    p.zombie(p.w * 0.15, p.h * 0.05, p.h * 0.7, facing=1)),
         lambda p: (p.tint((0.5, 0.05, 0.03, 1)), p.hero(p.w * 0.5, p.h * 0.05, p.h * 0.85),
                    p.balloon(p.w * 0.06, p.h * 0.62, p.w * 0.36, p.h * 0.28, "ComicWordRun", p.w * 0.45, p.h * 0.8))],
    ],
    12: [
        [lambda p: (p.sky(DUSK), p.bus(p.w * 0.02, p.h * 0.2, p.w * 0.46), p.bus(p.w * 0.52, p.h * 0.2, p.w * 0.46,
                                                                                 (0.6, 0.2, 0.15, 1)),
                    p.street(p.h * 0.22, lines=False)),
         lambda p: (p.sky(DUSK), p.bus(-p.w * 0.3, p.h * 0.2, p.w * 0.7), p.bus(p.w * 0.62, p.h * 0.2, p.w * 0.7),
                    p.street(p.h * 0.22, lines=False), p.hero(p.w * 0.5, p.h * 0.2, p.h * 0.45)),
         lambda p: (p.box(0, 0, p.w, p.h, (0.3, 0.2, 0.15, 1)), p.person(p.w * 0.35, p.h * 0.05, p.h * 0.8, "max"),
                    p.hero(p.w * 0.75, p.h * 0.05, p.h * 0.75, facing=-1))],
        [lambda p: (p.box(0, 0, p.w, p.h, (0.2, 0.22, 0.18, 1)), p.person(p.w * 0.5, p.h * 0.05, p.h * 0.85,
                                                                           "hale")),
         lambda p: (p.box(0, 0, p.w, p.h, (0.2, 0.22, 0.18, 1)), p.person(p.w * 0.3, p.h * 0.05, p.h * 0.8, "hale"),
                    p.box(p.w * 0.55, 0, p.w * 0.4, p.h * 0.3, (0.4, 0.3, 0.15, 1)),
                    p.box(p.w * 0.6, p.h * 0.3, p.w * 0.12, p.h * 0.2, (0.7, 0.15, 0.1, 1))),
         lambda p: (p.box(0, 0, p.w, p.h, (0.25, 0.22, 0.18, 1)), p.hero(p.w * 0.5, p.h * 0.05, p.h * 0.8),
                    p.balloon(p.w * 0.05, p.h * 0.7, p.w * 0.36, p.h * 0.24, "ComicWordMe", p.w * 0.45, p.h * 0.75))],
        [lambda p: (p.box(0, 0, p.w, p.h, (0.22, 0.18, 0.16, 1)),
                    [p.box(p.w * (0.05 + i * 0.12), p.h * 0.55, p.w * 0.09, p.h * 0.05, (0.6, 0.6, 0.62, 1))
                     for i in range(7)], p.person(p.w * 0.5, p.h * 0.05, p.h * 0.6, "kate")),
         lambda p: (p.box(0, 0, p.w, p.h, (0.22, 0.18, 0.16, 1)), p.person(p.w * 0.4, p.h * 0.05, p.h * 0.8, "kate"),
                    p.disc(p.w * 0.75, p.h * 0.3, p.h * 0.12, (1.0, 0.82, 0.3, 1))),
         lambda p: (p.sky(NIGHT), p.bus(p.w * 0.05, p.h * 0.2, p.w * 0.9), p.fire(p.w * 0.5, p.h * 0.1, p.h * 0.3),
                    p.street(p.h * 0.2, lines=False))],
    ],
    13: [
        [lambda p: (p.box(0, 0, p.w, p.h, LAB[1]), p.person(p.w * 0.4, p.h * 0.05, p.h * 0.8, "orlov"),
                    p.vial(p.w * 0.75, p.h * 0.3, p.h * 0.3)),
         lambda p: (p.box(0, 0, p.w, p.h, LAB[0]), p.person(p.w * 0.5, p.h * 0.05, p.h * 0.85, "orlov"),
                    p.balloon(p.w * 0.05, p.h * 0.7, p.w * 0.36, p.h * 0.24, "ComicWordLook", p.w * 0.45, p.h * 0.75)),
         lambda p: (p.box(0, 0, p.w, p.h, LAB[1]), p.zombie(p.w * 0.2, p.h * 0.05, p.h * 0.7, fat=True),
                    p.zombie(p.w * 0.5, p.h * 0.05, p.h * 0.55), p.zombie(p.w * 0.8, p.h * 0.05, p.h * 0.75)),
         lambda p: (p.box(0, 0, p.w, p.h, LAB[0]), p.vial(p.w * 0.5, p.h * 0.2, p.h * 0.5))],
        [lambda p: (p.box(0, 0, p.w, p.h, (0.2, 0.22, 0.18, 1)), p.person(p.w * 0.5, p.h * 0.05, p.h * 0.85,
                                                                           "hale")),
         lambda p: (p.box(0, 0, p.w, p.h, (0.2, 0.22, 0.18, 1)), p.person(p.w * 0.3, p.h * 0.05, p.h * 0.8, "hale"),
                    p.person(p.w * 0.72, p.h * 0.05, p.h * 0.6, "orlov", facing=-1)),
         lambda p: (p.sky(NIGHT), p.city(6), p.street(), p.hero(p.w * 0.5, p.h * 0.05, p.h * 0.7))],
        [lambda p: (p.box(0, 0, p.w, p.h, LAB[1]), p.box(p.w * 0.3, p.h * 0.2, p.w * 0.4, p.h * 0.6,
                                                         (0.9, 0.86, 0.7, 1)),
                    p.zombie(p.w * 0.5, p.h * 0.28, p.h * 0.45)),
         lambda p: (p.box(0, 0, p.w, p.h, (0.9, 0.86, 0.7, 1)), p.zombie(p.w * 0.25, p.h * 0.1, p.h * 0.6, fat=True),
                    p.zombie(p.w * 0.7, p.h * 0.1, p.h * 0.7)),
         lambda p: (p.box(0, 0, p.w, p.h, LAB[0]), p.person(p.w * 0.5, p.h * 0.05, p.h * 0.85, "orlov"),
                    p.balloon(p.w * 0.05, p.h * 0.7, p.w * 0.36, p.h * 0.24, "ComicWordWrite", p.w * 0.45, p.h * 0.75)),
         lambda p: (p.box(0, 0, p.w, p.h, (0.9, 0.86, 0.7, 1)), p.hero(p.w * 0.5, p.h * 0.05, p.h * 0.8, gun=False))],
    ],
    32: [
        [lambda p: (p.sky(NIGHT), p.bus(p.w * 0.05, p.h * 0.2, p.w * 0.9), p.street(p.h * 0.2, lines=False),
                    p.glow(p.w * 0.85, p.h * 0.85, p.h * 0.2, (1, 0.2, 0.1, 0.6))),
         lambda p: (p.sky(NIGHT), p.bus(p.w * 0.05, p.h * 0.2, p.w * 0.9), p.horde(7, 10, p.h * 0.02, p.h * 0.45)),
         lambda p: (p.sky(NIGHT), p.person(p.w * 0.5, p.h * 0.05, p.h * 0.8, "hale"),
                    p.balloon(p.w * 0.04, p.h * 0.7, p.w * 0.4, p.h * 0.24, "ComicWordHurry", p.w * 0.45, p.h * 0.75)),
         lambda p: (p.sky(NIGHT), p.horde(8, 12, p.h * 0.02, p.h * 0.55, fat_every=4),
                    p.fire(p.w * 0.2, p.h * 0.1, p.h * 0.3))],
        [lambda p: (p.sky(NIGHT), p.street(), p.truck(p.w * 0.2, p.h * 0.12, p.w * 0.6),
                    p.horde(9, 4, p.h * 0.05, p.h * 0.35)),
         lambda p: (p.sky(NIGHT), p.truck(p.w * 0.05, p.h * 0.05, p.w * 0.9),
                    p.person(p.w * 0.35, p.h * 0.37, p.h * 0.5, "lena")),
         lambda p: (p.box(0, 0, p.w, p.h, (0.3, 0.34, 0.26, 1)), p.person(p.w * 0.5, p.h * 0.05, p.h * 0.8, "orlov"),
                    p.box(p.w * 0.38, p.h * 0.3, p.w * 0.24, p.h * 0.16, (0.5, 0.35, 0.2, 1))),
         lambda p: (p.sky(NIGHT), p.person(p.w * 0.5, p.h * 0.05, p.h * 0.8, "max"),
                    p.balloon(p.w * 0.04, p.h * 0.7, p.w * 0.4, p.h * 0.24, "ComicWordCover", p.w * 0.45, p.h * 0.75))],
        [lambda p: (p.sky(DUSK, moon=False), p.bus(p.w * 0.1, p.h * 0.25, p.w * 0.8),
                    p.fire(p.w * 0.3, p.h * 0.35, p.h * 0.4), p.fire(p.w * 0.7, p.h * 0.35, p.h * 0.5),
                    p.street(p.h * 0.25, lines=False)),
         lambda p: (p.sky(NIGHT), [p.box(p.w * (0.03 + i * 0.1), p.h * 0.2, p.w * 0.04, p.h * (0.4 + (i % 3) * 0.12),
                                         (0.04, 0.09, 0.06, 1)) for i in range(10)],
                    p.street(p.h * 0.22, (0.1, 0.09, 0.07, 1), lines=False)),
         lambda p: (p.sky(NIGHT), p.person(p.w * 0.5, p.h * 0.05, p.h * 0.8, "hale"),
                    p.balloon(p.w * 0.04, p.h * 0.7, p.w * 0.4, p.h * 0.24, "ComicWordAgain", p.w * 0.45, p.h * 0.75))],
    ],
    53: [
        [lambda p: (p.sky(DUSK), [p.box(p.w * x, p.h * 0.3, p.w * 0.07, p.h * 0.55, (0.15, 0.13, 0.12, 1))
                                  for x in (0.2, 0.45, 0.7)], p.street(p.h * 0.3, (0.2, 0.2, 0.18, 1), lines=False),
                    p.fog((0.5, 0.5, 0.45, 0.3))),
         lambda p: (p.box(0, 0, p.w, p.h, (0.2, 0.22, 0.2, 1)), p.person(p.w * 0.5, p.h * 0.05, p.h * 0.85, "orlov")),
         lambda p: (p.box(0, 0, p.w, p.h, (0.25, 0.28, 0.22, 1)),
                    [p.person(p.w * x, p.h * 0.05, p.h * 0.6, "soldier") for x in (0.2, 0.5, 0.8)]),
         lambda p: (p.box(0, 0, p.w, p.h, (0.25, 0.28, 0.22, 1)),
                    [p.zombie(p.w * x, p.h * 0.05, p.h * 0.6, shirt=(0.3, 0.35, 0.22, 1)) for x in (0.2, 0.5, 0.8)])],
        [lambda p: (p.box(0, 0, p.w, p.h, (0.18, 0.2, 0.18, 1)), p.box(0, p.h * 0.6, p.w, p.h * 0.1,
                                                                       (0.35, 0.35, 0.33, 1)),
                    p.fog()),
         lambda p: (p.box(0, 0, p.w, p.h, (0.2, 0.24, 0.2, 1)), p.person(p.w * 0.5, p.h * 0.05, p.h * 0.8, "kate"),
                    p.disc(p.w * 0.5, p.h * 0.64, p.h * 0.06, (0.1, 0.1, 0.1, 1)), p.fog()),
         lambda p: (p.box(0, 0, p.w, p.h, (0.12, 0.16, 0.1, 1)), p.zombie(p.w * 0.3, p.h * 0.05, p.h * 0.7, fat=True,
                                                                         shirt=(0.3, 0.6, 0.2, 1)),
                    p.zombie(p.w * 0.7, p.h * 0.05, p.h * 0.75, fat=True, shirt=(0.35, 0.65, 0.2, 1)), p.fog()),
         lambda p: (p.box(0, 0, p.w, p.h, (0.2, 0.24, 0.2, 1)), p.person(p.w * 0.5, p.h * 0.05, p.h * 0.8, "orlov"),
                    p.balloon(p.w * 0.04, p.h * 0.7, p.w * 0.4, p.h * 0.24, "ComicWordBack", p.w * 0.45, p.h * 0.75))],
        [lambda p: (p.box(0, 0, p.w, p.h, (0.25, 0.2, 0.15, 1)), p.box(p.w * 0.3, p.h * 0.15, p.w * 0.4, p.h * 0.6,
                                                                       (0.3, 0.3, 0.32, 1)),
                    p.disc(p.w * 0.5, p.h * 0.45, p.h * 0.12, (0.5, 0.5, 0.52, 1))),
         lambda p: (p.box(0, 0, p.w, p.h, (0.85, 0.8, 0.65, 1)), p.sign(p.w * 0.2, p.h * 0.35, p.w * 0.6, p.h * 0.3,
                                                                        "X X X", (0.75, 0.1, 0.08, 1),
                                                                        (1, 1, 1, 1))),
         lambda p: (p.box(0, 0, p.w, p.h, (0.85, 0.84, 0.78, 1)),
                    [p.box(0, p.h * y, p.w, 6, (0.3, 0.3, 0.3, 1)) for y in (0.3, 0.5, 0.7)],
                    [p.box(p.w * x, 0, 6, p.h, (0.3, 0.3, 0.3, 1)) for x in (0.25, 0.6)],
                    p.box(p.w * 0.4, p.h * 0.48, p.w * 0.3, 10, (0.85, 0.1, 0.08, 1))),
         lambda p: (p.box(0, 0, p.w, p.h, (0.85, 0.84, 0.78, 1)), p.disc(p.w * 0.5, p.h * 0.5, p.h * 0.34,
                                                                         (0.85, 0.1, 0.08, 1)),
                    p.disc(p.w * 0.5, p.h * 0.5, p.h * 0.28, (0.85, 0.84, 0.78, 1)),
                    p.words(p.w * 0.3, p.h * 0.3, p.w * 0.4, p.h * 0.4, 60, (0.1, 0.1, 0.1, 1), value="3"))],
    ],
    73: [
        [lambda p: (p.sky(NIGHT), p.box(p.w * 0.2, 0, p.w * 0.6, p.h * 0.6, (0.3, 0.3, 0.32, 1)),
                    p.box(p.w * 0.28, 0, p.w * 0.44, p.h * 0.5, (0.02, 0.02, 0.03, 1)),
                    p.sign(p.w * 0.35, p.h * 0.62, p.w * 0.3, p.h * 0.12, "M")),
         lambda p: (p.box(0, 0, p.w, p.h, TUNNEL[0]), p.glow(p.w * 0.45, p.h * 0.5, p.h * 0.4, (1, 0.3, 0.2, 0.5)),
                    p.person(p.w * 0.45, p.h * 0.05, p.h * 0.75, "max")),
         lambda p: (p.box(0, 0, p.w, p.h, TUNNEL[1]), p.person(p.w * 0.5, p.h * 0.05, p.h * 0.8, "lena"),
                    p.balloon(p.w * 0.04, p.h * 0.7, p.w * 0.4, p.h * 0.24, "ComicWordQuiet", p.w * 0.45, p.h * 0.75))],
        [lambda p: (p.box(0, 0, p.w, p.h, TUNNEL[0]), [p.box(p.w * (0.35 - i * 0.06), p.h * 0.02 * i, 8, p.h * 0.3,
                                                             (0.4, 0.38, 0.35, 1)) for i in range(1)],
                    p.box(p.w * 0.3, 0, 10, p.h * 0.4, (0.5, 0.48, 0.45, 1)),
                    p.box(p.w * 0.7, 0, 10, p.h * 0.4, (0.5, 0.48, 0.45, 1))),
         lambda p: (p.box(0, 0, p.w, p.h, TUNNEL[1]), p.bus(p.w * 0.05, p.h * 0.15, p.w * 0.9, (0.45, 0.47, 0.5, 1))),
         lambda p: (p.box(0, 0, p.w, p.h, TUNNEL[1]), p.bus(p.w * 0.05, p.h * 0.15, p.w * 0.9, (0.45, 0.47, 0.5, 1)),
                    p.zombie(p.w * 0.3, p.h * 0.25, p.h * 0.35), p.zombie(p.w * 0.6, p.h * 0.25, p.h * 0.33)),
         lambda p: (p.box(0, 0, p.w, p.h, TUNNEL[0]), p.person(p.w * 0.5, p.h * 0.05, p.h * 0.8, "max"),
                    p.balloon(p.w * 0.04, p.h * 0.7, p.w * 0.4, p.h * 0.24, "ComicWordClose", p.w * 0.45, p.h * 0.75))],
        [lambda p: (p.box(0, 0, p.w, p.h, (0.3, 0.3, 0.3, 1)), p.sign(p.w * 0.15, p.h * 0.4, p.w * 0.7, p.h * 0.2,
                                                                      "3")),
         lambda p: (p.box(0, 0, p.w, p.h, (0.25, 0.25, 0.27, 1)), p.box(p.w * 0.3, 0, p.w * 0.4, p.h * 0.85,
                                                                        (0.45, 0.47, 0.5, 1)),
                    p.disc(p.w * 0.5, p.h * 0.55, p.h * 0.1, (0.9, 0.75, 0.1, 1))),
         lambda p: (p.box(0, 0, p.w, p.h, (0.25, 0.25, 0.27, 1)), p.box(p.w * 0.3, 0, p.w * 0.4, p.h * 0.85,
                                                                        (0.02, 0.02, 0.03, 1)),
                    p.zombie(p.w * 0.5, p.h * 0.02, p.h * 0.6)),
         lambda p: (p.box(0, 0, p.w, p.h, TUNNEL[1]), p.person(p.w * 0.5, p.h * 0.05, p.h * 0.8, "orlov"))],
    ],
    78: [
        [lambda p: (p.box(0, 0, p.w, p.h, LAB[0]), [p.box(p.w * x, p.h * 0.2, p.w * 0.08, p.h * 0.5,
                                                          (0.3, 0.4, 0.42, 1)) for x in (0.15, 0.45, 0.75)]),
         lambda p: (p.box(0, 0, p.w, p.h, LAB[1]), p.person(p.w * 0.35, p.h * 0.05, p.h * 0.8, "orlov"),
                    p.box(p.w * 0.6, 0, p.w * 0.3, p.h * 0.8, (0.6, 0.7, 0.75, 1))),
         lambda p: (p.box(0, 0, p.w, p.h, LAB[0]), p.person(p.w * 0.5, p.h * 0.05, p.h * 0.85, "orlov")),
         lambda p: (p.box(0, 0, p.w, p.h, LAB[1]), p.person(p.w * 0.3, p.h * 0.05, p.h * 0.8, "lena"),
                    p.person(p.w * 0.7, p.h * 0.05, p.h * 0.8, "max", facing=-1))],
        [lambda p: (p.box(0, 0, p.w, p.h, LAB[0]), p.person(p.w * 0.5, p.h * 0.05, p.h * 0.85, "orlov"),
                    p.balloon(p.w * 0.04, p.h * 0.7, p.w * 0.4, p.h * 0.24, "ComicWordSorry", p.w * 0.45, p.h * 0.75)),
         lambda p: (p.box(0, 0, p.w, p.h, (0.04, 0.06, 0.1, 1)), p.vial(p.w * 0.5, p.h * 0.25, p.h * 0.45)),
         lambda p: (p.box(0, 0, p.w, p.h, LAB[1]), p.person(p.w * 0.3, p.h * 0.05, p.h * 0.8, "orlov"),
                    p.vial(p.w * 0.7, p.h * 0.35, p.h * 0.3),
                    p.balloon(p.w * 0.5, p.h * 0.72, p.w * 0.45, p.h * 0.24, "ComicWordCure", p.w * 0.35, p.h * 0.75))],
        [lambda p: (p.box(0, 0, p.w, p.h, RED_ALARM[1]), p.glow(p.w * 0.5, p.h * 0.85, p.h * 0.3,
                                                                 (1, 0.1, 0.05, 0.7))),
         lambda p: (p.box(0, 0, p.w, p.h, RED_ALARM[0]), p.horde(12, 6, p.h * 0.02, p.h * 0.5)),
         lambda p: (p.box(0, 0, p.w, p.h, RED_ALARM[1]), p.person(p.w * 0.35, p.h * 0.05, p.h * 0.8, "max"),
                    p.hero(p.w * 0.75, p.h * 0.05, p.h * 0.75, facing=-1),
                    p.balloon(p.w * 0.04, p.h * 0.72, p.w * 0.4, p.h * 0.24, "ComicWordLead", p.w * 0.35, p.h * 0.75))],
    ],
    101: [
        [lambda p: (p.sky(DAY, moon=False), p.box(0, 0, p.w, p.h * 0.3, (0.15, 0.3, 0.45, 1)),
                    p.helicopter(p.w * 0.3, p.h * 0.7, p.w * 0.3), p.helicopter(p.w * 0.75, p.h * 0.8, p.w * 0.2)),
         lambda p: (p.sky(DAY, moon=False), p.helicopter(p.w * 0.5, p.h * 0.55, p.w * 0.6),
                    p.person(p.w * 0.2, p.h * 0.02, p.h * 0.5, "soldier"), p.person(p.w * 0.8, p.h * 0.02, p.h * 0.5,
                                                                                   "hale")),
         lambda p: (p.sky(DAY, moon=False), p.person(p.w * 0.3, p.h * 0.05, p.h * 0.8, "orlov"),
                    p.person(p.w * 0.72, p.h * 0.05, p.h * 0.8, "soldier", facing=-1),
                    p.vial(p.w * 0.5, p.h * 0.5, p.h * 0.2)),
         lambda p: (p.sky(DAY, moon=False), p.person(p.w * 0.5, p.h * 0.05, p.h * 0.85, "orlov"))],
        [lambda p: (p.sky(DUSK), p.city(21, dark=(0.08, 0.06, 0.06, 1)), p.fire(p.w * 0.3, p.h * 0.4, p.h * 0.3),
                    p.fire(p.w * 0.7, p.h * 0.35, p.h * 0.25), p.person(p.w * 0.5, p.h * 0.02, p.h * 0.55, "kate")),
         lambda p: (p.sky(DUSK), p.person(p.w * 0.5, p.h * 0.05, p.h * 0.85, "kate")),
         lambda p: (p.sky(DUSK), [p.person(p.w * x, p.h * 0.05, p.h * 0.6, w) for x, w in
                                  ((0.2, "hale"), (0.45, "lena"), (0.7, "orlov"))])],
        [lambda p: (p.sky(DUSK), p.box(0, p.h * 0.25, p.w, p.h * 0.06, (0.3, 0.3, 0.3, 1)),
                    p.person(p.w * 0.5, p.h * 0.31, p.h * 0.25, "max")),
         lambda p: (p.sky(DUSK), p.person(p.w * 0.5, p.h * 0.05, p.h * 0.85, "max"),
                    p.balloon(p.w * 0.04, p.h * 0.7, p.w * 0.4, p.h * 0.24, "ComicWordMiss", p.w * 0.45, p.h * 0.75)),
         lambda p: (p.sky(DUSK), [p.person(p.w * x, p.h * 0.05, p.h * 0.6, w) for x, w in
                                  ((0.15, "hale"), (0.35, "lena"), (0.55, "orlov"), (0.75, "max"))])],
        [lambda p: (p.sky(DUSK), p.city(22, dark=(0.08, 0.06, 0.06, 1)), p.helicopter(p.w * 0.5, p.h * 0.8, p.w * 0.2)),
         lambda p: (p.sky(NIGHT), p.city(23, base=0.0, lit=0.05)),
         lambda p: (p.sky(DUSK, moon=False), p.helicopter(p.w * 0.75, p.h * 0.8, p.w * 0.12))],
    ],
}

BALLOON_WORDS = {
    "ComicWordHelp": ("Open up!", "Открой!", "¡Abre!"),
    "ComicWordAlive": ("Anyone alive?", "Есть кто живой?", "¿Hay alguien vivo?"),
    "ComicWordGo": ("Go!", "Вперёд!", "¡Vamos!"),
    "ComicWordRun": ("RUN!", "БЕГИ!", "¡CORRE!"),
    "ComicWordMe": ("Me?", "Я?", "¿Yo?"),
    "ComicWordLook": ("Fascinating!", "Потрясающе!", "¡Fascinante!"),
    "ComicWordWrite": ("Every kind!", "Каждый вид!", "¡Cada tipo!"),
    "ComicWordHurry": ("To the trucks!", "К грузовикам!", "¡A los camiones!"),
    "ComicWordCover": ("Cover us!", "Прикрой нас!", "¡Cúbrenos!"),
    "ComicWordAgain": ("Again...", "Снова...", "Otra vez..."),
    "ComicWordBack": ("Stay back!", "Назад!", "¡Atrás!"),
    "ComicWordQuiet": ("Shh...", "Тсс...", "Chsss..."),
    "ComicWordClose": ("Stay close!", "Держитесь рядом!", "¡No os separéis!"),
    "ComicWordSorry": ("I'm sorry...", "Простите...", "Lo siento..."),
    "ComicWordCure": ("The cure!", "Лекарство!", "¡La cura!"),
    "ComicWordLead": ("Lead the way!", "Веди!", "¡Guíanos!"),
    "ComicWordMiss": ("Miss me?", "Скучали?", "¿Me echabais de menos?"),
}


def caption_keys(words, mission, page):
    pattern = re.compile(r"^Mission%dComicP%dS(\d+)(A?)$" % (mission, page))
    found = []
    for key in words:
        m = pattern.match(key)
        if m:
            found.append((int(m.group(1)), m.group(2), key))
    return [k for _, _, k in sorted(found)]


def main():
    with open(BOOK, encoding="utf-8") as f:
        words = json.load(f)["Words"]
    missing = [k for k in BALLOON_WORDS if k not in words]
    if missing:
        sys.exit("make_comics.py: the language book lacks " + ", ".join(missing))
    for mission, pages in COMICS.items():
        paths = []
        for index, panels in enumerate(pages, start=1):
            keys = caption_keys(words, mission, index)
            if not keys:
                sys.exit("make_comics.py: no caption keys for mission %d page %d" % (mission, index))
            if len(keys) < len(panels):
                sys.exit("make_comics.py: mission %d page %d draws more panels than it has steps" % (mission, index))
            path = "Comics/Mission%d/Page%d" % (mission, index)
            write_json(path, page_template(mission, index, keys, panels))
            paths.append(path)
        book = os.path.join(RES, "Books", "Mission", "%d.json" % mission)
        if os.path.exists(book):  # only the ComicPages line changes; the rest stays as written
            with open(book, encoding="utf-8") as f:
                text_ = f.read()
            listed = json.dumps(paths)
            text_ = re.sub(r'"ComicPages": \[[^\]]*\]', '"ComicPages": ' + listed, text_)
            with open(book, "w", encoding="utf-8") as f:
                f.write(text_)

if __name__ == "__main__":
    main()
