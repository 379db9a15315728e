// The main window's flight estimate under Xvfb, on a real database file with stored polars: the
// read-outs, their marks, the fluid and unit choices, the entries' texts and the held XFOIL result.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/aero.hpp"
#include "core/airfoil_library.hpp"
#include "core/number_text.hpp"
#include "core/units.hpp"
#include "db_fixture.hpp"
#include "foilwright/gui/app.hpp"
#include "support/screenshot.hpp"
#include "support/test_support.hpp"
#include "tk/tk.hpp"

namespace fw::gui {
namespace {

// The polars of 'EVAL 1' (Reynolds numbers 100000, 200000, 400000; angles -4 to 8 in steps of 2)
// with an outline, so the window lists the profile.
constexpr const char* kEvalProfile =
    "INSERT INTO airfoils (name, title, family, n_points, is_valid_geometry, is_xfoil_compatible,"
    " exclude_from_final, x_json, y_json) VALUES ('EVAL 1', 'Evaluation section', 'Test', 5, 1, 1, 0,"
    " '[1.0, 0.5, 0.0, 0.5, 1.0]', '[0.0, 0.06, 0.0, -0.03, 0.0]');";

// With a chord of 125 mm, a custom fluid of 1000 kg/m^3 and 2^-10 Pa*s, a speed in m/s gives the
// Reynolds number 128000 times that speed, exactly.
constexpr double kReynoldsPerMs = 128000.0;

class FlightEstimateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::testing::internal::CaptureStderr();
        const auto db =
            fw::testing::make_db(dir_ / "airfoil.db", {"airfoil_db_core.sql", "evaluation_polars.sql"}, kEvalProfile);
        interp_ = tk::Interp::create_with_tk();
        app_ = std::make_unique<App>(
            interp_.root(),
            AppContext{.dialogs = dialogs_, .database_path = db, .setup = {}, .program_folder = dir_.path()});
        interp_.update();
    }
    void TearDown() override {
        interp_.shutdown();
        app_.reset();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }

    tk::Widget entry_of(const tk::StringVar& var) {
        for (const tk::Widget& w : app_->layout.aero_frame.children()) {
            std::string bound;
            try {
                bound = w.cget("-textvariable").str();
            } catch (const tk::TclError&) {}
            if (bound == var.name() && w.winfo("class").str() == "TEntry") return w;
        }
        return {};
    }
    // The whole text typed, then the key's release.
    void type(const tk::Widget& entry, const std::string& text) {
        entry.focus_force();
        entry.call({"delete", 0, "end"});
        entry.call({"insert", 0, text});
        entry.event_generate("<KeyRelease>");
    }
    void type_into(const tk::StringVar& var, const std::string& text) {
        const tk::Widget entry = entry_of(var);
        ASSERT_TRUE(entry) << var.name();
        type(entry, text);
    }
    void select(const tk::Combobox& combo, const std::string& value) {
        combo.set(value);
        combo.event_generate("<<ComboboxSelected>>");
    }
    // A choice in the advanced options window's unit lists: the variable first, then the handler.
    void choose_speed_unit(const std::string& unit) {
        app_->aero->speed_unit.set(unit);
        app_->on_speed_unit_changed();
    }
    void settle() { interp_.run_for(std::chrono::milliseconds(kPreviewDelayMs + 100)); }

    // 'EVAL 1' in a custom fluid with a chord of 125 mm at a speed in m/s.
    void library_profile_at(const std::string& speed_ms, const std::string& angle) {
        choose_speed_unit("m/s");
        select(app_->layout.fluid_combo, "custom");
        type_into(app_->aero->density, "1000");
        type_into(app_->aero->viscosity, "0.0009765625");
        app_->form->chord.set("125");
        app_->form->angle.set(angle);
        type_into(app_->aero->velocity, speed_ms);
        app_->form->library_profile.set("EVAL 1");
        app_->set_source_library();
        settle();
    }

    // The canvas items drawn in a colour (line or fill).
    std::size_t items_in(const std::string& colour) {
        app_->plot->canvas->draw();
        const tk::Canvas& canvas = app_->plot->canvas->widget();
        std::size_t count = 0;
        for (int id : canvas.find_withtag("all")) count += canvas.itemcget(id, "-fill").str() == colour ? 1 : 0;
        return count;
    }

    std::vector<std::string> force_readouts() const {
        const EvaluationState& a = *app_->aero;
        return {a.lift_out.get(), a.drag_out.get(), a.ld_out.get(), a.cm_x_out.get()};
    }

    fw::testing::ScopedTempDir dir_{"fw_flight_estimate"};
    tk::RecordingDialogs dialogs_;
    tk::Interp interp_;
    std::unique_ptr<App> app_;
};

