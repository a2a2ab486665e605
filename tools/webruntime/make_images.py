#!/usr/bin/env python3
"""Draws the pictures of the web panel runtime (knobs, arrows, meter masks, button faces) into
resources/webruntime/ at the sizes the style sheets and scripts expect. Run from the repository
root; the output is committed."""
import math
import struct
import sys
import zlib
from pathlib import Path

SAMPLES = 4  # per axis, for smooth edges

# A 5 x 7 font of the few characters drawn.
GLYPHS = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "?": ["01110", "10001", "00001", "00010", "00100", "00000", "00100"],
}


def text_cover(text, x, y, left, top, scale):
    """1 where (x, y) lies on a glyph of text drawn at (left, top) with cells of scale pixels."""
    col = int((x - left) // scale)
    row = int((y - top) // scale)
    if row < 0 or row >= 7 or col < 0:
        return 0
    index, within = divmod(col, 6)
    if index >= len(text) or within == 5:
        return 0
    return 1 if GLYPHS[text[index]][row][within] == "1" else 0


def text_box(text, width, height, scale):
    w = (len(text) * 6 - 1) * scale
    return (width - w) / 2, (height - 7 * scale) / 2


def blend(under, over):
    """Source-over of two straight RGBA colours (0..1 floats)."""
    a = over[3] + under[3] * (1 - over[3])
    if a == 0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((over[i] * over[3] + under[i] * under[3] * (1 - over[3])) / a for i in range(3)) + (a,)


def rgba(hex_colour, alpha=1.0):
    return ((hex_colour >> 16 & 255) / 255, (hex_colour >> 8 & 255) / 255, (hex_colour & 255) / 255, alpha)


CLEAR = (0.0, 0.0, 0.0, 0.0)


def scale_text(text):
    def draw(x, y, w, h):
        scale = min(w / ((len(text) * 6 - 1) + 4), h / 11)
        left, top = text_box(text, w, h, scale)
        return rgba(0xFFFFFF) if text_cover(text, x, y, left, top, scale) else rgba(0x000000)
    return draw


def chevron(up):
    def draw(x, y, w, h):
        u, v = x / w, y / h
        if not up:
            v = 1 - v
        # two bars meeting at the top centre
        d = abs(v - 0.3 - abs(u - 0.5) * 0.8)
        on = d < 0.09 and 0.15 < u < 0.85 and v < 0.75
        return rgba(0x000000) if on else rgba(0x9A9A9A)
    return draw


def knob(x, y, w, h):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 2
    d = math.hypot(x - cx, y - cy)
    if d > r:
        return CLEAR
    if x > cx + r * 0.55 and abs(y - cy) < r * 0.08:
        return rgba(0x1E64DC)  # marker at three o'clock
    shade = 0.75 - 0.35 * (d / r)
    edge = 0.25 if d > r - 4 else 0
    g = max(0.0, shade - edge)
    return (g, g, g, 1.0)


def thumb(vertical):
    def draw(x, y, w, h):
        cx, cy = w / 2, h / 2
        if math.hypot(x - cx, y - cy) > w / 2 - 1:
            return CLEAR
        grip = abs(y - cy) < 1.5 if vertical else abs(x - cx) < 1.5
        if grip:
            return rgba(0x202020)
        g = 0.8 - 0.3 * math.hypot(x - cx, y - cy) / (w / 2)
        return (g, g, g, 1.0)
    return draw


def meter_mask(horizontal):
    def draw(x, y, w, h):
        along, across, length, depth = (x, y, w, h) if horizontal else (y, x, h, w)
        cell = length / 16
        within = along - math.floor(along / cell) * cell
        window = 2 <= within <= cell - 2 and 3 <= across <= depth - 3
        return CLEAR if window else rgba(0x000000)
    return draw


def question(x, y, w, h):
    scale = 3.5
    left, top = text_box("?", w, h, scale)
    if text_cover("?", x, y, left, top, scale):
        return rgba(0x303030)
    return rgba(0xC8C8C8) if 1 <= x < w - 1 and 1 <= y < h - 1 else rgba(0x606060)


def button_face(colour):
    def draw(x, y, w, h):
        r = 8
        dx = max(r - x, 0, x - (w - r))
        dy = max(r - y, 0, y - (h - r))
        if math.hypot(dx, dy) > r:
            return CLEAR
        light = 1.0 - 0.25 * (y / h)
        c = rgba(colour)
        return (c[0] * light, c[1] * light, c[2] * light, 1.0)
    return draw


IMAGES = {
    "Dial1X": (200, 100, scale_text("1X")),
    "Dial5X": (200, 100, scale_text("5X")),
    "Dial10X": (200, 100, scale_text("10X")),
    "DialUp": (100, 100, chevron(True)),
    "DialDown": (100, 100, chevron(False)),
    "RotateThumb": (200, 200, knob),
    "HorizontalThumb": (30, 30, thumb(False)),
    "VerticalThumb": (30, 30, thumb(True)),
    "HMeterMask": (223, 101, meter_mask(True)),
    "VMeterMask": (101, 225, meter_mask(False)),
    "Image": (35, 34, question),
    "ToggleButtonOn": (60, 40, button_face(0xFF2020)),
    "ToggleButtonOff": (60, 40, button_face(0x701010)),
}


def render(width, height, draw):
    rows = []
    n = SAMPLES * SAMPLES
    for py in range(height):
        row = bytearray([0])  # filter: none
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = draw(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES, width, height)
                    for i in range(3):
                        acc[i] += c[i] * c[3]
                    acc[3] += c[3]
            a = acc[3] / n
            colour = [acc[i] / acc[3] if acc[3] else 0.0 for i in range(3)]
            row += bytes(max(0, min(255, round(v * 255))) for v in colour + [a])
        rows.append(bytes(row))
    return rows


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
            + chunk(b"IEND", b""))


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("resources/webruntime")
    out.mkdir(parents=True, exist_ok=True)
    for name, (width, height, draw) in IMAGES.items():
        (out / (name + ".png")).write_bytes(png(width, height, render(width, height, draw)))


if __name__ == "__main__":
    main()
