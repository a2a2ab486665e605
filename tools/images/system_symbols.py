#!/usr/bin/env python3
"""Draws the system-module pictures (resources/images/system/<Name>_Symbol.png): 32 x 32 line
symbols, dark strokes over light fills on a transparent ground, sized to sit between the pin
columns of a module block below its name. Run from the repository's root; the output is committed."""
import math
import struct
import zlib
from pathlib import Path

SIZE = 32
SAMPLES = 4  # samples per pixel side
INK = (0x1E, 0x1E, 0x1E)
FILL = (0xF4, 0xF4, 0xF4)
ACCENT = (0xD0, 0x30, 0x30)
STROKE = 2.0


# ---- shapes: each answers whether a point (in pixel units, y down) is inside ----

def seg_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def line(points, width=STROKE, closed=False):
    pts = list(points) + ([points[0]] if closed else [])
    segs = list(zip(pts, pts[1:]))
    return lambda x, y: any(seg_distance(x, y, *a, *b) <= width / 2 for a, b in segs)


def polygon(points):
    def inside(x, y):
        hit = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return inside


def rect(x0, y0, x1, y1):
    return polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])


def rect_outline(x0, y0, x1, y1, width=STROKE):
    return line([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], width, closed=True)


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def ring(cx, cy, r, width=STROKE):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2


def arc(cx, cy, r, start, end, width=STROKE):
    """Degrees, counter-clockwise from the +x axis (screen y down)."""
    def inside(x, y):
        if abs(math.hypot(x - cx, y - cy) - r) > width / 2:
            return False
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return (a - start) % 360 <= (end - start) % 360
    return inside


def arrow(x0, y0, x1, y1, head=5.0, width=STROKE):
    """A shaft from (x0, y0) to (x1, y1) with a filled head at the end."""
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    bx, by = x1 - ux * head, y1 - uy * head
    shaft = line([(x0, y0), (bx, by)], width)
    tip = polygon([(x1, y1), (bx - uy * head * 0.7, by + ux * head * 0.7), (bx + uy * head * 0.7, by - ux * head * 0.7)])
    return lambda x, y: shaft(x, y) or tip(x, y)


def sine(x0, x1, cy, amplitude, periods=1.0, width=STROKE):
    n = 24
    pts = [(x0 + (x1 - x0) * i / n, cy - amplitude * math.sin(2 * math.pi * periods * i / n)) for i in range(n + 1)]
    return line(pts, width)


def square_wave(x0, x1, cy, amplitude, width=STROKE):
    q = (x1 - x0) / 4
    low, high = cy + amplitude, cy - amplitude
    return line([(x0, low), (x0 + q, low), (x0 + q, high), (x0 + 3 * q, high), (x0 + 3 * q, low), (x1, low)], width)


# ---- the symbols: lists of (colour, shape), painted in order ----

def amplifier():
    body = [(7, 5), (7, 27), (26, 16)]
    return [(FILL, polygon(body)), (INK, line(body, closed=True)),
            (INK, line([(1, 16), (7, 16)])), (INK, line([(26, 16), (31, 16)])),
            (INK, line([(10, 12), (14, 12)], 1.5)), (INK, line([(12, 10), (12, 14)], 1.5))]


def signal_badge(wave):
    """A round badge holding a wave."""
    return [(FILL, disc(16, 16, 9)), (INK, ring(16, 16, 9)), (INK, wave(10.5, 21.5, 16, 3.5))]


def audio_generic():
    return signal_badge(sine)


def audio_source():
    return [(FILL, disc(11, 16, 9)), (INK, ring(11, 16, 9)), (INK, sine(5.5, 16.5, 16, 3.5)),
            (INK, arrow(20, 16, 31, 16))]


def audio_dest():
    return [(INK, arrow(1, 16, 12, 16)), (FILL, disc(21, 16, 9)), (INK, ring(21, 16, 9)),
            (INK, sine(15.5, 26.5, 16, 3.5))]


