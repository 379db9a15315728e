// Display units and the read-out texts.
#include "core/evaluation_readouts.hpp"
#include "core/evaluation_units.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace fw {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Rounds to two decimals, then strips trailing zeros and a bare point: 50.0 / 3.6 is 13.888...,
// shown as 13.89, while 0.001 becomes 0.00 and ends as 0.
TEST(SpeedText, TwoDecimalsWithoutTrailingZeros) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : {
             Case{50.0 / 3.6, "13.89"}, Case{50.0, "50"}, Case{10.5, "10.5"}, Case{100.0, "100"}, Case{0.0, "0"},
             Case{12.3456, "12.35"}, Case{0.001, "0"}, Case{0.125, "0.12"},  // exact tie: to even
         }) {
        EXPECT_EQ(speed_display_text(c.value), c.text) << c.value;
    }
    // Reading back trims blanks and takes a comma as the decimal point. Empty or unreadable text
    // gives 50 instead of an error.
    EXPECT_EQ(read_velocity_display_value(" 13,5 "), 13.5);
    EXPECT_EQ(read_velocity_display_value(""), 50.0);
    EXPECT_EQ(read_velocity_display_value("fast"), 50.0);
}

// Sets only the speed text. The other fields keep their defaults, which the tests below count on
// to be km/h with the Metric preset.
UnitSelection metric(const char* velocity = "50") {
    return {.velocity_text = velocity};
}

// Sets speed_unit but leaves last_speed_unit alone, because the conversion needs the old unit to
// know what the text was measured in. The argument is a copy, so the caller's selection stays as
// it was.
UnitSelection choose_speed_unit(UnitSelection units, const char* unit) {
    units.speed_unit = unit;
    return change_speed_unit(units);
}

// The number in the field changes so that the speed stays the same: 50 km/h becomes 13.89 m/s,
// 31.07 mph or 27 kn. The preset name is worked out again from the new pair of units.
TEST(SpeedUnitChange, ConvertsThePhysicalSpeed) {
    struct Case {
        const char* from_text;
        const char* to_unit;
        const char* text;
        const char* preset;
    };
    // Most rows end as Custom because the force unit is still kg, which no preset pairs with m/s,
    // mph or kn. Choosing km/h again still rewrites the text to two decimals, so 12.3456 turns
    // into 12.35.
    for (const Case& c : {
             Case{"50", "m/s", "13.89", "Custom"}, Case{"50", "mph", "31.07", "Custom"},
             Case{"50", "kn", "27", "Custom"},
             Case{"300", "kn", "161.99", "Custom"},  // above the knot slider's end; nothing clamps it
             Case{"", "m/s", "13.89", "Custom"},     // blank reads as 50 km/h
             Case{"12.3456", "km/h", "12.35", "Metric"}, Case{"0.001", "km/h", "0", "Metric"},
             Case{"50", "furlong", "50", "Custom"},  // an unlisted unit converts as km/h
         }) {
        const UnitSelection after = choose_speed_unit(metric(c.from_text), c.to_unit);
        EXPECT_EQ(after.velocity_text, c.text) << c.from_text << " -> " << c.to_unit;
        EXPECT_EQ(after.preset, c.preset) << c.to_unit;
        // The new unit must be remembered even when it is unlisted; otherwise the next change
        // would convert from the wrong one.
        EXPECT_EQ(after.last_speed_unit, c.to_unit);
    }
    const UnitSelection ms = choose_speed_unit(metric(), "m/s");
    EXPECT_EQ(choose_speed_unit(ms, "km/h").velocity_text, "50");  // 13.89 m/s is 50.004 km/h
    // The text typed after a change is what the next one converts: 13,5 m/s times 3.6 gives 48.6,
    // written with a point.
    UnitSelection comma = choose_speed_unit(metric(), "m/s");
    comma.velocity_text = "13,5";
    EXPECT_EQ(choose_speed_unit(comma, "km/h").velocity_text, "48.6");
}

