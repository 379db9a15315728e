// The main window's rules that need no display: the form texts read into FormValues, the NACA
// digit clamps, the export file names, the header texts and the initial window placement.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/geometry.hpp"

namespace fw::gui {

// The form as its variables hold it: texts as typed, lengths in millimetres.
struct FormTexts {
    std::string source_kind;  // "NACA" or "Library"
    std::string mode;         // a mode selector label
    std::string code;
    std::string chord_mm;
    std::string span_mm;
    std::string n_side;
    std::string angle_deg;
    std::string decimals;
    std::string radius_mm;
    std::string curvature_dir;
    std::string library_profile_name;  // the selected profile's name, "" when none
    bool mirror_x = false;
    bool mirror_y = false;
};

// Reads and checks the form: every number first (a comma is a decimal point in the four decimal
// fields), then chord, span, points per side and decimals in this order, then the radius of a
// curved section. Raises std::invalid_argument with the first failure's sentence.
FormValues read_form_values(const FormTexts& texts);

// The three digit controls of a four-digit code.
struct NacaDigits {
    int camber = 0;     // 0..9
    int position = 0;   // 0..9, not 0 while the camber is not 0
    int thickness = 1;  // 1..40
    bool operator==(const NacaDigits&) const = default;
};

// Clamps each digit into the family's range; a cambered section gets its camber at 10 % chord at
// least.
NacaDigits normalize_naca_digits(long long camber, long long position, long long thickness);
// "2412": camber, position and the thickness in two digits.
std::string naca_code_text(const NacaDigits& digits);
// The normalised digits of a code that is exactly four decimal digits once trimmed; none otherwise.
std::optional<NacaDigits> naca_digits_of_code(std::string_view code);
// The normalised digits of the three spin boxes' texts, each a whole number or a number cut toward
// zero ("3.0" gives 3); none while any text is no number, so a spin box keeps what is being typed.
std::optional<NacaDigits> naca_digits_of_texts(std::string_view camber, std::string_view position,
                                               std::string_view thickness);

// The default export file name without its extension: "NACA" and the code, or the library
// profile's name made safe ("airfoil" when there is none).
std::string default_export_stem(const FormValues& values);
// The longest file name, in bytes, that the usual file systems take.
inline constexpr std::size_t kMaxFileNameBytes = 255;
// The stem and extension, the stem cut at a whole UTF-8 character so that the name fits in
// `max_bytes`; the extension is always kept.
std::string fit_file_name(std::string_view stem, std::string_view extension, std::size_t max_bytes = kMaxFileNameBytes);
// The name the save dialog suggests: the default stem and the extension, fitted.
std::string default_export_file_name(const FormValues& values, std::string_view extension);
// Letters and numbers of any script, "_" and "-" stay; every other character becomes "_"; runs of
// "_" become one; "_" goes from both ends; "profile" when nothing is left.
std::string safe_name(std::string_view text);

// "Flat" or "Curved".
std::string_view mode_word(SectionMode mode);
// "Flat profile | chord 100 mm | span 200 mm", lengths rounded to whole millimetres.
std::string header_status_text(const FormValues& values);
// "NACA 2412" or the library profile's name, shortened for display.
std::string header_profile_text(const FormValues& values);

// Where a slider shows a number beyond its range: nowhere (it keeps its place) or at the nearer end.
enum class BeyondRange { keep_place, at_end };
// A slider's position for an entry's text: the number it reads as (a comma is a decimal point)
// when it lies within [from, to]; for a number beyond them, the nearer end or none, as `beyond`
// says; none for any other text, so the slider stays where it is.
std::optional<double> slider_value_of_text(std::string_view text, double from, double to, BeyondRange beyond);

// The main window's first size and position on a screen of the given size.
struct WindowPlacement {
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    std::string geometry() const;  // "WxH+X+Y"
    bool operator==(const WindowPlacement&) const = default;
};
inline constexpr int kMinWindowWidth = 1160;
inline constexpr int kMinWindowHeight = 680;
WindowPlacement initial_window_placement(int screen_width, int screen_height);
// The height a window opens with on a screen this tall: its content's, or the screen's less room for
// a title bar and the desktop's panels, whichever is less (never below a few rows of content).
int window_height_on_screen(int content_height, int screen_height);

}  // namespace fw::gui
