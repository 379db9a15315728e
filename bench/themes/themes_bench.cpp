// Time of a theme switch's styling steps on a real Tk style database (run under a display):
// the base and named styles alone, with a window of themed widgets repainted after them, and the
// main window's theme application until it is repainted.
#include <benchmark/benchmark.h>

#include <string>

#include <filesystem>

#include "foilwright/gui/main_window/app.hpp"
#include "foilwright/gui/rules/theme_selection.hpp"
#include "foilwright/gui/theme/theme_styles.hpp"
#include "tk/tk.hpp"

namespace {

using fw::gui::ThemeColors;

struct Session {
    fw::tk::Interp interp = fw::tk::Interp::create_with_tk();
    fw::tk::Style style{interp};
    ThemeColors themes[2] = {fw::gui::theme_colors("dark"), fw::gui::theme_colors("light")};
};

Session& session() {
    static Session s;
    return s;
}

// A window with `count` rows of themed widgets of the kinds the windows use.
fw::tk::Widget themed_window(const fw::tk::Interp& interp, int count) {
    const fw::tk::Widget window = interp.root().create("toplevel");
    window.geometry("900x1000+0+0");
    const fw::tk::Widget frame = window.create("ttk::labelframe", {"-text", "Section", "-padding", 10});
    frame.pack({"-fill", "both", "-expand", 1});
    for (int row = 0; row < count; ++row) {
        frame.create("ttk::label", {"-text", "Caption", "-style", "Panel.TLabel"}).grid({"-row", row, "-column", 0});
        frame.create("ttk::entry", {"-width", 10}).grid({"-row", row, "-column", 1});
        frame.create("ttk::combobox", {"-width", 10, "-state", "readonly"}).grid({"-row", row, "-column", 2});
        frame.create("ttk::button", {"-text", "Button"}).grid({"-row", row, "-column", 3});
        frame.create("ttk::label", {"-text", "0.842", "-style", "KPIValue.TLabel"}).grid({"-row", row, "-column", 4});
    }
    interp.update();
    return window;
}

void styles_only(benchmark::State& state) {
    Session& s = session();
    int i = 0;
    for (auto _ : state) fw::gui::apply_theme_styles(s.interp, s.style, s.themes[i++ % 2]);
}
BENCHMARK(styles_only)->Unit(benchmark::kMillisecond);

// The switch until Tk has redrawn every widget of the window (range: rows of five widgets).
void styles_and_repaint(benchmark::State& state) {
    Session& s = session();
    const fw::tk::Widget window = themed_window(s.interp, static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        fw::gui::apply_theme_styles(s.interp, s.style, s.themes[i++ % 2]);
        s.interp.update_idletasks();
    }
    window.destroy();
    s.interp.update();
}
BENCHMARK(styles_and_repaint)->Arg(20)->Arg(60)->Unit(benchmark::kMillisecond);

// The main window's switch until everything is repainted (range: 1 with the advanced options,
// library browser and licences windows open, 0 with the main window alone).
void main_window_switch(benchmark::State& state) {
    fw::tk::RecordingDialogs dialogs;
    const auto folder = std::filesystem::temp_directory_path();
    fw::tk::Interp interp = fw::tk::Interp::create_with_tk();
    {
        fw::gui::App app(interp.root(), fw::gui::AppContext{.dialogs = dialogs,
                                                            .database_path = folder / "fw_bench_no_database.db",
                                                            .setup = {},
                                                            .program_folder = folder});
        if (state.range(0) == 1) {
            app.open_licences_window();
            app.open_library_browser();
            app.open_advanced_options();
        }
        interp.update();
        int i = 0;
        for (auto _ : state) {
            app.choose_theme(++i % 2 == 0 ? "Quarro Dark" : "Light");
            interp.update_idletasks();
        }
        interp.shutdown();
    }
}
BENCHMARK(main_window_switch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
