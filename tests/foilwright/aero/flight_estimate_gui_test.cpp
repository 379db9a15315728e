// The main window's flight estimate under Xvfb, on a real database file with stored polars: the
// read-outs, their marks, the fluid and unit choices, the entries' texts and the held XFOIL result.
// Driven through what the window shows; the expected figures are worked out here by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/xfoil_run.hpp"
#include "support/gui_driver.hpp"
#include "xfoil_stand_in.hpp"

namespace fw::testing {
namespace {

namespace fs = std::filesystem;

// The polars of 'EVAL 1' (Reynolds numbers 100000, 200000, 400000; angles -4 to 8 in steps of 2)
// with an outline from x = 0 to 1, so the window lists the profile.
constexpr const char* kEvalProfile =
    "INSERT INTO airfoils (name, title, family, n_points, is_valid_geometry, is_xfoil_compatible,"
    " exclude_from_final, x_json, y_json) VALUES ('EVAL 1', 'Evaluation section', 'Test', 5, 1, 1, 0,"
    " '[1.0, 0.5, 0.0, 0.5, 1.0]', '[0.0, 0.06, 0.0, -0.03, 0.0]');";

// 'DRAG 1', a section of the same outline whose drag outweighs its lift at every stored angle
// (0 to 8 degrees at Reynolds numbers 100000 and 200000, the same polar at both).
constexpr const char* kDragProfile =
    "INSERT INTO airfoils (name, title, family, n_points, is_valid_geometry, is_xfoil_compatible,"
    " exclude_from_final, x_json, y_json) VALUES ('DRAG 1', 'Draggy section', 'Test', 5, 1, 1, 0,"
    " '[1.0, 0.5, 0.0, 0.5, 1.0]', '[0.0, 0.06, 0.0, -0.03, 0.0]');"
    "INSERT INTO airfoil_polars_xfoil (airfoil_name, reynolds, mach, ncrit, alpha_deg, cl, cd, cm, converged)"
    " SELECT 'DRAG 1', re.v, 0.0, 9.0, p.alpha, p.cl, p.cd, -0.05, 1"
    " FROM (SELECT 100000 AS v UNION ALL SELECT 200000) AS re,"
    " (SELECT 0.0 AS alpha, 0.0 AS cl, 0.10 AS cd UNION ALL SELECT 2.0, 0.02, 0.12"
    "  UNION ALL SELECT 4.0, 0.04, 0.14 UNION ALL SELECT 6.0, 0.06, 0.16 UNION ALL SELECT 8.0, 0.08, 0.20) AS p;";

// 'NULL RE 1', the outline and polars of 'EVAL 1' and one more stored row whose Reynolds number is
// empty, so its Reynolds numbers do not read.
constexpr const char* kNullReynoldsProfile =
    "INSERT INTO airfoils (name, title, family, n_points, is_valid_geometry, is_xfoil_compatible,"
    " exclude_from_final, x_json, y_json) VALUES ('NULL RE 1', 'Empty Reynolds number', 'Test', 5, 1, 1, 0,"
    " '[1.0, 0.5, 0.0, 0.5, 1.0]', '[0.0, 0.06, 0.0, -0.03, 0.0]');"
    "INSERT INTO airfoil_polars_xfoil (airfoil_name, reynolds, mach, ncrit, alpha_deg, cl, cd, cm, converged)"
    " SELECT 'NULL RE 1', reynolds, mach, ncrit, alpha_deg, cl, cd, cm, converged FROM airfoil_polars_xfoil"
    " WHERE airfoil_name = 'EVAL 1' UNION ALL SELECT 'NULL RE 1', NULL, 0.0, 9.0, 0.0, 0.3, 0.01, -0.05, 1;";

// The colours of the default theme: the section's outline and the two force arrows.
constexpr const char* kOutlineColour = "#17c3b2";
constexpr const char* kLiftColour = "#4ade80";
constexpr const char* kDragColour = "#f87171";

// NACA 2412 in water at 20 C, 50 km/h, chord 100 mm, span 200 mm, angle 0. Water at 20 C:
// 998.2336361398824 kg/m^3 and 0.001001748759408952 Pa*s, so Re = 1384015. The model's bucket for
// Re >= 1e6: slope 0.103 per degree, zero-lift angle -2.2, cd0 0.0115, k 0.013, stall at 16:
// CL = 0.103 * 2.2 = 0.2266, CD = 0.0115 + 0.013 * 0.2266^2 = 0.0121675.
// q = 0.5 * 998.2336 * (50 / 3.6)^2 = 96280.3 Pa on 0.02 m^2: lift 436.342 N (44.4945 kgf),
// drag 23.4298 N (2.3892 kgf), L/D 18.6234.
constexpr const char* kNacaCl = "0.2266";
constexpr const char* kNacaCd = "0.0122";

class FlightEstimateTest : public ::testing::Test {
protected:
    static MainWindowOptions options() {
        MainWindowOptions o;
        o.fixtures = {"airfoil_db_core.sql", "evaluation_polars.sql"};
        o.extra_sql = std::string(kEvalProfile) + kDragProfile + kNullReynoldsProfile;
        // The XFOIL run takes the program folder's stand-in, never a system XFOIL or an install.
        o.setup.system_xfoil.clear();
        o.setup.installer_command = {"false"};
        o.setup.console_prompter = nullptr;
        return o;
    }

