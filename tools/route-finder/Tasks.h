#pragma once

#include "route-finder/Search.h"

namespace routes {

struct FindOptions {
    /// Also when the route that is there still replays.
    bool afresh = false;
    SearchOptions search;
};

/// Sees to it that a trip has a route; for a leg, in both modes. Returns what there is to say about it, and
/// fails with an error that says how far she came.
std::string findRoute(const Trip& trip, const Guides& guides, const FindOptions& options);

/// The windows of a route's jumps, its duration, and how near the flood comes. One that does not replay is an
/// error.
std::string reportOn(const Trip& trip, const Guides& guides);

/// The stops of a trip, with one list for each leg.
std::vector<std::vector<Stop>> stopsOf(const Trip& trip, const Guides& guides);

} // namespace routes
