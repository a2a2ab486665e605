#!/usr/bin/env python3
"""Lists the functions longer than a limit in the .cpp files below a folder.

A function runs from its signature, starting in column 0, to its closing brace in column 0
(a body that opens with "{" in column 0). Prints length, name and place, longest first, then
the count.

usage: scripts/long_functions.py [FOLDER [LIMIT]]   (defaults: src 100)
"""
import os
import re
import sys


def functions(path):
    lines = open(path, encoding='utf-8', errors='replace').read().split('\n')
    i = 0
    while i < len(lines):
        if not (lines[i].startswith('{') and i > 0):
            i += 1
            continue
        start = i - 1
        while start > 0 and (lines[start][:1] in (' ', '\t') or lines[start] == ''):
            start -= 1
        end = i + 1
        while end < len(lines) and not lines[end].startswith('}'):
            end += 1
        signature = lines[start]
        if not (signature.startswith(('namespace', 'struct', 'class', 'enum', 'extern', 'union')) or
                '=' in signature.split('(')[0]):
            found = re.search(r'([A-Za-z_~][\w:~<>]*(?:operator\S*)?)\s*\(', signature)
            yield found.group(1) if found else signature.strip()[:40], start + 1, end - start + 1
        i = end + 1


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else 'src'
    limit = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    rows = []
    for folder, _, files in os.walk(root):
        for name in files:
            if name.endswith('.cpp'):
                path = os.path.join(folder, name)
                rows += [(length, function, path, line) for function, line, length in functions(path)
                         if length > limit]
    for length, function, path, line in sorted(rows, reverse=True):
        print(f'{length:4d} {function} {path}:{line}')
    print('count', len(rows))


if __name__ == '__main__':
    main()
