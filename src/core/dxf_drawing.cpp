/*
 * Turns a list of layers and a model space of polylines and splines into the text of a complete
 * DXF drawing, and saves that text as one file. to_text first gives every object a handle and
 * measures the drawing, then lets one function per section append to a shared GroupWriter in the
 * order HEADER, CLASSES, TABLES, BLOCKS, ENTITIES, OBJECTS. Since all handles exist before the
 * first line is written, a section can point to objects that only come later. Layer and entity
 * handles are matched to their lists by index, so neither list may change in between. An exception
 * in any step abandons the whole text.
 */
#include "core/dxf_drawing.hpp"

#include "core/atomic_file.hpp"
#include "core/errors.hpp"
#include "core/number_text.hpp"
#include "core/text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <tuple>

namespace fw {
namespace {

using Handle = std::uint64_t;

// Group code and value lines; codes right-aligned in three columns as the common writers do.
class GroupWriter {
public:
    // All other methods of the writer end up here, so the line break check covers numbers, handles
    // and names alike.
    void text(int code, std::string_view value) {
        // A line break inside a value would start a new group and corrupt the drawing.
        if (value.find_first_of("\r\n") != std::string_view::npos) {
            throw std::invalid_argument("DXF text must not contain line breaks.");
        }
        std::string code_text = std::to_string(code);
        // Code 5 gets two leading spaces, 70 gets one and 330 none. The size test also keeps the
        // unsigned subtraction from wrapping round for a longer code.
        if (code_text.size() < 3) out_.append(3 - code_text.size(), ' ');
        out_ += code_text;
        out_ += '\n';
        out_ += value;
        out_ += '\n';
    }
    void integer(int code, long long value) { text(code, std::to_string(value)); }
    // Shortest text that reads back as the same double. Only an outline near the largest doubles
    // can make a derived number (a knot, a control point, the view's centre) overflow.
    void real(int code, double value) {
        // Tested on the final value, so finite input that overflowed in a calculation is refused
        // too; the text of an infinity or NaN would not be a readable coordinate.
        if (!std::isfinite(value)) throw InputError("Coordinates are too large to export.");
        text(code, repr(value));
    }
    // DXF spreads a point over codes ten apart: a point at 10 writes x as 10 and y as 20, and the
    // overload with z adds 30. A point at 110 takes 110, 120 and 130.
    void point(int code, double x, double y) {
        real(code, x);
        real(code + 10, y);
    }
    void point(int code, double x, double y, double z) {
        point(code, x, y);
        real(code + 20, z);
    }
    // Handles are written in hexadecimal, built from the last digit forward: 42 gives A, then 2 in
    // front of it, so "2A". The loop runs at least once, so that 0, used for "no owner", becomes
    // "0" and not an empty value.
    void handle(int code, Handle value) {
        static constexpr char digits[] = "0123456789ABCDEF";
        std::string hex;
        do {
            hex.insert(hex.begin(), digits[value % 16]);
            value /= 16;
        } while (value != 0);
        text(code, hex);
    }
    // Hands the buffer over without copying it; call it last, as the writer's text is gone
    // afterwards.
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

struct Extents {
    double min_x = 0.0, min_y = 0.0, max_x = 0.0, max_y = 0.0;
};

// Bounding box of the stored points, all zeros when there are none. For a spline these are the
// points it passes through, so the curve between them may reach slightly outside the box.
Extents extents_of(const std::deque<DxfEntity>& entities) {
    Extents e;
    bool first = true;
    for (const DxfEntity& entity : entities) {
        for (const DxfPoint& p : entity.points) {
            if (first) {
                // The first point seeds all four bounds. Starting from the zeros would pull the
                // origin into the box: points with x from 5 to 6 would give 0 to 6.
                e = {p.x, p.y, p.x, p.y};
                first = false;
            }
            e.min_x = std::min(e.min_x, p.x);
            e.min_y = std::min(e.min_y, p.y);
            e.max_x = std::max(e.max_x, p.x);
            e.max_y = std::max(e.max_y, p.y);
        }
    }
    return e;
}

// Every handle of the drawing, given out in one place so that forward references agree.
struct Handles {
    // Must stay the first member: members are initialised in the order of their declaration, and
    // each take() below reads and advances this counter. It starts at 1 because 0 means "no
    // owner". The fixed objects use 1 to 29, so the first layer gets 30, written as 1E.
    Handle next = 1;
    Handle take() { return next++; }

