#include "budgets/Measurements.h"
#include "budgets/Probes.h"
#include "kiv/game/events/EffectEvent.h"
#include "kiv/game/events/SceneGraphObjectEvent.h"
#include "kiv/game/events/TimeEvent.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Error.h"
#include "platform/display/RasterPreparation.h"

#include <algorithm>
#include <climits>
#include <fmt/core.h>
#include <unistd.h>

namespace budgets {
namespace {

using namespace platform;
using tolva::GameHarness;

/// Filling every frame in software would take as long as playing does.
constexpr int FRAMES_PER_FILLED_FRAME = 30;
constexpr int MAX_ENDING_FRAMES = 20000;
constexpr double FRAME_BUDGET = 8;
/// A filled frame that takes more CPU time than this is traced.
constexpr double SLOW_FILLED_FRAME = 45;
/// That of a reload after a death.
constexpr double RELOAD_BUDGET = 30;

/// Steps the game and keeps the figures of each frame.
class FrameRecorder {
public:
    explicit FrameRecorder(GameHarness& game) : _game(game) {
        game.application().surroundings().mixer.setObserver([this](const Recording&) { _created = true; });
    }

    ~FrameRecorder() { _game.application().surroundings().mixer.setObserver(nullptr); }

    void play(routes::Keys keys) {
        if (_game.hasLevel() && _level.lock().get() != &_game.level())
            watch(_game.level());
        const bool filled = _game.frame() % FRAMES_PER_FILLED_FRAME == 0;
        setRasterizing(filled);
        _created = false;
        _updateTime.reset();

        const std::vector<ThreadTime> threadsBefore =
            _traces && filled ? threadTimes() : std::vector<ThreadTime>{};
        const std::size_t uploadedBefore = uploadedBytes();
        const double processTimeBefore = processTime();
        const double waitedBefore = RasterPreparer::blockedMilliseconds();
        const Usage before = Usage::now();
        routes::press(_game, keys);
        const Usage frame = Usage::now() - before;
        const double waited = RasterPreparer::blockedMilliseconds() - waitedBefore;
        finishDrawing();
        noteWait(frame, waited);
        if (filled) {
            const double cpu = processTime() - processTimeBefore;
            _filledTimes.add(cpu);
            if (_traces && cpu > SLOW_FILLED_FRAME)
                traceFilled(cpu, frame, threadsBefore, uploadedBytes() - uploadedBefore);
        }
        // Without an update of the level, this was a frame of the fade between two levels. One that ends
        // without a level has unloaded it, as the ending does for the new game: a reload's frame, like the
        // one after a death, with a budget of its own.
        if (_updateTime && !_game.hasLevel())
            _longestUnload = std::max(_longestUnload.value_or(0), frame.ownTime);
        else if (_updateTime)
            record(frame);
    }

    void print(Report& report) const {
        report.note("frames", _frames);
        report.atMost("level update, median", _updateTimes.median(), 0.1, "ms");
        report.atMost("level update, 99th percentile", _updateTimes.quantile(0.99), 1, "ms");
        report.atMost("update and draw without the driver, median", _ownTimes.median(), 0.5, "ms");
        report.atMost("update and draw without the driver, longest", _ownTimes.max(), FRAME_BUDGET, "ms");
        report.note("longest with the driver's share of the main thread", _threadTimes.max(), "ms");
        report.note("longest wait for the disk", _diskTimes.max(), "ms");
        report.note("CPU of a filled frame on all threads, median", _filledTimes.median(), "ms");
        report.atMost("CPU of a filled frame on all threads, most", _filledTimes.max(), 50, "ms");
        report.atMost("draw calls with the HUD's, most", _drawCalls.max(), 25);
        report.atMost("frames that create nothing and yet allocate", _allocatingFrames, 0);
        if (_longestUnload)
            report.atMost("the frame that unloads the level, without the driver", *_longestUnload,
                          RELOAD_BUDGET, "ms");
        report.note("longest wait of a frame for a drawing thread", _longestWait, "ms");
        report.atMost("frames past the budget with that wait", _waitingFrames, 0);
    }

private:
    /// The game's own time leaves out a wait of the main thread for a drawing thread, which the player sees
    /// all the same: the frame is judged by the two together, whatever else the machine is doing.
    void noteWait(const Usage& frame, double waited) {
        if (waited <= 0)
            return;
        _longestWait = std::max(_longestWait, waited);
        const double budget = _game.hasLevel() || !_updateTime ? FRAME_BUDGET : RELOAD_BUDGET;
        const bool past = frame.ownTime + waited > budget;
        _waitingFrames += past;
        if (_traces)
            fmt::print(
                stderr, "frame {}: {:.1f} ms own and {:.1f} waiting for a drawing thread, {:.1f} in all{}\n",
                _game.frame(), frame.ownTime, waited, frame.wallTime, past ? " (past its budget)" : "");
    }

