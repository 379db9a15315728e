// Helpers shared by the geometry tests.
#pragma once

#include "core/number_text.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fw::testing {

// Every value rounded to `digits` decimals (half to even) equals the listed one exactly.
inline void expect_rounded(const std::vector<double>& actual, const std::vector<double>& expected, int digits = 6) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(round_half_even(actual[i], digits), expected[i]) << "index " << i << ": " << repr(actual[i]);
    }
}

// The call raises std::invalid_argument with exactly this message.
inline void expect_value_error(const std::function<void()>& call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

}  // namespace fw::testing
