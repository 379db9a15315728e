/*
 * Pins how an airfoil code and a Reynolds number turn into a complete set of model parameters. A
 * listed code is answered from its table buckets, another code of a family with anchors from an
 * entry derived from those anchors, and the rest, or any code when the library is switched off,
 * from an estimate. The tests check the tables first, then the lookup with its overrides, then the
 * blending and scaling steps beneath it, and the estimate last. They only read the shared tables,
 * so they can run in any order. Lists of expected numbers go through expect_values, which compares
 * six significant digits, while values that must pass through untouched are compared exactly.
 */
#include "core/airfoil_library.hpp"

#include "core/airfoil_library_internal.hpp"
#include "core/errors.hpp"
#include "core/number_text.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fw {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// Compared word for word with the thrown text, so a change of wording in the library has to be
// repeated here. Both the estimate and the family code are expected to report it.
const char* const NACA_MESSAGE = "NACA code must have 4 digits, for example 2412 or 0012.";

using Slot = std::optional<double> ModelParameters::*;

// Turns a key name into a pointer to member by a linear search of kModelKeys, so the tests can
// list names and still read the matching field of a parameter record. The names in the test tables
// must therefore be spelled as they are in kModelKeys.
Slot slot_named(std::string_view name) {
    for (const auto& key : kModelKeys) {
        if (key.name == name) return key.slot;
    }
    // A misspelt name marks the test as failed but does not stop it. The slot returned next only
    // gives the caller something valid to dereference; what it then reads has no meaning for the
    // test.
    ADD_FAILURE() << "no model key " << name;
    return &ModelParameters::cl_max;
}

// Expected values are published to six significant digits.
using Expected = std::vector<std::pair<const char*, double>>;

// Looks up each name through slot_named and compares the two numbers as text of six significant
// digits, so a listed -3.54333 accepts a computed -3.543333. Only the listed keys are checked;
// others in the record may hold anything. The where text is the only hint to which case failed.
void expect_values(const ModelParameters& p, const Expected& expected, const std::string& where) {
    for (const auto& [name, value] : expected) {
        const auto& actual = p.*slot_named(name);
        // The ASSERT guards the dereference of the optional below. It leaves only this helper, so
        // the remaining keys of the list go unchecked while the calling test carries on with its
        // next case.
        ASSERT_TRUE(actual.has_value()) << where << ": " << name << " absent";
        EXPECT_EQ(format_general(*actual, 6), format_general(value, 6)) << where << ": " << name;
    }
}

// Checks presence, not values. It is for records that have been completed: a table bucket may
// leave keys out, but a lookup result, a scaled bucket and a blended bucket must have these
// filled.
void expect_all_nineteen(const ModelParameters& p, const std::string& where) {
    for (const auto& key : kModelKeys) {
        // The two slope scales are the exception to completion. They stay absent unless the bucket
        // itself brings them, so requiring them here would fail for nearly all codes.
        if (key.slot == &ModelParameters::cl_alpha_neg_scale || key.slot == &ModelParameters::cl_alpha_pos_scale)
            continue;
        EXPECT_TRUE((p.*key.slot).has_value()) << where << ": " << key.name;
    }
}

// ---- reference tables ----

TEST(AeroTables, TenCodesWhoseBucketsChainFromZeroToInfinity) {
    // Codes are gathered in the table's own iteration order and compared with an ascending list at
    // the end, so the container has to iterate in sorted order.
    std::vector<std::string> codes;
    std::size_t total = 0;
    for (const auto& [code, entry] : AIRFOIL_DB) {
        codes.push_back(code);
        const auto& buckets = entry.re_buckets;
        total += buckets.size();
        std::vector<double> bounds;
        // Each upper limit must equal the next lower limit exactly, which rules out gaps and
        // overlaps between neighbours. The loop stops one short of the end, so bounds receives the
        // inner limits only: 200000 and 1000000 for "2412", without the infinite limit of its last
        // bucket.
        for (std::size_t i = 0; i + 1 < buckets.size(); ++i) {
            EXPECT_EQ(buckets[i].re_max, buckets[i + 1].re_min) << code;
            bounds.push_back(buckets[i].re_max);
        }
        EXPECT_EQ(buckets.front().re_min, 0.0) << code;
        EXPECT_EQ(buckets.back().re_max, INF) << code;
        const std::vector<double> expected_bounds = code == "4415" ? std::vector<double>{200000.0, 900000.0, 1150000.0}
                                                                   : std::vector<double>{200000.0, 1000000.0};
        EXPECT_EQ(bounds, expected_bounds) << code;
        for (const auto& b : buckets) {
            // These six keys must be in each table bucket. The other fifteen are optional and are
            // counted in the next test; together they make up the nineteen model keys and the two
            // slope scales.
            for (Slot s :
                 {&ModelParameters::cl_alpha_per_deg, &ModelParameters::alpha_zero_lift_deg, &ModelParameters::cl_max,
                  &ModelParameters::cd0_base, &ModelParameters::k_drag, &ModelParameters::alpha_stall_deg}) {
                EXPECT_TRUE((b.params.*s).has_value()) << code;
            }
        }
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"0008", "0012", "0015", "0020", "2412", "2414", "2415", "4412", "4415",
                                               "4418"}));
    // Nine codes have two inner limits and so three buckets, and "4415" has three limits and four
    // buckets: 9 * 3 + 4 = 31.
    EXPECT_EQ(total, 31u);
}

