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

}  // namespace

void draw_radar_scene(const tk::Canvas& canvas, const RadarScene& scene) {
    canvas.delete_items("all");
    Words w(canvas);
    const tk::Obj kind_words[] = {w.text("text"), w.text("polygon"), w.text("line"), w.text("oval"),
                                  w.text("rectangle")};
    tk::Args words;
    for (const RadarItem& item : scene.items) {
        words.assign({canvas.path(), w.text("create"), kind_words[static_cast<int>(item.kind)]});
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
            words.insert(words.end(),
                         {tk::Obj::list(c), w.text("-fill"), w.text(item.fill), w.text("-width"), item.width});
            break;
        case RadarItemKind::oval:
        case RadarItemKind::rectangle:
            words.insert(words.end(), {c[0], c[1], c[2], c[3]});
            w.add_shape_options(words, item);
            break;
        }
        canvas.interp().call(words);
    }
}

}  // namespace fw::gui
