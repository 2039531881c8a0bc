"""Small builders for interface templates (JSON object trees) and a plain PNG writer, shared by the
menu screen and comic page generators. Canvas units: the reference canvas is 1280x720."""
import json
import os

from make_ui_sprites import write_png as write_png_file  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RES = os.path.join(ROOT, "assets", "Resources")


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "position": list(pos),
         "size": list(size)}
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


FULL = ((0, 0), (1, 1))


def node(name, rt, components=(), children=(), active=True):
    n = {"name": name, "components": [rt] + list(components)}
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def image(color, sprite=None, raycast=True, **extra):
    c = {"type": "Image", "color": list(color)}
    if sprite:
        c["sprite"] = sprite
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(size, color=(1, 1, 1, 1), align="MiddleCenter", value="", wrap=None):
    t = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": list(color),
         "raycastTarget": False}
    if wrap is not None:
        t["wrap"] = wrap
    return t


def bnd_text(prop, fmt="{0}"):
    return {"type": "BndText", "_propName": prop, "Format": fmt}


def bnd_multi(props, fmt="{0}"):
    return {"type": "BndTextMulti", "_propNames": list(props), "Format": fmt}


def lang_upper(key):
    return bnd_multi(["LangKeyUpper:" + key])


def lang(key):
    return bnd_multi(["LangKey:" + key])


def visible_if(prop, invert=False):
    c = {"type": "BndVisibilityBoolean", "_propName": prop}
    if invert:
        c["_invert"] = True
    return c


def label(name, size, binding, color=(1, 1, 1, 1), align="MiddleCenter", rt=None):
    return node(name, rt or rect(*FULL), [text(size, color, align), binding])


def button(name, rt, key=None, color=(0.2, 0.2, 0.24, 0.95), font=26, binding=None, children=(),
           text_color=(1, 1, 1, 1), sprite=None, extra=()):
    kids = []
    if key or binding:
        kids.append(label("Label", font, binding or lang_upper(key), text_color))
    kids += list(children)
    return node(name, rt, [image(color, sprite), {"type": "Button"}] + list(extra), kids)


def gist_template(gist_type, root_children, root_components=(), extra_components=(), safe=()):
    """A gist's template: its "Root" holds `root_children` (full-screen backdrops) and then `safe`, the
    controls, inside a "Safe" rectangle that keeps clear of a phone's notch and rounded corners."""
    children = list(root_children)
    if safe:
        children.append(node("Safe", rect(*FULL), [{"type": "SafeArea"}], list(safe)))
    return {"name": gist_type, "components": [rect(*FULL), {"type": gist_type}] + list(extra_components),
            "children": [node("Root", rect(*FULL), list(root_components), children)]}


def write_json(path, data):
    full = os.path.join(RES, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def write_png(path, w, h, rgba):
    """Writes RGBA pixels as assets/Resources/<path>.png (the sprite generator's PNG writer)."""
    full = os.path.join(RES, path + ".png")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    write_png_file(full, w, h, rgba)


def raster(size, coverage, color=(255, 255, 255), samples=3):
    """A size x size RGBA picture: `coverage(u, v)` (u, v in 0..1, v up) answers 0..1 or an
    (r, g, b, a) tuple; supersampled for smooth edges."""
    px = bytearray(size * size * 4)
    for y in range(size):
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    u = (x + (sx + 0.5) / samples) / size
                    v = 1.0 - (y + (sy + 0.5) / samples) / size
                    c = coverage(u, v)
                    if isinstance(c, tuple):
                        r, g, b, a = c
                    else:
                        r, g, b, a = color[0] / 255, color[1] / 255, color[2] / 255, c
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = samples * samples
            a = acc[3] / n
            i = (y * size + x) * 4
            if a > 0:
                px[i:i + 4] = bytes([min(255, int(acc[0] / acc[3] * 255 + 0.5)),
                                     min(255, int(acc[1] / acc[3] * 255 + 0.5)),
                                     min(255, int(acc[2] / acc[3] * 255 + 0.5)), min(255, int(a * 255 + 0.5))])
    return px
