"""Pins every shipped definition ID to its name and kind, and every DSP module to its processor costs.

Saved projects name their objects by definition ID, so an ID once shipped keeps its name, its description
and the object class the factory builds for it, and is never given to anything else. A module's costs
decide whether a saved design still fits its processor, so they are pinned beside its ID. The generator's
output (built in memory, as generate.py builds it) is compared row by row with definition_ids.tsv.
Run: python3 -m unittest -q definition_ids_test (from this folder).
"""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.normpath(os.path.join(HERE, "..", "..", "tools", "definitions"))
sys.path.insert(0, TOOLS)

import dsp  # noqa: E402
import generate  # noqa: E402
import object_ids  # noqa: E402

GOLDEN = os.path.join(HERE, "definition_ids.tsv")
RETIRED = "RETIRED"


def object_classes():
    """Definition ID -> the object class(es) the object ID table builds for it."""
    classes = {}
    for ids, name, _, _ in object_ids.ROWS:
        for i in object_ids.expand(ids):
            if name not in classes.setdefault(i, []):
                classes[i].append(name)
    return {i: "/".join(names) for i, names in classes.items()}


def cost_cell(definition):
    """The processor costs a definition's *_MIPS children give, one "FAMILY(ATTR=value;...)" each; "" if none."""
    out = []
    for child in definition.children:
        if child.tag.startswith("DSP_") and child.tag.endswith("_MIPS"):
            attrs = ";".join("%s=%s" % (n, "TRUE" if v is True else v) for n, v in child.attrs if v is not None)
            out.append("%s(%s)" % (child.tag[4:-5], attrs))
    return " ".join(out)


def generated_rows(libraries=None):
    """(library file, ID) -> (NAME, object class, DESC[, costs]) of every definition the generator writes;
    the costs cell only for a definition that has costs."""
    classes = object_classes()
    rows = {}
    for file_name, _, build in libraries or generate.LIBRARIES:
        for d in build():
            attrs = dict(d.attrs)
            def_id = int(attrs["ID"])
            row = (attrs["NAME"], classes.get(def_id, "-"), attrs.get("DESC", ""))
            costs = cost_cell(d)
            rows[(file_name, def_id)] = row + (costs,) if costs else row
    return rows


def format_row(key, value):
    return "\t".join([key[0], str(key[1])] + list(value))


def read_golden(path=GOLDEN):
    """(pinned rows, retired IDs): pinned (library, ID) -> (NAME, class, DESC[, costs]); retired ID -> its row
    text."""
    pinned, retired = {}, {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, start=1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if len(cells) not in (5, 6):
                raise ValueError("%s:%d: expected 5 or 6 cells, found %d" % (path, number, len(cells)))
            key = (cells[0], int(cells[1]))
            if key in pinned or key[1] in retired:
                raise ValueError("%s:%d: ID %d listed twice" % (path, number, key[1]))
            if cells[3] == RETIRED:
                retired[key[1]] = line
            else:
                pinned[key] = tuple(cells[2:])
    return pinned, retired


def differences(pinned, retired, rows):
    """Texts naming each shipped ID that moved, vanished or was reused, and each ID not pinned yet."""
    out = []
    for key, want in sorted(pinned.items()):
        got = rows.get(key)
        if got is None:
            out.append("ID %d (%s) of %s is no longer generated; a shipped ID is never dropped: keep it, or mark "
                       "its row %s and never give the ID out again" % (key[1], want[0], key[0], RETIRED))
        elif got != want:
            out.append("ID %d of %s moved: shipped as %s, now %s" % (key[1], key[0], format_row(key, want),
                                                                        format_row(key, got)))
    for key, got in sorted(rows.items()):
        if key[1] in retired:
            out.append("ID %d is retired and must not be reused: %s" % (key[1], format_row(key, got)))
        elif key not in pinned:
            out.append("ID %d of %s is new: pin it by adding the row\n%s" % (key[1], key[0], format_row(key, got)))
    return out


class DefinitionIDsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pinned, cls.retired = read_golden()
        cls.rows = generated_rows()

    def test_every_shipped_id_keeps_its_name_and_kind(self):
        problems = differences(self.pinned, self.retired, self.rows)
        if problems:
            self.fail("%d definition IDs differ from definition_ids.tsv:\n%s" % (len(problems), "\n".join(problems)))

    def test_every_library_is_pinned(self):
        # A library left out of the table would pass the comparison unseen.
        files = {file_name for file_name, _, _ in generate.LIBRARIES}
        self.assertEqual(files, {key[0] for key in self.pinned})

    def test_a_remap_a_drop_a_reuse_and_a_new_id_are_each_reported(self):
        pinned = {("A.xml", 1): ("GAIN___0", "-", "Gain"), ("A.xml", 2): ("MUTE___0", "-", "Mute"),
                  ("A.xml", 3): ("POLAR__0", "-", "Polarity"), ("A.xml", 4): ("DELAY__0", "-", "Delay", "V(MIPS_BASE=2)")}
        retired = {9: "A.xml\t9\tOLD\tRETIRED\t"}
        rows = {("A.xml", 1): ("GAIN___0", "-", "Gain"), ("A.xml", 2): ("GAIN___1", "-", "Gain 2"),
                ("A.xml", 4): ("DELAY__0", "-", "Delay", "V(MIPS_BASE=3)"),
                ("A.xml", 9): ("NEW", "-", "New"), ("A.xml", 10): ("NEWER", "-", "Newer")}
        problems = differences(pinned, retired, rows)
        self.assertEqual(5, len(problems), problems)
        self.assertIn("ID 2 of A.xml moved", problems[0])
        self.assertIn("ID 3 (POLAR__0) of A.xml is no longer generated", problems[1])
        self.assertIn("ID 4 of A.xml moved", problems[2])
        self.assertIn("V(MIPS_BASE=3)", problems[2])
        self.assertIn("ID 9 is retired", problems[3])
        self.assertIn("ID 10 of A.xml is new", problems[4])

    def test_a_kind_added_anywhere_changes_no_module(self):
        # A kind's costs are its own, not its place's: a new kind at the start, in the middle or at the
        # end of the list leaves every generated module as it was.
        def rendered():
            return [e.render() for e in dsp.dsp_definitions()]

        before = rendered()
        kinds = list(dsp.KINDS)
        new_kind = ("NEWKIND", "New Kind", "BASIC", "1x1", lambda: [dsp.gain()], {}, dsp.Cost((9, 9, 9), 9, 9, (99, 99)))
        try:
            for place in (0, len(kinds) // 2, len(kinds)):
                dsp.KINDS[:] = kinds[:place] + [new_kind] + kinds[place:]
                self.assertEqual(before, rendered(), "a kind added at %d changed modules" % place)
        finally:
            dsp.KINDS[:] = kinds


if __name__ == "__main__":
    unittest.main()