TEST(AeroTables, OptionalKeysAreHeldByExactlyTheirBuckets) {
    // How many of the 31 buckets hold each optional key: absent keys must stay absent, not 0.
    const std::pair<const char*, int> counts[] = {
        {"cl_alpha_neg_scale", 1},
        {"cl_alpha_pos_scale", 1},
        {"k_drag_neg", 11},
        {"k_drag_pos", 11},
        {"cl_cd_min", 13},
        {"drag_bucket_half_width", 13},
        {"drag_rise_linear", 13},
        {"drag_rise_linear_neg", 11},
        {"drag_rise_linear_pos", 11},
        {"pre_stall_curve_start", 7},
        {"pre_stall_curve_strength", 7},
        {"post_stall_decay_rate", 1},
        {"post_stall_min_cl_ratio", 1},
        {"stall_drag_factor", 1},
        {"stall_drag_exponent", 1},
    };
    // Counts presence over all buckets of all codes. A key stored as 0 instead of being left out
    // would raise its count, and would also stop the lookup from filling it with a default or with
    // the shared drag key.
    for (const auto& [name, count] : counts) {
        int held = 0;
        for (const auto& [code, entry] : AIRFOIL_DB) {
            for (const auto& b : entry.re_buckets) held += (b.params.*slot_named(name)).has_value() ? 1 : 0;
        }
        EXPECT_EQ(held, count) << name;
    }
    const auto& b2415 = AIRFOIL_DB.at("2415").re_buckets;
    // The second and third bucket of "2415" hold the shared drag rise without its signed versions,
    // in line with the counts of 13 and 11 above. SignedDragKeysFollowTheSharedKeysWhenAbsent
    // relies on the second one.
    for (int i : {1, 2}) {
        EXPECT_TRUE(b2415[i].params.drag_rise_linear.has_value());
        EXPECT_FALSE(b2415[i].params.k_drag_neg.has_value());
        EXPECT_FALSE(b2415[i].params.drag_rise_linear_pos.has_value());
    }
    // Values that break their family's pattern stand as published.
    EXPECT_EQ(AIRFOIL_DB.at("0012").re_buckets[2].params.alpha_zero_lift_deg, 0.1);
    EXPECT_EQ(AIRFOIL_DB.at("0015").re_buckets[1].params.alpha_zero_lift_deg, -0.75);
    EXPECT_EQ(AIRFOIL_DB.at("2414").re_buckets[0].params.alpha_zero_lift_deg, 0.75);
    EXPECT_EQ(AIRFOIL_DB.at("2414").re_buckets[0].params.k_drag_pos, 0.0001);
    EXPECT_EQ(AIRFOIL_DB.at("2415").re_buckets[0].params.k_drag_pos, 0.0002);
}

TEST(AeroTables, FamilyAnchors) {
    EXPECT_EQ(AIRFOIL_FAMILY_ANCHORS.size(), 3u);
    EXPECT_EQ(AIRFOIL_FAMILY_ANCHORS.at("00"), (std::vector<std::string>{"0008", "0012", "0015", "0020"}));
    EXPECT_EQ(AIRFOIL_FAMILY_ANCHORS.at("24"), (std::vector<std::string>{"2412", "2414", "2415"}));
    // "4418" is in the table but is not an anchor. Codes such as "4416" and "4417" are therefore
    // carried over from "4415" and not blended towards "4418".
    EXPECT_EQ(AIRFOIL_FAMILY_ANCHORS.at("44"), (std::vector<std::string>{"4412", "4415"}));
}

// ---- lookup ----

TEST(AeroLookup, BucketBoundsAreLowerInclusiveAndOutliersTakeTheLast) {
    struct Case {
        const char* code;
        double reynolds;
        double re_min;
    };
    // The lower limit serves as the fingerprint of the chosen bucket. A Reynolds number on a limit
    // belongs to the bucket that starts there, so 200000 selects the second one and 199999 would
    // still select the first. Negative numbers and NaN fit no range, and infinity is not below the
    // infinite upper limit of the last bucket, so all of them end up in the last bucket rather
    // than in an error.
    const Case cases[] = {
        {"2412", 0.0, 0.0},
        {"2412", 150000.0, 0.0},
        {"2412", 200000.0, 200000.0},
        {"2412", 999999.0, 200000.0},
        {"2412", 1000000.0, 1000000.0},
        {"4415", 900000.0, 900000.0},
        {"4415", 1149999.0, 900000.0},
        {"4415", 1150000.0, 1150000.0},
        {"2412", -1.0, 1000000.0},
        {"2412", NaN, 1000000.0},
        {"2412", INF, 1000000.0},
        {"4415", -INF, 1150000.0},
        {"2413", -5.0, 1000000.0},
        // Past the thickest anchor the derived entry keeps all four buckets of "4415"; between the
        // "44" anchors it has the three of "4412".
        {"4420", 900000.0, 900000.0},
        {"4420", 1150000.0, 1150000.0},
        {"4413", 900000.0, 200000.0},
        {"4413", 1150000.0, 1000000.0},
    };
    for (const auto& c : cases) {
        const auto p = get_airfoil_parameters(c.code, c.reynolds);
        EXPECT_EQ(p.re_min, c.re_min) << c.code << " at " << c.reynolds;
        EXPECT_EQ(p.source, "library");
    }
}

TEST(AeroLookup, ListedBucketIsCompletedWithDefaults) {
    const auto p = get_airfoil_parameters("2412", 150000.0);
    // The whole record is compared, so a key that is set without being listed here fails too, as a
    // slope scale would. The signed drag factors repeat k_drag, 0.016, because this bucket has
    // none of its own, while keys with no shared counterpart take fixed defaults such as 1.25 for
    // stall_drag_exponent.
    AirfoilParameters expected;
    expected.cl_alpha_per_deg = 0.095;
    expected.alpha_zero_lift_deg = -1.8;
    expected.cl_max = 1.1;
    expected.cd0_base = 0.017;
    expected.k_drag = 0.016;
    expected.cl_cd_min = 0.0;
    expected.drag_bucket_half_width = 0.0;
    expected.drag_rise_linear = 0.0;
    expected.k_drag_neg = 0.016;
    expected.k_drag_pos = 0.016;
    expected.drag_rise_linear_neg = 0.0;
    expected.drag_rise_linear_pos = 0.0;
    expected.pre_stall_curve_start = 1.0;
    expected.pre_stall_curve_strength = 0.0;
    expected.post_stall_decay_rate = 0.12;
    expected.post_stall_min_cl_ratio = 0.18;
    expected.stall_drag_factor = 0.015;
    expected.stall_drag_exponent = 1.25;
    expected.alpha_stall_deg = 11.0;
    expected.re_min = 0.0;
    expected.re_max = 200000.0;
    expected.source = "library";
    EXPECT_EQ(p, expected);
}

