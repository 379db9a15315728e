// What a run is given besides the section: the Reynolds number from the flight fields, the Mach
// number and Ncrit of a library profile's stored polars; and what it leaves: the live result.
#pragma once

#include <optional>

#include "core/airfoil_db_sqlite.hpp"
#include "core/evaluation.hpp"
#include "core/evaluation_inputs.hpp"
#include "core/evaluation_polars.hpp"

namespace fw {

// The Reynolds number a run is given and the fluid it was worked out with: the flight estimate's,
// for a chord in metres. Unlike the estimate, a speed of zero or below is no error here. Value
// errors of the Reynolds number formula pass through ("Dynamic viscosity must be greater than zero.").
struct XfoilReynolds {
    double reynolds = 0.0;
    FluidProperties fluid;
};
XfoilReynolds xfoil_reynolds(const FlightInputs& inputs, double chord_m);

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
