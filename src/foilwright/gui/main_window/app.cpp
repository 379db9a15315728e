// The main window's construction: its size and icon, the page with its two columns and their
// dividers, the panels in the order they are built, each wired to the rest through its links, and
// the form's reading.
#include "foilwright/gui/main_window/app.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/defaults.hpp"
#include "core/geometry.hpp"
#include "core/text.hpp"
#include "foilwright/gui/rules/form_rules.hpp"
#include "foilwright/gui/widgets/layout_widgets.hpp"
#include "tk/scrolling_page.hpp"

namespace fw::gui {
namespace {

constexpr double kPlotPaneShare = 0.66;

}  // namespace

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
    library_.usage_presets = load_library_usage_presets();
    for (const UsagePreset& preset : library_.usage_presets) {
        library_.usage_preset_map.insert_or_assign(std::string(trim(preset.label)), preset);
    }
    library_.preset_labels = pick_preset_labels(library_.usage_presets);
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

void App::build_compact_layout() {
    const tk::Widget main = build_page();
    build_header(main);
    build_columns(main);
    browser_ = make_library_browser();
    section_ = make_section_panel();
    flight_ = make_flight_panel();
    export_panel_ = make_export_panel();
    std::vector<tk::Widget> own_wheel = build_bottom_panels(build_plot_area());
    // The plot zooms by the wheel.
    own_wheel.push_back(plot_panel_->canvas().widget());
    layout_.page.claim_wheel_and_traversal(own_wheel);
    finish_layout();
}

FormLinks App::form_links() {
    return {.form_values = [this] { return get_values(); },
            .schedule_update = [this] { schedule_update(); },
            .update_preview = [this] { update_preview(); }};
}

tk::Widget App::build_page() {
    const tk::Widget shell = root_.create("ttk::frame", {"-padding", 0});
    shell_ = tk::OwnedWidget(shell);
    shell.pack({"-fill", "both", "-expand", true});
    layout_.page = tk::ScrollingPage(shell, theme_.colors.bg, {"-padding", 8});
    return layout_.page.page();
}

void App::build_columns(const tk::Widget& main) {
    layout_.main_panes = main.create("ttk::panedwindow", {"-orient", "horizontal"});
    layout_.main_panes.pack({"-fill", "both", "-expand", true});
    layout_.left = layout_.main_panes.create("ttk::frame", {"-padding", tk::Obj::list(tk::Args{0, 0, 8, 0})});
    layout_.right = layout_.main_panes.create("ttk::frame");
    layout_.main_panes.call({"add", layout_.left, "-weight", 0});
    layout_.main_panes.call({"add", layout_.right, "-weight", 1});
    // Both columns keep their share of a resized window, so both stay readable down to the
    // window's smallest size; a drag of the divider sets the share.
    layout_.main_panes.bind("<Configure>", [this](tk::Event& e) { keep_input_share(e.width); });
    layout_.main_panes.bind("<ButtonRelease-1>", [this](tk::Event&) { remember_input_share(); });
}

std::unique_ptr<SectionPanel> App::make_section_panel() {
    SectionLinks links{
        .form = form_links(),
        .clear_xfoil_override = [this] { flight_->clear_xfoil_override(); },
        .on_geometry_link_changed = [this] { on_geometry_link_changed(); },
        .open_library_browser = [this] { open_library_browser(); },
        .update_advanced_mode_fields =
            [this](SectionMode mode) {
                if (aux_.advanced) aux_.advanced->update_mode_fields(mode);
            },
    };
    return std::make_unique<SectionPanel>(layout_.left, form_, library_, theme_.colors, std::move(links));
}

std::unique_ptr<FlightPanel> App::make_flight_panel() {
    return std::make_unique<FlightPanel>(
        layout_.left, theme_.colors,
        FlightLinks{
            .form = form_links(),
            .span_text = [this] { return form_.span.get(); },
            .chord_text = [this] { return form_.chord.get(); },
            .library_polars = library_polars_,
            .set_xfoil_status = [this](std::string_view text,
                                       XfoilStatusKind kind) { xfoil_row_->set_xfoil_status(text, kind); },
            .set_aero_source_visual = [this](std::string_view source) { xfoil_row_->set_aero_source_visual(source); },
        });
}

std::unique_ptr<ExportPanel> App::make_export_panel() {
    return std::make_unique<ExportPanel>(
        layout_.left, context_, form_,
        ExportLinks{
            .form = form_links(),
            .profile_xy = [this](const FormValues& values) { return generate_profile_xy(values); },
            .fresh_preview_text =
                [this] {
                    preview_.update_job.cancel();
                    update_preview();
                    return preview_.last_pts_text;
                },
            .open_advanced_options = [this] { open_advanced_options(); },
        });
}

tk::Widget App::build_plot_area() {
    layout_.right_panes = layout_.right.create("ttk::panedwindow", {"-orient", "vertical"});
    layout_.right_panes.pack({"-fill", "both", "-expand", true});
    plot_panel_ = std::make_unique<PlotPanel>(layout_.right_panes, theme_.colors, *context_.facilities, form_links());
    const tk::Widget bottom_frame = layout_.right_panes.create("ttk::frame");
    layout_.right_panes.call({"add", plot_panel_->frame(), "-weight", 4});
    layout_.right_panes.call({"add", bottom_frame, "-weight", 1});

    xfoil_row_ = std::make_unique<XfoilRowPanel>(
        plot_panel_->frame(), context_,
        XfoilRowLinks{
            .form = form_links(),
            .flight_inputs = [this] { return flight_->flight_input_texts(); },
            .show_fluid_used = [this](const FluidProperties& fluid) { flight_->show_fluid_used(fluid); },
            .library_profile_geometry = [this](const std::string& name) -> const ProfileGeometry& {
                // A previewed profile comes from the cache, not the database.
                return library_profile_geometry(name);
            },
            .library_polar_set = [this](const std::string& name) -> const PolarSet& {
                return library_polars_.cache.get_library_polar_set(name);
            },
            .store_result = [this](XfoilLiveResult result) { flight_->store_xfoil_override(std::move(result)); },
        });
    return bottom_frame;
}

std::vector<tk::Widget> App::build_bottom_panels(const tk::Widget& bottom_frame) {
    flight_->build_forces_frame(bottom_frame);
    std::vector<tk::Widget> own_wheel = build_point_preview(bottom_frame);
    build_licences_link();
    build_footer();
    return own_wheel;
}

void App::finish_layout() {
    setup_variable_sync();
    const std::string preset = flight_->settings_vars().unit_preset.get();
    flight_->apply_unit_preset(std::string(trim(preset)), false);
    layout_.pane_layout_job = tk::Timer(root_.interp());
    layout_.pane_layout_job.start_idle([this] { initialize_pane_layout(); });
}

void App::initialize_pane_layout() {
    // Cosmetic: when Tk refuses, the panes keep the sizes the toolkit gave them; a fault passes on.
    try {
        root_.update_idletasks();
        const int total_width = std::max(layout_.main_panes.winfo_int("width"), 2);
        layout_.main_panes.call({"sashpos", 0, total_width / 2});
        remember_input_share();
        const int total_height = std::max(layout_.right_panes.winfo_int("height"), 2);
        layout_.right_panes.call({"sashpos", 0, static_cast<int>(total_height * kPlotPaneShare)});
    } catch (const std::runtime_error&) {}
}

void App::remember_input_share() {
    layout_.columns_width = std::max(layout_.main_panes.winfo_int("width"), 2);
    layout_.input_share = layout_.main_panes.call({"sashpos", 0}).as_int() / static_cast<double>(layout_.columns_width);
}

void App::keep_input_share(int columns_width) {
    // A change of height, or a resize before the first placement, leaves the divider where it is.
    if (!layout_.input_share || columns_width == layout_.columns_width) return;
    layout_.columns_width = columns_width;
    layout_.main_panes.call({"sashpos", 0, std::lround(*layout_.input_share * columns_width)});
}

void App::setup_variable_sync() {
    flight_->sync_aero_inputs_from_geometry();
    flight_->update_expert_visibility();
}

void App::on_geometry_link_changed() {
    flight_->sync_aero_inputs_from_geometry();
    schedule_update();
}

FormValues App::get_values() const {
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