TEST(UnitPresets, ApplyDetectAndForceUnit) {
    const UnitSelection imperial = apply_unit_preset(metric(), "Imperial");
    // Fields in order: speed unit, force unit, preset, speed text, last speed unit. A preset sets
    // both units and converts the speed in one step.
    EXPECT_EQ(imperial, (UnitSelection{"mph", "lb", "Imperial", "31.07", "mph"}));

    const UnitSelection start = apply_unit_preset(metric(), "Imperial", false);
    EXPECT_EQ(start.velocity_text, "50");  // the start-up choice never converts
    EXPECT_EQ(start.speed_unit, "mph");

    // Newtons with km/h match no preset, so the name falls to Custom; adding knots completes the
    // Marine/Aero pair. The name therefore depends on both units, not on the last choice.
    UnitSelection newton = metric();
    newton.force_unit = "N";
    newton = change_force_unit(newton);
    EXPECT_EQ(newton.preset, "Custom");
    EXPECT_EQ(choose_speed_unit(newton, "kn").preset, "Marine/Aero");

    UnitSelection custom = metric();
    custom.preset = "Custom";
    EXPECT_EQ(apply_unit_preset(custom, "Custom"), metric());  // no unit or speed change: shows Metric

    // Blanks around a unit are ignored but case counts, so KM/H is not km/h. Empty units are not
    // replaced by defaults here, unlike in the labels below.
    EXPECT_EQ(detect_unit_preset(" kn ", "N"), "Marine/Aero");
    EXPECT_EQ(detect_unit_preset("KM/H", "kg"), "Custom");
    EXPECT_EQ(detect_unit_preset("", ""), "Custom");
}

// The third argument is the lift label now on screen. Its word is kept, whatever its case or
// leading blanks, while its old unit is dropped: "Lift [kg]" with N gives "Lift [N]". Blank units
// are labelled km/h and kg, unlisted ones as typed.
TEST(UnitLabels, SuffixesAndTheLiftWord) {
    EXPECT_EQ(unit_labels("m/s", "N", "Lift [kg]"), (UnitLabels{"Velocity [m/s]", "Lift [N]", "Drag [N]"}));
    EXPECT_EQ(unit_labels(" ", "", " DOWNFORCE [kg]"), (UnitLabels{"Velocity [km/h]", "Downforce [kg]", "Drag [kg]"}));
    EXPECT_EQ(unit_labels("furlong", "stone", "x").velocity, "Velocity [furlong]");
}

TEST(SpeedSlider, RowOfTheUnit) {
    const SpeedSliderLimits ms = speed_slider_limits_for(" m/s ");
    EXPECT_EQ(ms.minimum, 0.5);
    EXPECT_EQ(ms.maximum, 85.0);
    EXPECT_EQ(ms.step, 0.1);
    // Unlisted and blank units both get the row that ends at 300.
    EXPECT_EQ(speed_slider_limits_for("furlong").maximum, 300.0);
    EXPECT_EQ(speed_slider_limits_for("").maximum, 300.0);
    EXPECT_EQ(speed_slider_limits_for("kn").maximum, 160.0);
}

// Drag is fixed at 2 N, so the ratio is half the lift: 123.4 N gives 61.7. Lift is in newtons
// whatever unit is displayed.
AeroResult result(double lift_n, AeroSource source = AeroSource::model_library) {
    return {.reynolds = 123456.7,
            .cl = 0.25,
            .cd = 0.0123456,
            .cm = 0.0,
            .x_cm = 0.25,
            .lift = lift_n,
            .drag = 2.0,
            .ld_ratio = lift_n / 2.0,
            .params_source = source};
}

