// What the exporter tests share: a private folder per test, file reading, the test sections and
// running an independent reader.
#pragma once

#include "core/geometry.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fw::test {

// A fresh folder named after the process and the running test, removed afterwards.
class ExportFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path file(const std::string& name) const { return dir_ / name; }
    // Names of every entry in the folder (temporary leftovers included).
    std::vector<std::string> entries() const;
    std::filesystem::path dir_;
};

std::string read_file(const std::filesystem::path& path);
void write_text(const std::filesystem::path& path, const std::string& text);

// Runs a program and returns its standard output; fails the test on a non-zero status.
std::string run_and_capture(const std::vector<std::string>& argv, const std::filesystem::path& scratch);

// The sections the writers are checked with: NACA 0012, 2412 and 6409, each flat, bent and mirrored.
struct TestSection {
    std::string name;
    ProfileXy outline;
};
std::vector<TestSection> test_sections(double chord, long long n_side);

// Twice the signed area of a closed or open outline.
double twice_signed_area(const std::vector<double>& x, const std::vector<double>& y);

}  // namespace fw::test
