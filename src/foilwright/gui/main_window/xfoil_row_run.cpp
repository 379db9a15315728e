// The XFOIL row's button: one XFOIL run for the current flat section, its result held as the live
// coefficients until an input changes.
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/errors.hpp"
#include "core/process_signals.hpp"
#include "core/xfoil_error.hpp"
#include "core/xfoil_inputs.hpp"
#include "core/xfoil_run.hpp"
#include "core/xfoil_section.hpp"
#include "core/xfoil_status.hpp"
#include "foilwright/gui/main_window/xfoil_row_panel.hpp"
#include "tk/setup_prompt_tk.hpp"

namespace fw::gui {
namespace {

// A failure's words for the user; a file-system error's as the program words its other ones.
std::string reason_of(const std::exception& failure) {
    if (const auto* error = dynamic_cast<const std::filesystem::filesystem_error*>(&failure))
        return OsError(error->code().value(), error->path1()).what();
    return failure.what();
}

}  // namespace

std::filesystem::path XfoilRowPanel::provide_xfoil() {
    SetupSettings settings = context_.setup;
    settings.repo_root = context_.program_folder;
    std::filesystem::path path = settings.xfoil_exe_path();
    if (!std::filesystem::exists(path)) {
        // Provided without asking; its failures show in the program's own message boxes.
        settings.window_prompter =
            std::make_shared<DialogsPrompter>([this]() -> tk::Dialogs& { return context_.dialogs; });
        try {
            const AssetResults provided = ensure_runtime_assets(
                AssetOptions{.include_airfoil_db = false, .include_xfoil = true, .assume_yes = true}, settings);
            if (provided.xfoil) path = *provided.xfoil;
        } catch (const std::exception& failure) {
            // The failures it does not report itself (its folder, the copy into it, the pruning) as well.
            show_error("Install failed", "Unable to install XFOIL.\n\n" + reason_of(failure), settings);
        }
    }
    if (!std::filesystem::exists(path)) throw XfoilError(XfoilFailure::executable_missing);
    return path;
}

XfoilFlow XfoilRowPanel::xfoil_flow(const FormValues& values) {
    if (values.source_kind != SectionSource::library) return {};
    try {
        return xfoil_flow_of(links_.library_polar_set(values.library_profile_name.value_or("")));
    } catch (const std::exception&) {
        // No stored polars (or no readable ones): XFOIL's defaults, without a word.
        return {};
    }
}

void XfoilRowPanel::run_xfoil_simulation() {
    feedback_.set_xfoil_status(kXfoilRunningStatus, XfoilStatusKind::info);
    reset_xfoil_progress_ui();
    try {
        const FormValues values = links_.form.form_values();
        const double alpha = xfoil_analysis_angle(values);
        const auto [reynolds, fluid] = xfoil_reynolds(read_flight_inputs(links_.flight_inputs()), values.chord);
        // Written before any later step can fail, so they stay whatever the run's end.
        links_.show_fluid_used(fluid);
        // Provided before the section is built, so a missing XFOIL is told first.
        const std::filesystem::path xfoil_path = provide_xfoil();
        const XfoilRunInputs inputs{
            .section = xfoil_section_points(values,
                                            [this](const std::string& name) {
                                                // A previewed profile comes from the cache, not the database.
                                                const ProfileGeometry& outline = links_.library_profile_geometry(name);
                                                return ProfileXy{outline.x, outline.y};
                                            }),
            .reynolds = reynolds,
            .alpha_deg = alpha,
            .flow = xfoil_flow(values),
            .xfoil_path = xfoil_path,
        };
        XfoilRunSettings settings;
        if (const auto preload = context_.program_folder / kXfoilPreloadFileName; std::filesystem::exists(preload))
            settings.preload_library = preload;
        const PolarRow sample = run_xfoil(inputs, settings, [this](const XfoilProgress& progress) {
            // Nobody is left to show the result to: end the run, which stops XFOIL and clears up.
            if (!button_.exists()) throw std::runtime_error("The window was closed during the XFOIL run.");
            set_xfoil_progress_ui(progress.elapsed_s, progress.timeout_s, xfoil_phase_label(progress.phase));
        });
        links_.store_result(xfoil_live_result(build_aero_signature(values, reynolds, alpha), sample));
        feedback_.set_xfoil_status(xfoil_success_status(alpha, sample), XfoilStatusKind::ok);
        links_.form.update_preview();
    } catch (const TerminationRequest& request) {
        // The run has ended as a closed window ends it; the program goes as the signal asked.
        exit_for(request);
    } catch (const std::exception& failure) {
        // The failure's own words are shown nowhere: the status line names its kind.
        feedback_.set_xfoil_status(xfoil_failure_status(failure), XfoilStatusKind::error);
    }
    // Clicks and keys made while the run kept the window busy would start runs of their own.
    if (button_.exists()) button_.interp().discard_pending_input();
    reset_xfoil_progress_ui();
}

}  // namespace fw::gui
