// The input column: "Section Geometry" and "Transform"; the flight and export panels follow.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "core/geometry.hpp"
#include "foilwright/gui/app.hpp"
#include "foilwright/gui/form_rules.hpp"
#include "foilwright/gui/layout_widgets.hpp"
#include "foilwright/gui/style_names.hpp"
#include "tk/fonts.hpp"

namespace fw::gui {

void App::build_geometry_panel() {
    const ThemeColors& c = theme.colors;
    const tk::Interp& interp = root_.interp();
    const tk::Widget geom = input_group(layout.left, "Section Geometry", {"-fill", "x"}, {1, 3});

    grid_label(geom, "Source", cell(0, 0, "w", pad(0, 4), pad(1, 1)));
    const tk::Widget source_buttons = geom.create("ttk::frame");
    source_buttons.grid(cell(0, 1, "ew", 0, pad(2, 0)));
    source_buttons.grid_columnconfigure(0, {"-weight", 1});
    source_buttons.grid_columnconfigure(1, {"-weight", 1});
    const auto source_button = [&](const char* text, void (App::*handler)(), int column, const tk::Obj& padx) {
        tk::Args options{"-text", text, "-relief", "flat", "-bd", 1, "-padx", 8, "-pady", 3, "-highlightthickness", 1};
        const tk::Args colors = source_button_colors(c, false);
        options.insert(options.end(), colors.begin(), colors.end());
        const tk::Widget button = source_buttons.create("button", options);
        button.configure({"-command", button.command([this, handler] { (this->*handler)(); })});
        button.grid(cell(0, column, "ew", padx, 0));
        return button;
    };
    const tk::Widget naca_button = source_button("Gen NACA4", &App::set_source_naca, 0, pad(0, 4));
    const tk::Widget library_button = source_button("Library Wing", &App::set_source_library, 1, 0);
    layout.source_entry_buttons = {{SectionSource::naca, naca_button}, {SectionSource::library, library_button}};
    grid_label(geom, "Library profile", cell(0, 2, "w", pad(8, 4), pad(1, 1)));
    layout.library_profile_combo =
        tk::Combobox::create(geom, {"-textvariable", form->library_profile.name(), "-state", "readonly", "-width", 18});
    layout.library_profile_combo.grid(cell(0, 3, "ew", 0, pad(2, 0)));
    layout.library_profile_combo.bind("<<ComboboxSelected>>", [this](tk::Event&) { schedule_update(); });

    const tk::Widget naca_profile_label = grid_label(geom, "NACA profile", cell(1, 0, "w", pad(0, 4), pad(1, 1)));
    tk::Args code_options{"-textvariable", form->code.name(), "-width", 12, "-justify", "center"};
    code_options.insert(code_options.end(), {"-font", tk::font(interp, "Segoe UI", 15, {"bold"})});
    layout.code_entry = geom.create("entry", with_text_field_look(code_options, c));
    layout.code_entry.grid(cell(1, 1, "ew", 0, pad(2, 0)));
    layout.code_entry.bind("<KeyRelease>", [this](tk::Event&) { schedule_update(); });
    grid_label(geom, "Mode", cell(1, 2, "w", pad(8, 4), 1));
    std::vector<std::string> mode_labels;
    for (const auto& entry : kSectionModeLabels) mode_labels.emplace_back(entry.label);
    layout.mode_combo =
        tk::Combobox::create(geom, {"-textvariable", form->mode.name(), "-state", "readonly", "-width", 18});
    layout.mode_combo.values(mode_labels);
    layout.mode_combo.current(0);
    layout.mode_combo.grid(cell(1, 3, "ew", 0, 2));
    layout.mode_combo.bind("<<ComboboxSelected>>", [this](tk::Event&) { on_mode_changed(); });

    const tk::Widget hint =
        grid_label(geom, "Camber | camber position | thickness", cell(2, 0, "w", 0, pad(1, 4), 4), styles::kMutedLabel);

    const auto digit_slider = [&](const tk::IntVar& var, int from, int to, int length, const tk::Args& grid) {
        tk::Args options = slider_options(var, from, to, true, c);
        options.insert(options.end(), {"-length", length});
        const tk::Widget scale = geom.create("scale", options);
        scale.configure(
            {"-command", scale.command_args([this](const std::vector<std::string>&) { on_digit_slider_changed(); })});
        scale.grid(grid);
        layout.tk_scale_widgets.push_back(scale);
        return scale;
    };
    const tk::Widget camber_label = grid_label(geom, "Camber", cell(3, 0, "w", 0, pad(0, 1)));
    const tk::Widget camber_scale = digit_slider(form->naca_camber, 0, 9, 108, cell(4, 0, "ew", pad(0, 4), pad(0, 2)));
    const tk::Widget pos_label = grid_label(geom, "Pos", cell(3, 1, "w", 0, pad(0, 1)));
    const tk::Widget pos_scale = digit_slider(form->naca_pos, 0, 9, 108, cell(4, 1, "ew", pad(0, 4), pad(0, 2)));
    const tk::Widget thickness_label = grid_label(geom, "Thickness", cell(3, 2, "w", 0, pad(0, 1), 2));
    layout.thickness_scale = digit_slider(form->naca_thickness, 1, 40, 220, cell(4, 2, "ew", pad(0, 4), pad(0, 2), 2));
    layout.naca_digit_scales = {camber_scale, pos_scale};
    layout.naca_only_widgets = {naca_profile_label, layout.code_entry, hint,
                                camber_label,       pos_label,         camber_scale,
                                pos_scale,          thickness_label,   layout.thickness_scale};
    for (const tk::Widget& widget : layout.naca_only_widgets) {
        layout.naca_widget_grid.emplace_back(widget, widget.grid_info().value());
    }

    grid_label(geom, "Chord [mm]", cell(5, 0, "w", pad(0, 4), pad(3, 1)));
    grid_entry(geom, form->chord, cell(5, 1, "ew", 0, 2), [this] { schedule_update(); });
    grid_label(geom, "Span [mm]", cell(5, 2, "w", pad(8, 4), pad(3, 1)));
    grid_entry(geom, form->span, cell(5, 3, "ew", 0, 2), [this] { schedule_update(); });
    add_linked_slider(geom, form->chord, 10, 2000, cell(6, 0, "ew", 0, pad(0, 2), 2));
    add_linked_slider(geom, form->span, 10, 5000, cell(6, 2, "ew", 0, pad(0, 2), 2));
}

LinkedSlider& App::add_linked_slider(const tk::Widget& parent, tk::StringVar& text, double from, double to,
                                     const tk::Args& grid) {
    return *layout.linked_sliders.emplace_back(
        std::make_unique<LinkedSlider>(parent, text, from, to, grid, theme.colors, [this] { schedule_update(); }));
}

void App::build_transform_panel() {
    const tk::Widget trans = input_group(layout.left, "Transform", {"-fill", "x", "-pady", pad(8, 0)}, {1, 3});
    grid_label(trans, "Radius [mm]", cell(0, 0, "w", pad(0, 4), 1));
    layout.radius_entry = grid_entry(trans, form->radius, cell(0, 1, "ew", 0, 2), [this] { schedule_update(); });
    grid_label(trans, "Curvature", cell(0, 2, "w", pad(8, 4), 1));
    layout.curv_dir_combo =
        tk::Combobox::create(trans, {"-textvariable", form->curvature_dir.name(), "-state", "readonly", "-width", 10});
    layout.curv_dir_combo.values({"convex", "concave"});
    layout.curv_dir_combo.grid(cell(0, 3, "ew", 0, 2));
    layout.curv_dir_combo.bind("<<ComboboxSelected>>", [this](tk::Event&) { schedule_update(); });

    const auto mirror = [&](const char* text, const tk::BoolVar& var, const tk::Args& grid) {
        const tk::Widget check = trans.create("ttk::checkbutton", {"-text", text, "-variable", var.name()});
        check.configure({"-command", check.command([this] { on_transform_toggle_changed(); })});
        check.grid(grid);
    };
    mirror("Mirror X axis", form->mirror_x, cell(1, 0, "w", pad(0, 4), 2));
    mirror("Mirror Y axis", form->mirror_y, cell(1, 1, "w", 0, 2));
    grid_label(trans, "Rotation [deg]", cell(1, 2, "w", pad(8, 4), 1));
    grid_entry(trans, form->angle, cell(1, 3, "ew", 0, 2), [this] { schedule_update(); });
    add_linked_slider(trans, form->angle, -60, 60, cell(2, 2, "ew", 0, pad(0, 2), 2));
}

std::unique_ptr<FlightPanel> App::make_flight_panel() {
    return std::make_unique<FlightPanel>(
        layout.left, theme.colors,
        FlightLinks{
            .form = {.form_values = [this] { return get_values(); },
                     .schedule_update = [this] { schedule_update(); },
                     .update_preview = [this] { update_preview(); }},
            .span_text = [this] { return form->span.get(); },
            .chord_text = [this] { return form->chord.get(); },
            .library_polars = library_polars,
            .set_xfoil_status = [this](std::string_view text,
                                       XfoilStatusKind kind) { xfoil_row->set_xfoil_status(text, kind); },
            .set_aero_source_visual = [this](std::string_view source) { xfoil_row->set_aero_source_visual(source); },
        });
}

}  // namespace fw::gui
