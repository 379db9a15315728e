/*
 * Computes the radar drawing as a flat list of items, without touching a canvas. Geometry comes
 * from the canvas size; each row's five scores are normalised over all rows, summed as vectors
 * along the five axes and stretched to fill the rings. The scene is then written back to front:
 * frame, dots, score bars, usage lines, link. The placement is computed once and returned with the
 * items, so the dots drawn and the points reported agree.
 */
#include "foilwright/gui/rules/library_radar.hpp"

#include "core/number_text.hpp"
#include "core/text.hpp"
#include "foilwright/gui/rules/library_values.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fw::gui {
namespace {

constexpr std::array<double, 5> kRingSteps{1.0, 0.8, 0.6, 0.4, 0.2};
constexpr double kTitleDistance = 1.13;  // axis titles, in radii from the centre
constexpr double kDotReach = 0.96;       // the farthest dot, in radii
constexpr std::size_t kLargeDotRows = 300;
// The bars form a column at the left edge: five rows 28 pixels apart, from y 68 to y 180, each 10
// pixels high.
constexpr double kBarX = 18, kBarY = 68, kBarRowGap = 28, kBarHeight = 10, kBarMinFill = 8;
constexpr double kUsageRightMargin = 16, kUsageTop = 18, kUsagePitch = 20;

// Canvas y grows downwards, so -90 degrees points up and the axes follow clockwise: axis 1 is at
// -18 degrees, to the upper right.
double axis_angle(std::size_t axis) {
    return (-90.0 + 72.0 * static_cast<double>(axis)) * std::numbers::pi / 180.0;
}

// The cases must keep the order of kRadarAxisNames, or scores would appear under the wrong title.
// Any index above 3 gives versatility.
const DbValue& axis_value(const RatedProfileRow& row, std::size_t axis) {
    switch (axis) {
    case 0:
        return row.performance_score;
    case 1:
        return row.docility_score;
    case 2:
        return row.robustness_score;
    case 3:
        return row.confidence_score;
    default:
        return row.versatility_score;
    }
}

// Adds items in drawing order.
class SceneWriter {
public:
    // Holds only a reference, so the vector must outlive the writer.
    explicit SceneWriter(std::vector<RadarItem>& items) : items_(items) {}

    // The returned reference is good only until the next add, which may reallocate the vector;
    // callers finish the item before adding another.
    RadarItem& add(RadarItemKind kind, std::vector<double> coords) {
        auto& item = items_.emplace_back();
        item.kind = kind;
        item.coords = std::move(coords);
        return item;
    }

    RadarItem& text(double x, double y, std::string text, std::string color, std::string anchor, RadarFont font) {
        auto& item = add(RadarItemKind::text, {x, y});
        item.text = std::move(text);
        item.fill = std::move(color);
        item.anchor = std::move(anchor);
        item.font = font;
        return item;
    }

    // The text once in the background colour one pixel down and right, then in the muted colour.
    void shadow_text(double x, double y, const std::string& content, const std::string& anchor, RadarFont font,
                     const ThemeColors& colors) {
        text(x + 1, y + 1, content, colors.bg, anchor, font);
        text(x, y, content, colors.muted, anchor, font);
    }

    void line(std::vector<double> coords, std::string color) {
        auto& item = add(RadarItemKind::line, std::move(coords));
        item.fill = std::move(color);
        item.width = 1;
    }

