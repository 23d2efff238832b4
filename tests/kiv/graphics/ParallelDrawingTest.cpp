/*
 * Compares pictures drawn by worker threads with the same pictures drawn one by one on the calling
 * thread. A batch collects jobs, each with a callback that takes the finished bitmap.
 * DrawingBatch::run returns once the jobs are used, while BackgroundDrawing takes batches over and
 * hands out finished bitmaps when the caller asks for them. In both, an error has to reach the
 * caller.
 */
#include "kiv/game/graphics/gpu/ParallelDrawing.h"
#include "kiv/game/graphics/gpu/BackgroundDrawing.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"
#include "kiv/graphics/RenderingTest.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

#include <optional>
#include <thread>

namespace kiv {
namespace {

using ParallelDrawing = RenderingTest;

// Copies the pixels, so that they can be compared after the bitmap handed to a callback is gone.
std::vector<std::uint32_t> pixelsOf(const BitmapData& bitmap) {
    return {bitmap.pixels().begin(), bitmap.pixels().end()};
}

TEST_F(ParallelDrawing, GivesThePixelsOfDrawingEachPictureInTurnOnOneThread) {
    // Many instances of the same artwork, so that threads meet on its documents and its kept rasters.
    std::vector<DrawingJob> jobs;
    // Frames count from 1, so a clip of three goes 1, 2, 3, 1. Odd rounds ask for drawOnce, and
    // the scale grows from 0.75 to 3.25.
    for (int round = 0; round < 6; ++round) {
        for (const std::string& id : {QUADRANTS, VEIL, LIGHTS, SCENE}) {
            const auto graphic = TextureUtility::requireGraphic(id);
            if (auto* clip = as<MovieClip>(graphic.get()))
                clip->gotoAndStop(round % clip->totalFrames() + 1);
            const double scale = 0.75 + 0.5 * round;
            jobs.push_back(
                {graphic, Matrix().translate(10.3, 10.6).scale(scale, scale), 48, 48, round % 2 == 1});
        }
    }
    const auto labelled = std::make_shared<Sprite>();
    labelled->addChild(TextureUtility::requireGraphic(QUADRANTS));
    const auto label = std::make_shared<TextField>();
    label->setText("HH");
    labelled->addChild(label);
    jobs.push_back({labelled, Matrix().scale(2, 2), 100, 60});

    // Has to come before the batch, which moves the jobs away. Each job is drawn by the call its
    // flag asks for, so both ways are compared like with like.
    std::vector<std::vector<std::uint32_t>> alone;
    for (const DrawingJob& job : jobs) {
        BitmapData bitmap(job.width, job.height);
        if (job.once)
            bitmap.drawOnce(*job.graphic, job.matrix);
        else
            bitmap.draw(*job.graphic, job.matrix);
        alone.push_back(pixelsOf(bitmap));
    }

    DrawingBatch batch;
    // Sized beforehand and filled by index, so the order in which jobs finish does not matter. An
    // empty entry means that the callback did not run.
    std::vector<std::optional<std::vector<std::uint32_t>>> used(jobs.size());
    for (std::size_t job = 0; job < jobs.size(); ++job)
        batch.add(std::move(jobs[job]), [&, job](const BitmapData& drawn) { used[job] = pixelsOf(drawn); });
    batch.run();
    for (std::size_t job = 0; job < used.size(); ++job) {
        ASSERT_TRUE(used[job]) << "job " << job;
        EXPECT_EQ(*used[job], alone[job]) << "job " << job;
    }
    EXPECT_NE(alone.back(), pixelsOf(BitmapData(100, 60))) << "the label was drawn";
}

TEST_F(ParallelDrawing, PassesOnAnErrorOfTheCallerWhileWorkersWaitForRoom) {
    // Far more bytes than may be in flight at once, so that workers wait for the caller to take bitmaps.
    DrawingBatch batch;
    int calls = 0;
    for (int job = 0; job < 12; ++job) {
        // At four bytes a pixel each bitmap takes 16 MiB, 192 MiB in all. After the first throw no
        // further callback may run, and the waiting workers must be released, or run would not
        // return.
        batch.add({std::make_shared<Sprite>(), Matrix(), 2048, 2048}, [&](const BitmapData&) {
            ++calls;
            throw Error("taken badly");
        });
    }
    EXPECT_THROW(batch.run(), Error);
    EXPECT_EQ(calls, 1);
}

TEST_F(ParallelDrawing, InTheBackgroundUsesEachPictureOnTheCallingThreadAsTheFramesGoOn) {
    std::vector<std::vector<std::uint32_t>> alone;
    std::vector<std::vector<std::uint32_t>> used;
    std::vector<std::thread::id> usedOn;
    BackgroundDrawing drawing;
    for (int round = 0; round < 3; ++round) {
        DrawingBatch batch;
        for (const std::string& id : {QUADRANTS, VEIL, LIGHTS, SCENE}) {
            const double scale = 1 + round;
            DrawingJob job{TextureUtility::requireGraphic(id), Matrix().scale(scale, scale), 64, 64};
            BitmapData bitmap(job.width, job.height);
            bitmap.draw(*job.graphic, job.matrix);
            alone.push_back(pixelsOf(bitmap));
            // Captured as an index because the vectors grow with later jobs, which would
            // invalidate a reference to an element.
            const std::size_t index = used.size();
            used.emplace_back();
            usedOn.emplace_back();
            batch.add(std::move(job), [&, index](const BitmapData& drawn) {
                used[index] = pixelsOf(drawn);
                usedOn[index] = std::this_thread::get_id();
            });
        }
        // The batch ends with the round, so the drawing has to take its jobs over.
        drawing.add(batch);
    }
    const auto label = std::make_shared<TextField>();
    label->setText("HH");
    DrawingBatch withText;
    bool labelled = false;
    withText.add({label, Matrix(), 40, 20}, [&](const BitmapData& drawn) {
        labelled = pixelsOf(drawn) != pixelsOf(BitmapData(40, 20));
    });
    drawing.add(withText);

    // A few frames' worth, then the rest at once.
    for (int frame = 0; frame < 3; ++frame)
        drawing.useDrawn(0.1);
    drawing.finish();
    EXPECT_TRUE(labelled);
    for (std::size_t job = 0; job < used.size(); ++job) {
        EXPECT_EQ(used[job], alone[job]) << "job " << job;
        EXPECT_EQ(usedOn[job], std::this_thread::get_id()) << "job " << job;
    }
    EXPECT_TRUE(drawing.useDrawn(0)) << "nothing is left";
}

TEST_F(ParallelDrawing, InTheBackgroundStopsWithoutUsingWhatIsLeftAndPassesOnAnError) {
    int uses = 0;
    {
        BackgroundDrawing drawing;
        DrawingBatch batch;
        for (int job = 0; job < 16; ++job)
            batch.add({std::make_shared<Sprite>(), Matrix(), 2048, 2048}, [&](const BitmapData&) { ++uses; });
        drawing.add(batch);
        drawing.useDrawn(0);
        // How many bitmaps were ready by now depends on timing, so the count is read and not
        // assumed; after stop it must not change.
        const int usedBefore = uses;
        drawing.stop();
        EXPECT_FALSE(drawing.useDrawn(1)) << "what is left stays undone";
        EXPECT_EQ(uses, usedBefore);
    }
    EXPECT_LT(uses, 16);

    BackgroundDrawing failing;
    DrawingBatch batch;
    bool brokenUsed = false;
    batch.add({std::make_shared<Sprite>(), Matrix(), 8, 8}, [&](const BitmapData&) { ++uses; });
    // A width of 0 cannot be drawn. The error comes out of finish on the calling thread, and the
    // job's callback is skipped.
    batch.add({std::make_shared<Sprite>(), Matrix(), 0, 8}, [&](const BitmapData&) { brokenUsed = true; });
    failing.add(batch);
    EXPECT_THROW(failing.finish(), Error);
    EXPECT_FALSE(brokenUsed);
}

} // namespace
} // namespace kiv
