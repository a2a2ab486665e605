"""Small XML writer for the definition library files.

Every library file has the same frame: an XML declaration, the ZORVAN root, the
header with XML_TYPE 4 and one LIBRARY element holding the DEFINITION elements.
"""

import os

MOD_TIME = "12/13/2026 9:00:00 AM"


def esc(value):
    text = str(value)
    return (text.replace("&", "&amp;").replace("\"", "&quot;").replace("'", "&apos;")
            .replace("<", "&lt;").replace(">", "&gt;").replace("\n", "&#10;").replace("\r", "&#13;")
            .replace("\t", "&#9;"))


class Element:
    """One element: a tag, ordered attributes and child elements."""

    def __init__(self, tag, attrs=None, children=None):
        self.tag = tag
        self.attrs = list(attrs.items()) if isinstance(attrs, dict) else list(attrs or [])
        self.children = list(children or [])

    def set(self, name, value):
        for i, (n, _) in enumerate(self.attrs):
            if n == name:
                self.attrs[i] = (name, value)
                return self
        self.attrs.append((name, value))
        return self

    def add(self, child):
        if child is not None:
            self.children.append(child)
        return child

    def render(self, indent=""):
        parts = [indent, "<", self.tag]
        attrs = [(n, "TRUE" if v is True else v) for n, v in self.attrs if v is not None]
        # Long attribute lists are written one attribute a line, so that a row stays readable.
        separator = " " if len(attrs) <= 8 else "\n" + indent + "    "
        for name, value in attrs:
            parts.append("%s%s=\"%s\"" % (separator, name, esc(value)))
        if not self.children:
            parts.append("/>\n")
            return "".join(parts)
        parts.append(">\n")
        for child in self.children:
            parts.append(child.render(indent + "  "))
        parts.append("%s</%s>\n" % (indent, self.tag))
        return "".join(parts)


def io_element(dimensions, labels=None, extra=None):
    """IO child: dimensions maps (group, type, direction) to a count; labels maps
    (group, type, direction) to a list of point labels; extra holds more attributes
    such as IN_1_TO_64 or IN_2."""
    suffix = {0: "IN", 1: "OUT", 2: "INOUT"}
    element = Element("IO")
    for (g, t, d), count in sorted(dimensions.items()):
        if count < 1 or count > 256:
            raise ValueError("dimension count out of range: %r" % ((g, t, d),))
        name = "G_%d_T_%d_%s" % (g, t, suffix[d])
        element.set(name, count)
        for p, label in enumerate((labels or {}).get((g, t, d), [])):
            if p < count and label:
                element.set("%s_%d" % (name, p), label)
    for name, value in (extra or {}).items():
        element.set(name, value)
    return element


def write_library(path, comment, definitions):
    lines = ["<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"]
    lines.append("<!--\n%s\nThis file is written by tools/definitions/generate.py; edit the generator, not this file.\n-->\n" % comment.strip().replace("--", "- -"))
    lines.append("<ZORVAN>\n")
    lines.append("<ZORVAN_HEADER XML_TYPE=\"4\" XML_MOD_TIME=\"%s\"/>\n" % MOD_TIME)
    lines.append("<LIBRARY>\n")
    ids = set()
    for definition in definitions:
        def_id = dict(definition.attrs).get("ID")
        if def_id is None or int(def_id) == 0:
            raise ValueError("definition without ID in %s" % path)
        if int(def_id) in ids:
            raise ValueError("duplicate ID %s in %s" % (def_id, path))
        ids.add(int(def_id))
        lines.append(definition.render(""))
    lines.append("</LIBRARY>\n</ZORVAN>\n")
    text = "".join(lines)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return len(ids)


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
