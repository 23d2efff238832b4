#include "tolva/touchscreen/Main.h"

#include "kiv/Service.h"
#include "platform/system/Application.h"
#include "platform/system/Timer.h"
#include "tolva/Main.h"
#include "tolva/touchscreen/views/SplashView.h"

#include <utility>

namespace tolva::touchscreen {

namespace {

constexpr double SPLASH_MILLISECONDS = 1000;

struct Splash final : Object {
    std::shared_ptr<SplashView> view;
    Timer timer{SPLASH_MILLISECONDS, 1};

    void onContentInitialized() {
        Application::current().removeEventListeners(this);
        timer.addEventListener(Timer::TIMER_COMPLETE, this, &Splash::onTimeUp);
        timer.start();
    }

    void onTimeUp() {
        timer.removeEventListeners(this);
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
