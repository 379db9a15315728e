#include "foilwright/gui/library_browser/library_radar_canvas.hpp"

#include "plot/item_matching.hpp"
#include "tk/fonts.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
tk::Obj create_item(const tk::Canvas& canvas, Words& w, const RadarItem& item) {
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
    return canvas.call(words);
}

// Everything of an item but its place.
bool same_look(const RadarItem& a, const RadarItem& b) {
    return a.kind == b.kind && a.fill == b.fill && a.outline == b.outline && a.width == b.width && a.text == b.text &&
           a.anchor == b.anchor && a.font == b.font && a.tag == b.tag && a.key == b.key;
}

// For each scene item, the drawn item it can become, if any; the drawn items chosen keep their
// order. Dots go by their profile, so that dots of profiles that stay are kept when others come
// or go; the other items go by their order among the items without a profile.
std::vector<std::optional<std::size_t>> match_drawn_items(const std::vector<DrawnRadarItem>& drawn,
                                                          const std::vector<RadarItem>& items) {
    std::vector<std::optional<std::size_t>> match(items.size());
    // Items that stay where they were, at the start and at the end, pair off at once.
    const auto [head, tail] = plot::pair_common_ends(
        drawn.size(), items.size(), [&](std::size_t i, std::size_t j) { return same_look(drawn[i].item, items[j]); },
        [&](std::size_t i, std::size_t j) { match[j] = i; });
    const std::size_t drawn_end = drawn.size() - tail, items_end = items.size() - tail;

    std::unordered_map<std::string_view, std::size_t> first_of_key;
    std::vector<std::size_t> unkeyed;
    for (std::size_t i = head; i < drawn_end; ++i) {
        const std::string& key = drawn[i].item.key;
        if (key.empty()) {
            unkeyed.push_back(i);
        } else {
            first_of_key.try_emplace(key, i);
        }
    }
    std::optional<std::size_t> last;  // the latest drawn item chosen
    if (head > 0) last = head - 1;
    std::size_t next_unkeyed = 0;
    std::size_t offset_in_key = 0;  // the place of an item among the consecutive items of its profile
    for (std::size_t j = head; j < items_end; ++j) {
        const RadarItem& item = items[j];
        std::optional<std::size_t> candidate;
        if (item.key.empty()) {
            while (next_unkeyed < unkeyed.size() && last && unkeyed[next_unkeyed] <= *last) ++next_unkeyed;
            if (next_unkeyed < unkeyed.size()) candidate = unkeyed[next_unkeyed++];
        } else {
            offset_in_key = j > head && items[j - 1].key == item.key ? offset_in_key + 1 : 0;
            if (const auto it = first_of_key.find(item.key); it != first_of_key.end()) {
                candidate = it->second + offset_in_key;
            }
        }
        if (candidate && *candidate < drawn_end && (!last || *candidate > *last) &&
            same_look(drawn[*candidate].item, item)) {
            match[j] = candidate;
            last = candidate;
        }
    }
    return match;
}

}  // namespace

void draw_radar_scene(const tk::Canvas& canvas, const RadarScene& scene) {
    canvas.delete_items("all");
    Words w(canvas);
    for (const RadarItem& item : scene.items) create_item(canvas, w, item);
}

void redraw_radar_scene(const tk::Canvas& canvas, const RadarScene& scene, std::vector<DrawnRadarItem>& drawn) {
    Words w(canvas);
    const auto match = match_drawn_items(drawn, scene.items);
    // One word list for every move, its numbers as words of their own: thousands of dots move.
    tk::Args move{w.text("coords")};
    const auto move_to = [&](DrawnRadarItem& old, const RadarItem& item) {
        if (item.coords == old.item.coords) return;
        move.resize(1);
        move.push_back(old.id);
        move.insert(move.end(), item.coords.begin(), item.coords.end());
        canvas.call(move);
        old.item.coords = item.coords;
    };
    const bool all_in_place = drawn.size() == scene.items.size() &&
                              std::all_of(match.begin(), match.end(), [](const auto& m) { return m.has_value(); });
    if (all_in_place) {  // the match keeps the order, so every item is its own
        for (std::size_t j = 0; j < scene.items.size(); ++j) move_to(drawn[j], scene.items[j]);
        return;
    }

    std::vector<bool> kept(drawn.size(), false);
    for (const auto& m : match) {
        if (m) kept[*m] = true;
    }
    tk::Args removed{w.text("delete")};
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (!kept[i]) removed.push_back(drawn[i].id);
    }
    if (removed.size() > 1) canvas.call(removed);

    // The drawn item each new one goes below: the next kept item, so that the stacking order is the
    // scene's; new items after the last kept one are created on top in order.
    std::vector<std::optional<std::size_t>> next_kept(scene.items.size());
    for (std::size_t j = scene.items.size(); j-- > 0;) {
        if (j + 1 < scene.items.size()) next_kept[j] = match[j + 1] ? match[j + 1] : next_kept[j + 1];
    }

    std::vector<DrawnRadarItem> now;
    now.reserve(scene.items.size());
    for (std::size_t j = 0; j < scene.items.size(); ++j) {
        const RadarItem& item = scene.items[j];
        if (match[j]) {
            DrawnRadarItem& old = drawn[*match[j]];
            move_to(old, item);
            now.push_back(std::move(old));
        } else {
            tk::Obj id = create_item(canvas, w, item);
            if (next_kept[j]) canvas.call({w.text("lower"), id, drawn[*next_kept[j]].id});
            now.push_back({std::move(id), item});
        }
    }
    drawn = std::move(now);
}

}  // namespace fw::gui
