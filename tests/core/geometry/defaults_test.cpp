/*
 * Pins the built-in fluids and the start values of the window and the command line, so that a
 * changed default fails here first. The fluid table is checked by position and by name lookup, the
 * field types at compile time, and the default values one by one. The two sets of defaults meet in
 * the fluid table: the fluid named by either must be found there.
 */
#include "core/defaults.hpp"
#include "core/errors.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace fw {
namespace {

TEST(FluidPresets, ThreeNamedFluidsLookedUpByExactName) {
    ASSERT_EQ(FLUID_PRESETS.size(), 3u);
    EXPECT_EQ(FLUID_PRESETS[0].name, "air");
    EXPECT_EQ(FLUID_PRESETS[1].name, "water");
    EXPECT_EQ(FLUID_PRESETS[2].name, "salt water");
    EXPECT_EQ(fluid_preset("air").rho, 1.225);
    EXPECT_EQ(fluid_preset("air").mu, 1.81e-05);
    EXPECT_EQ(fluid_preset("water").rho, 997.0);
    EXPECT_EQ(fluid_preset("water").mu, 0.00089);
    EXPECT_EQ(fluid_preset("salt water").rho, 1025.0);
    EXPECT_EQ(fluid_preset("salt water").mu, 0.00108);
    // Lookup neither trims nor folds case, so "Water" and "water " are unknown names. The two
    // lookups differ on a miss: find_fluid_preset returns an empty optional, while fluid_preset
    // throws a KeyError whose text is the name in single quotes, just '' for the empty name.
    for (const char* name : {"custom", "Water", "water ", ""}) {
        EXPECT_FALSE(find_fluid_preset(name).has_value()) << name;
        testing::expect_error<KeyError>([&] { fluid_preset(name); }, "'" + std::string(name) + "'");
    }
}

// Texts stay texts (initial field contents); only the toggles and the digit spin boxes are not.
static_assert(std::is_same_v<decltype(GuiDefaults::chord_mm), std::string_view>);
// The same setting has a different type on each side: points_side is text in the window defaults
// and an int in the command line ones. A change of type stops the build before a test runs.
static_assert(std::is_same_v<decltype(GuiDefaults::points_side), std::string_view>);
static_assert(std::is_same_v<decltype(GuiDefaults::keep_developed_chord), bool>);
static_assert(std::is_same_v<decltype(GuiDefaults::show_expert), bool>);
static_assert(std::is_same_v<decltype(GuiDefaults::naca_camber), int>);
static_assert(std::is_same_v<decltype(CliDefaults::chord_mm), double>);
static_assert(std::is_same_v<decltype(CliDefaults::points_side), int>);
static_assert(std::is_same_v<decltype(CliDefaults::decimals), int>);

// The digits are joined without padding: 2, 4 and 12 give "2412". A thickness below 10 would give
// a text one character short, such as "246" for 6, and fail here.
TEST(GuiDefaults, InitialFormAgreesWithItself) {
    // The digit spin boxes show the same code.
    EXPECT_EQ(std::to_string(GUI_DEFAULTS.naca_camber) + std::to_string(GUI_DEFAULTS.naca_pos) +
                  std::to_string(GUI_DEFAULTS.naca_thickness),
              std::string(GUI_DEFAULTS.code));
    // A default fluid outside the table would make fluid_preset throw on the start value itself.
    EXPECT_TRUE(find_fluid_preset(GUI_DEFAULTS.fluid).has_value());
    EXPECT_TRUE(find_fluid_preset(CLI_DEFAULTS.fluid).has_value());
}

TEST(GuiDefaults, EveryValue) {
    // The table holds the text fields, numbers included, so "3.0" and "3" count as different
    // defaults. The flags and digit fields do not convert to string_view and are checked after the
    // loop.
    const std::pair<std::string_view, std::string_view> texts[] = {
        {GUI_DEFAULTS.code, "2412"},
        {GUI_DEFAULTS.theme, "dark"},
        {GUI_DEFAULTS.chord_mm, "100"},
        {GUI_DEFAULTS.points_side, "100"},
        {GUI_DEFAULTS.mode, "Flat profile"},
        {GUI_DEFAULTS.radius_mm, "100"},
        {GUI_DEFAULTS.curvature_dir, "convex"},
        {GUI_DEFAULTS.angle_deg, "0"},
        {GUI_DEFAULTS.decimals, "6"},
        {GUI_DEFAULTS.dxf_mode, "spline"},
        {GUI_DEFAULTS.pts_format, "xyz"},
        {GUI_DEFAULTS.csv_format, "xyz"},
        {GUI_DEFAULTS.fluid, "water"},
        {GUI_DEFAULTS.temperature_c, "20"},
        {GUI_DEFAULTS.nd_re_extrapolation_limit, "3.0"},
        {GUI_DEFAULTS.nd_alpha_steps_limit, "2.0"},
        {GUI_DEFAULTS.velocity_kmh, "50"},
        {GUI_DEFAULTS.aero_chord_mm, "100"},
        {GUI_DEFAULTS.span_mm, "200"},
        {GUI_DEFAULTS.alpha_deg, "0.0"},
        {GUI_DEFAULTS.unit_preset, "Metric"},
        {GUI_DEFAULTS.speed_unit, "km/h"},
        {GUI_DEFAULTS.force_unit, "kg"},
    };
    for (const auto& [actual, expected] : texts) EXPECT_EQ(actual, expected);
    EXPECT_TRUE(GUI_DEFAULTS.keep_developed_chord);
    EXPECT_FALSE(GUI_DEFAULTS.mirror_x);
    EXPECT_FALSE(GUI_DEFAULTS.mirror_y);
    EXPECT_FALSE(GUI_DEFAULTS.show_expert);
    EXPECT_EQ(GUI_DEFAULTS.naca_camber, 2);
    EXPECT_EQ(GUI_DEFAULTS.naca_pos, 4);
    EXPECT_EQ(GUI_DEFAULTS.naca_thickness, 12);
}

// Numbers are compared exactly, which is sound because these defaults are whole values that a
// double holds without rounding. dxf_entity and dxf_mode are separate settings and start out
// different, "polyline" and "spline".
TEST(CliDefaults, EveryValue) {
    EXPECT_EQ(CLI_DEFAULTS.export_format, "pts");
    EXPECT_EQ(CLI_DEFAULTS.export_coord_mode, "xyz");
    EXPECT_EQ(CLI_DEFAULTS.dxf_entity, "polyline");
    EXPECT_EQ(CLI_DEFAULTS.chord_mm, 100.0);
    EXPECT_EQ(CLI_DEFAULTS.points_side, 100);
    EXPECT_EQ(CLI_DEFAULTS.rotation_deg, 0.0);
    EXPECT_EQ(CLI_DEFAULTS.decimals, 6);
    EXPECT_EQ(CLI_DEFAULTS.dxf_mode, "spline");
    EXPECT_EQ(CLI_DEFAULTS.pts_format, "xyz");
    EXPECT_EQ(CLI_DEFAULTS.csv_format, "xyz");
    EXPECT_EQ(CLI_DEFAULTS.velocity_kmh, 50.0);
    EXPECT_EQ(CLI_DEFAULTS.span_mm, 200.0);
    EXPECT_EQ(CLI_DEFAULTS.alpha_deg, 0.0);
    EXPECT_EQ(CLI_DEFAULTS.fluid, "water");
}

}  // namespace
}  // namespace fw