    Handle vport_table = take(), vport_active = take();
    Handle ltype_table = take(), ltype_byblock = take(), ltype_bylayer = take(), ltype_continuous = take();
    Handle layer_table = take();
    Handle style_table = take(), style_standard = take();
    Handle view_table = take(), ucs_table = take();
    Handle appid_table = take(), appid_acad = take();
    Handle dimstyle_table = take(), dimstyle_standard = take();
    Handle block_record_table = take(), model_record = take(), paper_record = take();
    Handle model_block = take(), model_endblk = take(), paper_block = take(), paper_endblk = take();
    Handle root_dictionary = take(), group_dictionary = take(), layout_dictionary = take();
    Handle plot_style_dictionary = take(), plot_style_normal = take();
    Handle model_layout = take(), paper_layout = take();
    // Filled by to_text, one handle per layer and per entity in list order, before anything is
    // written.
    std::vector<Handle> layers;
    std::vector<Handle> entities;
};

// Opens a symbol table; its owner is 0, as it belongs to the drawing itself. The caller must write
// the records announced by count and then the ENDTAB.
void table_head(GroupWriter& w, std::string_view name, Handle handle, std::size_t count) {
    w.text(0, "TABLE");
    w.text(2, name);
    w.handle(5, handle);
    w.handle(330, 0);
    w.text(100, "AcDbSymbolTable");
    w.integer(70, static_cast<long long>(count));
}

// The groups that all table records share; the caller adds those of its own type afterwards. The
// record's owner is the handle of its table.
void record_head(GroupWriter& w, std::string_view type, Handle handle, Handle table, std::string_view subclass,
                 std::string_view name) {
    w.text(0, type);
    // DXF keeps the handle of a DIMSTYLE record under code 105, and that of the other record types
    // under 5.
    w.handle(type == "DIMSTYLE" ? 105 : 5, handle);
    w.handle(330, table);
    w.text(100, "AcDbSymbolTableRecord");
    w.text(100, subclass);
    w.text(2, name);
    w.integer(70, 0);
}

// Each variable is a name under code 9 followed by its value under the code that fits its type.
// The current layer, line type, text style and dimension style are given by name.
void write_header(GroupWriter& w, const Handles& h, const Extents& e) {
    w.text(0, "SECTION");
    w.text(2, "HEADER");
    w.text(9, "$ACADVER");
    // The version mark of R2010, the one version the constructor of DxfDrawing accepts.
    w.text(1, "AC1024");
    w.text(9, "$DWGCODEPAGE");
    w.text(3, "ANSI_1252");
    w.text(9, "$INSBASE");
    w.point(10, 0.0, 0.0, 0.0);
    w.text(9, "$EXTMIN");
    w.point(10, e.min_x, e.min_y, 0.0);
    w.text(9, "$EXTMAX");
    w.point(10, e.max_x, e.max_y, 0.0);
    w.text(9, "$LIMMIN");
    w.point(10, 0.0, 0.0);
    w.text(9, "$LIMMAX");
    w.point(10, 420.0, 297.0);
    w.text(9, "$CLAYER");
    w.text(8, "0");
    w.text(9, "$CELTYPE");
    w.text(6, "ByLayer");
    w.text(9, "$TEXTSTYLE");
    w.text(7, "Standard");
    w.text(9, "$DIMSTYLE");
    w.text(2, "Standard");
    // The coordinates are metres.
    w.text(9, "$INSUNITS");
    w.integer(70, 6);
    w.text(9, "$MEASUREMENT");
    w.integer(70, 1);
    w.text(9, "$HANDSEED");
    // The next free handle, which must lie above every handle in use. It is right only because
    // to_text has already taken those of the layers and entities: with one of each, 30 and 31 are
    // used and the seed is 32, written as 20.
    w.handle(5, h.next);
    w.text(0, "ENDSEC");
}

void write_classes(GroupWriter& w) {
    struct ClassRow {
        std::string_view dxf_name, cpp_name;
    };
    static constexpr ClassRow rows[] = {{"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault"},
                                        {"ACDBPLACEHOLDER", "AcDbPlaceHolder"},
                                        {"LAYOUT", "AcDbLayout"}};
    w.text(0, "SECTION");
    w.text(2, "CLASSES");
    for (const ClassRow& row : rows) {
        w.text(0, "CLASS");
        w.text(1, row.dxf_name);
        w.text(2, row.cpp_name);
        w.text(3, "ObjectDBX Classes");
        w.integer(90, 0);
        // The number of objects of the class in the drawing. write_objects writes two layouts, one
        // plot style dictionary and one placeholder; change the counts together with it.
        w.integer(91, row.dxf_name == "LAYOUT" ? 2 : 1);
        w.integer(280, 0);
        w.integer(281, 0);
    }
    w.text(0, "ENDSEC");
}

void write_active_viewport(GroupWriter& w, const Handles& h, const Extents& e) {
    record_head(w, "VPORT", h.vport_active, h.vport_table, "AcDbViewportTableRecord", "*Active");
    w.point(10, 0.0, 0.0);
    w.point(11, 1.0, 1.0);
    // Opens centred on the drawing with some margin round it.
    const double width = e.max_x - e.min_x;
    const double height = e.max_y - e.min_y;
    const double aspect = 1.6;
    // The height must show the full width too. A drawing 1.0 wide and 0.12 high needs 1.0 / 1.6 =
    // 0.625, and with the margin 0.75, which shows a width of 1.2. The floor of 1e-3 keeps the
    // view from having no height when the drawing is empty or a single point.
    const double view_height = std::max({height, width / aspect, 1e-3}) * 1.2;
    // The bounds are added before they are halved, so two bounds near the largest double give an
    // infinity, which real() refuses.
    w.point(12, (e.min_x + e.max_x) / 2.0, (e.min_y + e.max_y) / 2.0);
    w.point(13, 0.0, 0.0);
    w.point(14, 0.5, 0.5);
    w.point(15, 0.5, 0.5);
    w.point(16, 0.0, 0.0, 1.0);
    w.point(17, 0.0, 0.0, 0.0);
    w.real(40, view_height);
    w.real(41, aspect);
    w.real(42, 50.0);
    w.real(43, 0.0);
    w.real(44, 0.0);
    w.real(50, 0.0);
    w.real(51, 0.0);
    w.integer(71, 0);
    w.integer(72, 1000);
    w.integer(73, 1);
    w.integer(74, 3);
    w.integer(75, 0);
    w.integer(76, 0);
    w.integer(77, 0);
    w.integer(78, 0);
    w.integer(281, 0);
    w.integer(65, 1);
    w.point(110, 0.0, 0.0, 0.0);
    w.point(111, 1.0, 0.0, 0.0);
    w.point(112, 0.0, 1.0, 0.0);
    w.integer(79, 0);
    w.real(146, 0.0);
}

// Writes the nine symbol tables, each between table_head and ENDTAB. The count given to table_head
// has to match the records that follow.
void write_tables(GroupWriter& w, const Handles& h, const std::vector<std::string>& layers, const Extents& e) {
    w.text(0, "SECTION");
    w.text(2, "TABLES");

    table_head(w, "VPORT", h.vport_table, 1);
    write_active_viewport(w, h, e);
    w.text(0, "ENDTAB");

    table_head(w, "LTYPE", h.ltype_table, 3);
    struct LineType {
        Handle handle;
        std::string_view name, description;
    };
    // ByBlock and ByLayer are names with a special meaning in DXF, and Continuous is the type the
    // layers below refer to. All three have no dash elements and a pattern length of zero.
    for (const LineType& lt : {LineType{h.ltype_byblock, "ByBlock", ""}, LineType{h.ltype_bylayer, "ByLayer", ""},
                               LineType{h.ltype_continuous, "Continuous", "Solid line"}}) {
        record_head(w, "LTYPE", lt.handle, h.ltype_table, "AcDbLinetypeTableRecord", lt.name);
        w.text(3, lt.description);
        w.integer(72, 65);
        w.integer(73, 0);
        w.real(40, 0.0);
    }
    w.text(0, "ENDTAB");

    table_head(w, "LAYER", h.layer_table, layers.size());
    // Relies on h.layers having an entry for every layer, which to_text ensures.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        record_head(w, "LAYER", h.layers[i], h.layer_table, "AcDbLayerTableRecord", layers[i]);
        w.integer(62, 7);
        w.text(6, "Continuous");
        w.integer(370, -3);
        // Points forward to the placeholder object at the end of write_objects, so that one must
        // be written even when the drawing has no entities.
        w.handle(390, h.plot_style_normal);
    }
    w.text(0, "ENDTAB");

