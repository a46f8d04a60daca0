// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One batch of one rule, or of its standard-library baseline, over the five
// typical entries, for callgrind to count its instructions: an entry takes
// tens of nanoseconds, and this machine's timings swing by 2x, while the
// instructions of a fixed batch do not. bench/instructions.sh runs each
// batch under callgrind, counting only inside it, and prints the counts per
// entry and their ratios.
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/typical_entries.h"

namespace {

// Rounds over the five entries: enough that the first call's costs vanish.
constexpr int kRounds = 2000;

// Keeps a result from being optimised away.
volatile double sink;

void Batch_LeadingNumberValue() {
    for (int round = 0; round < kRounds; ++round) {
        for (const bench::Entry& entry : bench::kTypical) sink = entry.rules->LeadingNumberValue(entry.text);
    }
}

void Batch_IsNumberText() {
    for (int round = 0; round < kRounds; ++round) {
        for (const bench::Entry& entry : bench::kTypical)
            sink = entry.rules->IsNumberText(entry.text) ? 1 : 0;
    }
}

void Batch_NumberOf() {
    for (int round = 0; round < kRounds; ++round) {
        for (const bench::Entry& entry : bench::kTypical)
            sink = entry.rules->NumberOf(entry.text).value_or(0);
    }
}

void Batch_FromChars() {
    for (int round = 0; round < kRounds; ++round) {
        for (const bench::Entry& entry : bench::kTypical) {
            double value = 0.0;
            std::from_chars(entry.clean.data(), entry.clean.data() + entry.clean.size(), value);
            sink = value;
        }
    }
}

void Batch_NumberToText() {
    for (int round = 0; round < kRounds; ++round) {
        for (const bench::Entry& entry : bench::kTypical)
            sink = static_cast<double>(entry.rules->NumberToText(entry.value).size());
    }
}

void Batch_ToChars() {
    std::array<char, 64> buffer;
    for (int round = 0; round < kRounds; ++round) {
        for (const bench::Entry& entry : bench::kTypical) {
            const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), entry.value,
                                              std::chars_format::general, 15);
            sink = static_cast<double>(result.ptr - buffer.data());
        }
    }
}

struct Batch {
    const char* name;
    void (*run)();
};

constexpr std::array kBatches{
    Batch{"LeadingNumberValue", Batch_LeadingNumberValue},
    Batch{"IsNumberText", Batch_IsNumberText},
    Batch{"NumberOf", Batch_NumberOf},
    Batch{"FromChars", Batch_FromChars},
    Batch{"NumberToText", Batch_NumberToText},
    Batch{"ToChars", Batch_ToChars},
};

}  // namespace

// With no argument, lists the batches and the entries each counts; with a
// batch's name, runs it.
int main(int argc, char** argv) {
    for (const Batch& batch : kBatches) {
        if (argc < 2) {
            std::printf("%s %d\n", batch.name, kRounds * static_cast<int>(bench::kTypical.size()));
        } else if (std::strcmp(argv[1], batch.name) == 0) {
            batch.run();
            return 0;
        }
    }
    return argc < 2 ? 0 : 1;
}
