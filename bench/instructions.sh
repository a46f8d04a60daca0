#!/bin/sh
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Instructions per entry of the number rules and of their standard-library
# baselines, counted by callgrind over a fixed batch (number_rules_instructions),
# and their ratios, as number_rules_bench prints its times:
#   instructions RULE = N per entry
#   instruction ratio RULE = N / N of its baseline
# Usage: bench/instructions.sh PATH/TO/number_rules_instructions
set -eu
program=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$program" | while read -r batch entries; do
    valgrind --tool=callgrind --callgrind-out-file="$out/$batch" --collect-atstart=no \
        --toggle-collect="*Batch_${batch}*" "$program" "$batch" 2>/dev/null
    total=$(sed -n 's/^summary: *//p' "$out/$batch")
    echo "$batch $((total / entries))" >>"$out/counts"
done

awk '
    { count[$1] = $2; order[NR] = $1 }
    END {
        for (i = 1; i <= NR; ++i) printf "instructions %s = %d per entry\n", order[i], count[order[i]]
        split("LeadingNumberValue FromChars IsNumberText FromChars NumberOf FromChars NumberToText ToChars", pair, " ")
        for (i = 1; i < 8; i += 2)
            printf "instruction ratio %s = %.2f\n", pair[i], count[pair[i]] / count[pair[i + 1]]
    }' "$out/counts"
