#!/usr/bin/env python3
"""Reads an exported file back with independent readers and prints what they saw as JSON.

  ZReadBack.py xlsx <work folder> <workbook>...  openpyxl's cells and declared dimensions of every
                                                 sheet, and LibreOffice's CSV of every sheet
  ZReadBack.py dxf <work folder> <drawing>...    ezdxf's audit, header seed, entities and image
                                                 definitions, and the size of LibreOffice's PDF
  ZReadBack.py xlsx-only|dxf-only <work folder> <file>...
                                                 the same without LibreOffice (no csv, pdf_bytes 0)
One JSON object by file path. LibreOffice converts all files in one run, with a profile of its
own in the work folder. A missing reader is an error (exit 3), never a silent pass.
"""
import csv
import json
import os
import re
import subprocess
import sys
import zipfile


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(3)


def soffice(args, work):
    profile = "file://" + os.path.join(os.path.abspath(work), "lo-profile")
    command = ["soffice", "-env:UserInstallation=" + profile, "--headless", "--norestore"] + args
    try:
        subprocess.run(command, cwd=work, check=True, timeout=240, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
    except FileNotFoundError:
        fail("soffice is not installed (scripts/setup.sh installs LibreOffice)")


def read_xlsx(path, out):
    try:
        import openpyxl
    except ImportError:
        fail("python3-openpyxl is not installed (scripts/setup.sh installs it)")
    result = {"sheets": []}
    book = openpyxl.load_workbook(path)
    with zipfile.ZipFile(path) as package:
        names = package.namelist()
        sheet_parts = sorted(n for n in names if re.match(r"xl/worksheets/sheet\d+\.xml$", n))
        declared = [re.search(r'<dimension ref="([^"]*)"', package.read(n).decode()).group(1)
                    for n in sheet_parts]
    for index, sheet in enumerate(book.worksheets):
        cells = {}
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is not None:
                    cells[cell.coordinate] = cell.value
        result["sheets"].append({"name": sheet.title, "dimension": declared[index],
                                 "max_row": sheet.max_row, "max_column": sheet.max_column,
                                 "cells": cells})
    stem = os.path.splitext(os.path.basename(path))[0]
    result["csv"] = {}
    for sheet in book.worksheets:
        name = os.path.join(out, stem + "-" + sheet.title + ".csv")
        if not os.path.exists(name):
            continue
        with open(name, newline="", encoding="utf-8") as f:
            result["csv"][sheet.title] = list(csv.reader(f))
    return result


def point(p):
    return [round(p[0], 4), round(p[1], 4)]


def read_dxf(path, out):
    try:
        import ezdxf
    except ImportError:
        fail("python3-ezdxf is not installed (scripts/setup.sh installs it)")
    document = ezdxf.readfile(path)
    auditor = document.audit()
    result = {"version": document.dxfversion,
              "errors": [str(e.message) for e in auditor.errors],
              "fixes": [str(f.message) for f in auditor.fixes],
              "handseed": document.header.get("$HANDSEED", ""),
              "units": document.header.get("$INSUNITS", 0),
              "entities": [], "imagedefs": []}
    for entity in document.modelspace():
        kind = entity.dxftype()
        item = {"type": kind, "handle": entity.dxf.handle}
        if entity.dxf.hasattr("true_color"):
            item["colour"] = entity.dxf.true_color
        if kind == "LINE":
            item["start"], item["end"] = point(entity.dxf.start), point(entity.dxf.end)
        elif kind == "LWPOLYLINE":
            item["points"] = [[round(v[0], 4), round(v[1], 4), round(v[4], 4)] for v in entity.get_points()]
            item["closed"] = entity.closed
        elif kind == "ELLIPSE":
            item["center"], item["major"] = point(entity.dxf.center), point(entity.dxf.major_axis)
            item["ratio"] = round(entity.dxf.ratio, 6)
        elif kind == "MTEXT":
            item["insert"] = point(entity.dxf.insert)
            item["text"] = re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), entity.text)
        elif kind == "HATCH":
            item["paths"] = len(entity.paths)
            item["edges"] = [len(p.edges) for p in entity.paths if hasattr(p, "edges")]
        elif kind == "IMAGE":
            item["insert"] = point(entity.dxf.insert)
            item["u"] = point(entity.dxf.u_pixel)
            item["size"] = point(entity.dxf.image_size)
            item["def"] = entity.dxf.image_def_handle
        result["entities"].append(item)
    for definition in document.objects.query("IMAGEDEF"):
        result["imagedefs"].append({"handle": definition.dxf.handle, "file": definition.dxf.filename,
                                    "size": point(definition.dxf.image_size)})
    pdf = os.path.join(out, os.path.splitext(os.path.basename(path))[0] + ".pdf")
    result["pdf_bytes"] = os.path.getsize(pdf) if os.path.exists(pdf) else 0
    return result


def main():
    if len(sys.argv) < 4 or sys.argv[1] not in ("xlsx", "dxf", "xlsx-only", "dxf-only"):
        fail(__doc__)
    kind, work, paths = sys.argv[1], sys.argv[2], [os.path.abspath(p) for p in sys.argv[3:]]
    converted = not kind.endswith("-only")
    kind = kind.replace("-only", "")
    out = os.path.join(work, "converted")
    os.makedirs(out, exist_ok=True)
    if kind == "xlsx":
        # Every sheet (the last token, -1) as UTF-8 (76), comma separated, text quoted.
        target = 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1'
    else:
        target = "pdf"
    if converted:
        soffice(["--convert-to", target, "--outdir", out] + paths, work)
    read = read_xlsx if kind == "xlsx" else read_dxf
    result = json.dumps({path: read(path, out) for path in paths}, ensure_ascii=False)
    sys.stdout.buffer.write(result.encode("utf-8") + b"\n")


if __name__ == "__main__":
    main()
