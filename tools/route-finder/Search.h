#pragma once

#include "route-finder/Guide.h"

namespace routes {

struct SearchResult {
    /// After a failure, the way as far as she came and then her nearest miss.
    Route route;
    /// Which stop she did not reach and how near she came; none after a success.
    std::optional<std::string> failure;
    /// Whether the water had a part in the failure.
    bool wasFlooded = false;
};

/// Finds a way over the stops from where she is, and leaves the game as it is. `effort` multiplies the number
/// of tries that are made without getting further.
SearchResult searchRoute(tolva::GameHarness& game, const std::vector<Stop>& stops, int effort);

} // namespace routes
