#include "foilwright/gui/advanced_options/advanced_options_window.hpp"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "foilwright/gui/rules/form_rules.hpp"
#include "foilwright/gui/theme/style_names.hpp"
#include "foilwright/gui/widgets/layout_widgets.hpp"
#include "tk/controls.hpp"
#include "tk/scrolling_page.hpp"

namespace fw::gui {
namespace {

tk::Args at(int row, int column, const char* sticky, const tk::Obj& padx, const tk::Obj& pady, int columnspan = 1) {
    return {"-row", row, "-column", column, "-columnspan", columnspan, "-sticky", sticky, "-padx", padx, "-pady", pady};
}

// A label of a field: in the first column flush left, else 10 pixels off the field before it.
void field_label(const tk::Widget& parent, const std::string& text, int row, int column, const tk::Obj& pady,
                 std::string_view style = "") {
    grid_label(parent, text, at(row, column, "w", pad(column == 0 ? 0 : 10, 6), pady), style);
}

tk::Widget entry(const tk::Widget& parent, const tk::Variable& var, int row, int column, const tk::Obj& pady) {
    const tk::Widget field = parent.create("ttk::entry", {"-textvariable", var.name(), "-width", 10});
    field.grid(at(row, column, "ew", 0, pady));
    return field;
}

tk::Combobox combo(const tk::Widget& parent, const tk::Variable& var, const std::vector<std::string>& values, int width,
                   int row, int column, const tk::Obj& pady) {
    const tk::Combobox box =
        tk::Combobox::create(parent, {"-textvariable", var.name(), "-state", "readonly", "-width", width});
    box.values(values);
    box.grid(at(row, column, "ew", 0, pady));
    return box;
}

template <class Values>
std::vector<std::string> texts(const Values& values) {
    return {values.begin(), values.end()};
}

// A note under a section's fields, on one line.
void note(const tk::Widget& parent, const std::string& text, int row, int column, const tk::Obj& pady) {
    grid_label(parent, text, at(row, column, "w", 0, pady, 2), styles::kMutedLabel);
}

tk::Widget section(const tk::Widget& outer, const std::string& title, std::initializer_list<int> wide_columns) {
    const tk::Widget frame = outer.create("ttk::labelframe", {"-text", title, "-padding", 10});
    frame.pack({"-fill", "x", "-pady", pad(8, 0)});
    for (const int column : wide_columns) frame.grid_columnconfigure(column, {"-weight", 1});
    return frame;
}

void bind_key_release(const tk::Widget& widget, std::function<void()> handler) {
    widget.bind("<KeyRelease>", [handler = std::move(handler)](tk::Event&) { handler(); });
}

void build_advanced_header(const tk::Widget& outer) {
    secondary_window_header(outer)
        .create("ttk::label", {"-text", "Advanced Options", "-style", styles::kHeroValue})
        .grid({"-row", 0, "-column", 1, "-sticky", "e"});
}

// The window's body scrolls, so every section stays reachable on a screen shorter than the window.
tk::ScrollingPage scrolling_body(const ThemeState& theme, const tk::Widget& window) {
    const tk::ScrollingPage body(window, theme.colors.bg, {"-padding", 10});
    // The plain canvas takes a new theme's background as the themed widgets take their styles.
    body.canvas().bind("<<ThemeChanged>>", [&theme, canvas = body.canvas()](tk::Event&) {
        canvas.configure({"-bg", theme.colors.bg});
    });
    return body;
}

// Opens the window at its content's size, or as tall as the screen allows, the rest scrolled to.
void fit_to_screen(const tk::Widget& window, const tk::ScrollingPage& body) {
    window.update_idletasks();
    const int content_height = body.page().winfo_int("reqheight");
    body.canvas().configure({"-width", body.page().winfo_int("reqwidth"), "-height",
                             window_height_on_screen(content_height, window.winfo_int("screenheight"))});
    window.update_idletasks();
    // Taller than its content the window would only show empty canvas.
    window.wm("maxsize", {window.winfo_int("reqwidth"), content_height});
}

}  // namespace

AdvancedOptionsWindow::AdvancedOptionsWindow(const tk::Widget& parent, const std::filesystem::path& icon,
                                             AdvancedOptionsLinks links)
    : links_(std::move(links)) {
    window_.create(parent, {.title = "Advanced options", .background = links_.theme.colors.bg, .icon = icon},
                   [this](const tk::Widget& window) { build(window); });
}

void AdvancedOptionsWindow::build(const tk::Widget& window) {
    window.resizable(false, true);
    const tk::ScrollingPage body = scrolling_body(links_.theme, window);
    const tk::Widget& outer = body.page();
    build_advanced_header(outer);
    build_custom_profile_section(outer);
    build_settings_sections(outer);
    update_mode_fields(links_.mode());
    // No field has a view of its own to keep the wheel for.
    body.claim_wheel_and_traversal({});
    fit_to_screen(window, body);
}

void AdvancedOptionsWindow::build_custom_profile_section(const tk::Widget& outer) {
    FormVars& form = links_.form;
    const tk::Widget profile = outer.create("ttk::labelframe", {"-text", "Custom profile", "-padding", 10});
    profile.pack({"-fill", "x"});
    for (const int column : {1, 3, 5}) profile.grid_columnconfigure(column, {"-weight", 1});
    const tk::Obj first_row = pad(2, 2);
    const tk::Obj row_gap = pad(6, 2);

    field_label(profile, "NACA code", 0, 0, first_row);
    const tk::Widget code =
        profile.create("ttk::entry", {"-textvariable", form.code.name(), "-width", 10, "-justify", "center"});
    code.grid(at(0, 1, "ew", 0, first_row));
    bind_key_release(code, links_.schedule_update);
    field_label(profile, "Mode", 0, 2, first_row);
    std::vector<std::string> mode_labels;
    for (const SectionModeLabel& entry : kSectionModeLabels) mode_labels.emplace_back(entry.label);
    const tk::Combobox mode = combo(profile, form.mode, mode_labels, 18, 0, 3, first_row);
    mode.bind("<<ComboboxSelected>>", [this](tk::Event&) { links_.on_mode_changed(); });
    field_label(profile, "Rotation [deg]", 0, 4, first_row);
    bind_key_release(entry(profile, form.angle, 0, 5, first_row), links_.on_geometry_link_changed);

    struct Digit {
        const char* label;
        const tk::StringVar* text;
        int from;
        int to;
    };
    const std::vector<Digit> digits{{"Camber", &form.naca_camber_text, 0, 9},
                                    {"Position", &form.naca_pos_text, 0, 9},
                                    {"Thickness", &form.naca_thickness_text, 1, 40}};
    std::vector<tk::Widget> spinboxes;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int column = static_cast<int>(i) * 2;
        field_label(profile, digits[i].label, 1, column, row_gap);
        const tk::Widget spinbox =
            profile.create("ttk::spinbox", {"-textvariable", digits[i].text->name(), "-from", digits[i].from, "-to",
                                            digits[i].to, "-increment", 1, "-width", 8});
        // An arrow has stepped the spin box's text: the digits take it at once.
        spinbox.configure({"-command", spinbox.command(links_.sync_digit_spinboxes)});
        spinbox.grid(at(1, column + 1, "ew", 0, row_gap));
        spinboxes.push_back(spinbox);
    }
    for (const tk::Widget& spinbox : spinboxes) {
        for (const char* sequence : {"<KeyRelease>", "<FocusOut>"}) {
            spinbox.bind(sequence, [this](tk::Event&) { links_.on_digit_spinbox_changed(); });
        }
    }

