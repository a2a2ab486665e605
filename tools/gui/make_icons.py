#!/usr/bin/env python3
"""Writes the built-in GUI icons (plain generated pictures of the sizes the GUI expects) into
resources/images/gui/. Run from the repository root; the output is committed."""
import struct
import sys
import zlib
from pathlib import Path

# name: (width, height, ARGB colour, shape)
ICONS = {
    "NetworkPortOn": (20, 15, 0xFF20A020, "rect"),
    "NetworkPortOff": (20, 15, 0xFF606060, "rect"),
    "NetworkInterface": (10, 8, 0xFF303030, "rect"),
    "RS232": (10, 8, 0xFF3050C0, "rect"),
    "RS485": (10, 8, 0xFF30A0C0, "rect"),
    "Pot": (10, 8, 0xFFC08030, "disc"),
    "Usb": (10, 8, 0xFF5050A0, "rect"),
    "PleaseWait": (100, 100, 0xC0808080, "ring"),
    "ReadyIcon": (15, 15, 0xFF20C020, "disc"),
    "MuteIcon": (30, 30, 0xFFD02020, "disc"),
    "ClockOkIcon": (30, 30, 0xFF20A020, "ring"),
    "ClockWarningIcon": (30, 30, 0xFFE0A000, "ring"),
    "LockIcon": (30, 36, 0xFF404040, "rect"),
    "UnlockIcon": (30, 30, 0xFF808080, "rect"),
    "WarningIcon": (30, 30, 0xFFE0C000, "disc"),
    "ErrorIcon": (30, 30, 0xFFD02020, "disc"),
    "HeatInfoIcon": (23, 23, 0xFF3080E0, "disc"),
    "HeatWarningIcon": (30, 30, 0xFFE08000, "disc"),
    "HeatErrorIcon": (30, 30, 0xFFC00000, "disc"),
    "DanteIcon": (20, 20, 0xFFD04040, "rect"),
    "DanteErrorIcon": (20, 20, 0xFF800000, "rect"),
    "Tile": (50, 50, 0xFFE4E4E4, "grid"),
    "TransparentTileBlack": (50, 50, 0x30000000, "grid"),
    "StopCursor": (20, 20, 0xFFD02020, "ring"),
    "CloseButton": (13, 13, 0xFFFFFFFF, "cross"),
    "SaveButton": (13, 13, 0xFFFFFFFF, "rect"),
    "PinButton": (13, 13, 0xFFFFFFFF, "ring"),
    "PinnedButton": (13, 13, 0xFFFFFFFF, "disc"),
    "TileButton": (13, 13, 0xFFFFFFFF, "tiles"),
    "TileResumeButton": (13, 13, 0xFFFFFFFF, "frame"),
    "MuteButton": (13, 13, 0xFFFF4040, "disc"),
    "UnmuteButton": (13, 13, 0xFF40C040, "disc"),
    "MaximizeButton": (13, 13, 0xFFFFFFFF, "frame"),
    "MinimizeButton": (13, 13, 0xFFFFFFFF, "bar"),
    "ResumeButton": (13, 13, 0xFFFFFFFF, "ring"),
    "DeviceResource": (13, 13, 0xFFFFFFFF, "tiles"),
}


def pixel(shape, x, y, w, h, argb):
    cx, cy = (w - 1) / 2, (h - 1) / 2
    r = min(w, h) / 2
    d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
    inside = {
        "rect": 1 <= x < w - 1 and 1 <= y < h - 1,
        "disc": d <= r - 0.5,
        "ring": r * 0.55 <= d <= r - 0.5,
        "grid": x == 0 or y == 0,
        "cross": abs(x - y) <= 1 or abs(x + y - (w - 1)) <= 1,
        "frame": x in (0, 1, w - 2, w - 1) or y in (0, 1, h - 2, h - 1),
        "tiles": (x % 7) < 6 and (y % 7) < 6,
        "bar": h - 4 <= y < h - 1,
    }[shape]
    if not inside:
        return (0, 0, 0, 0)
    return ((argb >> 16) & 255, (argb >> 8) & 255, argb & 255, (argb >> 24) & 255)


def png(w, h, rows):
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "resources/images/gui")
    out.mkdir(parents=True, exist_ok=True)
    for name, (w, h, argb, shape) in ICONS.items():
        rows = [[pixel(shape, x, y, w, h, argb) for x in range(w)] for y in range(h)]
        (out / (name + ".png")).write_bytes(png(w, h, rows))


if __name__ == "__main__":
    main()