TEST(Readouts, ForcesInTheDisplayUnit) {
    struct Case {
        double lift;
        const char* unit;
        const char* text;
        const char* label;
    };
    // Newtons show no decimals, kg and lb one: 123.4 N / 9.80665 is 12.58, shown as 12.6. The
    // label follows the sign before rounding, so -0.4 N reads "~-0" yet counts as downforce, and
    // exactly zero counts as lift.
    for (const Case& c : {
             Case{123.4, "kg", "~12.6", "Lift [kg]"},
             Case{123.4, "N", "~123", "Lift [N]"},
             Case{123.4, " lb ", "~27.7", "Lift [lb]"},
             Case{123.4, "", "~12.6", "Lift [kg]"},
             Case{123.4, "stone", "~12.6", "Lift [stone]"},  // converts as kg, shows as typed
             Case{-50.0, "kg", "~-5.1", "Downforce [kg]"},
             Case{-0.4, "N", "~-0", "Downforce [N]"},
             Case{0.0, "N", "~0", "Lift [N]"},
         }) {
        const AeroReadouts r = aero_readouts(result(c.lift), c.unit);
        EXPECT_EQ(r.lift, c.text) << c.lift << " " << c.unit;
        EXPECT_EQ(r.lift_label, c.label) << c.lift << " " << c.unit;
    }
    // The value passed here is already in the display unit, and no "~" is added: that mark depends
    // on the result's source, not on the number.
    EXPECT_EQ(format_force_display(-5.0986, "kg"), "-5.1");
}

TEST(Readouts, NumbersMarksAndSource) {
    const AeroReadouts model = aero_readouts(result(123.4), "N");
    EXPECT_EQ(model, (AeroReadouts{.reynolds = "1.235e+05",
                                   .cl = "0.2500",
                                   .cd = "0.0123",
                                   .cm = "0.0000",
                                   .cm_x = "0.0000 | 25.0% c",
                                   .lift = "~123",
                                   .drag = "~2",
                                   .ld = "61.700",
                                   .lift_label = "Lift [N]",
                                   .drag_label = "Drag [N]",
                                   .source = "library"}));
    // A live XFOIL result loses the "~" that marks forces from the model.
    const AeroReadouts live = aero_readouts(result(123.4, AeroSource::xfoil_live), "N");
    EXPECT_EQ(live.lift, "123");
    EXPECT_EQ(live.drag, "2");
    EXPECT_EQ(live.source, "xfoil_live");
    EXPECT_EQ(aero_readouts(result(1.0, AeroSource::model_fallback), "N").source, "fallback");

    // A missing, infinite or NaN position becomes a dash, while the moment coefficient beside it
    // is still shown.
    for (std::optional<double> x :
         {std::optional<double>(), std::optional<double>(kInf), std::optional<double>(kNan)}) {
        AeroResult r = result(1.0);
        r.x_cm = x;
        EXPECT_EQ(aero_readouts(r, "N").cm_x, "0.0000 | -");
    }
    // An infinite ratio is printed as "inf", not replaced by a dash as the position is.
    AeroResult unbounded = result(1.0);
    unbounded.ld_ratio = kInf;
    EXPECT_EQ(aero_readouts(unbounded, "N").ld, "inf");
}

// With force_nd set, the Reynolds number and the three coefficients stay readable; both forces,
// their ratio and the combined moment text turn to ND.
TEST(Readouts, NDAndNoResult) {
    AeroResult nd = result(-50.0, AeroSource::db_interpolated);
    nd.force_nd = true;
    const AeroReadouts r = aero_readouts(nd, "kg");
    EXPECT_EQ(r.reynolds, "1.235e+05");
    EXPECT_EQ(r.cl, "0.2500");
    EXPECT_EQ(r.cd, "0.0123");
    EXPECT_EQ(r.cm, "0.0000");
    EXPECT_EQ(r.lift, "ND");
    EXPECT_EQ(r.drag, "ND");
    EXPECT_EQ(r.ld, "ND");
    EXPECT_EQ(r.cm_x, "ND");
    EXPECT_EQ(r.lift_label, "Downforce [kg]");  // from the sign of the extrapolated lift

    // With no result there is no sign to choose the word from, so it is taken from the previous
    // label and only the unit changes: "Downforce [kg]" becomes "Downforce [N]".
    const AeroReadouts none = empty_aero_readouts("N", r.lift_label);
    EXPECT_EQ(none, (AeroReadouts{.lift_label = "Downforce [N]", .drag_label = "Drag [N]"}));
    // The comparison above relies on the struct's own default texts, so this loop pins down that
    // each of them is a dash.
    for (const std::string& text :
         {none.reynolds, none.cl, none.cd, none.cm, none.cm_x, none.lift, none.drag, none.ld, none.source})
        EXPECT_EQ(text, "-");
}

}  // namespace
}  // namespace fw