    table_head(w, "STYLE", h.style_table, 1);
    record_head(w, "STYLE", h.style_standard, h.style_table, "AcDbTextStyleTableRecord", "Standard");
    w.real(40, 0.0);
    w.real(41, 1.0);
    w.real(50, 0.0);
    w.integer(71, 0);
    w.real(42, 2.5);
    w.text(3, "txt");
    w.text(4, "");
    w.text(0, "ENDTAB");

    // Tables without records are still written, with a count of 0.
    table_head(w, "VIEW", h.view_table, 0);
    w.text(0, "ENDTAB");
    table_head(w, "UCS", h.ucs_table, 0);
    w.text(0, "ENDTAB");

    table_head(w, "APPID", h.appid_table, 1);
    record_head(w, "APPID", h.appid_acad, h.appid_table, "AcDbRegAppTableRecord", "ACAD");
    w.text(0, "ENDTAB");

    table_head(w, "DIMSTYLE", h.dimstyle_table, 1);
    // This table alone carries a second subclass marker, which stands between its head and its
    // first record.
    w.text(100, "AcDbDimStyleTable");
    w.integer(71, 0);
    record_head(w, "DIMSTYLE", h.dimstyle_standard, h.dimstyle_table, "AcDbDimStyleTableRecord", "Standard");
    w.text(0, "ENDTAB");

