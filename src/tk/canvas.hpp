// A Tk canvas: items by id or tag, coordinates as doubles, scrolling.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tk/widget.hpp"

namespace fw::tk {

class Canvas : public Widget {
public:
    Canvas() = default;
    explicit Canvas(Widget widget);  // wraps an existing canvas
    static Canvas create(const Widget& parent, const Args& options = {});
    using Widget::create;  // children (window items)

    // Item creation; each returns the new item id. Coordinates are x0 y0 x1 y1 ...
    int create_line(const std::vector<double>& coords, const Args& options = {}) const;
    int create_polygon(const std::vector<double>& coords, const Args& options = {}) const;
    int create_rectangle(double x0, double y0, double x1, double y1, const Args& options = {}) const;
    int create_oval(double x0, double y0, double x1, double y1, const Args& options = {}) const;
    int create_text(double x, double y, const Args& options = {}) const;    // "-text", value ...
    int create_window(double x, double y, const Args& options = {}) const;  // "-window", widget ...

    // Items are named by id (int) or tag (text); "all" names every item.
    void itemconfigure(const Obj& item, const Args& options) const;
    Obj itemcget(const Obj& item, std::string_view option) const;
    std::vector<double> coords(const Obj& item) const;
    void set_coords(const Obj& item, const std::vector<double>& coords) const;
    void delete_items(const Obj& item) const;
    void move(const Obj& item, double dx, double dy) const;
    void raise_items(const Obj& item) const;
    void lower_items(const Obj& item) const;
    void addtag_withtag(std::string_view new_tag, const Obj& item) const;
    void dtag(const Obj& item, std::string_view tag) const;
    std::vector<int> find_withtag(const Obj& item) const;
    std::vector<int> find_overlapping(double x0, double y0, double x1, double y1) const;
    std::vector<std::string> gettags(const Obj& item) const;
    // x0 y0 x1 y1 around the items, or none when no item is visible.
    std::optional<std::array<int, 4>> bbox(const Obj& item) const;
    void tag_bind(const Obj& item, const std::string& sequence, EventHandler handler) const;

    // Scrolling.
    void set_scrollregion(double x0, double y0, double x1, double y1) const;
    std::pair<double, double> yview() const;  // visible fractions
    void yview_moveto(double fraction) const;
    void yview_scroll(int count, std::string_view what) const;  // "units" or "pages"
    double canvasx(double screen_x) const;
    double canvasy(double screen_y) const;
};

}  // namespace fw::tk
