#include "plot/projection.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace fw::plot {
namespace {

// A cube of data 0..10 on every axis in a 200 x 200 pixel box at the origin.
View3d cube_view(double elev, double azim, Projection projection) {
    View3d v;
    v.xlim = v.ylim = v.zlim = {0.0, 10.0};
    v.box_aspect = {1.0, 1.0, 1.0};
    v.camera = Camera{elev, azim};
    v.projection = projection;
    return v;
}
const PixelRect square{0.0, 0.0, 200.0, 200.0};

TEST(PlotProjection, DefaultCameraIsElevation10Azimuth102) {
    const Camera c;
    EXPECT_EQ(c.elev, 10.0);
    EXPECT_EQ(c.azim, -102.0);
    EXPECT_EQ(View3d{}.projection, Projection::perspective);
}

TEST(PlotProjection, AzimuthZeroLooksFromPlusXWithZUp) {
    const Projector3d p(cube_view(0.0, 0.0, Projection::orthographic), square);
    // Half box 0.5/sqrt(3); fitted to 200 px: 0.8 * 100 / (footprint radius) -> offsets of 40*sqrt(2).
    const double offset = 40.0 * std::sqrt(2.0);
    const ProjectedPoint centre = p.project({5, 5, 5});
    EXPECT_NEAR(centre.x, 100.0, 1e-9);
    EXPECT_NEAR(centre.y, 100.0, 1e-9);
    const ProjectedPoint plus_y = p.project({5, 10, 5});
    EXPECT_NEAR(plus_y.x, 100.0 + offset, 1e-9);  // +y is to the right
    EXPECT_NEAR(plus_y.y, 100.0, 1e-9);
    const ProjectedPoint plus_z = p.project({5, 5, 10});
    EXPECT_NEAR(plus_z.x, 100.0, 1e-9);
    EXPECT_NEAR(plus_z.y, 100.0 - offset, 1e-9);  // +z is up (smaller canvas y)
    // +x faces the eye: nearer than the centre.
    EXPECT_LT(p.project({10, 5, 5}).depth, centre.depth);
    EXPECT_GT(p.project({0, 5, 5}).depth, centre.depth);
}

TEST(PlotProjection, PositiveAzimuthTurnsTheEyeTowardPlusY) {
    const Projector3d p(cube_view(0.0, 90.0, Projection::orthographic), square);
    EXPECT_LT(p.project({5, 10, 5}).depth, p.project({5, 0, 5}).depth);
    EXPECT_NEAR(p.project({5, 10, 5}).x, 100.0, 1e-9);
    EXPECT_LT(p.project({10, 5, 5}).x, 100.0);  // +x now appears to the left
    const Projector3d up(cube_view(90.0, 0.0, Projection::orthographic), square);
    EXPECT_LT(up.project({5, 5, 10}).depth, up.project({5, 5, 0}).depth);  // looking down from +z
}

TEST(PlotProjection, PerspectiveEnlargesNearPointsAndKeepsTheCentre) {
    const Projector3d ortho(cube_view(0.0, 0.0, Projection::orthographic), square);
    const Projector3d persp(cube_view(0.0, 0.0, Projection::perspective), square);
    const double h = 0.5 / std::sqrt(3.0);
    const double d = kEyeDistanceInBoxUnits;
    // A point on the near face and one on the far face, both at +y.
    const double ortho_offset = ortho.project({10, 10, 5}).x - 100.0;
    EXPECT_NEAR(persp.project({10, 10, 5}).x - 100.0, ortho_offset * d / (d - h), 1e-9);
    EXPECT_NEAR(persp.project({0, 10, 5}).x - 100.0, ortho_offset * d / (d + h), 1e-9);
    EXPECT_NEAR(persp.project({5, 10, 5}).x, ortho.project({5, 10, 5}).x, 1e-9);
}

TEST(PlotProjection, FittedSizeDoesNotChangeWithAzimuthButWithZoom) {
    const auto top_distance = [](double azim) {
        const ProjectedPoint top =
            Projector3d(cube_view(10.0, azim, Projection::orthographic), square).project({5, 5, 10});
        return std::hypot(top.x - 100.0, top.y - 100.0);
    };
    for (double azim : {-102.0, 33.0, 180.0}) EXPECT_NEAR(top_distance(azim), top_distance(0.0), 1e-9) << azim;
    View3d zoomed = cube_view(10.0, -102.0, Projection::orthographic);
    zoomed.zoom = 1.18;
    const ProjectedPoint a =
        Projector3d(cube_view(10.0, -102.0, Projection::orthographic), square).project({10, 10, 10});
    const ProjectedPoint b = Projector3d(zoomed, square).project({10, 10, 10});
    EXPECT_NEAR(b.x - 100.0, 1.18 * (a.x - 100.0), 1e-9);
    EXPECT_NEAR(b.y - 100.0, 1.18 * (a.y - 100.0), 1e-9);
}

TEST(PlotProjection, BoxProportionsScaleTheAxes) {
    View3d v = cube_view(0.0, 0.0, Projection::orthographic);
    v.box_aspect = {1.0, 2.0, 1.0};
    const Projector3d p(v, square);
    // Seen from +x, y runs across and z up: the y extent is twice the z extent.
    const double y_half = p.project({5, 10, 5}).x - 100.0;
    const double z_half = 100.0 - p.project({5, 5, 10}).y;
    EXPECT_NEAR(y_half, 2.0 * z_half, 1e-9);
}

}  // namespace
}  // namespace fw::plot
