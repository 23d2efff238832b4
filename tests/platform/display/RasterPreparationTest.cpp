/*
 * Prepares rasters on another thread and checks what happens when the preparer is destroyed midway
 * and when it is waited for. The slow drawing signals that painting has begun, so the test can act
 * while it is under way. A second preparer then takes up the same preparation, whose count of kept
 * rasters carries on.
 */
#include "platform/display/RasterPreparation.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/Drawing.h"
#include "platform/display/Raster.h"

#include <gmock/gmock.h>
#include <semaphore>

namespace platform {
namespace {

/// A costly square that takes a while to paint, and says when its painting has begun.
class SlowSquare final : public Drawing {
public:
    explicit SlowSquare(std::binary_semaphore& begun) : _begun(begun) {}

    Rectangle bounds() const override { return {0, 0, 10, 10}; }
    void paint(Canvas&) const override {
        ++paints;
        // The signal comes before the sleep, which leaves the test about 20 milliseconds in which
        // this painting is still running.
        _begun.release();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    bool isCostly() const override { return true; }

    // Mutable because painting is const, and atomic because it happens off the test's thread.
    mutable std::atomic<int> paints = 0;

private:
    std::binary_semaphore& _begun;
};

class Painted final : public DisplayObject {
public:
    explicit Painted(const Drawing& drawing) : _drawing(drawing) {}
    const Drawing* drawing() const override { return &_drawing; }

private:
    const Drawing& _drawing;
};

TEST(RasterPreparation, AStopWaitsForOneDrawingAtMostAndLeavesTheRestUndrawn) {
    std::binary_semaphore begun(0);
    // Declared before the objects, which hold plain references to these squares, and so destroyed
    // after them.
    std::vector<std::unique_ptr<SlowSquare>> squares;
    std::vector<std::shared_ptr<const DisplayObject>> objects;
    for (int square = 0; square < 20; ++square) {
        squares.push_back(std::make_unique<SlowSquare>(begun));
        objects.push_back(std::make_shared<Painted>(*squares.back()));
    }
    RasterPreparation preparation(objects, 4096);
    {
        // The inner scope ends while the first square is being painted, so it is the destructor
        // that makes the stop.
        RasterPreparer preparer;
        preparer.prepare(preparation, Matrix());
        begun.acquire();
        EXPECT_FALSE(preparer.isIdle());
    }
    int paints = 0;
    for (const auto& square : squares)
        paints += square->paints;
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(preparation.keptRasters(), 1U);

    // The counter is static and may already have counted other waits, so the test compares it with
    // its value here.
    const std::size_t blocked = RasterPreparer::blockedWaits();
    RasterPreparer preparer;
    preparer.prepare(preparation, Matrix());
    preparer.wait();
    EXPECT_EQ(RasterPreparer::blockedWaits(), blocked + 1) << "a wait for a drawing under way is counted";
    EXPECT_EQ(preparation.keptRasters(), 1U + squares.size()) << "a run without a stop draws them all";
    preparer.wait();
    EXPECT_EQ(RasterPreparer::blockedWaits(), blocked + 1) << "one on an idle preparer is not";
    for (const auto& square : squares)
        forgetRasters(square->stamp());
}

} // namespace
} // namespace platform
