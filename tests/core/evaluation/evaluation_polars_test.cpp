/*
 * Checks the path from stored polar rows to the cached data that interpolation reads: choosing one
 * polar set for a profile, listing its Reynolds numbers, then loading and cleaning the rows at
 * each of them. Most tests run the cache on a fake source whose call counters show when a request
 * was answered from memory, and whose fail hook makes a read throw. The later tests repeat the
 * path on a real database file, including one that does not exist. Converged data is preferred at
 * every step, with the rest as a fallback.
 */
#include "core/evaluation_polars.hpp"

#include "core/db/db_fixture.hpp"
#include "fake_polar_source.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace fw {
namespace {

using testing::error_of;
using testing::expect_error;
using testing::FakePolarSource;

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(PolarCleaning, DropsUnreadableRowsAndSortsStably) {
    // Nine rows go in and four come out. An absent cm becomes 0.0 but an unreadable one drops its
    // row, whereas cl, cd and the angle must be present, readable and finite. The first three
    // fields stay empty because cleaning does not need them.
    const std::vector<StoredPolarRow> stored{
        {{}, {}, {}, 2.0, 0.4, 0.01, DbValue()},         // no cm: 0.0
        {{}, {}, {}, "1.0", "0.3", 0.01, -0.02},         // texts that read as numbers
        {{}, {}, {}, 3.0, DbValue(), 0.01, 0.0},         // no cl
        {{}, {}, {}, 4.0, "abc", 0.01, 0.0},             // unreadable cl
        {{}, {}, {}, 5.0, 0.5, kInf, 0.0},               // infinite cd
        {{}, {}, {}, DbValue(), 0.5, 0.01, 0.0},         // no angle
        {{}, {}, {}, 6.0, 0.6, 0.01, "x"},               // unreadable cm
        {{}, {}, {}, 2.0, 0.41, 0.011, -0.01},           // same angle: after the first, in stored order
        {{}, {}, {}, "-1", 0.1, 0.02, std::int64_t{0}},  // an angle stored as text sorts in
    };
    EXPECT_EQ(clean_polar_rows(stored), (std::vector<PolarRow>{
                                            {-1.0, 0.1, 0.02, 0.0},
                                            {1.0, 0.3, 0.01, -0.02},
                                            {2.0, 0.4, 0.01, 0.0},
                                            {2.0, 0.41, 0.011, -0.01},
                                        }));
}

class PolarCacheTest : public ::testing::Test {
protected:
    FakePolarSource source;
    LibraryPolarCache cache{source};
};

TEST_F(PolarCacheTest, PolarSetIsTheLargestAndAskedOnce) {
    source.add_polar("P", 1e5, {{0, 0.1, 0.01, 0}, {1, 0.2, 0.01, 0}});
    source.add("P", 1e5, 0.0, 0.1, 0.01, 0.0, false, 0.1, 9.0);  // fewer rows, at another Mach number
    // Two rows at Mach 0.0 win over one at 0.1. The returned reference is to the cache's own
    // entry, which is why the second call can be compared by address.
    const PolarSet& set = cache.get_library_polar_set("P");
    EXPECT_EQ(set.mach, DbValue(0.0));
    EXPECT_EQ(set.rows_count, 2);
    EXPECT_EQ(&cache.get_library_polar_set("P"), &set);
    EXPECT_EQ(source.set_calls, 1);
}

TEST_F(PolarCacheTest, FailuresAreNotCached) {
    for (int i = 0; i < 2; ++i)
        expect_error([&] { cache.get_library_polar_set("none"); }, "No polar data available for profile 'none'.");
    // Both attempts reached the source, so a profile that gains data later is found without a new
    // cache.
    EXPECT_EQ(source.set_calls, 2);

    source.fail = [] { throw AirfoilDbError("Database not found: /x/airfoil.db"); };
    EXPECT_EQ(error_of<AirfoilDbError>([&] { cache.get_library_reynolds_grid("P", 0.0, 9.0); }),
              "Database not found: /x/airfoil.db");
    // The same request that has just thrown must now succeed, which it could not if the failure
    // had been stored.
    source.fail = nullptr;
    source.add_polar("P", 1e5, {{0, 0.1, 0.01, 0}, {1, 0.2, 0.01, 0}});
    EXPECT_EQ(cache.get_library_reynolds_grid("P", 0.0, 9.0), (std::vector<double>{1e5}));
}

TEST_F(PolarCacheTest, GridPrefersConvergedReynoldsNumbers) {
    source.add_polar("P", 2e5, {{0, 0.1, 0.01, 0}, {1, 0.2, 0.01, 0}});
    source.add_polar("P", 1e5, {{0, 0.1, 0.01, 0}, {1, 0.2, 0.01, 0}}, false);
    // The non-converged 1e5 is left out although it has as many rows as 2e5. One converged number
    // is enough to shut out the others.
    const auto& grid = cache.get_library_reynolds_grid("P", 0.0, 9.0);
    EXPECT_EQ(grid, (std::vector<double>{2e5}));
    EXPECT_EQ(&cache.get_library_reynolds_grid("P", 0.0, 9.0), &grid);
    EXPECT_EQ(source.reynolds_calls, 1);

    source.add_polar("Q", 3e5, {{0, 0.1, 0.01, 0}}, false);
    source.add_polar("Q", 1e5, {{0, 0.1, 0.01, 0}}, false);
    // The numbers were added as 3e5, 1e5 and come back ascending, the order a search for a bracket
    // relies on.
    EXPECT_EQ(cache.get_library_reynolds_grid("Q", 0.0, 9.0), (std::vector<double>{1e5, 3e5}));  // none converged: all

    expect_error([&] { cache.get_library_reynolds_grid("P", 0.5, 9.0); },
                 "No Reynolds samples available for profile 'P'.");
}

TEST_F(PolarCacheTest, GridLeavesOutReynoldsNumbersThatAreNotPositiveAndFinite) {
    for (double re : {-1e5, 0.0, 1e5, kInf}) source.add_polar("P", re, {{0, 0.1, 0.01, 0}, {1, 0.2, 0.01, 0}});
    EXPECT_EQ(cache.get_library_reynolds_grid("P", 0.0, 9.0), (std::vector<double>{1e5}));

    source.add_polar("Q", 0.0, {{0, 0.1, 0.01, 0}, {1, 0.2, 0.01, 0}});
    source.add_polar("Q", 2e5, {{0, 0.1, 0.01, 0}, {1, 0.2, 0.01, 0}}, false);
    // The only converged number, 0.0, is discarded before the choice is made, so the grid falls
    // back to the non-converged 2e5 instead of ending up empty.
    EXPECT_EQ(cache.get_library_reynolds_grid("Q", 0.0, 9.0), (std::vector<double>{2e5}));
    source.add_polar("R", -3.0, {{0, 0.1, 0.01, 0}, {1, 0.2, 0.01, 0}});
    expect_error([&] { cache.get_library_reynolds_grid("R", 0.0, 9.0); },
                 "No Reynolds samples available for profile 'R'.");
}

TEST_F(PolarCacheTest, RowsComeFromConvergedRowsWhenThereAreAny) {
    source.add("P", 1e5, 0.0, 0.1, 0.01, 0.0);
    for (int a = 1; a < 6; ++a) source.add("P", 1e5, a, 0.1 * a, 0.01, 0.0, false);
    // The fallback depends on there being no converged row at all, not on there being too few: one
    // converged row blocks the five others and the polar fails for want of a second point.
    expect_error([&] { cache.get_library_polar_rows("P", 1e5, 0.0, 9.0); },
                 "Insufficient polar points at Re=100000 for profile 'P'.");
    EXPECT_EQ(source.rows_calls, 1);  // the non-converged rows are not consulted

    source.add("Q", 1e5, 0.0, 0.1, 0.01, 0.0, false);
    source.add("Q", 1e5, 1.0, 0.2, 0.01, DbValue(), false);
    const auto& rows = cache.get_library_polar_rows("Q", 1e5, 0.0, 9.0);
    EXPECT_EQ(rows, (std::vector<PolarRow>{{0.0, 0.1, 0.01, 0.0}, {1.0, 0.2, 0.01, 0.0}}));
    EXPECT_EQ(&cache.get_library_polar_rows("Q", 1e5, 0.0, 9.0), &rows);
    // One call for P, then two for Q: the converged rows, which are none, and after that all rows.
    // The repeated request above added nothing.
    EXPECT_EQ(source.rows_calls, 3);
    // The message shows the number without decimals, 123456 for 123456.5.
    expect_error([&] { cache.get_library_polar_rows("Q", 123456.5, 0.0, 9.0); },
                 "Insufficient polar points at Re=123456 for profile 'Q'.");
}

TEST_F(PolarCacheTest, UsableGridSkipsThinPolarsAndFillsTheRowCache) {
    source.add_polar("P", 1e5, {{0, 0.1, 0.01, 0}, {1, 0.2, 0.01, 0}});
    source.add_polar("P", 2e5, {{0, 0.1, 0.01, 0}});
    source.add_polar("P", 4e5, {{0, 0.1, 0.01, 0}, {1, 0.2, 0.01, 0}});
    // 2e5 has a single row and is skipped without an error. Testing each polar means loading its
    // rows, so the row cache is filled on the way and the requests below stay off the source.
    const auto& usable = cache.get_usable_reynolds_grid("P", 0.0, 9.0);
    EXPECT_EQ(usable, (std::vector<double>{1e5, 4e5}));
    const int calls = source.calls();
    EXPECT_EQ(&cache.get_usable_reynolds_grid("P", 0.0, 9.0), &usable);
    cache.get_library_polar_rows("P", 1e5, 0.0, 9.0);
    cache.get_library_polar_rows("P", 4e5, 0.0, 9.0);
    EXPECT_EQ(source.calls(), calls);
}

TEST_F(PolarCacheTest, NoUsablePolarKeepsTheGridCached) {
    source.add_polar("P", 1e5, {{0, 0.1, 0.01, 0}});
    source.add_polar("P", 2e5, {{0, 0.1, 0.01, 0}});
    expect_error([&] { cache.get_usable_reynolds_grid("P", 0.0, 9.0); }, "No usable polar rows for profile 'P'.");
    // The Reynolds grid was read successfully before the rows turned out too thin, so it stays
    // cached and the second failure does not ask for it again.
    const int reynolds_calls = source.reynolds_calls;
    expect_error([&] { cache.get_usable_reynolds_grid("P", 0.0, 9.0); }, "No usable polar rows for profile 'P'.");
    EXPECT_EQ(source.reynolds_calls, reynolds_calls);
}

TEST_F(PolarCacheTest, OtherErrorsOfTheSourceEndTheUsableGrid) {
    source.add_polar("P", 1e5, {{0, 0.1, 0.01, 0}, {1, 0.2, 0.01, 0}});
    // Loading the grid first makes the row read the one that fails. Too few points only skip a
    // Reynolds number, but an engine error must get through and not pass for a thin polar.
    cache.get_library_reynolds_grid("P", 0.0, 9.0);
    source.fail = [] { throw DbEngineError(1, "no such table: airfoil_polars_xfoil"); };
    EXPECT_EQ(error_of<DbEngineError>([&] { cache.get_usable_reynolds_grid("P", 0.0, 9.0); }),
              "no such table: airfoil_polars_xfoil");
}

TEST(PolarSetKey, NeedsNumbers) {
    // Stored values may be text or integers. The key needs plain numbers, so they are converted
    // here and an absent one is an error.
    EXPECT_EQ(polar_set_key({.mach = "0.1", .ncrit = std::int64_t{9}}, "P").mach, 0.1);
    expect_error([] { polar_set_key({.mach = DbValue(), .ncrit = 9.0}, "P"); },
                 "Polar set of profile 'P' has no Mach number or Ncrit.");
}

// The database reader behind the caches, on the shared fixture.
class PolarCacheOnDatabase : public ::testing::Test {
protected:
    // Each member is built from the one above it, so the order matters. Destruction runs
    // backwards, and the directory outlives the database object that uses it.
    testing::ScopedTempDir dir;
    AirfoilDb db{testing::make_core_db(dir / "airfoil.db")};
    AirfoilDbPolarSource source{db};
    LibraryPolarCache cache{source};
};

TEST_F(PolarCacheOnDatabase, SetChoiceGridAndRows) {
    // NACA 2412: two sets of five rows; the lower Mach number wins.
    EXPECT_EQ(cache.get_library_polar_set("NACA 2412").mach, DbValue(0.0));
    // Clark Y: three rows each at Mach 0.1; the lower Ncrit wins over more converged rows.
    const PolarSet& clark = cache.get_library_polar_set("Clark Y");
    EXPECT_EQ(clark.ncrit, DbValue(5.0));
    EXPECT_EQ(cache.get_library_reynolds_grid("NACA 2412", 0.0, 9.0), (std::vector<double>{100000.0}));
    EXPECT_EQ(cache.get_library_polar_rows("NACA 2412", 100000.0, 0.0, 9.0),
              (std::vector<PolarRow>{{-2.0, 0.0, 0.011, -0.05}, {0.0, 0.25, 0.010, -0.05}}));
    // The Mach number and Ncrit passed here are those of the set chosen above for this profile.
    EXPECT_EQ(cache.get_library_polar_rows("Clark Y", 100000.0, 0.1, 5.0),
              (std::vector<PolarRow>{{0.0, 0.3, 0.01, 0.0}, {1.0, 0.4, 0.01, 0.0}}));
}

TEST(PolarCacheMissingDatabase, ReaderErrorPassesThrough) {
    testing::ScopedTempDir dir;
    // Creating the object for an absent file must not throw, since it happens outside the check.
    // The error comes with the first query.
    AirfoilDb db(dir / "airfoil.db");
    AirfoilDbPolarSource source(db);
    LibraryPolarCache cache(source);
    EXPECT_EQ(error_of<AirfoilDbError>([&] { cache.get_library_polar_set("NACA 2412"); }),
              "Database not found: " + (dir / "airfoil.db").string());
}

}  // namespace
}  // namespace fw
