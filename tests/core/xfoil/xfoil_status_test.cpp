/*
 * Pins the texts, bar values and style names that describe an XFOIL run to the user. The tests
 * pass plain values or exceptions to the status functions and compare the results exactly, so no
 * window is needed. Tables of cases cover the limits: times out of range, rounding ties, errors of
 * other types and source names with stray blanks or capitals.
 */
#include "core/xfoil_status.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/errors.hpp"
#include "core/xfoil_error.hpp"

namespace fw {
namespace {

TEST(XfoilStatus, ProgressTextAndBar) {
    struct Case {
        double elapsed, timeout;
        const char* text;
        double maximum, value;
    };
    // The elapsed time is held between 0 and the timeout, so 9.0 of 7.5 fills the bar and -1.0
    // leaves it empty. A timeout of zero or less is replaced by 1e-06, which keeps the division
    // valid and shows 100%. The tie 37.5 goes to the even 38.
    for (const Case& c : std::vector<Case>{
             {1.5, 4.0, "XFOIL 38% (2.5s)", 4.0, 1.5},
             {0.5, 4.0, "XFOIL 12% (3.5s)", 4.0, 0.5},  // 12.5 rounds to the even 12
             {1.5, 6.0, "XFOIL 25% (4.5s)", 6.0, 1.5},
             {9.0, 7.5, "XFOIL 100% (0.0s)", 7.5, 7.5},
             {-1.0, 4.0, "XFOIL 0% (4.0s)", 4.0, 0.0},
             {0.5, 0.0, "XFOIL 100% (0.0s)", 1e-06, 1e-06},
             {0.5, -3.0, "XFOIL 100% (0.0s)", 1e-06, 1e-06},
         }) {
        const auto view = xfoil_progress_view(c.elapsed, c.timeout);
        EXPECT_EQ(view.button_text, c.text);
        EXPECT_EQ(view.bar_maximum, c.maximum);
        EXPECT_EQ(view.bar_value, c.value);
    }
}

TEST(XfoilStatus, Texts) {
    EXPECT_EQ(xfoil_running_status("init+aseq"), "XFOIL running (init+aseq)...");
    // The angle has two decimals, CL three and CD four, so 0.5123 becomes 0.512 and 0.01234
    // becomes 0.0123. The moment is not shown.
    EXPECT_EQ(xfoil_success_status(-5.0, {.alpha = -5.0, .cl = 0.5123, .cd = 0.01234, .cm = 0.0}),
              "XFOIL ok | alpha=-5.00 | CL=0.512 CD=0.0123");
    EXPECT_EQ(xfoil_success_status(4.0, {.alpha = 4.0, .cl = 0.55, .cd = 0.0, .cm = 0.0}),
              "XFOIL ok | alpha=4.00 | CL=0.550 CD=0.0000");
    EXPECT_EQ(xfoil_status_style(XfoilStatusKind::ok), "XfoilStatusOk.TLabel");
    EXPECT_EQ(xfoil_status_style(XfoilStatusKind::error), "XfoilStatusError.TLabel");
    EXPECT_EQ(xfoil_status_style(XfoilStatusKind::info), "XfoilStatusInfo.TLabel");
}

TEST(XfoilStatus, FailureStatusFollowsTheKindNotTheWords) {
    struct Case {
        XfoilFailure kind;
        const char* status;
    };
    // Three kinds share "Non converge": no valid rows, no convergence and a timeout. A missing
    // polar file gets the general text, the same one that errors of other types get below.
    for (const Case& c :
         {Case{XfoilFailure::executable_missing, "XFOIL non trovato"},
          Case{XfoilFailure::invalid_geometry, "Geometria non valida"},
          Case{XfoilFailure::no_valid_rows, "Non converge"}, Case{XfoilFailure::non_converged, "Non converge"},
          Case{XfoilFailure::timeout, "Non converge"}, Case{XfoilFailure::no_polar_file, "Errore XFOIL"}})
        EXPECT_EQ(xfoil_failure_status(XfoilError(c.kind)), c.status);
    // Words in a message decide nothing: a profile called "timeout" or a path to "xfoil.exe".
    EXPECT_EQ(xfoil_failure_status(std::runtime_error("Profile not found: timeout_non_converged")), "Errore XFOIL");
    EXPECT_EQ(xfoil_failure_status(OsError(2, "/x/xfoil.exe")), "Errore XFOIL");
    // A bad chord is a geometry problem too, but the exception is not an XfoilError, so it gets
    // the general text. The next check has the matching kind and gets the geometry text.
    EXPECT_EQ(xfoil_failure_status(std::invalid_argument("Chord must be greater than zero.")), "Errore XFOIL");
    EXPECT_EQ(xfoil_failure_status(XfoilError(XfoilFailure::invalid_geometry, "Geometry invalid for XFOIL.")),
              "Geometria non valida");
}

TEST(XfoilStatus, SourceBadge) {
    struct Case {
        const char* source;
        const char* text;
        const char* style;
    };
    // The name is trimmed and put in lower case before it is shown and matched, so "  XFOIL_LIVE"
    // with a trailing tab still gets the live style. A blank name shows as "-". Names other than
    // the live and database ones, such as "library", keep their text but take the fallback style.
    for (const Case& c :
         {Case{"xfoil_live", "xfoil_live", "AeroSourceLive.TLabel"},
          Case{"  XFOIL_LIVE \t", "xfoil_live", "AeroSourceLive.TLabel"},
          Case{"db_interpolated", "db_interpolated", "AeroSourceDb.TLabel"}, Case{"DB", "db", "AeroSourceDb.TLabel"},
          Case{"", "-", "AeroSourceFallback.TLabel"}, Case{"   ", "-", "AeroSourceFallback.TLabel"},
          Case{"-", "-", "AeroSourceFallback.TLabel"}, Case{"library", "library", "AeroSourceFallback.TLabel"},
          Case{"Fallback", "fallback", "AeroSourceFallback.TLabel"}}) {
        const auto badge = aero_source_badge(c.source);
        EXPECT_EQ(badge.text, c.text);
        EXPECT_EQ(badge.style, c.style);
    }
}

}  // namespace
}  // namespace fw
