// The section outline and the preview cycle, with what shows it besides the plot: the header band's
// profile and status, and the point preview's read-outs and text.
#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/defaults.hpp"
#include "core/exporters.hpp"
#include "core/text.hpp"
#include "foilwright/gui/main_window/app.hpp"
#include "foilwright/gui/rules/form_rules.hpp"
#include "foilwright/gui/theme/style_names.hpp"
#include "foilwright/gui/widgets/controller_failures.hpp"
#include "foilwright/gui/widgets/layout_widgets.hpp"
#include "tk/fonts.hpp"

namespace fw::gui {

PreviewState::PreviewState(const tk::Interp& interp)
    : header_profile(interp, "NACA 2412"),
      header_status(interp, "Flat profile | chord 100 mm | span 200 mm"),
      mode(interp, "Flat"),
      points(interp, "-"),
      format(interp, ascii_upper(GUI_DEFAULTS.pts_format)),
      update_job(interp) {}

void App::build_header(const tk::Widget& main) {
    const tk::Widget header = main.create("ttk::frame", {"-style", styles::kHeroFrame, "-padding", pad(10, 5)});
    header.pack({"-fill", "x", "-pady", pad(0, 6)});
    header.grid_columnconfigure(0, {"-weight", 1});
    header.grid_columnconfigure(1, {"-weight", 0});
    const tk::Widget header_left = header.create("ttk::frame", {"-style", styles::kHeroFrame});
    header_left.grid({"-row", 0, "-column", 0, "-sticky", "nsew"});
    const tk::Widget title_row = header_left.create("ttk::frame", {"-style", styles::kHeroFrame});
    title_row.pack({"-anchor", "w"});
    title_row.create("ttk::label", {"-text", "Foilwright", "-style", styles::kHeroTitle}).pack({"-side", "left"});
    title_row.create("ttk::label", {"-text", brand_signature(), "-style", styles::kHeroSignature})
        .pack({"-side", "left", "-padx", pad(8, 0), "-pady", pad(2, 0)});
    const tk::Widget header_right =
        header.create("ttk::frame", {"-style", styles::kHeroFrame, "-padding", tk::Obj::list(tk::Args{10, 0, 0, 0})});
    header_right.grid({"-row", 0, "-column", 1, "-sticky", "e"});
    header_right.create("ttk::label", {"-text", "Current profile", "-style", styles::kHeroMeta}).pack({"-anchor", "e"});
    header_right.create("ttk::label", {"-textvariable", preview_.header_profile.name(), "-style", styles::kHeroValue})
        .pack({"-anchor", "e"});
    header_right.create("ttk::label", {"-textvariable", preview_.header_status.name(), "-style", styles::kHeroBody})
        .pack({"-anchor", "e"});
}

std::vector<tk::Widget> App::build_point_preview(const tk::Widget& bottom_frame) {
    const ThemeColors& c = theme_.colors;
    const tk::Widget preview_frame = bottom_frame.create("ttk::labelframe", {"-text", "Point Preview", "-padding", 8});
    preview_frame.pack({"-fill", "x", "-expand", false, "-pady", pad(8, 0)});
    const tk::Widget summary = preview_frame.create("ttk::frame", {"-style", styles::kPanelFrame});
    summary.pack({"-fill", "x", "-pady", pad(0, 4)});
    const std::array<std::pair<const char*, const tk::StringVar*>, 3> pairs{
        {{"Mode", &preview_.mode}, {"Points", &preview_.points}, {"Format", &preview_.format}}};
    int column = 0;
    for (const auto& [caption, var] : pairs) {
        summary.grid_columnconfigure(column + 1, {"-weight", 1});
        summary.create("ttk::label", {"-text", caption, "-style", styles::kSummaryLabel})
            .grid({"-row", 0, "-column", column, "-sticky", "w", "-padx", pad(0, 4)});
        summary.create("ttk::label", {"-textvariable", var->name(), "-style", styles::kSummaryValue})
            .grid({"-row", 0, "-column", column + 1, "-sticky", "w", "-padx", pad(0, 12)});
        column += 2;
    }

    const tk::Widget text_row = preview_frame.create("ttk::frame", {"-style", styles::kPanelFrame});
    text_row.pack({"-fill", "x", "-expand", false});
    tk::Args text_options{"-wrap", "none", "-font", tk::font(root_.interp(), "Consolas", 10), "-height", 2};
    text_options.insert(text_options.end(), {"-selectbackground", c.selection, "-padx", 6, "-pady", 6});
    layout_.text = tk::Text::create(text_row, with_text_field_look(text_options, c));
    layout_.text.pack({"-side", "left", "-fill", "x", "-expand", true});
    const tk::Widget yscroll =
        text_row.create("ttk::scrollbar", {"-orient", "vertical", "-command", command_prefix(layout_.text, "yview")});
    yscroll.pack({"-side", "right", "-fill", "y"});
    const tk::Widget xscroll = preview_frame.create(
        "ttk::scrollbar", {"-orient", "horizontal", "-command", command_prefix(layout_.text, "xview")});
    xscroll.pack({"-fill", "x", "-pady", pad(2, 0)});
    layout_.text.configure(
        {"-xscrollcommand", command_prefix(xscroll, "set"), "-yscrollcommand", command_prefix(yscroll, "set")});
    // The text is for reading and copying: Tab goes on to the next field.
    layout_.text.tab_traverses();
    return {layout_.text, yscroll, xscroll};
}

ProfileXy App::generate_profile_xy(const FormValues& values) {
    if (values.source_kind == SectionSource::library) return build_library_airfoil_xy(values);
    return generate_airfoil_xy(values);
}

ProfileXy App::build_library_airfoil_xy(const FormValues& values) {
    ensure_numeric_library(*context_.facilities);
    const std::string name = selected_library_profile(values);
    const ProfileGeometry& stored = library_profile_geometry(name);
    ProfileXy scaled = scale_profile(stored.x, stored.y, values.chord);
    std::vector<double> x = std::move(scaled.x);
    std::vector<double> y = std::move(scaled.y);
    if (values.mode == SectionMode::curved) {
        ProfileXy bent =
            curve_profile_xy_generic(x, y, values.radius.value_or(0.0),
                                     ArcOptions{.convex = values.curvature_dir == CurvatureDirection::convex,
                                                .keep_developed_chord = values.keep_developed_chord.value_or(true)});
        x = std::move(bent.x);
        y = std::move(bent.y);
    }
    return transform_points(
        x, y,
        TransformOptions{.angle_deg = values.angle_deg, .mirror_x = values.mirror_x, .mirror_y = values.mirror_y});
}

const ProfileGeometry& App::library_profile_geometry(const std::string& name) {
    auto cached = library_.geometry_cache.find(name);
    if (cached == library_.geometry_cache.end()) {
        // A failed read stores nothing, so the next look-up asks the database again.
        cached = library_.geometry_cache.emplace(name, library_.db.get_profile_geometry(name)).first;
    }
    return cached->second;
}

void App::schedule_update() {
    flight_->clear_xfoil_override();
    preview_.update_job.start(kPreviewDelayMs, [this] { update_preview(); });
}

void App::update_preview() {
    show_expected_failures(
        [this] {
            const FormValues values = get_values();
            const ProfileXy outline = generate_profile_xy(values);
            const std::string format_text = form_.pts_format.get();
            const std::string format = ascii_lower(trim(format_text));
            const int decimals = values.decimals.value_or(6);
            TextExportResult points = format == "xy" ? write_pts_xy_text(outline.x, outline.y, decimals)
                                                     : write_pts_text(outline.x, outline.y, decimals);
            ProfileXy written{std::move(points.x), std::move(points.y)};
            preview_.header_profile.set(header_profile_text(values));
            preview_.header_status.set(header_status_text(values));
            preview_.mode.set(mode_word(values.mode));
            preview_.points.set(std::to_string(written.x.size()));
            preview_.format.set(ascii_upper(format));
            preview_.last_pts_text = points.text;
            preview_.last_outline = written;
            layout_.text.replace_all(points.text);
            flight_->update_aero_estimate(values, plot_panel_->view_mode());
            if (flight_->result() && flight_->result()->force_nd) {
                preview_.header_status.set(preview_.header_status.get() + " | aero ND");
            }
            plot_panel_->redraw_plot(written, values, plot_estimate());
        },
        [this](const std::string& message) { show_preview_failure(message); });
}

void App::show_preview_failure(const std::string& message) {
    preview_.header_profile.set("Profile");
    const bool library_unavailable =
        section_->source_internal_value() == SectionSource::library && !library_.load_error.empty();
    preview_.header_status.set(library_unavailable ? "Library unavailable: " + library_.load_error
                                                   : "Check the current inputs");
    for (tk::StringVar* var : {&preview_.mode, &preview_.points, &preview_.format}) var->set("-");
    flight_->clear_aero_estimate();
    preview_.last_pts_text.clear();
    preview_.last_outline.reset();
    layout_.text.replace_all("");
    plot_panel_->show_plot_error(message);
}

PlotEstimate App::plot_estimate() const {
    return {.result = flight_->result(),
            .force_references = flight_->force_references(),
            .flow_speed_kmh = flight_->flow_speed_kmh()};
}

bool App::preview_pending() const {
    return preview_.update_job.pending();
}

}  // namespace fw::gui
