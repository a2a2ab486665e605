"""The translators' tool: listing, merging and the checks of authored cells, on a copy of the tables."""
import contextlib
import io
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / 'scripts'))
import texts_column  # noqa: E402


class TextsColumnTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = Path(self.tmp.name) / 'texts'
        self.fresh_copy()

    def fresh_copy(self):
        """The tables as before any translation: authored cells empty, only English complete."""
        if self.dir.exists():
            shutil.rmtree(self.dir)
        shutil.copytree(ROOT / 'resources' / 'texts', self.dir)
        texts = texts_column.Texts(self.dir)
        for table in texts_column.TABLES:
            for lang in texts_column.LANGS[1:]:
                for row in texts.must_fill(table, lang):
                    texts.tables[table][row][texts_column.LANGS.index(lang)] = ''
            texts.write_table(table)
        (self.dir / 'columns-complete.tsv').write_text(
            'table\tcolumn\n' + ''.join('%s\ten\n' % t for t in texts_column.TABLES), encoding='utf-8')
        same = (self.dir / 'same-as-english.tsv').read_text(encoding='utf-8').splitlines(keepends=True)
        (self.dir / 'same-as-english.tsv').write_text(
            ''.join(l for l in same if l != 'labels\t114\tde\n'), encoding='utf-8')

    def tearDown(self):
        self.tmp.cleanup()

    def run_tool(self, *args):
        out = io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(out):
            code = texts_column.main(list(args) + ['--dir', str(self.dir)])
        return code, out.getvalue()

    def column_file(self, lines):
        path = Path(self.tmp.name) / 'column.tsv'
        path.write_text(''.join(l + '\n' for l in lines), encoding='utf-8')
        return str(path)

    def cell(self, table, row, lang):
        return texts_column.Texts(self.dir).tables[table][row][texts_column.LANGS.index(lang)]

    def test_list_and_merge_round_trip(self):
        code, out = self.run_tool('list', 'messages', 'de')
        self.assertEqual(code, 0)
        listed = dict(l.split('\t', 1) for l in out.splitlines())
        # Given cells and rows without German are not listed; escapes stay escaped.
        self.assertNotIn('36', listed)
        self.assertNotIn('401', listed)
        self.assertEqual(listed['8'], '\\n\\nError Setting Project ONLINE:\\n\\nPlease fix the following error '
                                      'and retry.\\n\\n')
        path = self.column_file(['# German', '',
                                 '8\\t\\n\\nFehler beim ONLINE-Schalten des Projekts:\\n\\nBitte beheben Sie den '
                                 'folgenden Fehler und versuchen Sie es erneut.\\n\\n'.replace('\\t', '\t', 1),
                                 '12\tGerät "'])
        self.assertEqual(self.run_tool('merge', 'messages', 'de', path)[0], 0)
        self.assertEqual(self.cell('messages', 12, 'de'), 'Gerät "')
        self.assertTrue(self.cell('messages', 8, 'de').startswith('\n\nFehler'))
        code, out = self.run_tool('list', 'messages', 'de', '--missing')
        missing = [l.split('\t', 1)[0] for l in out.splitlines()]
        self.assertNotIn('12', missing)
        self.assertIn('13', missing)
        self.assertEqual(self.run_tool('check')[0], 0)

    def test_merge_refuses_bad_files_and_changes_nothing(self):
        before = (self.dir / 'messages.tsv').read_bytes()
        cases = [
            (['36\t\\nMöchten Sie fortfahren?'], 'not a cell to fill'),  # given cell
            (['401\tKann Datei nicht öffnen : '], 'not a cell to fill'),  # column stays empty there
            (['9999\tx'], 'not a cell to fill'),
            (['12\tGerät "', '12\tGerät "'], 'twice'),
            (['12\tGerät \\"'], 'bad escape'),
            (['12 Gerät'], 'ID TAB text'),
            (['13\t ist NICHT ONLINE'], 'double quotes'),
        ]
        for lines, fault in cases:
            code, out = self.run_tool('merge', 'messages', 'de', self.column_file(lines))
            self.assertEqual(code, 1, lines)
            self.assertIn(fault, out, lines)
        self.assertEqual((self.dir / 'messages.tsv').read_bytes(), before)
        self.assertEqual(self.run_tool('merge', 'messages', 'en', self.column_file(['0\tx']))[0], 1)

    def test_authored_cell_rules(self):
        # (table, row, language, text, fault expected or None)
        cases = [
            ('messages', 100 + 3, 'de', 'Gerät wird umbenannt in ', None),
            ('messages', 103, 'de', 'Gerät wird umbenannt in', 'trailing'),
            ('messages', 36 + 372, 'fr', None, None),
            ('messages', 8, 'fr', '\nErreur :\n\nCorrigez.\n\n', 'leading'),
            ('messages', 65, 'de', 'Parameteranzahl überschreitet Grenze. Anzahl: ', None),
            ('labels', 624, 'de', 'FIRMWARE-UPDATE.\nBis zu 10 Minuten.\nNICHT ausschalten.\nGerät kommt online.\n \n ',
             None),
            ('labels', 624, 'de', 'FIRMWARE-UPDATE.\nBis zu zehn Minuten.\nNICHT ausschalten.\nGerät online.\n \n ',
             'number 10'),
            ('labels', 624, 'de', 'FIRMWARE-UPDATE. Bis zu 10 Minuten.\nNICHT ausschalten.\nGerät online.\n \n ',
             'line breaks'),
            ('labels', 517, 'es', 'Iniciar "Vista de red', 'double quotes'),
            ('labels', 41, 'de', 'Prozessoren', 'name "Varnello"'),
            ('labels', 488, 'de', 'Lese Drittanbieter-Konfiguration', None),  # an ordinal may be written out
            ('labels', 27, 'de', 'Am Apparat anmelden', 'glossary'),
            ('labels', 27, 'fr', 'Connexion à l\'appareil', None),
            ('labels', 27, 'de', 'Beim Gerät anmelden 设备', 'CJK'),
            ('labels', 27, 'zh-Hans', 'Login to Device', 'equal to English'),
            ('labels', 27, 'zh-Hans', 'Anmelden Gerät', 'no Chinese'),
            ('labels', 27, 'zh-Hans', '登录设备', None),
            ('labels', 27, 'zh-Hant', '登錄设備', 'simplified characters in zh-Hant: 设'),
            ('labels', 27, 'zh-Hans', '登录設备', 'traditional characters in zh-Hans: 設'),
            ('labels', 27, 'zh-Hant', '登錄設備', None),
            ('labels', 114, 'de', 'Name', 'equal to English'),
            ('labels', 49, 'zh-Hans', 'Tev IO 盒 (Dante)', None),
        ]
        texts = texts_column.Texts(self.dir)
        for table, row, lang, text, fault in cases:
            if text is None:
                continue
            faults = texts.cell_faults(table, row, lang, text)
            if fault is None:
                self.assertEqual(faults, [], (table, row, lang, text))
            else:
                self.assertTrue(any(fault in f for f in faults), (table, row, lang, text, faults))
        # A reviewed equal cell passes; English made of names and numbers only needs no review.
        with open(self.dir / 'same-as-english.tsv', 'a', encoding='utf-8') as f:
            f.write('labels\t114\tde\n')
        self.assertEqual(texts_column.Texts(self.dir).cell_faults('labels', 114, 'de', 'Name'), [])

    def test_check_finds_faults_in_the_tables(self):
        def edit(name, old, new):
            path = self.dir / name
            text = path.read_text(encoding='utf-8')
            self.assertIn(old, text)
            path.write_text(text.replace(old, new, 1), encoding='utf-8')

        cases = [
            # A given cell changed.
            (lambda: edit('messages.tsv', '\\n¿Desea continuar?', '\\n¿Desea continuar? '), 'given cell changed'),
            # An English cell changed (an editor trimming a blank).
            (lambda: edit('labels.tsv', '338\tCard Slot \t', '338\tCard Slot\t'), 'labels:en:1010: given data changed'),
            # The time-zone table changed.
            (lambda: edit('timezones.tsv', '>CST', 'CST'), 'timezones.tsv: given data changed'),
            # A cell that must stay empty.
            (lambda: edit('messages.tsv', '401\tCannot open file : \t不能打开文件 : \t不能打開文件 : \t',
                          '401\tCannot open file : \t不能打开文件 : \t不能打開文件 : \tx'), 'must stay empty'),
            # A column marked complete with a cell missing.
            (lambda: edit('columns-complete.tsv', 'tooltips\ten\n', 'tooltips\ten\ntooltips\tfr\n'),
             'tooltips 1 fr: empty in a complete column'),
            # An authored cell breaking a rule.
            (lambda: edit('tooltips.tsv', '1\tDevice not Ready.\t', '1\tDevice not Ready.\t设备未就绪。 '),
             'tooltips 1 zh-Hans: leading or trailing'),
        ]
        for change, fault in cases:
            self.fresh_copy()
            change()
            code, out = self.run_tool('check')
            self.assertEqual(code, 1, fault)
            self.assertIn(fault, out)

    def test_check_reports_which_columns_are_complete(self):
        code, out = self.run_tool('check')
        self.assertEqual(code, 0, out)
        self.assertRegex(out, r'labels +en +1028/1028 filled, complete')
        self.assertRegex(out, r'messages +de +0/ 370 filled, open')
        self.assertRegex(out, r'tooltips +it +0/   0 filled, complete')

    def test_the_tables_pass_with_every_column_complete(self):
        shutil.rmtree(self.dir)
        shutil.copytree(ROOT / 'resources' / 'texts', self.dir)
        code, out = self.run_tool('check')
        self.assertEqual(code, 0, out)
        self.assertNotRegex(out, r'filled, open')


if __name__ == '__main__':
    unittest.main()
