// The theme notification: listeners recolour in the order they subscribed, a subscription that goes
// takes its listener with it, and listeners may come and go while a notification runs.
#include "foilwright/gui/theme/theme_changes.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace fw::gui {
namespace {

TEST(ThemeChanges, ListenersRecolourInOrderUntilTheirSubscriptionGoes) {
    ThemeChanges changes;
    std::vector<std::string> heard;
    auto first = changes.subscribe([&](const ThemeColors& c) { heard.push_back("first " + c.bg); });
    std::optional<ThemeChanges::Subscription> second =
        changes.subscribe([&](const ThemeColors& c) { heard.push_back("second " + c.bg); });
    ThemeColors colors;
    colors.bg = "#101010";
    changes.notify(colors);
    EXPECT_EQ(heard, (std::vector<std::string>{"first #101010", "second #101010"}));

    second.reset();
    heard.clear();
    changes.notify(colors);
    EXPECT_EQ(heard, std::vector<std::string>{"first #101010"});

    // Moved, the subscription still holds its listener; reset, it holds none.
    ThemeChanges::Subscription moved = std::move(first);
    heard.clear();
    changes.notify(colors);
    EXPECT_EQ(heard.size(), 1U);
    moved.reset();
    heard.clear();
    changes.notify(colors);
    EXPECT_TRUE(heard.empty());
}

TEST(ThemeChanges, ListenersMayComeAndGoDuringANotification) {
    ThemeChanges changes;
    std::vector<std::string> heard;
    std::optional<ThemeChanges::Subscription> closing;
    std::optional<ThemeChanges::Subscription> late;
    // The first listener closes the second (a window going) and opens a third.
    auto opener = changes.subscribe([&](const ThemeColors&) {
        heard.emplace_back("opener");
        closing.reset();
        if (!late) late = changes.subscribe([&](const ThemeColors&) { heard.emplace_back("late"); });
    });
    closing = changes.subscribe([&](const ThemeColors&) { heard.emplace_back("closing"); });
    changes.notify({});
    EXPECT_EQ(heard, std::vector<std::string>{"opener"});
    heard.clear();
    changes.notify({});
    EXPECT_EQ(heard, (std::vector<std::string>{"opener", "late"}));
}

TEST(ThemeChanges, ASubscriptionMayOutliveTheNotification) {
    ThemeChanges::Subscription kept;
    {
        ThemeChanges changes;
        kept = changes.subscribe([](const ThemeColors&) {});
    }
    kept.reset();  // nothing left to drop it from
    SUCCEED();
}

}  // namespace
}  // namespace fw::gui
