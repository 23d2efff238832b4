/*
 * Runs one application at a time, sends its events and keeps its named stores. The constructor
 * makes it current and hands its clock and seed to the rest of the program; the destructor saves
 * the stores and takes the clock back. Whoever drives it calls `update` and then `draw` for a
 * frame. Frame steps that run the application's code go through `guard`, so an error that a
 * listener handles ends that step and not the frame.
 */
#include "platform/system/Application.h"

#include "platform/audio/Mixer.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuSurface.h"
#include "platform/gpu/Screen.h"
#include "platform/storage/Files.h"
#include "platform/storage/LocalStore.h"
#include "platform/storage/StoreLock.h"
#include "platform/system/Clock.h"
#include "platform/system/Environment.h"
#include "platform/system/Timer.h"

#include <malloc.h>
#include <thread>

namespace platform {

namespace {

// Not owned. Set only after the stage is made, so a stage that fails to build leaves null here.
Application* running = nullptr;

/// How long the end of the application waits for a store's folder that another program holds locked, before
/// it writes the store all the same.
constexpr auto STORE_WAIT = std::chrono::seconds(3);

} // namespace

Application& Application::current() {
    if (!running)
        throw Error("No application is running");
    return *running;
}

Application* Application::find() {
    return running;
}

Application::Application(Surroundings surroundings, int width, int height)
    : _surroundings(std::move(surroundings)), _gpuSurface(std::make_shared<GpuSurface>()),
      _saveWatch(_surroundings.storeFolder, _surroundings.storeLock), _width(width), _height(height) {
    if (running)
        throw Error("An application is running already");
    // Pictures are drawn into large bitmaps that live for a moment, on worker threads too. The C library
    // would raise its threshold for mapping such blocks once the first were freed, and then keep their memory
    // in its heaps, so that every resize left the process larger. Mapped, a block goes back when it is freed.
    constexpr int MAPPED_BLOCK_BYTES = 128 << 10;
    mallopt(M_MMAP_THRESHOLD, MAPPED_BLOCK_BYTES);
    _stage = std::make_shared<Stage>(window(), *_gpuSurface, width, height);
    running = this;
    setApplicationClock(_surroundings.clock);
    seedRandom(_surroundings.seed);
}

Application::~Application() {
    // Goes first, while `current()` still works, so that whatever its release puts into a store is
    // part of the save that follows.
    _stage = nullptr;
    saveStores();
    Timer::stopAll();
    // The surroundings' clock need only outlive this object, so nothing may point to it
    // afterwards.
    setApplicationClock(systemClock());
    running = nullptr;
}

std::shared_ptr<LocalStore> Application::store(std::string_view name) {
    if (!isPlainName(name))
        throw Error("Invalid store name: " + std::string(name));
    auto found = _stores.find(name);
    if (found == _stores.end()) {
        const auto file = (_surroundings.storeFolder / name).concat(".json");
        found = _stores.emplace(name, std::make_shared<LocalStore>(file, _surroundings.storeLock)).first;
    }
    return found->second;
}

bool Application::saveStores() {
    bool saved = flushStores();
    // One deadline for all stores together: if the first uses up the 3 seconds, the next goes
    // straight to the last try below, which ignores the lock.
    const auto giveUp = std::chrono::steady_clock::now() + STORE_WAIT;
    for (const auto& [name, store] : _stores) {
        while (store->isWaiting() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            store->finishWaiting(LockedFolder::Refuse);
        }
        saved &= store->finishWaiting(LockedFolder::Ignore);
    }
    return saved;
}

std::optional<std::string> Application::saveStoresAtEnd() {
    if (saveStores())
        return std::nullopt;
    // `saveStores` stays false once its first flush has failed, even if a later try wrote the
    // file, so the watch is asked what is still unsaved.
    const auto files = _saveWatch.unsavedFiles(_stores);
    if (files.empty())
        return std::nullopt;
    return unsavedAtEnd(files, _saveWatch.examine(_stores));
}

bool Application::flushStores() {
    bool succeeded = true;
    // `&=` does not short-circuit, so a store that fails does not keep the rest from being
    // flushed.
    for (const auto& [name, store] : _stores)
        succeeded &= store->flush();
    return succeeded;
}

void Application::resize(int width, int height) {
    if (width < 1 || height < 1)
        return;
    _width = width;
    _height = height;
}

void Application::setActive(bool active) {
    if (_active == active)
        return;
    _active = active;
    // Guarded apart from the event, so that a handled error in the stage does not keep the event
    // from being sent.
    guard([&] { _stage->setActive(active); });
    guard([&] { dispatchEvent(Event(active ? Event::ACTIVATE : Event::DEACTIVATE)); });
}

void Application::advance(std::optional<std::pair<int, int>> screenSize) {
    if (!_loaded) {
        guard([&] { dispatchEvent(Event(Event::INIT)); });
        // Set before COMPLETE goes out, so its listeners already find `isLoaded()` true.
        _loaded = true;
        guard([&] { dispatchEvent(Event(Event::COMPLETE)); });
    }
    guard([&] { _gpuSurface->provideContext(_surroundings.screen.device()); });
    guard([&] { _stage->resize(_width, _height); });
    if (const auto& context = _gpuSurface->context()) {
        const auto [width, height] =
            screenSize.value_or(std::pair(_stage->stageWidth(), _stage->stageHeight()));
        context->drawOnto(&_surroundings.screen.context(), width, height);
    }
    guard([&] { _surroundings.mixer.update(); });
    guard([&] { Timer::tickAll(_surroundings.clock.elapsedTime()); });
    // Comes before the retries below, since the stores share this lock and are written only while
    // it is held; `watchSaving` then judges the outcome.
    if (_surroundings.storeLock)
        _surroundings.storeLock->keep();
    for (const auto& [name, store] : _stores) {
        if (store->isWaiting())
            store->finishWaiting(LockedFolder::Refuse);
    }
    watchSaving();
    guard([&] { _stage->advanceFrame(); });
}

void Application::watchSaving() {
    if (_saveWatch.update(_stores, _surroundings.clock.elapsedTime()))
        guard([&] { dispatchEvent(Event(SAVE_TROUBLE_CHANGED)); });
}

void Application::draw(int width, int height) {
    Screen& screen = _surroundings.screen;
    if (!screen.device()->isDrawing())
        return;
    screen.begin(width, height, *_gpuSurface);
    // Guarded by itself, so that a frame already begun is still presented after a handled error.
    guard([&] { _stage->draw(screen.context()); });
    screen.context().present();
}

} // namespace platform
