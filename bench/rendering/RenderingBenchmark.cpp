/*
 * Times a frame of 1000 moving sprites, once for the framework alone and once with the graphics
 * driver. `Swarm` sets up the managers, a drawing context and the sprites, and its `playFrame`
 * moves, updates and draws them. `thousandSprites` builds a swarm and repeats that frame in the
 * timed loop; with the driver it also reads the pixels back, so that queued drawing falls within
 * the measurement.
 */
#include "harness/Harness.h"
#include "kiv/configuration/ConfigurationManager.h"
#include "kiv/configuration/ObjectConfigurationProvider.h"
#include "kiv/game/graphics/SpriteGraphic.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/resources/GraphicClassResourceProvider.h"
#include "kiv/resources/ResourceManager.h"
#include "platform/gpu/GpuContext.h"
#include "platform/system/Environment.h"

#include <benchmark/benchmark.h>

namespace kiv {
namespace {

constexpr int SPRITE_COUNT = 1000;

const std::vector<std::string> SHEET{"tolva.assets.graphics.DeadLeaf", "tolva.assets.graphics.Bobber",
                                     "tolva.assets.graphics.TinyPlatform", "tolva.assets.graphics.TinyLog"};

/// Sprites from one sheet that circle and spin all over the window.
class Swarm {
public:
    explicit Swarm(bool draw) : _harness({.draw = draw}) {
        const Value graphics = ValueMap{{"type", typeOf<GraphicClassResourceProvider>()}};
        // This provider has its tree in memory, so loading is over when the call returns and the
        // configuration can be read from here on.
        ConfigurationManager::initialize(std::make_shared<ObjectConfigurationProvider>(
            ValueMap{{"resources", ValueMap{{"providers", ValueMap{{"graphics", graphics}}}}},
                     {"graphics", ValueMap{{"spriteSheets", ValueArray{Value(SHEET)}}}}}));
        ResourceManager::initialize();

        const HarnessOptions window;
        _context = std::make_shared<DrawContext3D>(_harness.stage(), window.width, window.height, 1);
        _context->initialize();
        _harness.step();

        for (std::size_t index = 0; index < SPRITE_COUNT; ++index) {
            auto sprite = std::make_shared<SpriteGraphic>();
            // Neighbours in drawing order differ in image: index 5 takes entry 1, and each of the
            // four serves 250 sprites.
            sprite->configure(ValueMap{{"resourceID", SHEET[index % SHEET.size()]}});
            sprite->setDrawContext(_context);
            sprite->initialize(
                ValueMap{{"position", Point{randomReal() * window.width, randomReal() * window.height}}});
            _sprites.push_back(std::move(sprite));
        }
    }

    ~Swarm() {
        ResourceManager::shutdown();
        ConfigurationManager::shutdown();
    }

    void playFrame() {
        _angle += 0.05;
        // A step of length 1 that turns by 0.05 radians a frame makes a circle of radius 20 or so,
        // closed after about 126 frames.
        const Point step{std::cos(_angle), std::sin(_angle)};
        _context->beginDraw({});
        for (const auto& sprite : _sprites) {
            sprite->setPosition(sprite->position() + step);
            sprite->setRotation(_angle);
            sprite->update(1 / Stage::FRAME_RATE);
            sprite->draw(*_context);
        }
        _context->endDraw();
    }

    /// Waits until the driver has really drawn the frame.
    void finishFrame() { benchmark::DoNotOptimize(_context->context()->readPixels()); }
    int drawCalls() const { return _harness.drawCalls(); }

private:
    // Declared first to be destroyed last, after the sprites and the context that was built on its
    // stage.
    Harness _harness;
    std::shared_ptr<DrawContext3D> _context;
    std::vector<std::shared_ptr<SpriteGraphic>> _sprites;
    double _angle = 0;
};

/// One frame: the framework's own work, or all of it with the driver's threads and reading the frame back.
void thousandSprites(benchmark::State& state, bool withDriver) {
    Swarm swarm(withDriver);
    // Keeps the one-time work of a first frame out of the timing.
    swarm.playFrame();
    for ([[maybe_unused]] auto iteration : state) {
        swarm.playFrame();
        if (withDriver)
            swarm.finishFrame();
    }
    state.counters["drawCalls"] = swarm.drawCalls();
}

BENCHMARK_CAPTURE(thousandSprites, withoutDriver, false)->Unit(benchmark::kMillisecond);
// Counts the CPU time of the driver's threads too, and paces the iterations by wall time, which
// includes the wait for the pixels.
BENCHMARK_CAPTURE(thousandSprites, withDriver, true)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
} // namespace kiv