    RadarItem& shape(RadarItemKind kind, std::vector<double> coords, std::string fill, std::string outline, int width) {
        auto& item = add(kind, std::move(coords));
        item.fill = std::move(fill);
        item.outline = std::move(outline);
        item.width = width;
        return item;
    }

private:
    std::vector<RadarItem>& items_;
};

void draw_frame(SceneWriter& out, const RadarGeometry& g, const ThemeColors& colors) {
    out.shadow_text(18, 20, "AIRFOIL CAPABILITY RADAR", "w", {13, true}, colors);
    out.shadow_text(18, 40, "Normalized to the current filtered profile set", "w", {11, false}, colors);
    for (const double f : kRingSteps) {
        std::vector<double> ring;
        for (std::size_t i = 0; i < kRadarAxisNames.size(); ++i) {
            ring.push_back(g.cx + f * g.radius * std::cos(axis_angle(i)));
            ring.push_back(g.cy + f * g.radius * std::sin(axis_angle(i)));
        }
        // Copied before the ring is moved into its item; the copy, one pixel down and right, gives
        // each ring a second edge in the grid colour.
        std::vector<double> shifted = ring;
        for (double& c : shifted) c += 1;
        out.shape(RadarItemKind::polygon, std::move(ring), "", colors.border, 1);
        out.shape(RadarItemKind::polygon, std::move(shifted), "", colors.grid, 1);
    }
    for (std::size_t i = 0; i < kRadarAxisNames.size(); ++i) {
        const double c = std::cos(axis_angle(i)), s = std::sin(axis_angle(i));
        const double ax = g.cx + g.radius * c, ay = g.cy + g.radius * s;
        // The offset line in the background colour comes first, so the visible spoke lies on top
        // of it.
        out.line({g.cx + 1, g.cy + 1, ax + 1, ay + 1}, colors.bg);
        out.line({g.cx, g.cy, ax, ay}, colors.grid);
        out.shadow_text(g.cx + kTitleDistance * g.radius * c, g.cy + kTitleDistance * g.radius * s,
                        std::string(kRadarAxisNames[i]), "center", {11, true}, colors);
    }
}

void draw_dots(SceneWriter& out, const RadarPlacement& placement, const ThemeColors& colors) {
    const double r = placement.point_radius;
    for (const auto& p : placement.points) {
        // The shadow goes below its own dot and carries the same key, so both stand for one
        // profile. Both ovals are given as corner boxes around the centre, which makes r the
        // radius.
        out.shape(RadarItemKind::oval, {p.px - r + 1, p.py - r + 1, p.px + r + 1, p.py + r + 1}, colors.bg, "", 0).key =
            p.name;
        out.shape(RadarItemKind::oval, {p.px - r, p.py - r, p.px + r, p.py + r}, colors.accent, colors.hero_accent, 0)
            .key = p.name;
    }
}

// The pointer refers into the rows and is valid only as long as they are; null is returned only
// when there are no rows.
const RatedProfileRow* bar_row(const std::vector<RatedProfileRow>& rows, std::string_view selected_name) {
    if (rows.empty()) return nullptr;
    if (!selected_name.empty()) {
        const auto it = std::find_if(rows.begin(), rows.end(),
                                     [&](const RatedProfileRow& row) { return value_text(row.name) == selected_name; });
        if (it != rows.end()) return &*it;
    }
    return &rows.front();
}

void draw_bars(SceneWriter& out, const RatedProfileRow& row, const RadarGeometry& g, const ThemeColors& colors) {
    // Keeps the bars 24 pixels clear of the rings where there is room. At 980 by 440 the limit is
    // trunc(490 - 189.2 - 24) = 276, which leaves 258 and is capped to 220. On a narrow canvas the
    // floor of 120 wins, even if the bars then reach the rings.
    const double panel_right_limit = std::trunc(g.cx - g.radius - 24);
    const double track_w = std::max(120.0, std::min(220.0, panel_right_limit - kBarX));
    for (std::size_t i = 0; i < kRadarAxisNames.size(); ++i) {
        const double y = kBarY + kBarRowGap * static_cast<double>(i);
        const double score = std::clamp(radar_score(row, i), 0.0, 100.0);
        // A score of 0 still shows a stub of 8 pixels and 100 fills the track; on a track of 220 a
        // score of 50 gives 8 + 212 * 0.5 = 114.
        const double fill_w = kBarMinFill + (track_w - kBarMinFill) * (score / 100.0);
        // Only the printed number is rounded, halves going to the even neighbour: 62.5 prints as
        // 62 while the bar keeps the exact value.
        const auto shown = static_cast<long long>(round_half_even(score));
        out.text(kBarX, y - 2, std::string(kRadarAxisNames[i]) + " " + std::to_string(shown), colors.text, "sw",
                 {9, true});
        out.shape(RadarItemKind::rectangle, {kBarX, y, kBarX + track_w, y + kBarHeight}, colors.panel_alt,
                  colors.border, 1);
        out.shape(RadarItemKind::rectangle, {kBarX, y, kBarX + fill_w, y + kBarHeight}, colors.accent, "", 0);
    }
}

void draw_usage_lines(SceneWriter& out, const std::vector<std::string>& lines, const RadarGeometry& g,
                      const ThemeColors& colors) {
    // The "ne" anchor puts the right end of each line at x, so lines of different length align at
    // the right margin.
    const double x = g.width - kUsageRightMargin;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string content = std::to_string(k + 1) + ". " + shorten_for_display(lines[k], kRadarUsageLineChars);
        const double y = kUsageTop + kUsagePitch * static_cast<double>(k);
        out.text(x + 1, y + 1, content, colors.bg, "ne", {10, false});
        out.text(x, y, content, colors.text, "ne", {10, false});
    }
}

void draw_link(SceneWriter& out, const RadarGeometry& g, const ThemeColors& colors) {
    const double link_x = 12, link_y = g.height - 10;
    const RadarFont font{9, false, true};
    out.text(link_x + 1, link_y + 1, "Rating docs", colors.bg, "sw", font);
    // Only the upper text gets the tag; its shadow stays untagged.
    out.text(link_x, link_y, "Rating docs", colors.accent, "sw", font).tag = std::string(kRatingsDocLinkTag);
}

}  // namespace

