# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Skipping a test, only for an absence that the list tests/absences names
with its reason; skipping for anything else fails."""
import os
import sys

LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "absences")


def reasons():
    """The listed absences: name to reason."""
    found = {}
    with open(LIST, encoding="utf-8") as listing:
        for line in listing:
            if line.strip() and not line.startswith("#"):
                name, reason = line.rstrip("\n").split("\t", 1)
                found[name] = reason
    return found


def skip(name, detail=""):
    """Ends the test as skipped (77) for the listed absence name, with its
    reason and the detail; as failed where the list does not name it."""
    reason = reasons().get(name)
    detail = f" ({detail})" if detail else ""
    if reason is None:
        print(f"FAIL: skipping for {name!r}, which tests/absences does not list{detail}")
        sys.exit(1)
    print(f"SKIPPED: {name}: {reason}{detail}")
    sys.exit(77)
