// The XFOIL row of the plot area: its button, coefficient-source badge, status line and progress bar,
// and the run the button starts.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/airfoil_db_sqlite.hpp"
#include "core/evaluation.hpp"
#include "core/evaluation_inputs.hpp"
#include "core/geometry.hpp"
#include "core/xfoil_inputs.hpp"
#include "core/xfoil_status.hpp"
#include "foilwright/gui/main_window/app_context.hpp"
#include "foilwright/gui/main_window/panel_links.hpp"
#include "tk/variables.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

// What the row reads from the rest of the main window and hands back to it.
struct XfoilRowLinks {
    FormLinks form;
    std::function<FlightInputTexts()> flight_inputs;
    // After the Reynolds step: a preset fluid's fields show the properties the run used.
    std::function<void(const FluidProperties&)> show_fluid_used;
    std::function<const ProfileGeometry&(const std::string&)> library_profile_geometry;
    // Throws when the profile has no readable stored polars.
    std::function<const PolarSet&(const std::string&)> library_polar_set;
    // The run's coefficients, in force in the estimate until an input changes.
    std::function<void(XfoilLiveResult)> store_result;
};

// What the XFOIL row shows of the coefficients on display and of the last run: the status line and
// the badge naming the coefficients' source. The flight estimate and the row's run both write it, so
// it stands before either; the row shows it while the row stands.
class XfoilFeedback {
public:
    explicit XfoilFeedback(const tk::Interp& interp);

    void set_xfoil_status(std::string_view text, XfoilStatusKind kind);
    // The badge naming the source of the coefficients on display.
    void set_aero_source_visual(std::string_view source);

private:
    friend class XfoilRowPanel;
    tk::StringVar status_;
    tk::StringVar status_style_;
    tk::StringVar aero_source_;
    tk::StringVar aero_source_style_;
};

class XfoilRowPanel {
public:
    // Builds the row in the grid rows below those `parent` holds: the button with its labels, which
    // show `feedback` (it must outlive the row), then the progress bar.
    XfoilRowPanel(const tk::Widget& parent, AppContext& context, XfoilFeedback& feedback, XfoilRowLinks links);

    XfoilRowPanel(const XfoilRowPanel&) = delete;
    XfoilRowPanel& operator=(const XfoilRowPanel&) = delete;

private:
    // The button's command.
    void run_xfoil_simulation();
    void set_xfoil_progress_ui(double elapsed_s, double timeout_s, std::string_view phase_label);
    void reset_xfoil_progress_ui();
    // The XFOIL executable in the program folder, provided without asking when it is missing.
    std::filesystem::path provide_xfoil();
    XfoilFlow xfoil_flow(const FormValues& values);

    AppContext& context_;
    XfoilFeedback& feedback_;
    XfoilRowLinks links_;
    tk::Widget button_;
    tk::Widget source_value_label_;
    tk::Widget status_label_;
    // Last, so they go first: the traces into this object, then the row and the bar in the parent's
    // grid with every command and binding into it.
    tk::OwnedWidget progress_;
    tk::OwnedWidget actions_;
    tk::VariableTraces feedback_styles_;
};

}  // namespace fw::gui