TEST(AeroLookup, SignedDragKeysFollowTheSharedKeysWhenAbsent) {
    // 500000 falls in the second bucket, which has a shared drag rise of 0.003 and no signed ones.
    // The signed keys must copy that 0.003; the plain default of 0.0, seen for "2412", applies
    // only when the shared key is absent as well.
    const auto p = get_airfoil_parameters("2415", 500000.0);
    expect_values(p,
                  {{"drag_rise_linear", 0.003},
                   {"drag_rise_linear_neg", 0.003},
                   {"drag_rise_linear_pos", 0.003},
                   {"k_drag_neg", 0.0138},
                   {"k_drag_pos", 0.0138},
                   {"cl_cd_min", 0.45}},
                  "2415");
}

TEST(AeroLookup, SlopeScalesOnlyWhereTheBucketHasThem) {
    const auto p = get_airfoil_parameters("2414", 100000.0);
    EXPECT_EQ(p.cl_alpha_neg_scale, 0.87);
    EXPECT_EQ(p.cl_alpha_pos_scale, 1.16);
    // Three ways to end up without scales: another bucket of the same code, an entry blended from
    // "2414" although that anchor's first bucket has them, and an estimate.
    const std::pair<const char*, double> without[] = {{"2414", 500000.0}, {"2413", 100000.0}, {"6409", 100000.0}};
    for (const auto& [code, reynolds] : without) {
        const auto other = get_airfoil_parameters(code, reynolds);
        EXPECT_FALSE(other.cl_alpha_neg_scale.has_value()) << code;
        EXPECT_FALSE(other.cl_alpha_pos_scale.has_value()) << code;
    }
}

TEST(AeroLookup, SourceOfTheParameters) {
    struct Case {
        const char* code;
        bool use_internal_library;
        const char* source;
    };
    // "library" covers listed codes and derived ones alike, so "2413" and "0010" report it
    // although neither is in the table. "fallback" appears for a family without anchors ("6409"),
    // for a lookup with the library switched off, and for a leading blank, which makes the first
    // two characters " 2" instead of "24".
    const Case cases[] = {
        {"2412", true, "library"},   {"4418", true, "library"},   {"2413", true, "library"},
        {"0010", true, "library"},   {"6409", true, "fallback"},  {"2412", false, "fallback"},
        {" 2412", true, "fallback"}, {"0006", false, "fallback"},
    };
    for (const auto& c : cases) {
        const auto p = get_airfoil_parameters(c.code, 500000.0, c.use_internal_library);
        EXPECT_EQ(p.source, c.source) << "'" << c.code << "'";
        // Bucket bounds only come with bucket parameters.
        EXPECT_EQ(p.re_min.has_value(), std::string(c.source) == "library") << c.code;
        EXPECT_EQ(p.re_max.has_value(), std::string(c.source) == "library") << c.code;
        expect_all_nineteen(p, c.code);
    }
    // "4418" is its own entry, not derived from the "44" anchors.
    EXPECT_EQ(get_airfoil_parameters("4418", 100000.0).cl_alpha_per_deg, 0.09);
    // A blank before a listed code leaves it to the estimate, which trims it.
    EXPECT_EQ(get_airfoil_parameters(" 2412", 500000.0), estimate_fallback_airfoil_parameters("2412", 500000.0));
}

