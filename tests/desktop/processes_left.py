#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Proves that the desktop tests leave nothing running: lists the processes
of desktop sessions started from the build tree before the first of them
(record) and again after the last (check). Such a process carries the
session's mark (POLE_FIGURY_SESSION, see end_all.py) and a variable whose
value lies in the build tree (the program's path, a screenshot folder,
the working folder), and shares this process's root: the desktop sessions
that autopkgtest runs in a fresh Debian beside them, and every other
test, are not theirs.

check fails, naming them, when processes are there that were not there
before, and then ends them, so that a failure does not leave them either.
Usage: processes_left.py record|check FILE BUILD_TREE
"""
import os
import signal
import sys
import time


def ancestors():
    pid, found = os.getpid(), set()
    while pid > 1:
        found.add(pid)
        try:
            with open(f"/proc/{pid}/stat") as stat:
                pid = int(stat.read().rsplit(")", 1)[1].split()[1])
        except OSError:
            break
    return found


def pointing_into(tree):
    """{(pid, start time): command line} of the desktop sessions' processes
    (see above), this one and its callers left out."""
    found, skip = {}, ancestors()
    marker = os.path.realpath(tree).encode()
    own_root = os.readlink("/proc/self/root")
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) in skip:
            continue
        try:
            if os.readlink(f"/proc/{entry}/root") != own_root:
                continue
            with open(f"/proc/{entry}/environ", "rb") as environ:
                variables = environ.read().split(b"\0")
            if not any(variable.startswith(b"POLE_FIGURY_SESSION=") for variable in variables):
                continue
            if not any(marker in variable for variable in variables):
                continue
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            if fields[0] == "Z":
                continue
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                command = cmdline.read().replace(b"\0", b" ").decode(errors="replace").strip()
            found[(int(entry), fields[19])] = command
        except OSError:
            continue
    return found


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("record", "check"):
        sys.exit(__doc__)
    mode, record, tree = sys.argv[1:]
    now = pointing_into(tree)
    if mode == "record":
        with open(record, "w") as listing:
            listing.writelines(f"{pid} {start}\n" for pid, start in now)
        print(f"ok: {len(now)} processes of desktop sessions from {tree} before the desktop tests")
        return
    try:
        with open(record) as listing:
            before = {tuple(line.split()) for line in listing}
    except FileNotFoundError:
        before = set()
    new = {key: command for key, command in now.items() if (str(key[0]), key[1]) not in before}
    for (pid, _), command in sorted(new.items()):
        print(f"FAIL: process {pid} was left running by a desktop test: {command}")
    for sig in (signal.SIGTERM, signal.SIGKILL):
        for pid, _ in new:
            try:
                os.kill(pid, sig)
            except OSError:
                pass
        time.sleep(1 if new else 0)
    if new:
        sys.exit(1)
    print(f"ok: the desktop tests left no process running ({len(before)} were there before them)")


if __name__ == "__main__":
    main()
