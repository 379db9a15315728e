#include "plot/figure_canvas.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "core/number_text.hpp"
#include "plot/coverage.hpp"
#include "plot/item_matching.hpp"
#include "plot/scene_build.hpp"
#include "tk/fonts.hpp"

namespace fw::plot {
namespace {

constexpr const char* kPlotFontFamily = "DejaVu Sans";
// Widths kept per canvas: a title and the shortened forms a long one was tried in.
constexpr std::size_t kMeasuredTextsKept = 256;

// The description of the plot's font at a size in pixels.
tk::Obj plot_font(int px) {
    return tk::Obj::list(std::vector<tk::Obj>{kPlotFontFamily, -px});
}

tk::Obj dash_list(const std::vector<int>& dash) {
    std::vector<tk::Obj> items;
    for (int d : dash) items.emplace_back(d);
    return tk::Obj::list(items);
}

const char* state_word(bool hidden) {
    return hidden ? "hidden" : "normal";
}

}  // namespace

tk::Obj FigureCanvas::font(int px) {
    // One description object per size, so Tk keeps its parsed font on the object.
    auto it = fonts_.find(px);
    if (it == fonts_.end()) it = fonts_.emplace(px, plot_font(px)).first;
    return it->second;
}

tk::Obj FigureCanvas::number(double value) {
    // Tk reads widths and angles as text; a double object would be turned into its shortest
    // text on every call, which costs more than the rest of the item. So each value is made
    // text once.
    auto it = numbers_.find(value);
    if (it == numbers_.end()) it = numbers_.emplace(value, tk::Obj(format_general(value, 6))).first;
    return it->second;
}

tk::Args FigureCanvas::item_options(const SceneItem& item, bool hidden, const SceneItem* was, bool was_hidden) {
    tk::Args words;
    const auto add = [this, &words](const char* option, tk::Obj value) {
        words.push_back(word(option));
        words.push_back(std::move(value));
    };
    // An option is given when it differs from the item's old one; a new item gets every option.
    const auto changed = [was](const auto& field) { return was == nullptr || field(*was); };
    if (changed([&](const SceneItem& w) { return w.role != item.role; })) add("-tags", item.role);
    if (changed([&](const SceneItem&) { return was_hidden != hidden; })) add("-state", state_word(hidden));
    const auto fill = [&](const SceneItem& w) { return w.fill != item.fill; };
    const auto width = [&](const SceneItem& w) { return w.width != item.width; };
    switch (item.kind) {
    case ItemKind::line:
        if (changed(fill)) add("-fill", item.fill);
        if (changed(width)) add("-width", number(item.width));
        if (was == nullptr) {
            add("-capstyle", "butt");
            add("-joinstyle", "round");
        }
        if (changed([&](const SceneItem& w) { return w.dash != item.dash; })) add("-dash", dash_list(item.dash));
        break;
    case ItemKind::polygon:
        if (was == nullptr) add("-joinstyle", "miter");
        [[fallthrough]];
    case ItemKind::oval:
    case ItemKind::rectangle:
        if (changed(fill)) add("-fill", item.fill);
        if (changed([&](const SceneItem& w) { return w.outline != item.outline; })) add("-outline", item.outline);
        if (changed(width)) add("-width", number(item.width));
        break;
    case ItemKind::text: {
        const TextStyle& t = item.text;
        if (changed([&](const SceneItem& w) { return w.text.text != t.text; })) add("-text", t.text);
        if (changed(fill)) add("-fill", item.fill);
        if (changed([&](const SceneItem& w) { return w.text.font_px != t.font_px; })) add("-font", font(t.font_px));
        if (changed([&](const SceneItem& w) { return w.text.anchor != t.anchor; })) add("-anchor", t.anchor);
        if (changed([&](const SceneItem& w) { return w.text.justify != t.justify; })) add("-justify", t.justify);
        if (changed([&](const SceneItem& w) { return w.text.angle != t.angle; })) add("-angle", number(t.angle));
        if (changed([&](const SceneItem& w) { return w.text.wrap_width != t.wrap_width; })) {
            add("-width", number(t.wrap_width));
        }
        break;
    }
    }
    return words;
}

tk::Obj FigureCanvas::create_item(const SceneItem& item, bool hidden, tk::Obj& coords) {
    static const char* const kinds[] = {"line", "polygon", "oval", "rectangle", "text"};
    coords = tk::Obj::list(item.coords);
    return canvas_.call(tk::concat({word("create"), word(kinds[static_cast<int>(item.kind)]), coords},
                                   item_options(item, hidden, nullptr, false)));
}

void FigureCanvas::update_item(const tk::Obj& id, tk::Obj& coords, const SceneItem& was, bool was_hidden,
                               const SceneItem& item, bool hidden) {
    if (item.coords != was.coords) {
        tk::assign_doubles(coords, item.coords);
        canvas_.call({word("coords"), id, coords});
    }
    tk::Args options = item_options(item, hidden, &was, was_hidden);
    if (!options.empty()) canvas_.call(tk::concat({word("itemconfigure"), id}, options));
}

tk::Obj FigureCanvas::word(const char* text) {
    // Command names and options are literals: one object each, kept with its parsed form.
    auto it = words_.find(text);
    if (it == words_.end()) it = words_.emplace(text, tk::Obj(text)).first;
    return it->second;
}

FigureCanvas::FigureCanvas(const tk::Widget& parent, Figure& figure)
    : figure_(figure),
      canvas_(tk::Canvas::create(
          parent, {"-width", figure.requested_width(), "-height", figure.requested_height(), "-highlightthickness", 0,
                   "-borderwidth", 0, "-background", figure.face_color()})),
      repaint_(canvas_.interp()) {
    canvas_.bind("<Configure>", [this](tk::Event& e) {
        if (e.width <= 1 || e.height <= 1) return;
        const FigureFrame f = figure_.frame();
        if (f.width == e.width && f.height == e.height) return;
        figure_.set_size(e.width, e.height);
        draw_idle();
    });
    canvas_.bind("<ButtonPress>", [this](tk::Event& e) { handle_press(e); });
    canvas_.bind("<ButtonRelease>", [this](tk::Event& e) { handle_release(e); });
    canvas_.bind("<Motion>", [this](tk::Event& e) { handle_motion(e); });
    canvas_.bind("<MouseWheel>", [this](tk::Event& e) {
        if (e.delta != 0) handle_wheel(e.x, e.y, e.delta / 120.0);
    });
    // Texts are laid out by their widths in the font they are drawn in. The figure may outlive the
    // canvas, so the measure holds the interpreter itself, and estimates once it has gone. A redraw
    // measures the same title again, so the widths measured are kept (a bounded few).
    figure_.set_text_width([interp = canvas_.interp(), measured = std::map<std::pair<int, std::string>, double>{}](
                               const std::string& text, int font_px) mutable {
        if (!interp.alive()) return estimated_text_width(text, font_px);
        std::pair<int, std::string> key{font_px, text};
        if (const auto found = measured.find(key); found != measured.end()) return found->second;
        if (measured.size() >= kMeasuredTextsKept) measured.clear();
        const auto width = static_cast<double>(tk::measure_text(interp, plot_font(font_px), text));
        measured.emplace(std::move(key), width);
        return width;
    });
    draw_idle();
}

FigureCanvas::~FigureCanvas() {
    try {
        if (canvas_.interp().alive()) canvas_.destroy();
    } catch (...) {
        // The interpreter is going away with the window; nothing is left to release.
    }
}

void FigureCanvas::draw_idle() {
    if (repaint_.pending() || !canvas_.interp().alive()) return;
    repaint_.start_idle([this] { draw(); });
}

void FigureCanvas::draw() {
    repaint_.cancel();
    // The window may have been closed since; there is nothing left to paint then.
    if (!canvas_.exists()) return;
    Scene scene = figure_.build_scene();
    const FigureFrame frame = figure_.frame();
    // The same picture on the same canvas hides the same items.
    const int width = hide_covered_ ? static_cast<int>(frame.width) : 0;
    const int height = hide_covered_ ? static_cast<int>(frame.height) : 0;
    std::vector<bool> hidden;
    if (width == hidden_for_[0] && height == hidden_for_[1] && scene == shown_) {
        hidden = shown_hidden_;
    } else {
        hidden = hide_covered_ ? covered_items(scene, width, height) : std::vector<bool>(scene.size(), false);
    }
    hidden_for_ = {width, height};
    // Items of the old picture are changed in place where the order of kinds allows, which costs
    // Tk less than new items and nothing where an item stays as it was; Tk then repaints only where
    // something changed. The new items go on before the unmatched old ones go: colours and
    // graphics contexts then stay allocated across a repaint instead of being freed and fetched
    // from the X server again.
    const std::vector<std::size_t> match = match_items(shown_, scene);
    std::vector<tk::Obj> ids(scene.size());
    std::vector<tk::Obj> coords(scene.size());
    std::vector<bool> kept(shown_.size(), false);
    std::size_t last_kept = 0;
    for (std::size_t i = 0; i < scene.size(); ++i) {
        const std::size_t k = match[i];
        if (k == kNewItem) {
            ids[i] = create_item(scene[i], hidden[i], coords[i]);
            continue;
        }
        coords[i] = std::move(shown_coords_[k]);
        update_item(shown_ids_[k], coords[i], shown_[k], shown_hidden_[k], scene[i], hidden[i]);
        ids[i] = shown_ids_[k];
        kept[k] = true;
        last_kept = i;
    }
    // Kept items are in order already and new ones on top, in order too; each new item below a
    // kept one goes just above the item before it.
    for (std::size_t i = 0; i < last_kept; ++i) {
        if (match[i] != kNewItem) continue;
        if (i == 0) {
            canvas_.call({word("lower"), ids[i]});
        } else {
            canvas_.call({word("raise"), ids[i], ids[i - 1]});
        }
    }
    tk::Args gone{word("delete")};
    for (std::size_t k = 0; k < shown_ids_.size(); ++k) {
        if (!kept[k]) gone.push_back(shown_ids_[k]);
    }
    if (gone.size() > 1) canvas_.call(gone);
    shown_ = std::move(scene);
    shown_ids_ = std::move(ids);
    shown_coords_ = std::move(coords);
    shown_hidden_ = std::move(hidden);
    ++repaints_;
}

PlotEvent FigureCanvas::locate(double px, double py) const {
    const FigureFrame frame = figure_.frame();
    PlotEvent event;
    event.x = px;
    event.y = frame.height - py;
    const Axes& ax = figure_.axes();
    event.in_axes = ax.event_box(frame).contains(px, py);
    if (event.in_axes) {
        if (const auto data = ax.pixel_to_data(frame, px, py)) {
            event.xdata = data->x;
            event.ydata = data->y;
        }
    }
    return event;
}

void FigureCanvas::dispatch(std::vector<PlotEventHandler>& handlers, const PlotEvent& event) {
    // A handler may connect another one; index so the loop survives the vector growing.
    for (std::size_t i = 0; i < handlers.size(); ++i) handlers[i](event);
}

void FigureCanvas::handle_press(const tk::Event& e) {
    if (e.num == 4 || e.num == 5) {
        handle_wheel(e.x, e.y, e.num == 4 ? 1.0 : -1.0);
        return;
    }
    PlotEvent event = locate(e.x, e.y);
    event.button = e.num;
    if (const Axes3d* ax3 = figure_.axes_3d(); ax3 != nullptr && event.in_axes) {
        if (e.num == 1) turn_ = Turn{event.x, event.y, ax3->camera(), ax3};
        if (e.num == 2 || e.num == 3) shift_ = Shift{e.num, event.x, event.y, ax3->limits(), ax3};
    }
    dispatch(press_, event);
}

void FigureCanvas::handle_release(const tk::Event& e) {
    if (e.num == 4 || e.num == 5) return;
    PlotEvent event = locate(e.x, e.y);
    event.button = e.num;
    if (e.num == 1) turn_.reset();
    if (shift_ && shift_->button == e.num) shift_.reset();
    dispatch(release_, event);
}

void FigureCanvas::handle_motion(const tk::Event& e) {
    const PlotEvent event = locate(e.x, e.y);
    Axes3d* ax3 = figure_.axes_3d();
    if (turn_ && ax3 != nullptr && turn_->axes == ax3) {
        ax3->set_camera(turn_->camera.elev, turn_->camera.azim);
        ax3->rotate_by_drag(figure_.frame(), event.x - turn_->x, event.y - turn_->y);
        draw_idle();
    }
    // From the limits of the press, so a drag that returns to its start leaves them as they were.
    if (shift_ && ax3 != nullptr && shift_->axes == ax3) {
        const double dx = event.x - shift_->x;
        const double dy = event.y - shift_->y;
        if (shift_->button == 2 ? ax3->pan_by_drag(figure_.frame(), shift_->limits, dx, dy)
                                : ax3->zoom_by_drag(figure_.frame(), shift_->limits, dy)) {
            draw_idle();
        }
    }
    dispatch(motion_, event);
}

void FigureCanvas::handle_wheel(double px, double py, double step) {
    PlotEvent event = locate(px, py);
    event.step = step;
    event.direction = step > 0.0 ? WheelDirection::up : WheelDirection::down;
    dispatch(scroll_, event);
}

}  // namespace fw::plot
