#pragma once

#include "routes/Trip.h"

namespace routes {

/// What happens when a route is replayed.
struct Trace {
    struct Moment {
        Point feet;
        bool jumps;
        bool inSecretRoom;
        /// The index of the hop.
        int hop;
    };

    bool isAchieved = false;
    /// The hops up to the last checkpoint that she crosses as the route says.
    int soundHops = 0;
    /// The least distance of the flood from drowning her, and the hop in which it comes that near.
    std::optional<double> floodMargin;
    int wettestHop = 0;
    /// One for each update in which she is in a level.
    std::vector<Moment> moments;
};

Trace trace(const Trip& trip, const Route& route);

/// Where a search leaves how far it has got, for the map and for resuming it.
std::filesystem::path attemptFile(const Trip& trip);

} // namespace routes
