#include "foilwright/gui/library_browser/radar_view.hpp"

#include <algorithm>

#include "foilwright/gui/rules/library_radar.hpp"
#include "foilwright/gui/theme/style_names.hpp"
#include "foilwright/gui/widgets/widget_builders.hpp"

namespace fw::gui {
namespace {

tk::Args canvas_colors(const ThemeColors& colors) {
    return {"-background", colors.entry, "-highlightbackground", colors.border, "-highlightcolor", colors.accent};
}

// The size to draw the radar at: the canvas's own, or its configured size before it is laid out
// (it then reads 1 x 1).
std::pair<int, int> canvas_size(const tk::Canvas& canvas) {
    const int width = canvas.winfo_int("width"), height = canvas.winfo_int("height");
    if (width <= 1 && height <= 1) return {canvas.cget("-width").as_int(), canvas.cget("-height").as_int()};
    return {width, height};
}

}  // namespace

RadarView::RadarView(const tk::Widget& parent, const tk::StringVar& hint, const ThemeColors& colors, RadarLinks links)
    : colors_(colors), links_(std::move(links)) {
    const tk::Widget panel = parent.create("ttk::labelframe", {"-text", "Radar Selection", "-padding", 8});
    panel_ = tk::OwnedWidget(panel);
    panel.pack({"-fill", "x", "-pady", pad(8, 0)});
    tk::Args options{"-width", kRadarCanvasWidth, "-height", kRadarCanvasHeight, "-highlightthickness", 1};
    const tk::Args colored = canvas_colors(colors);
    options.insert(options.end(), colored.begin(), colored.end());
    canvas_ = tk::Canvas::create(panel, options);
    canvas_.pack({"-fill", "x"});
    canvas_.bind("<Button-1>", [this](tk::Event& e) { on_click(e.x, e.y); });
    // The radar fills the canvas: drawn again whenever the canvas takes another size, the first time
    // before the window is first shown.
    canvas_.bind("<Configure>", [this](tk::Event&) { on_resize(); });
    // The link is drawn again with every radar; its bindings stay on its tag.
    const std::string link(kRatingsDocLinkTag);
    canvas_.tag_bind(link, "<Button-1>", [this](tk::Event& e) {
        links_.open_ratings_doc();
        e.break_chain();
    });
    canvas_.tag_bind(link, "<Enter>", [this](tk::Event&) { canvas_.configure({"-cursor", "hand2"}); });
    canvas_.tag_bind(link, "<Leave>", [this](tk::Event&) { canvas_.configure({"-cursor", ""}); });
    panel.create("ttk::label", {"-textvariable", hint.name(), "-style", styles::kMutedLabel})
        .pack({"-anchor", "w", "-pady", pad(6, 0)});
}

void RadarView::draw() {
    const auto [width, height] = canvas_size(canvas_);
    const RadarContent content = links_.content();
    RadarScene scene =
        build_radar_scene(content.rows, content.selected, content.usage_lines, radar_geometry(width, height), colors_);
    redraw_radar_scene(canvas_, scene, items_);
    points_ = std::move(scene.placement.points);
    size_ = {width, height};
}

void RadarView::recolour(const ThemeColors& colors) {
    canvas_.configure(canvas_colors(colors));
    draw();
}

void RadarView::on_click(int x, int y) {
    // The link's own binding opens the documentation.
    const std::vector<std::string> tags = canvas_.gettags("current");
    if (std::find(tags.begin(), tags.end(), kRatingsDocLinkTag) != tags.end()) return;
    if (points_.empty()) return;
    links_.focus(rank_radar_points(points_, x, y), x, y);
}

void RadarView::on_resize() {
    if (canvas_size(canvas_) != size_) draw();
}

}  // namespace fw::gui
