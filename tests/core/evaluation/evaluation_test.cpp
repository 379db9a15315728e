/*
 * Checks the whole estimate of lift, drag and moment, from typed texts and form values to the
 * numbers and read-outs shown. Texts are parsed first, then the Reynolds number is computed, and
 * the coefficients come from one of three places: a live XFOIL result whose signature matches, a
 * stored library polar, or the built-in model for a NACA code. The forces and the centre of
 * pressure follow from those coefficients. Most tests share a fixture with a fake polar source and
 * an optional live result; the last ones read a real database file.
 */
#include "core/evaluation.hpp"
#include "core/errors.hpp"

#include "core/aero.hpp"
#include "core/airfoil_library.hpp"
#include "core/db/db_fixture.hpp"
#include "core/evaluation_readouts.hpp"
#include "core/units.hpp"
#include "fake_polar_source.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace fw {
namespace {

using testing::error_of;
using testing::expect_error;
using testing::FakePolarSource;

// Fields not set here keep their defaults, and so do the flight inputs when a test passes none:
// water at 20 degrees, 50 km/h and a span of 0.2 m.
FormValues naca(double angle = 4.0) {
    FormValues v;
    v.code = "2412";
    v.chord = 0.25;
    v.angle_deg = angle;
    return v;
}

// The NACA code stays filled in, but source_kind decides that the library profile is used.
FormValues library(const std::string& name, double angle = 2.0) {
    FormValues v = naca(angle);
    v.source_kind = SectionSource::library;
    v.library_profile_name = name;
    return v;
}

// Reynolds number 200000 exactly for the chord of 0.25 m: 1000 kg/m^3 * 0.78125 m/s * 0.25 m / 2^-10 Pa*s.
FlightInputTexts exact_re_200k() {
    // Each factor is exact in binary, and so is the product: 1000 * 0.78125 * 0.25 = 195.3125,
    // times 1024 is 200000. Tests can therefore compare with plain equality.
    FlightInputTexts in;
    in.velocity = "0.78125";
    in.speed_unit = "m/s";
    in.fluid = "custom";
    in.density = "1000";
    in.viscosity = "0.0009765625";
    return in;
}

class Evaluation : public ::testing::Test {
protected:
    void SetUp() override {
        // A library profile with cl 0.5, cd 0.02, cm -0.05 at every stored angle and Reynolds number.
        for (double re : {1e4, 1e7}) source.add_polar("FLAT", re, {{-10, 0.5, 0.02, -0.05}, {90, 0.5, 0.02, -0.05}});
    }
    // An empty alpha takes the angle from the form; a given one replaces it for this evaluation
    // and also counts in the XFOIL signature.
    AeroResult eval(const FormValues& v, const FlightInputTexts& in = {}, std::optional<double> alpha = {}) {
        return compute_aero_results(v, read_flight_inputs(in), sources(), alpha);
    }
    // Built anew for each call, so a test can set, replace or reset the live result between two
    // evaluations. The pointer refers to the fixture's own member and stays valid for the call.
    AeroSources sources() { return {.library = cache, .limits = limits, .xfoil_live = live ? &*live : nullptr}; }
    FakePolarSource source;
    LibraryPolarCache cache{source};
    ExtrapolationLimits limits;
    std::optional<XfoilLiveResult> live;
};

TEST_F(Evaluation, ModelForANacaSection) {
    const AeroResult r = eval(naca());
    const FluidProperties water = compute_fluid_properties("water", 20.0);
    // The default speed of 50 is in km/h, about 13.89 m/s. The expected values repeat the
    // calculation from its parts and are compared exactly, so the factor has to match to the last
    // digit.
    const double velocity = 50.0 * 0.2777777777777778;
    const double reynolds = compute_reynolds(velocity, 0.25, water.density, water.viscosity);
    const AirfoilParameters params = get_airfoil_parameters("2412", reynolds);
    const LiftDragCoefficients c = compute_cl_cd(4.0, params);
    const LiftDragForces f = compute_lift_drag(water.density, velocity, 0.25 * 0.2, c.cl, c.cd);
    EXPECT_EQ(r.reynolds, reynolds);
    EXPECT_EQ(r.cl, c.cl);
    EXPECT_EQ(r.cd, c.cd);
    EXPECT_EQ(r.cm, 0.0);
    // With no moment the centre of pressure sits at a quarter of the chord. In general it is 0.25
    // - cm / cl.
    EXPECT_EQ(r.x_cm, 0.25);
    EXPECT_EQ(r.temperature_c, 20.0);
    EXPECT_EQ(r.lift, f.lift);
    EXPECT_EQ(r.drag, f.drag);
    EXPECT_EQ(r.ld_ratio, f.ld_ratio);
    EXPECT_EQ(aero_source_text(r.params_source), params.source);
    EXPECT_FALSE(r.force_nd);
    // The fluid it used, for the window's density and viscosity fields.
    EXPECT_EQ(fluid_field_texts(r.fluid), (FluidFieldTexts{"998.234", "0.00100175"}));
    FlightInputTexts air;
    // Blanks and capitals in the fluid name do not matter.
    air.fluid = " Air ";
    air.temperature = "35";
    EXPECT_EQ(fluid_field_texts(eval(naca(), air).fluid), fluid_field_texts(compute_fluid_properties("air", 35.0)));
}

TEST_F(Evaluation, ModelSourceNamesAndOverrides) {
    EXPECT_EQ(eval(naca()).params_source, AeroSource::model_library);
    FormValues other = naca();
    other.code = "6409";
    EXPECT_EQ(eval(other).params_source, AeroSource::model_fallback);

    FlightInputTexts in;
    // Blanks around the number and a decimal comma are both accepted, while a text of blanks alone
    // counts as no override.
    in.override_cd0 = " 0,05 ";
    EXPECT_GT(eval(naca(), in).cd, eval(naca()).cd);
    in.override_cd0 = "   ";
    EXPECT_EQ(eval(naca(), in).cd, eval(naca()).cd);
    // An unreadable override is kept through the parsing of the inputs and raises the error when
    // the model uses it. That is why the same inputs still work for a library profile below.
    in.override_k_drag = "abc";
    expect_error<InputError>([&] { eval(naca(), in); }, "could not convert string to float: 'abc'");
    // Only the model reads the overrides: a library profile's estimate stands.
    EXPECT_EQ(eval(library("FLAT"), in).params_source, AeroSource::db_interpolated);
    FormValues bad = naca();
    bad.code = "24x2";
    expect_error([&] { eval(bad); }, "NACA code must have 4 digits, for example 2412 or 0012.");
}

TEST_F(Evaluation, SpeedSpanAndUnits) {
    FlightInputTexts in;
    in.velocity = "abc";
    in.speed_unit = "m/s";
    const double at_50_ms = eval(naca(), in).reynolds;  // the default 50, taken in m/s
    in.velocity = "50";
    EXPECT_EQ(eval(naca(), in).reynolds, at_50_ms);
    in.speed_unit = "  ";
    // 180 km/h is exactly 50 m/s, so the three spellings must give the same Reynolds number.
    in.velocity = "180";
    EXPECT_EQ(eval(naca(), in).reynolds, at_50_ms);  // blank unit: km/h

    struct Case {
        const char* velocity;
        const char* span;
        const char* message;
    };
    // An unreadable speed falls back to 50, but an unreadable span is an error. A speed that reads
    // as a number and is not positive is refused as well, not replaced.
    for (const Case& c : {
             Case{"0", "200", "Velocity must be greater than zero."},
             Case{"-3", "200", "Velocity must be greater than zero."},
             Case{"50", "0", "Span must be greater than zero."},
             Case{"50", "x", "could not convert string to float: 'x'"},
         }) {
        FlightInputTexts bad;
        bad.velocity = c.velocity;
        bad.span = c.span;
        expect_error<InputError>([&] { eval(naca(), bad); }, c.message);
    }
    FormValues flat = naca();
    flat.chord = 0.0;
    expect_error([&] { eval(flat); }, "Chord must be greater than zero.");
}

TEST_F(Evaluation, CustomFluid) {
    FlightInputTexts in = exact_re_200k();
    in.temperature = "30";
    const AeroResult r = eval(naca(), in);
    EXPECT_EQ(r.reynolds, 200000.0);
    EXPECT_EQ(r.temperature_c, 30.0);  // reported, though the typed properties ignore it
    EXPECT_EQ(r.fluid.density, 1000.0);
    EXPECT_EQ(r.fluid.viscosity, 0.0009765625);

    // The product is written in the same order as in the calculation, because rounding could
    // differ in another order and the comparison is exact.
    in.density = "1,2";
    EXPECT_EQ(eval(naca(), in).reynolds, 1.2 * 0.78125 * 0.25 / 0.0009765625);

    struct Case {
        const char* density;
        const char* viscosity;
        const char* message;
    };
    // A custom fluid has no defaults to fall back on, so a blank or unreadable property is an
    // error, as is one that is zero or negative.
    for (const Case& c : {
             Case{"1000", "0", "Dynamic viscosity must be greater than zero."},
             Case{"0", "0.001", "Density must be greater than zero."},
             Case{"-1000", "0.001", "Density must be greater than zero."},
             Case{"", "0.001", "could not convert string to float: ''"},
             Case{"1000", "n/a", "could not convert string to float: 'n/a'"},
         }) {
        in.density = c.density;
        in.viscosity = c.viscosity;
        expect_error([&] { eval(naca(), in); }, c.message);
    }
}

TEST_F(Evaluation, ResultsBeyondTheNumberRangeAreNoEstimate) {
    struct Case {
        const char* velocity;
        const char* unit;
        const char* message;
    };
    // Lift grows with the square of the speed: 1e160 m/s squared is 1e320, past the largest double
    // of about 1.8e308, while the Reynolds number is still finite. At 1e306 m/s that number
    // overflows too, and it is reported first. The library and the force references must refuse
    // the same inputs.
    for (const Case& c : {
             Case{"1e200", "km/h", "Lift is not a finite number for these inputs."},
             Case{"1e160", "m/s", "Lift is not a finite number for these inputs."},
             Case{"1e306", "m/s", "Reynolds number is not a finite number for these inputs."},
         }) {
        FlightInputTexts in;
        in.velocity = c.velocity;
        in.speed_unit = c.unit;
        expect_error([&] { eval(naca(), in); }, c.message);
        expect_error([&] { eval(library("FLAT"), in); }, c.message);
        expect_error([&] { compute_force_references(naca(), read_flight_inputs(in), sources()); }, c.message);
    }
    // Only a vanishing drag makes an infinite ratio a value; NaN is never one.
    constexpr double inf = std::numeric_limits<double>::infinity();
    // The forces are listed as lift, drag and ratio. The first row has both an infinite lift and a
    // NaN moment, and the moment is the one named, which fixes the order of the checks. Positive
    // infinity is accepted as a ratio up to a drag of 1e-12 in size, that value included; at 2e-12
    // the same infinity means an overflow.
    const struct {
        LiftDragForces forces;
        double cm;
        std::optional<std::string> message;
    } checks[] = {
        {{HUGE_VAL, 1.0, 1.0}, std::nan(""), "Cm is not a finite number for these inputs."},
        {{-1e308, 1.0, -1e308}, 0.0, std::nullopt},
        {{1.0, 0.0, inf}, 0.0, std::nullopt},
        {{-1.0, -1e-12, inf}, 0.0, std::nullopt},
        {{1e300, 2e-12, inf}, 0.0, "L/D is not a finite number for these inputs."},
        {{1.0, 0.0, std::nan("")}, 0.0, "L/D is not a finite number for these inputs."},
        {{1.0, 0.0, -inf}, 0.0, "L/D is not a finite number for these inputs."},
    };
    for (const auto& check : checks) {
        EXPECT_EQ(non_finite_estimate({1e5, 0.5, 0.01, check.cm, check.forces}), check.message)
            << check.forces.drag << " " << check.forces.ld_ratio;
    }

    // A drag too small to divide by gives the ratio its own infinity: still an estimate.
    FlightInputTexts slow;
    slow.velocity = "1e-4";
    slow.speed_unit = "m/s";
    slow.span = "1e-3";
    const AeroResult r = eval(naca(), slow);
    EXPECT_LE(std::abs(r.drag), 1e-12);
    EXPECT_EQ(r.ld_ratio, std::numeric_limits<double>::infinity());
}

TEST_F(Evaluation, XfoilResultWhenTheSignatureMatches) {
    const FormValues v = library("  ");  // blank name: the XFOIL result is used before the name is read
    // The speed, fluid and chord are the same for both forms, so the Reynolds number of the NACA
    // form also fits the signature of the library form.
    const double reynolds = eval(naca()).reynolds;
    live = XfoilLiveResult{build_aero_signature(v, reynolds, 2.0), 0.6, 1e-9, std::nullopt};
    FlightInputTexts in;
    in.cl_scale = "3";  // corrections do not apply to XFOIL results
    const AeroResult r = eval(v, in);
    EXPECT_EQ(r.params_source, AeroSource::xfoil_live);
    EXPECT_EQ(r.cl, 0.6);
    // The drag of 1e-9 is raised to the floor of 1e-06, and the absent moment becomes 0.0.
    EXPECT_EQ(r.cd, 1e-06);
    EXPECT_EQ(r.cm, 0.0);

    // Another angle: the result is ignored, and the blank name fails.
    expect_error([&] { eval(v, in, 2.5); }, "Select a library profile.");
    // The angle matches the live result this time, but the profile name is part of the signature
    // and differs.
    EXPECT_EQ(eval(library("FLAT"), {}, 2.0).params_source, AeroSource::db_interpolated);
}

TEST(SignificantInputs, TellARealChangeFromARewrite) {
    // The temperatures 20.0 and 20 are the same number typed differently, so the comparison has to
    // look at values and not at the text.
    FlightInputTexts typed;
    typed.temperature = "20.0";
    typed.density = "998.234";
    FlightInputTexts normalised = typed;
    normalised.temperature = " 20 ";
    normalised.density = "1000";  // an output for a preset fluid
    EXPECT_EQ(significant_inputs(typed), significant_inputs(normalised));
    for (auto change : std::vector<void (*)(FlightInputTexts&)>{
             [](FlightInputTexts& in) { in.temperature = "21"; },
             [](FlightInputTexts& in) { in.velocity = "51"; },
             [](FlightInputTexts& in) { in.fluid = "air"; },
             [](FlightInputTexts& in) { in.override_cd0 = "0.01"; },
         }) {
        // Each change is made on a fresh copy, so one field alone has to make the difference.
        FlightInputTexts changed = typed;
        change(changed);
        EXPECT_NE(significant_inputs(typed), significant_inputs(changed));
    }
    // A custom fluid's density is an input.
    typed.fluid = normalised.fluid = "custom";
    EXPECT_NE(significant_inputs(typed), significant_inputs(normalised));
}

// Reflecting a section about its chord line reflects its flow: at an angle the mirrored section has
// the lift and the moment of the unmirrored one at the opposite angle, both with the sign changed,
// and so the same drag and the same centre of pressure.
TEST_F(Evaluation, MirroredSectionIsTheUnmirroredOneAtTheOppositeAngleReflected) {
    // Lift and moment that change with the angle, so that a lookup at the wrong angle shows.
    for (double re : {1e4, 1e7}) source.add_polar("CAMBERED", re, {{-10, -0.85, 0.03, -0.03}, {10, 1.35, 0.05, -0.07}});
    // The speed, fluid and chord do not change in this test, so one Reynolds number serves all the
    // signatures.
    const double reynolds = eval(naca()).reynolds;
    struct Case {
        const char* name;
        FormValues values;
        AeroSource source;
    };
    // CAMBERED has a cl of 0.25 + 0.11 * angle, so at -4 degrees it gives -0.19 and the mirrored
    // section at 4 must give 0.19. A lookup at 4 degrees would give 0.69 before the change of
    // sign.
    for (const Case& c : {
             Case{"xfoil", naca(), AeroSource::xfoil_live},
             Case{"stored polars", library("CAMBERED"), AeroSource::db_interpolated},
             Case{"model", naca(), AeroSource::model_library},
         }) {
        for (double alpha : {4.0, -2.5}) {
            FormValues plain = c.values;
            plain.angle_deg = -alpha;
            FormValues mirrored = c.values;
            mirrored.angle_deg = alpha;
            mirrored.mirror_x = true;
            // An XFOIL run of a mirrored section analyses the unmirrored one at the opposite angle.
            live.reset();
            // The signature is that of the unmirrored section, and both evaluations below have to
            // match it. The reset before it matters as well: the model case uses the same form,
            // and a result left over from the XFOIL case could match and hide the model.
            if (c.source == AeroSource::xfoil_live)
                live = XfoilLiveResult{build_aero_signature(plain, reynolds, -alpha), -0.1730, 0.00678, -0.0595};
            const AeroResult u = eval(plain);
            const AeroResult m = eval(mirrored);
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(alpha));
            ASSERT_EQ(u.params_source, c.source);
            ASSERT_EQ(m.params_source, c.source);
            // These are exact comparisons: reflection changes signs and must not bring in any
            // rounding.
            EXPECT_EQ(m.cl, -u.cl);
            EXPECT_EQ(m.cm, -u.cm);
            EXPECT_EQ(m.cd, u.cd);
            // Lift and moment both change sign, so their quotient, and with it the position, stays
            // the same.
            EXPECT_EQ(m.x_cm, u.x_cm);
            EXPECT_EQ(m.lift, -u.lift);
            EXPECT_EQ(m.drag, u.drag);
        }
    }

