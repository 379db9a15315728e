// The input column: "Section Geometry", "Transform" and "Flight Estimate".
#include <algorithm>
#include <array>
#include <functional>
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
namespace {

// A themed entry bound to a variable, placed with grid; key releases run `on_key`.
tk::Widget grid_entry(const tk::Widget& parent, const tk::Variable& var, const tk::Args& grid,
                      std::function<void()> on_key) {
    const tk::Widget entry = parent.create("ttk::entry", {"-textvariable", var.name(), "-width", 10});
    entry.grid(grid);
    entry.bind("<KeyRelease>", [on_key = std::move(on_key)](tk::Event&) { on_key(); });
    return entry;
}

}  // namespace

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

void App::build_flight_panel() {
    const tk::Widget frame = input_group(layout.left, "Flight Estimate", {"-fill", "x", "-pady", pad(8, 0)}, {1, 3});
    layout.aero_frame = frame;
    const auto schedule = [this] { schedule_update(); };

    grid_label(frame, "Fluid", cell(0, 0, "w", pad(0, 4), 1));
    layout.fluid_combo =
        tk::Combobox::create(frame, {"-textvariable", aero->fluid.name(), "-state", "readonly", "-width", 10});
    layout.fluid_combo.values({"air", "water", "salt water", "custom"});
    layout.fluid_combo.grid(cell(0, 1, "ew", 0, 2));
    layout.fluid_combo.bind("<<ComboboxSelected>>", [this](tk::Event&) { on_fluid_changed(); });
    frame.create("ttk::label", {"-textvariable", aero->velocity_label.name(), "-style", styles::kPanelLabel})
        .grid(cell(0, 2, "w", pad(8, 4), 1));
    grid_entry(frame, aero->velocity, cell(0, 3, "ew", 0, 2), schedule);

    layout.temperature_label = grid_label(frame, "Temperature [C] (1-40)", cell(1, 0, "w", pad(0, 4), 2));
    layout.temperature_entry =
        grid_entry(frame, aero->temperature_c, cell(1, 1, "ew", 0, 2), [this] { on_temperature_changed(); });
    for (const char* leave : {"<FocusOut>", "<Return>"}) {
        layout.temperature_entry.bind(
            leave, [this](tk::Event&) { on_temperature_committed(); }, true);
    }

    grid_label(frame, "Aero chord [mm]", cell(2, 0, "w", pad(0, 4), 2), "");
    layout.aero_chord_entry =
        frame.create("ttk::entry", {"-textvariable", aero->aero_chord.name(), "-width", 10, "-state", "readonly"});
    layout.aero_chord_entry.grid(cell(2, 1, "ew", 0, 2));
    layout.velocity_slider = &add_linked_slider(frame, aero->velocity, 1, 300, cell(2, 2, "ew", 0, pad(4, 2), 2));

    // The custom fluid's row; its caption lets the two entries be told apart once the row shows.
    const tk::Widget density_label = grid_label(frame, "Density [kg/m3]", cell(3, 0, "w", pad(0, 4), 2), "");
    layout.density_entry = grid_entry(frame, aero->density, cell(3, 1, "ew", 0, 2), schedule);
    const tk::Widget viscosity_label = grid_label(frame, "Viscosity [Pa*s]", cell(3, 2, "w", pad(8, 4), 2), "");
    layout.viscosity_entry = grid_entry(frame, aero->viscosity, cell(3, 3, "ew", 0, 2), schedule);
    for (const tk::Widget& widget : {density_label, layout.density_entry, viscosity_label, layout.viscosity_entry}) {
        layout.custom_fluid_row.emplace_back(widget, widget.grid_info().value());
    }

    const std::array<std::pair<const char*, const tk::StringVar*>, 8> expert_inputs{{
        {"Override cd0", &aero->override_cd0},
        {"Override k", &aero->override_k_drag},
        {"Override cl_max", &aero->override_cl_max},
        {"Override alpha0 [deg]", &aero->override_alpha0},
        {"Re scale (DB)", &aero->re_scale},
        {"Alpha offset [deg]", &aero->alpha_offset},
        {"CL scale", &aero->cl_scale},
        {"CD scale", &aero->cd_scale},
    }};
    for (std::size_t i = 0; i < expert_inputs.size(); ++i) {
        const int row = 4 + static_cast<int>(i / 2);
        const int column = static_cast<int>(i % 2) * 2;
        grid_label(frame, expert_inputs[i].first, cell(row, column, "w", column == 0 ? pad(0, 4) : pad(8, 4), 2), "");
        grid_entry(frame, *expert_inputs[i].second, cell(row, column + 1, "ew", 0, 2), schedule);
    }
    frame.create("ttk::separator", {"-orient", "horizontal"}).grid(cell(8, 0, "ew", 0, 3, 4));

    // Captions are fixed texts, or for lift and drag variables that carry the force unit.
    struct Readout {
        const char* caption;
        const tk::StringVar* caption_var;
        const tk::StringVar* value;
    };
    const std::array<Readout, 7> readouts{{
        {"Reynolds [-]", nullptr, &aero->reynolds_out},
        {"CL", nullptr, &aero->cl_out},
        {"CD", nullptr, &aero->cd_out},
        {"CM", nullptr, &aero->cm_out},
        {nullptr, &aero->lift_label, &aero->lift_out},
        {nullptr, &aero->drag_label, &aero->drag_out},
        {"L/D", nullptr, &aero->ld_out},
    }};
    int row = 9;
    for (const Readout& r : readouts) {
        const tk::Args caption =
            r.caption_var ? tk::Args{"-textvariable", r.caption_var->name()} : tk::Args{"-text", r.caption};
        frame.create("ttk::label", caption).grid(cell(row, 0, "w", 0, 1));
        frame.create("ttk::label", {"-textvariable", r.value->name()}).grid(cell(row, 1, "w", 0, 1));
        ++row;
    }
}

}  // namespace fw::gui
