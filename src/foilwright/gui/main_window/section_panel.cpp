// The section panel's two groups, built in the order the tab key follows, and its colours.
#include "foilwright/gui/main_window/section_panel.hpp"

#include <string>
#include <utility>
#include <vector>

#include "foilwright/gui/rules/advanced_options.hpp"
#include "foilwright/gui/rules/form_rules.hpp"
#include "foilwright/gui/theme/style_names.hpp"
#include "tk/fonts.hpp"

namespace fw::gui {

// The steps depend on each other: the widgets come first, then the traces, then the first fill of
// the fields, and the theme subscription last, since recolour touches widgets from both groups.
// The form, the library and the colours are held by reference, so colors_ shows the theme in force
// without being updated here.
SectionPanel::SectionPanel(const tk::Widget& parent, FormVars& form, AirfoilLibrary& library, ThemeState& theme,
                           SectionLinks links)
    : form_(form), library_(library), colors_(theme.colors), links_(std::move(links)), spinbox_sync_(parent.interp()) {
    build_geometry_panel(parent);
    build_transform_panel(parent);
    // Made after the sliders' traces on the chord and the angle, so these run first (Tcl runs the
    // newest trace first), as they always have.
    traces_.add(form_.code, [this] { on_code_var_changed(); });
    traces_.add(form_.chord, [this] { links_.on_geometry_link_changed(); });
    traces_.add(form_.angle, [this] { links_.on_geometry_link_changed(); });
    // The list is gone after the loop, so the lambda copies the two pointers; they stay good
    // because they lead into form_, which outlives the traces.
    for (const auto& [digit, text] :
         {std::pair{&form_.naca_camber, &form_.naca_camber_text}, std::pair{&form_.naca_pos, &form_.naca_pos_text},
          std::pair{&form_.naca_thickness, &form_.naca_thickness_text}}) {
        traces_.add(*digit, [digit, text] {
            // A spin box's text shows its digit; a text that already reads as the digit stays.
            const std::string shown = std::to_string(digit->get());
            // Compared as strings: with the digit at 4, "4" is left alone while "04" is rewritten
            // to "4". Skipping an equal write also keeps any traces on the text from running for
            // nothing.
            if (text->get() != shown) text->set(shown);
        });
    }
    // After the digit traces, so a digit written here also reaches its spin box text.
    sync_digit_vars_from_code();
    update_source_fields();
    refresh_library_profiles();
    theme_changes_ = theme.changes.subscribe([this](const ThemeColors& colors) { recolour(colors); });
}

// Captions sit in columns 0 and 2 with their fields in 1 and 3; the digit sliders share the same
// grid but put camber in column 0, position in 1 and thickness across 2 and 3.
void SectionPanel::build_geometry_panel(const tk::Widget& parent) {
    const ThemeColors& c = colors_;
    const tk::Interp& interp = parent.interp();
    const tk::Widget geom = input_group(parent, "Section Geometry", {"-fill", "x"}, {1, 3});
    geometry_ = tk::OwnedWidget(geom);

    grid_label(geom, "Source", cell(0, 0, "w", pad(0, 4), pad(1, 1)));
    const tk::Widget source_buttons = geom.create("ttk::frame");
    source_buttons.grid(cell(0, 1, "ew", 0, pad(2, 0)));
    source_buttons.grid_columnconfigure(0, {"-weight", 1});
    source_buttons.grid_columnconfigure(1, {"-weight", 1});
    // The command is set after creation because it is registered through the button itself. It
    // captures the panel and the handler by value, not the locals by reference, as it runs long
    // after this function has returned.
    const auto source_button = [&](const char* text, void (SectionPanel::*handler)(), int column, const tk::Obj& padx) {
        tk::Args options{"-text", text, "-relief", "flat", "-bd", 1, "-padx", 8, "-pady", 3, "-highlightthickness", 1};
        const tk::Args colours = source_button_colours(c, false);
        options.insert(options.end(), colours.begin(), colours.end());
        const tk::Widget button = source_buttons.create("button", options);
        button.configure({"-command", button.command([this, handler] { (this->*handler)(); })});
        button.grid(cell(0, column, "ew", padx, 0));
        return button;
    };
    const tk::Widget naca_button = source_button("Gen NACA4", &SectionPanel::set_source_naca, 0, pad(0, 4));
    const tk::Widget library_button = source_button("Library Wing", &SectionPanel::set_source_library, 1, 0);
    source_entry_buttons_ = {{SectionSource::naca, naca_button}, {SectionSource::library, library_button}};
    grid_label(geom, "Library profile", cell(0, 2, "w", pad(8, 4), pad(1, 1)));
    library_profile_combo_ = grid_combo(geom, form_.library_profile, {}, 18, cell(0, 3, "ew", 0, pad(2, 0)));
    library_profile_combo_.bind("<<ComboboxSelected>>", [this](tk::Event&) { links_.form.schedule_update(); });

    const tk::Widget naca_profile_label = grid_label(geom, "NACA profile", cell(1, 0, "w", pad(0, 4), pad(1, 1)));
    tk::Args code_options{"-textvariable", form_.code.name(), "-width", 12, "-justify", "center"};
    code_options.insert(code_options.end(), {"-font", tk::font(interp, "Segoe UI", 15, {"bold"})});
    code_entry_ = geom.create("entry", with_text_field_look(code_options, c));
    code_entry_.grid(cell(1, 1, "ew", 0, pad(2, 0)));
    // Typing only schedules the preview here; the digits follow the code through the trace on
    // form_.code, which also runs when the program sets the code.
    code_entry_.bind("<KeyRelease>", [this](tk::Event&) { links_.form.schedule_update(); });
    grid_label(geom, "Mode", cell(1, 2, "w", pad(8, 4), 1));
    mode_combo_ = grid_combo(geom, form_.mode, section_mode_values(), 18, cell(1, 3, "ew", 0, 2));
    // Picks the first mode, replacing what form_.mode held. A choice made by the program raises no
    // selection event, so on_mode_changed does not run for it.
    mode_combo_.current(0);
    mode_combo_.bind("<<ComboboxSelected>>", [this](tk::Event&) { on_mode_changed(); });

    const tk::Widget hint =
        grid_label(geom, "Camber | camber position | thickness", cell(2, 0, "w", 0, pad(1, 4), 4), styles::kMutedLabel);

    // Called in the order camber, position, thickness, which is the order digit_sliders_ keeps.
    // The command ignores the value Tk passes, because the scale has already written it to its
    // variable.
    const auto digit_slider = [&](const tk::IntVar& var, int from, int to, int length, const tk::Args& grid) {
        tk::Args options = slider_options(var, from, to, true, c);
        options.insert(options.end(), {"-length", length});
        const tk::Widget scale = geom.create("scale", options);
        scale.configure(
            {"-command", scale.command_args([this](const std::vector<std::string>&) { on_digit_slider_changed(); })});
        scale.grid(grid);
        digit_sliders_.push_back(scale);
        return scale;
    };
    const tk::Widget camber_label = grid_label(geom, "Camber", cell(3, 0, "w", 0, pad(0, 1)));
    // The ranges follow the four-digit code: one digit each for camber and position, two for
    // thickness. NACA 2412 puts the sliders at 2, 4 and 12.
    const tk::Widget camber_scale = digit_slider(form_.naca_camber, 0, 9, 108, cell(4, 0, "ew", pad(0, 4), pad(0, 2)));
    const tk::Widget pos_label = grid_label(geom, "Pos", cell(3, 1, "w", 0, pad(0, 1)));
    const tk::Widget pos_scale = digit_slider(form_.naca_pos, 0, 9, 108, cell(4, 1, "ew", pad(0, 4), pad(0, 2)));
    const tk::Widget thickness_label = grid_label(geom, "Thickness", cell(3, 2, "w", 0, pad(0, 1), 2));
    const tk::Widget thickness_scale =
        digit_slider(form_.naca_thickness, 1, 40, 220, cell(4, 2, "ew", pad(0, 4), pad(0, 2), 2));
    // Fields that only matter for a NACA code, captions included; a new one has to be added here
    // too. Mode shares a row with the code but stays out of the group.
    naca_only_widgets_ = GridGroup({naca_profile_label, code_entry_, hint, camber_label, pos_label, camber_scale,
                                    pos_scale, thickness_label, thickness_scale});

    const auto schedule = [this] { links_.form.schedule_update(); };
    grid_label(geom, "Chord [mm]", cell(5, 0, "w", pad(0, 4), pad(3, 1)));
    grid_entry(geom, form_.chord, cell(5, 1, "ew", 0, 2), schedule);
    grid_label(geom, "Span [mm]", cell(5, 2, "w", pad(8, 4), pad(3, 1)));
    grid_entry(geom, form_.span, cell(5, 3, "ew", 0, 2), schedule);
    add_linked_slider(geom, form_.chord, 10, 2000, cell(6, 0, "ew", 0, pad(0, 2), 2));
    add_linked_slider(geom, form_.span, 10, 5000, cell(6, 2, "ew", 0, pad(0, 2), 2));
}

void SectionPanel::build_transform_panel(const tk::Widget& parent) {
    const tk::Widget trans = input_group(parent, "Transform", {"-fill", "x", "-pady", pad(8, 0)}, {1, 3});
    transform_ = tk::OwnedWidget(trans);
    const auto schedule = [this] { links_.form.schedule_update(); };
    grid_label(trans, "Radius [mm]", cell(0, 0, "w", pad(0, 4), 1));
    // Radius and curvature are kept as members so that their state can follow the mode; the
    // rotation entry below needs no handle once it is built.
    radius_entry_ = grid_entry(trans, form_.radius, cell(0, 1, "ew", 0, 2), schedule);
    grid_label(trans, "Curvature", cell(0, 2, "w", pad(8, 4), 1));
    curv_dir_combo_ = grid_combo(trans, form_.curvature_dir, {"convex", "concave"}, 10, cell(0, 3, "ew", 0, 2));
    curv_dir_combo_.bind("<<ComboboxSelected>>", [this](tk::Event&) { links_.form.schedule_update(); });

    const auto mirror = [&](const char* text, const tk::BoolVar& var, const tk::Args& grid) {
        const tk::Widget check = trans.create("ttk::checkbutton", {"-text", text, "-variable", var.name()});
        // Tk flips the variable before it runs the command, so the handler reads the new state.
        check.configure({"-command", check.command([this] { on_transform_toggle_changed(); })});
        check.grid(grid);
    };
    mirror("Mirror X axis", form_.mirror_x, cell(1, 0, "w", pad(0, 4), 2));
    mirror("Mirror Y axis", form_.mirror_y, cell(1, 1, "w", 0, 2));
    grid_label(trans, "Rotation [deg]", cell(1, 2, "w", pad(8, 4), 1));
    grid_entry(trans, form_.angle, cell(1, 3, "ew", 0, 2), schedule);
    add_linked_slider(trans, form_.angle, -60, 60, cell(2, 2, "ew", 0, pad(0, 2), 2));
}

void SectionPanel::add_linked_slider(const tk::Widget& parent, tk::StringVar& text, double from, double to,
                                     const tk::Args& grid) {
    // Held by pointer, so a slider keeps its address when the vector grows for the next one.
    linked_sliders_.push_back(std::make_unique<LinkedSlider>(parent, text, from, to, grid, colors_,
                                                             [this] { links_.form.schedule_update(); }));
}

// Covers the plain Tk widgets, which take colours as options. The code entry needs its disabled
// colours too, or it would show the old theme's while disabled. refresh_source_entry_buttons is
// passed no colours and relies on colors_ holding the new theme already.
void SectionPanel::recolour(const ThemeColors& colors) const {
    const ThemeColors& c = colors;
    code_entry_.configure({"-bg", c.entry, "-fg", c.text, "-insertbackground", c.text, "-disabledbackground",
                           c.panel_alt, "-disabledforeground", c.muted, "-highlightbackground", c.border,
                           "-highlightcolor", c.accent});
    for (const tk::Widget& slider : digit_sliders_) recolour_slider(slider, c);
    for (const auto& slider : linked_sliders_) slider->recolour(c);
    // After every slider: a slider that refuses its colours ends the change before the buttons.
    refresh_source_entry_buttons();
}

}  // namespace fw::gui
