#!/usr/bin/env python3
"""Fails when the checked-in definition libraries differ from what the generator writes.

Runs tools/definitions/generate.py into a temporary folder and compares every file there with
resources/definitions/ (files missing on either side count as differences).
Usage: python3 tools/definitions/check_generated.py [REPOSITORY_ROOT]
"""

import difflib
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def files_under(folder):
    found = set()
    for base, _, names in os.walk(folder):
        for name in names:
            found.add(os.path.relpath(os.path.join(base, name), folder))
    return found


def main():
    root = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.normpath(os.path.join(HERE, "..", ".."))
    checked_in = os.path.join(root, "resources", "definitions")
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, os.path.join(root, "tools", "definitions", "generate.py"), "--out", out],
                       check=True, stdout=subprocess.DEVNULL)
        generated, kept = files_under(out), files_under(checked_in)
        problems = []
        for name in sorted(generated - kept):
            problems.append("not checked in: resources/definitions/%s" % name)
        for name in sorted(kept - generated):
            problems.append("not written by the generator: resources/definitions/%s" % name)
        for name in sorted(generated & kept):
            with open(os.path.join(out, name), "rb") as f:
                new = f.read()
            with open(os.path.join(checked_in, name), "rb") as f:
                old = f.read()
            if new != old:
                diff = difflib.unified_diff(old.decode("utf-8", "replace").splitlines(),
                                            new.decode("utf-8", "replace").splitlines(),
                                            "checked-in/" + name, "generated/" + name, lineterm="", n=1)
                problems.append("differs: resources/definitions/%s\n%s" % (name, "\n".join(list(diff)[:40])))
    if problems:
        print("The built-in definitions are out of date; run python3 tools/definitions/generate.py and commit:")
        print("\n".join(problems))
        return 1
    print("resources/definitions matches the generator (%d files)" % len(generated))
    return 0


if __name__ == "__main__":
    sys.exit(main())
