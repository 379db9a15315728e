// What a run is given besides the section: the Reynolds number from the flight fields, the Mach
// number and Ncrit of a library profile's stored polars; and what it leaves: the live result.
#pragma once

#include <functional>
#include <optional>

#include "core/airfoil_db_sqlite.hpp"
#include "core/evaluation.hpp"
#include "core/evaluation_inputs.hpp"
#include "core/evaluation_polars.hpp"

namespace fw {

// The Reynolds number of the flight fields as typed, for a chord in metres. A preset fluid takes
// its properties at the temperature field's value and hands their texts to on_fluid_fields as
// soon as they are known (they stay written whatever fails later); the custom fluid takes the
// typed density and viscosity, "," read as the decimal point, an unreadable one a value error.
// A blank or unreadable speed counts as 50 in the selected unit, a blank unit as km/h. Value
// errors of the Reynolds number formula pass through ("Dynamic viscosity must be greater than
// zero.").
double xfoil_reynolds(const FlightInputTexts& inputs, double chord_m,
                      const std::function<void(const FluidFieldTexts&)>& on_fluid_fields = {});

// The Mach number and the transition amplification factor XFOIL is given.
struct XfoilFlow {
    double mach = 0.0;
    double ncrit = 9.0;
};

// From a library profile's first stored polar set: a value that is none or zero takes its default
// (Mach 0, Ncrit 9); one that does not read as a finite number gives both defaults, as does no set
// at all (a NACA section, no stored polars, a failed lookup).
XfoilFlow xfoil_flow_of(const std::optional<PolarSet>& polar_set);

// The result a successful run leaves for the inputs of the signature: the row's coefficients, the
// drag raised to 1e-06 when it is smaller.
XfoilLiveResult xfoil_live_result(const AeroSignature& signature, const PolarRow& sample);

}  // namespace fw
