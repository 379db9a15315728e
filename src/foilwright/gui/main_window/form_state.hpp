// The section form: every variable the geometry, transform and export inputs are bound to.
#pragma once

#include "tk/interp.hpp"
#include "tk/variables.hpp"

namespace fw::gui {

struct FormVars {
    explicit FormVars(const tk::Interp& interp);

    tk::StringVar code;             // NACA code text; traced
    tk::StringVar source_kind;      // "NACA" or "Library"
    tk::StringVar library_profile;  // the library combo box's text
    tk::StringVar chord;            // millimetres as typed; traced
    tk::StringVar n_side;
    tk::StringVar mode;  // a mode selector label
    tk::StringVar radius;
    tk::StringVar curvature_dir;
    tk::StringVar angle;  // degrees as typed; traced
    tk::StringVar decimals;
    tk::BoolVar mirror_x;
    tk::BoolVar mirror_y;
    tk::StringVar dxf_mode;
    tk::StringVar pts_format;
    tk::StringVar csv_format;
    tk::StringVar span;  // millimetres as typed
    tk::IntVar naca_camber;
    tk::IntVar naca_pos;
    tk::IntVar naca_thickness;
    // The advanced options window's digit spin boxes show texts of their own, so they take whatever
    // is typed (a slider's variable refuses an empty text); each follows its digit, and the digits
    // follow them once all three read as numbers.
    tk::StringVar naca_camber_text;
    tk::StringVar naca_pos_text;
    tk::StringVar naca_thickness_text;
};

}  // namespace fw::gui
