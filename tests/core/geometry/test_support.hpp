// Helpers shared by the geometry tests, beside the common ones of support/test_support.hpp.
#pragma once

#include "core/number_text.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace fw::testing {

// Every value rounded to `digits` decimals (half to even) equals the listed one exactly.
inline void expect_rounded(const std::vector<double>& actual, const std::vector<double>& expected, int digits = 6) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(round_half_even(actual[i], digits), expected[i]) << "index " << i << ": " << repr(actual[i]);
    }
}

}  // namespace fw::testing
