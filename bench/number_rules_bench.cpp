// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The number rules, prepared once outside the timed loops as the window
// prepares them, measured against the standard library's own conversions
// on the same inputs in the same run, and on long pasted texts; and the two
// reading rules against the readers a program would otherwise call, Qt's
// QLocale::toDouble and ICU's NumberFormat::parse, on the same typical
// entries. Ends with one line per rule, ratio RULE = median time of the
// rule / median time of its standard-library baseline, and one per reading
// rule and peer, peer PEER / RULE = median time of the peer / median time of
// the rule.
#include <benchmark/benchmark.h>

#include <QLocale>
#include <QString>

#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "area/calculation.h"
#include "area/number_rules.h"
#include "bench/typical_entries.h"

namespace {

using bench::Entry;
using bench::kEnglish;
using bench::kTypical;

constexpr int kRepetitions = 25;

// ------------------------------------------------------------ typical entries

void LeadingNumberValue_Typical(benchmark::State& state) {
    for (auto _ : state) {
        for (const Entry& entry : kTypical)
            benchmark::DoNotOptimize(entry.rules->LeadingNumberValue(entry.text));
    }
}

void IsNumberText_Typical(benchmark::State& state) {
    for (auto _ : state) {
        for (const Entry& entry : kTypical) benchmark::DoNotOptimize(entry.rules->IsNumberText(entry.text));
    }
}

void NumberOf_Typical(benchmark::State& state) {
    for (auto _ : state) {
        for (const Entry& entry : kTypical) benchmark::DoNotOptimize(entry.rules->NumberOf(entry.text));
    }
}

void FromChars_Typical(benchmark::State& state) {
    for (auto _ : state) {
        for (const Entry& entry : kTypical) {
            double value = 0.0;
            std::from_chars(entry.clean.data(), entry.clean.data() + entry.clean.size(), value);
            benchmark::DoNotOptimize(value);
        }
    }
}

void NumberToText_Typical(benchmark::State& state) {
    for (auto _ : state) {
        for (const Entry& entry : kTypical) benchmark::DoNotOptimize(entry.rules->NumberToText(entry.value));
    }
}

void ToChars_Typical(benchmark::State& state) {
    std::array<char, 64> buffer;
    for (auto _ : state) {
        for (const Entry& entry : kTypical) {
            auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), entry.value,
                                        std::chars_format::general, 15);
            benchmark::DoNotOptimize(result);
            benchmark::ClobberMemory();
        }
    }
}

// The peers, given what they need ready made, as a program that calls them
// would have it: the entry as a QString or an icu::UnicodeString, and the
// locale or the formatter built once.
void QLocaleToDouble_Typical(benchmark::State& state) {
    std::vector<std::pair<QLocale, QString>> entries;
    for (const Entry& entry : kTypical)
        entries.emplace_back(QLocale(QString::fromLatin1(entry.locale)), QString::fromStdString(entry.text));
    for (auto _ : state) {
        for (const auto& [locale, text] : entries) benchmark::DoNotOptimize(locale.toDouble(text));
    }
}

void IcuNumberFormatParse_Typical(benchmark::State& state) {
    std::vector<std::pair<std::unique_ptr<icu::NumberFormat>, icu::UnicodeString>> entries;
    for (const Entry& entry : kTypical) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::NumberFormat> format(
            icu::NumberFormat::createInstance(icu::Locale(entry.locale), status));
        if (U_FAILURE(status)) {
            state.SkipWithError("no ICU number format");
            return;
        }
        entries.emplace_back(std::move(format), icu::UnicodeString::fromUTF8(entry.text));
    }
    for (auto _ : state) {
        for (const auto& [format, text] : entries) {
            icu::Formattable result;
            UErrorCode status = U_ZERO_ERROR;
            format->parse(text, result, status);
            benchmark::DoNotOptimize(result.getDouble(status));
        }
    }
}

void Typical(benchmark::internal::Benchmark* benchmark) {
    benchmark->Repetitions(kRepetitions)->MinTime(0.05)->ReportAggregatesOnly(true);
}
BENCHMARK(LeadingNumberValue_Typical)->Apply(Typical);
BENCHMARK(IsNumberText_Typical)->Apply(Typical);
BENCHMARK(NumberOf_Typical)->Apply(Typical);
BENCHMARK(FromChars_Typical)->Apply(Typical);
BENCHMARK(NumberToText_Typical)->Apply(Typical);
BENCHMARK(ToChars_Typical)->Apply(Typical);
BENCHMARK(QLocaleToDouble_Typical)->Apply(Typical);
BENCHMARK(IcuNumberFormatParse_Typical)->Apply(Typical);

// ------------------------------------------------------------ a locale's own digits

