// The 3-D camera: data coordinates scaled into a box of given proportions, seen from a camera at
// an elevation and azimuth, in perspective or orthographic projection, fitted into the axes box.
#pragma once

#include <array>

#include "plot/geometry2d.hpp"

namespace fw::plot {

struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    bool operator==(const Vec3&) const = default;
};

enum class Projection { perspective, orthographic };

struct Camera {
    // Degrees above the x-y plane.
    double elev = 10.0;
    // Degrees about the z axis: 0 looks from +x toward the centre, positive turns toward +y.
    double azim = -102.0;
};

struct View3d {
    Limits xlim{0.0, 1.0};
    Limits ylim{0.0, 1.0};
    Limits zlim{0.0, 1.0};
    // Relative edge lengths of the drawn box, and how many times its fitted size it is drawn.
    std::array<double, 3> box_aspect{4.0, 4.0, 3.0};
    double zoom = 1.0;
    Camera camera{};
    Projection projection = Projection::perspective;
};

// A projected point: canvas pixels and the distance from the eye along the viewing direction
// (larger is farther away).
struct ProjectedPoint {
    double x = 0.0;
    double y = 0.0;
    double depth = 0.0;
};

class Projector3d {
public:
    Projector3d(const View3d& view, const PixelRect& box);

    // Box coordinates: the data limits mapped onto the box, centred on the origin.
    Vec3 to_box(const Vec3& data) const;
    // Camera coordinates of a box point: right, up, and distance from the eye.
    Vec3 to_camera(const Vec3& box_point) const;
    // Canvas pixels of a camera point in front of the eye (its distance is at least near_distance()).
    Point to_pixel(const Vec3& camera_point) const;
    ProjectedPoint project(const Vec3& data) const;

    // The move in box coordinates, in the screen's plane at the depth of the box's centre, that
    // shifts a projected point by (dx, dy) pixels (dy upward).
    Vec3 box_offset(double dx, double dy) const;

    // Points closer to the eye than this are cut away before projection.
    double near_distance() const;
    // The half sizes of the box along x, y and z.
    const Vec3& half_box() const { return half_; }
    // Unit vector from the centre toward the eye.
    const Vec3& eye_direction() const { return forward_; }

private:
    View3d view_;
    PixelRect rect_;
    Vec3 half_;
    Vec3 right_;
    Vec3 up_;
    Vec3 forward_;
    double eye_distance_;
    double scale_;
};

// Eye distance from the box centre, in box units (the box diagonal is 1).
inline constexpr double kEyeDistanceInBoxUnits = 2.5;

}  // namespace fw::plot
