#!/usr/bin/env python3
"""Draws the Dante vendor logo tiles (resources/images/devices/device_<vendor>.png): a 50 x 50
tile in the vendor's colour with its initial in white. Run from the repository's root."""
import struct
import zlib
from pathlib import Path

SIZE = 50
SCALE = 5
# 5 x 7 initials, one text row per pixel row.
GLYPHS = {
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
}
VENDORS = {
    "zorvan": ("Z", (0x1F, 0x4E, 0x8C)),
    "belko": ("B", (0x8C, 0x1F, 0x2E)),
    "korvin": ("K", (0x2E, 0x7D, 0x32)),
    "lumo": ("L", (0xC7, 0x7C, 0x0E)),
    "qtx": ("Q", (0x5D, 0x3A, 0x9B)),
    "mavenlab": ("M", (0x00, 0x79, 0x7D)),
    "orbitek": ("O", (0x45, 0x5A, 0x64)),
    "nalora": ("N", (0xA1, 0x36, 0x6E)),
}


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def tile(letter, colour):
    glyph = GLYPHS[letter]
    left = (SIZE - 5 * SCALE) // 2
    top = (SIZE - 7 * SCALE) // 2
    rows = bytearray()
    for y in range(SIZE):
        rows.append(0)  # no filter
        for x in range(SIZE):
            gx, gy = (x - left) // SCALE, (y - top) // SCALE
            ink = 0 <= gx < 5 and 0 <= gy < 7 and x >= left and y >= top and glyph[gy][gx] == "1"
            rows += bytes((255, 255, 255) if ink else colour)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def main():
    folder = Path("resources/images/devices")
    folder.mkdir(parents=True, exist_ok=True)
    for name, (letter, colour) in VENDORS.items():
        (folder / f"device_{name}.png").write_bytes(tile(letter, colour))


if __name__ == "__main__":
    main()