    field_label(profile, "Chord [mm]", 2, 0, row_gap);
    bind_key_release(entry(profile, form.chord, 2, 1, row_gap), links_.on_geometry_link_changed);
    field_label(profile, "Span [mm]", 2, 2, row_gap);
    bind_key_release(entry(profile, form.span, 2, 3, row_gap), links_.schedule_update);
    field_label(profile, "Radius [mm]", 2, 4, row_gap);
    advanced_radius_entry_ = entry(profile, form.radius, 2, 5, row_gap);
    bind_key_release(advanced_radius_entry_, links_.schedule_update);

    field_label(profile, "Curvature", 3, 0, row_gap);
    const tk::Combobox curvature = combo(profile, form.curvature_dir, {"convex", "concave"}, 12, 3, 1, row_gap);
    advanced_curv_dir_combo_ = curvature;
    curvature.bind("<<ComboboxSelected>>", [this](tk::Event&) { links_.schedule_update(); });
    grid_label(profile, "These controls mirror the main panel and update the live profile in real time.",
               at(3, 2, "w", pad(10, 0), row_gap, 4), styles::kMutedLabel);
}

void AdvancedOptionsWindow::build_settings_sections(const tk::Widget& outer) {
    FormVars& form = links_.form;

    const tk::Widget export_frame = section(outer, "Export formats", {1});
    const tk::Obj export_pady = 4;
    field_label(export_frame, "DXF entity", 0, 0, export_pady);
    combo(export_frame, form.dxf_mode, texts(kDxfEntityValues), 14, 0, 1, export_pady);
    field_label(export_frame, "PTS format", 1, 0, export_pady);
    combo(export_frame, form.pts_format, texts(kColumnFormatValues), 14, 1, 1, export_pady);
    field_label(export_frame, "CSV format", 2, 0, export_pady);
    combo(export_frame, form.csv_format, texts(kColumnFormatValues), 14, 2, 1, export_pady);

    const tk::Obj pady = 2;
    const tk::Widget geom = section(outer, "Geometry (advanced)", {1});
    field_label(geom, "Points/side", 0, 0, pady);
    bind_key_release(entry(geom, form.n_side, 0, 1, pady), links_.schedule_update);
    field_label(geom, "Decimals", 1, 0, pady);
    bind_key_release(entry(geom, form.decimals, 1, 1, pady), links_.schedule_update);

    const tk::Widget appearance = section(outer, "Appearance", {1});
    field_label(appearance, "Theme", 0, 0, pady, styles::kPanelLabel);
    combo(appearance, links_.theme.theme_var, THEME_OPTION_LABELS, 18, 0, 1, pady)
        .bind("<<ComboboxSelected>>", [this](tk::Event&) { links_.on_theme_changed(); });
    note(appearance, "Choose the interface tone that feels more comfortable for long editing sessions.", 1, 0,
         pad(4, 0));

    const tk::Widget units = section(outer, "Units", {1, 3});
    field_label(units, "Preset", 0, 0, pady);
    combo(units, links_.unit_preset, unit_preset_values(), 14, 0, 1, pady)
        .bind("<<ComboboxSelected>>", [this](tk::Event&) { links_.on_unit_preset_changed(); });
    grid_label(units, "Speed unit", at(0, 2, "w", pad(8, 6), pady), "");
    combo(units, links_.speed_unit, speed_unit_values(), 10, 0, 3, pady)
        .bind("<<ComboboxSelected>>", [this](tk::Event&) { links_.on_speed_unit_changed(); });
    field_label(units, "Force unit", 1, 0, pady);
    combo(units, links_.force_unit, texts(kForceUnitValues), 10, 1, 1, pady)
        .bind("<<ComboboxSelected>>", [this](tk::Event&) { links_.on_force_unit_changed(); });
    note(units, "Internal calculations stay in SI. Units affect only input/output display.", 1, 2, pad(2, 0));

    const tk::Widget guards = section(outer, "Interpolation guards", {1});
    field_label(guards, "ND Re ratio limit", 0, 0, pady);
    const tk::Widget re_guard_entry = entry(guards, links_.nd_re_limit, 0, 1, pady);
    field_label(guards, "ND alpha step limit", 1, 0, pady);
    const tk::Widget alpha_guard_entry = entry(guards, links_.nd_alpha_steps, 1, 1, pady);
    for (const tk::Widget& limit_entry : {re_guard_entry, alpha_guard_entry}) {
        for (const LimitEntryBinding& binding : kLimitEntryBindings) {
            limit_entry.bind(std::string(binding.sequence),
                             [this, edit = binding.edit](tk::Event&) { links_.on_nd_limits_changed(edit); });
        }
    }
    note(guards, "Higher values reduce ND and allow broader clamping outside validated points.", 2, 0, pad(4, 0));
}

void AdvancedOptionsWindow::update_mode_fields(SectionMode mode) const {
    const bool is_curved = mode == SectionMode::curved;
    // A window gone meanwhile is skipped.
    if (advanced_radius_entry_) {
        advanced_radius_entry_.interp().try_call(
            {advanced_radius_entry_.path(), "configure", "-state", normal_or_disabled(is_curved)});
    }
    if (advanced_curv_dir_combo_) {
        advanced_curv_dir_combo_.interp().try_call(
            {advanced_curv_dir_combo_.path(), "configure", "-state", readonly_or_disabled(is_curved)});
    }
}

void AdvancedOptionsWindow::recolour(const ThemeColors& colors) const {
    // Cosmetic: a window that is gone, or refuses the colour, is left as it is.
    if (window()) window().interp().try_call({window().path(), "configure", "-bg", colors.bg});
}

}  // namespace fw::gui
