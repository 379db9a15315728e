// The two facilities the main window needs and that a build could leave out: the numeric array
// facility and the plotting facility (figure canvas, figure, 3-D polygon collection). This build
// links both in, so the probe always finds them; the check keeps its shape behind a loader seam so
// its install offer and messages can be exercised with a stand-in.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// Package names under which the system installer knows the libraries behind each facility.
inline constexpr std::string_view kNumericPackage = "libstdc++6";
inline constexpr std::string_view kPlottingPackage = "libtk8.6";
inline constexpr std::string_view kRequiredDepsContext = "The app cannot start without these packages.";
inline constexpr std::string_view kSetupPackagesContext = "Needed for GUI plotting and numeric processing.";
inline constexpr std::string_view kPlottingRequired = "The plotting facility is required for the window's plots.";

// A loaded facility (or one part of one).
struct LoadedFacility {
    std::string name;
};

enum class PlottingPart { figure_canvas, figure, poly3d };

// A facility that cannot be found or loaded. Any other exception of a loader is a real error.
class FacilityUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FacilityLoader {
public:
    virtual ~FacilityLoader() = default;
    virtual LoadedFacility load_numeric() = 0;
    virtual LoadedFacility load_plotting_part(PlottingPart part) = 0;
};

// The facilities linked into this executable: always there.
class BuiltinFacilityLoader final : public FacilityLoader {
public:
    LoadedFacility load_numeric() override;
    LoadedFacility load_plotting_part(PlottingPart part) override;
};

// None for a facility that was not available at start. The plotting parts are all set or all none.
struct FacilityRefs {
    std::optional<LoadedFacility> numeric;
    std::optional<LoadedFacility> figure_canvas;
    std::optional<LoadedFacility> figure;
    std::optional<LoadedFacility> poly3d;

    bool plotting_loaded() const { return figure_canvas && figure && poly3d; }
};

// Offers to install packages; returns true when nothing was missing or they were installed.
using PackageInstaller =
    std::function<bool(const std::vector<std::string>& packages, const std::string& context, bool assume_yes)>;
// Shows an error message (a box of its own when a window can be shown).
using ErrorReporter = std::function<void(const std::string& title, const std::string& message)>;

struct RequiredDeps {
    FacilityRefs refs;
    std::shared_ptr<FacilityLoader> loader;
    PackageInstaller install;
    ErrorReporter show_error;
};

// The load-time probe: loads what it can; unavailable facilities stay none, other errors propagate.
FacilityRefs probe_facilities(FacilityLoader& loader);

// The process-wide state: the probe on the built-in loader, with the setup module's installer and
// error report.
RequiredDeps make_process_required_deps();

// The names to install: the numeric package when it is missing, then the plotting package once
// when any plotting part is missing.
std::vector<std::string> build_install_request(const FacilityRefs& refs);

// True when the window may start: nothing missing, or installed and loaded. False after a decline,
// a failed installation (its own message) or a failed load ("Install failed" box).
bool ensure_required_deps(RequiredDeps& deps);

namespace detail {
// Loads whichever facilities are still missing; raises the load error with the plotting parts unchanged.
void load_plotting_deps(RequiredDeps& deps);
}  // namespace detail

// The numeric facility, loaded first when the start could not; the load error reaches the caller.
const LoadedFacility& ensure_numeric_library(RequiredDeps& deps);

// The window's plot area needs every plotting part: std::runtime_error (kPlottingRequired) when
// the start left one unloaded.
void require_plotting_facility(const RequiredDeps& deps);

}  // namespace fw
