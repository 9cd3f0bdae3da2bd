#!/usr/bin/python3
"""The include check on small trees written into a temporary folder: each case is a clean tree
with a few files changed, or its directions changed, and exactly the problems the check must
report for it."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402

# low and high are two folders, high above low; low/deep is a subfolder of low, a folder of its own.
DIRECTIONS = """# Layout

## Directions

```
low        -> (nothing)
high       -> low,
              low/deep/only.h          (one file of the subfolder, not the rest)
low/deep   -> low
```
"""

# Each file with what it includes. top.cpp includes "top.h" beside itself, as the compiler finds it.
CLEAN = {
    'low/a.h': [], 'low/a.cpp': ['low/a.h', 'low/b.h'], 'low/b.h': [],
    'low/deep/only.h': ['low/a.h'], 'low/deep/other.h': [],
    'high/top.h': ['low/a.h'], 'high/top.cpp': ['high/top.h', 'low/deep/only.h', 'top.h'],
}


def tree(**changes):
    """CLEAN with files added or replaced; a keyword names its file with '__' for '/' and '_' for '.'."""
    files = dict(CLEAN)
    for name, includes in changes.items():
        files[name.replace('__', '/').replace('_', '.')] = includes
    return files


def write(root, files, directions):
    for path, includes in files.items():
        full = os.path.join(root, 'src', path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w', encoding='utf-8') as out:
            out.write('// a file of the fixture\n' if not includes else '')
            out.write(''.join(f'#include "{name}"\n' for name in includes))
    with open(os.path.join(root, 'architecture.md'), 'w', encoding='utf-8') as out:
        out.write(directions)


def problems(files, directions=DIRECTIONS):
    with tempfile.TemporaryDirectory() as root:
        write(root, files, directions)
        found = check_includes.check(os.path.join(root, 'src'), os.path.join(root, 'architecture.md'))
        return [line.replace(root + os.sep, '') for line in found]


class IncludeCheck(unittest.TestCase):
    def test_a_tree_that_keeps_the_directions_passes(self):
        self.assertEqual(problems(CLEAN), [])

    def test_cycles_between_files_are_found_with_their_includes(self):
        cases = [
            # Neither header includes the other: only the .h with its .cpp as one file closes it.
            ('through the .cpp files', tree(low__b_cpp=['low/b.h', 'low/a.h']),
             ['include cycle through 2 files (each .h with its .cpp): low/a, low/b',
              '  src/low/a.cpp:2 includes low/b.h', '  src/low/b.cpp:2 includes low/a.h']),
            ('three headers in a ring', tree(low__a_h=['low/b.h'], low__b_h=['low/c.h'], low__c_h=['low/a.h']),
             ['include cycle through 3 files (each .h with its .cpp): low/a, low/b, low/c',
              '  src/low/a.cpp:2 includes low/b.h', '  src/low/b.h:1 includes low/c.h',
              '  src/low/c.h:1 includes low/a.h']),
            # Two cycles apart are two problems; the loop shown is the shortest of the larger one.
            ('two cycles', tree(low__b_h=['low/c.h', 'low/d.h'], low__c_h=['low/b.h'], low__d_h=['low/c.h'],
                                high__top_h=['high/x.h'], high__x_h=['high/top.h']),
             ['include cycle through 2 files (each .h with its .cpp): high/top, high/x',
              '  src/high/top.h:1 includes high/x.h', '  src/high/x.h:1 includes high/top.h',
              'include cycle through 3 files (each .h with its .cpp): low/b, low/c, low/d',
              '  src/low/b.h:1 includes low/c.h', '  src/low/c.h:1 includes low/b.h']),
        ]
        for name, files, expected in cases:
            with self.subTest(name):
                self.assertEqual(problems(files), expected)

    def test_includes_against_the_directions_are_found(self):
        cases = [
            ('upward', tree(low__c_h=['high/top.h']),
             'src/low/c.h:1 includes high/top.h, against the directions: low may include no other folder'),
            ('a file of a subfolder that its line does not name', tree(high__top_h=['low/deep/other.h']),
             'src/high/top.h:1 includes low/deep/other.h, against the directions: '
             'high may include low, low/deep/only.h'),
            ('from a folder into its own subfolder', tree(low__b_h=['low/deep/other.h']),
             'src/low/b.h:1 includes low/deep/other.h, against the directions: low may include no other folder'),
            ('an include of no file', tree(low__b_h=['low/gone.h']),
             'src/low/b.h:1: #include "low/gone.h" names no file of src/'),
        ]
        for name, files, expected in cases:
            with self.subTest(name):
                self.assertEqual(problems(files), [expected])

    def test_directions_that_do_not_fit_the_tree_are_problems(self):
        cases = [
            ('a folder without a line', tree(side__s_h=[]), DIRECTIONS,
             ['src/side has no line in the directions of architecture.md']),
            ('a line for no folder', CLEAN, DIRECTIONS.replace('low/deep   -> low', 'low/deep   -> low\ngone -> low'),
             ['architecture.md: gone is no folder of src/ with sources']),
            ('a target that is nothing', CLEAN, DIRECTIONS.replace('low/deep/only.h', 'low/deep/none.h'),
             ['architecture.md: high -> low/deep/none.h: low/deep/none.h is neither a folder nor a file of src/',
              'src/high/top.cpp:2 includes low/deep/only.h, against the directions: '
              'high may include low, low/deep/none.h']),
            ('directions that allow a cycle', CLEAN, DIRECTIONS.replace('low        -> (nothing)', 'low        -> high'),
             ['architecture.md: the directions allow a cycle: high -> low -> high']),
            ('two folders on one line', CLEAN, DIRECTIONS.replace('low/deep   -> low', 'low/deep -> low  high -> low'),
             ["architecture.md:9: one folder's directions a line: low/deep -> low  high -> low",
              'src/low/deep has no line in the directions of architecture.md']),
            ('a second line for a folder', CLEAN, DIRECTIONS.replace('low/deep   -> low', 'low/deep   -> low\nlow ->'),
             ['architecture.md:10: low has a second line']),
            ('a line that is no rule', CLEAN, DIRECTIONS.replace('low/deep   -> low', 'low/deep   -> low\nhigh low'),
             ['architecture.md:10: neither "folder -> targets" nor a line that goes on: high low']),
            ('no directions', CLEAN, '# Layout\n', ['architecture.md: no heading "Directions"']),
            ('no block under the heading', CLEAN, '## Directions\n\nlow -> (nothing)\n',
             ['architecture.md: no fenced block of directions after the heading "Directions"']),
        ]
        for name, files, directions, expected in cases:
            with self.subTest(name):
                self.assertEqual(problems(files, directions), expected)

    def test_the_command_exits_one_on_a_problem_and_zero_on_none(self):
        for name, files, status in [('clean', CLEAN, 0), ('a cycle', tree(low__a_h=['low/b.h'], low__b_h=['low/a.h']), 1)]:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                write(root, files, DIRECTIONS)
                done = subprocess.run(
                    [sys.executable, check_includes.__file__, os.path.join(root, 'src'), os.path.join(root, 'architecture.md')],
                    capture_output=True, text=True, check=False)
                self.assertEqual(done.returncode, status, done.stdout + done.stderr)
                self.assertEqual('include cycle through 2 files' in done.stdout, status == 1, done.stdout)


if __name__ == '__main__':
    unittest.main()
