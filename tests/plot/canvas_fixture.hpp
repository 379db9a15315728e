// A suite of tests on real Tk canvases: one interpreter for the suite, a fresh 700 x 355 toplevel
// for each test, and the figure canvas it shows, with readers of the canvas items.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "plot/figure_canvas.hpp"
#include "support/widget_finder.hpp"
#include "tk/tk.hpp"

namespace fw::plot::testing {

class CanvasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { interp_ = new tk::Interp(tk::Interp::create_with_tk()); }
    static void TearDownTestSuite() {
        interp_->shutdown();
        delete interp_;
        interp_ = nullptr;
    }
    void SetUp() override {
        window_ = interp_->root().create("toplevel");
        window_.geometry("700x355+0+0");
    }
    void TearDown() override {
        canvas_.reset();
        window_.destroy();
    }
    // A canvas for the figure, packed to fill the window and shown.
    FigureCanvas& show(Figure& figure) {
        canvas_ = std::make_unique<FigureCanvas>(window_, figure);
        canvas_->widget().pack({"-fill", "both", "-expand", true});
        fw::testing::wait_until(
            *interp_, [&] { return canvas_->widget().winfo_int("ismapped") == 1 && !canvas_->repaint_pending(); },
            std::chrono::seconds(5));
        interp_->update();
        return *canvas_;
    }
    const tk::Canvas& canvas() const { return canvas_->widget(); }
    std::vector<int> items(const char* tag) const { return canvas().find_withtag(tag); }
    std::string option(int item, const char* name) const { return canvas().itemcget(item, name).str(); }

    static inline tk::Interp* interp_ = nullptr;
    tk::Widget window_;
    std::unique_ptr<FigureCanvas> canvas_;
};

}  // namespace fw::plot::testing
