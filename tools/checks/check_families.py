#!/usr/bin/env python3
"""Fails when a family-neutral file under src/ includes a device family's header, or a neutral
header declares a family's class.

A file belongs to a family when it stands in the family's folder of a layer, src/<layer>/<family>/
(or below it); every other file is neutral, whatever its name. A family's header is a header in a
family's folder. A family's class is a class or struct whose name carries the family's name
(ZUDPVA232Server); it is declared in a header of its family's folder. The families are those of
the descriptors' list in src/proxy/ZDeviceFamily.h; the check fails when that list names a family
it does not know. The neutral files that still include a family header are listed in
family_includes_allowed.txt beside this script; the list only shrinks: a listed file that no
longer includes a family header (or is gone) fails the check until its line is removed; a line
"class ZName" allows a family class still declared in a neutral header, and goes the same way.
Usage: check_families.py ROOT        check ROOT/src against the list
       check_families.py --list ROOT print the neutral files that include family headers
       check_families.py --self-test show that each fault is caught
"""
import os
import re
import sys
import tempfile

# folder: the name a family's classes carry
FAMILIES = {
    "tolmar": "Tolmar",
    "varnello": "Varnello",
    "raruzoviru": "Raruzoviru",
    "va232": "VA232",
    "dante": "Dante",
    "generic": "Generic",
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
CLASS = re.compile(r'^\s*(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(Z\w+)\s*(?:final\b\s*)?(?::|\{|$)')
DESCRIPTORS = re.compile(r"namespace ZDeviceFamilies\s*\{(.*?)\}", re.S)
DESCRIPTOR = re.compile(r"const ZDeviceFamily&\s*Z(\w+)\(\)")
ALLOWED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "family_includes_allowed.txt")


def family_of(path):
    """The family whose folder holds the path (relative to src/, '/' separated), or None."""
    for folder in path.split("/")[1:-1]:
        if folder in FAMILIES:
            return folder
    return None


def sources(root):
    """(path relative to src/, full path) of every source file under ROOT/src."""
    src = os.path.join(root, "src")
    for dirpath, _, files in os.walk(src):
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                file = os.path.join(dirpath, name)
                yield os.path.relpath(file, src).replace(os.sep, "/"), file