double radar_score(const RatedProfileRow& row, std::size_t axis) {
    return score_or_zero(axis_value(row, axis));
}

RadarGeometry radar_geometry(int width, int height) {
    const double w = width, h = height;
    // For 980 by 440 this gives the centre (490, 237.6) and a radius of 189.2. The centre sits a
    // little below the middle, and the smaller side limits the radius.
    return {w, h, 0.5 * w, 0.54 * h, 0.43 * std::min(w, h)};
}

// Works in passes: read the scores, find each axis's range, build one vector per row while
// tracking the largest extents, then scale the vectors to pixels. The later passes need the totals
// of the earlier ones, so they cannot be merged.
RadarPlacement place_radar_points(const std::vector<RatedProfileRow>& rows, const RadarGeometry& g) {
    constexpr std::size_t kAxes = kRadarAxisNames.size();
    using Scores = std::array<double, kAxes>;
    std::vector<Scores> scores(rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        for (std::size_t i = 0; i < kAxes; ++i) scores[k][i] = radar_score(rows[k], i);
    }
    Scores mins{}, maxs{};
    maxs.fill(100.0);
    // Starting from the first row makes the range that of the data; starting from 0 and 100 would
    // keep the full scale however close the scores lie.
    if (!scores.empty()) mins = maxs = scores.front();
    for (const auto& s : scores) {
        for (std::size_t i = 0; i < kAxes; ++i) {
            mins[i] = std::min(mins[i], s[i]);
            maxs[i] = std::max(maxs[i], s[i]);
        }
    }
    Scores cosines{}, sines{};
    for (std::size_t i = 0; i < kAxes; ++i) {
        cosines[i] = std::cos(axis_angle(i));
        sines[i] = std::sin(axis_angle(i));
    }
    std::vector<std::pair<double, double>> vectors;
    vectors.reserve(rows.size());
    double max_abs_x = rows.empty() ? 1.0 : 0.0, max_abs_y = max_abs_x;
    for (const auto& s : scores) {
        double vx = 0, vy = 0;
        for (std::size_t i = 0; i < kAxes; ++i) {
            // With scores from 40 to 80 on an axis, 60 becomes 0.5. When all rows share one score
            // the numerator is 0, and the tiny divisor avoids 0 / 0.
            const double n = (s[i] - mins[i]) / std::max(maxs[i] - mins[i], 1e-09);
            vx += n * cosines[i];
            vy += n * sines[i];
        }
        vx /= 5.0;
        vy /= 5.0;
        vectors.emplace_back(vx, vy);
        max_abs_x = std::max(max_abs_x, std::fabs(vx));
        max_abs_y = std::max(max_abs_y, std::fabs(vy));
    }
    // The floor avoids division by zero and keeps rounding noise small. If rows differ only in
    // performance, x holds just the near-zero cosine of -90 degrees; without the floor that noise
    // would be stretched to the full reach.
    max_abs_x = std::max(max_abs_x, 1e-09);
    max_abs_y = std::max(max_abs_y, 1e-09);

    RadarPlacement placement;
    placement.point_radius = rows.size() <= kLargeDotRows ? 3 : 2;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        std::string name = value_text(rows[k].name);
        // A row without a name gets no dot, yet its scores have already counted towards the ranges
        // and the scale. The stored index k therefore still refers to the full row list.
        if (name.empty()) continue;
        const auto [vx, vy] = vectors[k];
        // Each direction is scaled by its own maximum, so the largest offset in x and in y is 0.96
        // radii. A single row has a zero vector and lands in the centre.
        placement.points.push_back({std::move(name), g.cx + kDotReach * g.radius * (vx / max_abs_x),
                                    g.cy + kDotReach * g.radius * (vy / max_abs_y), k});
    }
    return placement;
}

// The order of the calls is the stacking order, since later items cover earlier ones. Without rows
// the frame, usage lines and link are still drawn, but no dots or bars.
RadarScene build_radar_scene(const std::vector<RatedProfileRow>& rows, std::string_view selected_name,
                             const std::vector<std::string>& usage_lines, const RadarGeometry& geometry,
                             const ThemeColors& colors) {
    RadarScene scene;
    SceneWriter out(scene.items);
    draw_frame(out, geometry, colors);
    scene.placement = place_radar_points(rows, geometry);
    draw_dots(out, scene.placement, colors);
    if (const RatedProfileRow* row = bar_row(rows, selected_name)) draw_bars(out, *row, geometry, colors);
    draw_usage_lines(out, usage_lines, geometry, colors);
    draw_link(out, geometry, colors);
    return scene;
}

}  // namespace fw::gui
