#!/usr/bin/env python3
"""Writes the sprite pieces of the ki beams and the orb into assets/Skills/Sprites/.

Every beam is three pieces: a start cap at the fighter's hands, a middle strip the beam tiles
or stretches as it grows, and an end cap, the head of the beam. The images are light on black:
they are drawn with additive blending, so a white-hot core sits inside a coloured glow and two
beams that meet add up to a bright clash. Pieces are drawn at 4 pixels per world unit, so a
strip 64 pixels tall is a beam 16 units thick.

  tools/gen_skill_sprites.py           write the images
  tools/gen_skill_sprites.py --check   exit 1 when assets/Skills/Sprites differs from the output

Pure Python (zlib + struct), deterministic: the same run writes the same bytes.
"""
import argparse
import math
import struct
import sys
import tempfile
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DEFAULT_OUT = ROOT / "assets" / "Skills" / "Sprites"


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples in 0..255, top row first."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # no filter
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    path.write_bytes(png)


def clamp01(v):
    return 0.0 if v < 0 else 1.0 if v > 1 else v


def smoothstep(e0, e1, x):
    t = clamp01((x - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)


def shade(core, glow, colour):
    """A pixel from a white core amount and a coloured glow amount (both 0..1)."""
    r = clamp01(glow * colour[0] + core)
    g = clamp01(glow * colour[1] + core)
    b = clamp01(glow * colour[2] + core)
    a = clamp01(max(core, glow))
    return tuple(int(round(c * 255)) for c in (r, g, b, a))


def strip_profile(v, core_share):
    """Core and glow across the beam: v is -1..1 from edge to edge of the strip."""
    d = abs(v)
    core = 1.0 - smoothstep(core_share * 0.6, core_share, d)
    glow = math.exp(-((d / 0.7) ** 2)) * (1.0 - smoothstep(0.85, 1.0, d))
    return core, glow


class Beam:
    def __init__(self, name, colour, strip, start, end, core_share, ripples, overlap, end_scale=1):
        self.name = name
        self.colour = colour
        self.strip = strip  # (width, height) in pixels
        self.start = start
        self.end = end
        self.core_share = core_share
        self.ripples = ripples  # brightness waves along one strip
        self.overlap = overlap  # the strip runs a column under each cap (the straight beam)
        self.end_scale = end_scale  # the template draws the end cap this many times its image size

    def strip_at(self, x, y, height, scale=1):
        """The strip's profile at pixel row y of an image height pixels tall (strip centred), for
        an image drawn scale times its size."""
        sh = self.strip[1] / scale
        v = ((y + 0.5) - height / 2) / (sh / 2)
        if abs(v) > 1:
            return 0.0, 0.0
        core, glow = strip_profile(v, self.core_share)
        wave = 0.94 + 0.06 * math.cos(2 * math.pi * self.ripples * x * scale / self.strip[0])
        return core, glow * wave

    def middle(self):
        w, h = self.strip
        return w, h, [[shade(*self.strip_at(x, y, h), self.colour) for x in range(w)] for y in range(h)]

    def bulb(self, x, y, cx, cy, radius, core_radius, rays):
        dx, dy = (x + 0.5) - cx, (y + 0.5) - cy
        d = math.hypot(dx, dy) / radius
        angle = math.atan2(dy, dx)
        spikes = 1.0 + 0.25 * rays * math.cos(7 * angle) * smoothstep(0.3, 0.8, d)
        glow = clamp01(math.exp(-((d / 0.55) ** 2)) * spikes) * (1 - smoothstep(0.9, 1.0, d))
        core = 1.0 - smoothstep(core_radius * 0.7, core_radius, d)
        return core, glow

    def start_cap(self):
        w, h = self.start
        rows = []
        for y in range(h):
            row = []
            for x in range(w):
                sc, sg = self.strip_at(x, y, h)
                ramp = smoothstep(0.15 * w, 0.6 * w, x + 0.5)
                # The last column lies under the middle strip: half its glow there keeps the
                # additive overlap from showing a seam (the white core saturates either way).
                glow_ramp = ramp * (0.5 if self.overlap and x == w - 1 else 1.0)
                bc, bg = self.bulb(x, y, 0.45 * w, h / 2, 0.5 * min(w, h) * 1.1, 0.35, 0.0)
                row.append(shade(max(sc * ramp, bc), max(sg * glow_ramp, bg), self.colour))
            rows.append(row)
        return w, h, rows

    def end_cap(self):
        w, h = self.end
        rows = []
        for y in range(h):
            row = []
            for x in range(w):
                sc, sg = self.strip_at(x, y, h, self.end_scale)
                ramp = 1.0 - smoothstep(0.3 * w, 0.55 * w, x + 0.5)
                glow_ramp = ramp * (0.5 if self.overlap and x == 0 else 1.0)  # under the strip
                bc, bg = self.bulb(x, y, 0.55 * w, h / 2, 0.45 * min(w, h), 0.4, 1.0)
                row.append(shade(max(sc * ramp, bc), max(sg * glow_ramp, bg), self.colour))
            rows.append(row)
        return w, h, rows


BEAMS = [
    # The straight beam: blue-white, 16 units thick, a round head twice as thick.
    Beam("Kavoom", (0.1, 0.5, 1.0), strip=(16, 64), start=(32, 80), end=(112, 128), core_share=0.24,
         ripples=1, overlap=True),
    # The finger beam: thin and violet; its end cap is 4 units longer than its start cap, which
    # centres the stretched middle between them. The template draws the end cap three times its
    # image size, so the head covers the cast's reach past the tip.
    Beam("FingerBeam", (0.8, 0.2, 1.0), strip=(16, 48), start=(16, 56), end=(32, 32), core_share=0.24,
         ripples=2, overlap=False, end_scale=3),
]


def orb():
    size = 112
    colour = (1.0, 0.6, 0.15)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = (x + 0.5) - size / 2, (y + 0.5) - size / 2
            d = math.hypot(dx, dy) / (size / 2)
            angle = math.atan2(dy, dx)
            swirl = 0.85 + 0.15 * math.cos(5 * angle + 6 * d)
            glow = clamp01(math.exp(-((d / 0.62) ** 2)) * swirl) * (1 - smoothstep(0.9, 1.0, d))
            core = 1.0 - smoothstep(0.3, 0.45, d)
            row.append(shade(core, glow, colour))
        rows.append(row)
    return size, size, rows


def images():
    """(file name, width, height, rows) of every image, in a fixed order."""
    out = []
    for beam in BEAMS:
        for piece, make in (("Start", beam.start_cap), ("Mid", beam.middle), ("End", beam.end_cap)):
            w, h, rows = make()
            out.append(("%s%s.png" % (beam.name, piece), w, h, rows))
    w, h, rows = orb()
    out.append(("PowerOrb.png", w, h, rows))
    return out


def generate(folder):
    folder.mkdir(parents=True, exist_ok=True)
    written = []
    for name, w, h, rows in images():
        path = folder / name
        write_png(path, w, h, rows)
        written.append(path)
    return written


def check(out):
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        fresh = Path(tmp)
        expected = {p.name for p in generate(fresh)}
        for name in sorted(expected):
            mine = out / name
            if not mine.is_file():
                problems.append("%s: missing" % mine)
            elif mine.read_bytes() != (fresh / name).read_bytes():
                problems.append("%s: differs from what the script writes" % mine)
        for existing in sorted(out.glob("*.png")) if out.is_dir() else []:
            if existing.name not in expected:
                problems.append("%s: not made by this script" % existing)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print("assets/Skills/Sprites is out of date: run tools/gen_skill_sprites.py", file=sys.stderr)
        return 1
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", type=Path, default=DEFAULT_OUT, help="folder to write into")
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    if args.check:
        return check(args.out)
    for path in generate(args.out):
        print(path.relative_to(ROOT) if path.is_relative_to(ROOT) else path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
