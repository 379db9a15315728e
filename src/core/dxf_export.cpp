/*
 * Writes an outline given as x and y values to a DXF file that holds one closed polyline or
 * spline. The public writers all end in write_dxf_with, which obtains a drawing facility first,
 * then checks and closes the outline, fills a new drawing and saves it. The facility comes from a
 * replaceable loader kept in one shared slot. When that loader reports a missing package,
 * load_dxf_writer may have it installed and then tries once more.
 */
#include "core/exporters.hpp"

#include "core/text.hpp"

#include <exception>

namespace fw {
namespace {

// The slot is created on first use and handed out by reference, so a replacement is seen by the
// next load. An empty loader selects the built-in facility.
DxfFacilityLoader& loader_slot() {
    static DxfFacilityLoader loader;
    return loader;
}

DxfFacility load_facility() {
    const DxfFacilityLoader& loader = loader_slot();
    return loader ? loader() : built_in_dxf_facility();
}

std::string install_command(const std::string& package, const SetupSettings& settings) {
    std::string command;
    for (const std::string& word : settings.installer_command) command += word + " ";
    return command + package;
}

void write_dxf_with(bool prompt_install, const std::filesystem::path& path, std::span<const double> x,
                    std::span<const double> y, const DxfOptions& options, const SetupSettings& settings) {
    // Loading comes before the outline is checked, so a missing package is reported even when the
    // outline is bad too.
    const DxfFacility facility = detail::load_dxf_writer(prompt_install, settings);
    require_finite_outline(x, y);
    const ProfileXy closed = close_profile(x, y);
    DxfDrawing drawing = facility.new_drawing("R2010");
    // The check ignores case and a new drawing already holds "0", so that layer is not added a
    // second time.
    if (!drawing.has_layer(options.layer)) drawing.add_layer(options.layer);
    std::vector<DxfPoint> points_2d(closed.x.size());
    for (std::size_t i = 0; i < points_2d.size(); ++i) points_2d[i] = {closed.x[i], closed.y[i]};
    detail::add_dxf_entity(drawing.modelspace(), points_2d, options.layer, options.mode);
    drawing.save(path, options.file);
}

}  // namespace

DxfFacility built_in_dxf_facility() {
    return DxfFacility{[](std::string_view dxf_version) { return DxfDrawing(dxf_version); }};
}

DxfFacilityLoader set_dxf_facility_loader(DxfFacilityLoader loader) {
    DxfFacilityLoader previous = std::move(loader_slot());
    loader_slot() = std::move(loader);
    return previous;
}

// Only DxfFacilityMissing leads to an install; any other failure of the first load passes through
// unchanged. The errors thrown here nest the one that caused them.
DxfFacility detail::load_dxf_writer(bool prompt_install, const SetupSettings& settings) {
    try {
        return load_facility();
    } catch (const DxfFacilityMissing& missing) {
        const std::string& package = missing.package();
        const std::string command = install_command(package, settings);
        if (!prompt_install) {
            std::throw_with_nested(
                std::runtime_error("DXF export requires the package \"" + package + "\". Install it with: " + command));
        }
        if (!ensure_runtime_packages({package}, {.context = "Needed to export DXF files."}, settings)) {
            std::throw_with_nested(
                std::runtime_error("The package \"" + package + "\" is not installed. Install it with: " + command));
        }
        try {
            return load_facility();
        } catch (const std::exception& failure) {
            std::throw_with_nested(std::runtime_error("The package \"" + package +
                                                      "\" was installed but failed to load: " + failure.what()));
        }
    }
}

// Anything other than "polyline" selects the spline, empty text included: " PolyLine " gives a
// polyline, "lines" a spline.
DxfMode parse_dxf_mode(std::string_view text) {
    return ascii_lower(trim(text)) == "polyline" ? DxfMode::polyline : DxfMode::spline;
}

void detail::add_dxf_entity(DxfModelSpace& msp, const std::vector<DxfPoint>& points_2d, const std::string& layer,
                            DxfMode mode) {
    if (mode == DxfMode::polyline) {
        msp.add_lwpolyline(points_2d, layer, true);
        return;
    }
    // add_spline takes no closed flag, so it is set through the returned reference.
    msp.add_spline(points_2d, layer).closed = true;
}

void write_dxf(const std::filesystem::path& path, std::span<const double> x, std::span<const double> y,
               const DxfOptions& options, const SetupSettings& settings) {
    write_dxf_with(true, path, x, y, options, settings);
}

void write_dxf_cli(const std::filesystem::path& path, std::span<const double> x, std::span<const double> y,
                   const DxfOptions& options) {
    // Default settings are enough here, because without the prompt they only shape the install
    // command quoted in the error.
    write_dxf_with(false, path, x, y, options, SetupSettings{});
}

void write_dxf_polyline(const std::filesystem::path& path, std::span<const double> x, std::span<const double> y,
                        const std::string& layer, const SetupSettings& settings) {
    write_dxf(path, x, y, {.layer = layer, .mode = DxfMode::polyline}, settings);
}

void write_dxf_polyline_cli(const std::filesystem::path& path, std::span<const double> x, std::span<const double> y,
                            const std::string& layer) {
    write_dxf_cli(path, x, y, {.layer = layer, .mode = DxfMode::polyline});
}

}  // namespace fw
