#!/usr/bin/env python3
"""Fails when a family-neutral file under src/ includes a device family's header.

A file belongs to a family when a folder on its path is the family's folder (src/network/tolmar)
or its name carries the family's name (ZTolmarPhysicalDevice.cpp); every other file is neutral.
A family's header is a header that belongs to a family. The neutral files that still include one
are listed in family_includes_allowed.txt beside this script; the list only shrinks: a listed
file that no longer includes a family header (or is gone) fails the check until its line is
removed.
Usage: check_families.py ROOT        check ROOT/src against the list
       check_families.py --list ROOT print the neutral files that include family headers
       check_families.py --self-test show that a new include and a stale entry are caught
"""
import os
import re
import sys
import tempfile

FAMILIES = ("Tolmar", "Varnello", "Raruzoviru", "VA232", "Dante")
FOLDERS = {name.lower() for name in FAMILIES}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ALLOWED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "family_includes_allowed.txt")


def family_of(path):
    """The family the path (relative to src/, '/' separated) belongs to, or None."""
    parts = path.split("/")
    for folder in parts[:-1]:
        if folder in FOLDERS:
            return folder
    name = parts[-1]
    for family in FAMILIES:
        if family in name:
            return family.lower()
    return None


def neutral_includers(root):
    """{neutral file relative to root: [family headers it includes]}."""
    src = os.path.join(root, "src")
    found = {}
    for dirpath, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            file = os.path.join(dirpath, name)
            rel = os.path.relpath(file, src).replace(os.sep, "/")
            if family_of(rel) is not None:
                continue
            with open(file, encoding="utf-8", errors="replace") as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if m and family_of(m.group(1)) is not None:
                        found.setdefault("src/" + rel, []).append(m.group(1))
    return found


def read_allowed(path):
    allowed = []
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.strip()
                if line and not line.startswith("#"):
                    allowed.append(line)
    return allowed


def check(root, allowed_path):
    found = neutral_includers(root)
    allowed = read_allowed(allowed_path)
    errors = []
    for file in sorted(found):
        if file not in allowed:
            errors.append(f"{file}: a family-neutral file includes {', '.join(found[file])}")
    for file in allowed:
        if file not in found:
            errors.append(f"{file}: listed as allowed but includes no family header: remove its line "
                          f"from {os.path.basename(allowed_path)}")
    return errors, len(found), len(allowed)


def self_test():
    with tempfile.TemporaryDirectory() as tmp:
        for folder in ("src/proxy/tolmar", "src/app"):
            os.makedirs(os.path.join(tmp, folder))
        with open(os.path.join(tmp, "src/proxy/tolmar/ZTolmarFamily.h"), "w") as f:
            f.write("#pragma once\n")
        with open(os.path.join(tmp, "src/proxy/ZTolmarPhysicalDevice.cpp"), "w") as f:
            f.write('#include "proxy/tolmar/ZTolmarFamily.h"\n')
        with open(os.path.join(tmp, "src/app/ZStart.cpp"), "w") as f:
            f.write('#include "proxy/ZDeviceFamily.h"\n')
        allowed = os.path.join(tmp, "allowed.txt")
        with open(allowed, "w") as f:
            f.write("# none\n")
        errors, _, _ = check(tmp, allowed)
        if errors:
            print("self-test: a family's own files were refused:", errors)
            return 1
        with open(os.path.join(tmp, "src/app/ZStart.cpp"), "a") as f:
            f.write('#include "proxy/tolmar/ZTolmarFamily.h"\n')
        errors, _, _ = check(tmp, allowed)
        if len(errors) != 1 or "src/app/ZStart.cpp" not in errors[0]:
            print("self-test: the neutral file's include was not caught:", errors)
            return 1
        with open(allowed, "w") as f:
            f.write("src/app/ZStart.cpp\nsrc/app/ZGone.cpp\n")
        errors, _, _ = check(tmp, allowed)
        if len(errors) != 1 or "src/app/ZGone.cpp" not in errors[0]:
            print("self-test: the stale entry was not caught:", errors)
            return 1
    print("self-test: a neutral file's family include and a stale entry caught")
    return 0


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "--self-test":
        return self_test()
    if len(sys.argv) == 3 and sys.argv[1] == "--list":
        for file in sorted(neutral_includers(sys.argv[2])):
            print(file)
        return 0
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    errors, count, listed = check(sys.argv[1], ALLOWED)
    for e in errors:
        print(e)
    print(f"families: {count} family-neutral files include family headers ({listed} allowed)")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