TEST(AeroLookup, OverridesAreLimitedPerKey) {
    struct Case {
        std::optional<double> ParameterOverrides::*override_slot;
        Slot parameter;
        double value;
        double stored;
    };
    // The floors differ by key. The shared k_drag and cd0 stop at 0.0001 and cl_max at 0.1, while
    // the signed drag factors may go down to 0.0, so 0.00005 is kept for k_drag_neg. Fractions
    // such as pre_stall_curve_start are held between 0 and 1; cl_cd_min and alpha_zero_lift_deg
    // keep their negative values. A NaN given for cd0, k_drag or cl_max becomes the floor.
    const Case cases[] = {
        {&ParameterOverrides::cd0, &ModelParameters::cd0_base, 0.0, 0.0001},
        {&ParameterOverrides::cd0, &ModelParameters::cd0_base, 0.03, 0.03},
        {&ParameterOverrides::cd0, &ModelParameters::cd0_base, NaN, 0.0001},
        {&ParameterOverrides::k_drag, &ModelParameters::k_drag, -1.0, 0.0001},
        {&ParameterOverrides::k_drag, &ModelParameters::k_drag, NaN, 0.0001},
        {&ParameterOverrides::k_drag_neg, &ModelParameters::k_drag_neg, -1.0, 0.0},
        {&ParameterOverrides::k_drag_neg, &ModelParameters::k_drag_neg, 0.00005, 0.00005},
        {&ParameterOverrides::k_drag_pos, &ModelParameters::k_drag_pos, -1.0, 0.0},
        {&ParameterOverrides::cl_cd_min, &ModelParameters::cl_cd_min, -0.4, -0.4},
        {&ParameterOverrides::drag_bucket_half_width, &ModelParameters::drag_bucket_half_width, -0.1, 0.0},
        {&ParameterOverrides::drag_rise_linear, &ModelParameters::drag_rise_linear, -0.1, 0.0},
        {&ParameterOverrides::drag_rise_linear_neg, &ModelParameters::drag_rise_linear_neg, -0.1, 0.0},
        {&ParameterOverrides::drag_rise_linear_pos, &ModelParameters::drag_rise_linear_pos, -0.1, 0.0},
        {&ParameterOverrides::drag_rise_linear_pos, &ModelParameters::drag_rise_linear_pos, 0.02, 0.02},
        {&ParameterOverrides::pre_stall_curve_start, &ModelParameters::pre_stall_curve_start, 1.7, 1.0},
        {&ParameterOverrides::pre_stall_curve_start, &ModelParameters::pre_stall_curve_start, -0.2, 0.0},
        {&ParameterOverrides::pre_stall_curve_start, &ModelParameters::pre_stall_curve_start, 0.4, 0.4},
        {&ParameterOverrides::pre_stall_curve_strength, &ModelParameters::pre_stall_curve_strength, 1.2, 1.0},
        {&ParameterOverrides::post_stall_decay_rate, &ModelParameters::post_stall_decay_rate, -3.0, 0.0},
        {&ParameterOverrides::post_stall_decay_rate, &ModelParameters::post_stall_decay_rate, 3.0, 3.0},
        {&ParameterOverrides::post_stall_min_cl_ratio, &ModelParameters::post_stall_min_cl_ratio, 1.5, 1.0},
        {&ParameterOverrides::stall_drag_factor, &ModelParameters::stall_drag_factor, -1.0, 0.0},
        {&ParameterOverrides::stall_drag_exponent, &ModelParameters::stall_drag_exponent, -1.0, 0.0},
        {&ParameterOverrides::cl_max, &ModelParameters::cl_max, 0.05, 0.1},
        {&ParameterOverrides::cl_max, &ModelParameters::cl_max, 0.1, 0.1},
        {&ParameterOverrides::cl_max, &ModelParameters::cl_max, NaN, 0.1},
        {&ParameterOverrides::cl_max, &ModelParameters::cl_max, 2.5, 2.5},
        {&ParameterOverrides::alpha_zero_lift_deg, &ModelParameters::alpha_zero_lift_deg, -5.0, -5.0},
    };
    for (const auto& c : cases) {
        // One code is answered from the table and the other by the estimate, so the limits must
        // act the same way whatever the source of the other parameters is. Each pass sets a single
        // override on a fresh object, which keeps the cases apart.
        for (const char* code : {"2412", "6409"}) {
            ParameterOverrides overrides;
            overrides.*c.override_slot = c.value;
            const auto p = get_airfoil_parameters(code, 500000.0, true, overrides);
            EXPECT_EQ(p.*c.parameter, c.stored) << code << " value " << c.value;
        }
    }
}

// pre_stall_curve_start does have limits for ordinary numbers, 1.7 becoming 1.0, but NaN passes
// through them, unlike for cd0. Rewriting that limit with its comparison operands swapped could
// change this result. isnan is needed because NaN compares unequal to itself.
TEST(AeroLookup, UnboundedOverridesKeepNaN) {
    ParameterOverrides overrides;
    overrides.alpha_zero_lift_deg = NaN;
    overrides.pre_stall_curve_start = NaN;
    overrides.cl_cd_min = NaN;
    const auto p = get_airfoil_parameters("2412", 500000.0, true, overrides);
    EXPECT_TRUE(std::isnan(*p.alpha_zero_lift_deg));
    EXPECT_TRUE(std::isnan(*p.pre_stall_curve_start));
    EXPECT_TRUE(std::isnan(*p.cl_cd_min));
}

// The overrides have to take effect before absent signed keys are filled. For "2412" both signed
// factors then follow the overridden 0.02; filled earlier, they would keep the table's k_drag.
TEST(AeroLookup, OverriddenSharedDragFactorReachesOnlyAbsentSideKeys) {
    ParameterOverrides overrides;
    overrides.k_drag = 0.02;
    overrides.drag_rise_linear = 0.007;
    const auto plain = get_airfoil_parameters("2412", 500000.0, true, overrides);
    EXPECT_EQ(plain.k_drag, 0.02);
    EXPECT_EQ(plain.k_drag_neg, 0.02);
    EXPECT_EQ(plain.k_drag_pos, 0.02);
    EXPECT_EQ(plain.drag_rise_linear_neg, 0.007);
    EXPECT_EQ(plain.drag_rise_linear_pos, 0.007);

    // This bucket brings its own signed keys, so the shared overrides stop at the shared fields:
    // k_drag becomes 0.02 while k_drag_neg stays 0.0047 and drag_rise_linear_neg stays 0.0036
    // instead of 0.007. Changing a side takes an override for that side.
    const auto shaped = get_airfoil_parameters("4415", 500000.0, true, overrides);
    EXPECT_EQ(shaped.k_drag, 0.02);
    EXPECT_EQ(shaped.k_drag_neg, 0.0047);
    EXPECT_EQ(shaped.k_drag_pos, 0.0185);
    EXPECT_EQ(shaped.drag_rise_linear_neg, 0.0036);
}

// An override that is not set must be skipped, not read as zero. Zero would run into the floors
// and turn cl_max into 0.1, for example.
TEST(AeroLookup, UnsetOverridesChangeNothing) {
    EXPECT_EQ(get_airfoil_parameters("2412", 500000.0, true, ParameterOverrides{}),
              get_airfoil_parameters("2412", 500000.0));
}

