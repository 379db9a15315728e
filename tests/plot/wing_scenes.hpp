// The two pictures of the main window's plot, drawn with the plotting layer the way the plot
// views draw them: a NACA 2412 section with force and flow arrows, and the extruded wing.
// Shared by the screenshot test and the benchmark.
#pragma once

#include "plot/figure.hpp"

namespace fw::plot::testing {

// Dark theme colours of the plot.
struct PlotColors {
    const char* plot_bg = "#050d18";
    const char* fg = "#d6e9ff";
    const char* muted = "#9fb6cf";
    const char* accent = "#17c3b2";
    const char* accent_alt = "#2ee6d2";
    const char* grid = "#254766";
    const char* lift = "#4ade80";
    const char* drag = "#f87171";
    const char* plot_fill = "#17c3b2";
    const char* plot_fill_alt = "#3b82f6";
    const char* panel_alt = "#10263d";
};

// NACA 2412, chord 100 mm, with `n_side` intervals per surface.
void draw_section_2d(Figure& figure, long long n_side);
// The same section extruded over a 200 mm span.
void draw_wing_3d(Figure& figure, long long n_side);

}  // namespace fw::plot::testing
