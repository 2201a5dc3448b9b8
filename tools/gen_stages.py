#!/usr/bin/env python3
"""Writes six stage templates into assets/Map/ and the images they draw into assets/Stages/.

Each stage is a layered side view: a sky fixed to the camera, far and near layers that follow the
camera by less than it moves (ParallaxLayer), moving decoration (clouds, ash, snow, dust, stars,
a drifting glow) driven by the stage decoration components, the floor the fighters stand on, and
the stage record (MapInfo) with its walls, spawn points and camera values. The two older stages,
Stage_Wastes and Stage_SkyTemple, are hand-made and left alone.

The software renderer draws a frame in a few milliseconds only if a stage is made of few large
pieces, so:
  - skies and floors are shaded rects (one quad each), not bands;
  - ridges are single polygons fanned from a point far below them, so every ridge point is seen
    from the first point and the fan fills the shape (and everything under it) in one go;
  - images carry at least 8.5 texels per world unit: at the closest zoom the renderer then
    samples them nearest-texel, its fast path, instead of filtering each pixel;
  - glows are few and small.
Every layer is laid out in the coordinates of the view at rest (camera centred on the spawn
points, at its lowest): the layer object is moved so that at rest its children sit where they are
written, and each layer's pieces reach as far as the camera limits let the view travel.

  tools/gen_stages.py           write the templates and images
  tools/gen_stages.py --check   exit 1 when the committed files differ from what it would write

Pure Python, deterministic: the same run writes the same bytes.
"""
import argparse
import json
import math
import random
import struct
import sys
import tempfile
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
MAP_DIR = Path("assets") / "Map"
IMAGE_DIR = Path("assets") / "Stages"
ASPECT = 16.0 / 9.0
MARGIN = 30.0  # world units beyond the farthest view: shake and the perspective's edge trim

# ---- PNG images ---------------------------------------------------------------------------------


def png_bytes(width, height, pixels):
    """pixels: a bytearray of width*height RGBA quadruples, top row first."""
    raw = bytearray()
    stride = width * 4
    for y in range(height):
        raw.append(0)
        raw += pixels[y * stride:(y + 1) * stride]

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    return png


def clamp01(v):
    return 0.0 if v < 0 else 1.0 if v > 1 else v


