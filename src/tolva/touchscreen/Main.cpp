#include "tolva/touchscreen/Main.h"

#include "kiv/Service.h"
#include "kiv/game/graphics/gpu/EarlyPictures.h"
#include "kiv/resources/AssetType.h"
#include "platform/assets/GraphicAssets.h"
#include "platform/display/Drawing.h"
#include "platform/display/Raster.h"
#include "platform/display/Stage.h"
#include "platform/gpu/Screen.h"
#include "platform/system/Application.h"
#include "platform/system/Timer.h"
#include "tolva/Main.h"
#include "tolva/data/Configuration.h"
#include "tolva/data/Scenes.h"
#include "tolva/data/levels/LevelRecords.h"
#include "tolva/touchscreen/views/SplashView.h"
#include "tolva/views/PlayView.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>

namespace tolva::touchscreen {

namespace {

constexpr double SPLASH_MILLISECONDS = 1000;

/// The bitmaps drawn during the splash second that may wait for the first scene together; the largest is
/// drawn in any case.
constexpr std::size_t EARLY_BYTES = 20 << 20;

/// What the splash second leaves each frame to reading the artwork.
constexpr double READING_MILLISECONDS = 4;

/// The artwork that the first scene reads and measures before it is shown, in the order that it does: every
/// sprite sheet's, which it plans, and then what the main level draws ahead of play.
std::vector<std::string> firstArtwork() {
    std::vector<std::string> ids;
    for (const auto& group :
         Configuration::sections()["graphics"].get<std::vector<std::vector<std::string>>>("spriteSheets"))
        ids.insert(ids.end(), group.begin(), group.end());
    const Value& drawnAhead = levels::preload().configuration;
    for (const char* list : {"repeatingSprites", "sprites", "streamingClips"})
        std::ranges::move(drawnAhead.get<std::vector<std::string>>(list), std::back_inserter(ids));
    return ids;
}

/// Starts to draw the main level's largest tiled picture, the slowest to draw of what the first scene draws
/// ahead, at the scale at which it will be shown in this window.
void drawLargestPictureEarly() {
    std::vector<kiv::EarlyPictures::Candidate> candidates;
    for (const std::string& id :
         levels::preload().configuration.get<std::vector<std::string>>("repeatingSprites")) {
        // Made as the artwork's graphics are, which are not ready yet; a broken asset is reported where it is
        // used.
        try {
            if (const auto type = kiv::AssetType::find(id))
                if (auto graphic = as<DisplayObject>(type->create()))
                    candidates.push_back({id, std::move(graphic)});
        } catch (const Error&) {
        }
    }
    const Application& application = Application::current();
    const Stage& stage = application.stage();
    kiv::EarlyPictures::draw(application.surroundings().screen.device(), std::move(candidates),
                             PlayView::scaleForConfiguration(Scenes::views()["play"]["configuration"],
                                                             stage.stageWidth(), stage.stageHeight()),
                             EARLY_BYTES);
}

/// Measures drawings on a thread of its own, in the order that they come, until it goes; it then waits only
/// for the drawing that it is measuring. Drawings of assets may be measured on any thread.
class MeasuringThread {
public:
    void add(const std::vector<const Drawing*>& drawings) {
        {
            const std::scoped_lock lock(_mutex);
            _waiting.insert(_waiting.end(), drawings.begin(), drawings.end());
        }
        _changed.notify_one();
    }

private:
    void measure(const std::stop_token& stop) {
        for (;;) {
            const Drawing* next = nullptr;
            {
                std::unique_lock lock(_mutex);
                // What is left when it is stopped is measured where it is used.
                if (!_changed.wait(lock, stop, [&] { return !_waiting.empty(); }) || stop.stop_requested())
                    return;
                next = _waiting.front();
                _waiting.pop_front();
            }
            try {
                next->bounds();
            } catch (...) {
                // So is a drawing that fails; an error must not end the game from this thread.
            }
        }
    }

    std::mutex _mutex;
    std::condition_variable_any _changed;
    std::deque<const Drawing*> _waiting;
    /// Last, so that it is joined before the rest goes.
    std::jthread _thread{[this](const std::stop_token& stop) { measure(stop); }};
};

struct Splash final : Object {
    std::shared_ptr<SplashView> view;
    Timer timer{SPLASH_MILLISECONDS, 1};
    /// Last first.
    std::vector<std::string> unread;
    std::unique_ptr<MeasuringThread> measuring;
    bool isShown = false;
    bool isDrawingEarly = false;

    void onContentInitialized() {
        Application::current().removeEventListeners(this);
        timer.addEventListener(Timer::TIMER_COMPLETE, this, &Splash::onTimeUp);
        timer.start();
        unread = firstArtwork();
        std::ranges::reverse(unread);
        measuring = std::make_unique<MeasuringThread>();
        view->addEventListener(Event::ENTER_FRAME, this, &Splash::prepareArtwork);
    }

    /// While the picture is on show, the artwork is read, and measured on a thread of its own, which the
    /// first scene would otherwise do before it is shown. The first frame is left alone, since it puts the
    /// picture on the screen.
    void prepareArtwork() {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        const auto budget = std::chrono::duration<double, std::milli>(READING_MILLISECONDS);
        if (!std::exchange(isShown, true))
            return;
        if (!isDrawingEarly) {
            isDrawingEarly = true;
            drawLargestPictureEarly();
        }
        while (!unread.empty() && Clock::now() - start < budget) {
            const std::string id = std::move(unread.back());
            unread.pop_back();
            try {
                measuring->add(GraphicAssets::drawingsOf(id));
            } catch (const Error&) {
                // A broken asset is reported where it is used.
            }
        }
        if (unread.empty())
            view->removeEventListeners(this);
    }

    void onTimeUp() {
        timer.removeEventListeners(this);
        view->removeEventListeners(this);
        measuring = nullptr;
        tolva::Main::root().removeChild(std::exchange(view, nullptr));
        // Nothing else has been drawn yet, and the splash picture's kept rasters are not asked for again:
        // when the first scene shows the picture too, its textures are still there.
        releaseUnheldRasters();
        tolva::Main::main();
    }
};

kiv::Service<Splash> splash;

} // namespace

void Main::main() {
    splash->view = std::make_shared<SplashView>();
    tolva::Main::root().addChild(splash->view);
    Application::current().addEventListener(Event::INIT, splash.get(), &Splash::onContentInitialized);
}

void Main::shutdown() {
    // The early pictures may still be drawn on a thread of their own, which the managers must outlive.
    kiv::EarlyPictures::drop();
    tolva::Main::shutdown();
    splash.reset();
}

} // namespace tolva::touchscreen
