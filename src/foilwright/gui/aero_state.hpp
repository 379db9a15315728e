// The flight-estimate inputs, display units and read-outs of the main window.
#pragma once

#include <string>

#include "core/evaluation_inputs.hpp"
#include "tk/interp.hpp"
#include "tk/variables.hpp"

namespace fw::gui {

struct EvaluationState {
    explicit EvaluationState(const tk::Interp& interp);

    tk::StringVar unit_preset;
    tk::StringVar speed_unit;
    tk::StringVar force_unit;
    std::string last_speed_unit;  // the unit the speed text is written in
    tk::StringVar velocity_label;
    tk::StringVar fluid;
    tk::StringVar velocity;
    tk::StringVar temperature_c;
    tk::StringVar aero_chord;
    tk::StringVar density;
    tk::StringVar viscosity;
    tk::StringVar re_scale;
    tk::StringVar alpha_offset;
    tk::StringVar cl_scale;
    tk::StringVar cd_scale;
    tk::StringVar override_cd0;
    tk::StringVar override_k_drag;
    tk::StringVar override_cl_max;
    tk::StringVar override_alpha0;
    tk::StringVar reynolds_out;
    tk::StringVar cl_out;
    tk::StringVar cd_out;
    tk::StringVar cm_out;
    tk::StringVar cm_x_out;
    tk::StringVar lift_out;
    tk::StringVar drag_out;
    tk::StringVar ld_out;
    tk::StringVar lift_label;
    tk::StringVar drag_label;

    XfoilOverrideSlot xfoil_live_result;  // the XFOIL result in force until an input changes
    bool syncing_units = false;
    double re_extrapolation_limit = 3.0;
    double alpha_extrapolation_steps_limit = 2.0;
};

}  // namespace fw::gui
