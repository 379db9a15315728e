// Decoding of the stored outline columns of the airfoil database.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace fw {

// A coordinate column that is not a JSON array of numbers.
class JsonCoordinatesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A coordinate column holding more values than its reader keeps.
class CoordinateCountError : public std::runtime_error {
public:
    explicit CoordinateCountError(std::size_t count);
    // How many values the column holds.
    std::size_t count() const noexcept { return count_; }

private:
    std::size_t count_;
};

// One JSON array of coordinates. Beyond standard JSON it accepts NaN, Infinity and -Infinity;
// elements may be numbers, true (1.0), false (0.0) or strings holding a number (white space around
// it allowed). A fraction or exponent beyond the double range reads as an infinity. Non-finite
// values pass; validation rejects them. Throws JsonCoordinatesError otherwise, and
// CoordinateCountError for a valid array of more than `max_values` elements, of which it keeps no
// more than that many in memory.
std::vector<double> decode_json_coordinates(std::string_view text, std::size_t max_values = SIZE_MAX);

}  // namespace fw
