// Steps of the derivation of table entries for unlisted codes of an anchored family; used by
// build_interpolated_airfoil_entry and visible here so that they can be checked on their own.
#pragma once

#include "core/airfoil_library.hpp"

#include <string_view>
#include <vector>

namespace fw::detail {

// The buckets of the listed base_code carried over to target_code by fixed corrections for the
// differences in thickness, camber and camber position; every model key is set in each bucket.
// KeyError naming base_code when the table lacks it; value error for an invalid code.
std::vector<ReynoldsBucket> build_scaled_family_buckets(std::string_view base_code, std::string_view target_code);

// low_bucket's Reynolds bounds with the nineteen model keys blended linearly toward high_bucket
// (an absent key counts as 0.0); the slope scales are not carried.
ReynoldsBucket interpolate_bucket_pair(const ReynoldsBucket& low_bucket, const ReynoldsBucket& high_bucket,
                                       double blend);

}  // namespace fw::detail
