// A polar source in memory that answers like the database reader and counts every question.
#pragma once

#include "core/evaluation_polars.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace fw::testing {

// Rows of every profile lie in one flat vector, and each question scans it from the start. A
// question raises its counter before it calls fail, so an attempt that throws still shows up in
// calls().
class FakePolarSource : public PolarSource {
public:
    struct Row {
        std::string profile;
        StoredPolarRow stored;
    };

    // One stored row; mach 0, ncrit 9 unless given.
    void add(const std::string& profile, double reynolds, DbValue alpha, DbValue cl, DbValue cd, DbValue cm,
             bool converged = true, double mach = 0.0, double ncrit = 9.0) {
        // The flag is stored as the integer 1 or 0, the form that list_polar_sets and matches
        // compare with 1.
        rows_.push_back({profile,
                         {reynolds, mach, ncrit, std::move(alpha), std::move(cl), std::move(cd), std::move(cm),
                          converged ? 1 : 0}});
    }
    // A converged polar of points (alpha, cl, cd, cm).
    void add_polar(const std::string& profile, double reynolds, const std::vector<PolarRow>& points,
                   bool converged = true) {
        // Mach and ncrit are not passed on, so these points get add's defaults, 0 and 9, and fall
        // into one polar set per profile.
        for (const PolarRow& p : points) add(profile, reynolds, p.alpha, p.cl, p.cd, p.cm, converged);
    }

    // Called before every answer; may throw to stand for a failing database.
    std::function<void()> fail;

    int set_calls = 0;
    int reynolds_calls = 0;
    int rows_calls = 0;
    int calls() const { return set_calls + reynolds_calls + rows_calls; }

    std::vector<PolarSet> list_polar_sets(const std::string& profile_name) override {
        ++set_calls;
        if (fail) fail();
        // The key orders the sets by Mach number, then by ncrit. The stable sort below puts larger
        // sets first and keeps this order between sets of equal size, so the answer does not
        // depend on the order of insertion there.
        std::map<std::pair<double, double>, PolarSet> sets;
        for (const Row& r : rows_) {
            if (r.profile != profile_name) continue;
            PolarSet& set = sets[{r.stored.mach.real(), r.stored.ncrit.real()}];
            set.mach = r.stored.mach;
            set.ncrit = r.stored.ncrit;
            ++set.rows_count;
            if (r.stored.converged.integer() == 1) ++set.converged_rows;
        }
        std::vector<PolarSet> list;
        for (auto& [key, set] : sets) list.push_back(set);
        std::stable_sort(list.begin(), list.end(),
                         [](const PolarSet& a, const PolarSet& b) { return a.rows_count > b.rows_count; });
        return list;
    }

    std::vector<double> list_reynolds(const std::string& profile_name, const PolarFilter& filter) override {
        ++reynolds_calls;
        if (fail) fail();
        // The set drops repeated Reynolds numbers and returns them ascending: rows at 2e5, 1e5 and
        // 2e5 give 1e5, 2e5.
        std::set<double> values;
        for (const Row& r : rows_) {
            if (matches(r, profile_name, filter)) values.insert(r.stored.reynolds.real());
        }
        return {values.begin(), values.end()};
    }

    std::vector<StoredPolarRow> get_polar_rows(const std::string& profile_name, double reynolds,
                                               const PolarFilter& filter) override {
        ++rows_calls;
        if (fail) fail();
        std::vector<StoredPolarRow> list;
        for (const Row& r : rows_) {
            // Reynolds numbers are compared exactly, with no tolerance, so a caller has to pass a
            // value as list_reynolds returned it or as it was added.
            if (matches(r, profile_name, filter) && r.stored.reynolds.real() == reynolds) list.push_back(r.stored);
        }
        return list;  // in insertion order: tests add rows by ascending angle where the order matters
    }

private:
    // A filter field that is not set lets every row through; those that are set must all hold,
    // with exact equality for Mach and ncrit.
    static bool matches(const Row& r, const std::string& profile_name, const PolarFilter& filter) {
        return r.profile == profile_name && (!filter.mach || r.stored.mach.real() == *filter.mach) &&
               (!filter.ncrit || r.stored.ncrit.real() == *filter.ncrit) &&
               (!filter.converged_only || r.stored.converged.integer() == 1);
    }

    std::vector<Row> rows_;
};

}  // namespace fw::testing
