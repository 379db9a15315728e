/*
 * Probes at start which facilities load, turns the gaps into an install request and, after an
 * accepted install, loads what is still unset. All of this works on RequiredDeps::refs:
 * probe_facilities fills it, build_install_request reads it, and the later loads write the empty
 * fields alone. The probe takes an unavailable facility as an empty field, while the later loads
 * let the error out to their caller.
 */
#include "foilwright/startup_deps.hpp"

#include "core/setup.hpp"

namespace fw {
namespace {

// The order is shared with store_plotting, which assigns the loaded parts by position; change both
// together.
constexpr std::array<PlottingPart, 3> kPlottingParts{PlottingPart::figure_canvas, PlottingPart::figure,
                                                     PlottingPart::poly3d};

const char* part_name(PlottingPart part) {
    switch (part) {
    case PlottingPart::figure_canvas:
        return "figure canvas";
    case PlottingPart::figure:
        return "figure";
    case PlottingPart::poly3d:
        return "3-D polygon collection";
    }
    return "";
}

// All three parts or an exception; nothing is stored here.
std::array<LoadedFacility, 3> load_plotting(FacilityLoader& loader) {
    std::array<LoadedFacility, 3> parts;
    for (std::size_t i = 0; i < kPlottingParts.size(); ++i) parts[i] = loader.load_plotting_part(kPlottingParts[i]);
    return parts;
}

void store_plotting(FacilityRefs& refs, std::array<LoadedFacility, 3> parts) {
    refs.figure_canvas = std::move(parts[0]);
    refs.figure = std::move(parts[1]);
    refs.poly3d = std::move(parts[2]);
}

}  // namespace

LoadedFacility BuiltinFacilityLoader::load_numeric() {
    return {"numeric arrays"};
}

LoadedFacility BuiltinFacilityLoader::load_plotting_part(PlottingPart part) {
    return {part_name(part)};
}

FacilityRefs probe_facilities(FacilityLoader& loader) {
    FacilityRefs refs;
    try {
        refs.numeric = loader.load_numeric();
    } catch (const FacilityUnavailable&) {}
    // A try of its own, so a missing numeric facility does not keep the plotting parts from being
    // probed.
    try {
        store_plotting(refs, load_plotting(loader));
    } catch (const FacilityUnavailable&) {}
    return refs;
}

RequiredDeps make_process_required_deps() {
    auto loader = std::make_shared<BuiltinFacilityLoader>();
    RequiredDeps deps;
    deps.refs = probe_facilities(*loader);
    deps.loader = loader;
    deps.install = [](const std::vector<std::string>& packages, const std::string& context, bool assume_yes) {
        return ensure_runtime_packages(packages, PackageInstallOptions{.context = context, .assume_yes = assume_yes});
    };
    deps.show_error = [](const std::string& title, const std::string& message) { show_error(title, message); };
    return deps;
}

// With numeric set and just poly3d empty, the request holds kPlottingPackage alone.
std::vector<std::string> build_install_request(const FacilityRefs& refs) {
    std::vector<std::string> request;
    if (!refs.numeric) request.emplace_back(kNumericPackage);
    if (!refs.plotting_loaded()) request.emplace_back(kPlottingPackage);
    return request;
}

bool ensure_required_deps(RequiredDeps& deps) {
    const auto request = build_install_request(deps.refs);
    if (request.empty()) return true;
    // The false is assume_yes, which goes to the installer unchanged.
    if (!deps.install(request, std::string(kRequiredDepsContext), false)) return false;
    try {
        detail::load_plotting_deps(deps);
    } catch (const std::exception&) {
        deps.show_error("Install failed", "Packages were installed but could not be imported. Please restart the app.");
        return false;
    }
    return true;
}

void detail::load_plotting_deps(RequiredDeps& deps) {
    // Stored before plotting is tried, so numeric stays loaded when a plotting part then throws.
    if (!deps.refs.numeric) deps.refs.numeric = deps.loader->load_numeric();
    if (!deps.refs.plotting_loaded()) store_plotting(deps.refs, load_plotting(*deps.loader));
}

const LoadedFacility& ensure_numeric_library(RequiredDeps& deps) {
    if (!deps.refs.numeric) deps.refs.numeric = deps.loader->load_numeric();
    // Set by now, since a failed load has thrown. The reference points into deps and lives no
    // longer than it.
    return *deps.refs.numeric;
}

void require_plotting_facility(const RequiredDeps& deps) {
    if (!deps.refs.plotting_loaded()) throw std::runtime_error(std::string(kPlottingRequired));
}

}  // namespace fw