TEST(AeroLookup, InvalidCodesThatReachTheEstimateOrTheFamilies) {
    struct Case {
        const char* code;
        bool use_internal_library;
    };
    // The codes fail on two routes. "64a9" has no family here and is rejected by the estimate,
    // while "241", "00ab" and "0012x" start with a known family and are rejected when the full
    // code is read. "24123" is sent to the estimate by switching the library off.
    const Case cases[] = {{"64a9", true},  {"241", true}, {"00ab", true},  {"00", true},
                          {"0012x", true}, {"", true},    {"24123", false}};
    // error_of yields the text "no error" when nothing is thrown, so the loop asks only for some
    // exception. The exact message is pinned for one code of each route below.
    for (const auto& c : cases) {
        EXPECT_NE(testing::error_of([&] { get_airfoil_parameters(c.code, 500000.0, c.use_internal_library); }),
                  "no error")
            << "'" << c.code << "'";
    }
    EXPECT_EQ(testing::error_of([] { get_airfoil_parameters("64a9", 500000.0); }), NACA_MESSAGE);
    EXPECT_EQ(testing::error_of([] { get_airfoil_parameters("0012x", 500000.0); }), NACA_MESSAGE);
}

// ---- entries between family anchors ----

TEST(AeroInterpolation, ThicknessBetweenAnchorsBlendsTheNeighbours) {
    // The weight is the position of the thickness between the two anchors: (13 - 12) / (15 - 12) =
    // 1/3. Both anchors are first scaled to "4413" and the results are then blended, so the values
    // are not plain averages of the table rows.
    const auto entry = build_interpolated_airfoil_entry("4413");
    ASSERT_TRUE(entry.has_value());
    const auto& buckets = entry->re_buckets;
    ASSERT_EQ(buckets.size(), 3u);  // as many as the thinner "4412"; the fourth of "4415" is dropped
    EXPECT_EQ(buckets[1].re_min, 200000.0);
    EXPECT_EQ(buckets[2].re_min, 1000000.0);
    EXPECT_EQ(buckets[2].re_max, INF);
    expect_values(buckets[1].params,
                  {{"cl_alpha_per_deg", 0.0996},
                   {"alpha_zero_lift_deg", -3.54333},
                   {"cl_max", 1.38667},
                   {"cd0_base", 0.0124004},
                   {"alpha_stall_deg", 14.2}},
                  "4413 bucket 2");
    // The third bucket blends the third of "4415" (900000 to 1150000), not its fourth.
    expect_values(buckets[2].params, {{"cl_alpha_per_deg", 0.101233}}, "4413 bucket 3");
    for (const auto& b : buckets) expect_all_nineteen(b.params, "4413");

    // Here the weight is (10 - 8) / (12 - 8) = 0.5.
    const auto e0010 = build_interpolated_airfoil_entry("0010");
    ASSERT_TRUE(e0010.has_value());
    expect_values(e0010->re_buckets[0].params,
                  {{"cl_alpha_per_deg", 0.096}, {"cl_max", 0.945}, {"alpha_stall_deg", 9.5}, {"cd0_base", 0.0187024}},
                  "0010");

    // Weights 1/3 and 0.2, seen on the lift slope of the first bucket.
    expect_values(build_interpolated_airfoil_entry("0013")->re_buckets[0].params, {{"cl_alpha_per_deg", 0.0963333}},
                  "0013");
    expect_values(build_interpolated_airfoil_entry("0016")->re_buckets[0].params, {{"cl_alpha_per_deg", 0.0946}},
                  "0016");
}

TEST(AeroInterpolation, BlendedBucketsCarryNoSlopeScales) {
    // The first bucket of "2414" has both slope scales, so their absence shows that blending drops
    // them even when an anchor supplies them.
    const auto entry = build_interpolated_airfoil_entry("2413");
    ASSERT_TRUE(entry.has_value());
    EXPECT_FALSE(entry->re_buckets[0].params.cl_alpha_neg_scale.has_value());
    EXPECT_FALSE(entry->re_buckets[0].params.cl_alpha_pos_scale.has_value());
    // Halfway between "2412" and "2414" carried over to "2413".
    const auto low = detail::build_scaled_family_buckets("2412", "2413");
    const auto high = detail::build_scaled_family_buckets("2414", "2413");
    // The comparison is exact, so the formula is written in the form low + (high - low) * weight.
    // An equivalent form such as low * 0.5 + high * 0.5 could differ in the last bit.
    EXPECT_EQ(*entry->re_buckets[0].params.cl_max,
              *low[0].params.cl_max + (*high[0].params.cl_max - *low[0].params.cl_max) * 0.5);
}

TEST(AeroInterpolation, AtOrBeyondTheEndsTheNearestAnchorIsCarriedOver) {
    const std::pair<const char*, const char*> cases[] = {
        {"0006", "0008"}, {"0000", "0008"}, {"0008", "0008"}, {"0025", "0020"}, {"2410", "2412"}, {"2418", "2415"},
        {"4416", "4415"}, {"4417", "4415"}, {"4419", "4415"}, {"4420", "4415"}, {"4499", "4415"},
    };
    for (const auto& [code, anchor] : cases) {
        // A listed code comes back as its table entry, where optional keys may still be absent, so
        // it cannot be compared with completed, scaled buckets. This passes over "0008".
        if (AIRFOIL_DB.count(code)) continue;
        const auto entry = build_interpolated_airfoil_entry(code);
        ASSERT_TRUE(entry.has_value()) << code;
        EXPECT_EQ(entry->re_buckets, detail::build_scaled_family_buckets(anchor, code)) << code;
    }
    // "4418" is listed, so it is handed out as it stands.
    EXPECT_EQ(build_interpolated_airfoil_entry("4418")->re_buckets, AIRFOIL_DB.at("4418").re_buckets);
}

