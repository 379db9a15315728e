#include "foilwright/gui/library_radar_canvas.hpp"

#include "tk/fonts.hpp"

#include <map>
#include <string>
#include <vector>

namespace fw::gui {
namespace {

tk::Obj radar_font(const tk::Interp& interp, const RadarFont& font) {
    if (font.bold && font.underline) return tk::font(interp, "Segoe UI", font.size, {"bold", "underline"});
    if (font.bold) return tk::font(interp, "Segoe UI", font.size, {"bold"});
    if (font.underline) return tk::font(interp, "Segoe UI", font.size, {"underline"});
    return tk::font(interp, "Segoe UI", font.size);
}

// The words of the canvas calls, each made once per drawing: Tk keeps what it parsed (an option's
// index, a colour, a font) inside the word, so thousands of dots reuse the same few.
class Words {
public:
    explicit Words(const tk::Canvas& canvas) : canvas_(canvas) {}

    const tk::Obj& text(const std::string& value) { return texts_.try_emplace(value, value).first->second; }
    const tk::Obj& font(const RadarFont& font) {
        const auto key = std::tuple(font.size, font.bold, font.underline);
        auto it = fonts_.find(key);
        if (it == fonts_.end()) it = fonts_.emplace(key, radar_font(canvas_.interp(), font)).first;
        return it->second;
    }
    // Fill, outline and width of a shape; a width of 0 leaves the canvas default.
    void add_shape_options(tk::Args& words, const RadarItem& item) {
        words.insert(words.end(), {text("-fill"), text(item.fill), text("-outline"), text(item.outline)});
        if (item.width > 0) words.insert(words.end(), {text("-width"), item.width});
    }

private:
    const tk::Canvas& canvas_;
    std::map<std::string, tk::Obj> texts_;
    std::map<std::tuple<int, bool, bool>, tk::Obj> fonts_;
};

// Creates one item on top of the canvas and gives its id.
int create_item(const tk::Canvas& canvas, Words& w, const RadarItem& item) {
    const tk::Obj kind_words[] = {w.text("text"), w.text("polygon"), w.text("line"), w.text("oval"),
                                  w.text("rectangle")};
    tk::Args words{w.text("create"), kind_words[static_cast<int>(item.kind)]};
    const auto& c = item.coords;
    switch (item.kind) {
    case RadarItemKind::text:
        words.insert(words.end(), {c[0], c[1], w.text("-text"), item.text, w.text("-anchor"), w.text(item.anchor),
                                   w.text("-fill"), w.text(item.fill), w.text("-font"), w.font(item.font)});
        if (!item.tag.empty())
            words.insert(words.end(), {w.text("-tags"), tk::Obj::list(std::vector<std::string>{item.tag})});
        break;
    case RadarItemKind::polygon:
        words.push_back(tk::Obj::list(c));
        w.add_shape_options(words, item);
        break;
    case RadarItemKind::line:
        words.insert(words.end(), {tk::Obj::list(c), w.text("-fill"), w.text(item.fill), w.text("-width"), item.width});
        break;
    case RadarItemKind::oval:
    case RadarItemKind::rectangle:
        words.insert(words.end(), {c[0], c[1], c[2], c[3]});
        w.add_shape_options(words, item);
        break;
    }
    return canvas.call(words).as_int();
}

// Everything of an item but its place.
bool same_look(const RadarItem& a, const RadarItem& b) {
    return a.kind == b.kind && a.fill == b.fill && a.outline == b.outline && a.width == b.width && a.text == b.text &&
           a.anchor == b.anchor && a.font == b.font && a.tag == b.tag;
}

}  // namespace

void draw_radar_scene(const tk::Canvas& canvas, const RadarScene& scene) {
    canvas.delete_items("all");
    Words w(canvas);
    for (const RadarItem& item : scene.items) create_item(canvas, w, item);
}

void redraw_radar_scene(const tk::Canvas& canvas, const RadarScene& scene, std::vector<DrawnRadarItem>& drawn) {
    Words w(canvas);
    // Items that keep their look only move; from the first that differs on, the old ones go and the
    // rest is created, so the stacking order stays the scene's.
    std::size_t kept = 0;
    // One word list for every move, its numbers as words of their own: thousands of dots move.
    tk::Args move{w.text("coords")};
    for (; kept < scene.items.size() && kept < drawn.size(); ++kept) {
        const RadarItem& item = scene.items[kept];
        DrawnRadarItem& old = drawn[kept];
        if (!same_look(item, old.item)) break;
        if (item.coords != old.item.coords) {
            move.resize(1);
            move.emplace_back(old.id);
            move.insert(move.end(), item.coords.begin(), item.coords.end());
            canvas.call(move);
            old.item.coords = item.coords;
        }
    }
    if (kept < drawn.size()) {
        tk::Args words{w.text("delete")};
        for (std::size_t i = kept; i < drawn.size(); ++i) words.emplace_back(drawn[i].id);
        canvas.call(words);
        drawn.resize(kept);
    }
    for (std::size_t i = kept; i < scene.items.size(); ++i)
        drawn.push_back({create_item(canvas, w, scene.items[i]), scene.items[i]});
}

}  // namespace fw::gui
