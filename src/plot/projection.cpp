#include "plot/projection.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fw::plot {
namespace {

double dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

double to_unit(double value, const Limits& lim) {
    return limit_fraction(value, lim) - 0.5;
}

}  // namespace

Projector3d::Projector3d(const View3d& view, const PixelRect& box) : view_(view), rect_(box) {
    std::array<double, 3> aspect = view.box_aspect;
    for (double& a : aspect) {
        if (!(a > 0.0) || !std::isfinite(a)) a = 1.0;
    }
    const double norm = std::sqrt(aspect[0] * aspect[0] + aspect[1] * aspect[1] + aspect[2] * aspect[2]);
    half_ = Vec3{0.5 * aspect[0] / norm, 0.5 * aspect[1] / norm, 0.5 * aspect[2] / norm};

    const double el = view.camera.elev * std::numbers::pi / 180.0;
    const double az = view.camera.azim * std::numbers::pi / 180.0;
    forward_ = Vec3{std::cos(el) * std::cos(az), std::cos(el) * std::sin(az), std::sin(el)};
    right_ = Vec3{-std::sin(az), std::cos(az), 0.0};
    up_ = Vec3{-std::sin(el) * std::cos(az), -std::sin(el) * std::sin(az), std::cos(el)};
    eye_distance_ = kEyeDistanceInBoxUnits;

    // The fitted size depends on the elevation only, so turning the camera about z does not
    // make the box breathe: bound the footprint by its circumscribed circle.
    const double footprint = std::hypot(half_.x, half_.y);
    const double half_w = footprint;
    const double half_h = half_.z * std::fabs(std::cos(el)) + footprint * std::fabs(std::sin(el));
    // Room for tick labels and axis labels around the box.
    constexpr double kLabelRoom = 0.8;
    const double fit = std::min(0.5 * box.width / half_w, 0.5 * box.height / half_h);
    scale_ = kLabelRoom * fit * (view.zoom > 0.0 && std::isfinite(view.zoom) ? view.zoom : 1.0);
}

Vec3 Projector3d::to_box(const Vec3& p) const {
    return Vec3{to_unit(p.x, view_.xlim) * 2.0 * half_.x, to_unit(p.y, view_.ylim) * 2.0 * half_.y,
                to_unit(p.z, view_.zlim) * 2.0 * half_.z};
}

Vec3 Projector3d::to_camera(const Vec3& b) const {
    return Vec3{dot(b, right_), dot(b, up_), eye_distance_ - dot(b, forward_)};
}

Point Projector3d::to_pixel(const Vec3& c) const {
    // Perspective keeps the box centre at its orthographic size.
    const double f = view_.projection == Projection::perspective ? eye_distance_ / c.z : 1.0;
    const double cx = rect_.left + 0.5 * rect_.width;
    const double cy = rect_.top + 0.5 * rect_.height;
    return Point{cx + c.x * f * scale_, cy - c.y * f * scale_};
}

ProjectedPoint Projector3d::project(const Vec3& data) const {
    const Vec3 c = to_camera(to_box(data));
    const Point p = to_pixel(c);
    return ProjectedPoint{p.x, p.y, c.z};
}

Vec3 Projector3d::box_offset(double dx, double dy) const {
    // At the centre's depth the perspective factor is 1, as in the orthographic projection.
    const double a = dx / scale_;
    const double b = dy / scale_;
    return Vec3{a * right_.x + b * up_.x, a * right_.y + b * up_.y, a * right_.z + b * up_.z};
}

double Projector3d::near_distance() const {
    return view_.projection == Projection::perspective ? 0.05 * eye_distance_ : -1e300;
}

}  // namespace fw::plot
