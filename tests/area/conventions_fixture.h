// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the number rules' tests share: the locales they read and write in,
// and test names from the rows.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/area/test_locales.h"

namespace area::testing {

// A test name from the row's "why": letters and digits, the rest as '_'.
struct NameFromWhy {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string name;
        for (const char* p = info.param.why; *p; ++p) {
            const bool keep =
                (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9');
            name += keep ? *p : '_';
        }
        return name + "_" + std::to_string(info.index);
    }
};

}  // namespace area::testing