TEST_F(FlightEstimateTest, StoredPolarPointsShowTheirStoredValues) {
    struct Case {
        const char* speed_ms;
        const char* angle;
        const char* reynolds;
        const char* cl;
        const char* cd;
        const char* cm;
    };
    for (const Case& c : {
             Case{"1.5625", "2", "2.000e+05", "0.5200", "0.0101", "-0.0550"},
             Case{"3.125", "4", "4.000e+05", "0.7700", "0.0146", "-0.0580"},
             Case{"0.78125", "-4", "1.000e+05", "-0.1900", "0.0154", "-0.0500"},
             Case{"0.78125", "8", "1.000e+05", "1.1300", "0.0346", "-0.0500"},
         }) {
        library_profile_at(c.speed_ms, c.angle);
        const EvaluationState& a = *app_->aero;
        EXPECT_EQ(a.reynolds_out.get(), c.reynolds) << c.speed_ms;
        EXPECT_EQ(a.cl_out.get(), c.cl) << c.speed_ms << " at " << c.angle;
        EXPECT_EQ(a.cd_out.get(), c.cd);
        EXPECT_EQ(a.cm_out.get(), c.cm);
        EXPECT_EQ(app_->xfoil->aero_source.get(), "db_interpolated");
        EXPECT_EQ(app_->xfoil->source_value_label.cget("-style").str(), "AeroSourceDb.TLabel");
        EXPECT_EQ(app_->preview->header_status.get().find("aero ND"), std::string::npos);
    }
    // 2 degrees at Reynolds number 200000: 1220.703125 Pa on 0.025 m^2.
    const EvaluationState& a = *app_->aero;
    library_profile_at("1.5625", "2");
    EXPECT_EQ(force_readouts(), (std::vector<std::string>{"~1.6", "~0.0", "51.485", "-0.0550 | 35.6% c"}));
    EXPECT_EQ(a.lift_label.get(), "Lift [kg]");
    // The arrows' scale: the largest forces over 0 to 90 degrees, held at the last stored angle.
    ASSERT_TRUE(a.force_references);
    EXPECT_DOUBLE_EQ(a.force_references->lift, 1220.703125 * 0.025 * 1.18);
    EXPECT_DOUBLE_EQ(a.force_references->drag, 1220.703125 * 0.025 * 0.0341);
}

TEST_F(FlightEstimateTest, BeyondTheLimitsTheForcesShowND) {
    const std::vector<std::string> nd(4, "ND");
    // Three times the last Reynolds number is still an estimate; four times is not.
    library_profile_at(repr(3 * 400000.0 / kReynoldsPerMs), "2");
    EXPECT_EQ(app_->aero->reynolds_out.get(), "1.200e+06");
    EXPECT_NE(force_readouts(), nd);
    library_profile_at(repr(4 * 400000.0 / kReynoldsPerMs), "2");
    EXPECT_EQ(app_->aero->cl_out.get(), "0.5500");  // the last stored polar, held
    EXPECT_EQ(force_readouts(), nd);
    EXPECT_TRUE(app_->preview->header_status.get().ends_with(" | aero ND"));
    // Two angle steps past the last stored angle is the edge; 20 degrees is beyond it.
    library_profile_at("1.5625", "12");
    EXPECT_NE(force_readouts(), nd);
    library_profile_at("1.5625", "20");
    EXPECT_EQ(app_->aero->cl_out.get(), "1.1800");
    EXPECT_EQ(force_readouts(), nd);
    // The limits follow their entries: a wider angle limit takes the ND mark away.
    app_->form->nd_alpha_steps.set("10");
    app_->on_nd_limits_changed(LimitEdit::typing);
    settle();
    EXPECT_NE(force_readouts(), nd);
}

