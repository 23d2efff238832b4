#pragma once

#include "route-finder/Guide.h"

namespace routes {

/// A picture of a level with its own art, the sweeps of its moving pieces, and the routes of some trips. A
/// trip's failed attempt is drawn in place of its route; it need not have either.
std::shared_ptr<BitmapData> drawMap(const std::string& levelID, const Rectangle& area,
                                    const std::vector<Trip>& trips);

/// The part of its level that a trip passes through.
Rectangle areaOf(const Trip& trip, const Guides& guides);

} // namespace routes
