// The application object's construction, window size and icon, and the form's reading.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/defaults.hpp"
#include "core/text.hpp"
#include "foilwright/gui/app.hpp"
#include "foilwright/gui/form_rules.hpp"

namespace fw::gui {
namespace {

// At a right column height of 605 pixels this puts the divider at 399, since 399.3 is cut to a
// whole pixel.
constexpr double kPlotPaneShare = 0.66;

}  // namespace

// Members are initialised in the order their class declares them, not the order written here.
// theme has to come before root_, which moves root away, and context before library, which reads
// its database path.
App::App(tk::Widget root, AppContext context_in)
    : context(std::move(context_in)), theme(root.interp()), library(context.database_path), root_(std::move(root)) {
    root_.title("Foilwright");
    set_window_icon();
    apply_theme(std::string(GUI_DEFAULTS.theme));
    configure_initial_window_size();
    library.usage_presets = load_library_usage_presets();
    for (const UsagePreset& preset : library.usage_presets) {
        // Labels are trimmed for the key, so of two presets whose labels differ just by outer
        // spaces the later one stays in the map.
        library.usage_preset_map.insert_or_assign(std::string(trim(preset.label)), preset);
    }
    library.preset_labels = pick_preset_labels(library.usage_presets);
    // The build creates section_ and flight_, so the calls below cannot move above it. The presets
    // are loaded earlier because the section panel receives library while it is built.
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
    root_.set_icon_photo(window_icon_path(context.program_folder));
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
        root_.update_idletasks();
        // The floor of 2 keeps the halved position at 1 or more, even when the pane still reports
        // a width of 1 or 0.
        const int total_width = std::max(layout.main_panes.winfo_int("width"), 2);
        layout.main_panes.call({"sashpos", 0, total_width / 2});
        const int total_height = std::max(layout.right_panes.winfo_int("height"), 2);
        layout.right_panes.call({"sashpos", 0, static_cast<int>(total_height * kPlotPaneShare)});
    } catch (const std::runtime_error&) {}
}

// Reads the form's variables afresh at every call and leaves their interpretation to
// read_form_values. The library profile name comes from the section panel, so section_ must exist
// first.
FormValues App::get_values() const {
    return read_form_values(FormTexts{
        .source_kind = form->source_kind.get(),
        .mode = form->mode.get(),
        .code = form->code.get(),
        .chord_mm = form->chord.get(),
        .span_mm = form->span.get(),
        .n_side = form->n_side.get(),
        .angle_deg = form->angle.get(),
        .decimals = form->decimals.get(),
        .radius_mm = form->radius.get(),
        .curvature_dir = form->curvature_dir.get(),
        .library_profile_name = section_->get_selected_library_profile_name(),
        .mirror_x = form->mirror_x.get(),
        .mirror_y = form->mirror_y.get(),
    });
}

}  // namespace fw::gui