    // XFOIL itself, run on the mirrored coordinates of NACA 2412 at 4 degrees (Re 1.556e6), gives
    // CL 0.1730 and CM 0.0595: the unmirrored section's -0.1730 and -0.0595 at -4 degrees reflected.
    FormValues mirrored = naca(4.0);
    mirrored.mirror_x = true;
    live = XfoilLiveResult{build_aero_signature(naca(-4.0), reynolds, -4.0), -0.1730, 0.00678, -0.0595};
    // The position is 0.25 - 0.0595 / 0.1730 = -0.094, which puts it ahead of the leading edge at
    // -9.4% of the chord.
    const AeroReadouts shown = aero_readouts(eval(mirrored), "N");
    EXPECT_EQ(shown.cl, "0.1730");
    EXPECT_EQ(shown.cm_x, "0.0595 | -9.4% c");
}

TEST_F(Evaluation, CentreOfPressureNeedsLift) {
    const double reynolds = eval(naca()).reynolds;
    // The position divides by cl, so it is left empty up to a size of 1e-08, that value included.
    // At 2e-08 it is computed again, and a zero moment then gives the quarter chord.
    for (double cl : {1e-08, -1e-08, 0.0}) {
        live = XfoilLiveResult{build_aero_signature(naca(), reynolds, 4.0), cl, 0.01, 0.1};
        EXPECT_EQ(eval(naca()).x_cm, std::nullopt) << cl;
    }
    live = XfoilLiveResult{build_aero_signature(naca(), reynolds, 4.0), 2e-08, 0.01, 0.0};
    EXPECT_EQ(eval(naca()).x_cm, 0.25);
}

