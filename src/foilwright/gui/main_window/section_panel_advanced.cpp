// The section panel's group of the advanced options window: the code, mode, rotation, digits,
// chord, span and bend once more, acting as the panel's own fields do.
#include <string>
#include <vector>

#include "foilwright/gui/advanced_options/advanced_fields.hpp"
#include "foilwright/gui/main_window/section_panel.hpp"
#include "foilwright/gui/rules/advanced_options.hpp"

namespace fw::gui {

// Fills a grid of label and field pairs bound by variable name to form_, the same store the panel
// reads, so no value has to be copied back from this group. The handlers capture this, so the
// panel has to be there whenever a widget here fires.
void SectionPanel::build_advanced_group(const tk::Widget& outer) {
    const tk::Widget profile = input_group(outer, "Custom profile", {"-fill", "x"}, {1, 3, 5}, 10);
    const tk::Obj first_row = pad(2, 2);
    const tk::Obj row_gap = pad(6, 2);
    const auto schedule = [this] { links_.form.schedule_update(); };
    const auto geometry_link = [this] { links_.on_geometry_link_changed(); };

    field_label(profile, "NACA code", 0, 0, first_row);
    const tk::Widget code =
        profile.create("ttk::entry", {"-textvariable", form_.code.name(), "-width", 10, "-justify", "center"});
    code.grid(cell(0, 1, "ew", 0, first_row));
    code.bind("<KeyRelease>", [this](tk::Event&) { links_.form.schedule_update(); });
    field_label(profile, "Mode", 0, 2, first_row);
    // A new mode goes through on_mode_changed because it also decides whether the radius and
    // curvature fields can be used; the other fields only need an update.
    grid_combo(profile, form_.mode, section_mode_values(), 18, cell(0, 3, "ew", 0, first_row))
        .bind("<<ComboboxSelected>>", [this](tk::Event&) { on_mode_changed(); });
    field_label(profile, "Rotation [deg]", 0, 4, first_row);
    grid_entry(profile, form_.angle, cell(0, 5, "ew", 0, first_row), geometry_link);

    // text points at the variable inside form_, so the spin box shares that variable and not a
    // copy. from and to bound the arrows only: typed text can lie outside them and is judged later
    // in sync_digit_spinboxes.
    struct Digit {
        const char* label;
        const tk::StringVar* text;
        int from;
        int to;
    };
    const std::vector<Digit> digits{{"Camber", &form_.naca_camber_text, 0, 9},
                                    {"Position", &form_.naca_pos_text, 0, 9},
                                    {"Thickness", &form_.naca_thickness_text, 1, 40}};
    std::vector<tk::Widget> spinboxes;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Each digit takes a label column and a field column: i = 0, 1, 2 gives labels in 0, 2, 4
        // and spin boxes in 1, 3, 5, in line with the rows above and below.
        const int column = static_cast<int>(i) * 2;
        field_label(profile, digits[i].label, 1, column, row_gap);
        const tk::Widget spinbox =
            profile.create("ttk::spinbox", {"-textvariable", digits[i].text->name(), "-from", digits[i].from, "-to",
                                            digits[i].to, "-increment", 1, "-width", 8});
        // An arrow has stepped the spin box's text: the digits take it at once.
        spinbox.configure({"-command", spinbox.command([this] { sync_digit_spinboxes(); })});
        spinbox.grid(cell(1, column + 1, "ew", 0, row_gap));
        spinboxes.push_back(spinbox);
    }
    // Typing does not run a spin box's -command, so keys need bindings of their own. <FocusOut>
    // also catches text changed without a key, such as a paste with the mouse.
    for (const tk::Widget& spinbox : spinboxes) {
        for (const char* sequence : {"<KeyRelease>", "<FocusOut>"}) {
            spinbox.bind(sequence, [this](tk::Event&) { on_digit_spinbox_changed(); });
        }
    }

    field_label(profile, "Chord [mm]", 2, 0, row_gap);
    grid_entry(profile, form_.chord, cell(2, 1, "ew", 0, row_gap), geometry_link);
    field_label(profile, "Span [mm]", 2, 2, row_gap);
    grid_entry(profile, form_.span, cell(2, 3, "ew", 0, row_gap), schedule);
    field_label(profile, "Radius [mm]", 2, 4, row_gap);
    // Kept as a member, like the curvature list below, so that update_mode_fields can reach both
    // whenever the mode changes.
    advanced_radius_entry_ = grid_entry(profile, form_.radius, cell(2, 5, "ew", 0, row_gap), schedule);

    field_label(profile, "Curvature", 3, 0, row_gap);
    advanced_curv_dir_combo_ =
        grid_combo(profile, form_.curvature_dir, {"convex", "concave"}, 12, cell(3, 1, "ew", 0, row_gap));
    advanced_curv_dir_combo_.bind("<<ComboboxSelected>>", [this](tk::Event&) { links_.form.schedule_update(); });
    grid_label(profile, "These controls mirror the main panel and update the live profile in real time.",
               cell(3, 2, "w", pad(10, 0), row_gap, 4), styles::kMutedLabel);
    // Gives the new pair the state of the current mode. It has to follow both assignments: once
    // the radius entry exists, update_mode_fields configures the curvature list too.
    update_mode_fields();
}

}  // namespace fw::gui
