/*
 * Starts programs as child processes for the end-to-end tests and returns their exit status with
 * everything they printed. ProgramFolder's constructor must first lay out the folders and copy the
 * executable; each run then passes stdin, stdout and stderr through files and reads the two
 * outputs back with slurp. One atomic counter numbers the capture files of both run and run_tool,
 * so two calls in the same process never share a name.
 */
#include "e2e_support.hpp"

#include "core/process.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>

namespace fw::testing {
namespace {

std::atomic<int> run_counter{0};

std::string current_test_name() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test GoogleTest returns null here, so the fixed text keeps the prefix
    // usable.
    return info ? std::string(info->test_suite_name()) + "." + info->name() : "no_test";
}

// The folder is named after the test, so a folder left by a crashed run says whose it was.
std::string scratch_prefix(const std::string& name) {
    std::string safe = "fw_cli_" + name + "_" + current_test_name();
    // Parameterized tests carry a slash in their names, which would otherwise split the folder
    // name into two path levels.
    for (char& c : safe)
        if (c == '/' || c == '.') c = '_';
    return safe;
}

}  // namespace

std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // A file that is empty or can't be opened inserts nothing, so the caller gets an empty string
    // and no exception.
    text << in.rdbuf();
    return text.str();
}

void write_text(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

ProgramFolder::ProgramFolder(const std::string& name) : scratch_(scratch_prefix(name)) {
    std::filesystem::create_directories(prog());
    std::filesystem::create_directories(work());
    std::filesystem::copy_file(FW_EXE, exe());
}

RunResult ProgramFolder::run(const std::vector<std::string>& args, const std::string& input,
                             const std::vector<std::pair<std::string, std::string>>& env) const {
    const std::string tag = std::to_string(run_counter++);
    // The capture folder sits beside work(), not in it, so the program's working folder holds no
    // files of the harness.
    const auto io = root() / ("io" + tag);
    std::filesystem::create_directories(io);
    write_text(io / "in", input);
    auto environment = env;
    // A caller's own DISPLAY suppresses the empty one, so the list never gets a second,
    // conflicting entry from here.
    if (std::none_of(env.begin(), env.end(), [](const auto& pair) { return pair.first == "DISPLAY"; }))
        environment.emplace_back("DISPLAY", "");
    std::vector<std::string> argv{exe().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    RunResult result;
    result.status = run_process(argv, SpawnOptions{.stdin_path = io / "in",
                                                   .stdout_path = io / "out",
                                                   .stderr_path = io / "err",
                                                   .working_dir = work(),
                                                   .extra_env = environment});
    result.out = slurp(io / "out");
    result.err = slurp(io / "err");
    std::filesystem::remove_all(io);
    return result;
}

RunResult run_tool(const std::vector<std::string>& argv, const std::filesystem::path& scratch) {
    const std::string tag = std::to_string(run_counter++);
    const auto out = scratch / ("tool_out" + tag);
    const auto err = scratch / ("tool_err" + tag);
    RunResult result;
    result.status = run_process(argv, SpawnOptions{.stdout_path = out, .stderr_path = err});
    result.out = slurp(out);
    result.err = slurp(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return result;
}

}  // namespace fw::testing
