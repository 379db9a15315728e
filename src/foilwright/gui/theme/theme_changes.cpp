/*
 * Keeps the recolouring listeners in one shared list that each subscription reaches through a weak
 * pointer, so a subscription may outlive the ThemeChanges object that issued it. Ids tie the two
 * together and are not reused when a listener goes.
 */
#include "foilwright/gui/theme/theme_changes.hpp"

#include <algorithm>

namespace fw::gui {

ThemeChanges::ThemeChanges() : listeners_(std::make_shared<std::vector<Subscription::Listener>>()) {}

ThemeChanges::Subscription& ThemeChanges::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Drops the listener held so far; overwriting its id first would leave it in the list with
        // no owner to remove it.
        reset();
        listeners_ = std::move(other.listeners_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void ThemeChanges::Subscription::reset() noexcept {
    if (const auto listeners = listeners_.lock()) {
        std::erase_if(*listeners, [this](const Listener& listener) { return listener.id == id_; });
    }
    listeners_.reset();
    id_ = 0;
}

ThemeChanges::Subscription ThemeChanges::subscribe(Recolour recolour) {
    // Ids start at 1, so the 0 of an empty subscription matches no listener.
    const std::uint64_t id = next_id_++;
    listeners_->push_back({id, std::move(recolour)});
    return {listeners_, id};
}

void ThemeChanges::notify(const ThemeColors& colors) const {
    // By id, not by place: a listener may drop another (a window closing) while this runs.
    std::vector<std::uint64_t> ids;
    ids.reserve(listeners_->size());
    for (const auto& listener : *listeners_) ids.push_back(listener.id);
    for (const std::uint64_t id : ids) {
        const auto found = std::ranges::find(*listeners_, id, &Subscription::Listener::id);
        if (found == listeners_->end()) continue;
        const Recolour recolour = found->recolour;  // a copy: the listener may drop itself
        recolour(colors);
    }
}

}  // namespace fw::gui
