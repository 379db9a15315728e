// The flight panel's widgets: the "Flight Estimate" group with its essential rows, and the
// "Estimated Forces" frame.
#include "foilwright/gui/main_window/flight_panel.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "core/defaults.hpp"
#include "core/number_text.hpp"
#include "core/text.hpp"
#include "foilwright/gui/theme/style_names.hpp"
#include "foilwright/gui/widgets/widget_builders.hpp"

namespace fw::gui {
namespace {

// Builds the flight inputs and the frame of estimated forces over one shared set of Tk variables,
// so a single write reaches each widget bound to that variable. The group is first built in full,
// and its expert rows are then taken off the grid rather than destroyed, which leaves their
// variables and widgets in place. Edits schedule a preview through the form's link, while the
// fluid list and the temperature entry go through handlers of their own. Row numbers tie the
// building and the hiding together, so a moved row can change what is visible.
constexpr GuiDefaults kDefaults = GUI_DEFAULTS;

// The group keeps row 0, the right half of row 1 and rows from 19 on; rows 2 to 18 go.
constexpr int kFirstHiddenRow = 2;
// Inclusive. A row added to the group up to 18 disappears with the expert rows unless its widgets
// are listed as persistent in update_expert_visibility.
constexpr int kLastHiddenRow = 18;

// "Velocity" and "km/h" become "Velocity [km/h]".
std::string unit_caption(std::string_view quantity, std::string_view unit) {
    return std::string(quantity) + " [" + std::string(unit) + "]";
}

}  // namespace

// The velocity, lift and drag captions are made from the same defaults as the unit variables, so
// captions and units agree from the start. Density and viscosity begin with water's properties
// whatever the default fluid is; the panel's constructor calls update_fluid_fields after building
// the widgets.
EvaluationState::EvaluationState(const tk::Interp& interp)
    : unit_preset(interp, kDefaults.unit_preset),
      speed_unit(interp, kDefaults.speed_unit),
      force_unit(interp, kDefaults.force_unit),
      last_speed_unit(kDefaults.speed_unit),
      velocity_label(interp, unit_caption("Velocity", kDefaults.speed_unit)),
      fluid(interp, kDefaults.fluid),
      velocity(interp, kDefaults.velocity_kmh),
      temperature_c(interp, kDefaults.temperature_c),
      aero_chord(interp, kDefaults.aero_chord_mm),
      density(interp, repr(fluid_preset("water").rho)),
      viscosity(interp, repr(fluid_preset("water").mu)),
      re_scale(interp, "1.0"),
      alpha_offset(interp, "0.0"),
      cl_scale(interp, "1.0"),
      cd_scale(interp, "1.0"),
      override_cd0(interp, ""),
      override_k_drag(interp, ""),
      override_cl_max(interp, ""),
      override_alpha0(interp, ""),
      nd_re_limit(interp, kDefaults.nd_re_extrapolation_limit),
      nd_alpha_steps(interp, kDefaults.nd_alpha_steps_limit),
      reynolds_out(interp, "-"),
      cl_out(interp, "-"),
      cd_out(interp, "-"),
      cm_out(interp, "-"),
      cm_x_out(interp, "-"),
      lift_out(interp, "-"),
      drag_out(interp, "-"),
      ld_out(interp, "-"),
      lift_label(interp, unit_caption("Lift", kDefaults.force_unit)),
      drag_label(interp, unit_caption("Drag", kDefaults.force_unit)) {}

FlightPanel::FlightPanel(const tk::Widget& column, const tk::Widget& forces_parent, ThemeState& theme,
                         FlightLinks links)
    : links_(std::move(links)), state_(column.interp()) {
    build_group(column, theme.colors);
    build_forces_frame(forces_parent);
    sync_aero_inputs_from_geometry();
    // Must follow build_group: it dereferences velocity_slider_, which is null until then, and it
    // can only hide widgets already on the grid.
    update_expert_visibility();
    const std::string preset = state_.unit_preset.get();
    // show_units writes and labels the units without scheduling a preview, which change_units
    // would also do.
    show_units(fw::apply_unit_preset(unit_selection(), std::string(trim(preset)), false));
    update_fluid_fields();
    update_nd_limits_from_vars();
    // The subscription comes last, when the slider that recolour dereferences exists. It is kept
    // in a member because the callback captures this and must end with the panel.
    theme_changes_ = theme.changes.subscribe([this](const ThemeColors& colors) { recolour(colors); });
}

void FlightPanel::build_group(const tk::Widget& column, const ThemeColors& colors) {
    const tk::Widget frame = input_group(column, "Flight Estimate", {"-fill", "x", "-pady", pad(8, 0)}, {1, 3});
    // frame_ holds the group for the panel's lifetime, while the local handle goes on being used
    // as parent for the children.
    frame_ = tk::OwnedWidget(frame);
    const auto schedule = [this] { links_.form.schedule_update(); };

    grid_label(frame, "Fluid", cell(0, 0, "w", pad(0, 4), 1));
    fluid_combo_ =
        tk::Combobox::create(frame, {"-textvariable", state_.fluid.name(), "-state", "readonly", "-width", 10});
    fluid_combo_.values({"air", "water", "salt water", "custom"});
    fluid_combo_.grid(cell(0, 1, "ew", 0, 2));
    fluid_combo_.bind("<<ComboboxSelected>>", [this](tk::Event&) { on_fluid_changed(); });
    frame.create("ttk::label", {"-textvariable", state_.velocity_label.name(), "-style", styles::kPanelLabel})
        .grid(cell(0, 2, "w", pad(8, 4), 1));
    grid_entry(frame, state_.velocity, cell(0, 3, "ew", 0, 2), schedule);

    temperature_label_ = grid_label(frame, "Temperature [C] (1-40)", cell(1, 0, "w", pad(0, 4), 2));
    temperature_entry_ =
        grid_entry(frame, state_.temperature_c, cell(1, 1, "ew", 0, 2), [this] { on_temperature_changed(); });
    // Normalising the text waits for one of these two events, since rewriting it at each keystroke
    // would disturb a number that is only half typed.
    for (const char* leave : {"<FocusOut>", "<Return>"}) {
        temperature_entry_.bind(
            leave, [this](tk::Event&) { on_temperature_committed(); }, true);
    }

    grid_label(frame, "Aero chord [mm]", cell(2, 0, "w", pad(0, 4), 2), "");
    // Read-only, because its text follows the section's chord through
    // sync_aero_inputs_from_geometry and is not typed here.
    aero_chord_entry_ =
        frame.create("ttk::entry", {"-textvariable", state_.aero_chord.name(), "-width", 10, "-state", "readonly"});
    aero_chord_entry_.grid(cell(2, 1, "ew", 0, 2));
    // Any speed may be typed, the slider's range is only the usual one: a speed beyond it puts the
    // knob at that end, so the knob never shows another speed than the text.
    velocity_slider_ = std::make_unique<LinkedSlider>(frame, state_.velocity, 1, 300, cell(2, 2, "ew", 0, pad(4, 2), 2),
                                                      colors, schedule, BeyondRange::at_end);

    // The custom fluid's row; its caption lets the two entries be told apart once the row shows.
    const tk::Widget density_label = grid_label(frame, "Density [kg/m3]", cell(3, 0, "w", pad(0, 4), 2), "");
    density_entry_ = grid_entry(frame, state_.density, cell(3, 1, "ew", 0, 2), schedule);
    const tk::Widget viscosity_label = grid_label(frame, "Viscosity [Pa*s]", cell(3, 2, "w", pad(8, 4), 2), "");
    viscosity_entry_ = grid_entry(frame, state_.viscosity, cell(3, 3, "ew", 0, 2), schedule);
    // Row 3 lies in the range that update_expert_visibility takes off the grid, so these four
    // widgets start hidden and are handled together from then on.
    custom_fluid_row_ = GridGroup({density_label, density_entry_, viscosity_label, viscosity_entry_});

    // The order of this list settles the layout: entries are placed two to a row, from left to
    // right.
    const std::array<std::pair<const char*, const tk::StringVar*>, 8> expert_inputs{{
        {"Override cd0", &state_.override_cd0},
        {"Override k", &state_.override_k_drag},
        {"Override cl_max", &state_.override_cl_max},
        {"Override alpha0 [deg]", &state_.override_alpha0},
        {"Re scale (DB)", &state_.re_scale},
        {"Alpha offset [deg]", &state_.alpha_offset},
        {"CL scale", &state_.cl_scale},
        {"CD scale", &state_.cd_scale},
    }};
    for (std::size_t i = 0; i < expert_inputs.size(); ++i) {
        // Index 5, "Alpha offset [deg]", lands in row 4 + 5 / 2 = 6 with its label in column 2 and
        // its entry in column 3. Eight inputs fill rows 4 to 7; a ninth would fall on the
        // separator's row 8.
        const int row = 4 + static_cast<int>(i / 2);
        const int column_index = static_cast<int>(i % 2) * 2;
        grid_label(frame, expert_inputs[i].first,
                   cell(row, column_index, "w", column_index == 0 ? pad(0, 4) : pad(8, 4), 2), "");
        grid_entry(frame, *expert_inputs[i].second, cell(row, column_index + 1, "ew", 0, 2), schedule);
    }
    frame.create("ttk::separator", {"-orient", "horizontal"}).grid(cell(8, 0, "ew", 0, 3, 4));

    // Captions are fixed texts, or for lift and drag variables that carry the force unit.
    struct Readout {
        // In each entry below, exactly one of caption and caption_var is set. The loop tests the
        // variable first, so a null caption is not passed on as text.
        const char* caption;
        const tk::StringVar* caption_var;
        const tk::StringVar* value;
    };
    const std::array<Readout, 7> readouts{{
        {"Reynolds [-]", nullptr, &state_.reynolds_out},
        {"CL", nullptr, &state_.cl_out},
        {"CD", nullptr, &state_.cd_out},
        {"CM", nullptr, &state_.cm_out},
        {nullptr, &state_.lift_label, &state_.lift_out},
        {nullptr, &state_.drag_label, &state_.drag_out},
        {"L/D", nullptr, &state_.ld_out},
    }};
    // The first row under the separator. The seven readouts take rows 9 to 15, inside the hidden
    // range; lift and drag stay visible through the "Estimated Forces" frame.
    int row = 9;
    for (const Readout& r : readouts) {
        const tk::Args caption =
            r.caption_var ? tk::Args{"-textvariable", r.caption_var->name()} : tk::Args{"-text", r.caption};
        frame.create("ttk::label", caption).grid(cell(row, 0, "w", 0, 1));
        frame.create("ttk::label", {"-textvariable", r.value->name()}).grid(cell(row, 1, "w", 0, 1));
        ++row;
    }
}

// Binds its labels to the same lift and drag variables as the group's readouts, so values and unit
// captions change in both places at once and need no copying.
void FlightPanel::build_forces_frame(const tk::Widget& parent) {
    const tk::Widget kpi = parent.create("ttk::labelframe", {"-text", "Estimated Forces", "-padding", 8});
    forces_frame_ = tk::OwnedWidget(kpi);
    kpi.pack({"-fill", "x", "-expand", false, "-pady", pad(8, 0)});
    // The value columns share the spare width, while the caption columns 0, 2 and 4 keep their
    // natural size.
    for (int column : {1, 3, 5}) kpi.grid_columnconfigure(column, {"-weight", 1});
    const auto kpi_label = [&](const tk::Args& text, std::string_view style, int column, const tk::Obj& padx) {
        tk::Args options = text;
        options.insert(options.end(), {"-style", style});
        kpi.create("ttk::label", options).grid({"-row", 0, "-column", column, "-sticky", "w", "-padx", padx});
    };
    kpi_label({"-textvariable", state_.lift_label.name()}, styles::kSummaryLabel, 0, pad(0, 4));
    kpi_label({"-textvariable", state_.lift_out.name()}, styles::kKpiValue, 1, pad(0, 18));
    kpi_label({"-textvariable", state_.drag_label.name()}, styles::kSummaryLabel, 2, pad(0, 4));
    kpi_label({"-textvariable", state_.drag_out.name()}, styles::kKpiValueAlt, 3, 0);
    kpi_label({"-text", "Cm | x_cm"}, styles::kSummaryLabel, 4, pad(18, 4));
    kpi_label({"-textvariable", state_.cm_x_out.name()}, styles::kSummaryValue, 5, 0);
}

void FlightPanel::recolour(const ThemeColors& colors) const {
    velocity_slider_->recolour(colors);
}

// Walks the widgets now on the grid, so one removed earlier is not met again on a repeated call.
// grid_remove makes Tk remember the cell options, which lets a widget return to its old cell
// later.
void FlightPanel::update_expert_visibility() {
    // These widgets sit in the left half of row 1 and in row 2, where the rule below would hide
    // them, so they have to be exempted by name.
    const std::vector<tk::Widget> persistent{temperature_label_, temperature_entry_, velocity_slider_->scale()};
    for (const tk::Widget& widget : frame_.get().grid_slaves()) {
        std::string image;
        try {
            image = widget.cget("-image").str();
        } catch (const tk::TclError&) {
            // A widget without an image option counts as showing none.
        }
        // This test comes before the list of exceptions, so a widget showing an image goes
        // whatever its row.
        if (!image.empty()) {
            widget.grid_remove();
            continue;
        }
        const auto info = widget.grid_info();
        // Without grid information both numbers become -1, which meets neither hiding condition,
        // so the widget is left alone.
        const int row = info ? info->row : -1;
        const int column = info ? info->column : -1;
        const bool keep = std::ranges::find(persistent, widget) != persistent.end();
        if (keep) continue;
        // The density label in row 3 goes by the row range. A widget in row 1 goes from column 0
        // or 1 but stays from column 2 on, and row 0 stays whole.
        if ((row == 1 && column < 2) || (row >= kFirstHiddenRow && row <= kLastHiddenRow)) widget.grid_remove();
    }
}

}  // namespace fw::gui