// The family is the first two characters, and one without anchors gives an empty result instead of
// an exception; this is what lets the lookup go on to the estimate. Codes too short to have a
// family are treated the same way.
TEST(AeroInterpolation, OtherFamiliesGetNoEntry) {
    for (const char* code : {"6409", "2312", "0", "", " 2412", "4312"}) {
        EXPECT_FALSE(build_interpolated_airfoil_entry(code).has_value()) << "'" << code << "'";
    }
}

TEST(AeroInterpolation, TrailingBlankMakesAListedCodeADerivedOne) {
    // With the blank the code no longer equals the table key, but its family is still "24" and its
    // thickness still reads as 12. It is thus carried over from "2412" to itself.
    const auto entry = build_interpolated_airfoil_entry("2412 ");
    ASSERT_TRUE(entry.has_value());
    const auto& table = AIRFOIL_DB.at("2412").re_buckets;
    ASSERT_EQ(entry->re_buckets.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& got = entry->re_buckets[i];
        EXPECT_EQ(got.re_min, table[i].re_min);
        for (Slot s : {&ModelParameters::cl_alpha_per_deg, &ModelParameters::cl_max, &ModelParameters::cd0_base,
                       &ModelParameters::k_drag, &ModelParameters::alpha_stall_deg}) {
            // Scaling by a thickness difference of zero should give the table values back, but the
            // arithmetic may touch the last bits, hence the tolerance of a few units in the last
            // place. What does differ from the table is that absent keys are now filled.
            EXPECT_DOUBLE_EQ(*(got.params.*s), *(table[i].params.*s));
        }
        expect_all_nineteen(got.params, "2412 with a blank");
    }
}

TEST(AeroInterpolation, UnreadableThicknessIsAValueError) {
    // All of these start with a family that has anchors, so the thickness must be read, and
    // failing to read it throws. An empty result here would quietly send a malformed code on to
    // the estimate.
    for (const char* code : {"00ab", "00", "24", "001", "00-5", "0012x"}) {
        EXPECT_NE(testing::error_of([&] { build_interpolated_airfoil_entry(code); }), "no error") << code;
    }
    EXPECT_EQ(testing::error_of([] { build_interpolated_airfoil_entry("001"); }), NACA_MESSAGE);
}

TEST(AeroInterpolation, PairBlendCountsAbsentKeysAsZero) {
    // The range comes from the first bucket alone. With weight 0.5, cd0_base is 0 + (0.02 - 0) *
    // 0.5 = 0.01 and cl_max is 1 + (0 - 1) * 0.5 = 0.5. A key absent on both sides becomes 0.0,
    // not its usual default, so the inputs should already be completed, as scaled buckets are. The
    // slope scales are dropped although both sides have them.
    ReynoldsBucket low{.re_min = 5.0, .re_max = 7.0, .params = {.cl_alpha_neg_scale = 2.0, .cl_max = 1.0}};
    ReynoldsBucket high{.re_min = 1.0, .re_max = 2.0, .params = {.cl_alpha_neg_scale = 3.0, .cd0_base = 0.02}};
    const auto r = detail::interpolate_bucket_pair(low, high, 0.5);
    EXPECT_EQ(r.re_min, 5.0);
    EXPECT_EQ(r.re_max, 7.0);
    EXPECT_EQ(r.params.cd0_base, 0.01);
    EXPECT_EQ(r.params.cl_max, 0.5);
    EXPECT_EQ(r.params.stall_drag_exponent, 0.0);
    EXPECT_FALSE(r.params.cl_alpha_neg_scale.has_value());
    expect_all_nineteen(r.params, "pair");
}

// ---- scaled family buckets ----

