// Runs the built executable from a copy in a scratch program folder, so its "database" and
// "xfoil" folders appear there and nothing outside the scratch folder is touched.
#pragma once

#include "support/test_support.hpp"

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fw::testing {

struct RunResult {
    int status = -1;  // exit code, or minus the signal
    std::string out;
    std::string err;
};

class ProgramFolder {
public:
    // A fresh scratch folder named after the test and the process: prog/ holds the executable,
    // work/ is the working folder of each run.
    explicit ProgramFolder(const std::string& name);

    const std::filesystem::path& root() const { return scratch_.path(); }
    std::filesystem::path prog() const { return root() / "prog"; }
    std::filesystem::path work() const { return root() / "work"; }
    std::filesystem::path exe() const { return prog() / "foilwright"; }

    // Runs the copy with these arguments; stdin holds `input`. No display unless `env` sets one.
    RunResult run(const std::vector<std::string>& args, const std::string& input = {},
                  const std::vector<std::pair<std::string, std::string>>& env = {}) const;

private:
    ScopedTempDir scratch_;
};

std::string slurp(const std::filesystem::path& file);
void write_text(const std::filesystem::path& file, const std::string& text);
// Runs a helper program and returns its standard output and status.
RunResult run_tool(const std::vector<std::string>& argv, const std::filesystem::path& scratch);

}  // namespace fw::testing