def neutral_includers(root):
    """{neutral file relative to root: [family headers it includes]}."""
    found = {}
    for rel, file in sources(root):
        if family_of(rel) is not None:
            continue
        with open(file, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = INCLUDE.match(line)
                if m and family_of(m.group(1)) is not None:
                    found.setdefault("src/" + rel, []).append(m.group(1))
    return found


def misplaced_classes(root):
    """{family class declared in a header outside its family's folder: where and what}."""
    found = {}
    for rel, file in sources(root):
        if not rel.endswith(".h"):
            continue
        with open(file, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = CLASS.match(line)
                if not m:
                    continue
                for folder, name in FAMILIES.items():
                    if name in m.group(1) and family_of(rel) != folder:
                        found[m.group(1)] = (f"src/{rel}:{number}: {m.group(1)} is a {name} class "
                                             f"outside src/<layer>/{folder}/")
    return found


def unknown_families(root):
    """Errors for each family of the descriptors' list the check does not cover."""
    path = os.path.join(root, "src", "proxy", "ZDeviceFamily.h")
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8", errors="replace") as f:
        m = DESCRIPTORS.search(f.read())
    names = DESCRIPTOR.findall(m.group(1)) if m else []
    return [f"src/proxy/ZDeviceFamily.h: family '{n}' is not in check_families.py's FAMILIES"
            for n in names if n.lower() not in FAMILIES]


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
    allowed_classes = [line.split()[1] for line in allowed if line.startswith("class ")]
    allowed = [line for line in allowed if not line.startswith("class ")]
    misplaced = misplaced_classes(root)
    errors = unknown_families(root)
    for name in sorted(misplaced):
        if name not in allowed_classes:
            errors.append(misplaced[name])
    for name in allowed_classes:
        if name not in misplaced:
            errors.append(f"class {name}: listed as allowed but not declared outside its family's "
                          f"folder: remove its line from {os.path.basename(allowed_path)}")
    for file in sorted(found):
        if file not in allowed:
            errors.append(f"{file}: a family-neutral file includes {', '.join(found[file])}")
    for file in allowed:
        if file not in found:
            errors.append(f"{file}: listed as allowed but includes no family header: remove its line "
                          f"from {os.path.basename(allowed_path)}")
    return errors, len(found) + len(misplaced), len(allowed) + len(allowed_classes)


def self_test():
    def write(tmp, path, text, mode="w"):
        os.makedirs(os.path.dirname(os.path.join(tmp, path)), exist_ok=True)
        with open(os.path.join(tmp, path), mode) as f:
            f.write(text)

    def expect(tmp, allowed, needle, what):
        errors, _, _ = check(tmp, allowed)
        if len(errors) != 1 or needle not in errors[0]:
            print(f"self-test: {what} was not caught:", errors)
            return False
        return True

    with tempfile.TemporaryDirectory() as tmp:
        write(tmp, "src/proxy/tolmar/ZTolmarFamily.h", "#pragma once\nclass ZTolmarFamily {};\n")
        write(tmp, "src/proxy/tolmar/ZTolmarPhysicalDevice.cpp", '#include "proxy/tolmar/ZTolmarFamily.h"\n')
        write(tmp, "src/app/ZStart.cpp", '#include "proxy/ZDeviceFamily.h"\n')
        write(tmp, "src/proxy/ZDeviceFamily.h",
              "namespace ZDeviceFamilies\n{\nconst ZDeviceFamily& Ztolmar();\n} // namespace\n")
        allowed = os.path.join(tmp, "allowed.txt")
        write(tmp, "allowed.txt", "# none\n")
        errors, _, _ = check(tmp, allowed)
        if errors:
            print("self-test: a family's own files were refused:", errors)
            return 1
        # a family-named file outside the family's folder is neutral
        write(tmp, "src/proxy/ZTolmarStray.cpp", '#include "proxy/tolmar/ZTolmarFamily.h"\n')
        if not expect(tmp, allowed, "src/proxy/ZTolmarStray.cpp", "a family-named neutral file's include"):
            return 1
        os.remove(os.path.join(tmp, "src/proxy/ZTolmarStray.cpp"))
        write(tmp, "src/app/ZStart.cpp", '#include "proxy/tolmar/ZTolmarFamily.h"\n', "a")
        if not expect(tmp, allowed, "src/app/ZStart.cpp", "the neutral file's include"):
            return 1
        write(tmp, "allowed.txt", "src/app/ZStart.cpp\nsrc/app/ZGone.cpp\n")
        if not expect(tmp, allowed, "src/app/ZGone.cpp", "the stale entry"):
            return 1
        write(tmp, "allowed.txt", "src/app/ZStart.cpp\n")
        write(tmp, "src/network/transport/ZUDPServer.h", "#pragma once\nclass ZUDPTolmarServer : public ZUDPServer\n{\n};\n")
        if not expect(tmp, allowed, "ZUDPTolmarServer", "a family class in a neutral header"):
            return 1
        write(tmp, "allowed.txt", "src/app/ZStart.cpp\nclass ZUDPTolmarServer\n")
        errors, _, _ = check(tmp, allowed)
        if errors:
            print("self-test: an allowed family class was refused:", errors)
            return 1
        write(tmp, "allowed.txt", "src/app/ZStart.cpp\n")
        os.remove(os.path.join(tmp, "src/network/transport/ZUDPServer.h"))
        write(tmp, "allowed.txt", "src/app/ZStart.cpp\nclass ZUDPTolmarServer\n")
        if not expect(tmp, allowed, "class ZUDPTolmarServer", "a stale class entry"):
            return 1
        write(tmp, "allowed.txt", "src/app/ZStart.cpp\n")
        write(tmp, "src/proxy/ZDeviceFamily.h",
              "namespace ZDeviceFamilies\n{\nconst ZDeviceFamily& Ztolmar();\n"
              "const ZDeviceFamily& Znewcomer();\n} // namespace\n")
        if not expect(tmp, allowed, "'newcomer'", "a family the check does not know"):
            return 1
    print("self-test: a neutral file's family include, a stale entry, a family class in a neutral "
          "header, a stale class entry and an unknown family caught")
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
    print(f"families: {count} family includes in neutral files and family classes in neutral headers "
          f"({listed} allowed)")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