TEST(AeroScaledBuckets, PublishedCarryOvers) {
    struct Case {
        const char* base;
        const char* target;
        std::size_t bucket;
        Expected values;
    };
    // bucket counts from zero, while the failure text counts from one. A code carried over to
    // itself shows the defaults without any scaling, and "2414" keeps its slope scales, which only
    // blending removes. In the "0020" to "0024" row the signed factors are 1.03 times the scaled
    // k_drag: 0.01957 * 1.03 = 0.0201571.
    const Case cases[] = {
        {"0012",
         "0012",
         2,
         {{"cd0_base", 0.008}, {"k_drag", 0.01}, {"k_drag_neg", 0.0054}, {"k_drag_pos", 0.0054}, {"cl_cd_min", 0.15}}},
        {"0012",
         "0012",
         0,
         {{"k_drag", 0.016},
          {"k_drag_neg", 0.016},
          {"k_drag_pos", 0.016},
          {"cl_cd_min", 0.0},
          {"drag_bucket_half_width", 0.0},
          {"drag_rise_linear", 0.0},
          {"drag_rise_linear_neg", 0.0},
          {"drag_rise_linear_pos", 0.0},
          {"pre_stall_curve_start", 1.0},
          {"pre_stall_curve_strength", 0.0},
          {"post_stall_decay_rate", 0.12},
          {"post_stall_min_cl_ratio", 0.18},
          {"stall_drag_factor", 0.015},
          {"stall_drag_exponent", 1.25}}},
        {"0012", "0012", 1, {{"k_drag", 0.014}, {"k_drag_neg", 0.014}, {"k_drag_pos", 0.014}, {"cl_cd_min", 0.0}}},
        {"2414",
         "2414",
         0,
         {{"cl_alpha_neg_scale", 0.87}, {"cl_alpha_pos_scale", 1.16}, {"k_drag", 0.01}, {"k_drag_pos", 0.0001}}},
        {"0008",
         "0006",
         0,
         {{"cl_alpha_per_deg", 0.0952},
          {"cl_max", 0.92},
          {"cd0_base", 0.0172024},
          {"k_drag", 0.0144375},
          {"k_drag_neg", 0.01389609375},
          {"k_drag_pos", 0.01389609375},
          {"cl_cd_min", -0.016},
          {"drag_bucket_half_width", 0.0},
          {"stall_drag_factor", 0.015},
          {"alpha_stall_deg", 8.0}}},
        {"0020",
         "0024",
         0,
         {{"cl_alpha_per_deg", 0.0926},
          {"cl_max", 0.9},
          {"cd0_base", 0.0244096},
          {"k_drag", 0.01957},
          {"k_drag_neg", 0.0201571},
          {"k_drag_pos", 0.0201571},
          {"cl_cd_min", -0.032},
          {"drag_bucket_half_width", 0.04},
          {"stall_drag_factor", 0.0158},
          {"alpha_stall_deg", 11.8}}},
        {"4415",
         "4418",
         1,
         {{"alpha_stall_deg", 18.0},
          {"cd0_base", 0.008},
          {"pre_stall_curve_start", 0.62},
          {"pre_stall_curve_strength", 0.55}}},
        {"0012",
         "2315",
         0,
         {{"alpha_zero_lift_deg", -1.94},
          {"cl_max", 1.155},
          {"cl_cd_min", 0.176},
          {"drag_bucket_half_width", 0.06},
          {"drag_rise_linear", 0.0004},
          {"drag_rise_linear_neg", 0.0006},
          {"drag_rise_linear_pos", 0.0008},
          {"pre_stall_curve_start", 0.99},
          {"pre_stall_curve_strength", 0.012},
          {"post_stall_decay_rate", 0.116},
          {"post_stall_min_cl_ratio", 0.196},
          {"stall_drag_factor", 0.0156},
          {"alpha_stall_deg", 11.8}}},
        {"0012", "2315", 2, {{"drag_rise_linear_neg", 0.0002}}},
        {"4412",
         "2412",
         0,
         {{"alpha_zero_lift_deg", -1.3},
          {"cl_max", 0.95},
          {"cl_cd_min", -0.2},
          {"drag_bucket_half_width", 0.0},
          {"alpha_stall_deg", 9.1}}},
        // The slope's range at both ends (raw 0.1082 and 0.0851) and the upper end of cl_max (raw 2.1).
        {"0012", "0000", 2, {{"cl_alpha_per_deg", 0.108}}},
        {"0020", "0099", 0, {{"cl_alpha_per_deg", 0.088}}},
        {"4412", "9412", 2, {{"cl_max", 1.9}}},
    };
    // The last three rows show the order of scaling and limiting. The slope drops by 0.0001 per
    // percent of thickness: "0020" carried to "0024" has 0.0926, so 75 percent further, at "0099",
    // it would be 0.0851 and is raised to 0.088.
    for (const auto& c : cases) {
        const auto buckets = detail::build_scaled_family_buckets(c.base, c.target);
        const auto& table = AIRFOIL_DB.at(c.base).re_buckets;
        // Carrying over keeps the number of buckets and their Reynolds limits and changes only the
        // parameters. The ASSERT also protects the indexing of both lists in the loop below.
        ASSERT_EQ(buckets.size(), table.size());
        for (std::size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(buckets[i].re_min, table[i].re_min);
            EXPECT_EQ(buckets[i].re_max, table[i].re_max);
            expect_all_nineteen(buckets[i].params, c.base);
        }
        expect_values(buckets[c.bucket].params, c.values,
                      std::string(c.base) + "->" + c.target + " bucket " + std::to_string(c.bucket + 1));
    }
}

TEST(AeroScaledBuckets, SameFamilyKeepsTheZeroLiftAngleUpToTheRoundingOfTheCamberTerms) {
    const auto buckets = detail::build_scaled_family_buckets("2412", "2418");
    const auto& table = AIRFOIL_DB.at("2412").re_buckets;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Both codes share their first two digits, so the camber terms cancel and a change of
        // thickness alone must leave the angle bit for bit as it was.
        EXPECT_EQ(buckets[i].params.alpha_zero_lift_deg, table[i].params.alpha_zero_lift_deg);
    }
    // For p = 0 the term 0.8 * 0.4 is added and then subtracted, left to right: 0.1 does not survive
    // that exactly.
    EXPECT_EQ(detail::build_scaled_family_buckets("0012", "0010")[2].params.alpha_zero_lift_deg, 0.09999999999999998);
}

TEST(AeroScaledBuckets, Failures) {
    // The base must be a table key exactly as written. "0010" can be derived but is not listed,
    // and " 0012" can be parsed but its blank is not removed for the table search. The error text
    // is the key in single quotes.
    EXPECT_EQ(testing::error_of<KeyError>([] { detail::build_scaled_family_buckets("0010", "0010"); }), "'0010'");
    EXPECT_EQ(testing::error_of<KeyError>([] { detail::build_scaled_family_buckets(" 0012", "0010"); }), "' 0012'");
    // Both codes are parsed before the table is consulted.
    EXPECT_EQ(testing::error_of([] { detail::build_scaled_family_buckets("0010", "00x0"); }), NACA_MESSAGE);
    // "12" is not in the table either, so getting the code message instead of a KeyError shows
    // that parsing comes first for the base as well.
    EXPECT_EQ(testing::error_of([] { detail::build_scaled_family_buckets("12", "0012"); }), NACA_MESSAGE);
}

// ---- fallback estimate ----

