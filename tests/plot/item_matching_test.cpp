// Which old canvas items a new picture keeps: worked cases on sequences of kinds.
#include <gtest/gtest.h>

#include <string>

#include "plot/item_matching.hpp"

namespace fw::plot {
namespace {

// A scene from letters, one item a letter: l line, p polygon, o oval, r rectangle, t text.
Scene kinds(const std::string& letters) {
    Scene scene;
    for (char c : letters) {
        SceneItem item;
        item.kind = c == 'l'   ? ItemKind::line
                    : c == 'p' ? ItemKind::polygon
                    : c == 'o' ? ItemKind::oval
                    : c == 'r' ? ItemKind::rectangle
                               : ItemKind::text;
        scene.push_back(item);
    }
    return scene;
}

constexpr std::size_t N = kNewItem;

TEST(MatchItems, KeepsTheLongestRunOfKindsInOrder) {
    struct Case {
        const char* was;
        const char* now;
        std::vector<std::size_t> match;
    };
    const Case cases[] = {
        {"rplt", "rplt", {0, 1, 2, 3}},
        {"", "pl", {N, N}},
        {"pl", "", {}},
        {"pl", "tpl", {N, 0, 1}},             // a new item at the bottom
        {"ppl", "pp", {0, 1}},                // the top one goes
        {"pplpp", "plppp", {0, 2, N, 3, 4}},  // a line moved down among faces
        {"rrpplt", "rrlppt", {0, 1, N, 2, 3, 5}},
        {"ol", "lo", {1, N}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(match_items(kinds(c.was), kinds(c.now)), c.match) << c.was << " -> " << c.now;
    }
}

TEST(MatchItems, PairsAsManyAsTheLongestCommonSubsequence) {
    // The textbook pair with a longest common subsequence of 4, in the middle between a common
    // head and tail that pair up directly.
    const Scene was = kinds(
        "rr"
        "lpoprlp"
        "tt");
    const Scene now = kinds(
        "rr"
        "prolpl"
        "tt");
    const std::vector<std::size_t> match = match_items(was, now);
    ASSERT_EQ(match.size(), now.size());
    std::size_t kept = 0;
    std::size_t previous = 0;
    for (std::size_t j = 0; j < match.size(); ++j) {
        if (match[j] == kNewItem) continue;
        EXPECT_EQ(was[match[j]].kind, now[j].kind) << j;
        if (kept > 0) {
            EXPECT_GT(match[j], previous) << j;
        }
        previous = match[j];
        ++kept;
    }
    EXPECT_EQ(kept, 2u + 4u + 2u);
}

}  // namespace
}  // namespace fw::plot
