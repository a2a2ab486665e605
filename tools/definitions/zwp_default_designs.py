#!/usr/bin/env python3
"""Writes the built-in default design of the Pirra amplifier.

The ZWP I/O boxes' default designs are compiled from their fixed designs by zzwpdesigns
(tools/zwp); the library holds no fixed design of the Pirra amplifier to compile, so its
stand-in design is written here.

Run from anywhere: python3 tools/definitions/zwp_default_designs.py [--check]
The design is a netlist image for one DSP core that holds no processing module (module count 0;
the last 16 bytes of the core section name the variant, so every variant has its own digest),
followed by the zeroed table area, and a schematic document that holds no processing module.
With --check nothing is written; exit status 1 when a file differs from what would be written.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "zwp"))

CORE_SECTION = 8192
TABLE_AREA = 0x6000
VARIANTS = ("PirraAmp",)


def netlist(variant):
    image = bytearray(CORE_SECTION + TABLE_AREA)
    marker = ("ZWP-DEFAULT:" + variant).encode("ascii")[:16]
    image[CORE_SECTION - 16:CORE_SECTION - 16 + len(marker)] = marker
    return bytes(image)


def schematic(variant):
    return ("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZORVAN>\n"
            "  <ZORVAN_HEADER XML_TYPE=\"1\" XML_OEM_ID=\"0\"></ZORVAN_HEADER>\n"
            "  <SCHEMATIC NAME=\"" + variant + "\" DEFAULT_DESIGN=\"1\"></SCHEMATIC>\n"
            "</ZORVAN>").encode("utf-8")


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for variant in VARIANTS:
        for name, data in ((variant + "_Netlist.dat", netlist(variant)),
                           (variant + "_Schematic.xml", schematic(variant))):
            path = os.path.join(OUT, name)
            if check:
                try:
                    with open(path, "rb") as f:
                        if f.read() != data:
                            stale.append(name)
                except OSError:
                    stale.append(name)
                continue
            os.makedirs(OUT, exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    for name in stale:
        print("stale or missing: resources/zwp/" + name)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
