// Decoding of the stored outline columns of the airfoil database.
#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

namespace fw {

// A coordinate column that is not a JSON array of numbers.
class JsonCoordinatesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One JSON array of coordinates. Beyond standard JSON it accepts NaN, Infinity and -Infinity;
// elements may be numbers, true (1.0), false (0.0) or strings holding a number (white space around
// it allowed). A fraction or exponent beyond the double range reads as an infinity. Non-finite
// values pass; validation rejects them. Throws JsonCoordinatesError otherwise.
std::vector<double> decode_json_coordinates(std::string_view text);

}  // namespace fw
