"""The object ID table of the program, read from src/objects/ZObjectIDTable.h as text, so that the
generated definitions use the IDs the object factory builds classes for."""

import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
HEADER = os.path.normpath(os.path.join(HERE, "..", "..", "src", "objects", "ZObjectIDTable.h"))

_ROW = re.compile(r'\{\s*((?:"[^"]*"\s*)+),\s*"(\w+)",\s*(\w+),\s*([\w |]+?)\s*\}')


def expand(text):
    """IDs of a list of inclusive ranges and single IDs ("1-2, 5"), in the order written."""
    ids = []
    for part in text.split(","):
        part = part.strip()
        if not part:
            continue
        if "-" in part:
            a, b = part.split("-")
            ids.extend(range(int(a), int(b) + 1))
        else:
            ids.append(int(part))
    return ids


def _rows():
    with open(HEADER, encoding="utf-8") as f:
        text = f.read()
    start = text.index("C_objectClassTable[] = {")
    body = text[start:text.index("};", start)]
    body = re.sub(r"//[^\n]*", "", body)
    rows = []
    for m in _ROW.finditer(body):
        ids = "".join(re.findall(r'"([^"]*)"', m.group(1)))
        gui = None if m.group(3) == "Z_OBJECT_ID_NONE" else int(m.group(3))
        rows.append((ids, m.group(2), gui, m.group(4)))
    if not rows:
        raise ValueError("no rows in the object ID table of %s" % HEADER)
    return rows


ROWS = _rows()


def ids_of(class_name, gui=None):
    """The IDs of a class in table order (only the rows with that GUI twin when gui is given)."""
    ids = []
    for row_ids, name, row_gui, _ in ROWS:
        if name == class_name and (gui is None or row_gui == gui):
            ids.extend(expand(row_ids))
    if not ids:
        raise ValueError("no IDs for %s in the object ID table" % class_name)
    return ids
