// A figure shown in a Tk canvas: deferred, coalesced repaints, the figure following the widget's
// size, pointer events in pixels and data coordinates, and the canvas's own handling of 3-D axes:
// a left-button drag turns the camera, a middle-button drag pans and a right-button drag zooms.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "plot/figure.hpp"
#include "plot/plot_event.hpp"
#include "tk/canvas.hpp"
#include "tk/timer.hpp"

namespace fw::plot {

using PlotEventHandler = std::function<void(const PlotEvent&)>;

class FigureCanvas {
public:
    // Creates a canvas widget in `parent` asking for the figure's requested size, and asks for a
    // first repaint. The figure must outlive this object, which destroys the widget. The widget's
    // <Configure>, <ButtonPress>, <ButtonRelease>, <Motion> and <MouseWheel> bindings are this
    // object's: connect handlers below instead. Pack or grid the widget as any other.
    FigureCanvas(const tk::Widget& parent, Figure& figure);
    ~FigureCanvas();
    FigureCanvas(const FigureCanvas&) = delete;
    FigureCanvas& operator=(const FigureCanvas&) = delete;

    const tk::Canvas& widget() const { return canvas_; }
    Figure& figure() { return figure_; }

    // Repaints when Tk is next idle; any number of requests before then give one repaint.
    void draw_idle();
    // Repaints now. Both do nothing once the widget is gone. The widget's own options (its
    // background, highlight) are the caller's: the figure's face covers the whole widget.
    void draw();
    bool repaint_pending() const { return repaint_.pending(); }
    // Items that later ones paint over entirely stay on the canvas, hidden, so the X server does
    // not paint them; the picture is the same pixel for pixel. On by default; off paints every
    // item, from the next repaint on.
    void set_hide_covered(bool on) { hide_covered_ = on; }
    // Repaints so far (for tests).
    std::size_t repaint_count() const { return repaints_; }

    // Handlers run in the order connected; they stay for the canvas's life.
    void on_scroll(PlotEventHandler handler) { scroll_.push_back(std::move(handler)); }
    void on_button_press(PlotEventHandler handler) { press_.push_back(std::move(handler)); }
    void on_button_release(PlotEventHandler handler) { release_.push_back(std::move(handler)); }
    void on_motion(PlotEventHandler handler) { motion_.push_back(std::move(handler)); }

    // The event the handlers get for a pointer at canvas pixel (px, py), y downward.
    PlotEvent locate(double px, double py) const;

private:
    void dispatch(std::vector<PlotEventHandler>& handlers, const PlotEvent& event);
    void handle_press(const tk::Event& e);
    void handle_release(const tk::Event& e);
    void handle_motion(const tk::Event& e);
    void handle_wheel(double px, double py, double step);
    // The options of the item that differ from those of `was`, which the canvas item showed, and
    // every option of its kind without one: an item changed in place ends as a new one would.
    tk::Args item_options(const SceneItem& item, bool hidden, const SceneItem* was, bool was_hidden);
    // The new item's id; `coords` gets the list of coordinates it was given.
    tk::Obj create_item(const SceneItem& item, bool hidden, tk::Obj& coords);
    // Gives the canvas item `id`, which shows `was` with the coordinates list `coords`, the
    // coordinates and options of `item`.
    void update_item(const tk::Obj& id, tk::Obj& coords, const SceneItem& was, bool was_hidden, const SceneItem& item,
                     bool hidden);
    tk::Obj word(const char* text);
    tk::Obj font(int px);
    tk::Obj number(double value);

    Figure& figure_;
    tk::Canvas canvas_;
    tk::Timer repaint_;
    std::size_t repaints_ = 0;
    std::vector<PlotEventHandler> scroll_;
    std::vector<PlotEventHandler> press_;
    std::vector<PlotEventHandler> release_;
    std::vector<PlotEventHandler> motion_;
    // Left-button drag over 3-D axes: where it started and the camera then.
    struct Turn {
        double x;
        double y;
        Camera camera;
        const Axes* axes;
    };
    std::optional<Turn> turn_;
    // Middle- or right-button drag over 3-D axes: the button, where it started and the limits then.
    struct Shift {
        int button;
        double x;
        double y;
        std::array<Limits, 3> limits;
        const Axes* axes;
    };
    std::optional<Shift> shift_;
    // What the canvas shows: the scene of the last repaint, its items' ids in stacking order and
    // which of them are hidden.
    Scene shown_;
    // The ids are the objects the canvas returned, so their text is made once.
    std::vector<tk::Obj> shown_ids_;
    // The coordinates lists last given to the items, rewritten for the next change.
    std::vector<tk::Obj> shown_coords_;
    std::vector<bool> shown_hidden_;
    // The canvas size the hidden items were found for; 0 x 0 while none are hidden.
    std::array<int, 2> hidden_for_{-1, -1};
    bool hide_covered_ = true;
    // Option values kept from one repaint to the next, so Tk parses each only once.
    std::map<int, tk::Obj> fonts_;
    std::map<double, tk::Obj> numbers_;
    std::unordered_map<const char*, tk::Obj> words_;
};

}  // namespace fw::plot
