#!/usr/bin/env python3
"""Checks that the built man page documents both commands and every option of --help.

usage: check_man_page.py KESTRUM_CLI MAN_PAGE
"""
import re
import subprocess
import sys

cli, man_page = sys.argv[1:3]
text = open(man_page, encoding="utf-8").read().replace("\\-", "-")
failures = []
for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "IMPORTING A CSV TABLE", "FILES"):
    if f'.SH "{section}"' not in text and f".SH {section}" not in text:
        failures.append(f"no section {section}")
for arguments in (["--help"], ["import", "--help"]):
    usage = subprocess.run([cli] + arguments, capture_output=True, text=True, check=True).stdout
    for option in sorted(set(re.findall(r"--[a-z][a-z-]+", usage))):
        if option not in text:
            failures.append(f"{' '.join(arguments)} names {option}, the man page does not")
if failures:
    sys.exit("\n".join(failures))
print("the man page documents every option")