TEST_F(FlightEstimateTest, NacaSectionsShowTheModel) {
    // Water at 20 C, 50 km/h, chord 0.1 m, angle 0.
    const FluidProperties water = compute_fluid_properties("water", 20.0);
    const double reynolds = compute_reynolds(50.0 / 3.6, 0.1, water.density, water.viscosity);
    const AirfoilParameters params = get_airfoil_parameters("2412", reynolds, true, {});
    const LiftDragCoefficients model = compute_cl_cd(0.0, params);
    const EvaluationState& a = *app_->aero;
    EXPECT_EQ(a.reynolds_out.get(), "1.384e+06");
    EXPECT_EQ(a.cl_out.get(), format_fixed(model.cl, 4));
    EXPECT_EQ(a.cd_out.get(), format_fixed(model.cd, 4));
    EXPECT_EQ(a.cm_out.get(), "0.0000");
    EXPECT_EQ(app_->xfoil->aero_source.get(), params.source);
    EXPECT_EQ(app_->xfoil->source_value_label.cget("-style").str(), "AeroSourceFallback.TLabel");
    EXPECT_EQ(a.density.get(), "998.234");
    EXPECT_EQ(a.viscosity.get(), "0.00100175");
    EXPECT_TRUE(a.lift_out.get().starts_with("~"));
    // The 2-D view draws the estimate's lift arrow; without an estimate there is none.
    const std::string lift_colour = app_->theme.colors.lift;
    EXPECT_GT(items_in(lift_colour), 0U);
    type_into(app_->aero->velocity, "0");
    settle();
    EXPECT_EQ(a.cl_out.get(), "-");
    EXPECT_EQ(items_in(lift_colour), 0U);
    type_into(app_->aero->velocity, "50");
    settle();
    // Mirrored about the X axis the lift turns to downforce, and the label keeps the word while
    // a curved section has no estimate.
    app_->form->mirror_x.set(true);
    app_->on_transform_toggle_changed();
    EXPECT_EQ(a.cl_out.get(), format_fixed(-model.cl, 4));
    EXPECT_EQ(a.lift_label.get(), "Downforce [kg]");
    EXPECT_TRUE(a.lift_out.get().starts_with("~-"));
    select(app_->layout.mode_combo, "Curved profile (radius)");
    EXPECT_EQ(a.cl_out.get(), "-");
    EXPECT_EQ(a.lift_label.get(), "Downforce [kg]");
    EXPECT_EQ(app_->xfoil->aero_source.get(), "-");
    EXPECT_FALSE(a.result);
    // A failed preview keeps no estimate either.
    select(app_->layout.mode_combo, "Flat profile");
    ASSERT_TRUE(a.result);
    app_->form->chord.set("0");
    settle();
    EXPECT_FALSE(a.result);
    EXPECT_FALSE(a.force_references);
}

TEST_F(FlightEstimateTest, ForcesBeyondTheNumberRangeAreNoEstimateAndTheSectionStillDraws) {
    const EvaluationState& a = *app_->aero;
    const std::string outline_colour = app_->theme.colors.accent;
    for (const char* speed : {"1e200", "1e306"}) {
        type_into(app_->aero->velocity, speed);
        settle();
        EXPECT_FALSE(a.result) << speed;
        for (const tk::StringVar* out :
             {&a.reynolds_out, &a.cl_out, &a.cd_out, &a.cm_out, &a.cm_x_out, &a.lift_out, &a.drag_out, &a.ld_out}) {
            EXPECT_EQ(out->get(), "-") << speed << ": " << out->name();
        }
        EXPECT_EQ(app_->xfoil->aero_source.get(), "-");
        EXPECT_EQ(items_in(app_->theme.colors.lift), 0U);
        EXPECT_EQ(items_in(app_->theme.colors.drag), 0U);
        EXPECT_GT(items_in(outline_colour), 0U) << speed;
        EXPECT_FALSE(app_->preview->last_pts_text.empty());
    }
    type_into(app_->aero->velocity, "50");
    settle();
    EXPECT_TRUE(a.result);
    EXPECT_GT(items_in(app_->theme.colors.lift), 0U);
    // An angle far beyond any polar: the drag is no number, and the section still draws.
    app_->form->angle.set("1e308");
    settle();
    EXPECT_FALSE(a.result);
    EXPECT_EQ(a.cd_out.get(), "-");
    EXPECT_NE(app_->preview->header_status.get(), "Check the current inputs");
    EXPECT_GT(items_in(outline_colour), 0U);
}

TEST_F(FlightEstimateTest, FluidAndUnitChangesUpdateTheReadouts) {
    const EvaluationState& a = *app_->aero;
    const std::string lift_in_kg = a.lift_out.get();
    select(app_->layout.fluid_combo, "air");
    EXPECT_EQ(a.density.get(), "1.20412");
    EXPECT_EQ(a.viscosity.get(), "1.81341e-05");
    EXPECT_EQ(a.reynolds_out.get(), "9.222e+04");  // at once: a fluid choice previews without delay

    select(app_->layout.fluid_combo, "water");
    app_->aero->force_unit.set("N");
    app_->on_force_unit_changed();
    EXPECT_EQ(a.unit_preset.get(), "Custom");
    EXPECT_EQ(a.lift_label.get(), "Lift [N]");
    settle();
    const double lift_n = a.result.value().lift;
    EXPECT_EQ(a.lift_out.get(), "~" + format_fixed(lift_n, 0));
    EXPECT_EQ(lift_in_kg, "~" + format_fixed(force_from_newton(lift_n, "kg"), 1));

    // A preset keeps the physical speed and names its units.
    app_->aero->unit_preset.set("Imperial");
    app_->on_unit_preset_changed();
    EXPECT_EQ(a.velocity.get(), "31.07");
    EXPECT_EQ(a.velocity_label.get(), "Velocity [mph]");
    EXPECT_EQ(a.drag_label.get(), "Drag [lb]");
    settle();
    EXPECT_EQ(a.reynolds_out.get(), "1.384e+06");
    EXPECT_EQ(app_->layout.velocity_scale.cget("-to").str(), "190.0");
}

