// Profile export: the number-to-text rule, the PTS and CSV point lists, the DXF drawing and the
// ASCII STL wing. The text writers return text and touch no file; the DXF and STL writers write
// the file they are given, complete or not at all. Every writer refuses a coordinate that is not
// a finite number with std::invalid_argument.
#pragma once

#include "core/dxf_drawing.hpp"
#include "core/geometry.hpp"
#include "core/setup.hpp"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// What the point-list writers return: the text and the contour written (closed); z is zeros for
// the three-column forms and none for the two-column forms.
struct TextExportResult {
    std::string text;
    std::vector<double> x;
    std::vector<double> y;
    std::optional<std::vector<double>> z;
};

// "0" within half a unit of the last decimal of zero, the integer's text within it of a non-zero
// integer, else fixed point with exactly `decimals` digits (correctly rounded, ties to even).
// A non-finite value, or negative decimals, is a value error.
std::string format_number(double value, int decimals = 6);

// The value error of every writer for a coordinate that is NaN or infinite.
void require_finite_outline(std::span<const double> x, std::span<const double> y);

// One line per point of the closed contour, no header, no line feed after the last line.
TextExportResult write_pts_text(std::span<const double> x, std::span<const double> y, int decimals = 6);      // x\ty\tz
TextExportResult write_pts_xy_text(std::span<const double> x, std::span<const double> y, int decimals = 6);   // x\ty
TextExportResult write_csv_xyz_text(std::span<const double> x, std::span<const double> y, int decimals = 6);  // x,y,z
TextExportResult write_csv_xy_text(std::span<const double> x, std::span<const double> y, int decimals = 6);   // x,y

// The three-column PTS text of a flat NACA section, mirrored and rotated.
TextExportResult build_pts_text(std::string_view code, long long n_side, double chord, double angle_deg, bool mirror_x,
                                bool mirror_y, int decimals = 6);

// --- DXF -------------------------------------------------------------------------------------

// The one closed entity of a DXF export: a SPLINE through the points or an LWPOLYLINE.
enum class DxfMode { spline, polyline };

// The entity choice of the window or the command line, trimmed and lower-cased: "polyline" is the
// polyline, any other text the spline.
DxfMode parse_dxf_mode(std::string_view text);

struct DxfOptions {
    std::string layer = "AIRFOIL";
    DxfMode mode = DxfMode::spline;
    AtomicFileOptions file;  // how a FIFO target is opened
};

// The DXF writing facility: what loading it yields.
struct DxfFacility {
    DxfDrawing (*new_drawing)(std::string_view dxf_version);
};

// Raised by a facility loader when the facility is not present (any other failure is passed on).
class DxfFacilityMissing : public std::runtime_error {
public:
    DxfFacilityMissing(std::string package, const std::string& reason)
        : std::runtime_error(reason), package_(std::move(package)) {}
    // The runtime package that provides the facility.
    const std::string& package() const noexcept { return package_; }

private:
    std::string package_;
};

// The compiled-in writer.
DxfFacility built_in_dxf_facility();

// The writer is compiled in, so the built-in loader always succeeds. Tests put a stand-in loader
// here to reach the missing-facility paths; an empty function restores the built-in one.
using DxfFacilityLoader = std::function<DxfFacility()>;
// Returns the loader that was in place.
DxfFacilityLoader set_dxf_facility_loader(DxfFacilityLoader loader);

namespace detail {
// Loads the facility. When it is missing: without prompt_install a std::runtime_error naming the
// package and its install command; with it the install offer ("Needed to export DXF files.") and,
// declined or failed, a std::runtime_error saying the package is not installed; installed but
// still not loadable, one saying so. Each of these carries the load failure as nested exception.
DxfFacility load_dxf_writer(bool prompt_install, const SetupSettings& settings = {});

// Adds one closed entity of the mode on `layer`.
void add_dxf_entity(DxfModelSpace& msp, const std::vector<DxfPoint>& points_2d, const std::string& layer, DxfMode mode);
}  // namespace detail

// Saves the closed outline as a new R2010 drawing; the facility is loaded first, with the install
// offer (write_dxf) or without it (write_dxf_cli). The file is complete or untouched.
void write_dxf(const std::filesystem::path& path, std::span<const double> x, std::span<const double> y,
               const DxfOptions& options = {}, const SetupSettings& settings = {});
void write_dxf_cli(const std::filesystem::path& path, std::span<const double> x, std::span<const double> y,
                   const DxfOptions& options = {});
void write_dxf_polyline(const std::filesystem::path& path, std::span<const double> x, std::span<const double> y,
                        const std::string& layer = "AIRFOIL", const SetupSettings& settings = {});
void write_dxf_polyline_cli(const std::filesystem::path& path, std::span<const double> x, std::span<const double> y,
                            const std::string& layer = "AIRFOIL");

// --- STL -------------------------------------------------------------------------------------

// The outline extruded along +Z over span as an ASCII STL solid: side walls, then the root cap
// (facing -Z), then the tip cap (+Z), every facet facing outward and the caps inside the outline.
// Mesh errors come before the file is touched; the file is complete or untouched.
void write_stl_ascii(const std::filesystem::path& path, std::span<const double> x, std::span<const double> y,
                     double span, std::string_view solid_name = "airfoil", AtomicFileOptions file_options = {});

namespace detail {
// The unit normal of the triangle by the right-hand rule; zero when twice its area is at most 1e-15.
Vertex3 triangle_normal(const Vertex3& v1, const Vertex3& v2, const Vertex3& v3);
}  // namespace detail

}  // namespace fw
