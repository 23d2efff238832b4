#pragma once

#include "tolva/Prelude.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace routes {

using namespace platform;

/// What is pressed in one update.
struct Keys {
    /// -1 for left, 1 for right.
    std::int8_t direction = 0;
    bool jump = false;

    bool operator==(const Keys&) const = default;
};

/// The way from one stop to the next, with at most one jump.
struct Hop {
    /// Counting a window ends here.
    static constexpr int WIDEST_WINDOW = 12;

    /// Where it ends, in the words of the guide.
    std::string stop;
    /// In how many consecutive updates the jump could have been taken; 0 without a jump.
    int window = 0;
    std::vector<Keys> keys;

    bool crossesCheckPoint() const { return stop.starts_with("checkPoint"); }
};

using Route = std::vector<Hop>;

/// The text form is described in docs/routes.md. A malformed line is an error.
Route parseRoute(const std::string& text);
std::string routeText(const Route& route);

} // namespace routes
