#!/usr/bin/env python3
"""Fails on a post to JUCE's message queue anywhere in src/ but the thread rules' one hand-off.

Every call posted to the message thread goes through ZThreadRules::ZpostToMessageThread
(src/core/ZThreadRules.h) or the hand-offs built on it.
Usage: check_handoff.py ROOT
"""
import os
import re
import sys

POST = re.compile(r"\bcallAsync\s*\(")
HANDOFF = os.path.join("src", "core", "ZThreadRules.h")


def check(root):
    errors = []
    for folder, _, files in os.walk(os.path.join(root, "src")):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, root)
            if relative == HANDOFF:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    code = line.split("//", 1)[0]
                    if POST.search(code):
                        errors.append(f"{relative}:{number}: posts to the message thread past "
                                      "ZThreadRules::ZpostToMessageThread")
    return errors


if __name__ == "__main__":
    found = check(sys.argv[1] if len(sys.argv) > 1 else ".")
    for error in found:
        print(error)
    sys.exit(1 if found else 0)
