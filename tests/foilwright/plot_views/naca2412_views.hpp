// The two plot views of a NACA 2412 section (chord 100 mm, span 200 mm, 4 degrees, water at
// 50 km/h, dark theme) drawn the way the main window draws them, for the screenshot tests and the
// benchmark.
#pragma once

#include "core/evaluation.hpp"
#include "foilwright/gui/rules/themes.hpp"
#include "plot/figure.hpp"

namespace fw::gui::testing {

const ThemeColors& dark_colors();
FormValues naca2412_values(long long n_side, double angle_deg = 4.0);
// The model's estimate for the values, and its force references.
AeroResult naca2412_estimate(const FormValues& values);
ForceReferences naca2412_references(const FormValues& values);

// One redraw of each view, from the form values to the filled axes, as the window's redraw runs it.
void redraw_section(plot::Figure& figure, const FormValues& values);
void redraw_wing(plot::Figure& figure, const FormValues& values);

}  // namespace fw::gui::testing
