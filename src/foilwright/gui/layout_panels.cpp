// The input column: the section panel, "Flight Estimate" and "Export & Tools".
#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "core/geometry.hpp"
#include "foilwright/gui/app.hpp"
#include "foilwright/gui/form_rules.hpp"
#include "foilwright/gui/layout_widgets.hpp"
#include "foilwright/gui/style_names.hpp"

namespace fw::gui {

std::unique_ptr<SectionPanel> App::make_section_panel() {
    SectionLinks links{
        .form = {.form_values = [this] { return get_values(); },
                 .schedule_update = [this] { schedule_update(); },
                 .update_preview = [this] { update_preview(); }},
        .clear_xfoil_override = [this] { clear_xfoil_override(); },
        .on_geometry_link_changed = [this] { on_geometry_link_changed(); },
        .open_library_browser = [this] { open_library_browser(); },
        .update_advanced_mode_fields =
            [this](SectionMode mode) {
                if (aux.advanced) aux.advanced->update_mode_fields(mode);
            },
    };
    return std::make_unique<SectionPanel>(layout.left, *form, library, theme.colors, std::move(links));
}

LinkedSlider& App::add_linked_slider(const tk::Widget& parent, tk::StringVar& text, double from, double to,
                                     const tk::Args& grid) {
    return *layout.linked_sliders.emplace_back(
        std::make_unique<LinkedSlider>(parent, text, from, to, grid, theme.colors, [this] { schedule_update(); }));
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

void App::build_export_panel() {
    const tk::Widget group = input_group(layout.left, "Export & Tools", {"-fill", "x", "-pady", pad(8, 0)}, {0, 1});
    const auto button = [&](const char* text, void (App::*handler)(), const tk::Args& grid) {
        const tk::Widget b = group.create("ttk::button", {"-text", text});
        b.configure({"-command", b.command([this, handler] { (this->*handler)(); })});
        b.grid(grid);
    };
    button("STL", &App::save_stl, cell(0, 0, "ew", pad(0, 4), 2));
    button("PTS", &App::save_pts, cell(0, 1, "ew", pad(4, 0), 2));
    button("DXF", &App::save_dxf, cell(1, 0, "ew", pad(0, 4), 2));
    button("CSV", &App::save_csv, cell(1, 1, "ew", pad(4, 0), 2));
    button("Copy", &App::copy_preview, cell(2, 0, "ew", 0, pad(4, 2), 2));
    button("Advanced options", &App::open_advanced_options, cell(3, 0, "ew", 0, pad(4, 1), 2));
}

}  // namespace fw::gui
