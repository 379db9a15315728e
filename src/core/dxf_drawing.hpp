// A new DXF drawing of version R2010 (AC1024) with entities in its model space, written as ASCII
// DXF: header, classes, tables, blocks, entities and objects with consistent handles and owners.
#pragma once

#include "core/atomic_file.hpp"
#include "core/dxf_spline.hpp"

#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// A closed lightweight polyline or a spline through fit points, on one layer.
struct DxfEntity {
    enum class Kind { lwpolyline, spline };
    Kind kind = Kind::lwpolyline;
    std::string layer;
    std::vector<DxfPoint> points;  // vertices of the polyline, fit points of the spline
    bool closed = false;
};

class DxfModelSpace {
public:
    // A polyline with vertices of x and y only (no widths, no bulges).
    DxfEntity& add_lwpolyline(std::vector<DxfPoint> points, std::string layer, bool closed);
    // A spline through the fit points; its control points and knots are derived when it is written.
    DxfEntity& add_spline(std::vector<DxfPoint> fit_points, std::string layer);
    const std::deque<DxfEntity>& entities() const noexcept { return entities_; }

private:
    std::deque<DxfEntity> entities_;  // a deque keeps references to earlier entities valid
};

class DxfDrawing {
public:
    // Only "R2010" is offered; any other version is a value error.
    explicit DxfDrawing(std::string_view dxf_version = "R2010");

    // Layer names compare without regard to case, as in every DXF reader; the drawing starts with "0".
    bool has_layer(std::string_view name) const;
    // Adds a layer with colour 7 and the line type "Continuous"; a name a DXF file cannot hold
    // (empty, control characters or any of <>/\":;?*|=`) is a value error.
    void add_layer(std::string name);
    DxfModelSpace& modelspace() noexcept { return modelspace_; }

    // The whole file text, lines ending in line feeds.
    std::string to_text() const;
    // Writes the file complete or not at all.
    void save(const std::filesystem::path& path, AtomicFileOptions options = {}) const;

private:
    std::vector<std::string> layers_{"0"};
    DxfModelSpace modelspace_;
};

}  // namespace fw