def logic_component():
    # A gate: two inputs into a rounded body, one output.
    body = [(8, 7), (16, 7)] + [(16 + 9 * math.sin(math.radians(a)), 16 - 9 * math.cos(math.radians(a)))
                               for a in range(0, 181, 10)] + [(8, 25)]
    return [(FILL, polygon(body)), (INK, line(body, closed=True)),
            (INK, line([(1, 12), (8, 12)])), (INK, line([(1, 20), (8, 20)])), (INK, line([(25, 16), (31, 16)]))]


def logic_source():
    return [(FILL, rect(2, 7, 20, 25)), (INK, rect_outline(2, 7, 20, 25)), (INK, square_wave(5, 17, 16, 4, 1.6)),
            (INK, arrow(20, 16, 31, 16))]


def logic_dest():
    return [(INK, arrow(1, 16, 12, 16)), (FILL, rect(12, 7, 30, 25)), (INK, rect_outline(12, 7, 30, 25)),
            (INK, square_wave(15, 27, 16, 4, 1.6))]


def cd():
    return [(FILL, disc(16, 16, 13)), (INK, ring(16, 16, 13)), (INK, ring(16, 16, 4.5, 1.5)),
            (INK, disc(16, 16, 1.5)), (INK, arc(16, 16, 9, 100, 160, 1.2))]


def dsp():
    shapes = [(FILL, rect(8, 8, 24, 24)), (INK, rect_outline(8, 8, 24, 24))]
    for p in (12, 16, 20):
        shapes += [(INK, line([(p, 2), (p, 8)], 1.5)), (INK, line([(p, 24), (p, 30)], 1.5)),
                   (INK, line([(2, p), (8, p)], 1.5)), (INK, line([(24, p), (30, p)], 1.5))]
    return shapes + [(ACCENT, sine(10.5, 21.5, 16, 3, 1.0, 1.6))]


def network_node(cx, cy):
    """A round network node with three linked points."""
    return [(FILL, disc(cx, cy, 8)), (INK, ring(cx, cy, 8)),
            (INK, line([(cx - 3.5, cy + 2.5), (cx, cy - 3.5), (cx + 3.5, cy + 2.5)], 1.2)),
            (INK, disc(cx - 3.5, cy + 2.5, 1.6)), (INK, disc(cx, cy - 3.5, 1.6)), (INK, disc(cx + 3.5, cy + 2.5, 1.6))]


def dante_tx():
    return network_node(10, 16) + [(INK, arrow(19, 16, 31, 16))]


def dante_rx():
    return [(INK, arrow(1, 16, 13, 16))] + network_node(22, 16)


def io_box(x0, x1):
    """An interface unit: a box with a network port at its foot."""
    return [(FILL, rect(x0, 6, x1, 26)), (INK, rect_outline(x0, 6, x1, 26)),
            (INK, rect_outline((x0 + x1) / 2 - 3, 18, (x0 + x1) / 2 + 3, 23, 1.2)),
            (INK, line([(x0 + 3, 11), (x1 - 3, 11)], 1.5))]


def dante_io_tx():
    return io_box(2, 18) + [(INK, arrow(18, 14, 31, 14))]


def dante_io_rx():
    return [(INK, arrow(1, 14, 14, 14))] + io_box(14, 30)


def ethernet_switch():
    shapes = [(FILL, rect(2, 8, 30, 25)), (INK, rect_outline(2, 8, 30, 25)),
              (INK, arrow(8, 13, 24, 13, 4, 1.5)), (INK, arrow(24, 17.5, 8, 17.5, 4, 1.5))]
    for px in (6, 12.5, 19, 25.5):
        shapes.append((INK, rect(px - 1, 21, px + 1.5, 23)))
    return shapes


def generic():
    # A unit seen from the corner: a cube.
    front = [(4, 11), (21, 11), (21, 28), (4, 28)]
    top = [(4, 11), (11, 4), (28, 4), (21, 11)]
    side = [(21, 11), (28, 4), (28, 21), (21, 28)]
    return [(FILL, polygon(front)), ((0xD8, 0xD8, 0xD8), polygon(top)), ((0xB8, 0xB8, 0xB8), polygon(side)),
            (INK, line(front, closed=True)), (INK, line(top, closed=True)), (INK, line(side, closed=True))]


