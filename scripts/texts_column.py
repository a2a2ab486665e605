#!/usr/bin/env python3
"""Translation columns of the text tables in resources/texts.

  texts_column.py list <table> <lang> [--missing]   cells the column must fill: ID TAB English
  texts_column.py merge <table> <lang> <file>       merge a column file (ID TAB text) into the table
  texts_column.py check [<table> <lang> <file>]     check the tables (and a column file before merging)
  texts_column.py sample <lang> [count]             random rows of a language beside English

Tables: labels, messages, tooltips. Languages: zh-Hans zh-Hant de it fr es.
Cells use the tables' escapes: \\n line feed, \\t tab, \\\\ backslash. A column file holds one
cell a line; blank lines and lines starting with # are skipped. Every option takes
--dir <folder> to work on another copy of resources/texts.
"""
import hashlib
import os
import random
import re
import sys
import tempfile
from pathlib import Path

LANGS = ['en', 'zh-Hans', 'zh-Hant', 'de', 'it', 'fr', 'es']
TABLES = {'labels': 1170, 'messages': 657, 'tooltips': 237}
HEADER = 'id\t' + '\t'.join(LANGS)
CJK = re.compile('[\u2e80-\u2fff\u3000-\u303f\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\ufe30-\ufe4f\uff00-\uffef]')
HAN = re.compile('[\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff]')
NUMBER = re.compile(r'(?<!\d)\d+(?!\d|st\b|nd\b|rd\b|th\b)')  # ordinals (3rd) may be written out
EDGE = ' \n'


class Fault(Exception):
    pass


def unescape(text, where):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == '\\':
            nxt = text[i + 1] if i + 1 < len(text) else ''
            if nxt not in ('n', 't', '\\'):
                raise Fault('%s: bad escape "\\%s"' % (where, nxt))
            out.append({'n': '\n', 't': '\t', '\\': '\\'}[nxt])
            i += 2
            continue
        if c in '\r\t\n':
            raise Fault('%s: raw control character' % where)
        out.append(c)
        i += 1
    return ''.join(out)


def escape(text):
    return text.replace('\\', '\\\\').replace('\t', '\\t').replace('\n', '\\n')


def expand(spec):
    rows = set()
    for part in spec.split(','):
        a, _, b = part.strip().partition('-')
        rows.update(range(int(a), int(b or a) + 1))
    return rows


def read_lines(path):
    return path.read_text(encoding='utf-8').split('\n')


def read_rows(path, header):
    """Tab-separated rows after the header line; blank lines and # comments skipped."""
    lines = read_lines(path)
    if lines[0] != header:
        raise Fault('%s: first line must be "%s"' % (path.name, escape(header)))
    return [l.split('\t') for l in lines[1:] if l and not l.startswith('#')]


