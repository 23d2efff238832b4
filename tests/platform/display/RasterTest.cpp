/*
 * Makes exact raster plans for two drawings and counts their paints to learn when a raster is
 * reused. One result is held by the test and the other dropped, so releasing the unheld must
 * affect just the second.
 */
#include "platform/display/Raster.h"

#include "platform/display/Drawing.h"

#include <gmock/gmock.h>

namespace platform {
namespace {

/// A square that counts how often it is painted, and leaves its pixels clear.
class CountedSquare final : public Drawing {
public:
    Rectangle bounds() const override { return {0, 0, 10, 10}; }
    void paint(Canvas&) const override { ++paints; }
    bool isCostly() const override { return true; }

    mutable int paints = 0;
};

TEST(Raster, ReleasingAtAChangeOfScaleKeepsOnlyTheRastersThatAreHeld) {
    const CountedSquare held;
    const CountedSquare unheld;
    const RasterPlan heldPlan(held, Matrix().scale(2, 2), RasterPlan::Fit::Exact, 4096);
    const RasterPlan unheldPlan(unheld, Matrix().scale(2, 2), RasterPlan::Fit::Exact, 4096);

    const auto kept = heldPlan.rasterize(held);
    // The result is dropped at once, yet the next request is still served without painting.
    unheldPlan.rasterize(unheld);
    EXPECT_EQ(heldPlan.rasterize(held), kept) << "asked for twice, it is painted once";
    unheldPlan.rasterize(unheld);
    EXPECT_EQ(unheld.paints, 1);

    releaseUnheldRasters();
    EXPECT_EQ(heldPlan.rasterize(held), kept);
    EXPECT_EQ(held.paints, 1);
    // Released above, this one has to be painted again, which brings its count to 2.
    unheldPlan.rasterize(unheld);
    EXPECT_EQ(unheld.paints, 2);
    forgetRasters(held.stamp());
    forgetRasters(unheld.stamp());
}

} // namespace
} // namespace platform
