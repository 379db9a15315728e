/*
 * Turns one set of form values into a filled section or wing plot. Both redraws first make the
 * figure hold axes of the right kind, then apply the theme, generate the airfoil outline from the
 * values and draw the computed scene onto those axes. The section path also feeds in the aero
 * estimate and the force references, which share one static polar cache over a source that returns
 * empty lists. The wing path needs neither.
 */
#include "naca2412_views.hpp"

#include "foilwright/gui/rules/plot_view.hpp"
#include "foilwright/gui/rules/plot_view_section.hpp"
#include "foilwright/gui/rules/plot_view_wing.hpp"
#include "foilwright/gui/rules/theme_plot.hpp"

namespace fw::gui::testing {
namespace {

// A NACA section never asks for stored polars.
class NoPolars : public PolarSource {
public:
    std::vector<PolarSet> list_polar_sets(const std::string&) override { return {}; }
    std::vector<double> list_reynolds(const std::string&, const PolarFilter&) override { return {}; }
    std::vector<StoredPolarRow> get_polar_rows(const std::string&, double, const PolarFilter&) override { return {}; }
};

AeroSources model_sources() {
    // Static so that both outlive each AeroSources built from the cache; the source comes first
    // because the cache is constructed from it.
    static NoPolars source;
    static LibraryPolarCache cache{source};
    return AeroSources{.library = cache};
}

}  // namespace

const ThemeColors& dark_colors() {
    return THEME_PRESETS.front().second.colors;
}

FormValues naca2412_values(long long n_side, double angle_deg) {
    FormValues v;
    v.code = "2412";
    // Lengths are in metres, so 0.1 is a chord of 100 mm.
    v.chord = 0.1;
    v.span = 0.2;
    v.n_side = n_side;
    v.angle_deg = angle_deg;
    return v;
}

AeroResult naca2412_estimate(const FormValues& values) {
    return compute_aero_results(values, read_flight_inputs({}), model_sources());
}

ForceReferences naca2412_references(const FormValues& values) {
    return compute_force_references(values, read_flight_inputs({}), model_sources());
}

void redraw_section(plot::Figure& figure, const FormValues& values) {
    // Has to come first: axes_2d() is dereferenced below without a check, so the figure must hold
    // 2-D axes by then.
    ensure_axes_kind(figure, ViewMode::two_d);
    configure_plot_theme(figure, dark_colors());
    const SectionScene scene = compute_section_scene(generate_airfoil_xy(values), values, naca2412_estimate(values),
                                                     naca2412_references(values), flow_speed_kmh("50", "km/h"));
    draw_section_scene(*figure.axes_2d(), scene, dark_colors());
}

void redraw_wing(plot::Figure& figure, const FormValues& values) {
    ensure_axes_kind(figure, ViewMode::three_d);
    configure_plot_theme(figure, dark_colors());
    draw_wing_scene(*figure.axes_3d(), compute_wing_scene(generate_airfoil_xy(values), values), dark_colors());
    configure_plot_theme(figure, dark_colors());
}

}  // namespace fw::gui::testing