// An entry in Arabic-Indic digits as Egypt writes it, against the same entry
// in ASCII digits, in the same conventions.
const area::NumberRules kArabic(area::NumericConventions{"\u066B", "\u066C", U'\u0660', 3, 3, "\u061C-",
                                                         "\u061C+", "\u0627\u0633", ".", ","});
const std::array<std::string, 2> kArabicEntries{
    "\u0661\u0662\u0663\u0664\u0665\u066B\u0666\u0667",  // ١٢٣٤٥٫٦٧
    "12345\u066B67",
};

void LeadingNumberValue_Digits(benchmark::State& state) {
    const std::string& text = kArabicEntries[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(kArabic.LeadingNumberValue(text));
    state.SetLabel(state.range(0) == 0 ? "Arabic-Indic" : "ASCII");
}

void IsNumberText_Digits(benchmark::State& state) {
    const std::string& text = kArabicEntries[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(kArabic.IsNumberText(text));
    state.SetLabel(state.range(0) == 0 ? "Arabic-Indic" : "ASCII");
}

void NumberToText_Digits(benchmark::State& state) {
    const area::NumberRules arabicWithAsciiDigits(area::NumericConventions{"\u066B", "\u066C"});
    const area::NumberRules& rules = state.range(0) == 0 ? kArabic : arabicWithAsciiDigits;
    for (auto _ : state) benchmark::DoNotOptimize(rules.NumberToText(12345.67));
    state.SetLabel(state.range(0) == 0 ? "Arabic-Indic" : "ASCII");
}

// What an East Asian input method types, against the same in ASCII; and an
// entry in ASCII digits with Egypt's Latin-digit marks, against the same
// with its own marks.
const std::array<std::pair<std::string, const area::NumberRules*>, 4> kTypedEntries{{
    {"\uFF11\uFF12\uFF13\uFF14\uFF15\uFF0E\uFF16\uFF17", &kEnglish},  // １２３４５．６７
    {"12345.67", &kEnglish},
    {"12,345.67", &kArabic},
    {"12\u066C345\u066B67", &kArabic},
}};

void LeadingNumberValue_Typed(benchmark::State& state) {
    const auto& [text, rules] = kTypedEntries[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(rules->LeadingNumberValue(text));
}

void IsNumberText_Typed(benchmark::State& state) {
    const auto& [text, rules] = kTypedEntries[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(rules->IsNumberText(text));
}

BENCHMARK(LeadingNumberValue_Typed)->Apply(Typical)->DenseRange(0, 3);
BENCHMARK(IsNumberText_Typed)->Apply(Typical)->DenseRange(0, 3);

BENCHMARK(LeadingNumberValue_Digits)->Apply(Typical)->Arg(0)->Arg(1);
BENCHMARK(IsNumberText_Digits)->Apply(Typical)->Arg(0)->Arg(1);
BENCHMARK(NumberToText_Digits)->Apply(Typical)->Arg(0)->Arg(1);

// ------------------------------------------------------------ long pasted texts

enum Kind { kDigits, kBlanksBetweenDigits, kGroupMarks, kArabicIndicDigits };

std::string LongText(Kind kind, std::size_t size) {
    std::string text;
    text.reserve(size);
    switch (kind) {
    case kDigits:  // a fraction, so that the value stays within range
        text = "0.";
        while (text.size() < size) text += static_cast<char>('1' + text.size() % 9);
        break;
    case kBlanksBetweenDigits:
        text = "0.";
        while (text.size() < size) text += (text.size() % 2) ? ' ' : '7';
        break;
    case kGroupMarks:  // 0,000,000,... as long as the text: a number, and within range
        text = "0";
        while (text.size() + 4 <= size) text += ",000";
        break;
    case kArabicIndicDigits:  // a fraction in Egypt's digits, two bytes each
        text = "\u0660\u066B";
        while (text.size() + 2 <= size) text += kArabicEntries[0].substr(2 * (text.size() / 2 % 5), 2);
        break;
    }
    return text;
}

void SetLabel(benchmark::State& state) {
    static const char* kNames[] = {"digits", "blanks between digits", "group marks", "Arabic-Indic digits"};
    state.SetLabel(kNames[state.range(0)]);
}

void LeadingNumberValue_Long(benchmark::State& state) {
    const std::string text = LongText(static_cast<Kind>(state.range(0)), state.range(1));
    const area::NumberRules& rules = state.range(0) == kArabicIndicDigits ? kArabic : kEnglish;
    for (auto _ : state) benchmark::DoNotOptimize(rules.LeadingNumberValue(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    SetLabel(state);
}

void IsNumberText_Long(benchmark::State& state) {
    const std::string text = LongText(static_cast<Kind>(state.range(0)), state.range(1));
    const area::NumberRules& rules = state.range(0) == kArabicIndicDigits ? kArabic : kEnglish;
    for (auto _ : state) benchmark::DoNotOptimize(rules.IsNumberText(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    SetLabel(state);
}

void FromChars_Long(benchmark::State& state) {
    const std::string text = LongText(kDigits, state.range(1));
    for (auto _ : state) {
        double value = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    SetLabel(state);
}

void LongTextSizes(benchmark::internal::Benchmark* benchmark) {
    for (int kind : {kDigits, kBlanksBetweenDigits, kGroupMarks, kArabicIndicDigits}) {
        for (int size : {1 << 10, 100 << 10, 10 << 20}) benchmark->Args({kind, size});
    }
}

BENCHMARK(LeadingNumberValue_Long)->Apply(LongTextSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(IsNumberText_Long)->Apply(LongTextSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(FromChars_Long)
    ->ArgsProduct({{kDigits}, {1 << 10, 100 << 10, 10 << 20}})
    ->Unit(benchmark::kMicrosecond);

// A pasted text that stops being a number at its first character: refused
// in time proportional to where it stops, not to its length.
void NonNumber_Long(benchmark::State& state) {
    const std::string text = "x" + LongText(kDigits, state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(kEnglish.IsNumberText(text));
        benchmark::DoNotOptimize(kEnglish.LeadingNumberValue(text));
    }
    state.SetLabel("x, then digits: both reading rules");
}
BENCHMARK(NonNumber_Long)->Arg(1 << 10)->Arg(100 << 10)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);

// A press of "Oblicz" with three boxes of 10 MB each.
void Calculate_ThreeBoxesOf10MB(benchmark::State& state) {
    // Texts that pass the test, so that all three are tested and read.
    const std::string sideA = LongText(kDigits, 10 << 20);
    const std::string sideB = LongText(kGroupMarks, 10 << 20);
    const std::string radius = LongText(kDigits, 10 << 20);
    for (auto _ : state) {
        benchmark::DoNotOptimize(area::Calculate({sideA, sideB, radius, area::Shape::Rectangle}, kEnglish));
    }
    state.SetLabel("three boxes of 10 MB, all numbers");
}
BENCHMARK(Calculate_ThreeBoxesOf10MB)->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------ ratios

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    RatioReporter(const RatioReporter&) = delete;
    RatioReporter& operator=(const RatioReporter&) = delete;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[run.run_name.args.empty() ? run.run_name.function_name
                                                   : run.run_name.function_name + "/" + run.run_name.args] =
                    run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        PrintRatio("LeadingNumberValue", "LeadingNumberValue_Typical", "FromChars_Typical");
        PrintRatio("IsNumberText", "IsNumberText_Typical", "FromChars_Typical");
        PrintRatio("NumberOf", "NumberOf_Typical", "FromChars_Typical");
        PrintRatio("NumberToText", "NumberToText_Typical", "ToChars_Typical");
        for (const char* rule : {"LeadingNumberValue", "IsNumberText", "NumberToText"}) {
            const std::string name = std::string(rule) + "_Digits";
            PrintRatio((std::string(rule) + " Arabic-Indic digits").c_str(), name + "/0", name + "/1");
        }
        for (const char* rule : {"LeadingNumberValue", "IsNumberText"}) {
            const std::string name = std::string(rule) + "_Typed";
            PrintRatio((std::string(rule) + " full-width digits").c_str(), name + "/0", name + "/1");
            PrintRatio((std::string(rule) + " Latin-digit marks").c_str(), name + "/2", name + "/3");
        }
        for (const char* rule : {"LeadingNumberValue", "IsNumberText"}) {
            const std::string name = std::string(rule) + "_Typical";
            PrintPeer("QLocale::toDouble", rule, "QLocaleToDouble_Typical", name);
            PrintPeer("icu::NumberFormat::parse", rule, "IcuNumberFormatParse_Typical", name);
        }
    }

private:
    // The median time of `measured` over that of `baseline`, where both ran.
    std::optional<double> Ratio(const std::string& measured, const std::string& baseline) const {
        const auto a = medians_.find(measured);
        const auto b = medians_.find(baseline);
        if (a == medians_.end() || b == medians_.end() || b->second <= 0) return std::nullopt;
        return a->second / b->second;
    }
    void PrintRatio(const char* rule, const std::string& measured, const std::string& baseline) const {
        if (const std::optional<double> ratio = Ratio(measured, baseline))
            std::printf("ratio %s = %.2f\n", rule, *ratio);
    }
    void PrintPeer(const char* peer, const char* rule, const std::string& peerName,
                   const std::string& ruleName) const {
        if (const std::optional<double> ratio = Ratio(peerName, ruleName))
            std::printf("peer %s / %s = %.1f\n", peer, rule, *ratio);
    }
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    // Repetitions of the rules and of their baselines run interleaved in a
    // random order, so that a shared machine's drift falls on both alike.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    argc = count;
    argv = args.data();
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