TEST_F(FlightEstimateTest, AUnitChangeNeverClampsTheSpeed) {
    type_into(app_->aero->velocity, "300");
    choose_speed_unit("kn");
    EXPECT_EQ(app_->aero->velocity.get(), "161.99");
    settle();
    interp_.update();
    EXPECT_EQ(app_->aero->velocity.get(), "161.99");
    EXPECT_EQ(app_->layout.velocity_scale.cget("-to").str(), "160.0");
    EXPECT_EQ(app_->aero->velocity_label.get(), "Velocity [kn]");
    // A finer step does not round the text either.
    choose_speed_unit("m/s");
    settle();
    EXPECT_EQ(app_->aero->velocity.get(), "83.33");
    EXPECT_EQ(app_->layout.velocity_scale.cget("-resolution").str(), "0.1");
    choose_speed_unit("km/h");
    settle();
    EXPECT_EQ(app_->aero->velocity.get(), "299.99");
}

TEST_F(FlightEstimateTest, TheTemperatureIsNormalisedOnlyWhenTheEntryIsLeft) {
    const EvaluationState& a = *app_->aero;
    const tk::Widget entry = app_->layout.temperature_entry;
    for (const char* typed : {"4", "45", "2.", "-", ""}) {
        type(entry, typed);
        EXPECT_EQ(a.temperature_c.get(), typed);
    }
    type(entry, "45");
    EXPECT_EQ(a.density.get(), "992.247");  // the fields follow the clamped value at once
    entry.event_generate("<FocusOut>");
    EXPECT_EQ(a.temperature_c.get(), "40");
    type(entry, "2.");
    entry.event_generate("<Return>");
    EXPECT_EQ(a.temperature_c.get(), "2");
    type(entry, "");
    entry.event_generate("<FocusOut>");
    EXPECT_EQ(a.temperature_c.get(), "20");
    // The extrapolation limits' entries work alike.
    app_->form->nd_re_limit.set("0.5");
    app_->on_nd_limits_changed(LimitEdit::typing);
    EXPECT_EQ(app_->form->nd_re_limit.get(), "0.5");
    EXPECT_EQ(a.limits.re_extrapolation_limit, 1.0);
    app_->on_nd_limits_changed(LimitEdit::commit);
    EXPECT_EQ(app_->form->nd_re_limit.get(), "1");
}

TEST_F(FlightEstimateTest, AnXfoilResultHoldsUntilAValueChanges) {
    const FormValues values = app_->get_values();
    const double reynolds = app_->compute_aero_results(values).reynolds;
    app_->store_xfoil_override(
        XfoilLiveResult{build_aero_signature(values, reynolds, values.angle_deg), 0.7, 0.008, -0.05});
    app_->xfoil->status.set("XFOIL done");
    app_->update_preview();
    const EvaluationState& a = *app_->aero;
    EXPECT_EQ(a.cl_out.get(), "0.7000");
    EXPECT_FALSE(a.lift_out.get().starts_with("~"));
    EXPECT_EQ(app_->xfoil->aero_source.get(), "xfoil_live");
    EXPECT_EQ(app_->xfoil->source_value_label.cget("-style").str(), "AeroSourceLive.TLabel");

    // Keys and texts that change no value keep it.
    const tk::Widget velocity = entry_of(a.velocity);
    velocity.focus_force();
    for (const char* key : {"Left", "Shift_L", "Tab"}) velocity.event_generate("<KeyRelease>", {"-keysym", key});
    type(app_->layout.temperature_entry, "20.0");
    app_->layout.temperature_entry.event_generate("<FocusOut>");
    select(app_->layout.fluid_combo, "water");
    settle();
    ASSERT_NE(a.xfoil_live_result.get(), nullptr);
    EXPECT_EQ(a.cl_out.get(), "0.7000");
    EXPECT_EQ(app_->xfoil->status.get(), "XFOIL done");

    type(velocity, "40");
    EXPECT_EQ(a.xfoil_live_result.get(), nullptr);
    EXPECT_EQ(app_->xfoil->status.get(), "XFOIL override cleared (input changed)");
    settle();
    EXPECT_NE(a.cl_out.get(), "0.7000");
}

TEST_F(FlightEstimateTest, ScreenshotWithTheReadoutsFilled) {
    library_profile_at("1.5625", "2");
    app_->initialize_pane_layout();
    interp_.update();
    ASSERT_EQ(app_->aero->cl_out.get(), "0.5200");
    fw::testing::save_screenshot("flight_estimate", dir_.path());
}

}  // namespace
}  // namespace fw::gui