TEST_F(Evaluation, LibraryCorrections) {
    // The trailing blank has to be trimmed for the name to match the stored one.
    const FormValues v = library("FLAT ");
    FlightInputTexts in;
    const AeroResult plain = eval(v, in);
    EXPECT_DOUBLE_EQ(plain.cl, 0.5);
    EXPECT_DOUBLE_EQ(plain.cd, 0.02);
    EXPECT_DOUBLE_EQ(plain.cm, -0.05);

    // The profile has the same coefficients at each stored point, so moving the lookup point
    // changes none of them and the two scales show on their own: 0.5 * 2 = 1.0 and 0.02 * 0.5 =
    // 0.01.
    in.cl_scale = "2";
    in.cd_scale = "0,5";
    in.re_scale = "10";
    in.alpha_offset = "-1";
    const AeroResult scaled = eval(v, in);
    EXPECT_DOUBLE_EQ(scaled.cl, 1.0);
    EXPECT_DOUBLE_EQ(scaled.cd, 0.01);
    EXPECT_DOUBLE_EQ(scaled.cm, -0.05);          // unscaled
    EXPECT_EQ(scaled.reynolds, plain.reynolds);  // the lookup point moves, the result's number does not

    // The negative scale would give a drag of -0.04, which is raised to the floor. Without lift
    // there is no centre of pressure, but the ratio is still a number, 0.
    in.cl_scale = "0";
    in.cd_scale = "-2";
    const AeroResult zero = eval(v, in);
    EXPECT_EQ(zero.cl, 0.0);
    EXPECT_EQ(zero.cd, 1e-06);
    EXPECT_EQ(zero.x_cm, std::nullopt);
    EXPECT_EQ(zero.ld_ratio, 0.0);

    expect_error([&] { eval(library("NONE")); }, "No polar data available for profile 'NONE'.");
}

