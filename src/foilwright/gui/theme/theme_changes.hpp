// The one notification of a theme change: each panel and window subscribes when it is built and
// recolours itself, in the order of subscription; a subscription drops its listener when it goes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "foilwright/gui/rules/themes.hpp"

namespace fw::gui {

class ThemeChanges {
public:
    using Recolour = std::function<void(const ThemeColors&)>;

    // Keeps one listener subscribed while it lives; movable, so a panel holds it as a member.
    class Subscription {
    public:
        Subscription() = default;
        ~Subscription() { reset(); }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        Subscription(Subscription&& other) noexcept
            : listeners_(std::move(other.listeners_)), id_(std::exchange(other.id_, 0)) {}
        Subscription& operator=(Subscription&& other) noexcept;
        void reset() noexcept;

    private:
        friend class ThemeChanges;
        struct Listener;
        Subscription(std::weak_ptr<std::vector<Listener>> listeners, std::uint64_t id)
            : listeners_(std::move(listeners)), id_(id) {}

        std::weak_ptr<std::vector<Listener>> listeners_;
        std::uint64_t id_ = 0;
    };

    ThemeChanges();
    ThemeChanges(const ThemeChanges&) = delete;
    ThemeChanges& operator=(const ThemeChanges&) = delete;

    [[nodiscard]] Subscription subscribe(Recolour recolour);
    // Every listener subscribed now, in the order of subscription. A listener may subscribe or drop
    // others: those subscribed during the notification wait for the next one.
    void notify(const ThemeColors& colors) const;

private:
    std::shared_ptr<std::vector<Subscription::Listener>> listeners_;
    std::uint64_t next_id_ = 1;
};

struct ThemeChanges::Subscription::Listener {
    std::uint64_t id;
    Recolour recolour;
};

}  // namespace fw::gui