    table_head(w, "BLOCK_RECORD", h.block_record_table, 2);
    // A block record names its layout here, and write_layout names the block record in return.
    // Both directions must pair the same two objects.
    for (const auto& [record, name, layout] : {std::tuple{h.model_record, "*Model_Space", h.model_layout},
                                               std::tuple{h.paper_record, "*Paper_Space", h.paper_layout}}) {
        record_head(w, "BLOCK_RECORD", record, h.block_record_table, "AcDbBlockTableRecord", name);
        w.handle(340, layout);
        w.integer(280, 1);
        w.integer(281, 0);
    }
    w.text(0, "ENDTAB");

    w.text(0, "ENDSEC");
}

// Both blocks stay empty: the outlines go into the ENTITIES section and belong to the model space
// through their owner handle. Each BLOCK and its ENDBLK have handles of their own but share one
// block record as owner.
void write_blocks(GroupWriter& w, const Handles& h) {
    w.text(0, "SECTION");
    w.text(2, "BLOCKS");
    struct BlockRow {
        Handle block, endblk, record;
        std::string_view name;
        bool paper;
    };
    for (const BlockRow& b : {BlockRow{h.model_block, h.model_endblk, h.model_record, "*Model_Space", false},
                              BlockRow{h.paper_block, h.paper_endblk, h.paper_record, "*Paper_Space", true}}) {
        w.text(0, "BLOCK");
        w.handle(5, b.block);
        w.handle(330, b.record);
        w.text(100, "AcDbEntity");
        // Code 67 marks paper space; leaving it out means model space.
        if (b.paper) w.integer(67, 1);
        w.text(8, "0");
        w.text(100, "AcDbBlockBegin");
        w.text(2, b.name);
        w.integer(70, 0);
        w.point(10, 0.0, 0.0, 0.0);
        w.text(3, b.name);
        w.text(1, "");
        w.text(0, "ENDBLK");
        w.handle(5, b.endblk);
        w.handle(330, b.record);
        w.text(100, "AcDbEntity");
        if (b.paper) w.integer(67, 1);
        w.text(8, "0");
        w.text(100, "AcDbBlockEnd");
    }
    w.text(0, "ENDSEC");
}

void write_lwpolyline(GroupWriter& w, const DxfEntity& entity) {
    w.text(100, "AcDbPolyline");
    w.integer(90, static_cast<long long>(entity.points.size()));
    w.integer(70, entity.closed ? 1 : 0);
    // The vertex count and the closed flag come before the vertices. A closed polyline gets its
    // last edge from the flag, so the first point need not be repeated.
    for (const DxfPoint& p : entity.points) w.point(10, p.x, p.y);
}

void write_spline(GroupWriter& w, const DxfEntity& entity) {
    // The curve is calculated while the text is built, so a failure here comes before any file is
    // touched. The entity itself keeps only the points the curve passes through.
    const BSplineData curve = closed_interpolating_spline(entity.points);
    // Planar always; a closed spline is also flagged periodic, as its control points wrap round.
    const int flags = 8 | (entity.closed ? 1 | 2 : 0);
    w.text(100, "AcDbSpline");
    w.point(210, 0.0, 0.0, 1.0);
    // 8 for an entity whose closed is false, 8 + 1 + 2 = 11 when it is true.
    w.integer(70, flags);
    w.integer(71, curve.degree);
    // The three counts announce the lists at the end, and have to follow the same order of knots,
    // control points and fit points.
    w.integer(72, static_cast<long long>(curve.knots.size()));
    w.integer(73, static_cast<long long>(curve.control_points.size()));
    w.integer(74, static_cast<long long>(entity.points.size()));
    w.real(42, 1e-10);
    w.real(43, 1e-10);
    w.real(44, 1e-10);
    // Knots are single numbers under code 40; control points use 10 and fit points 11, which is
    // how a reader tells the two lists apart.
    for (double k : curve.knots) w.real(40, k);
    for (const DxfPoint& p : curve.control_points) w.point(10, p.x, p.y, 0.0);
    for (const DxfPoint& p : entity.points) w.point(11, p.x, p.y, 0.0);
}

void write_entities(GroupWriter& w, const Handles& h, const std::deque<DxfEntity>& entities) {
    w.text(0, "SECTION");
    w.text(2, "ENTITIES");
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const DxfEntity& entity = entities[i];
        const bool polyline = entity.kind == DxfEntity::Kind::lwpolyline;
        w.text(0, polyline ? "LWPOLYLINE" : "SPLINE");
        w.handle(5, h.entities[i]);
        // The owner is the model space's block record, not the BLOCK object that goes with it.
        w.handle(330, h.model_record);
        w.text(100, "AcDbEntity");
        w.text(8, entity.layer);
        if (polyline) {
            write_lwpolyline(w, entity);
        } else {
            write_spline(w, entity);
        }
    }
    w.text(0, "ENDSEC");
}

// Opens a dictionary; the caller adds each entry as a name under code 3 followed by the object's
// handle under 350.
void dictionary_head(GroupWriter& w, std::string_view type, Handle handle, Handle owner) {
    w.text(0, type);
    w.handle(5, handle);
    w.handle(330, owner);
    w.text(100, "AcDbDictionary");
    w.integer(281, 1);
}

void write_layout(GroupWriter& w, const Handles& h, Handle handle, std::string_view name, int tab_order,
                  Handle block_record, const Extents& e) {
    w.text(0, "LAYOUT");
    w.handle(5, handle);
    // The layout lists its dictionary twice: in this reactor group, so that it is notified of
    // changes, and below as the owner.
    w.text(102, "{ACAD_REACTORS");
    w.handle(330, h.layout_dictionary);
    w.text(102, "}");
    w.handle(330, h.layout_dictionary);
    w.text(100, "AcDbPlotSettings");
    w.text(1, "");
    w.text(2, "none_device");
    w.text(4, "ISO_A4_(210.00_x_297.00_MM)");
    w.text(6, "");
    for (int code = 40; code <= 49; ++code) {
        // Codes 44 and 45 are the paper's width and height in millimetres and must agree with the
        // A4 name above; the other eight values are zero.
        const double value = code == 44 ? 210.0 : code == 45 ? 297.0 : 0.0;
        w.real(code, value);
    }
    w.real(140, 0.0);
    w.real(141, 0.0);
    w.real(142, 1.0);
    w.real(143, 1.0);
    w.integer(70, 688);
    w.integer(72, 1);
    w.integer(73, 0);
    w.integer(74, 5);
    w.text(7, "");
    w.integer(75, 16);
    w.integer(76, 0);
    w.integer(77, 2);
    w.integer(78, 300);
    w.real(147, 1.0);
    w.real(148, 0.0);
    w.real(149, 0.0);
    w.text(100, "AcDbLayout");
    w.text(1, name);
    w.integer(70, 1);
    w.integer(71, tab_order);
    w.point(10, 0.0, 0.0);
    w.point(11, 420.0, 297.0);
    w.point(12, 0.0, 0.0, 0.0);
    // Extents of what the layout shows: those of the drawing for the model, zeros for the paper
    // sheet, which holds nothing.
    w.point(14, e.min_x, e.min_y, 0.0);
    w.point(15, e.max_x, e.max_y, 0.0);
    w.real(146, 0.0);
    w.point(13, 0.0, 0.0, 0.0);
    w.point(16, 1.0, 0.0, 0.0);
    w.point(17, 0.0, 1.0, 0.0);
    w.integer(76, 0);
    // Closes the link that write_tables opened from the block record to this layout.
    w.handle(330, block_record);
}

void write_objects(GroupWriter& w, const Handles& h, const Extents& e) {
    w.text(0, "SECTION");
    w.text(2, "OBJECTS");
    // The root dictionary has to be the first object of the section, as readers start from it to
    // find the others. It has no owner.
    dictionary_head(w, "DICTIONARY", h.root_dictionary, 0);
    w.text(3, "ACAD_GROUP");
    w.handle(350, h.group_dictionary);
    w.text(3, "ACAD_LAYOUT");
    w.handle(350, h.layout_dictionary);
    w.text(3, "ACAD_PLOTSTYLENAME");
    w.handle(350, h.plot_style_dictionary);

    // Has no entries, but the root dictionary refers to it by handle, so it must exist.
    dictionary_head(w, "DICTIONARY", h.group_dictionary, h.root_dictionary);

    dictionary_head(w, "DICTIONARY", h.layout_dictionary, h.root_dictionary);
    w.text(3, "Layout1");
    w.handle(350, h.paper_layout);
    w.text(3, "Model");
    w.handle(350, h.model_layout);

    dictionary_head(w, "ACDBDICTIONARYWDFLT", h.plot_style_dictionary, h.root_dictionary);
    w.text(3, "Normal");
    w.handle(350, h.plot_style_normal);
    w.text(100, "AcDbDictionaryWithDefault");
    // The default of the dictionary is its single entry, so an unknown plot style name also leads
    // to the placeholder.
    w.handle(340, h.plot_style_normal);

    w.text(0, "ACDBPLACEHOLDER");
    w.handle(5, h.plot_style_normal);
    w.handle(330, h.plot_style_dictionary);

    write_layout(w, h, h.model_layout, "Model", 0, h.model_record, e);
    write_layout(w, h, h.paper_layout, "Layout1", 1, h.paper_record, Extents{});
    w.text(0, "ENDSEC");
}

// Refuses empty names, control characters and the punctuation DXF does not allow in a layer name.
bool valid_layer_name(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        // Without the cast, a platform with signed char would see the bytes of a non-ASCII UTF-8
        // letter as negative and refuse them as control characters: 0xC3 would count as -61.
        if (static_cast<unsigned char>(c) < 0x20 ||
            std::string_view("<>/\\\":;?*|=`").find(c) != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The reference stays valid while more entities are added, since appending to a deque does not
// move its elements. The layer is taken as given and not added to the drawing's layers.
DxfEntity& DxfModelSpace::add_lwpolyline(std::vector<DxfPoint> points, std::string layer, bool closed) {
    return entities_.emplace_back(DxfEntity{DxfEntity::Kind::lwpolyline, std::move(layer), std::move(points), closed});
}

// Starts with closed set to false; a caller can set it through the returned reference before the
// drawing is written.
DxfEntity& DxfModelSpace::add_spline(std::vector<DxfPoint> fit_points, std::string layer) {
    return entities_.emplace_back(DxfEntity{DxfEntity::Kind::spline, std::move(layer), std::move(fit_points), false});
}

DxfDrawing::DxfDrawing(std::string_view dxf_version) {
    if (dxf_version != "R2010") throw std::invalid_argument("Unsupported DXF version: " + std::string(dxf_version));
}

// Ignores case because DXF treats layer names that differ only in case as the same layer.
bool DxfDrawing::has_layer(std::string_view name) const {
    return std::any_of(layers_.begin(), layers_.end(),
                       [&](const std::string& l) { return equals_ignoring_ascii_case(l, name); });
}

// A name that is already there is accepted without effect and the first spelling stays: adding
// "Wing" and then "WING" leaves just "Wing".
void DxfDrawing::add_layer(std::string name) {
    if (!valid_layer_name(name)) throw std::invalid_argument("Invalid DXF layer name: '" + name + "'");
    if (!has_layer(name)) layers_.push_back(std::move(name));
}

std::string DxfDrawing::to_text() const {
    Handles h;
    // These handles must be taken before write_header, which stores the next free one. The
    // numbering starts afresh on each call, so an unchanged drawing gives the same text again.
    for (std::size_t i = 0; i < layers_.size(); ++i) h.layers.push_back(h.take());
    for (std::size_t i = 0; i < modelspace_.entities().size(); ++i) h.entities.push_back(h.take());
    const Extents e = extents_of(modelspace_.entities());

    GroupWriter w;
    write_header(w, h, e);
    write_classes(w);
    write_tables(w, h, layers_, e);
    write_blocks(w, h);
    write_entities(w, h, modelspace_.entities());
    write_objects(w, h, e);
    w.text(0, "EOF");
    return w.take();
}

void DxfDrawing::save(const std::filesystem::path& path, AtomicFileOptions options) const {
    // The text is complete before the writer opens anything, so a drawing that cannot be exported
    // leaves an existing file as it was.
    write_file_atomically(path, to_text(), options);
}

}  // namespace fw
