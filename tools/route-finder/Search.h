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

struct SearchOptions {
    /// Multiplies the number of tries that are made without getting further.
    int effort = 1;
    /// How many rounds of tries may be played at once. It has no bearing on what is found.
    int cores = 1;
};

/// Finds a way over the stops from where she is, and leaves the game as it is.
SearchResult searchRoute(tolva::GameHarness& game, const std::vector<Stop>& stops,
                         const SearchOptions& options);

} // namespace routes