TEST_F(Evaluation, ForceReferences) {
    const FormValues v = naca(10.0);
    ForceReferences expected;
    // The references are the largest sizes of lift and drag over 19 angles, from 0 to 90 degrees
    // in steps of 5. The form's own angle is replaced at each of them.
    for (int i = 0; i <= 18; ++i) {
        const AeroResult r = eval(v, {}, 5.0 * i);
        expected.lift = std::max(expected.lift, std::abs(r.lift));
        expected.drag = std::max(expected.drag, std::abs(r.drag));
    }
    const ForceReferences plain = compute_force_references(v, read_flight_inputs({}), sources());
    EXPECT_EQ(plain.lift, expected.lift);
    EXPECT_EQ(plain.drag, expected.drag);

    // An XFOIL result for the form's angle counts at the 10-degree sample only.
    const double reynolds = eval(v).reynolds;
    // The cl of 40 is far above what the model gives, so one sample that uses it is enough to
    // raise the maximum. At 7.5 degrees the result fits none of the samples and changes nothing.
    live = XfoilLiveResult{build_aero_signature(v, reynolds, 10.0), 40.0, 0.01, 0.0};
    EXPECT_GT(compute_force_references(v, read_flight_inputs({}), sources()).lift, plain.lift);
    const FormValues between = naca(7.5);
    live = XfoilLiveResult{build_aero_signature(between, reynolds, 7.5), 40.0, 0.01, 0.0};
    EXPECT_EQ(compute_force_references(between, read_flight_inputs({}), sources()).lift, plain.lift);
    live.reset();

    FlightInputTexts no_lift;
    no_lift.cl_scale = "0";
    // With no lift at any sample the reference is a small positive number instead of zero, so it
    // can still serve as a divisor.
    EXPECT_EQ(compute_force_references(library("FLAT"), read_flight_inputs(no_lift), sources()).lift, 1e-09);
    expect_error([&] { compute_force_references(library("NONE"), read_flight_inputs({}), sources()); },
                 "No polar data available for profile 'NONE'.");
}

