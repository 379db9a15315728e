#include "core/defaults.hpp"
#include "core/errors.hpp"

#include <gtest/gtest.h>

#include <string>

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
    for (const char* name : {"custom", "Water", "water ", ""}) {
        EXPECT_FALSE(find_fluid_preset(name).has_value()) << name;
        try {
            fluid_preset(name);
            ADD_FAILURE() << name;
        } catch (const KeyError& e) {
            EXPECT_EQ(e.key(), name);
        }
    }
}

TEST(GuiDefaults, InitialFormAgreesWithItself) {
    EXPECT_EQ(GUI_DEFAULTS.code, "2412");
    // The digit spin boxes show the same code.
    EXPECT_EQ(std::to_string(GUI_DEFAULTS.naca_camber) + std::to_string(GUI_DEFAULTS.naca_pos) +
                  std::to_string(GUI_DEFAULTS.naca_thickness),
              std::string(GUI_DEFAULTS.code));
    EXPECT_EQ(GUI_DEFAULTS.chord_mm, "100");
    EXPECT_EQ(GUI_DEFAULTS.points_side, "100");
    EXPECT_EQ(GUI_DEFAULTS.mode, "Flat profile");
    EXPECT_TRUE(GUI_DEFAULTS.keep_developed_chord);
    EXPECT_EQ(GUI_DEFAULTS.fluid, "water");
    EXPECT_TRUE(find_fluid_preset(GUI_DEFAULTS.fluid).has_value());
    EXPECT_EQ(GUI_DEFAULTS.nd_re_extrapolation_limit, "3.0");
    EXPECT_EQ(GUI_DEFAULTS.nd_alpha_steps_limit, "2.0");
    EXPECT_EQ(GUI_DEFAULTS.force_unit, "kg");
}

TEST(CliDefaults, OptionDefaults) {
    EXPECT_EQ(CLI_DEFAULTS.export_format, "pts");
    EXPECT_EQ(CLI_DEFAULTS.chord_mm, 100.0);
    EXPECT_EQ(CLI_DEFAULTS.points_side, 100);
    EXPECT_EQ(CLI_DEFAULTS.decimals, 6);
    EXPECT_EQ(CLI_DEFAULTS.span_mm, 200.0);
    EXPECT_EQ(CLI_DEFAULTS.velocity_kmh, 50.0);
    EXPECT_TRUE(find_fluid_preset(CLI_DEFAULTS.fluid).has_value());
}

}  // namespace
}  // namespace fw
