#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command and, once it has ended, ends every process that it left
behind, then fails if any is still there.

A desktop test starts servers that outlive their parents by design: a
D-Bus system bus started with --fork, the services it activates (colord,
polkitd), input method and speech servers. Each is marked by a variable
in its environment, POLE_FIGURY_SESSION, which this script sets to a value
of its own and which every process started below it inherits (a process
started with a cleared environment must pass it on by name). This script
also takes in the orphans of the processes below it
(PR_SET_CHILD_SUBREAPER): a service that a bus starts with an environment
of its own becomes its child once the bus has ended. When the command
ends, every process that carries the mark or has been taken in is sent
SIGTERM, then SIGKILL after a grace of 5 s, and waited for.

Exits with the command's status, or 1 when a marked process could not be
ended (it is named).
Usage: end_all.py COMMAND [ARGUMENT...]
"""
import ctypes
import os
import signal
import subprocess
import sys
import time

PR_SET_CHILD_SUBREAPER = 36
MARK = "POLE_FIGURY_SESSION"


def marked(mark):
    """The processes other than this one whose environment carries the mark,
    or that this one has taken in."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                state, parent = stat.read().rsplit(")", 1)[1].split()[:2]
            if state == "Z":
                continue  # ended, only not yet waited for
            if int(parent) != os.getpid():
                with open(f"/proc/{entry}/environ", "rb") as environ:
                    if f"{MARK}={mark}".encode() not in environ.read().split(b"\0"):
                        continue
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                found[int(entry)] = cmdline.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except OSError:
            continue  # gone meanwhile, or another user's that no test of ours started
    return found


def reap():
    """Waits for the children that have ended, ours or taken in."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def end_all(mark):
    for sig, grace in ((signal.SIGTERM, 5.0), (signal.SIGKILL, 2.0)):
        left = marked(mark)
        if not left:
            return {}
        for pid in left:
            try:
                os.kill(pid, sig)
            except OSError:
                pass
        deadline = time.monotonic() + grace
        while time.monotonic() < deadline and marked(mark):
            reap()
            time.sleep(0.05)
    reap()
    return marked(mark)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    # A mark of its own, also below another such script: the processes of an
    # outer session are not this one's to end.
    mark = f"{os.getpid()}-{time.time_ns()}"
    env = dict(os.environ, **{MARK: mark})
    command = subprocess.Popen(sys.argv[1:], env=env)
    for sig in (signal.SIGINT, signal.SIGTERM):
        signal.signal(sig, lambda number, _: command.send_signal(number))
    status = command.wait()
    left = end_all(mark)
    for pid, cmdline in left.items():
        print(f"FAIL: process {pid} ({cmdline}) outlived the test and could not be ended", file=sys.stderr)
    sys.exit(1 if left else status if status >= 0 else 128 - status)


if __name__ == "__main__":
    main()
