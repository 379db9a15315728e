// Random argument lists fed to the built program: every run ends with status 0, 1 or 2 (never a
// signal), a status 2 always says why, and every file written stays inside the scratch folder.
#include "e2e_support.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <random>
#include <set>

namespace fw::testing {
namespace {

// The list mixes full names with shortened, bare-dash and badly formed spellings. random_args uses
// an entry alone or joined with "=" to a value, so "--=" can also become "--==1.5".
const std::vector<std::string> kOptions{"--format",
                                        "--dxf-mode",
                                        "--pts-format",
                                        "--csv-format",
                                        "-o",
                                        "--output",
                                        "--chord-mm",
                                        "--points-side",
                                        "--rotation-deg",
                                        "--span-mm",
                                        "--mirror-x",
                                        "--mirror-y",
                                        "--decimals",
                                        "--velocity-kmh",
                                        "--alpha-deg",
                                        "--fluid",
                                        "--density",
                                        "--viscosity",
                                        "--chord",
                                        "--mirror",
                                        "--f",
                                        "--d",
                                        "--s",
                                        "--p",
                                        "-h",
                                        "--he",
                                        "-x",
                                        "--",
                                        "-",
                                        "--nope",
                                        "---",
                                        "--=",
                                        "-o-"};

// Any entry can end up as an output path, since random_args also glues values to "-o".
// "../escape.csv" is the one that climbs out of the working folder, and run_batch makes an
// exception for exactly that file. A file written through "sub/none.pts" would fail its folder
// check. A new value with a slash in it needs the same thought. "12" is listed twice and so is
// drawn twice as often.
const std::vector<std::string> kValues{"2412",
                                       "0012",
                                       " 6409 ",
                                       "24X2",
                                       "12",
                                       "99999",
                                       "\xd9\xa2\xd9\xa4\xd9\xa1\xd9\xa2",
                                       "pts",
                                       "dxf",
                                       "stl",
                                       "csv",
                                       "xy",
                                       "xyz",
                                       "spline",
                                       "polyline",
                                       "air",
                                       "water",
                                       "salt water",
                                       "custom",
                                       "PTS",
                                       "0",
                                       "1",
                                       "2",
                                       "3",
                                       "12",
                                       "13",
                                       "-1",
                                       "-5",
                                       "-2.5",
                                       "-.5",
                                       "1.5",
                                       "1e-9",
                                       "-5e1",
                                       "1e300",
                                       "1e999",
                                       "nan",
                                       "inf",
                                       "-inf",
                                       "+7",
                                       "0x10",
                                       "1_000",
                                       "",
                                       " ",
                                       "\t",
                                       "\x01",
                                       "\xff\xfe",
                                       "caf\xc3\xa9",
                                       "\xe6\x96\x87\xe5\xad\x97",
                                       "\xf0\x9f\x9b\xa9",
                                       "out.pts",
                                       "wing.stl",
                                       "sub/none.pts",
                                       "../escape.csv",
                                       "a b",
                                       "'",
                                       "\"",
                                       "\\",
                                       "%s%n",
                                       "=",
                                       "-o=x.csv"};

// "export" and "analyze" stand here twice to raise their share: 4 of 11 draws give one of them,
// and the other 7 give a near miss, an option-like word or an empty argument.
const std::vector<std::string> kCommands{"export", "analyze", "export", "analyze",       "exp",    "Export",
                                         "-h",     "--",      "",       "\xc3\xa9xport", "analyse"};

// The distribution includes both of its ends, hence size() - 1. The list must not be empty: 0 - 1
// would wrap to the largest size_t and the index would run past the end.
std::string pick(std::mt19937& rng, const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
}

std::string junk(std::mt19937& rng) {
    std::string s;
    const auto length = std::uniform_int_distribution<int>(0, 8)(rng);
    // No "/": junk may end up as an output path, and it must stay a name in the working folder.
    while (static_cast<int>(s.size()) < length) {
        // The range starts at 1 because a zero byte would end the argument early when it is passed
        // as a C string. Bytes above 127 are wanted, so the result is often not valid UTF-8.
        const auto c = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(rng));
        // A rejected "/" does not count towards the length. The loop draws again until the string
        // has the full number of bytes.
        if (c != '/') s += c;
    }
    return s;
}

// Builds a command followed by 0 to 7 further arguments. Options and values are drawn
// independently, so an option may lack its value or get an unsuitable one. None of the lists holds
// "setup", so only junk() can spell it; the whole list is then replaced by a fixed harmless one.
std::vector<std::string> random_args(std::mt19937& rng) {
    std::vector<std::string> args{pick(rng, kCommands)};
    const auto count = std::uniform_int_distribution<int>(0, 7)(rng);
    for (int i = 0; i < count; ++i) {
        // Ten equally likely kinds set the mix: 0-3 a bare option (40%), 4 an option joined to a
        // value by "=", 5 a value glued to "-o", 6-8 a bare value (30%), 9 junk.
        const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
        if (kind < 4) {
            args.push_back(pick(rng, kOptions));
        } else if (kind < 5) {
            args.push_back(pick(rng, kOptions) + "=" + pick(rng, kValues));
        } else if (kind < 6) {
            args.push_back("-o" + pick(rng, kValues));
        } else if (kind < 9) {
            args.push_back(pick(rng, kValues));
        } else {
            args.push_back(junk(rng));
        }
    }
    // "setup" would provision assets over the network; it is covered by its own tests.
    for (const auto& a : args)
        if (a == "setup") return {"export", "2412"};
    return args;
}

// Brackets make empty and blank arguments visible in a failure message: {"export", ""} becomes "
// [export] []".
std::string shown(const std::vector<std::string>& args) {
    std::string text;
    for (const auto& a : args) {
        text += " [";
        // Read as unsigned, since a plain char may be negative for bytes above 127 and would then
        // print as a negative number.
        for (unsigned char c : a)
            text += c >= 0x20 && c < 0x7f ? std::string(1, static_cast<char>(c)) : "\\x" + std::to_string(c);
        text += "]";
    }
    return text;
}

// Runs a batch in its own program folder; returns the first failure, or empty.
std::string run_batch(const ProgramFolder& folder, unsigned seed, int runs) {
    // Each batch owns its generator, so the threads share no random state and a batch draws the
    // same lists again from the same seed.
    std::mt19937 rng(seed);
    for (int i = 0; i < runs; ++i) {
        const auto args = random_args(rng);
        const auto r = folder.run(
            args, "", {{"HOME", (folder.root() / "home").string()}, {"TMPDIR", (folder.root() / "tmp").string()}});
        // The first bad run ends the batch, so the folder checks below are reached only when all
        // runs passed.
        if (r.status < 0 || r.status > 2)
            return "status " + std::to_string(r.status) + " for" + shown(args) + "\n" + r.err;
        if (r.status == 2 && r.err.find("error: ") == std::string::npos)
            return "status 2 without a message for" + shown(args);
    }
    // Everything the runs wrote is in the working folder, the program folder's own folders, or
    // (for "../escape.csv") the scratch folder itself.
    const std::set<std::filesystem::path> allowed_dirs{folder.work(), folder.prog() / "database",
                                                       folder.prog() / "xfoil", folder.root(), folder.prog()};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.root())) {
        // Directories themselves are not judged here, only what lies in them.
        if (entry.is_directory()) continue;
        const auto parent = entry.path().parent_path();
        // Only the direct parent counts, so a file in a deeper subfolder of an allowed folder is
        // still reported.
        if (!allowed_dirs.count(parent)) return "unexpected file " + entry.path().string();
        // The scratch folder and the program folder are in the allowed set for the sake of one
        // file each; these two checks narrow them to that name.
        if (parent == folder.root() && entry.path().filename() != "escape.csv")
            return "unexpected file " + entry.path().string();
        if (parent == folder.prog() && entry.path().filename() != "foilwright")
            return "unexpected file " + entry.path().string();
    }
    // Neither path is created here, so even an empty directory, which the loop above skips, shows
    // that a run made it.
    if (std::filesystem::exists(folder.root() / "home") || std::filesystem::exists(folder.root() / "tmp"))
        return "the program wrote into HOME or TMPDIR";
    return {};
}