def mic():
    capsule = lambda x, y: (abs(x - 16) <= 4.5 and 6 <= y <= 14) or math.hypot(x - 16, y - 6) <= 4.5 or \
        math.hypot(x - 16, y - 14) <= 4.5
    capsule_edge = lambda x, y: capsule(x, y) and not (
        (abs(x - 16) <= 2.7 and 6 <= y <= 14) or math.hypot(x - 16, y - 6) <= 2.7 or math.hypot(x - 16, y - 14) <= 2.7)
    return [(FILL, capsule), (INK, capsule_edge), (INK, arc(16, 14, 8, 180, 360)),
            (INK, line([(16, 22), (16, 28)])), (INK, line([(10, 29), (22, 29)]))]


def mixer():
    shapes = [(FILL, rect(2, 5, 30, 27)), (INK, rect_outline(2, 5, 30, 27))]
    for x, knob in ((9, 19), (16, 11), (23, 16)):
        shapes += [(INK, line([(x, 9), (x, 23)], 1.2)), (INK, rect(x - 3, knob - 1.5, x + 3, knob + 1.5))]
    return shapes


def project_data():
    page = [(7, 3), (20, 3), (26, 9), (26, 29), (7, 29)]
    shapes = [(FILL, polygon(page)), (INK, line(page, closed=True)), (INK, line([(20, 3), (20, 9), (26, 9)], 1.5))]
    for y in (14, 18, 22):
        shapes.append((INK, line([(11, y), (22, y)], 1.5)))
    return shapes


def speaker():
    cone = [(11, 12), (19, 5), (19, 27), (11, 20)]
    return [(FILL, rect(4, 12, 11, 20)), (INK, rect_outline(4, 12, 11, 20)),
            (FILL, polygon(cone)), (INK, line(cone, closed=True)),
            (INK, arc(19, 16, 6, -40, 40)), (INK, arc(19, 16, 11, -40, 40))]


SYMBOLS = {
    "Amplifier": amplifier, "AudioDest": audio_dest, "AudioGeneric": audio_generic, "AudioSource": audio_source,
    "CD": cd, "DSP": dsp, "DanteIORx": dante_io_rx, "DanteIOTx": dante_io_tx, "DanteRx": dante_rx,
    "DanteTx": dante_tx, "EthernetSwitch": ethernet_switch, "Generic": generic,
    "LogicComponent": logic_component, "LogicDest": logic_dest, "LogicSource": logic_source, "Mic": mic,
    "Mixer": mixer, "ProjectData": project_data, "Speaker": speaker,
}


# ---- painting and writing ----

def paint(layers):
    pixels = [[(0.0, 0.0, 0.0, 0.0)] * SIZE for _ in range(SIZE)]  # premultiplied
    offsets = [(i + 0.5) / SAMPLES for i in range(SAMPLES)]
    for colour, inside in layers:
        r, g, b = (c / 255 for c in colour)
        for y in range(SIZE):
            for x in range(SIZE):
                hits = sum(inside(x + ox, y + oy) for oy in offsets for ox in offsets)
                if hits:
                    a = hits / (SAMPLES * SAMPLES)
                    pr, pg, pb, pa = pixels[y][x]
                    pixels[y][x] = (r * a + pr * (1 - a), g * a + pg * (1 - a), b * a + pb * (1 - a), a + pa * (1 - a))
    rows = bytearray()
    for row in pixels:
        rows.append(0)  # no filter
        for pr, pg, pb, pa in row:
            if pa <= 0:
                rows += bytes(4)
            else:
                rows += bytes((round(pr / pa * 255), round(pg / pa * 255), round(pb / pa * 255), round(pa * 255)))
    return bytes(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(raw):
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main():
    folder = Path("resources/images/system")
    folder.mkdir(parents=True, exist_ok=True)
    for name, draw in SYMBOLS.items():
        (folder / f"{name}_Symbol.png").write_bytes(png(paint(draw())))


if __name__ == "__main__":
    main()
