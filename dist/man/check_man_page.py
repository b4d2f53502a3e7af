#!/usr/bin/env python3
"""Fails when a command or option that a program's --help lists is missing from its manual page.

usage: check_man_page.py PAGE PROGRAM [ARGS...]    (runs PROGRAM ARGS... --help)
"""
import re
import subprocess
import sys

OPTION = re.compile(r"(?<![\w-])(--[a-z][a-z0-9-]*|-[a-zA-Z])(?![\w-])")
# "  cvtool archive build FILE": the program and its lowercase command words.
PROGRAM_COMMAND = re.compile(r"^ {2}(\S+)((?: [a-z][a-z0-9-]*)+)")
# "  backup FILE    write a copy": a command of a command list.
LISTED_COMMAND = re.compile(r"^ {2}([a-z][a-z0-9-]*)(?= [A-Z\[]| {2,}|$)")


def help_entries(text, program):
    options, commands = set(OPTION.findall(text)), set()
    for line in text.splitlines():
        match = PROGRAM_COMMAND.match(line)
        if match and match.group(1) == program:
            commands.add(program + match.group(2))
            continue
        match = LISTED_COMMAND.match(line)
        if match:
            commands.add(match.group(1))
    return options, commands


def page_text(roff):
    text = re.sub(r"\\f(\[[^]]*\]|.)", "", roff)
    text = text.replace("\\-", "-").replace("\\ ", " ").replace("\\&", "")
    return re.sub(r"^\.\S+\s*", "", text, flags=re.M)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    page, command = sys.argv[1], sys.argv[2:]
    result = subprocess.run(command + ["--help"], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{' '.join(command)} --help failed with exit code {result.returncode}: {result.stderr}")
    program = command[0].rsplit("/", 1)[-1]
    options, commands = help_entries(result.stdout + result.stderr, program)
    if not options:
        sys.exit(f"no options found in the --help of {program}: has its layout changed?")
    with open(page, encoding="utf-8") as f:
        text = page_text(f.read())
    missing = [o for o in sorted(options) if not re.search(r"(?<![\w-])" + re.escape(o) + r"(?![\w-])", text)]
    missing += [c for c in sorted(commands) if not re.search(r"\b" + re.escape(c) + r"\b", text)]
    if missing:
        sys.exit(f"{page} misses what {program} --help lists: {', '.join(missing)}")
    print(f"{page}: {len(options)} options and {len(commands)} commands of {program} --help are described")


if __name__ == "__main__":
    main()