def smoothstep(e0, e1, x):
    t = clamp01((x - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)


def byte(v):
    return int(round(clamp01(v) * 255))


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray(w * h * 4)

    def set(self, x, y, r, g, b, a):
        i = (y * self.w + x) * 4
        self.px[i:i + 4] = bytes((byte(r), byte(g), byte(b), byte(a)))

    def add_dot(self, cx, cy, radius, alpha, wrap=True, colour=(1, 1, 1)):
        """A soft round dot, blended over what is there (max of alphas), wrapping at the edges."""
        reach = int(math.ceil(radius + 1.5))
        for dy in range(-reach, reach + 1):
            for dx in range(-reach, reach + 1):
                x, y = int(cx) + dx, int(cy) + dy
                if wrap:
                    x %= self.w
                    y %= self.h
                elif not (0 <= x < self.w and 0 <= y < self.h):
                    continue
                d = math.hypot(int(cx) + dx + 0.5 - cx, int(cy) + dy + 0.5 - cy)
                a = alpha * (1 - smoothstep(radius * 0.45, radius + 1.0, d))
                if a <= 0:
                    continue
                i = (y * self.w + x) * 4
                old = self.px[i + 3] / 255.0
                if a > old:
                    self.px[i:i + 4] = bytes((byte(colour[0]), byte(colour[1]), byte(colour[2]), byte(a)))

    def png(self):
        return png_bytes(self.w, self.h, self.px)


def periodic_noise(seed, period_x, period_y, cells_x, cells_y):
    """A smooth value-noise function of (x, y) that repeats every period_x and period_y pixels."""
    rng = random.Random(seed)
    grid = [[rng.random() for _ in range(cells_x)] for _ in range(cells_y)]

    def noise(x, y):
        gx = (x / period_x) * cells_x
        gy = (y / period_y) * cells_y
        x0, y0 = int(math.floor(gx)), int(math.floor(gy))
        tx, ty = gx - x0, gy - y0
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        a = grid[y0 % cells_y][x0 % cells_x]
        b = grid[y0 % cells_y][(x0 + 1) % cells_x]
        c = grid[(y0 + 1) % cells_y][x0 % cells_x]
        d = grid[(y0 + 1) % cells_y][(x0 + 1) % cells_x]
        return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty

    return noise


def puff_image(w, h, seed, puffs, shade_low, ragged):
    """A soft cloud (or smoke) of overlapping round puffs: white, lit from above, clear outside."""
    rng = random.Random(seed)
    blobs = []
    for i in range(puffs):
        t = (i + 0.5) / puffs
        cx = w * (0.14 + 0.72 * t) + rng.uniform(-0.04, 0.04) * w
        r = h * rng.uniform(0.22, 0.36) * (1.0 - 0.55 * abs(t - 0.5))
        cy = h * 0.62 - r * rng.uniform(0.2, 0.7)
        blobs.append((cx, cy, r))
    edge = periodic_noise(seed + 1, w, h, 12, 6)
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            density = 0.0
            for bx, by, r in blobs:
                d = math.hypot(x + 0.5 - bx, (y + 0.5 - by) * 1.15) / r
                if d < 1.4:
                    density = max(density, 1.0 - d)
            if y > h * 0.7:  # a flat-ish underside
                density *= 1.0 - smoothstep(h * 0.7, h * 0.9, y)
            if density <= 0:
                continue
            # Ragged edges only where there is smoke already: no specks in the clear.
            density += (edge(x, y) - 0.5) * ragged * min(1.0, density * 4)
            a = smoothstep(0.02, 0.32, density)
            if a <= 0:
                continue
            light = 1.0 - shade_low * smoothstep(h * 0.25, h * 0.85, y)
            c.set(x, y, light, light, min(1.0, light + 0.04), a)
    return c


def cloud_image():
    return puff_image(512, 224, 11, 6, 0.22, 0.16)


def smoke_image():
    return puff_image(400, 280, 23, 5, 0.35, 0.4)


def snow_image():
    """Flakes on clear, repeating both ways: large near flakes and small far ones."""
    c = Canvas(256, 256)
    rng = random.Random(5)
    for _ in range(46):
        c.add_dot(rng.uniform(0, 256), rng.uniform(0, 256), rng.uniform(1.2, 3.4), rng.uniform(0.65, 1.0))
    return c


def star_image():
    c = Canvas(256, 256)
    rng = random.Random(9)
    for i in range(64):
        bright = rng.random() ** 2
        tint = (0.8 + 0.2 * rng.random(), 0.85 + 0.15 * rng.random(), 1.0)
        c.add_dot(rng.uniform(0, 256), rng.uniform(0, 256), 0.7 + 1.6 * bright, 0.45 + 0.55 * bright, colour=tint)
    return c


def lava_image():
    """Molten rock flowing sideways: dark crust with bright veins, repeating along x and y."""
    w, h = 256, 128
    n1 = periodic_noise(31, w, h, 4, 6)
    n2 = periodic_noise(32, w, h, 10, 12)
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            v = 0.75 * n1(x, y) + 0.25 * n2(x, y)
            vein = 1.0 - abs(math.sin((v * 2.2 + y / h * 2) * math.pi))
            heat = clamp01(0.08 + 0.95 * vein ** 7 + 0.3 * (n2(x, y) - 0.3))
            r = 0.35 + 0.65 * smoothstep(0.0, 0.45, heat)
            g = 0.05 + 0.75 * smoothstep(0.35, 1.0, heat)
            b = 0.02 + 0.5 * smoothstep(0.8, 1.0, heat)
            c.set(x, y, r, g, b, 1)
    return c


def dust_image():
    """Blown dust: faint streaks, thickest in the middle of the band, clear at its top and bottom."""
    w, h = 256, 384
    n = periodic_noise(41, w, h, 3, 12)
    m = periodic_noise(42, w, h, 8, 30)
    c = Canvas(w, h)
    for y in range(h):
        band = math.sin(math.pi * y / (h - 1)) ** 1.6
        for x in range(w):
            a = band * smoothstep(0.25, 0.85, 0.75 * n(x, y) + 0.25 * m(x, y)) * 0.7
            if a > 0.004:
                c.set(x, y, 1, 0.97, 0.9, a)
    return c


def crowd_image():
    """Spectators in three rows, heads and shoulders in many colours, repeating along x."""
    w, h = 128, 80
    c = Canvas(w, h)
    rng = random.Random(7)
    shirts = [(0.85, 0.2, 0.2), (0.2, 0.4, 0.85), (0.95, 0.8, 0.2), (0.3, 0.7, 0.35), (0.9, 0.9, 0.9),
              (0.6, 0.3, 0.7), (0.95, 0.55, 0.2)]
    skins = [(0.95, 0.78, 0.62), (0.78, 0.56, 0.4), (0.55, 0.38, 0.26), (0.98, 0.86, 0.72)]
    for row, base in enumerate((40, 79)):
        step = 16
        for k in range(w // step):
            x = k * step + 8 + (row % 2) * 8 + rng.uniform(-2, 2)
            shirt = rng.choice(shirts)
            skin = rng.choice(skins)
            shade = 0.82 + 0.18 * row  # the back row a little darker
            arms_up = rng.random() < 0.3
            # Shoulders and body, then the head above them; some cheer with an arm up.
            for dy in range(0, 16):
                for dx in range(-7, 8):
                    px, py = int(x + dx) % w, base - dy
                    if 0 <= py < h and dx * dx + (dy - 2) ** 2 * 0.45 < 50:
                        c.set(px, py, shirt[0] * shade, shirt[1] * shade, shirt[2] * shade, 1)
            if arms_up:
                for dy in range(12, 27):
                    px, py = int(x + 6 + (dy - 12) * 0.2) % w, base - dy
                    c.set(px, py, shirt[0] * shade, shirt[1] * shade, shirt[2] * shade, 1)
                    c.set((px + 1) % w, py, shirt[0] * shade, shirt[1] * shade, shirt[2] * shade, 1)
            c.add_dot(x, base - 21, 5.2, 1.0, colour=tuple(v * shade for v in skin))
    return c


def planet_image():
    """A blue planet with land and cloud, lit from the left, its night side dark, a thin halo."""
    s = 384
    land = periodic_noise(51, s, s, 4, 4)
    cloud = periodic_noise(52, s, s, 9, 9)
    c = Canvas(s, s)
    r0 = s * 0.44
    for y in range(s):
        for x in range(s):
            dx, dy = (x + 0.5 - s / 2) / r0, (y + 0.5 - s / 2) / r0
            d = math.hypot(dx, dy)
            if d > 1.13:
                continue
            if d > 1.0:
                halo = (1 - smoothstep(1.0, 1.13, d)) * 0.55 * clamp01(0.6 - dx)
                if halo > 0.01:
                    c.set(x, y, 0.45, 0.7, 1.0, halo)
                continue
            z = math.sqrt(max(0.0, 1 - d * d))
            light = clamp01(-dx * 0.75 - dy * 0.25 + z * 0.55)
            l = land(x * 1.0, y * 1.0)
            if l > 0.62:
                base = (0.3 + 0.3 * (l - 0.62), 0.52 - 0.2 * (l - 0.62), 0.24)
            else:
                base = (0.1, 0.28 + 0.25 * l, 0.62 + 0.2 * l)
            cl = 0.85 * smoothstep(0.62, 0.85, cloud(x, y))
            col = [base[k] * (1 - cl) + 0.95 * cl for k in range(3)]
            lit = 0.08 + 0.92 * smoothstep(0.0, 0.5, light)
            rim = smoothstep(0.8, 1.0, d) * 0.25
            c.set(x, y, col[0] * lit + rim * 0.4, col[1] * lit + rim * 0.6, col[2] * lit + rim, 1)
    return c


IMAGES = [
    ("Cloud", cloud_image),
    ("Smoke", smoke_image),
    ("SnowFlakes", snow_image),
    ("Stars", star_image),
    ("LavaFlow", lava_image),
    ("DustHaze", dust_image),
    ("Crowd", crowd_image),
    ("Planet", planet_image),
]

# Image sizes in pixels, so a sprite can be sized from its texel density.
IMAGE_SIZE = {"Cloud": (512, 224), "Smoke": (400, 280), "SnowFlakes": (256, 256), "Stars": (256, 256),
              "LavaFlow": (256, 128), "DustHaze": (256, 384), "Crowd": (128, 80), "Planet": (384, 384)}
TEXELS_PER_UNIT = 8.5  # at least this many: nearest sampling at the closest zoom


def units(image, texels_per_unit=TEXELS_PER_UNIT):
    """World size of one repeat of an image at a texel density."""
    w, h = IMAGE_SIZE[image]
    return w / texels_per_unit, h / texels_per_unit

# ---- Template building ---------------------------------------------------------------------------


def r2(v):
    return round(v, 2)


def hexc(c):
    """'#RRGGBB' or '#RRGGBBAA' kept as written."""
    return c


def lerp_hex(a, b, t):
    def parse(h):
        h = h.lstrip("#")
        return [int(h[i:i + 2], 16) for i in (0, 2, 4)]
    ca, cb = parse(a), parse(b)
    return "#" + "".join("%02X" % int(round(ca[k] + (cb[k] - ca[k]) * t)) for k in range(3))


def rect(size, color, layer, order=0, offset=None, bottom=None, alpha=None):
    c = {"type": "ShapeRenderer", "shape": "rect", "size": [r2(size[0]), r2(size[1])], "color": color,
         "sortingLayer": layer, "orderInLayer": order}
    if offset:
        c["offset"] = [r2(offset[0]), r2(offset[1])]
    if bottom:
        c["colorBottom"] = bottom
    if alpha is not None:
        c["alpha"] = alpha
    return c


def polygon(points, color, layer, order=0, alpha=None):
    c = {"type": "ShapeRenderer", "shape": "polygon", "points": [[r2(x), r2(y)] for x, y in points],
         "color": color, "sortingLayer": layer, "orderInLayer": order}
    if alpha is not None:
        c["alpha"] = alpha
    return c


def circle(radius, color, layer, order=0, alpha=None):
    c = {"type": "ShapeRenderer", "shape": "circle", "radius": r2(radius), "color": color,
         "sortingLayer": layer, "orderInLayer": order}
    if alpha is not None:
        c["alpha"] = alpha
    return c


def line(a, b, width, color, layer, order=0, alpha=None):
    c = {"type": "ShapeRenderer", "shape": "line", "a": [r2(a[0]), r2(a[1])], "b": [r2(b[0]), r2(b[1])],
         "width": r2(width), "color": color, "sortingLayer": layer, "orderInLayer": order}
    if alpha is not None:
        c["alpha"] = alpha
    return c


def capsule(a, b, radius, color, layer, order=0):
    return {"type": "ShapeRenderer", "shape": "capsule", "a": [r2(a[0]), r2(a[1])], "b": [r2(b[0]), r2(b[1])],
            "radius": r2(radius), "color": color, "sortingLayer": layer, "orderInLayer": order}


def glow(radius, color, intensity, layer):
    return {"type": "Glow", "color": color, "radius": r2(radius), "intensity": intensity, "sortingLayer": layer}


def sprite(image, size, layer, order=0, color=None, alpha=None, repeats=None, blend=None):
    c = {"type": "Sprite", "sprite": "Stages/" + image, "size": [r2(size[0]), r2(size[1])],
         "sortingLayer": layer, "orderInLayer": order}
    if color:
        c["color"] = color
    if alpha is not None:
        c["alpha"] = alpha
    if repeats:
        c["textureScale"] = [r2(repeats[0]), r2(repeats[1])]
    if blend:
        c["blend"] = blend
    return c


def node(name, position, components=(), children=(), scale=None):
    n = {"name": name, "position": [r2(position[0]), r2(position[1])]}
    if scale:
        n["scale"] = [r2(scale[0]), r2(scale[1])]
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def ridge(x0, x1, base, heights, rng, jag, color, layer, order=0, depth=4000):
    """A skyline of peaks as one polygon: the first point far below, so the fan covers it all."""
    points = [((x0 + x1) / 2, base - depth)]
    n = len(heights)
    for i, h in enumerate(heights):
        x = x0 + (x1 - x0) * i / (n - 1)
        points.append((x, base + h + rng.uniform(-jag, jag)))
    return polygon(points, color, layer, order)


class Camera:
    """A stage's camera values and the view they allow, for the layers' extents."""

    def __init__(self, kind, start, limits, ortho=(65, 100), fov=(40, 58), depth=180):
        self.kind = kind
        self.start = start  # (x, y): the view's centre at rest
        self.left, self.right, self.bottom, self.top = limits
        self.ortho = ortho
        self.fov = fov
        self.depth = depth

    def half_out(self):
        if self.kind == "PERSPECTIVE":
            h = self.depth * math.tan(math.radians(self.fov[1]) / 2)
        else:
            h = self.ortho[1]
        return h * ASPECT, h

    def half_in(self):
        if self.kind == "PERSPECTIVE":
            h = self.depth * math.tan(math.radians(self.fov[0]) / 2)
        else:
            h = self.ortho[0]
        return h * ASPECT, h

    def x_span(self, f):
        """Local x a layer following the camera by f must cover."""
        w, _ = self.half_out()
        return (self.left * (1 - f) - w * f - MARGIN, self.right * (1 - f) + w * f + MARGIN)

    def y_span(self, f):
        _, h = self.half_out()
        rest = self.start[1]
        return (self.bottom * (1 - f) - h * f + rest * f - MARGIN, self.top * (1 - f) + h * f + rest * f + MARGIN)

    def record(self, walls, sky):
        left, right = walls
        z = -self.depth if self.kind == "PERSPECTIVE" else -10
        return {
            "type": "MapInfo",
            "left": left,
            "right": right,
            "sky": sky,
            "ground": 0,
            "p1SpawmPoint": "P1_SPAWN",
            "p2SpawmPoint": "P2_SPAWN",
            "cameraType": self.kind,
            "cameraStartPoint": [self.start[0], self.start[1], z],
            "zoomOutFov": self.fov[1],
            "zoomInFov": self.fov[0],
            "cameraDepth": self.depth,
            "zoomInOrthographicSize": self.ortho[0],
            "zoomOutOrthographicSize": self.ortho[1],
            "cameraLimitTop": self.top,
            "cameraLimitBottom": self.bottom,
            "cameraLimitLeft": self.left,
            "cameraLimitRight": self.right,
        }


def layer(cam, name, factor, children):
    """A parallax layer whose children are written as they sit at rest: the layer object starts
    offset by the rest view's motion, which the parallax adds back."""
    fx, fy = factor
    return node(name, (-cam.start[0] * fx, -cam.start[1] * fy),
                [{"type": "ParallaxLayer", "factor": [fx, fy]}], children)


def sky_layer(cam, top, bottom, extra=(), mid=None):
    """The sky, fixed to the camera: one shaded rect (two with a middle colour) over the whole view."""
    x0, x1 = cam.x_span(1)
    y0, y1 = cam.y_span(1)
    width = x1 - x0
    children = []
    if mid:
        split = cam.start[1] + (y1 - y0) * 0.05
        children.append(node("SKY_HIGH", ((x0 + x1) / 2, (split + y1) / 2),
                             [rect((width, y1 - split + 1), top, -100, 0, bottom=mid)]))
        children.append(node("SKY_LOW", ((x0 + x1) / 2, (y0 + split) / 2),
                             [rect((width, split - y0), mid, -100, 0, bottom=bottom)]))
    else:
        children.append(node("SKY", ((x0 + x1) / 2, (y0 + y1) / 2),
                             [rect((width, y1 - y0), top, -100, 0, bottom=bottom)]))
    return layer(cam, "SKY", (1, 1), children + list(extra))


def floor(cam, top_colour, bottom_colour, lip_colour, details=()):
    """The ground the fighters stand on: a shaded slab from y = 0 down past the lowest view."""
    x0, x1 = cam.x_span(0)
    y0, _ = cam.y_span(0)
    depth = -y0 + 10
    return node("GROUND", (0, 0), [], [
        node("SLAB", ((x0 + x1) / 2, -depth / 2), [rect((x1 - x0, depth), top_colour, -20, 0, bottom=bottom_colour)]),
        node("LIP", ((x0 + x1) / 2, -1.2), [rect((x1 - x0, 2.4), lip_colour, -20, 1)]),
    ] + list(details))


def spawns():
    return [node("P1_SPAWN", (-55, 14)), node("P2_SPAWN", (55, 14))]


def stage(name, record, children):
    return {"name": name, "tag": "MAP", "components": [record], "children": children + spawns()}


def moving(name, position, components, direction, speed, start, end):
    return node(name, position, list(components) + [
        {"type": "StageObjectMove", "moveDirection": direction, "moveSpeed": speed, "startPosition": r2(start),
         "endPosition": r2(end)}])


def scrolling_band(cam, name, factor, image, y, height, speed, layer_index, color=None, alpha=None, kind="scroll",
                   offset_y=0.0):
    """An image repeated across a layer's whole width and scrolled sideways for good."""
    x0, x1 = cam.x_span(factor[0])
    uw, uh = units(image)
    width = x1 - x0
    # Across the width the image repeats at its own density; a soft band (dust) is stretched to
    # the band's height once, so its faded edges are never cut.
    rows = 1 if image == "DustHaze" else height / uh
    component = sprite(image, (width, height), layer_index, 0, color=color, alpha=alpha,
                       repeats=(width / uw, rows))
    if kind == "scroll":
        mover = {"type": "ScrollTexture", "scrollSpeed": speed}
    else:
        mover = {"type": "Parallax", "speed": speed, "offset": [0, offset_y]}
    return layer(cam, name, factor, [node(name + "_BAND", ((x0 + x1) / 2, y), [component, mover])])

# ---- The stages ----------------------------------------------------------------------------------


def ruined_city():
    cam = Camera("ORTHOGRAPHIC", (0, 40), (-400, 400, -25, 285), ortho=(65, 100))
    rng = random.Random(101)
    sun = node("SUN", (70, 62), [circle(17, "#F2A36B", -99, 0), glow(24, "#FF8A4A", 0.35, -99)])
    sky = sky_layer(cam, "#241838", "#E8845C", extra=[sun], mid="#7A3F5E")

    def towers(fx, base, count, hmin, hmax, wmin, wmax, colour, window, layer_index, seed):
        r = random.Random(seed)
        x0, x1 = cam.x_span(fx)
        parts = []
        x = x0
        i = 0
        while x < x1:
            w = r.uniform(wmin, wmax)
            h = r.uniform(hmin, hmax)
            cx = x + w / 2
            # Points relative to the tower's foot; a shattered top on half of them.
            top = [(-w / 2, h), (w / 2, h)]
            if r.random() < 0.5:
                top = [(-w / 2, h), (-w * 0.1, h - r.uniform(4, 12)), (w * 0.15, h + r.uniform(0, 5)),
                       (w / 2, h - r.uniform(8, 18))]
            comps = [polygon([(0, -4000), (-w / 2, -200)] + top + [(w / 2, -200)], colour, layer_index, 0)]
            if window:
                # A few lit or hollow windows in a grid, not every one.
                for row in range(int(h // 14)):
                    for col in range(max(1, int(w // 10))):
                        wx, wy = -w / 2 + 5 + col * 10, 8 + row * 14
                        if r.random() < 0.22 and wx < w / 2 - 4 and wy < h - 10:
                            comps.append(rect((3.6, 5.5), window, layer_index, 1, offset=(wx, wy)))
            parts.append(node("TOWER_%d" % i, (cx, base), comps))
            x += w + r.uniform(2, 18)
            i += 1
        return parts

    far = layer(cam, "SKYLINE_FAR", (0.85, 0.8),
                towers(0.85, 8, 0, 30, 80, 14, 30, "#4E3556", None, -90, 7))
    mid_parts = towers(0.55, -2, 0, 22, 62, 22, 44, "#2C1E31", "#F6B26B", -70, 8)
    smoke = []
    sw, sh = units("Smoke")
    x0, x1 = cam.x_span(0.55)
    for k in range(2):
        smoke.append(moving("SMOKE_%d" % k, (x0 + (x1 - x0) * (k + 0.3) / 2, 62 + 12 * k),
                            [sprite("Smoke", (sw, sh), -80, k, color="#2A2230", alpha=0.55)],
                            "LEFT", 4 + 1.5 * k, x1 + sw / 2, x0 - sw / 2))
    mid = layer(cam, "RUINS", (0.55, 0.45), smoke + mid_parts)
    haze = scrolling_band(cam, "HAZE", (0.6, 0.5), "DustHaze", 12, 20, 0.01, -75, color="#F0A070", alpha=0.55)
    # Rubble heaps close behind the floor.
    x0, x1 = cam.x_span(0.2)
    heaps = []
    for k in range(7):
        cx = x0 + (x1 - x0) * (k + 0.5) / 7 + rng.uniform(-20, 20)
        w = rng.uniform(40, 70)
        pts = [(0, -4000), (-w / 2, -60), (-w / 2, 0)]
        for j in range(6):
            pts.append((-w / 2 + w * (j + 0.5) / 6, rng.uniform(4, 13) * math.sin(math.pi * (j + 0.5) / 6) + 2))
        pts += [(w / 2, 0), (w / 2, -60)]
        heaps.append(node("HEAP_%d" % k, (cx, 2), [polygon(pts, "#1B1420", -40, 0)]))
    near = layer(cam, "RUBBLE", (0.2, 0.1), heaps)
    x0, x1 = cam.x_span(0)
    details = []
    for k in range(int((x1 - x0) // 60)):
        x = x0 + 30 + k * 60
        details.append(node("DASH_%d" % k, (x, -7), [rect((22, 1.6), "#C9A54A", -20, 2, alpha=0.55)]))
    for k in range(6):
        x = rng.uniform(-300, 300)
        details.append(node("CRACK_%d" % k, (x, -4), [line((0, 0), (rng.uniform(-18, 18), -rng.uniform(6, 14)), 0.8,
                                                         "#15121A", -20, 3)]))
    for k, x in enumerate((-260, 190)):
        details.append(node("BLOCK_%d" % k, (x, 5), [
            polygon([(-12, -5), (12, -5), (10, 6), (-9, 8)], "#5B5262", -20, 4),
            polygon([(-9, 8), (10, 6), (6, 9), (-6, 10)], "#7B7184", -20, 5)]))
    ground = floor(cam, "#4A4250", "#17131B", "#8D8094", details)
    return stage("Stage_RuinedCity", cam.record((-320, 320), 240), [sky, far, mid, haze, near, ground])


def frozen_peak():
    cam = Camera("PERSPECTIVE", (0, 40), (-400, 400, -25, 290), fov=(40, 58), depth=180)
    rng = random.Random(202)
    sun = node("SUN", (-70, 74), [circle(8, "#FFFFFF", -99, 0), glow(24, "#E6F4FF", 0.5, -99)])
    cw, ch = units("Cloud")
    x0, x1 = cam.x_span(1)
    clouds = [moving("CLOUD_%d" % k, (x0 + (x1 - x0) * (k + 0.5) / 2, 62 + 10 * (k % 2)),
                     [sprite("Cloud", (cw, ch), -98, k, color="#F4F9FF", alpha=0.8)], "LEFT", 3 + k,
                     x1 + cw / 2, x0 - cw / 2) for k in range(2)]
    sky = sky_layer(cam, "#3F73C2", "#E2F0FF", extra=[sun] + clouds, mid="#9CC3EC")

    def peaks(fx, name, base, n, hmin, hmax, snow, rock, shade, layer_index, seed):
        r = random.Random(seed)
        x0, x1 = cam.x_span(fx)
        parts = []
        x = x0 - 40
        i = 0
        while x < x1 + 40:
            w = r.uniform(90, 160) * n
            h = r.uniform(hmin, hmax)
            px = x + w / 2
            body = [(0, -4000), (-w / 2 - 20, 0), (-w * 0.18, h * 0.78), (0, h), (w * 0.22, h * 0.72), (w / 2 + 20, 0)]
            shadow = [(0, -4000), (0, h), (w * 0.22, h * 0.72), (w / 2 + 20, 0)]
            cap = [(-w * 0.18 * 0.55, h * 0.88), (0, h), (w * 0.22 * 0.6, h * 0.83), (w * 0.05, h * 0.8),
                   (-w * 0.05, h * 0.84)]
            parts.append(node("%s_%d" % (name, i), (px, base), [
                polygon(body, rock, layer_index, 0), polygon(shadow, shade, layer_index, 1),
                polygon(cap, snow, layer_index, 2)]))
            x += w * r.uniform(0.55, 0.8)
            i += 1
        return parts

    far = layer(cam, "PEAKS_FAR", (0.85, 0.8), peaks(0.85, "FAR", 4, 1.0, 55, 95, "#FFFFFF", "#B9CFE8", "#9BB4D6", -90, 1))
    mid = layer(cam, "PEAKS_NEAR", (0.6, 0.5), peaks(0.6, "NEAR", -4, 0.8, 30, 60, "#F4F9FF", "#7F9BBF", "#64809F", -70, 2))
    x0, x1 = cam.x_span(0.25)
    trees = []
    for k in range(14):
        tx = x0 + (x1 - x0) * (k + 0.5) / 14 + rng.uniform(-12, 12)
        s = rng.uniform(0.8, 1.25)
        comps = [rect((2.4 * s, 8 * s), "#3B2E2A", -50, 0, offset=(0, 3 * s))]
        for j, (w, y) in enumerate(((22, 6), (17, 15), (11, 23))):
            comps.append(polygon([(-w / 2 * s, y * s), (w / 2 * s, y * s), (0, (y + 12) * s)], "#23454F", -50, 1 + j))
            comps.append(polygon([(-w / 4 * s, (y + 6) * s), (w / 4 * s, (y + 6) * s), (0, (y + 12) * s)], "#E8F2FA",
                                 -50, 4 + j))
        trees.append(node("PINE_%d" % k, (tx, 0), comps))
    near = layer(cam, "PINES", (0.25, 0.15), trees)
    # Fixed to the view sideways but to the world upwards: the snow fills everything above the
    # floor wherever the camera is, and no snow is drawn under the floor.
    snow_top = cam.y_span(0)[1]
    snow_far = scrolling_band(cam, "SNOW_FAR", (1, 0), "SnowFlakes", snow_top / 2, snow_top, -0.06,
                              -30, color="#FFFFFF", alpha=0.55, kind="parallax", offset_y=0.3)
    details = []
    for k in range(9):
        x = -300 + 75 * k + rng.uniform(-20, 20)
        y = -rng.uniform(5, 16)
        details.append(node("DRIFT_%d" % k, (x, y), [rect((rng.uniform(24, 46), 1.6), "#C2D8EE", -20, 2, alpha=0.9)]))
    for k, x in enumerate((-150, 95, 230)):
        details.append(node("ROCK_%d" % k, (x, 2), [
            polygon([(-8, -3), (8, -3), (6, 5), (-5, 6)], "#5D6F83", -20, 3),
            polygon([(-5, 6), (6, 5), (3, 7), (-3, 7.5)], "#FFFFFF", -20, 4)]))
    ground = floor(cam, "#F2F7FD", "#9FB9D6", "#FFFFFF", details)
    return stage("Stage_FrozenPeak", cam.record((-320, 320), 240), [sky, far, mid, near, snow_far, ground])


def lava_rift():
    cam = Camera("ORTHOGRAPHIC", (0, 40), (-400, 400, -25, 280), ortho=(65, 100))
    rng = random.Random(303)
    sky = sky_layer(cam, "#0E0507", "#6A1E10", mid="#2E0C0C")
    volcano = node("VOLCANO", (40, 8), [
        polygon([(0, -4000), (-105, 0), (-17, 52), (17, 53), (105, 0)], "#2A1310", -92, 0),
        polygon([(0, -4000), (4, 53), (17, 53), (105, 0)], "#1E0D0B", -92, 1),
        polygon([(-3, 52), (0.5, 52), (-8, 28), (-20, 4), (-16, 4), (-5, 29)], "#FF6A1A", -92, 2),
        polygon([(7, 52.5), (10, 52.5), (17, 33), (33, 6), (29, 6), (13, 33)], "#E8501A", -92, 3),
    ], [node("CRATER_GLOW", (0, 56), [glow(20, "#FF7A2A", 0.7, -91)])])
    sw, sh = units("Smoke")
    x0, x1 = cam.x_span(0.85)
    ash = [moving("ASH_%d" % k, (x0 + (x1 - x0) * (k + 0.2) / 2, 66 + 9 * k),
                  [sprite("Smoke", (sw, sh), -93, k, color="#3A1A18", alpha=0.75)], "RIGHT", 3 + k,
                  x0 - sw, x1 + sw) for k in range(2)]
    far = layer(cam, "VOLCANO", (0.85, 0.8), ash + [volcano])

    def spires(fx, name, base, colour, rim, layer_index, seed):
        r = random.Random(seed)
        x0, x1 = cam.x_span(fx)
        parts = []
        x = x0
        i = 0
        while x < x1:
            w = r.uniform(18, 34)
            h = r.uniform(25, 60)
            lean = r.uniform(-6, 6)
            pts = [(0, -4000), (-w / 2, 0), (-w * 0.2 + lean, h * 0.7), (lean, h), (w * 0.25 + lean, h * 0.6),
                   (w / 2, 0)]
            parts.append(node("%s_%d" % (name, i), (x + w / 2, base), [
                polygon(pts, colour, layer_index, 0),
                line((w * 0.25 + lean, h * 0.6), (w / 2, 0), 1.2, rim, layer_index, 1, alpha=0.7)]))
            x += w + r.uniform(10, 45)
            i += 1
        return parts

    mid = layer(cam, "SPIRES", (0.55, 0.45), spires(0.55, "SPIRE", -6, "#1A0B0A", "#FF5A1A", -70, 3))
    lw, lh = units("LavaFlow")
    x0, x1 = cam.x_span(0.15)
    river_h = 13
    river = node("RIVER", ((x0 + x1) / 2, 1), [
        sprite("LavaFlow", (x1 - x0, river_h), -45, 0, repeats=((x1 - x0) / lw, river_h / lh)),
        {"type": "ScrollTexture", "scrollSpeed": 0.05}])
    # The far bank: a dark crust line where the lava meets the rocks behind it.
    bank = node("BANK", ((x0 + x1) / 2, 1 + river_h / 2), [rect((x1 - x0, 1.6), "#2A0E0A", -45, 1)])
    glows = [moving("LAVA_GLOW_%d" % k, (x0 + (x1 - x0) * (k + 0.5) / 3, 4),
                    [glow(15, "#FF8A30", 0.4, -44)], "RIGHT", 10 + 3 * k, x0, x1) for k in range(3)]
    lava = layer(cam, "LAVA", (0.15, 0.1), [river, bank] + glows)
    x0, x1 = cam.x_span(0)
    details = []
    for k in range(7):
        x = rng.uniform(-320, 320)
        pts = [(0, 0)]
        for j in range(3):
            pts.append((pts[-1][0] + rng.uniform(-9, 9), pts[-1][1] - rng.uniform(4, 8)))
        for j in range(3):
            details.append(node("CRACK_%d_%d" % (k, j), (x, -2), [line(pts[j], pts[j + 1], 1.1, "#FF6A20", -20, 3,
                                                                      alpha=0.85)]))
    ground = floor(cam, "#3A2A26", "#0E0909", "#5A3A30", details)
    return stage("Stage_LavaRift", cam.record((-320, 320), 240), [sky, far, mid, lava, ground])


def arena():
    cam = Camera("PERSPECTIVE", (0, 40), (-360, 360, -25, 280), fov=(36, 54), depth=200)
    rng = random.Random(404)
    sky = sky_layer(cam, "#2F86D8", "#C6E6FB", extra=[
        node("SUN", (0, 77), [circle(8, "#FFFBE8", -99, 0), glow(22, "#FFF4C8", 0.5, -99)])])
    cw, ch = units("Cloud")
    x0, x1 = cam.x_span(0.9)
    count = int(math.ceil((x1 - x0) / 150)) + 1
    pieces = [node("CLOUD_%d" % k, (x0 + 150 * k, 58 + 9 * (k % 3)),
                   [sprite("Cloud", (cw * (0.8 + 0.2 * (k % 2)), ch * (0.8 + 0.2 * (k % 2))), -97, k, color="#FFFFFF",
                           alpha=0.92)]) for k in range(count)]
    strip = node("CLOUD_STRIP", (0, 0), [
        {"type": "ParallaxSpr", "direction": "LEFT", "startIndex": 0, "endPoint": r2(x0 - 150), "speed": 5,
         "sprWidth": 150, "sprList": ["CLOUD_%d" % k for k in range(count)]}], pieces)
    clouds = layer(cam, "CLOUDS", (0.9, 0.85), [strip])
    hills = layer(cam, "HILLS", (0.8, 0.75), [node("HILLS", (0, 30), [
        ridge(cam.x_span(0.8)[0], cam.x_span(0.8)[1], 0,
              [14 + 10 * math.sin(i * 0.7) + 5 * math.sin(i * 1.9) for i in range(28)], rng, 2, "#86B09A", -90),
        ridge(cam.x_span(0.8)[0], cam.x_span(0.8)[1], -6,
              [10 + 7 * math.sin(i * 0.9 + 2) + 4 * math.sin(i * 2.3) for i in range(32)], rng, 1.5, "#6F9C86", -89)])])
    # The stands: three tiers of spectators with a stone front, flags above.
    x0, x1 = cam.x_span(0.45)
    width = x1 - x0
    uw, uh = units("Crowd")
    stands = []
    for t, (y, h, stone) in enumerate(((6, 9.4, "#B8A98E"), (18, 9.4, "#A89A80"), (30, 9.4, "#988B72"))):
        stands.append(node("TIER_%d" % t, ((x0 + x1) / 2, y), [
            sprite("Crowd", (width, h), -66 - t, 0, repeats=(width / uw, h / uh)),
            rect((width, 2.6), stone, -66 - t, 1, offset=(0, -h / 2 - 1.3))]))
    stands.append(node("STAND_BACK", ((x0 + x1) / 2, 18), [rect((width, 42), "#5E5448", -69, 0, bottom="#8A7D6B")]))
    stands.append(node("STAND_RIM", ((x0 + x1) / 2, 39.5), [rect((width, 2.2), "#D8CCB4", -69, 1)]))
    stands.append(node("STAND_BASE", ((x0 + x1) / 2, -20), [rect((width, 44), "#CDBFA4", -65, 0, bottom="#A49478")]))
    colours = ["#D8403A", "#F2C230", "#3A7AD8", "#3AA860"]
    for k in range(int(width // 70)):
        fx = x0 + 35 + 70 * k
        c = colours[k % 4]
        stands.append(node("FLAG_%d" % k, (fx, 40), [
            line((0, 0), (0, 16), 0.7, "#5A4A3A", -65, 2),
            polygon([(0, 16), (9, 13.5), (0, 11)], c, -65, 3)]))
    stands_layer = layer(cam, "STANDS", (0.45, 0.35), stands)
    # Pillars at the ring's corners, just behind the fighters' plane.
    pillars = []
    for k, x in enumerate((-300, 300)):
        pillars.append(node("PILLAR_%d" % k, (x, 0), [
            rect((14, 60), "#E4DACA", -30, 0, offset=(0, 30), bottom="#B9AC96"),
            rect((18, 4), "#CFC3AE", -30, 1, offset=(0, 62)),
            rect((18, 4), "#CFC3AE", -30, 1, offset=(0, 2))],
            [node("TORCH", (0, 70), [circle(3, "#FFB43A", -30, 2), glow(10, "#FFB43A", 0.45, -29)])]))
    ring = layer(cam, "PILLARS", (0.05, 0.02), pillars)
    x0, x1 = cam.x_span(0)
    details = []
    for k in range(int((x1 - x0) // 40)):
        x = x0 + 40 * k
        details.append(node("JOINT_%d" % k, (x, -12), [line((0, 10), (-6, -14), 0.7, "#9C8E74", -20, 2)]))
    details.append(node("RING_EDGE", (0, -1), [rect((640, 1.2), "#F4EEDF", -20, 3)]))
    ground = floor(cam, "#DCD1BA", "#8E8068", "#F2EAD8", details)
    return stage("Stage_Arena", cam.record((-300, 300), 240), [sky, clouds, hills, stands_layer, ring, ground])


def canyon():
    cam = Camera("ORTHOGRAPHIC", (0, 43), (-420, 420, -25, 300), ortho=(68, 105))
    rng = random.Random(505)
    sun = node("SUN", (-60, 78), [circle(9, "#FFFDF0", -99, 0), glow(26, "#FFF1C0", 0.55, -99)])
    birds = []
    x0, x1 = cam.x_span(1)
    for k in range(2):
        birds.append(moving("VULTURE_%d" % k, (x0 + 200 * k, 64 + 9 * k), [
            line((-4, 1.5), (0, 0), 0.9, "#3A2A22", -95, 0), line((0, 0), (4, 1.5), 0.9, "#3A2A22", -95, 0)],
            "RIGHT", 9 + 4 * k, x0, x1))
    sky = sky_layer(cam, "#2E78C4", "#F6DFAE", extra=[sun] + birds, mid="#8FC0E0")

    def mesas(fx, name, base, colour, strata, layer_index, hmin, hmax, seed):
        r = random.Random(seed)
        x0, x1 = cam.x_span(fx)
        parts = []
        x = x0
        i = 0
        while x < x1:
            w = r.uniform(60, 140)
            h = r.uniform(hmin, hmax)
            slope = r.uniform(8, 18)
            pts = [(0, -4000), (-w / 2 - slope, 0), (-w / 2, h * 0.85), (-w / 2 + 4, h), (w / 2 - 4, h), (w / 2, h * 0.8),
                   (w / 2 + slope, 0)]
            comps = [polygon(pts, colour, layer_index, 0)]
            for j in range(2):
                sy = h * (0.3 + 0.28 * j)
                # As wide as the sides are at that height, so a band never sticks out of the rock.
                left = w / 2 + slope * (1 - sy / (h * 0.85))
                right = w / 2 + slope * (1 - sy / (h * 0.8))
                comps.append(polygon([(-left, sy - 1.2), (right, sy - 1.2),
                                      (right - slope * 2.4 / (h * 0.8), sy + 1.2),
                                      (-left + slope * 2.4 / (h * 0.85), sy + 1.2)], strata, layer_index, 1 + j))
            parts.append(node("%s_%d" % (name, i), (x + w / 2, base), comps))
            x += w + r.uniform(40, 160)
            i += 1
        return parts

    far = layer(cam, "MESAS_FAR", (0.85, 0.8),
                mesas(0.85, "MESA", 6, "#DDA47C", "#D0946E", -90, 32, 58, 1))
    mid = layer(cam, "BUTTES", (0.55, 0.45),
                mesas(0.55, "BUTTE", -4, "#B2572F", "#9A4726", -70, 18, 38, 2))
    dust = scrolling_band(cam, "DUST", (0.4, 0.3), "DustHaze", 8, 18, 0.03, -60, color="#F2C98E", alpha=0.7)
    x0, x1 = cam.x_span(0.15)
    cacti = []
    for k in range(6):
        cx = x0 + (x1 - x0) * (k + 0.5) / 6 + rng.uniform(-30, 30)
        s = rng.uniform(0.8, 1.2)
        comps = [capsule((0, 0), (0, 26 * s), 2.8 * s, "#4E7A3A", -40, 0),
                 capsule((0, 10 * s), (-7 * s, 12 * s), 2.0 * s, "#4E7A3A", -40, 0),
                 capsule((-7 * s, 12 * s), (-7 * s, 20 * s), 2.0 * s, "#4E7A3A", -40, 0),
                 capsule((0, 14 * s), (6 * s, 16 * s), 2.0 * s, "#4E7A3A", -40, 0),
                 capsule((6 * s, 16 * s), (6 * s, 23 * s), 2.0 * s, "#4E7A3A", -40, 0),
                 line((0.9 * s, 1), (0.9 * s, 25 * s), 0.8 * s, "#6E9A52", -40, 1)]
        cacti.append(node("CACTUS_%d" % k, (cx, 0), comps))
    near = layer(cam, "CACTI", (0.15, 0.08), cacti)
    x0, x1 = cam.x_span(0)
    details = []
    for k in range(9):
        x = rng.uniform(-330, 330)
        y = -rng.uniform(5, 18)
        details.append(node("RIPPLE_%d" % k, (x, y), [line((-14, 0), (14, 0.8), 0.9, "#C08B55", -20, 2, alpha=0.8)]))
    for k, x in enumerate((-250, 120, 300)):
        details.append(node("STONE_%d" % k, (x, 1), [polygon([(-6, -2), (7, -2), (5, 4), (-4, 4.5)], "#8E5A3A", -20, 3)]))
    ground = floor(cam, "#E7BD80", "#A9733F", "#F4D49C", details)
    return stage("Stage_Canyon", cam.record((-340, 340), 250), [sky, far, mid, dust, near, ground])


def moon_crater():
    cam = Camera("PERSPECTIVE", (0, 40), (-400, 400, -25, 290), fov=(44, 64), depth=160)
    rng = random.Random(606)
    # Following the far rims upwards, from just under their peaks to the top of the widest view:
    # no stars are drawn where the rims hide them.
    star_low, star_high = 20, cam.y_span(0.8)[1]
    stars = scrolling_band(cam, "STARS", (1, 0.8), "Stars", (star_low + star_high) / 2, star_high - star_low, 0.004,
                           -99, kind="parallax")
    pw, ph = units("Planet", 9.2)
    planet = layer(cam, "PLANET", (0.97, 0.95), [node("PLANET", (-35, 60), [sprite("Planet", (pw, ph), -98, 0)])])
    x0, x1 = cam.x_span(1)
    meteor = moving("METEOR", (x1, 84), [line((0, 0), (22, 7), 0.7, "#E8F0FF", -97, 0, alpha=0.8),
                                          glow(2.5, "#FFFFFF", 0.9, -97)], "LEFT", 70, x1 + 200, x0 - 400)
    sky = sky_layer(cam, "#020308", "#141A34", extra=[meteor])

    def rims(fx, name, base, colour, light, layer_index, amp, seed):
        r = random.Random(seed)
        x0, x1 = cam.x_span(fx)
        n = 34
        heights = [amp * (0.5 + 0.5 * math.sin(i * 0.55 + seed)) * (0.6 + 0.4 * math.sin(i * 0.21)) for i in range(n)]
        comps = [ridge(x0, x1, 0, heights, r, amp * 0.05, colour, layer_index, 0)]
        return [node(name, (0, base), comps)]

    far = layer(cam, "RIMS_FAR", (0.85, 0.8), rims(0.85, "RIM_FAR", 6, "#4C5060", "#6A7088", -90, 34, 1))
    x0, x1 = cam.x_span(0.5)
    mids = rims(0.5, "RIM_NEAR", -4, "#343743", "#50556A", -70, 26, 2)
    mid = layer(cam, "RIMS_NEAR", (0.5, 0.4), mids)
    x0, x1 = cam.x_span(0)
    details = []
    for k in range(7):
        x = -300 + 95 * k + rng.uniform(-25, 25)
        r = rng.uniform(6, 16)
        details.append(node("CRATER_%d" % k, (x, -r * 0.3 - 4), [
            circle(r, "#6C6E78", -20, 2), circle(r * 0.8, "#5A5C66", -20, 3)], scale=(1, 0.25)))
    for k, x in enumerate((-270, 210)):
        details.append(node("BOULDER_%d" % k, (x, 3), [
            polygon([(-9, -3), (9, -3), (7, 5), (-2, 8), (-8, 4)], "#72747E", -20, 4),
            polygon([(-2, 8), (7, 5), (4, 7.5)], "#9A9CA6", -20, 5)]))
    ground = floor(cam, "#9A9CA4", "#3E4048", "#C2C4CC", details)
    return stage("Stage_MoonCrater", cam.record((-320, 320), 240), [sky, stars, planet, far, mid, ground])


STAGES = [ruined_city, frozen_peak, lava_rift, arena, canyon, moon_crater]

# ---- Output -------------------------------------------------------------------------------------


def outputs():
    """(relative path, bytes) of every file, in a fixed order."""
    files = []
    for make in STAGES:
        doc = make()
        text = json.dumps(doc, indent=1) + "\n"
        files.append((MAP_DIR / (doc["name"] + ".json"), text.encode()))
    for name, make in IMAGES:
        canvas = make()
        assert (canvas.w, canvas.h) == IMAGE_SIZE[name], name
        files.append((IMAGE_DIR / (name + ".png"), canvas.png()))
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    files = outputs()
    if args.check:
        problems = []
        for path, data in files:
            mine = ROOT / path
            if not mine.is_file():
                problems.append("%s: missing" % path)
            elif mine.read_bytes() != data:
                problems.append("%s: differs from what the script writes" % path)
        made = {p.name for p, _ in files if p.parent == IMAGE_DIR}
        for existing in sorted((ROOT / IMAGE_DIR).glob("*.png")) if (ROOT / IMAGE_DIR).is_dir() else []:
            if existing.name not in made:
                problems.append("%s: not made by this script" % existing.relative_to(ROOT))
        for p in problems:
            print(p, file=sys.stderr)
        if problems:
            print("the stages are out of date: run tools/gen_stages.py", file=sys.stderr)
            return 1
        return 0
    for path, data in files:
        (ROOT / path).parent.mkdir(parents=True, exist_ok=True)
        (ROOT / path).write_bytes(data)
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
