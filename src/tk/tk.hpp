// The whole Tk binding layer in one include.
#pragma once

#include "tk/canvas.hpp"
#include "tk/controls.hpp"
#include "tk/dialogs.hpp"
#include "tk/fonts.hpp"
#include "tk/interp.hpp"
#include "tk/main_tk.hpp"
#include "tk/obj.hpp"
#include "tk/scrolling_page.hpp"
#include "tk/style.hpp"
#include "tk/timer.hpp"
#include "tk/variables.hpp"
#include "tk/widget.hpp"
