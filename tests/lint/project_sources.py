#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the project's own source files in a build's compile_commands.json,
relative to the source folder and each once (a file built into two
targets is listed once), without the files that the build generates, such
as moc's. With FOLDERS, only those under these top folders.

Usage: project_sources.py COMPILE_COMMANDS_JSON SOURCE_DIR [FOLDER...]
"""
import json
import os
import sys


def main():
    commands, source = sys.argv[1], os.path.realpath(sys.argv[2])
    folders = sys.argv[3:]
    build = os.path.dirname(os.path.realpath(commands))
    seen = set()
    with open(commands) as f:
        entries = json.load(f)
    for entry in entries:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if not path.startswith(source + "/") or path.startswith(build + "/") or path in seen:
            continue
        seen.add(path)
        relative = os.path.relpath(path, source)
        if not folders or relative.split("/")[0] in folders:
            print(relative)


if __name__ == "__main__":
    main()
