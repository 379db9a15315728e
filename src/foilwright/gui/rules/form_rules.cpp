/*
 * Turns the main window's texts into checked values and derives from them the texts, file names
 * and sizes the window shows. read_form_values throws at the first bad field, whereas the digit
 * and slider readers return none so that half-typed text is left alone. Both routes to the NACA
 * digits end in normalize_naca_digits, whose ranges naca_code_text relies on. Export names go from
 * default_export_stem, through safe_name for a library profile, to fit_file_name.
 */
#include "foilwright/gui/rules/form_rules.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "core/number_text.hpp"
#include "core/text.hpp"
#include "core/units.hpp"

namespace fw::gui {
namespace {

// Screen floors, height cap and the width-to-height ratio of the first window (32/15).
constexpr int kFloorScreenWidth = 1280;
constexpr int kFloorScreenHeight = 800;
constexpr int kMaxWindowHeight = 1080;
constexpr int kMinFirstWidth = 1260;
constexpr double kWindowRatio = 2.1333333333333333;
constexpr int kScreenMarginX = 40;
constexpr int kScreenMarginY = 80;

// Lengths are in metres from here on; the header text scales them back to millimetres.
double read_millimetres(std::string_view text) {
    return mm_to_m(parse_number(text, DecimalComma::accept));
}

// Python's str.isalnum() for one code point: a letter, or any kind of number.
bool is_letter_or_number(UChar32 c) {
    // The numeric type also admits characters such as "½" and "²", which are not alphabetic.
    return u_isalpha(c) || u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

// A spin box's text as Tk's integer variables read it: a whole number, or a number cut toward zero.
std::optional<long long> digit_of_text(std::string_view text) {
    if (const auto whole = read_int(text)) return whole;
    const auto number = read_double(text);
    if (!number) return std::nullopt;
    // Far beyond every digit's range, so clamping gives the same digit as the number itself.
    constexpr double kLimit = 1e9;
    // Clamping comes before the cast because converting a double outside the range of long long is
    // undefined. The cast drops the fraction: 3.7 gives 3 and -0.5 gives 0.
    return static_cast<long long>(std::clamp(*number, -kLimit, kLimit));
}

}  // namespace

FormValues read_form_values(const FormTexts& texts) {
    FormValues values;
    values.source_kind = parse_section_source(texts.source_kind);
    values.mode = parse_section_mode(texts.mode);
    values.code = std::string(trim(texts.code));
    // Every field is read before the first check, so an unreadable one is reported first.
    values.chord = read_millimetres(texts.chord_mm);
    // Kept in a local until its check, which comes after the chord's.
    const double span = read_millimetres(texts.span_mm);
    values.n_side = parse_whole_number(texts.n_side);
    values.angle_deg = parse_number(texts.angle_deg, DecimalComma::accept);
    // Stays a long long until require_between has passed it, so the narrowing to int cannot change
    // the value.
    const long long decimals = parse_whole_number(texts.decimals);
    require_positive(values.chord, "Chord");
    values.span = require_positive(span, "Span");
    require_at_least(values.n_side, 2, "Points per side");
    values.decimals = static_cast<int>(require_between(decimals, 0, 12, "Decimals"));
    // The radius is read only for a curved section, so a blank or unreadable radius does not stop
    // a flat one.
    if (values.mode == SectionMode::curved) {
        values.radius = require_positive(read_millimetres(texts.radius_mm), "Curvature radius");
    }
    values.curvature_dir = parse_curvature_direction(texts.curvature_dir);
    values.library_profile_name = texts.library_profile_name;
    values.keep_developed_chord = true;
    values.mirror_x = texts.mirror_x;
    values.mirror_y = texts.mirror_y;
    return values;
}

// Clamps in long long before narrowing to int, so huge typed numbers cannot wrap: 12, 0, 55
// becomes 9, 1, 40.
NacaDigits normalize_naca_digits(long long camber, long long position, long long thickness) {
    NacaDigits digits{static_cast<int>(std::clamp(camber, 0LL, 9LL)), static_cast<int>(std::clamp(position, 0LL, 9LL)),
                      static_cast<int>(std::clamp(thickness, 1LL, 40LL))};
    // Runs after the clamps, so a negative camber already counts as 0 here. 2, 0, 12 becomes 2, 1,
    // 12, while 0, 0, 12 stays as it is.
    if (digits.camber != 0 && digits.position == 0) digits.position = 1;
    return digits;
}

// Needs normalised digits: a camber or position above 9 would give a character that is no digit. A
// thickness of 9 is written "09", which keeps the code at four characters.
std::string naca_code_text(const NacaDigits& digits) {
    std::string code{static_cast<char>('0' + digits.camber), static_cast<char>('0' + digits.position)};
    code += static_cast<char>('0' + digits.thickness / 10);
    code += static_cast<char>('0' + digits.thickness % 10);
    return code;
}

std::optional<NacaDigits> naca_digits_of_code(std::string_view code) {
    code = trim(code);
    if (code.size() != 4 || !std::ranges::all_of(code, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const auto digit = [&](std::size_t i) { return static_cast<long long>(code[i] - '0'); };
    // The length check above makes the indices 0 to 3 valid. "2412" gives 2, 4, 12; "2400" gives
    // 2, 4, 1, as the thickness is raised to its minimum.
    return normalize_naca_digits(digit(0), digit(1), digit(2) * 10 + digit(3));
}

std::optional<NacaDigits> naca_digits_of_texts(std::string_view camber, std::string_view position,
                                               std::string_view thickness) {
    const auto c = digit_of_text(camber);
    const auto p = digit_of_text(position);
    const auto t = digit_of_text(thickness);
    // One unreadable text discards all three, so the caller never gets a mix of new and missing
    // digits.
    if (!c || !p || !t) return std::nullopt;
    return normalize_naca_digits(*c, *p, *t);
}

// Only the library name goes through safe_name. A missing name gives "airfoil", while a name made
// up of symbols alone ends as safe_name's "profile".
std::string default_export_stem(const FormValues& values) {
    if (values.source_kind == SectionSource::library) {
        const std::string name = values.library_profile_name.value_or("");
        return safe_name(name.empty() ? "airfoil" : name);
    }
    return "NACA" + values.code;
}

std::string fit_file_name(std::string_view stem, std::string_view extension, std::size_t max_bytes) {
    // Guards the unsigned subtraction against wrapping. An extension longer than max_bytes leaves
    // no room for the stem, and the result is then the extension alone, still over the limit.
    const std::size_t room = max_bytes > extension.size() ? max_bytes - extension.size() : 0;
    if (stem.size() > room) {
        // stem[cut] is the first byte to be dropped and exists because the stem is longer than
        // room. If it is a UTF-8 continuation byte, the cut moves back: "abcé" is 5 bytes, so with
        // room for 4 the cut goes from 4 to 3 and leaves "abc".
        std::size_t cut = room;
        // Back to the first byte of the character the cut would split.
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0U) == 0x80U) --cut;
        stem = stem.substr(0, cut);
    }
    return std::string(stem) + std::string(extension);
}

std::string default_export_file_name(const FormValues& values, std::string_view extension) {
    return fit_file_name(default_export_stem(values), extension);
}

// Walks the text one UTF-8 character at a time and copies kept characters byte for byte. " S 1223
// (v2) " gives "S_1223_v2": the space and the bracket before "v2" share one underscore, and the
// one from the closing bracket is trimmed off.
std::string safe_name(std::string_view text) {
    text = trim(text);
    std::string mapped;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t i = 0;
    while (i < length) {
        const std::int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        // U8_NEXT sets c to a negative value for malformed UTF-8, so such bytes are replaced and
        // never reach the property look-ups. An underscore is not kept here either; it takes the
        // other branch, where runs collapse.
        const bool keep = c == '-' || (c >= 0 && is_letter_or_number(c));
        if (keep) {
            mapped.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
        } else if (mapped.empty() || mapped.back() != '_') {
            mapped += '_';  // runs of underscores end as one
        }
    }
    const auto first = mapped.find_first_not_of('_');
    if (first == std::string::npos) return "profile";
    return mapped.substr(first, mapped.find_last_not_of('_') - first + 1);
}

std::string_view mode_word(SectionMode mode) {
    return mode == SectionMode::flat ? "Flat" : "Curved";
}

std::string header_status_text(const FormValues& values) {
    return std::string(mode_word(values.mode)) + " profile | chord " +
           format_fixed(values.chord * kMillimetresPerMetre, 0) + " mm | span " +
           format_fixed(values.span.value_or(0.0) * kMillimetresPerMetre, 0) + " mm";
}

std::string header_profile_text(const FormValues& values) {
    if (values.source_kind == SectionSource::library)
        return shorten_for_display(values.library_profile_name.value_or(""));
    return "NACA " + values.code;
}

std::optional<double> slider_value_of_text(std::string_view text, double from, double to, BeyondRange beyond) {
    std::string dotted(text);
    std::ranges::replace(dotted, ',', '.');
    const auto value = read_double(dotted);
    if (!value) return std::nullopt;
    // A slider may run from high to low, and std::clamp needs its bounds in ascending order.
    const double low = std::min(from, to);
    const double high = std::max(from, to);
    if (*value >= low && *value <= high) return value;
    if (beyond == BeyondRange::keep_place) return std::nullopt;
    return std::clamp(*value, low, high);
}

std::string WindowPlacement::geometry() const {
    return std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(x) + "+" + std::to_string(y);
}

// A 1920 by 1080 screen starts from height 1080, the ratio asks for about 2304 of width, and the
// margins cut this to 1880 by 1000, placed at +20+40.
WindowPlacement initial_window_placement(int screen_width, int screen_height) {
    // Smaller screens are treated as 1280 by 800, so the result is at least 1240 by 720 and stays
    // above kMinWindowWidth and kMinWindowHeight.
    screen_width = std::max(screen_width, kFloorScreenWidth);
    screen_height = std::max(screen_height, kFloorScreenHeight);
    WindowPlacement p;
    p.height = std::min(screen_height, kMaxWindowHeight);
    // Uses the height before the margin is taken off, so the final window need not have exactly
    // kWindowRatio.
    p.width = std::max(kMinFirstWidth, static_cast<int>(p.height * kWindowRatio));
    p.width = std::min(p.width, screen_width - kScreenMarginX);
    p.height = window_height_on_screen(p.height, screen_height);
    p.x = std::max(0, (screen_width - p.width) / 2);
    p.y = std::max(0, (screen_height - p.height) / 2);
    return p;
}

// Content of 1000 on a screen of 900 opens at 820. The 200 is a floor for the screen's limit, not
// for the window: shorter content keeps its own height.
int window_height_on_screen(int content_height, int screen_height) {
    constexpr int kFewRows = 200;
    return std::min(content_height, std::max(screen_height - kScreenMarginY, kFewRows));
}

}  // namespace fw::gui
