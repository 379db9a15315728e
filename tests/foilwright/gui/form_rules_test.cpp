// The main window's rules without a display: form reading, NACA digits, export names, header
// texts, slider positions, the first window placement and which failures the window
// shows.
#include "foilwright/gui/rules/form_rules.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "core/text.hpp"
#include "foilwright/gui/widgets/expected_failures.hpp"
#include "support/test_support.hpp"

namespace fw::gui {
namespace {

using fw::testing::error_of;

// The window's initial form.
FormTexts initial_form() {
    // Every text here passes the form's checks, so a test that changes one field sees the effect
    // of that field alone. Members not named keep their defaults.
    return FormTexts{.source_kind = "NACA",
                     .mode = "Flat profile",
                     .code = "2412",
                     .chord_mm = "100",
                     .span_mm = "200",
                     .n_side = "100",
                     .angle_deg = "0",
                     .decimals = "6",
                     .radius_mm = "100",
                     .curvature_dir = "convex"};
}

// Each call changes its own new copy of the initial form, so cases can't affect one another. The
// template parameter accepts both capturing lambdas and the plain function pointers stored in the
// case tables.
template <typename Change>
FormTexts form_with(Change change) {
    FormTexts texts = initial_form();
    change(texts);
    return texts;
}

// The lengths are compared without a tolerance: 100 mm must give exactly the double written as
// 0.1, so a change in how millimetres are converted can fail this test by a rounding step.
TEST(FormValuesTest, InitialFormInMetres) {
    const FormValues v = read_form_values(initial_form());
    EXPECT_EQ(v.source_kind, SectionSource::naca);
    EXPECT_EQ(v.mode, SectionMode::flat);
    EXPECT_EQ(v.code, "2412");
    EXPECT_EQ(v.chord, 0.1);
    EXPECT_EQ(v.span, 0.2);
    EXPECT_EQ(v.n_side, 100);
    EXPECT_FALSE(v.radius.has_value());
    EXPECT_EQ(v.curvature_dir, CurvatureDirection::convex);
    EXPECT_EQ(v.keep_developed_chord, true);
    EXPECT_EQ(v.angle_deg, 0.0);
    EXPECT_EQ(v.decimals, 6);
    // An empty name is a value here and differs from an unset one: an optional without a value
    // would not compare equal to the empty text.
    EXPECT_EQ(v.library_profile_name, "");
}

TEST(FormValuesTest, DecimalFieldsTakeACommaAsDecimalPoint) {
    struct Case {
        std::string chord;
        double metres;
    };
    // A comma is always the decimal sign and never groups thousands: "1,000" is one millimetre,
    // hence 0.001 m. Blanks around the number and a leading plus are accepted.
    for (const Case& c : std::vector<Case>{{"12,5", 0.0125}, {"1,000", 0.001}, {" 250 ", 0.25}, {"+99.6", 0.0996}}) {
        EXPECT_EQ(read_form_values(form_with([&](FormTexts& t) { t.chord_mm = c.chord; })).chord, c.metres) << c.chord;
    }
    // The angle is neither limited nor wrapped to one turn, so -370 stays -370 and does not become
    // -10.
    EXPECT_EQ(read_form_values(form_with([](FormTexts& t) { t.angle_deg = "-370"; })).angle_deg, -370.0);
    EXPECT_EQ(read_form_values(form_with([](FormTexts& t) { t.angle_deg = "12,5"; })).angle_deg, 12.5);
    EXPECT_EQ(read_form_values(form_with([](FormTexts& t) { t.n_side = " 40 "; })).n_side, 40);
}

// Only one sentence reaches the user, so the order of the checks is part of the behaviour. Cases
// that break several fields at once pin that order; the others break one field and pin its
// wording.
TEST(FormValuesTest, FirstFailureGivesItsSentence) {
    struct Case {
        const char* what;
        void (*change)(FormTexts&);
        std::string message;
    };
    // The quoted text in a message shows what the parser was given. For a decimal field the comma
    // has already become a point, so "1.000,5" is reported as '1.000.5'. Points per side is a
    // whole number and gets no such replacement, so "2,0" is quoted as typed.
    const std::vector<Case> cases{
        {"chord 0 before every other check",
         [](FormTexts& t) {
             // All four values are out of range, so the expected sentence proves that the chord is
             // checked ahead of the span, points and decimals.
             t.chord_mm = "0";
             t.span_mm = "0";
             t.n_side = "1";
             t.decimals = "13";
         },
         "Chord must be greater than zero."},
        {"span", [](FormTexts& t) { t.span_mm = "-1"; }, "Span must be greater than zero."},
        {"points 1", [](FormTexts& t) { t.n_side = "1"; }, "Points per side must be at least 2."},
        {"decimals 13", [](FormTexts& t) { t.decimals = "13"; }, "Decimals must be between 0 and 12."},
        {"decimals -1", [](FormTexts& t) { t.decimals = "-1"; }, "Decimals must be between 0 and 12."},
        {"curved radius 0",
         [](FormTexts& t) {
             // The mode has to change as well, because a radius of 0 is no error for a flat
             // profile.
             t.mode = "Curved profile (radius)";
             t.radius_mm = "0";
         },
         "Curvature radius must be greater than zero."},
        {"curved chord 0 before radius 0",
         [](FormTexts& t) {
             t.mode = "Curved profile (radius)";
             t.radius_mm = "0";
             t.chord_mm = "0";
         },
         "Chord must be greater than zero."},
        {"unreadable chord before the points check",
         [](FormTexts& t) {
             // Reading the chord's text fails before the range of the points is looked at,
             // although 1 point would be refused too.
             t.chord_mm = "abc";
             t.n_side = "1";
         },
         "could not convert string to float: 'abc'"},
        {"thousands separator", [](FormTexts& t) { t.chord_mm = "1.000,5"; },
         "could not convert string to float: '1.000.5'"},
        {"points 2.0", [](FormTexts& t) { t.n_side = "2.0"; }, "invalid literal for int() with base 10: '2.0'"},
        {"points 2,0", [](FormTexts& t) { t.n_side = "2,0"; }, "invalid literal for int() with base 10: '2,0'"},
        {"empty points", [](FormTexts& t) { t.n_side = ""; }, "invalid literal for int() with base 10: ''"},
        {"empty span", [](FormTexts& t) { t.span_mm = ""; }, "could not convert string to float: ''"},
        {"infinite chord", [](FormTexts& t) { t.chord_mm = "inf"; }, "could not convert string to float: 'inf'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(error_of([&] { read_form_values(form_with(c.change)); }), c.message) << c.what;
    }
}

// The limits themselves are allowed: 2 points is the fewest, and decimals may be 0 or 12. The
// failing neighbours 1, -1 and 13 are in the table of the test above.
TEST(FormValuesTest, BoundsThatPass) {
    EXPECT_EQ(read_form_values(form_with([](FormTexts& t) { t.n_side = "2"; })).n_side, 2);
    EXPECT_EQ(read_form_values(form_with([](FormTexts& t) { t.decimals = "0"; })).decimals, 0);
    EXPECT_EQ(read_form_values(form_with([](FormTexts& t) { t.decimals = "12"; })).decimals, 12);
    // Flat mode never reads the radius.
    EXPECT_FALSE(read_form_values(form_with([](FormTexts& t) { t.radius_mm = "x"; })).radius.has_value());
    const FormValues curved = read_form_values(form_with([](FormTexts& t) {
        t.mode = "Curved profile (radius)";
        t.radius_mm = "250";
    }));
    // The radius is converted like the other lengths, 250 mm to 0.25 m, and is present only in
    // curved mode.
    EXPECT_EQ(curved.radius, 0.25);
}

// Unknown labels are not errors; each choice falls back to its default: flat, NACA or convex.
// Source and direction are matched after trimming and without regard to case.
TEST(FormValuesTest, LabelsAndDirections) {
    // The short word is not the label the form uses, "Curved profile (radius)", so it counts as
    // unknown and gives the flat mode.
    EXPECT_EQ(read_form_values(form_with([](FormTexts& t) { t.mode = "curved"; })).mode, SectionMode::flat);
    EXPECT_EQ(read_form_values(form_with([](FormTexts& t) { t.source_kind = " LIBRARY "; })).source_kind,
              SectionSource::library);
    EXPECT_EQ(read_form_values(form_with([](FormTexts& t) { t.source_kind = ""; })).source_kind, SectionSource::naca);
    EXPECT_EQ(read_form_values(form_with([](FormTexts& t) { t.curvature_dir = " Concave "; })).curvature_dir,
              CurvatureDirection::concave);
    EXPECT_EQ(read_form_values(form_with([](FormTexts& t) { t.curvature_dir = "up"; })).curvature_dir,
              CurvatureDirection::convex);
    // Only the ends of the code are trimmed; the outline refuses an inner blank later.
    EXPECT_EQ(read_form_values(form_with([](FormTexts& t) { t.code = " 24 12 "; })).code, "24 12");
}

TEST(NacaDigitsTest, CodesAreClampedToTheFamily) {
    struct Case {
        std::string typed;
        std::string code;
    };
    // In "2012" the camber 2 needs a position, so 0 becomes 1 and the code 2112. In "0000" the
    // camber is 0, so the position may stay 0 and only the thickness rises from 00 to 01. In
    // "9999" the thickness 99 drops to 40.
    for (const Case& c : std::vector<Case>{{"2012", "2112"},
                                           {"0000", "0001"},
                                           {"9999", "9940"},
                                           {"0412", "0412"},
                                           {"0012", "0012"},
                                           {" 2412 ", "2412"}}) {
        const auto digits = naca_digits_of_code(c.typed);
        ASSERT_TRUE(digits.has_value()) << c.typed;
        EXPECT_EQ(naca_code_text(*digits), c.code) << c.typed;
    }
    // After trimming, exactly four digits must remain. "24 2" and "+412" have four characters, but
    // a blank or a sign is not a digit. Such texts give no value at all; clamping applies only to
    // a readable code.
    for (const char* typed : {"241", "24125", "24a2", "", "24 2", "+412"}) {
        EXPECT_FALSE(naca_digits_of_code(typed).has_value()) << typed;
    }
}

TEST(NacaDigitsTest, SpinBoxTextsReadAsTheirDigitsOrNotAtAll) {
    struct Case {
        const char* camber;
        const char* position;
        const char* thickness;
        std::optional<NacaDigits> digits;
    };
    // Texts are read as real numbers and then clamped, so "3.0" is 3 and "1e12" ends at thickness
    // 40. The twenty-digit camber exceeds a 64-bit integer and must still give 9, so clamping has
    // to come before any narrowing to int. One unreadable text, "nan" included, empties the whole
    // result.
    const std::vector<Case> cases{
        {"5", "4", "12", NacaDigits{5, 4, 12}},
        {"15", "4", "12", NacaDigits{9, 4, 12}},   // clamped
        {"3.0", " 0 ", "0", NacaDigits{3, 1, 1}},  // a cambered section keeps its position off 0
        {"-2.9", "4", "1e12", NacaDigits{0, 4, 40}},
        {"99999999999999999999", "4", "12", NacaDigits{9, 4, 12}},
        {"", "4", "12", std::nullopt},  // the text was just deleted
        {"5", "x", "12", std::nullopt},
        {"5", "4", "nan", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(naca_digits_of_texts(c.camber, c.position, c.thickness), c.digits)
            << c.camber << " " << c.position << " " << c.thickness;
    }
}

TEST(NacaDigitsTest, NormalisationClampsEachDigit) {
    EXPECT_EQ(normalize_naca_digits(3, 0, 12), (NacaDigits{3, 1, 12}));
    EXPECT_EQ(normalize_naca_digits(0, 0, 0), (NacaDigits{0, 0, 1}));
    // The position -2 would clamp to 0, but the camber, cut from 15 to 9, is above zero and so
    // raises it to 1.
    EXPECT_EQ(normalize_naca_digits(15, -2, 99), (NacaDigits{9, 1, 40}));
    // A position without camber is kept as it is: -1 becomes camber 0 while the 7 stays.
    EXPECT_EQ(normalize_naca_digits(-1, 7, 41), (NacaDigits{0, 7, 40}));
    // The thickness always takes two places, so 9 is written as 09 and the code keeps its four
    // digits.
    EXPECT_EQ(naca_code_text({0, 0, 9}), "0009");
    EXPECT_EQ(naca_code_text({4, 4, 15}), "4415");
}

// The stem follows the section source: NACA plus the code, or the library name made fit for a file
// name. A missing library name gives "airfoil", not the "profile" that safe_name returns for an
// empty text.
TEST(ExportNamesTest, DefaultStem) {
    FormValues v;
    v.code = "0012";
    EXPECT_EQ(default_export_stem(v), "NACA0012");
    v.source_kind = SectionSource::library;
    v.library_profile_name = "Glider root (thin)";
    EXPECT_EQ(default_export_stem(v), "Glider_root_thin");
    v.library_profile_name = "";
    EXPECT_EQ(default_export_stem(v), "airfoil");
    // An unset name must act like the empty one just tested, without the optional being read.
    v.library_profile_name.reset();
    EXPECT_EQ(default_export_stem(v), "airfoil");
}

// The limit counts bytes, while a cut may fall only between characters. Half a UTF-8 sequence
// would leave an invalid name, so multi-byte stems can end a little short of the limit. The
// extension is always kept whole and the stem gives way.
TEST(ExportNamesTest, NamesFitTheFileSystemsLimitAtAWholeCharacter) {
    const std::string e_acute = "\u00e9";  // 2 bytes
    const std::string han = "\u6f22";      // 3 bytes
    const std::string long_ascii(300, 'a');
    struct Case {
        std::string stem;
        std::string extension;
        std::string name;
    };
    std::string e_acutes;
    std::string hans;
    // 200 repeats make 400 and 600 bytes, so both stems are well over the limit and must be cut.
    for (int i = 0; i < 200; ++i) {
        e_acutes += e_acute;
        hans += han;
    }
    // With a 4-byte extension, 251 of the 255 bytes are left for the stem. Three-byte characters
    // fit 83 times, which is 249 bytes; a leading "b" shifts the boundary, giving 1 + 249 = 250. A
    // 5-byte extension leaves 250, and an empty one leaves all 255.
    const std::vector<Case> cases{
        {"NACA2412", ".pts", "NACA2412.pts"},
        {std::string(251, 'a'), ".pts", std::string(251, 'a') + ".pts"},  // exactly 255 bytes
        {long_ascii, ".pts", std::string(251, 'a') + ".pts"},
        {long_ascii, ".step", std::string(250, 'a') + ".step"},
        {e_acutes, ".dxf", e_acutes.substr(0, 250) + ".dxf"},  // 125 whole characters, not 251 bytes
        {hans, ".stl", hans.substr(0, 249) + ".stl"},
        {"b" + hans, ".stl", ("b" + hans).substr(0, 250) + ".stl"},
        {long_ascii, "", std::string(255, 'a')},
    };
    for (const Case& c : cases) {
        const std::string name = fit_file_name(c.stem, c.extension);
        EXPECT_EQ(name, c.name) << c.stem.size() << c.extension;
        EXPECT_LE(name.size(), kMaxFileNameBytes);
    }

    FormValues v;
    v.source_kind = SectionSource::library;
    v.library_profile_name = "Profile " + long_ascii;
    // The name is made safe and then shortened: "Profile_" is 8 bytes and ".csv" 4, which leaves
    // 243 of the 300 letters.
    EXPECT_EQ(default_export_file_name(v, ".csv"), "Profile_" + std::string(243, 'a') + ".csv");
    v.source_kind = SectionSource::naca;
    v.code = "2412";
    EXPECT_EQ(default_export_file_name(v, ".csv"), "NACA2412.csv");
}

TEST(ExportNamesTest, SafeName) {
    struct Case {
        std::string text;
        std::string safe;
    };
    // Each run of other characters becomes a single underscore, and underscores at the ends are
    // dropped; if nothing remains, the name is "profile". Hyphens stay, even at an end. Letters
    // and numbers outside ASCII are kept, while the stray byte 0xff, which is not valid UTF-8,
    // goes the way of punctuation.
    for (const Case& c : std::vector<Case>{{"   ", "profile"},
                                           {"()[]", "profile"},
                                           {"", "profile"},
                                           {"a.b", "a_b"},
                                           {"a...b  c", "a_b_c"},
                                           {"__a__b__", "a_b"},
                                           {"-edge-", "-edge-"},
                                           {"_-x-_", "-x-"},
                                           {"Eppler/E387:v2", "Eppler_E387_v2"},
                                           {"Göttingen 398", "Göttingen_398"},
                                           {"x²", "x²"},
                                           {"Ⅻ ½", "Ⅻ_½"},
                                           {"\xff bad", "bad"}}) {
        EXPECT_EQ(safe_name(c.text), c.safe) << c.text;
    }
}

TEST(HeaderTextTest, LengthsInWholeMillimetres) {
    FormValues v = read_form_values(initial_form());
    EXPECT_EQ(header_status_text(v), "Flat profile | chord 100 mm | span 200 mm");
    EXPECT_EQ(header_profile_text(v), "NACA 2412");
    // 99.6 rounds to 100 for display only, since the form value itself keeps 0.0996 m. The header
    // also shortens the mode's label by leaving out "(radius)".
    v = read_form_values(form_with([](FormTexts& t) {
        t.chord_mm = "99.6";
        t.mode = "Curved profile (radius)";
    }));
    EXPECT_EQ(header_status_text(v), "Curved profile | chord 100 mm | span 200 mm");
    v.source_kind = SectionSource::library;
    v.library_profile_name = "Clark Y";
    EXPECT_EQ(header_profile_text(v), "Clark Y");
    // A database name of any length shows as its first characters and an ellipsis.
    v.library_profile_name = std::string(4000, 'W');
    // The ellipsis counts as one of the shown characters, so one fewer letter is kept. It takes
    // three bytes in UTF-8, so the limit is in characters, not bytes.
    EXPECT_EQ(header_profile_text(v), std::string(kShownTextChars - 1, 'W') + "\u2026");
}

TEST(LinkedSliderTest, ANumberMovesTheSliderWithinItsRangeOrToItsEndAsAsked) {
    // The two settings differ only for numbers outside the range. Readable numbers inside it and
    // unreadable texts must give the same answer under both.
    for (const BeyondRange beyond : {BeyondRange::keep_place, BeyondRange::at_end}) {
        EXPECT_EQ(slider_value_of_text("250", 10, 2000, beyond), 250.0);
        EXPECT_EQ(slider_value_of_text("12,5", -60, 60, beyond), 12.5);
        EXPECT_EQ(slider_value_of_text("12,", -60, 60, beyond), 12.0);  // the form reads it as 12 too
        // "1e999" is too large for a double and counts as unreadable, so even at_end gives no
        // value. The finite "1e300" below does move the slider to its end.
        for (const char* text : {"", "abc", "1e999", "1.000,5"}) {
            EXPECT_FALSE(slider_value_of_text(text, 10, 2000, beyond).has_value()) << text;
        }
    }
    struct Case {
        const char* text;
        double end;
    };
    // No value tells the caller to leave the slider where it is. "2000,5" lies half a unit past
    // the upper end, so the comparison must use the number as read, before any rounding.
    for (const Case& c : {Case{"-370", 10}, Case{"5", 10}, Case{"0", 10}, Case{"2000,5", 2000}, Case{"1e300", 2000}}) {
        EXPECT_FALSE(slider_value_of_text(c.text, 10, 2000, BeyondRange::keep_place).has_value()) << c.text;
        EXPECT_EQ(slider_value_of_text(c.text, 10, 2000, BeyondRange::at_end), c.end) << c.text;
    }
}

TEST(WindowPlacementTest, ScreenSizes) {
    struct Case {
        int screen_width, screen_height;
        WindowPlacement placement;
    };
    // 1920x1080 leaves 40 pixels of width and 80 of height free: 1880x1000. Height stays between
    // 720 and 1080, and larger screens centre the window: (1200 - 1080) / 2 = 60. On 1024x768 the
    // window is wider than the screen, yet the offsets stay at 20 and 40. On 2000x800 the low
    // screen also narrows it, to 1706, and (2000 - 1706) / 2 = 147.
    for (const Case& c : std::vector<Case>{{1920, 1080, {1880, 1000, 20, 40}},
                                           {1920, 1200, {1880, 1080, 20, 60}},
                                           {2560, 1440, {2304, 1080, 128, 180}},
                                           {3840, 2160, {2304, 1080, 768, 540}},
                                           {1366, 768, {1326, 720, 20, 40}},
                                           {1280, 800, {1240, 720, 20, 40}},
                                           {1024, 768, {1240, 720, 20, 40}},
                                           {2000, 800, {1706, 720, 147, 40}}}) {
        EXPECT_EQ(initial_window_placement(c.screen_width, c.screen_height), c.placement)
            << c.screen_width << "x" << c.screen_height;
    }
    // The result has the width x height + left + top form that Tk takes as a window geometry. The
    // extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ((WindowPlacement{1880, 1000, 20, 40}.geometry()), "1880x1000+20+40");
}

TEST(WindowPlacementTest, HeightOnTheScreen) {
    struct Case {
        int content;
        int screen;
        int height;
    };
    // The content's height is used while it leaves 80 pixels of the screen free: 768 - 80 = 688
    // cuts 911 but lets 688 through unchanged. On a 240-pixel screen that would leave 160, so the
    // lower bound of 200 applies.
    for (const Case& c : std::vector<Case>{{911, 768, 688}, {911, 1080, 911}, {688, 768, 688}, {911, 240, 200}}) {
        EXPECT_EQ(window_height_on_screen(c.content, c.screen), c.height) << c.content << " on " << c.screen;
    }
}

TEST(ExpectedFailuresTest, RefusedInputUnreadableStoredValuesAndOutsideFailuresShowFaultsPassOn) {
    // The parameter is generic so that the throw uses the exact type passed in; a base-class
    // parameter would slice the error and the wrong handler could match. The result stays empty
    // unless the callback is called.
    const auto shown_for = [](auto error) {
        std::optional<std::string> shown;
        show_expected_failures([&] { throw error; }, [&](const std::string& message) { shown = message; });
        return shown;
    };
    EXPECT_EQ(shown_for(InputError("Chord must be greater than zero.")), "Chord must be greater than zero.");
    EXPECT_EQ(shown_for(StoredValueError("A stored Reynolds number is empty.")), "A stored Reynolds number is empty.");
    EXPECT_EQ(shown_for(std::runtime_error("Database not found: x")), "Database not found: x");
    // Faults must leave show_expected_failures as exceptions. std::invalid_argument derives from
    // std::logic_error, not from std::runtime_error, so handling runtime errors as shown failures
    // does not swallow it.
    EXPECT_THROW(shown_for(std::invalid_argument("a fault")), std::invalid_argument);
    EXPECT_THROW(shown_for(std::logic_error("a fault")), std::logic_error);
}

}  // namespace
}  // namespace fw::gui
