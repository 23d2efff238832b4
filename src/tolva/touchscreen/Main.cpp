#include "tolva/touchscreen/Main.h"

#include "kiv/Service.h"
#include "platform/assets/GraphicAssets.h"
#include "platform/system/Application.h"
#include "platform/system/Timer.h"
#include "tolva/Main.h"
#include "tolva/data/Configuration.h"
#include "tolva/touchscreen/views/SplashView.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace tolva::touchscreen {

namespace {

constexpr double SPLASH_MILLISECONDS = 1000;

/// What the splash second leaves to the artwork each frame.
constexpr double PREPARING_MILLISECONDS = 8;

/// The artwork of every sprite sheet, which the first scene plans.
std::vector<std::string> sheetGraphicIDs() {
    std::vector<std::string> ids;
    for (const auto& group :
         Configuration::sections()["graphics"].get<std::vector<std::vector<std::string>>>("spriteSheets"))
        ids.insert(ids.end(), group.begin(), group.end());
    return ids;
}

struct Splash final : Object {
    std::shared_ptr<SplashView> view;
    Timer timer{SPLASH_MILLISECONDS, 1};
    /// Last first.
    std::vector<std::string> unprepared;
    bool isShown = false;

    void onContentInitialized() {
        Application::current().removeEventListeners(this);
        timer.addEventListener(Timer::TIMER_COMPLETE, this, &Splash::onTimeUp);
        timer.start();
        unprepared = sheetGraphicIDs();
        std::ranges::reverse(unprepared);
        view->addEventListener(Event::ENTER_FRAME, this, &Splash::prepareArtwork);
    }

    /// While the picture is on show, the artwork is read and measured, which the first scene would otherwise
    /// do before it is shown. The first frame is left alone, since it puts the picture on the screen.
    void prepareArtwork() {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        const auto budget = std::chrono::duration<double, std::milli>(PREPARING_MILLISECONDS);
        if (!std::exchange(isShown, true))
            return;
        while (!unprepared.empty() && Clock::now() - start < budget) {
            const std::string id = std::move(unprepared.back());
            unprepared.pop_back();
            try {
                GraphicAssets::prepare(id);
            } catch (const Error&) {
                // A broken asset is reported where it is used.
            }
        }
        if (unprepared.empty())
            view->removeEventListeners(this);
    }

    void onTimeUp() {
        timer.removeEventListeners(this);
        view->removeEventListeners(this);
        tolva::Main::root().removeChild(std::exchange(view, nullptr));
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
    tolva::Main::shutdown();
    splash.reset();
}

} // namespace tolva::touchscreen