    /// Says where a filled frame's CPU time went: the main thread's own and the driver's share of it, the
    /// software rasteriser's threads together, and each other thread that ran.
    void traceFilled(double cpu, const Usage& frame, const std::vector<ThreadTime>& before,
                     std::size_t uploaded) const {
        std::string others;
        double rasteriser = 0;
        double main = 0;
        for (const ThreadTime& thread : threadTimes()) {
            const auto earlier = std::ranges::find(before, thread.id, &ThreadTime::id);
            const double time = thread.time - (earlier == before.end() ? 0 : earlier->time);
            if (thread.id == getpid())
                main = time;
            else if (time < 0.05)
                continue;
            else if (thread.name.starts_with("llvmpipe"))
                rasteriser += time;
            else
                others += fmt::format(", {} {}: {:.1f}", thread.name, thread.id, time);
        }
        fmt::print(
            stderr,
            "filled frame {} at y {:.0f}: {:.1f} ms on all threads; main {:.1f} ({:.1f} own, {:.1f} with the "
            "driver before its finish), "
            "rasteriser {:.1f}{}; {:.1f} MiB uploaded{}\n",
            _game.frame(), _game.hasLevel() ? _game.playerPosition().y : 0.0, cpu, main, frame.ownTime,
            frame.threadTime, rasteriser, others, static_cast<double>(uploaded) / (1 << 20),
            _created ? ", creates" : "");
    }

    void watch(kiv::Level& level) {
        _level = share(&level);
        kiv::LevelSceneGraph& scene = *level.sceneGraph();
        const auto onCreated = [this](Event&) { _created = true; };
        const auto onUpdating = [this](Event&) { _updateStart = Usage::now(); };
        const auto onUpdated = [this](Event&) { _updateTime = (Usage::now() - _updateStart).ownTime; };
        // An object that streams out leaves a record of its state behind, which is made like any object.
        _subscriptions = {scene.subscribe(kiv::SceneGraphObjectEvent::OBJECT_ADDED, onCreated),
                          scene.subscribe(kiv::SceneGraphObjectEvent::OBJECT_REMOVED, onCreated),
                          scene.subscribe(kiv::EffectEvent::EFFECT_INITIALIZING, onCreated),
                          level.subscribe(kiv::TimeEvent::UPDATING, onUpdating, {.priority = INT_MAX}),
                          level.subscribe(kiv::TimeEvent::UPDATE, onUpdated, {.priority = INT_MIN})};
    }

    void record(const Usage& frame) {
        ++_frames;
        _updateTimes.add(*_updateTime);
        _ownTimes.add(frame.ownTime);
        _threadTimes.add(frame.threadTime);
        _diskTimes.add(frame.diskTime);
        _drawCalls.add(static_cast<double>(frame.drawCalls));
        const bool allocates = frame.allocations > 0 && !_created;
        _allocatingFrames += allocates;
        if (_traces && (allocates || frame.threadTime > FRAME_BUDGET / 2) && _game.hasLevel())
            fmt::print(
                stderr,
                "frame {} at y {:.0f}: {:.1f} ms own, {:.1f} with the driver, {} allocations{}, {} draws\n",
                _game.frame(), _game.playerPosition().y, frame.ownTime, frame.threadTime, frame.allocations,
                _created ? " (creates)" : "", frame.drawCalls);
    }

    GameHarness& _game;
    const bool _traces = std::getenv("BENCH_TRACE") != nullptr;
    std::weak_ptr<kiv::Level> _level;
    std::vector<Subscription> _subscriptions;

    bool _created = false;
    Usage _updateStart;
    std::optional<double> _updateTime;
    std::optional<double> _longestUnload;

    int _frames = 0;
    int _allocatingFrames = 0;
    int _waitingFrames = 0;
    double _longestWait = 0;
    Samples _updateTimes, _ownTimes, _threadTimes, _diskTimes, _filledTimes, _drawCalls;
};

void measureEnding(Report& report, GameHarness& game) {
    FrameRecorder recorder(game);
    // The new game that follows opens with the main menu over it.
    for (int frames = 0; !game.hasView("mainMenu"); ++frames) {
        if (frames == MAX_ENDING_FRAMES)
            throw Error("The ending does not end");
        recorder.play({});
    }
    report.heading("The ending and its credits");
    recorder.print(report);
    game.reachMainMenu();
}

} // namespace

double beginLegDrawn(const routes::Trip& trip, std::unique_ptr<GameHarness>& game) {
    // A death, too, unloads the level before it loads it again. The harness's extra entry alone peaks 40 to
    // 50 MiB higher than anything after it.
    double menuPeak = 0;
    game = trip.beginDrawn([&] { menuPeak = peakMemory(); });
    resetPeakMemory();
    return menuPeak;
}

void measureTrip(Report& report, const routes::Trip& trip) {
    const routes::Route route = trip.route();
    std::unique_ptr<GameHarness> game;
    const bool isLeg = trip.kind == routes::Trip::Kind::Leg;
    const double menuPeak = isLeg ? beginLegDrawn(trip, game) : 0;
    if (!isLeg)
        game = trip.beginDrawn();
    FrameRecorder recorder(*game);
    for (const routes::Hop& hop : route) {
        for (const routes::Keys keys : hop.keys)
            recorder.play(keys);
    }
    if (!trip.isAchieved(*game))
        throw Error("The route no longer replays: " + trip.name());

    report.heading("Replay of routes/" + trip.name() + ".txt");
    recorder.print(report);
    if (game->status() == tolva::LevelStatus::Won)
        measureEnding(report, *game);
    if (isLeg) {
        report.note("peak memory from the start to the menu over the level", menuPeak, "MiB");
        report.note("peak memory since the leg began", peakMemory(), "MiB");
    }
    report.atMost(isLeg ? "peak memory to that menu and since the leg began" : "peak memory since the start",
                  std::max(menuPeak, peakMemory()), MEMORY_BUDGET, "MiB");
}

} // namespace budgets
