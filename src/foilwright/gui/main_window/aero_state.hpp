// The flight-estimate inputs, display units and read-outs of the main window, the stored polars it
// has read, and the XFOIL result it holds.
#pragma once

#include <optional>
#include <string>

#include "core/airfoil_db_sqlite.hpp"
#include "core/evaluation.hpp"
#include "core/evaluation_inputs.hpp"
#include "core/evaluation_interpolation.hpp"
#include "core/evaluation_polars.hpp"
#include "tk/interp.hpp"
#include "tk/variables.hpp"

namespace fw::gui {

// The stored polars of library profiles, each read from the window's database once.
struct LibraryPolars {
    explicit LibraryPolars(const AirfoilDb& db) : source(db), cache(source) {}
    LibraryPolars(const LibraryPolars&) = delete;
    LibraryPolars& operator=(const LibraryPolars&) = delete;

    AirfoilDbPolarSource source;
    LibraryPolarCache cache;  // never emptied while the window lives
};

// Everything an estimate reads, by value: equal snapshots mean an input event changed nothing.
struct EstimateInputs {
    std::optional<FormValues> form;  // none while the form does not read
    FlightInputTexts flight;         // through significant_inputs
    ExtrapolationLimits limits;

    bool operator==(const EstimateInputs&) const = default;
};

// The flight panel's variables and the estimate it keeps.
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
    tk::StringVar nd_re_limit;  // the extrapolation limits as typed
    tk::StringVar nd_alpha_steps;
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
    EstimateInputs xfoil_result_inputs;   // the inputs when it was stored
    bool syncing_units = false;
    ExtrapolationLimits limits = default_extrapolation_limits();

    // The last preview's estimate and, in the 2-D view, the force references its arrows are scaled by.
    std::optional<AeroResult> result;
    std::optional<ForceReferences> force_references;
};

}  // namespace fw::gui