class Texts:
    def __init__(self, folder):
        self.dir = Path(folder)
        self.tables = {t: self.read_table(t) for t in TABLES}
        self.fill = {t: self.read_fill(t) for t in TABLES}
        self.given = {}
        for table, row, lang, text in read_rows(self.dir / 'given.tsv', 'table\tid\tcolumn\ttext'):
            self.given[(table, int(row), lang)] = unescape(text, 'given.tsv')
        self.complete = {(t, l) for t, l in read_rows(self.dir / 'columns-complete.tsv', 'table\tcolumn')}
        self.same = {(t, int(r), l) for t, r, l in read_rows(self.dir / 'same-as-english.tsv', 'table\tid\tcolumn')}
        self.digests = dict(read_rows(self.dir / 'given-digests.tsv', 'data\tsha256'))
        self.names = [l for l in read_lines(self.dir / 'names.txt') if l and not l.startswith('#')]
        self.glossary = {}
        for lang in LANGS[1:]:
            path = self.dir / ('glossary-%s.tsv' % lang)
            self.glossary[lang] = read_rows(path, 'term\ttranslation') if path.exists() else []
        self.hans_only = set(''.join(read_lines(self.dir / 'hans-only.txt')[1:]).replace(' ', ''))
        self.hant_only = set(''.join(read_lines(self.dir / 'hant-only.txt')[1:]).replace(' ', ''))

    def read_table(self, table):
        rows = []
        for n, fields in enumerate(read_rows(self.dir / (table + '.tsv'), HEADER)):
            where = '%s.tsv row %d' % (table, n)
            if len(fields) != len(LANGS) + 1 or fields[0] != str(n):
                raise Fault('%s: expected id %d and %d cells' % (where, n, len(LANGS)))
            rows.append([unescape(c, where) for c in fields[1:]])
        if len(rows) != TABLES[table]:
            raise Fault('%s.tsv: %d rows, expected %d' % (table, len(rows), TABLES[table]))
        return rows

    def read_fill(self, table):
        filled = {}
        for spec, cols in read_rows(self.dir / ('fill-%s.tsv' % table), 'rows\tcolumns holding text'):
            langs = set() if cols == 'none' else set(cols.split())
            for row in expand(spec):
                if row in filled or not 0 <= row < TABLES[table] or not langs <= set(LANGS):
                    raise Fault('fill-%s.tsv: row %d listed twice, outside the table or bad column' % (table, row))
                filled[row] = langs
        if len(filled) != TABLES[table]:
            raise Fault('fill-%s.tsv: rows missing' % table)
        return filled

    def write_table(self, table):
        path = self.dir / (table + '.tsv')
        text = HEADER + '\n' + ''.join(
            str(n) + '\t' + '\t'.join(escape(c) for c in row) + '\n' for n, row in enumerate(self.tables[table]))
        fd, tmp = tempfile.mkstemp(dir=str(self.dir), prefix='.' + table)
        with os.fdopen(fd, 'w', encoding='utf-8', newline='\n') as f:
            f.write(text)
            f.flush()
            os.fsync(f.fileno())
        os.replace(tmp, path)

    # ---- the rules ----
    def must_fill(self, table, lang):
        """Rows whose cell of the column is to be authored (given cells excluded)."""
        return [r for r in range(TABLES[table])
                if lang in self.fill[table][r] and (table, r, lang) not in self.given]

    def untranslatable(self, english):
        rest = english
        for name in self.names:
            rest = re.sub(r'\b%s\b' % re.escape(name), '', rest)
        return not re.search(r'[^\W\d_]', rest)

    def cell_faults(self, table, row, lang, text):
        """What is wrong with an authored cell (not empty, not given)."""
        english = self.tables[table][row][0]
        faults = []
        lead = lambda s: s[:len(s) - len(s.lstrip(EDGE))]
        trail = lambda s: s[len(s.rstrip(EDGE)):]
        if lead(text) != lead(english) or trail(text) != trail(english):
            faults.append('leading or trailing blanks and line feeds differ from English %r...%r'
                          % (lead(english), trail(english)))
        for mark, what in (('\n', 'line breaks'), ('"', 'double quotes'), ('\t', 'tabs')):
            if text.count(mark) != english.count(mark):
                faults.append('%d %s, English has %d' % (text.count(mark), what, english.count(mark)))
        for number in sorted(set(NUMBER.findall(english)) - set(re.findall(r'\d+', text))):
            faults.append('number %s missing' % number)
        for name in self.names:
            if re.search(r'\b%s\b' % re.escape(name), english) and name.lower() not in text.lower():
                faults.append('name "%s" missing' % name)
        for term, translation in self.glossary.get(lang, []):
            if re.search(r'\b%s(s|es)?\b' % re.escape(term), english, re.I) and \
                    translation.lower() not in text.lower():
                faults.append('glossary: "%s" must read "%s"' % (term, translation))
        reviewed = (table, row, lang) in self.same or self.untranslatable(english)
        if text == english and not reviewed:
            faults.append('equal to English and not in same-as-english.tsv')
        if lang.startswith('zh'):
            if not HAN.search(text) and not reviewed:
                faults.append('no Chinese characters')
            wrong = self.hans_only if lang == 'zh-Hant' else self.hant_only
            bad = sorted(set(text) & wrong)
            if bad:
                faults.append('%s characters in %s: %s' % (
                    'simplified' if lang == 'zh-Hant' else 'traditional', lang, ''.join(bad)))
        elif CJK.search(text):
            faults.append('CJK characters: %s' % ''.join(sorted(set(CJK.findall(text)))))
        return faults

    def digest(self, data):
        if data.endswith('.tsv'):
            return hashlib.sha256((self.dir / data).read_bytes()).hexdigest()
        # table:lang, or table:lang:N for the first N rows (rows added later are not given data)
        table, lang, *count = data.split(':')
        rows = self.tables[table][:int(count[0])] if count else self.tables[table]
        column = '\n'.join(escape(row[LANGS.index(lang)]) for row in rows)
        return hashlib.sha256(column.encode('utf-8')).hexdigest()

    def check(self):
        """All faults of the tables, as lines."""
        faults = []
        for data, expected in self.digests.items():
            if self.digest(data) != expected:
                faults.append('%s: given data changed (sha256 %s)' % (data, self.digest(data)))
        for (table, row, lang), text in self.given.items():
            if self.tables[table][row][LANGS.index(lang)] != text:
                faults.append('%s %d %s: given cell changed' % (table, row, lang))
        for table in TABLES:
            for row, cells in enumerate(self.tables[table]):
                for lang, text in zip(LANGS, cells):
                    where = '%s %d %s' % (table, row, lang)
                    if lang not in self.fill[table][row]:
                        if text:
                            faults.append('%s: must stay empty' % where)
                    elif not text:
                        if lang == 'en' or (table, lang) in self.complete:
                            faults.append('%s: empty in a complete column' % where)
                    elif lang != 'en' and (table, row, lang) not in self.given:
                        faults += ['%s: %s' % (where, f) for f in self.cell_faults(table, row, lang, text)]
        return faults

    def report(self):
        lines = []
        for table in TABLES:
            for lang in LANGS:
                todo = self.must_fill(table, lang)
                done = sum(1 for r in todo if self.tables[table][r][LANGS.index(lang)])
                state = 'complete' if lang == 'en' or (table, lang) in self.complete or not todo else 'open'
                lines.append('%-9s %-8s %4d/%4d filled, %s' % (table, lang, done, len(todo), state))
        return lines


