// The capability radar of the library browser as a scene: where every ring, spoke, title, dot,
// score bar, usage line and the documentation link go, in drawing order, with their colours.
// The window draws the items one by one; nothing here needs a display.
#pragma once

#include "core/airfoil_db_sqlite.hpp"
#include "foilwright/gui/rules/themes.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fw::gui {

// Axis titles in axis order; axis i points at -90 + 72 i degrees (axis 0 straight up).
inline constexpr std::array<std::string_view, 5> kRadarAxisNames{"Performance", "Docility", "Robustness", "Confidence",
                                                                 "Versatility"};
// The canvas size the browser configures; the radar takes the canvas's real size once it is laid out.
inline constexpr int kRadarCanvasWidth = 980;
inline constexpr int kRadarCanvasHeight = 440;
// Usage lines of the main window's profile listed on the radar, at most.
inline constexpr int kRadarUsageLines = 20;
// Characters of a usage line the radar shows at most: the lines stand in the corner beside the
// rings and their top title.
inline constexpr std::size_t kRadarUsageLineChars = 48;
// The tag of the "Rating docs" link.
inline constexpr std::string_view kRatingsDocLinkTag = "ratings_doc_link";

// Score of axis i of a row (none, zero and unreadable values are 0.0).
double radar_score(const RatedProfileRow& row, std::size_t axis);

struct RadarGeometry {
    double width = 0, height = 0;
    double cx = 0, cy = 0, radius = 0;
};

// Centre and radius for a drawing of this size (the canvas's).
RadarGeometry radar_geometry(int width, int height);

// One plotted profile: its dot's centre and its row (an index into the rows drawn).
struct RadarPoint {
    std::string name;
    double px = 0, py = 0;
    std::size_t row = 0;
};

struct RadarPlacement {
    std::vector<RadarPoint> points;  // in row order; rows without a name have none
    int point_radius = 3;
};

// Places every row by its five scores, each normalised to its range over the rows.
RadarPlacement place_radar_points(const std::vector<RatedProfileRow>& rows, const RadarGeometry& geometry);

enum class RadarItemKind { text, polygon, line, oval, rectangle };

// A "Segoe UI" font.
struct RadarFont {
    int size = 10;
    bool bold = false;
    bool underline = false;
    friend bool operator==(const RadarFont&, const RadarFont&) = default;
};

struct RadarItem {
    RadarItemKind kind = RadarItemKind::line;
    std::vector<double> coords;
    std::string fill;     // "" for no fill; the colour of a text or a line
    std::string outline;  // "" for no outline (polygons, ovals, rectangles)
    int width = 0;        // line or outline width; 0 leaves the canvas default
    std::string text;     // text items
    std::string anchor;   // text items
    RadarFont font;       // text items
    std::string tag;      // the link only
    std::string key;      // the profile a dot and its shadow stand for; empty for the other items
};

struct RadarScene {
    std::vector<RadarItem> items;  // in drawing order: later items lie on top
    RadarPlacement placement;
};

// The whole radar for rows (the current results), the main window's profile (whose score bars are
// shown when it is among the rows, else those of the first row) and that profile's usage lines.
RadarScene build_radar_scene(const std::vector<RatedProfileRow>& rows, std::string_view selected_name,
                             const std::vector<std::string>& usage_lines, const RadarGeometry& geometry,
                             const ThemeColors& colors);

}  // namespace fw::gui