// The stored polars of a real database file, through the reader, the caches and the read-outs.
class EvaluationOnDatabase : public ::testing::Test {
protected:
    // No live result and no limits are passed, so the stored polars are used with the default
    // extrapolation limits.
    AeroReadouts readouts(const FlightInputTexts& in, double angle) {
        return aero_readouts(compute_aero_results(library("EVAL 1", angle), read_flight_inputs(in), {.library = cache}),
                             "kg");
    }
    testing::ScopedTempDir dir;
    // The second script adds the profile EVAL 1, which the tests below look up, to the core
    // tables.
    AirfoilDb db{testing::make_db(dir / "airfoil.db", {"airfoil_db_core.sql", "evaluation_polars.sql"})};
    AirfoilDbPolarSource source{db};
    LibraryPolarCache cache{source};
};

TEST_F(EvaluationOnDatabase, InGridPointShowsTheStoredValues) {
    // Stored at Reynolds number 200000 and 2 degrees: cl 0.52, cd 0.0101, cm -0.055.
    const AeroResult r =
        compute_aero_results(library("EVAL 1"), read_flight_inputs(exact_re_200k()), {.library = cache});
    EXPECT_EQ(r.reynolds, 200000.0);
    EXPECT_DOUBLE_EQ(r.cl, 0.52);
    EXPECT_DOUBLE_EQ(r.cd, 0.0101);
    EXPECT_DOUBLE_EQ(r.cm, -0.055);
    EXPECT_FALSE(r.force_nd);
    const AeroReadouts out = aero_readouts(r, "kg");
    EXPECT_EQ(out.reynolds, "2.000e+05");
    EXPECT_EQ(out.cl, "0.5200");
    EXPECT_EQ(out.cd, "0.0101");
    EXPECT_EQ(out.cm, "-0.0550");
    // The position is 0.25 + 0.055 / 0.52 = 0.356 of the chord.
    EXPECT_EQ(out.cm_x, "-0.0550 | 35.6% c");
    // The tilde marks the force as an estimate; the rest is the usual conversion and formatting
    // for the chosen unit.
    EXPECT_EQ(out.lift, "~" + format_force_display(force_from_newton(r.lift, "kg"), "kg"));
    EXPECT_EQ(out.source, "db_interpolated");
}

