#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that a built pole-figury carries Debian's hardening: hardening-check
# on the binary, and the flags on every compile line of its build. Where
# hardening-check cannot tell from the binary alone, the compile lines
# decide:
# - fortified functions: "no, only unprotected functions found" when no
#   call has a size that the compiler knows; -D_FORTIFY_SOURCE=2 and the
#   optimiser must then be on every compile line;
# - stack clash: "unknown" when no function has a frame large enough to
#   need probes; -fstack-clash-protection must be on every compile line;
# - control-flow integrity: the linker marks the program only when every
#   object is marked, the C library's start-up files included, and Debian
#   12's are not; where an empty program built with -fcf-protection is not
#   marked either, -fcf-protection must be on every compile line.
# Usage: check_hardening.sh BINARY COMPILE_COMMANDS_JSON
set -euo pipefail
binary=$1
commands=$2

report=$(hardening-check "$binary" 2>&1 || true)
echo "$report"
fail() {
    echo "FAIL: $*"
    exit 1
}
answer() { sed -n "s/^ $1: //p" <<<"$report"; }

for protection in "Position Independent Executable" "Stack protected" "Read-only relocations" "Immediate binding"; do
    [[ $(answer "$protection") == yes ]] || fail "$protection: $(answer "$protection")"
done

# Every compile line of the build, with the flags that it must hold.
python3 - "$commands" <<'PYTHON' || fail "a compile line lacks a hardening flag"
import json, re, sys
required = ["-D_FORTIFY_SOURCE=2", "-fstack-protector-strong", "-fstack-clash-protection", "-fcf-protection"]
entries = json.load(open(sys.argv[1]))
missing = 0
for entry in entries:
    line = entry.get("command") or " ".join(entry["arguments"])
    lacking = [flag for flag in required if flag not in line.split()]
    if not re.search(r"(^|\s)-O[123s]\b", line):
        lacking.append("-O2")
    if lacking:
        missing += 1
        print(f"{entry['file']}: no {' '.join(lacking)}")
print(f"{len(entries)} compile lines, {len(entries) - missing} with every hardening flag")
sys.exit(1 if missing or not entries else 0)
PYTHON

fortify=$(answer "Fortify Source functions")
[[ $fortify == yes || $fortify == "no, only unprotected functions found!" ]] || fail "fortified functions: $fortify"
clash=$(answer "Stack clash protection")
[[ $clash == yes || $clash == unknown* ]] || fail "stack clash protection: $clash"
cfi=$(answer "Control flow integrity")
if [[ $cfi != yes ]]; then
    # Whether this system can mark any program at all: a program of one
    # empty main() built with -fcf-protection.
    probe=$(mktemp -d)
    echo 'int main() { return 0; }' >"$probe/main.cpp"
    ${CXX:-c++} -fcf-protection "$probe/main.cpp" -o "$probe/main"
    marked=$(readelf -n "$probe/main" | grep -c 'x86 feature: IBT, SHSTK' || true)
    rm -rf "$probe"
    [[ $marked -eq 0 ]] || fail "control flow integrity: $cfi"
    echo "note: -fcf-protection is on every compile line, but this system's C start-up files carry no" \
        "IBT/SHSTK mark, so the linker marks no program here, not even an empty one"
fi
echo "ok: hardened"