    MainWindowDriver window_{options()};
    std::string speed_unit_ = "km/h";    // the unit the velocity's caption names
    mutable tk::Widget section_canvas_;  // found once, while it shows the section

    tk::Widget flight_panel() const { return window_.by_text("Flight Estimate"); }
    // A field of the flight panel; the custom fluid's and the expert rows may be hidden.
    tk::Widget flight_field(const std::string& caption) const { return window_.after_caption(flight_panel(), caption); }
    // The flight panel's read-outs of the Reynolds number, CL, CD, CM and L/D sit in rows the
    // window keeps hidden: their labels are the only place that carries these figures.
    std::string readout(const std::string& caption) const {
        return window_.shown(window_.after_caption(flight_panel(), caption));
    }
    // The forces and the moment as the "Estimated Forces" panel shows them.
    std::string estimated(const std::string& caption) const {
        return window_.shown(window_.after_caption(window_.by_text("Estimated Forces"), caption));
    }
    tk::Widget velocity_entry() const {
        return window_.after_caption(flight_panel(), "Velocity [" + speed_unit_ + "]");
    }
    tk::Widget velocity_slider() const {
        const auto scales = window_.all_of_class_in(flight_panel(), "Scale");
        EXPECT_EQ(scales.size(), 1U);
        return scales.empty() ? tk::Widget() : scales.front();
    }
    // The label beside "Coeff source" that names where the coefficients come from.
    tk::Widget coeff_source() const { return window_.after_caption(window_.interp().root(), "Coeff source"); }
    // The header's line about the section ("Flat profile | chord 100 mm | ...").
    std::string header_status() const {
        std::vector<std::string> found;
        for (const tk::Widget& label : window_.all_of_class("TLabel")) {
            const std::string text = window_.shown(label);
            if (text.find(" profile | chord ") != std::string::npos) found.push_back(text);
        }
        EXPECT_EQ(found.size(), 1U);
        return found.empty() ? std::string() : found.front();
    }
    std::string preview_text() const { return window_.by_class("Text").call({"get", "1.0", "end-1c"}).str(); }

    // A choice in the advanced options window, closed again so its mirrored controls leave.
    void choose_option(const std::string& caption, const std::string& value) {
        window_.click(window_.by_text("Advanced options"));
        window_.choose(window_.field(caption), value);
        close_advanced_options();
    }
    void type_option(const std::string& caption, const std::string& text) {
        window_.click(window_.by_text("Advanced options"));
        window_.type(window_.field(caption), text);
        close_advanced_options();
    }
    void close_advanced_options() {
        if (const auto top = window_.toplevel_titled("Advanced options")) window_.close_window(*top);
    }
    void choose_speed_unit(const std::string& unit) {
        choose_option("Speed unit", unit);
        speed_unit_ = unit;
    }

