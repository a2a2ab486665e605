#!/usr/bin/env python3
"""Lists the property sheet loaders and updaters written by hand.

A definition is a body of ZloadPropertyAttributes or ZupdatePropertyAttributes in a .cpp or .h
file below the folder (out of line or inside its class), except the field level's own
(objects/ZFieldLevel.h) and the root's default (ZBaseObject::). A definition is by hand when its
body calls no field table walker: ZloadSheetFields, ZupdateSheetField, the field level's
version (ZFieldLevel<...>::), or a view's sheet walker (ZloadViewSheet, ZupdateViewSheet in
gui/foundation/ZViewSheet.h). Prints each by-hand definition, then the counts of loaders and
updaters by hand over all definitions.

usage: scripts/hand_sheets.py [FOLDER] [--all]   (default: src; --all lists every definition)
"""
import os
import re
import sys

NAMES = ('ZloadPropertyAttributes', 'ZupdatePropertyAttributes')
WALKERS = re.compile(r'\bZloadSheetFields\b|\bZupdateSheetField\b|\bZFieldLevel\s*(?:<[^;{}]*>)?\s*::|'
                     r'\bZloadViewSheet\b|\bZupdateViewSheet\b')
START = re.compile(r'\b((?:[A-Za-z_]\w*\s*::\s*)*)(' + '|'.join(NAMES) + r')\s*\(')


def strip(text):
    """The text with comments, strings and character literals blanked (same length)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            out.append(' ' * (j - i))
            i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r'[^\n]', ' ', text[i:j]))
            i = j
        elif c in '"\'':
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append(c + ' ' * (min(j, n) - i - 1) + (c if j < n else ''))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def definitions(path):
    text = strip(open(path, encoding='utf-8', errors='replace').read())
    for found in START.finditer(text):
        qualifier, name = found.group(1), found.group(2)
        depth, i = 1, found.end()
        while i < len(text) and depth:
            depth += {'(': 1, ')': -1}.get(text[i], 0)
            i += 1
        tail = re.match(r'\s*(?:const\s*)?(?:override\s*)?(?:final\s*)?([{;=:])', text[i:])
        if not tail or tail.group(1) != '{':
            continue
        before = text[text.rfind('\n', 0, found.start()) + 1:found.start()]
        if re.search(r'\breturn\b|[=.>(,!&|]\s*$', before):
            continue
        body_start = i + tail.end() - 1
        depth, j = 0, body_start
        while j < len(text):
            depth += {'{': 1, '}': -1}.get(text[j], 0)
            j += 1
            if depth == 0:
                break
        line = text.count('\n', 0, found.start()) + 1
        yield qualifier.replace(' ', ''), name, line, text[body_start:j]


def main():
    args = [a for a in sys.argv[1:] if not a.startswith('--')]
    every = '--all' in sys.argv[1:]
    root = args[0] if args else 'src'
    counts = {name: [0, 0] for name in NAMES}
    rows = []
    for folder, _, files in sorted(os.walk(root)):
        for file in sorted(files):
            if not file.endswith(('.cpp', '.h')):
                continue
            path = os.path.join(folder, file)
            if path.endswith(os.path.join('objects', 'ZFieldLevel.h')):
                continue
            for qualifier, name, line, body in definitions(path):
                if qualifier.startswith('ZBaseObject::'):
                    continue
                hand = not WALKERS.search(body)
                counts[name][0] += hand
                counts[name][1] += 1
                if hand or every:
                    rows.append((path, line, qualifier + name, 'by hand' if hand else 'table'))
    for path, line, name, kind in rows:
        print(f'{kind:8s} {name} {path}:{line}')
    load, update = counts[NAMES[0]], counts[NAMES[1]]
    print(f'loaders by hand {load[0]} of {load[1]}, updaters by hand {update[0]} of {update[1]}')


if __name__ == '__main__':
    main()
