// The fixed tables the windows and the command line start from. Values keep their stored types:
// the window's defaults are mostly texts (initial field contents), the command line's are numbers.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace fw {

// Density (kg/m^3) and dynamic viscosity (Pa*s) of a named fluid.
struct FluidPreset {
    double rho = 0.0;
    double mu = 0.0;
};

struct NamedFluidPreset {
    std::string_view name;
    FluidPreset preset;
};

// The named fluids in display order; "custom" is not one of them.
inline constexpr std::array<NamedFluidPreset, 3> FLUID_PRESETS{{
    {"air", {1.225, 1.81e-05}},
    {"water", {997.0, 0.00089}},
    {"salt water", {1025.0, 0.00108}},
}};

// The preset of that exact name, or none.
std::optional<FluidPreset> find_fluid_preset(std::string_view name);
// The preset of that exact name; KeyError naming it otherwise.
FluidPreset fluid_preset(std::string_view name);

// Initial values of the main window's form, in field order.
struct GuiDefaults {
    std::string_view code = "2412";
    std::string_view theme = "dark";
    std::string_view chord_mm = "100";
    std::string_view points_side = "100";
    std::string_view mode = "Flat profile";  // the mode selector's label, meaning "flat"
    std::string_view radius_mm = "100";
    std::string_view curvature_dir = "convex";
    bool keep_developed_chord = true;
    std::string_view angle_deg = "0";
    std::string_view decimals = "6";
    bool mirror_x = false;
    bool mirror_y = false;
    std::string_view dxf_mode = "spline";
    std::string_view pts_format = "xyz";
    std::string_view csv_format = "xyz";
    std::string_view fluid = "water";
    std::string_view temperature_c = "20";
    std::string_view nd_re_extrapolation_limit = "3.0";
    std::string_view nd_alpha_steps_limit = "2.0";
    std::string_view velocity_kmh = "50";
    std::string_view aero_chord_mm = "100";
    std::string_view span_mm = "200";
    std::string_view alpha_deg = "0.0";
    int naca_camber = 2;
    int naca_pos = 4;
    int naca_thickness = 12;
    bool show_expert = false;
    std::string_view unit_preset = "Metric";
    std::string_view speed_unit = "km/h";
    std::string_view force_unit = "kg";
};
inline constexpr GuiDefaults GUI_DEFAULTS{};

// Defaults of the command-line options.
struct CliDefaults {
    std::string_view export_format = "pts";
    std::string_view export_coord_mode = "xyz";  // in the table, though no option reads it
    std::string_view dxf_entity = "polyline";    // likewise unread; the option default is dxf_mode
    double chord_mm = 100.0;
    int points_side = 100;
    double rotation_deg = 0.0;
    int decimals = 6;
    std::string_view dxf_mode = "spline";
    std::string_view pts_format = "xyz";
    std::string_view csv_format = "xyz";
    double velocity_kmh = 50.0;
    double span_mm = 200.0;
    double alpha_deg = 0.0;
    std::string_view fluid = "water";
};
inline constexpr CliDefaults CLI_DEFAULTS{};

}  // namespace fw
