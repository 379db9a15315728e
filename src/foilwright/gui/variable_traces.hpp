// Write traces on variables that someone else owns, dropped when the holder goes, so no trace can
// call into an object that is gone.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "tk/variables.hpp"

namespace fw::gui {

class VariableTraces {
public:
    VariableTraces() = default;
    ~VariableTraces() {
        for (const auto& [var, id] : traces_) var->remove_trace(id);
    }
    VariableTraces(const VariableTraces&) = delete;
    VariableTraces& operator=(const VariableTraces&) = delete;

    // Runs `fn` after every write of `var`; the variable must outlive this object.
    void add(tk::Variable& var, std::function<void()> fn) {
        traces_.emplace_back(&var, var.trace_write(std::move(fn)));
    }

private:
    std::vector<std::pair<tk::Variable*, tk::TraceId>> traces_;
};

}  // namespace fw::gui
