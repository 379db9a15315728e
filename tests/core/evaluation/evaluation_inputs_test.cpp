/*
 * Checks the path from typed evaluation inputs to the values used for calculation and for
 * recognising a changed input. Number texts go through a forgiving reader or a strict one, and
 * temperatures are also clamped before they reach the fluid formulas, whose results are turned
 * back into field texts. Form values, together with a Reynolds number and an angle, are rounded
 * into a signature that can be compared for equality. An XFOIL result is stored with such a
 * signature in a slot, which reports whether clearing it removed anything.
 */
#include "core/evaluation_inputs.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace fw {
namespace {

using testing::expect_error;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// The whole text must be one finite number after trimming and turning commas into points;
// otherwise the default comes back. So "1,5," fails as "1.5.", and 1e999, too large for a double,
// is refused like nan.
TEST(NumberFields, FloatOrDefault) {
    struct Case {
        const char* text;
        double default_value;
        double expected;
    };
    for (const Case& c : {
             Case{"", 1.0, 1.0},
             Case{"   ", 1.0, 1.0},
             Case{" 2,5 ", 1.0, 2.5},
             Case{"abc", 0.0, 0.0},
             Case{"1,234.5", 1.0, 1.0},  // both separators become points: no number
             Case{"1,5,", 7.0, 7.0},
             Case{"-3", 1.0, -3.0},
             Case{"1e1", 0.0, 10.0},
             Case{"nan", 4.0, 4.0},
             Case{"1e999", 4.0, 4.0},
         }) {
        EXPECT_EQ(parse_float_or_default(c.text, c.default_value), c.expected) << c.text;
    }
    // The default may also be given as text, which is then read as a number itself.
    EXPECT_EQ(parse_float_or_default("", std::string_view("50")), 50.0);
    EXPECT_EQ(parse_float_or_default("7", std::string_view("50")), 7.0);
}

// Blank means "not given" and yields no value, but unreadable text throws here instead of falling
// back. The message quotes the text after trimming and comma replacement, hence 1.2.3 for " 1,2,3
// ".
TEST(NumberFields, OptionalFloat) {
    EXPECT_EQ(parse_optional_float(""), std::nullopt);
    EXPECT_EQ(parse_optional_float("   "), std::nullopt);
    EXPECT_EQ(parse_optional_float("0,012"), 0.012);
    EXPECT_EQ(parse_optional_float(" -2 "), -2.0);
    expect_error([] { parse_optional_float("x"); }, "could not convert string to float: 'x'");
    expect_error([] { parse_optional_float(" 1,2,3 "); }, "could not convert string to float: '1.2.3'");
}

// Unreadable or blank text gives 20, while a readable number is forced into 1 to 40: 0 becomes 1
// and 55 becomes 40. Bad text and out-of-range numbers thus end differently.
TEST(Temperature, FieldReadsClampedWithDefault) {
    struct Case {
        const char* text;
        double expected;
    };
    for (const Case& c : {
             Case{"", 20.0},
             Case{"   ", 20.0},
             Case{"abc", 20.0},
             Case{"-", 20.0},
             Case{"25,5", 25.5},
             Case{" 37.5 ", 37.5},
             Case{"-5", 1.0},
             Case{"0", 1.0},
             Case{"55", 40.0},
             Case{"1e1", 10.0},
         }) {
        EXPECT_EQ(parse_temperature_c(c.text), c.expected) << c.text;
    }
    // NaN compares false with both limits, so its result depends on how the clamp is written; it
    // has to be the upper one. The fluid formulas are held to the same rule below.
    EXPECT_EQ(clamp_temperature_c(kNan), 40.0);
}

// The field is rewritten with the value actually used, after the default and the clamp: "45" comes
// back as 40, and 20.0 loses its needless zero.
TEST(Temperature, NormalisedText) {
    EXPECT_EQ(normalised_temperature_text("20.0"), "20");
    EXPECT_EQ(normalised_temperature_text("25,5"), "25.5");
    EXPECT_EQ(normalised_temperature_text("12.34567"), "12.3457");
    EXPECT_EQ(normalised_temperature_text(""), "20");
    EXPECT_EQ(normalised_temperature_text("-20"), "1");
    EXPECT_EQ(normalised_temperature_text("45"), "40");
}

// These are exact comparisons of doubles, so even reordering the arithmetic in the formula can
// change the last bits and fail the test.
TEST(Fluids, WaterFormulaBitForBit) {
    const FluidProperties water20 = compute_fluid_properties("water", 20.0);
    EXPECT_EQ(water20.density, 998.2336361398824);
    EXPECT_EQ(water20.viscosity, 0.001001748759408952);
    EXPECT_EQ(compute_fluid_properties("water", 4.0).density, 999.9999985022105);
}

TEST(Fluids, FieldTextsOfThePresets) {
    struct Case {
        const char* fluid;
        double temperature;
        const char* density;
        const char* viscosity;
    };
    // Texts carry six significant digits without trailing zeros: 998.23363... becomes 998.234, and
    // 999.9999985 at 4 degrees becomes 1000. Very small values switch to exponent form, as the
    // viscosity of air does.
    for (const Case& c : {
             Case{"water", 20.0, "998.234", "0.00100175"},
             Case{"air", 20.0, "1.20412", "1.81341e-05"},
             Case{"salt water", 20.0, "1025.23", "0.00112196"},
             Case{"water", 4.0, "1000", "0.0015471"},
             Case{"water", 40.0, "992.247", "0.000651428"},
             Case{"air", 1.0, "1.28757", "1.72102e-05"},
         }) {
        const FluidFieldTexts texts = fluid_field_texts(compute_fluid_properties(c.fluid, c.temperature));
        EXPECT_EQ(texts.density, c.density) << c.fluid << " " << c.temperature;
        EXPECT_EQ(texts.viscosity, c.viscosity) << c.fluid << " " << c.temperature;
    }
}

// The formulas clamp on their own, so a caller that skips the text reader still stays within 1 to
// 40 degrees. Results are compared with those at the limits, not with fixed numbers.
TEST(Fluids, TemperatureClampedInsideTheFormulas) {
    for (const char* fluid : {"air", "water", "salt water"}) {
        const FluidProperties at1 = compute_fluid_properties(fluid, 1.0);
        const FluidProperties at40 = compute_fluid_properties(fluid, 40.0);
        for (double t : {0.0, -5.0}) {
            EXPECT_EQ(compute_fluid_properties(fluid, t).density, at1.density) << fluid;
            EXPECT_EQ(compute_fluid_properties(fluid, t).viscosity, at1.viscosity) << fluid;
        }
        for (double t : {55.0, kNan}) {
            EXPECT_EQ(compute_fluid_properties(fluid, t).density, at40.density) << fluid;
            EXPECT_EQ(compute_fluid_properties(fluid, t).viscosity, at40.viscosity) << fluid;
        }
    }
}

// Names must match exactly, so "Water" with a capital is not water. Such names get one constant
// pair, which the three temperatures show to be independent of the temperature.
TEST(Fluids, OtherNamesTakeTheWaterPreset) {
    for (const char* fluid : {"custom", "Water", "", "oil"}) {
        for (double t : {1.0, 20.0, 40.0}) {
            const FluidProperties p = compute_fluid_properties(fluid, t);
            EXPECT_EQ(p.density, 997.0) << fluid;
            EXPECT_EQ(p.viscosity, 0.00089) << fluid;
        }
    }
}

TEST(Fluids, NamesAndFieldStates) {
    // Trims and lower-cases, which gives the spelling that the exact name checks below expect.
    EXPECT_EQ(fluid_name("  Salt Water "), "salt water");
    EXPECT_TRUE(is_preset_fluid("air"));
    EXPECT_FALSE(is_preset_fluid("custom"));
    EXPECT_FALSE(is_preset_fluid("Air"));
    // Being editable is not the opposite of being a preset: "oil" is neither. No texts are
    // returned for "custom" or "oil", which tells the caller to leave the fields as they are.
    EXPECT_TRUE(fluid_fields_editable("custom"));
    EXPECT_FALSE(fluid_fields_editable("water"));
    EXPECT_FALSE(fluid_fields_editable("oil"));  // disabled, and its texts are left alone
    EXPECT_EQ(preset_fluid_field_texts("oil", "20"), std::nullopt);
    EXPECT_EQ(preset_fluid_field_texts("custom", "20"), std::nullopt);
    EXPECT_EQ(preset_fluid_field_texts("salt water", "20"), (FluidFieldTexts{"1025.23", "0.00112196"}));
    // An unreadable temperature falls back to 20, so the texts equal those for water at 20
    // degrees.
    EXPECT_EQ(preset_fluid_field_texts("water", "abc"), (FluidFieldTexts{"998.234", "0.00100175"}));
}

// A library section that also has a NACA code filled in. Tests alter one field of it to see
// whether the signature notices.
FormValues form(double chord = 0.1) {
    FormValues v;
    v.source_kind = SectionSource::library;
    v.library_profile_name = "Clark Y";
    v.code = "2412";
    v.chord = chord;
    return v;
}

// Nothing is trimmed or filled in: an empty form keeps its empty names and zero chord, and "Clark
// Y " with a trailing blank counts as another profile.
TEST(Signature, TakesTheFormValuesAsStored) {
    const AeroSignature s = build_aero_signature(FormValues{}, 1.0, 2.0);
    EXPECT_EQ(s.source_kind, SectionSource::naca);
    EXPECT_EQ(s.code, "");
    EXPECT_EQ(s.library_profile_name, "");
    EXPECT_EQ(s.mode, SectionMode::flat);
    EXPECT_EQ(s.chord, 0.0);

    FormValues curved = form();
    curved.mode = SectionMode::curved;
    EXPECT_NE(build_aero_signature(curved, 1.0, 2.0), build_aero_signature(form(), 1.0, 2.0));

    FormValues padded = form();
    padded.library_profile_name = "Clark Y ";
    EXPECT_NE(build_aero_signature(padded, 1.0, 2.0), build_aero_signature(form(), 1.0, 2.0));
}

// Chord keeps 8 decimals, the angle 4 and the Reynolds number 3, so smaller differences do not
// count as changed input: 0.100000004 equals 0.1, but 0.100000006 becomes 0.10000001.
TEST(Signature, RoundsHalfToEven) {
    // Each helper varies one quantity and reads back only that field.
    const auto chord = [](double c) { return build_aero_signature(form(c), 0.0, 0.0).chord; };
    const auto reynolds = [](double re) { return build_aero_signature(form(), re, 0.0).reynolds; };
    const auto alpha = [](double a) { return build_aero_signature(form(), 0.0, a).alpha; };
    EXPECT_EQ(chord(0.100000004), chord(0.1));
    EXPECT_EQ(chord(0.100000004), 0.1);
    EXPECT_EQ(chord(0.100000006), 0.10000001);
    EXPECT_EQ(alpha(5.00004), alpha(5.0));
    EXPECT_EQ(alpha(5.00006), 5.0001);
    EXPECT_EQ(reynolds(250000.0004), reynolds(250000.0));
    EXPECT_EQ(reynolds(0.0625), 0.062);  // exact ties go to the even digit
    EXPECT_EQ(reynolds(0.1875), 0.188);
    // Rounding must work on the exact stored value. Multiplying 0.0125 by 1000 first would land on
    // 12.5, a false tie, and give 0.012; the angle 0.00005 below has the same trap.
    EXPECT_EQ(reynolds(0.0125), 0.013);  // the stored double lies just above the tie
    EXPECT_EQ(alpha(0.00005), 0.0001);
}

// An empty slot returns a null pointer, so get() must be checked before use. clear() returns true
// only if a result was held, which lets the caller show the status once per removed result.
TEST(OverrideSlot, ClearReportsOnlyAHeldResult) {
    XfoilOverrideSlot slot;
    EXPECT_EQ(slot.get(), nullptr);
    EXPECT_FALSE(slot.clear());
    slot.store({.signature = build_aero_signature(form(), 1e5, 2.0), .cl = 0.5, .cd = 0.01, .cm = -0.05});
    ASSERT_NE(slot.get(), nullptr);
    EXPECT_EQ(slot.get()->cl, 0.5);
    EXPECT_TRUE(slot.clear());
    EXPECT_FALSE(slot.clear());  // the second clear shows no status
    EXPECT_EQ(slot.get(), nullptr);
    EXPECT_EQ(kOverrideClearedStatus, "XFOIL override cleared (input changed)");
}

}  // namespace
}  // namespace fw
