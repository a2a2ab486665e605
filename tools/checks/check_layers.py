#!/usr/bin/env python3
"""Fails on any #include from a layer's folder into a layer after it.

The layer order is the numbered list of `src/<layer>` entries in README.md.
Usage: check_layers.py ROOT        check ROOT/src against ROOT/README.md
       check_layers.py --self-test show that an upward include is caught
"""
import os
import re
import shutil
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*"([A-Za-z0-9_]+)/')


def layer_order(root):
    order = []
    with open(os.path.join(root, "README.md"), encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^\s*\d+\.\s+`src/([A-Za-z0-9_]+)`", line)
            if m:
                order.append(m.group(1))
    return order


def check(root):
    order = layer_order(root)
    if not order:
        return ["README.md lists no layers"]
    rank = {name: i for i, name in enumerate(order)}
    src = os.path.join(root, "src")
    errors = []
    for folder in sorted(os.listdir(src)):
        path = os.path.join(src, folder)
        if not os.path.isdir(path):
            continue
        if folder not in rank:
            errors.append(f"src/{folder}: not in the README's layer list")
            continue
        for dirpath, _, files in os.walk(path):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                file = os.path.join(dirpath, name)
                with open(file, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m or m.group(1) not in rank:
                            continue
                        if rank[m.group(1)] > rank[folder]:
                            rel = os.path.relpath(file, root)
                            errors.append(f"{rel}:{number}: layer '{folder}' includes later layer "
                                          f"'{m.group(1)}'")
    return errors


def self_test():
    with tempfile.TemporaryDirectory() as tmp:
        with open(os.path.join(tmp, "README.md"), "w") as f:
            f.write("1. `src/core`: a\n2. `src/model`: b\n")
        for layer in ("core", "model"):
            os.makedirs(os.path.join(tmp, "src", layer))
        with open(os.path.join(tmp, "src", "model", "M.h"), "w") as f:
            f.write('#include "core/C.h"\n')
        if check(tmp):
            print("self-test: a downward include was refused")
            return 1
        with open(os.path.join(tmp, "src", "core", "C.h"), "w") as f:
            f.write('#pragma once\n#include "model/M.h"\n')
        errors = check(tmp)
        if len(errors) != 1 or "src/core/C.h:2" not in errors[0]:
            print("self-test: the upward include was not caught:", errors)
            return 1
    print("self-test: upward include caught")
    return 0


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "--self-test":
        return self_test()
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    errors = check(sys.argv[1])
    for e in errors:
        print(e)
    if errors:
        return 1
    print("layers: every include points to the same or an earlier layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
