#!/usr/bin/env python3
"""Draws every fighter's avatar and fighter-screen card, and the random entry's, with the game
binary (`brawlix portraits`), into assets/UI/MenuAvatar/ and assets/UI/SelectFighter/.

The pictures come from the fighters' own skeletons and skins (assets/Skeletons/, made by
tools/gen_skeletons.py) and the fighter table, so run this again after either changes.

  tools/gen_portraits.py                 write the pictures
  tools/gen_portraits.py --check         exit 1 when the committed pictures differ from a fresh
                                         drawing (beyond a small tolerance: PNG bytes may differ
                                         between library versions, so pixels are compared)
  tools/gen_portraits.py --sheet FILE    also write a contact sheet of every picture (to look at;
                                         not committed)
  --binary PATH                          the game binary (default: $BRAWLIX_BINARY, else
                                         build/brawlix or build-test/brawlix)

Pure Python besides the binary: PNGs are read and written here.
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FOLDERS = (Path("assets") / "UI" / "MenuAvatar", Path("assets") / "UI" / "SelectFighter")
# Largest difference per channel, and the share of pixels allowed beyond it.
TOLERANCE_CHANNEL = 12
TOLERANCE_SHARE = 0.002

# ---- PNG ----------------------------------------------------------------------------------------


def read_png(path):
    """(width, height, rows of RGBA bytes) of an 8-bit PNG; raises ValueError on anything else."""
    data = Path(path).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG" % path)
    pos, idat, header, palette, trns = 8, bytearray(), None, None, None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError("%s: no header" % path)
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace != 0:
        raise ValueError("%s: only 8-bit, non-interlaced PNGs are read" % path)
    raw = zlib.decompress(bytes(idat))
    stride = width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        rgba = bytearray(width * 4)
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            if colour == 6:
                rgba[x * 4:x * 4 + 4] = px
            elif colour == 2:
                rgba[x * 4:x * 4 + 4] = bytes(px) + b"\xff"
            elif colour == 0:
                rgba[x * 4:x * 4 + 4] = bytes((px[0], px[0], px[0], 255))
            elif colour == 4:
                rgba[x * 4:x * 4 + 4] = bytes((px[0], px[0], px[0], px[1]))
            else:
                k = px[0]
                alpha = trns[k] if trns and k < len(trns) else 255
                rgba[x * 4:x * 4 + 4] = bytes(palette[k * 3:k * 3 + 3]) + bytes((alpha,))
        rows.append(bytes(rgba))
    return width, height, rows


def png_bytes(width, height, rows):
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def differs(a, b):
    """None when two pictures match within the tolerance, else why not."""
    if Path(a).read_bytes() == Path(b).read_bytes():
        return None
    wa, ha, ra = read_png(a)
    wb, hb, rb = read_png(b)
    if (wa, ha) != (wb, hb):
        return "is %dx%d, a fresh drawing %dx%d" % (wa, ha, wb, hb)
    off, worst = 0, 0
    for row_a, row_b in zip(ra, rb):
        for i in range(0, len(row_a), 4):
            d = max(abs(row_a[i + c] - row_b[i + c]) for c in range(4))
            worst = max(worst, d)
            off += d > TOLERANCE_CHANNEL
    if off > TOLERANCE_SHARE * wa * ha:
        return "%d pixels differ from a fresh drawing (worst by %d)" % (off, worst)
    return None


def contact_sheet(groups, path, columns=10, pad=6):
    """Each group of pictures in a grid of its own, the grids one under the other, on grey."""
    blocks = []
    for files in groups:
        pictures = [read_png(f) for f in files]
        if not pictures:
            continue
        cell_w = max(p[0] for p in pictures) + pad
        cell_h = max(p[1] for p in pictures) + pad
        n_rows = (len(pictures) + columns - 1) // columns
        blocks.append((pictures, cell_w, cell_h, n_rows))
    if not blocks:
        return
    width = max(columns * b[1] for b in blocks) + pad
    height = sum(b[2] * b[3] for b in blocks) + pad * (len(blocks) + 1)
    canvas = [bytearray(b"\x40\x40\x48\xff" * width) for _ in range(height)]
    top = pad
    for pictures, cell_w, cell_h, n_rows in blocks:
        for n, (w, h, rows) in enumerate(pictures):
            x0, y0 = pad + (n % columns) * cell_w, top + (n // columns) * cell_h
            for y in range(h):
                canvas[y0 + y][x0 * 4:(x0 + w) * 4] = rows[y]
        top += cell_h * n_rows + pad
    Path(path).write_bytes(png_bytes(width, height, [bytes(r) for r in canvas]))


# ---- Drawing ------------------------------------------------------------------------------------


def find_binary(given):
    candidates = [given, os.environ.get("BRAWLIX_BINARY"), ROOT / "build" / "brawlix", ROOT / "build-test" / "brawlix"]
    for c in candidates:
        if c and Path(c).is_file() and os.access(c, os.X_OK):
            return Path(c)
    return None


def draw(binary, out):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", BRAWLIX_ASSETS=str(ROOT / "assets"))
    result = subprocess.run([str(binary), "portraits", "--out", str(out)], env=env, capture_output=True, text=True)
    if result.returncode != 0:
        sys.stderr.write(result.stdout + result.stderr)
        raise SystemExit("gen_portraits: `%s portraits` failed (exit %d)" % (binary, result.returncode))


def pictures(root):
    found = []
    for folder in FOLDERS:
        d = root / folder.relative_to("assets")
        found += sorted(d.glob("*.png")) if d.is_dir() else []
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--sheet", help="also write a contact sheet of every picture to this PNG")
    parser.add_argument("--binary", help="the game binary")
    args = parser.parse_args()
    binary = find_binary(args.binary)
    if binary is None:
        print("gen_portraits: no game binary: build it, or give --binary or $BRAWLIX_BINARY", file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory() as tmp:
        fresh_root = Path(tmp)
        draw(binary, fresh_root)
        fresh = {p.relative_to(fresh_root): p for p in pictures(fresh_root)}
        if args.sheet:
            folders = [f.relative_to("assets") for f in FOLDERS]
            contact_sheet([[fresh[k] for k in sorted(fresh) if k.parent == f] for f in folders], args.sheet)
        if args.check:
            problems = []
            for rel, made in sorted(fresh.items()):
                mine = ROOT / "assets" / rel
                if not mine.is_file():
                    problems.append("assets/%s: missing" % rel)
                    continue
                try:
                    why = differs(mine, made)
                except ValueError as e:
                    why = str(e)
                if why:
                    problems.append("assets/%s: %s" % (rel, why))
            for existing in pictures(ROOT / "assets"):
                rel = existing.relative_to(ROOT / "assets")
                if rel not in fresh:
                    problems.append("assets/%s: not drawn by this script" % rel)
            for p in problems:
                print(p, file=sys.stderr)
            if problems:
                print("the portraits are out of date: run tools/gen_portraits.py", file=sys.stderr)
                return 1
            return 0
        for folder in FOLDERS:
            target = ROOT / folder
            if target.is_dir():
                for old in target.glob("*.png"):
                    old.unlink()
            target.mkdir(parents=True, exist_ok=True)
        for rel, made in sorted(fresh.items()):
            shutil.copyfile(made, ROOT / "assets" / rel)
            print("assets/%s" % rel)
    return 0


if __name__ == "__main__":
    sys.exit(main())
