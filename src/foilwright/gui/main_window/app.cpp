// The main window's construction: its size and icon, the page with its two columns and their
// dividers, the panels in the order they are built, each wired to the rest through its links, and
// the form's reading.
#include "foilwright/gui/main_window/app.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/defaults.hpp"
#include "core/geometry.hpp"
#include "core/text.hpp"
#include "foilwright/gui/rules/form_rules.hpp"
#include "foilwright/gui/widgets/widget_builders.hpp"
#include "tk/scrolling_page.hpp"

namespace fw::gui {
namespace {

// Builds the window once, top to bottom, in the constructor: theme and size first, then the page
// and its columns, then the panels. The panels do not hold one another; they get lambdas that go
// back through App, so a panel can call one that is built after it, provided the call comes after
// the build. Form, library, polar cache and theme state are App members that the panels share. The
// first preview is drawn before the constructor returns, while the dividers wait for the toolkit's
// first idle moment.
constexpr double kPlotPaneShare = 0.66;

}  // namespace

// Members are initialised in their declaration order. library_polars_ is absent from this list
// because its initialiser in the class takes library_.db(), so library_ has to stay declared above
// it; likewise theme_ has to stay above licences_, which subscribes to theme_.changes.
App::App(tk::Widget root, AppContext context_in)
    : root_(std::move(root)),
      context_(std::move(context_in)),
      theme_(root_.interp()),
      library_(context_.database_path),
      form_(root_.interp()),
      xfoil_feedback_(root_.interp()),
      update_job_(root_.interp()),
      pane_layout_job_(root_.interp()),
      licences_(root_, context_.program_folder, theme_.changes) {
    root_.title("Foilwright");
    set_window_icon();
    // Runs before any widget is made, because build_page and the plot, read-out and link builders
    // copy or use theme_.colors. App is not yet subscribed to the changes, so this first
    // notification does not reach recolour, whose canvas and link do not exist yet.
    apply_theme(std::string(GUI_DEFAULTS.theme));
    configure_initial_window_size();

    const tk::Widget page = build_page();
    // The header band's place, above the columns; the read-outs fill it.
    const tk::Widget header_band = page.create("ttk::frame");
    header_band.pack({"-fill", "x", "-pady", pad(0, 6)});
    build_columns(page);
    section_ = make_section_panel();
    // The output column's lower pane before the flight panel, which builds its forces frame into it.
    const tk::Widget bottom_frame = build_plot_area();
    flight_ = make_flight_panel(bottom_frame);
    // Needs plot_panel_, since the row is built into that panel's frame, so it has to follow
    // build_plot_area.
    xfoil_row_ = make_xfoil_row();
    readouts_ = std::make_unique<PreviewReadouts>(header_band, bottom_frame, theme_.colors, theme_.changes);
    export_panel_ = make_export_panel();
    build_licences_link();
    build_footer();
    std::vector<tk::Widget> own_wheel = readouts_->wheel_widgets();
    // The plot zooms by the wheel.
    own_wheel.push_back(plot_panel_->canvas().widget());
    page_.claim_wheel_and_traversal(own_wheel);
    // Subscribed only now that the page canvas and the licences link exist, as recolour configures
    // both. They were created in the current colours and need no first call.
    theme_subscription_ = theme_.changes.subscribe([this](const ThemeColors& c) { recolour(c); });

    pane_layout_job_.start_idle([this] { initialize_pane_layout(); });
    // Called directly, not through the timer. It uses section_, flight_, readouts_ and
    // plot_panel_, so it has to stay after all four are made.
    update_preview();
}

void App::set_window_icon() {
    // A missing or unreadable icon leaves the toolkit's own.
    root_.set_icon_photo(window_icon_path(context_.program_folder));
}

void App::configure_initial_window_size() {
    root_.update_idletasks();
    const WindowPlacement placement =
        initial_window_placement(root_.winfo_int("screenwidth"), root_.winfo_int("screenheight"));
    root_.geometry(placement.geometry());
    root_.minsize(kMinWindowWidth, kMinWindowHeight);
}

// Each call gives a new set of the same three callbacks. form_values throws when a field does not
// read; schedule_update waits for a burst of changes to end, while update_preview draws before it
// returns.
FormLinks App::form_links() {
    return {.form_values = [this] { return get_values(); },
            .schedule_update = [this] { schedule_update(); },
            .update_preview = [this] { update_preview(); }};
}

tk::Widget App::build_page() {
    const tk::Widget shell = root_.create("ttk::frame", {"-padding", 0});
    shell_ = tk::OwnedWidget(shell);
    shell.pack({"-fill", "both", "-expand", true});
    page_ = tk::ScrollingPage(shell, theme_.colors.bg, {"-padding", 8});
    return page_.page();
}

void App::build_columns(const tk::Widget& page) {
    columns_ = tk::PanedWindow::create(page, {"-orient", "horizontal"});
    columns_.pack({"-fill", "both", "-expand", true});
    input_column_ = columns_.create("ttk::frame", {"-padding", tk::Obj::list(tk::Args{0, 0, 8, 0})});
    output_column_ = columns_.create("ttk::frame");
    // The weights give extra width to the output column alone; keep_input_share then moves the
    // divider back to the remembered share.
    columns_.add(input_column_, 0);
    columns_.add(output_column_, 1);
    // Both columns keep their share of a resized window, so both stay readable down to the
    // window's smallest size; a drag of the divider sets the share.
    columns_.bind("<Configure>", [this](tk::Event& e) { keep_input_share(e.width); });
    // The share is read once, at the end of a drag. A click without a drag only reads the same
    // position again.
    columns_.bind("<ButtonRelease-1>", [this](tk::Event&) { remember_input_share(); });
}

std::unique_ptr<SectionPanel> App::make_section_panel() {
    SectionLinks links{
        .form = form_links(),
        .on_geometry_link_changed = [this] { on_geometry_link_changed(); },
        .open_library_browser = [this] { open_library_browser(); },
    };
    return std::make_unique<SectionPanel>(input_column_, form_, library_, theme_, std::move(links));
}

// Span and chord go to the panel as raw text, read at the moment of the call, so a field that does
// not parse throws nothing here, as it would through form_values.
std::unique_ptr<FlightPanel> App::make_flight_panel(const tk::Widget& forces_parent) {
    return std::make_unique<FlightPanel>(
        input_column_, forces_parent, theme_,
        FlightLinks{
            .form = form_links(),
            .span_text = [this] { return form_.span.get(); },
            .chord_text = [this] { return form_.chord.get(); },
            .library_polars = library_polars_,
            .set_xfoil_status = [this](std::string_view text,
                                       XfoilStatusKind kind) { xfoil_feedback_.set_xfoil_status(text, kind); },
            .set_aero_source_visual =
                [this](std::string_view source) { xfoil_feedback_.set_aero_source_visual(source); },
        });
}

std::unique_ptr<ExportPanel> App::make_export_panel() {
    return std::make_unique<ExportPanel>(
        input_column_, context_, form_,
        ExportLinks{
            .form = form_links(),
            .profile_xy = [this](const FormValues& values) { return generate_profile_xy(values); },
            .fresh_preview_text =
                [this] {
                    // Cancelling the waiting preview first avoids drawing the same form a second
                    // time when the timer fires. The direct update then makes the returned text
                    // match the form as it stands now, including a change made less than
                    // kPreviewDelayMs ago.
                    update_job_.cancel();
                    update_preview();
                    return readouts_->points_text();
                },
            .open_advanced_options = [this] { open_advanced_options(); },
        });
}

tk::Widget App::build_plot_area() {
    output_panes_ = tk::PanedWindow::create(output_column_, {"-orient", "vertical"});
    output_panes_.pack({"-fill", "both", "-expand", true});
    plot_panel_ =
        std::make_unique<PlotPanel>(output_panes_, theme_.colors, theme_.changes, *context_.facilities, form_links());
    const tk::Widget bottom_frame = output_panes_.create("ttk::frame");
    // Weights 4 and 1 share out added height: of 100 more pixels, 80 go to the plot and 20 to the
    // lower pane.
    output_panes_.add(plot_panel_->frame(), 4);
    output_panes_.add(bottom_frame, 1);
    return bottom_frame;
}

// The two library callbacks spell out their reference return types; with a deduced type each call
// would return a copy of the geometry or the polar set.
std::unique_ptr<XfoilRowPanel> App::make_xfoil_row() {
    return std::make_unique<XfoilRowPanel>(
        plot_panel_->frame(), context_, xfoil_feedback_,
        XfoilRowLinks{
            .form = form_links(),
            .flight_inputs = [this] { return flight_->flight_input_texts(); },
            .show_fluid_used = [this](const FluidProperties& fluid) { flight_->show_fluid_used(fluid); },
            .library_profile_geometry = [this](const std::string& name) -> const ProfileGeometry& {
                // A previewed profile comes from the cache, not the database.
                return library_.geometry(name);
            },
            .library_polar_set = [this](const std::string& name) -> const PolarSet& {
                // This is the same cache the flight panel is given, so polars that one of them has
                // read are there for the other.
                return library_polars_.cache.get_library_polar_set(name);
            },
            .store_result = [this](XfoilLiveResult result) { flight_->store_xfoil_override(std::move(result)); },
        });
}

void App::initialize_pane_layout() {
    // Cosmetic: when Tk refuses, the panes keep the sizes the toolkit gave them; a fault passes on.
    try {
        // Lets the toolkit finish its pending layout, so that the widths and heights read below
        // are the real ones.
        root_.update_idletasks();
        const int total_width = std::max(columns_.winfo_int("width"), 2);
        columns_.set_sash_position(0, total_width / 2);
        // Takes the share from where the divider really stands. If placing it throws, the share
        // stays empty and keep_input_share does nothing until the user releases the mouse on the
        // divider.
        remember_input_share();
        const int total_height = std::max(output_panes_.winfo_int("height"), 2);
        // The product is cut to whole pixels: a height of 901 gives 594.66 and puts the divider at
        // 594.
        output_panes_.set_sash_position(0, static_cast<int>(total_height * kPlotPaneShare));
    } catch (const std::runtime_error&) {}
}

void App::remember_input_share() {
    // The lower bound of 2 keeps the divisor below from being zero. A divider at 480 in a width of
    // 1200 gives a share of 0.4.
    columns_width_ = std::max(columns_.winfo_int("width"), 2);
    input_share_ = columns_.sash_position(0) / static_cast<double>(columns_width_);
}

void App::keep_input_share(int columns_width) {
    // A change of height, or a resize before the first placement, leaves the divider where it is.
    if (!input_share_ || columns_width == columns_width_) return;
    columns_width_ = columns_width;
    // The share itself is never rounded, so repeated resizes do not drift: 0.4 of 1001 is placed
    // at 400, and 0.4 of 1500 is again exactly 600.
    columns_.set_sash_position(0, static_cast<int>(std::lround(*input_share_ * columns_width)));
}

void App::on_geometry_link_changed() {
    // The flight inputs are brought up to date first, because schedule_update at once checks
    // whether a held XFOIL result still fits them.
    flight_->sync_aero_inputs_from_geometry();
    schedule_update();
}

// Gathers the raw texts and leaves all parsing to read_form_values. The profile name comes from
// the section panel and not from form_, so this cannot be called before section_ is made.
FormValues App::get_values() const {
    return read_form_values(FormTexts{
        .source_kind = form_.source_kind.get(),
        .mode = form_.mode.get(),
        .code = form_.code.get(),
        .chord_mm = form_.chord.get(),
        .span_mm = form_.span.get(),
        .n_side = form_.n_side.get(),
        .angle_deg = form_.angle.get(),
        .decimals = form_.decimals.get(),
        .radius_mm = form_.radius.get(),
        .curvature_dir = form_.curvature_dir.get(),
        .library_profile_name = section_->get_selected_library_profile_name(),
        .mirror_x = form_.mirror_x.get(),
        .mirror_y = form_.mirror_y.get(),
    });
}

}  // namespace fw::gui