TEST(AeroFallback, PublishedEstimates) {
    struct Case {
        const char* code;
        double reynolds;
        std::vector<double> values;  // the nineteen model keys in record order
    };
    // The names pair with the values of each case by position only. A value inserted or left out
    // shifts all that follow, and a list longer than this one would read past its end.
    const char* const keys[] = {"cl_alpha_per_deg",
                                "alpha_zero_lift_deg",
                                "cl_max",
                                "cd0_base",
                                "k_drag",
                                "k_drag_neg",
                                "k_drag_pos",
                                "cl_cd_min",
                                "drag_bucket_half_width",
                                "drag_rise_linear",
                                "drag_rise_linear_neg",
                                "drag_rise_linear_pos",
                                "pre_stall_curve_start",
                                "pre_stall_curve_strength",
                                "post_stall_decay_rate",
                                "post_stall_min_cl_ratio",
                                "stall_drag_factor",
                                "stall_drag_exponent",
                                "alpha_stall_deg"};
    // The Reynolds numbers cover both ends and the range between. The Reynolds factor runs from 0
    // at 100000 to 1 at ten million on a log scale, so 300000 gives (5.4771 - 5) / 2 = 0.2386. For
    // "2012" that adds 0.004 * 0.2386 = 0.000954 to a slope of 0.104, hence 0.104954.
    const Case cases[] = {
        {"6409",
         50000.0,
         {0.1015, -5.1, 1.54, 0.018304, 0.0152, 0.0182096, 0.012312, 0.702, 0.168, 0.0109, 0.0092432, 0.0116848, 0.7,
          0.39, 0.12, 0.1848, 0.025, 1.25, 12.7}},
        {"2012",
         300000.0,
         {0.104954, -1.7, 1.25964, 0.0166846, 0.0148458, 0.0173102, 0.0129158, 0.282941, 0.0934576, 0.00791439,
          0.00645815, 0.00810434, 0.796144, 0.253856, 0.110458, 0.1816, 0.0226144, 1.25, 13.2157}},
        {"9930",
         20000000.0,
         {0.093, -8.05, 1.79, 0.01405, 0.0154, 0.0188188, 0.011781, 0.9, 0.252, 0.00135, 0.0011772, 0.0014958, 0.51,
          0.61, 0.08, 0.2052, 0.0204, 1.25, 18.0}},
        {"0012",
         1000000.0,
         {0.106, 0.0, 1.125, 0.015016, 0.0138, 0.01587, 0.01242, 0.09, 0.047, 0.005, 0.004, 0.005, 0.83, 0.2, 0.1, 0.18,
          0.02, 1.25, 13.1}},
    };
    for (const auto& c : cases) {
        const auto p = estimate_fallback_airfoil_parameters(c.code, c.reynolds);
        Expected expected;
        for (std::size_t i = 0; i < c.values.size(); ++i) expected.emplace_back(keys[i], c.values[i]);
        expect_values(p, expected, c.code);
        EXPECT_EQ(p.source, "fallback");
        EXPECT_FALSE(p.re_min.has_value());
        EXPECT_FALSE(p.re_max.has_value());
        EXPECT_FALSE(p.cl_alpha_neg_scale.has_value());
        EXPECT_FALSE(p.cl_alpha_pos_scale.has_value());
        // The lookup adds nothing to a complete estimate.
        EXPECT_EQ(get_airfoil_parameters(c.code, c.reynolds, false), p);
    }
}

TEST(AeroFallback, CamberTermsAndBounds) {
    struct Case {
        const char* code;
        double reynolds;
        Expected values;
    };
    // The first digit is the camber in percent, the second its position in tenths of the chord.
    // "0612" gives -0.8 * (0.6 - 0.4) = -0.16, and "0412" sits at the reference position and gives
    // 0. A second digit of 0 adds no position term, so "2012" has only its camber part, 2 * -0.85
    // = -1.7. Carrying over, in contrast, does count a position of 0.
    const Case cases[] = {
        {"0612", 500000.0, {{"alpha_zero_lift_deg", -0.16}}},
        {"0412", 500000.0, {{"alpha_zero_lift_deg", 0.0}}},
        {"2012", 500000.0, {{"alpha_zero_lift_deg", -1.7}}},
        {"0006", 100000.0, {{"cl_max", 0.9}, {"cl_cd_min", 0.0}}},
        // The slope is bounded before its Reynolds term is added: raw 0.0807 is raised to 0.088 first.
        {"6440", 50000.0, {{"cl_alpha_per_deg", 0.088}}},
        {"6440", 1000000.0, {{"cl_alpha_per_deg", 0.09}}},
        {"6440", 10000000.0, {{"cl_alpha_per_deg", 0.092}}},
    };
    for (const auto& c : cases)
        expect_values(estimate_fallback_airfoil_parameters(c.code, c.reynolds), c.values, c.code);
}

TEST(AeroFallback, ReynoldsEntersOnALogScaleBetweenItsEnds) {
    const auto at = [](double re) { return estimate_fallback_airfoil_parameters("2412", re); };
    // Whatever lies at or below 100000 shares one estimate, including zero and negative numbers,
    // whose logarithm is not usable, and NaN. Whole records are compared, so no parameter may
    // depend on Reynolds outside the two ends.
    for (double low : {50000.0, 100000.0, -1.0, 0.0, NaN}) EXPECT_EQ(at(low), at(20000.0)) << low;
    for (double high : {1e7, 1e9, INF}) EXPECT_EQ(at(high), at(2e7)) << high;
    // re_factor 0.5 at one million: half of the slope's Reynolds term.
    EXPECT_NEAR(*at(1e6).cl_alpha_per_deg - *at(1e5).cl_alpha_per_deg, 0.002, 1e-15);
}

TEST(AeroFallback, CodeIsTrimmedAndChecked) {
    // The estimate removes blanks on both sides before it checks the code, so a padded code is
    // accepted here although it misses the table.
    EXPECT_EQ(estimate_fallback_airfoil_parameters(" 6409 ", 300000.0),
              estimate_fallback_airfoil_parameters("6409", 300000.0));
    EXPECT_EQ(testing::error_of([] { estimate_fallback_airfoil_parameters("64a9", 300000.0); }), NACA_MESSAGE);
}

}  // namespace
}  // namespace fw
