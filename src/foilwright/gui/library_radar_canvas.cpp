#include "foilwright/gui/library_radar_canvas.hpp"

#include "tk/fonts.hpp"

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

// Fill, outline and width of a shape; a width of 0 leaves the canvas default.
tk::Args shape_options(const RadarItem& item) {
    tk::Args options{"-fill", item.fill, "-outline", item.outline};
    if (item.width > 0) options.insert(options.end(), {"-width", item.width});
    return options;
}

}  // namespace

void draw_radar_scene(const tk::Canvas& canvas, const RadarScene& scene) {
    canvas.delete_items("all");
    for (const RadarItem& item : scene.items) {
        const auto& c = item.coords;
        switch (item.kind) {
        case RadarItemKind::text: {
            tk::Args options{"-text", item.text, "-anchor", item.anchor,
                             "-fill", item.fill, "-font",   radar_font(canvas.interp(), item.font)};
            if (!item.tag.empty())
                options.insert(options.end(), {"-tags", tk::Obj::list(std::vector<std::string>{item.tag})});
            canvas.create_text(c[0], c[1], options);
            break;
        }
        case RadarItemKind::polygon:
            canvas.create_polygon(c, shape_options(item));
            break;
        case RadarItemKind::line:
            canvas.create_line(c, {"-fill", item.fill, "-width", item.width});
            break;
        case RadarItemKind::oval:
            canvas.create_oval(c[0], c[1], c[2], c[3], shape_options(item));
            break;
        case RadarItemKind::rectangle:
            canvas.create_rectangle(c[0], c[1], c[2], c[3], shape_options(item));
            break;
        }
    }
}

}  // namespace fw::gui
