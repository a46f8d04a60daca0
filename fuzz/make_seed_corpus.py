#!/usr/bin/env python3
"""Writes the fuzzers' seed corpus (fuzz/corpus/TARGET/) from the edge cases
of the number rules. The first byte of each input picks the conventions:
0 English, 1 Polish, 2 German, 3 French, 4 Swiss German, 5 Hindi, 6 Arabic
(Egypt), 7 Chakma, 8 Persian, 9 Swedish, 10 Hebrew (see oracle.h)."""
import os
import struct

BASE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")

TEXTS = ["3", "12.56", "12,56", " 1 000,5 ", "1,000", "1.000,5", "4.5", "1,5", "-1.2345678901234E+17",
         "0.0314", "1E400", "1e-400", "5E", "5e+", "  -.5e-3  ", "12abc", "1\u00a0000,5", "1\u202f234,5",
         "1\u2019234.5", "1'234.5", "1 2", "\t1\n2", "0." + "0" * 300 + "1e301", "9" * 400, "1,,000", ".",
         "-", "+", "+-5", "1.7976931348623157e308", "4.9e-324", "2e-324", "0x10", "inf", "nan"]
VALUES = [0.0, -0.0, 12.56, 3.14, 0.031400000000000004, 1e15, 999999999999999.9, 1.2345678901234567e17,
          1e-5, 0.0001, 5e-324, 1.7976931348623157e308, 2 / 3]
# The numbers as the other locales write them: their own digits, signs with
# direction marks, Indian grouping, exponent symbols of their own.
LOCALE_TEXTS = {
    5: ["1,00,000", "-12,34,567.5", "1,000,00", "100,000", "12.56"],
    6: ["\u0661\u0662\u066b\u0665\u0666", "\u061c-\u0663\u066b\u0665", "\u0661\u066c\u0662\u0663\u0664",
        "\u0661\u0627\u0633\u061c+\u0662\u0660", "\u06612", "12\u066b5", "\u0661E-\u0660\u0665"],
    7: ["\U00011137\U00011138.\U0001113b", "\U00011137,\U00011136\U00011136,\U00011136\U00011136\U00011136",
        "-\U00011138.\U0001113bE-\U0001113d", "\U00011137\xf0"],
    8: ["\u200e\u2212\u06f3\u066b\u06f5", "\u06f1\u00d7\u06f1\u06f0^\u200e+\u06f2\u06f0",
        "\u2212\u06f3", "\u06f3\u200e\u2212", "\u06f1\u066c\u06f2\u06f3\u06f4"],
    9: ["\u22123,5", "1\u00d710^+20", "-2,5\u00d710^\u221207", "1 234 567,5", "3,5\u2212"],
    10: ["\u200e-3.5", "\u200f-3.5", "1E\u200e+20", "\u200e3.5", "-\u200e3.5"],
}
CALCULATIONS = [(0, 1, "3", "4", ""), (0, 1, "3", "4", "7"), (1, 2, "1", "1", "2"), (0, 1, "1E200", "1E200", "1"),
                (2, 1, "1.000,5", "2", "0"), (1, 1, "1,5", "2", "1"), (0, 0, "3", "4", "2"), (0, 2, "", "", "0.1"),
                (6, 2, "\u0661", "\u0661", "\u0662"), (5, 1, "1,00,000", "2", "0"), (8, 1, "\u2212\u06f3", "\u06f4", "0")]


def write(target, name, data):
    folder = os.path.join(BASE, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


for n, text in enumerate(TEXTS):
    for conventions in range(5):
        data = bytes([conventions]) + text.encode()
        write("fuzz_leading_number_value", f"seed{n:03d}_{conventions}", data)
        write("fuzz_is_number_text", f"seed{n:03d}_{conventions}", data)
for conventions, texts in LOCALE_TEXTS.items():
    for n, text in enumerate(texts):
        data = bytes([conventions]) + text.encode("utf-8", "surrogateescape")
        write("fuzz_leading_number_value", f"locale{conventions:02d}_{n}", data)
        write("fuzz_is_number_text", f"locale{conventions:02d}_{n}", data)
for n, value in enumerate(VALUES):
    for conventions in range(11):
        write("fuzz_number_to_text", f"seed{n:02d}_{conventions}", bytes([conventions]) + struct.pack("<d", value))
for n, (conventions, shape, a, b, r) in enumerate(CALCULATIONS):
    write("fuzz_calculation", f"seed{n:02d}", bytes([conventions, shape]) + b"\0".join(s.encode() for s in (a, b, r)))
