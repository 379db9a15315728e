// The main window's construction, window size and icon, the flight estimate following the section,
// and the form's reading.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/defaults.hpp"
#include "core/text.hpp"
#include "foilwright/gui/main_window/app.hpp"
#include "foilwright/gui/rules/form_rules.hpp"

namespace fw::gui {
namespace {

// Brings the main window up in a fixed order: icon, theme, placement and layout, then the panels'
// fields, with the first preview last so that it finds them filled. Later it places the pane
// dividers and keeps the input column's share of the width as the window is resized. That share
// and the width it belongs to are state common to the methods that place, record and restore the
// divider. The form's texts are also gathered here into one set of values.
constexpr double kPlotPaneShare = 0.66;

}  // namespace

// Members are initialised in the order of their declaration, so root_ and context_ must stay
// declared before the members built from them. The interpreter is taken from root_, since the
// parameter has been moved from.
App::App(tk::Widget root, AppContext context_in)
    : root_(std::move(root)),
      context_(std::move(context_in)),
      theme_(root_.interp()),
      library_(context_.database_path),
      form_(root_.interp()),
      preview_(root_.interp()) {
    root_.title("Foilwright");
    set_window_icon();
    apply_theme(std::string(GUI_DEFAULTS.theme));
    configure_initial_window_size();
    build_compact_layout();
    section_->update_mode_fields();
    flight_->update_fluid_fields();
    flight_->update_nd_limits_from_vars();
    section_->refresh_library_profiles();
    section_->update_source_fields();
    update_preview();
}

void App::set_window_icon() {
    // A missing or unreadable icon leaves the toolkit's own.
    root_.set_icon_photo(window_icon_path(context_.program_folder));
}

void App::configure_initial_window_size() {
    root_.update_idletasks();
    const WindowPlacement placement =
        initial_window_placement(root_.winfo_int("screenwidth"), root_.winfo_int("screenheight"));
    root_.geometry(placement.geometry());
    root_.minsize(kMinWindowWidth, kMinWindowHeight);
}

void App::initialize_pane_layout() {
    // Cosmetic: when Tk refuses, the panes keep the sizes the toolkit gave them; a fault passes on.
    try {
        // Tk reports a width of 1 for a widget it has not laid out yet, so pending geometry work
        // runs before the sizes are read.
        root_.update_idletasks();
        const int total_width = std::max(layout_.main_panes.winfo_int("width"), 2);
        layout_.main_panes.call({"sashpos", 0, total_width / 2});
        remember_input_share();
        const int total_height = std::max(layout_.right_panes.winfo_int("height"), 2);
        // A height of 701 gives 462.66, cut to 462 pixels for the upper pane.
        layout_.right_panes.call({"sashpos", 0, static_cast<int>(total_height * kPlotPaneShare)});
    } catch (const std::runtime_error&) {}
}

void App::remember_input_share() {
    layout_.columns_width = std::max(layout_.main_panes.winfo_int("width"), 2);
    // The position is read back from Tk rather than taken as half, so the share matches where the
    // divider really stands. The floor of 2 above keeps the division away from zero.
    layout_.input_share = layout_.main_panes.call({"sashpos", 0}).as_int() / static_cast<double>(layout_.columns_width);
}

void App::keep_input_share(int columns_width) {
    // A change of height, or a resize before the first placement, leaves the divider where it is.
    if (!layout_.input_share || columns_width == layout_.columns_width) return;
    layout_.columns_width = columns_width;
    // A share of 0.4 at a new width of 1250 puts the divider at 500. The share itself is not
    // recomputed from the rounded position, so rounding does not pile up over many resizes.
    layout_.main_panes.call({"sashpos", 0, std::lround(*layout_.input_share * columns_width)});
}

void App::setup_variable_sync() {
    flight_->sync_aero_inputs_from_geometry();
    flight_->update_expert_visibility();
}

void App::on_geometry_link_changed() {
    // The aero chord is brought up to date before the update is scheduled, so the preview reads
    // the new value.
    flight_->sync_aero_inputs_from_geometry();
    schedule_update();
}

FormValues App::get_values() const {
    // The library profile's name is asked of the section panel; the other fields come straight
    // from the form's variables.
    return read_form_values(FormTexts{
        .source_kind = form_.source_kind.get(),
        .mode = form_.mode.get(),
        .code = form_.code.get(),
        .chord_mm = form_.chord.get(),
        .span_mm = form_.span.get(),
        .n_side = form_.n_side.get(),
        .angle_deg = form_.angle.get(),
        .decimals = form_.decimals.get(),
        .radius_mm = form_.radius.get(),
        .curvature_dir = form_.curvature_dir.get(),
        .library_profile_name = section_->get_selected_library_profile_name(),
        .mirror_x = form_.mirror_x.get(),
        .mirror_y = form_.mirror_y.get(),
    });
}

}  // namespace fw::gui