TEST_F(EvaluationOnDatabase, OutsideTheGridShowsND) {
    FlightInputTexts fast = exact_re_200k();
    fast.velocity = "7.8125";  // Reynolds number 2000000: five times the last stored one
    const AeroReadouts beyond_re = readouts(fast, 2.0);
    EXPECT_EQ(beyond_re.reynolds, "2.000e+06");
    EXPECT_EQ(beyond_re.cl, "0.5500");  // held at the last stored polar
    // The coefficients stay visible at their held values, but whatever is derived from them is
    // replaced by ND once the ratio of 5 passes the limit of 3.
    for (const std::string& text : {beyond_re.lift, beyond_re.drag, beyond_re.ld, beyond_re.cm_x})
        EXPECT_EQ(text, "ND");

    const AeroReadouts beyond_alpha = readouts(exact_re_200k(), 20.0);
    EXPECT_EQ(beyond_alpha.cl, "1.1800");  // held at 8 degrees
    EXPECT_EQ(beyond_alpha.lift, "ND");

    const AeroReadouts near_edge = readouts(exact_re_200k(), 11.0);  // within two steps of 8 degrees
    EXPECT_EQ(near_edge.cl, "1.1800");
    // The cl is the same held value as at 20 degrees; the distance from the edge alone decides
    // whether a force is shown.
    EXPECT_EQ(near_edge.lift.front(), '~');
}

}  // namespace
}  // namespace fw