def read_column_file(texts, table, lang, path):
    """{row: text} of a column file, refusing cells the column may not hold."""
    if table not in TABLES or lang not in LANGS[1:]:
        raise Fault('unknown table or language: %s %s' % (table, lang))
    allowed = set(texts.must_fill(table, lang))
    cells = {}
    for n, line in enumerate(read_lines(Path(path)), 1):
        if not line or line.startswith('#'):
            continue
        where = '%s line %d' % (path, n)
        row, sep, text = line.partition('\t')
        if not sep or not row.isdigit():
            raise Fault('%s: expected ID TAB text' % where)
        row = int(row)
        if row in cells:
            raise Fault('%s: ID %d given twice' % (where, row))
        if row not in allowed:
            raise Fault('%s: %s %s row %d is not a cell to fill' % (where, table, lang, row))
        cells[row] = unescape(text, where)
    return cells


def column_faults(texts, table, lang, cells):
    return ['%s %d %s: %s' % (table, r, lang, f)
            for r, text in sorted(cells.items()) if text for f in texts.cell_faults(table, r, lang, text)]


def main(argv):
    folder = Path(__file__).resolve().parent.parent / 'resources' / 'texts'
    if '--dir' in argv:
        i = argv.index('--dir')
        folder = Path(argv[i + 1])
        argv = argv[:i] + argv[i + 2:]
    if not argv or argv[0] not in ('list', 'merge', 'check', 'sample'):
        print(__doc__, file=sys.stderr)
        return 2
    try:
        texts = Texts(folder)
        command, args = argv[0], argv[1:]
        if command == 'list' and len(args) in (2, 3):
            table, lang = args[0], args[1]
            if table not in TABLES or lang not in LANGS[1:]:
                raise Fault('unknown table or language: %s %s' % (table, lang))
            column = LANGS.index(lang)
            for r in texts.must_fill(table, lang):
                if '--missing' not in args or not texts.tables[table][r][column]:
                    print('%d\t%s' % (r, escape(texts.tables[table][r][0])))
            return 0
        if command in ('merge', 'check') and len(args) == 3:
            table, lang, path = args
            cells = read_column_file(texts, table, lang, path)
            faults = column_faults(texts, table, lang, cells)
            for f in faults:
                print(f)
            if faults:
                print('%d faults; nothing merged' % len(faults) if command == 'merge' else '%d faults' % len(faults))
                return 1
            if command == 'merge':
                for r, text in cells.items():
                    texts.tables[table][r][LANGS.index(lang)] = text
                texts.write_table(table)
                print('merged %d cells into %s %s' % (len(cells), table, lang))
            else:
                print('%d cells pass' % len(cells))
            return 0
        if command == 'check' and not args:
            faults = texts.check()
            for f in faults:
                print(f)
            for line in texts.report():
                print(line)
            print('%d faults' % len(faults))
            return 1 if faults else 0
        if command == 'sample' and len(args) in (1, 2):
            lang = args[0]
            column = LANGS.index(lang)
            cells = [(t, r) for t in TABLES for r in range(TABLES[t]) if texts.tables[t][r][column]]
            for t, r in sorted(random.Random(lang).sample(cells, min(len(cells), int(args[1]) if len(args) > 1
                                                                   else 15))):
                print('%s %d\n  en: %s\n  %s: %s' % (t, r, escape(texts.tables[t][r][0]), lang,
                                                   escape(texts.tables[t][r][column])))
            return 0
        print(__doc__, file=sys.stderr)
        return 2
    except BrokenPipeError:
        return 0
    except (Fault, OSError, ValueError) as error:
        print('error: %s' % error, file=sys.stderr)
        return 1


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
