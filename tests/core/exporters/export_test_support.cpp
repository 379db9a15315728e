/*
 * Gives the exporter tests a folder of their own, plain file access, a run of an outside program
 * and a set of sections to write. SetUp makes the folder before each test body and TearDown
 * deletes it with its contents. run_and_capture puts its two scratch files into a folder the
 * caller names and removes them again, so that a later look at entries() does not find them.
 */
#include "export_test_support.hpp"

#include "core/process.hpp"

#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <sstream>

namespace fw::test {

namespace fs = std::filesystem;

void ExportFolderTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test programs running side by side apart. Names of parameterised tests
    // contain slashes, so the path can have several levels, which is why create_directories is
    // used below.
    dir_ = fs::temp_directory_path() /
           ("fw_exporters_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
}

void ExportFolderTest::TearDown() {
    fs::remove_all(dir_);
}

std::vector<std::string> ExportFolderTest::entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    // A directory iterator gives no fixed order; sorting lets tests compare the list element by
    // element.
    std::sort(names.begin(), names.end());
    return names;
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_text(const fs::path& path, const std::string& text) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the function returns.
    std::ofstream(path, std::ios::binary) << text;
}

std::string run_and_capture(const std::vector<std::string>& argv, const fs::path& scratch) {
    const fs::path out = scratch / "reader.out";
    const fs::path err = scratch / "reader.err";
    const int status = run_process(argv, {.stdout_path = out, .stderr_path = err});
    const std::string text = read_file(out);
    // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT. After
    // a failure the captured text is still returned and the scratch files are still removed.
    EXPECT_EQ(status, 0) << argv[0] << " failed:\n" << read_file(err);
    fs::remove(out);
    fs::remove(err);
    return text;
}

std::vector<TestSection> test_sections(double chord, long long n_side) {
    std::vector<TestSection> sections;
    for (const char* code : {"0012", "2412", "6409"}) {
        FormValues flat;
        flat.code = code;
        flat.chord = chord;
        flat.n_side = n_side;
        sections.push_back({std::string(code) + " flat", generate_airfoil_xy(flat)});

        FormValues bent = flat;
        bent.mode = SectionMode::curved;
        bent.radius = 1.5 * chord;
        bent.curvature_dir = CurvatureDirection::convex;
        bent.keep_developed_chord = true;
        bent.angle_deg = 7.5;
        sections.push_back({std::string(code) + " bent", generate_airfoil_xy(bent)});

        FormValues mirrored = flat;
        mirrored.mirror_x = true;
        mirrored.angle_deg = -4.0;
        sections.push_back({std::string(code) + " mirrored", generate_airfoil_xy(mirrored)});
    }
    return sections;
}

double twice_signed_area(const std::vector<double>& x, const std::vector<double>& y) {
    double sum = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // The index wraps so that the last point joins the first. A repeated closing point adds
        // zero, so open and closed outlines agree. The counter-clockwise unit square gives 2;
        // clockwise order gives -2.
        const std::size_t j = (i + 1) % x.size();
        sum += x[i] * y[j] - x[j] * y[i];
    }
    return sum;
}

}  // namespace fw::test
