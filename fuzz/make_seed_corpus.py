#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the fuzzers' seed corpus, OUTPUT_DIR/TARGET/NAME, from the edge
cases of the number rules; the build runs it (fuzz/CMakeLists.txt), so the
seeds are always what this file says. The first byte of each input picks
the conventions: 0 English, 1 Polish, 2 German, 3 French, 4 Swiss German,
5 Hindi, 6 Arabic (Egypt), 7 Chakma, 8 Persian, 9 Swedish, 10 Hebrew (see
oracle.h).

A text is a str, written as UTF-8, or bytes, written as they are: for
input that no str encodes, such as a cut UTF-8 sequence. A new case is a
new row in one of the tables below.

Usage: make_seed_corpus.py OUTPUT_DIR
"""
import os
import shutil
import struct
import sys

# Texts tried in each of the first five conventions.
TEXTS = ["3", "12.56", "12,56", " 1 000,5 ", "1,000", "1.000,5", "4.5", "1,5", "-1.2345678901234E+17",
         "0.0314", "1E400", "1e-400", "5E", "5e+", "  -.5e-3  ", "12abc", "1\u00a0000,5", "1\u202f234,5",
         "1\u2019234.5", "1'234.5", "1 2", "\t1\n2", "0." + "0" * 300 + "1e301", "9" * 400, "1,,000", ".",
         "-", "+", "+-5", "1.7976931348623157e308", "4.9e-324", "2e-324", "0x10", "inf", "nan",
         # Full-width forms, as East Asian input methods type them.
         "\uff11\uff12", "\uff11\uff12\uff0e\uff15", "\uff0d\uff13", "\u3000\uff11\uff12\u3000",
         "\uff11\uff0c\uff10\uff10\uff10", "\uff11\uff25\uff0b\uff13", "\uff112", "1\uff12", "1\u3000000"]
TEXT_CONVENTIONS = range(5)
# The numbers as the other locales write them: their own digits, signs with
# direction marks, Indian grouping, exponent symbols of their own.
LOCALE_TEXTS = {
    5: ["1,00,000", "-12,34,567.5", "1,000,00", "100,000", "12.56"],
    6: ["\u0661\u0662\u066b\u0665\u0666", "\u061c-\u0663\u066b\u0665", "\u0661\u066c\u0662\u0663\u0664",
        "\u0661\u0627\u0633\u061c+\u0662\u0660", "\u06612", "12\u066b5", "\u0661E-\u0660\u0665",
        # ASCII and full-width digits with the Latin-digit marks.
        "2.5", "1,234.5", "12,34.5", "\u0662.\u0665", "\uff12\uff0e\uff15", "\u200e-1,234.5"],
    7: ["\U00011137\U00011138.\U0001113b", "\U00011137,\U00011136\U00011136,\U00011136\U00011136\U00011136",
        "-\U00011138.\U0001113bE-\U0001113d",
        b"\xf0\x91\x84\xb7\xf0"],  # the digit one, then the lead byte of a digit, cut off
    8: ["\u200e\u2212\u06f3\u066b\u06f5", "\u06f1\u00d7\u06f1\u06f0^\u200e+\u06f2\u06f0",
        "\u2212\u06f3", "\u06f3\u200e\u2212", "\u06f1\u066c\u06f2\u06f3\u06f4", "2.5", "-1,234.5"],
    9: ["\u22123,5", "1\u00d710^+20", "-2,5\u00d710^\u221207", "1 234 567,5", "3,5\u2212"],
    10: ["\u200e-3.5", "\u200f-3.5", "1E\u200e+20", "\u200e3.5", "-\u200e3.5"],
}
# Values written in every convention.
VALUES = [0.0, -0.0, 12.56, 3.14, 0.031400000000000004, 1e15, 999999999999999.9, 1.2345678901234567e17,
          1e-5, 0.0001, 5e-324, 1.7976931348623157e308, 2 / 3]
VALUE_CONVENTIONS = range(11)
# Calculations: conventions, shape (0 none, 1 rectangle, 2 circle), the texts of the boxes.
CALCULATIONS = [(0, 1, "3", "4", ""), (0, 1, "3", "4", "7"), (1, 2, "1", "1", "2"), (0, 1, "1E200", "1E200", "1"),
                (2, 1, "1.000,5", "2", "0"), (1, 1, "1,5", "2", "1"), (0, 0, "3", "4", "2"), (0, 2, "", "", "0.1"),
                (6, 2, "\u0661", "\u0661", "\u0662"), (5, 1, "1,00,000", "2", "0"), (8, 1, "\u2212\u06f3", "\u06f4", "0")]


def encoded(text):
    return text if isinstance(text, bytes) else text.encode()


def number_text_seeds():
    """Inputs of the fuzzers that read a text: a conventions byte, then the text."""
    for n, text in enumerate(TEXTS):
        for conventions in TEXT_CONVENTIONS:
            yield f"seed{n:03d}_{conventions}", bytes([conventions]) + encoded(text)
    for conventions, texts in LOCALE_TEXTS.items():
        for n, text in enumerate(texts):
            yield f"locale{conventions:02d}_{n}", bytes([conventions]) + encoded(text)


def number_to_text_seeds():
    """A conventions byte, then a double's eight bytes, least significant first."""
    for n, value in enumerate(VALUES):
        for conventions in VALUE_CONVENTIONS:
            yield f"seed{n:02d}_{conventions}", bytes([conventions]) + struct.pack("<d", value)


def calculation_seeds():
    """A conventions byte, a shape byte, then the three texts, each ended by a 0 byte but the last."""
    for n, (conventions, shape, *texts) in enumerate(CALCULATIONS):
        yield f"seed{n:02d}", bytes([conventions, shape]) + b"\0".join(encoded(t) for t in texts)


SEEDS = {
    "fuzz_leading_number_value": number_text_seeds,
    "fuzz_is_number_text": number_text_seeds,
    "fuzz_number_to_text": number_to_text_seeds,
    "fuzz_calculation": calculation_seeds,
}


def main():
    output = sys.argv[1]
    for target, seeds in SEEDS.items():
        folder = os.path.join(output, target)
        shutil.rmtree(folder, ignore_errors=True)  # no seed of an earlier table stays
        os.makedirs(folder)
        for name, data in seeds():
            path = os.path.join(folder, name)
            if os.path.exists(path):
                sys.exit(f"two seeds named {target}/{name}")
            with open(path, "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