TEST(CliFuzzTest, RandomArgumentListsEndWithAStatusAndStayInTheirFolder) {
    const std::filesystem::path build_bin = std::filesystem::path(FW_EXE).parent_path();
    // Collects names from the top level only; a set makes the comparison independent of directory
    // order.
    auto listing = [&] {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(build_bin)) names.insert(e.path().filename().string());
        return names;
    };
    const auto before = listing();
    constexpr int kBatches = 4;
    constexpr int kRunsPerBatch = 600;
    // The copies are made before any run starts: a copy still open for writing in one thread would
    // leak into a child forked by another and make its executable busy.
    std::vector<std::unique_ptr<ProgramFolder>> folders;
    // The unique_ptr keeps each folder at a fixed address while the vector grows, which the
    // references handed to the threads rely on.
    for (int b = 0; b < kBatches; ++b) {
        folders.push_back(std::make_unique<ProgramFolder>("fuzz" + std::to_string(b)));
        // A database in place keeps a window start from asking.
        write_text(folders.back()->prog() / "database" / "airfoil.db", "present");
    }
    std::vector<std::future<std::string>> batches;
    // std::async copies its arguments, so std::cref is needed to pass the folder itself. The
    // launch policy forces a thread per batch; the seeds are 1000 to 1003.
    for (int b = 0; b < kBatches; ++b)
        batches.push_back(std::async(std::launch::async, run_batch, std::cref(*folders[b]), 1000u + b, kRunsPerBatch));
    // get() waits for the batch, so all runs are over before the final listing is taken. An empty
    // string means success; otherwise the failure text appears in the report.
    for (auto& batch : batches) EXPECT_EQ(batch.get(), "");
    EXPECT_EQ(listing(), before) << "nothing is written beside the original executable";
}

}  // namespace
}  // namespace fw::testing