    // 'EVAL 1' in a custom fluid of 1000 kg/m^3 and 2^-10 Pa*s with a chord of 125 mm: a speed in
    // m/s gives the Reynolds number 128000 times that speed, exactly.
    void library_profile_at(const std::string& speed_ms, const std::string& angle) {
        if (speed_unit_ != "m/s") choose_speed_unit("m/s");
        window_.choose(window_.field("Fluid"), "custom");
        window_.type(flight_field("Density [kg/m3]"), "1000");
        window_.type(flight_field("Viscosity [Pa*s]"), "0.0009765625");
        window_.type(window_.field("Chord [mm]"), "125");
        window_.type(window_.field("Rotation [deg]"), angle);
        window_.type(velocity_entry(), speed_ms);
        window_.click(window_.by_text("Library Wing"));
        window_.choose(window_.field("Library profile"), "EVAL 1");
        window_.settle();
    }

    std::vector<std::string> force_readouts(const std::string& unit = "kg") const {
        return {estimated("Lift [" + unit + "]"), estimated("Drag [" + unit + "]"), readout("L/D"),
                estimated("Cm | x_cm")};
    }

    // The section view: the canvas whose axis reads "X [mm]" when first looked for (a failed
    // preview leaves it empty).
    tk::Widget section_canvas() const {
        if (section_canvas_) return section_canvas_;
        std::vector<tk::Widget> found;
        for (const tk::Widget& canvas : window_.all_of_class("Canvas")) {
            const auto items = window_.canvas_items(canvas);
            if (std::ranges::any_of(items, [](const auto& item) { return item.text == "X [mm]"; }))
                found.push_back(canvas);
        }
        EXPECT_EQ(found.size(), 1U);
        if (found.size() == 1) section_canvas_ = found.front();
        return section_canvas_;
    }
    std::vector<MainWindowDriver::CanvasItem> drawn() const {
        window_.settle();
        return window_.canvas_items(section_canvas());
    }
    std::size_t items_in(const std::string& colour) const {
        const auto items = drawn();
        return static_cast<std::size_t>(
            std::count_if(items.begin(), items.end(), [&](const auto& item) { return item.fill == colour; }));
    }
    // The extent, in pixels along x (0) or y (1), of the lines and arrows drawn in a colour (not
    // the centre of pressure's marker, which shares the drag's colour).
    double extent(const std::string& colour, int axis) const {
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        for (const auto& item : drawn()) {
            if (item.fill != colour || std::ranges::find(item.tags, "marker") != item.tags.end()) continue;
            for (std::size_t i = static_cast<std::size_t>(axis); i < item.coords.size(); i += 2) {
                low = std::min(low, item.coords[i]);
                high = std::max(high, item.coords[i]);
            }
        }
        return high - low;
    }
};

TEST_F(FlightEstimateTest, StoredPolarPointsShowTheirStoredValues) {
    struct Case {
        const char* speed_ms;
        const char* angle;
        const char* reynolds;
        const char* cl;
        const char* cd;
        const char* moment;  // CM and the centre 0.25 - CM / CL of the chord
    };
    for (const Case& c : {
             Case{"1.5625", "2", "2.000e+05", "0.5200", "0.0101", "-0.0550 | 35.6% c"},
             Case{"3.125", "4", "4.000e+05", "0.7700", "0.0146", "-0.0580 | 32.5% c"},
             Case{"0.78125", "-4", "1.000e+05", "-0.1900", "0.0154", "-0.0500 | -1.3% c"},
             Case{"0.78125", "8", "1.000e+05", "1.1300", "0.0346", "-0.0500 | 29.4% c"},
         }) {
        SCOPED_TRACE(std::string(c.speed_ms) + " m/s at " + c.angle);
        library_profile_at(c.speed_ms, c.angle);
        EXPECT_EQ(readout("Reynolds [-]"), c.reynolds);
        EXPECT_EQ(readout("CL"), c.cl);
        EXPECT_EQ(readout("CD"), c.cd);
        EXPECT_EQ(estimated("Cm | x_cm"), c.moment);
        EXPECT_EQ(window_.shown(coeff_source()), "db_interpolated");
        EXPECT_EQ(coeff_source().cget("-style").str(), "AeroSourceDb.TLabel");
        EXPECT_EQ(header_status().find("aero ND"), std::string::npos);
    }
    // 2 degrees at Reynolds number 200000: 1220.703125 Pa on 0.025 m^2.
    library_profile_at("1.5625", "2");
    EXPECT_EQ(force_readouts(), (std::vector<std::string>{"~1.6", "~0.0", "51.485", "-0.0550 | 35.6% c"}));

    // The arrows' scale: the largest forces over 0 to 90 degrees, held at the last stored angle
    // (CL 1.18, CD 0.0341 at Reynolds number 200000). An arrow is the force over the larger of the
    // two references times 0.28 of the 125 mm chord, at least 0.06 of it; the section spans
    // 125 mm across, drawn at equal scales.
    const double chord_px = extent(kOutlineColour, 0);
    ASSERT_GT(chord_px, 100.0);
    EXPECT_NEAR(extent(kLiftColour, 1) / chord_px, 0.52 / 1.18 * 0.28, 0.003);
    // Where the drag's reference is the larger (CD 0.20, held from 8 degrees on), it scales both
    // arrows: CD 0.12 at 2 degrees gives 0.12 / 0.20 * 0.28 of the chord, CL 0.02 the shortest.
    window_.choose(window_.field("Library profile"), "DRAG 1");
    window_.settle();
    ASSERT_EQ(readout("CD"), "0.1200");
    const double drag_chord_px = extent(kOutlineColour, 0);
    EXPECT_NEAR(extent(kDragColour, 0) / drag_chord_px, 0.12 / 0.20 * 0.28, 0.003);
    EXPECT_NEAR(extent(kLiftColour, 1) / drag_chord_px, 0.06, 0.003);
}

// Mirrored about the X axis at the opposite angle, the section meets the same flow reflected: lift
// and moment change sign, and the centre of pressure stays where it was, on the read-out and on the
// plot.
TEST_F(FlightEstimateTest, MirroredSectionKeepsItsCentreOfPressure) {
    // The marker's place along the outline's width (the axes follow the arrows, so pixels differ).
    const auto marker_along_outline = [this] {
        double outline_low = std::numeric_limits<double>::infinity();
        std::optional<double> marker;
        for (const auto& item : drawn()) {
            if (std::ranges::find(item.tags, "marker") != item.tags.end()) marker = item.coords.at(0);
            if (item.fill != kOutlineColour) continue;
            for (std::size_t i = 0; i < item.coords.size(); i += 2) outline_low = std::min(outline_low, item.coords[i]);
        }
        EXPECT_TRUE(marker) << "no centre of pressure drawn";
        return (marker.value_or(0.0) - outline_low) / extent(kOutlineColour, 0);
    };
    library_profile_at("1.5625", "2");
    ASSERT_EQ(estimated("Lift [kg]"), "~1.6");
    EXPECT_EQ(estimated("Cm | x_cm"), "-0.0550 | 35.6% c");
    const double unmirrored_place = marker_along_outline();

    window_.type(window_.field("Rotation [deg]"), "-2");
    window_.click(window_.by_text("Mirror X axis"));
    window_.settle();
    // The centre 0.25 - CM / CL stays only with both signs turned: CM 0.055 and CL -0.52.
    EXPECT_EQ(estimated("Cm | x_cm"), "0.0550 | 35.6% c");
    EXPECT_EQ(estimated("Downforce [kg]"), "~-1.6");
    EXPECT_NEAR(marker_along_outline(), unmirrored_place, 0.01);
    window_.screenshot_window(window_.interp().root(), "flight_estimate_mirrored");
}

// Stored polars that do not read are no estimate: the read-outs and the badge show "-", and the rest
// of the preview (header, point text, plot) shows the new profile, with nothing on standard error.
TEST_F(FlightEstimateTest, StoredPolarsThatDoNotReadAreNoEstimateAndThePreviewCompletes) {
    library_profile_at("1.5625", "2");
    ASSERT_EQ(readout("CL"), "0.5200");
    window_.choose(window_.field("Library profile"), "NULL RE 1");
    window_.settle();
    for (const char* caption : {"Reynolds [-]", "CL", "CD", "CM", "L/D"}) EXPECT_EQ(readout(caption), "-") << caption;
    for (const char* caption : {"Lift [kg]", "Drag [kg]", "Cm | x_cm"}) EXPECT_EQ(estimated(caption), "-") << caption;
    EXPECT_EQ(window_.shown(coeff_source()), "-");
    EXPECT_EQ(header_status(), "Flat profile | chord 125 mm | span 200 mm");
    std::vector<std::string> titles;
    for (const auto& item : drawn()) {
        if (std::ranges::find(item.tags, "title") != item.tags.end()) titles.push_back(item.text);
    }
    EXPECT_EQ(titles,
              std::vector<std::string>{"NULL RE 1 | chord=125.0 mm | span=200.0 mm | Flat profile | rot=2.0 deg"});
    EXPECT_EQ(items_in(kLiftColour), 0U);
    EXPECT_GT(items_in(kOutlineColour), 0U);
    EXPECT_FALSE(preview_text().empty());
    window_.click(window_.by_text("Copy"));
    EXPECT_EQ(window_.interp().call({"clipboard", "get"}).str(), preview_text());
    ASSERT_FALSE(window_.dialogs().calls.empty());
    EXPECT_EQ(window_.dialogs().calls.back().message.message, "Preview copied to clipboard.");
}

TEST_F(FlightEstimateTest, BeyondTheLimitsTheForcesShowND) {
    const std::vector<std::string> nd(4, "ND");
    // Three times the last Reynolds number (400000) is still an estimate; four times is not.
    library_profile_at("9.375", "2");
    EXPECT_EQ(readout("Reynolds [-]"), "1.200e+06");
    EXPECT_NE(force_readouts(), nd);
    library_profile_at("12.5", "2");
    EXPECT_EQ(readout("CL"), "0.5500");  // the last stored polar, held
    EXPECT_EQ(force_readouts(), nd);
    EXPECT_TRUE(header_status().ends_with(" | aero ND")) << header_status();
    // Two angle steps past the last stored angle is the edge; 20 degrees is beyond it.
    library_profile_at("1.5625", "12");
    EXPECT_NE(force_readouts(), nd);
    library_profile_at("1.5625", "20");
    EXPECT_EQ(readout("CL"), "1.1800");
    EXPECT_EQ(force_readouts(), nd);
    // The limits follow their entries: a wider angle limit takes the ND mark away.
    type_option("ND alpha step limit", "10");
    window_.settle();
    EXPECT_NE(force_readouts(), nd);
}

TEST_F(FlightEstimateTest, NacaSectionsShowTheModel) {
    const std::vector<std::string> no_estimate(4, "-");
    window_.settle();
    EXPECT_EQ(readout("Reynolds [-]"), "1.384e+06");
    EXPECT_EQ(readout("CL"), kNacaCl);
    EXPECT_EQ(readout("CD"), kNacaCd);
    EXPECT_EQ(force_readouts(), (std::vector<std::string>{"~44.5", "~2.4", "18.623", "0.0000 | 25.0% c"}));
    EXPECT_EQ(window_.shown(coeff_source()), "library");
    EXPECT_EQ(coeff_source().cget("-style").str(), "AeroSourceFallback.TLabel");
    // The 2-D view draws the estimate's lift arrow; without an estimate there is none.
    EXPECT_GT(items_in(kLiftColour), 0U);
    window_.type(velocity_entry(), "0");
    window_.settle();
    EXPECT_EQ(force_readouts(), no_estimate);
    EXPECT_EQ(items_in(kLiftColour), 0U);
    window_.type(velocity_entry(), "50");
    window_.settle();
    // Mirrored about the X axis the lift turns to downforce, and the label keeps the word while
    // a curved section has no estimate.
    window_.click(window_.by_text("Mirror X axis"));
    window_.settle();
    EXPECT_EQ(estimated("Downforce [kg]"), "~-44.5");
    EXPECT_EQ(estimated("Drag [kg]"), "~2.4");
    window_.choose(window_.field("Mode"), "Curved profile (radius)");
    EXPECT_EQ(estimated("Downforce [kg]"), "-");
    EXPECT_EQ(estimated("Drag [kg]"), "-");
    EXPECT_EQ(estimated("Cm | x_cm"), "-");
    EXPECT_EQ(window_.shown(coeff_source()), "-");
    window_.settle();
    EXPECT_EQ(items_in(kLiftColour), 0U);
    // A failed preview keeps no estimate, and no arrows, either.
    window_.choose(window_.field("Mode"), "Flat profile");
    window_.settle();
    ASSERT_EQ(estimated("Downforce [kg]"), "~-44.5");
    window_.type(window_.field("Chord [mm]"), "0");
    window_.settle();
    EXPECT_EQ(estimated("Downforce [kg]"), "-");
    EXPECT_EQ(estimated("Drag [kg]"), "-");
    EXPECT_EQ(estimated("Cm | x_cm"), "-");
    EXPECT_EQ(items_in(kLiftColour), 0U);
    EXPECT_EQ(items_in(kDragColour), 0U);
    // Water at 20 C, as a custom fluid shows the preset's texts it starts from.
    window_.choose(window_.field("Fluid"), "custom");
    EXPECT_EQ(window_.shown(flight_field("Density [kg/m3]")), "998.234");
    EXPECT_EQ(window_.shown(flight_field("Viscosity [Pa*s]")), "0.00100175");
}

TEST_F(FlightEstimateTest, ForcesBeyondTheNumberRangeAreNoEstimateAndTheSectionStillDraws) {
    const std::vector<std::string> no_estimate(4, "-");
    for (const char* speed : {"1e200", "1e306"}) {
        SCOPED_TRACE(speed);
        window_.type(velocity_entry(), speed);
        window_.settle();
        EXPECT_EQ(force_readouts(), no_estimate);
        EXPECT_EQ(window_.shown(coeff_source()), "-");
        EXPECT_EQ(items_in(kLiftColour), 0U);
        EXPECT_EQ(items_in(kDragColour), 0U);
        EXPECT_GT(items_in(kOutlineColour), 0U);
        EXPECT_FALSE(preview_text().empty());
    }
    window_.type(velocity_entry(), "50");
    window_.settle();
    EXPECT_EQ(estimated("Lift [kg]"), "~44.5");
    EXPECT_GT(items_in(kLiftColour), 0U);
    // An angle far beyond any polar: the drag is no number, and the section still draws.
    window_.type(window_.field("Rotation [deg]"), "1e308");
    window_.settle();
    EXPECT_EQ(estimated("Drag [kg]"), "-");
    EXPECT_EQ(estimated("Lift [kg]"), "-");
    EXPECT_NE(header_status(), "Check the current inputs");
    EXPECT_GT(items_in(kOutlineColour), 0U);
}

TEST_F(FlightEstimateTest, FluidAndUnitChangesUpdateTheReadouts) {
    window_.settle();
    EXPECT_EQ(estimated("Lift [kg]"), "~44.5");
    window_.choose(window_.field("Fluid"), "air");
    EXPECT_EQ(readout("Reynolds [-]"), "9.222e+04");  // at once: a fluid choice previews without delay
    // Air at 20 C, as a custom fluid shows the preset's texts it starts from.
    window_.choose(window_.field("Fluid"), "custom");
    EXPECT_EQ(window_.shown(flight_field("Density [kg/m3]")), "1.20412");
    EXPECT_EQ(window_.shown(flight_field("Viscosity [Pa*s]")), "1.81341e-05");

    window_.choose(window_.field("Fluid"), "water");
    window_.click(window_.by_text("Advanced options"));
    window_.choose(window_.field("Force unit"), "N");
    EXPECT_EQ(window_.shown(window_.field("Preset")), "Custom");
    window_.settle();
    EXPECT_EQ(force_readouts("N"), (std::vector<std::string>{"~436", "~23", "18.623", "0.0000 | 25.0% c"}));

    // A preset keeps the physical speed and names its units.
    window_.choose(window_.field("Preset"), "Imperial");
    close_advanced_options();
    speed_unit_ = "mph";
    EXPECT_EQ(window_.shown(velocity_entry()), "31.07");
    window_.settle();
    EXPECT_EQ(estimated("Drag [lb]"), "~5.3");  // 23.4298 N
    EXPECT_EQ(readout("Reynolds [-]"), "1.384e+06");
    EXPECT_EQ(velocity_slider().cget("-to").str(), "190.0");
}

TEST_F(FlightEstimateTest, AUnitChangeNeverClampsTheSpeed) {
    window_.type(velocity_entry(), "300");
    choose_speed_unit("kn");
    EXPECT_EQ(window_.shown(velocity_entry()), "161.99");
    window_.settle();
    EXPECT_EQ(window_.shown(velocity_entry()), "161.99");
    EXPECT_EQ(velocity_slider().cget("-to").str(), "160.0");
    // A finer step does not round the text either.
    choose_speed_unit("m/s");
    window_.settle();
    EXPECT_EQ(window_.shown(velocity_entry()), "83.33");
    EXPECT_EQ(velocity_slider().cget("-resolution").str(), "0.1");
    choose_speed_unit("km/h");
    window_.settle();
    EXPECT_EQ(window_.shown(velocity_entry()), "299.99");
}

// The knob shows the typed speed, at the slider's end when the speed lies beyond its range, in
// every unit; a text that is no number leaves it where it is.
TEST_F(FlightEstimateTest, TheSpeedKnobShowsTheTypedSpeed) {
    const auto knob = [&] { return std::stod(velocity_slider().call({"get"}).str()); };
    window_.type(velocity_entry(), "300");
    choose_speed_unit("kn");
    EXPECT_EQ(knob(), 160.0);
    choose_speed_unit("km/h");
    ASSERT_EQ(window_.shown(velocity_entry()), "300.01");
    EXPECT_EQ(knob(), 300.0);
    struct Case {
        const char* typed;
        double knob;
    };
    for (const Case& c :
         {Case{"120", 120}, Case{"0", 1}, Case{"abc", 1}, Case{"75,4", 75}, Case{"1e9", 300}, Case{"-5", 1}}) {
        window_.type(velocity_entry(), c.typed);
        EXPECT_EQ(window_.shown(velocity_entry()), c.typed);
        EXPECT_EQ(knob(), c.knob) << c.typed;
    }
    window_.settle();
    EXPECT_EQ(window_.shown(velocity_entry()), "-5");
}

TEST_F(FlightEstimateTest, TheTemperatureIsNormalisedOnlyWhenTheEntryIsLeft) {
    const tk::Widget entry = window_.field("Temperature [C] (1-40)");
    for (const char* typed : {"4", "45", "2.", "-", ""}) {
        window_.type(entry, typed);
        EXPECT_EQ(window_.shown(entry), typed);
    }
    // While the text says 45 the estimate takes water at 40 C: 992.247 kg/m^3, 0.000651428 Pa*s,
    // so Re = 992.247 * (50 / 3.6) * 0.1 / 0.000651428 = 2.1155e6.
    window_.type(entry, "45");
    window_.settle();
    EXPECT_EQ(window_.shown(entry), "45");
    EXPECT_EQ(readout("Reynolds [-]"), "2.116e+06");
    window_.leave(entry);
    EXPECT_EQ(window_.shown(entry), "40");
    window_.type(entry, "2.");
    window_.press(entry, "Return");
    EXPECT_EQ(window_.shown(entry), "2");
    window_.type(entry, "");
    window_.leave(entry);
    EXPECT_EQ(window_.shown(entry), "20");

    // The extrapolation limits' entries work alike: 0.5 stays as typed while it already acts as
    // the least limit, 1, and becomes 1 when the entry is left. At Reynolds number 440000, 1.1
    // times the last stored polar, the default limit gives an estimate and the least one ND.
    const std::vector<std::string> nd(4, "ND");
    library_profile_at("3.4375", "2");
    ASSERT_NE(force_readouts(), nd);
    window_.click(window_.by_text("Advanced options"));
    const tk::Widget limit = window_.field("ND Re ratio limit");
    window_.type(limit, "0.5");
    window_.settle();
    EXPECT_EQ(window_.shown(limit), "0.5");
    EXPECT_EQ(force_readouts(), nd);
    window_.press(limit, "Return");
    EXPECT_EQ(window_.shown(limit), "1");
    close_advanced_options();
}

TEST_F(FlightEstimateTest, AnXfoilResultHoldsUntilAValueChanges) {
    // A stand-in XFOIL whose polar gives CL 0.7, CD 0.008 and CM -0.05 at the window's angle, 0.
    fs::create_directories(window_.program_folder() / "xfoil");
    fs::copy_file(built_preload_library(), window_.program_folder() / kXfoilPreloadFileName);
    const std::vector<PolarRow> rows{{.alpha = 0.0, .cl = 0.7, .cd = 0.008, .cm = -0.05}};
    write_stand_in(window_.program_folder() / "xfoil" / "xfoil", write_polar_command(rows));
    window_.settle();
    const tk::Widget status = window_.showing(window_.interp().root(), "XFOIL idle");
    window_.click(window_.by_text("XFOIL Simulation"));
    ASSERT_TRUE(window_.settle_until([&] { return window_.shown(status).starts_with("XFOIL ok"); }))
        << window_.shown(status);
    window_.settle();
    const std::string done = window_.shown(status);
    // Without the estimate's mark: 0.7 * 96280.25 Pa * 0.02 m^2 = 1347.92 N (137.45 kgf), drag
    // 15.405 N (1.571 kgf), L/D 87.5, the centre at 0.25 + 0.05 / 0.7 of the chord.
    const std::vector<std::string> xfoil_readouts{"137.4", "1.6", "87.500", "-0.0500 | 32.1% c"};
    EXPECT_EQ(force_readouts(), xfoil_readouts);
    EXPECT_EQ(window_.shown(coeff_source()), "xfoil_live");
    EXPECT_EQ(coeff_source().cget("-style").str(), "AeroSourceLive.TLabel");

    // Keys and texts that change no value keep it.
    const tk::Widget velocity = velocity_entry();
    for (const char* key : {"Left", "Shift_L", "Tab"}) window_.press(velocity, key);
    // "20" becomes "20.0" as a user types it: still 20 degrees at each key.
    const tk::Widget temperature = window_.field("Temperature [C] (1-40)");
    for (const char* key : {"End", "period", "0"}) window_.press(temperature, key);
    ASSERT_EQ(window_.shown(temperature), "20.0");
    window_.leave(temperature);
    window_.choose(window_.field("Fluid"), "water");
    window_.settle();
    EXPECT_EQ(force_readouts(), xfoil_readouts);
    EXPECT_EQ(window_.shown(status), done);

    window_.type(velocity, "40");
    EXPECT_EQ(window_.shown(status), "XFOIL override cleared (input changed)");
    window_.settle();
    // The model again, at 40 km/h: 0.64 times the forces of 50 km/h.
    EXPECT_EQ(estimated("Lift [kg]"), "~28.5");
    EXPECT_EQ(estimated("Cm | x_cm"), "0.0000 | 25.0% c");
}

TEST_F(FlightEstimateTest, ScreenshotWithTheReadoutsFilled) {
    library_profile_at("1.5625", "2");
    ASSERT_EQ(estimated("Cm | x_cm"), "-0.0550 | 35.6% c");
    const tk::Widget main = window_.interp().root();
    const fs::path png = window_.screenshot_window(main, "flight_estimate");
    // The middle of the lift arrow's head, in the main window's pixels, is the arrow's green.
    const tk::Widget canvas = section_canvas();
    ASSERT_TRUE(canvas);
    const auto items = drawn();
    const auto head = std::find_if(items.begin(), items.end(), [](const auto& item) {
        return item.fill == kLiftColour && item.type == "polygon" && item.coords.size() == 6;
    });
    ASSERT_NE(head, items.end());
    const double head_x = (head->coords[0] + head->coords[2] + head->coords[4]) / 3;
    const double head_y = (head->coords[1] + head->coords[3] + head->coords[5]) / 3;
    const int x = canvas.winfo_int("rootx") - main.winfo_int("rootx") + static_cast<int>(std::lround(head_x));
    const int y = canvas.winfo_int("rooty") - main.winfo_int("rooty") + static_cast<int>(std::lround(head_y));
    EXPECT_EQ(window_.pixel(png, x, y), kLiftColour);
}

}  // namespace
}  // namespace fw::testing
