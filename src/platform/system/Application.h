#pragma once

#include "platform/events/EventDispatcher.h"
#include "platform/storage/SaveTrouble.h"
#include "platform/system/UncaughtErrorEvent.h"
#include "platform/system/Window.h"

#include <filesystem>
#include <map>
#include <optional>
#include <utility>

namespace platform {

class Clock;
class GpuSurface;
class LocalStore;
class Mixer;
class Screen;
class Stage;
class StoreLock;

/// What an application is given by the machine, or by a test in its place. All of it must outlive it.
struct Surroundings {
    Window& window;
    const Clock& clock;
    Screen& screen;
    Mixer& mixer;
    std::uint64_t seed = 0;
    std::filesystem::path storeFolder;
    /// Held for the stores of that folder, if anything holds one; they are written only while it is held.
    StoreLock* storeLock = nullptr;
    /// Searched before the program's own assets.
    std::vector<std::filesystem::path> assetFolders;
};

/// The running application. There is one at a time, made by `runApplication` or by the test harness.
///
/// It sends `Event::INIT` and then `Event::COMPLETE` before its first frame, `Event::ACTIVATE` and
/// `Event::DEACTIVATE` as it gains and loses the focus, `SAVE_TROUBLE_CHANGED` as saving stops or starts
/// working, and `UncaughtErrorEvent::UNCAUGHT_ERROR`.
class Application final : public EventDispatcher {
public:
    /// The size that the content is designed for.
    static constexpr int CONTENT_WIDTH = 700;
    static constexpr int CONTENT_HEIGHT = 700;

    /// An error when no application runs.
    static Application& current();
    /// Null when no application runs.
    static Application* find();

    Application(Surroundings surroundings, int width, int height);
    Application(const Application&) = delete;
    /// Saves the stores.
    ~Application() override;

    Stage& stage() const { return *_stage; }
    GpuSurface& gpuSurface() const { return *_gpuSurface; }
    Window& window() const { return _surroundings.window; }
    const Surroundings& surroundings() const { return _surroundings; }

    /// Whether `Event::COMPLETE` has been sent.
    bool isLoaded() const { return _loaded; }
    bool isActive() const { return _active; }

    /// Ends the application once the current frame is over.
    void exit() { _exiting = true; }
    bool isExiting() const { return _exiting; }

    std::shared_ptr<LocalStore> store(std::string_view name);
    /// False when any of them could not be written.
    bool flushStores();
    /// Flushes the stores as the application ends, waiting a little for a folder that another program holds
    /// locked before it writes all the same. False when any of them could not be written.
    bool saveStores();
    /// As `saveStores`, and then what could not be kept, for the player: nothing where all was written.
    std::optional<std::string> saveStoresAtEnd();
    /// Why the stores cannot be saved now; nothing while they can.
    const std::optional<SaveTrouble>& saveTrouble() const { return _saveWatch.trouble(); }

    // The rest is for whoever drives the application.

    /// Calls into the application's code. An error that no listener handles is passed on.
    template <class Action>
    void guard(Action action) {
        try {
            action();
        } catch (const std::exception& error) {
            if (dispatchEvent(UncaughtErrorEvent(error)))
                throw;
        }
    }

    /// In pixels. The stage takes the latest size with the next frame; an empty size is ignored.
    void resize(int width, int height);
    void setActive(bool active);
    /// Delivers what is due between frames, such as a store that waited for its folder, then advances the
    /// stage, for a picture of the stage's size.
    void update() { advance(std::nullopt); }
    /// The same, for a picture of this size in pixels: the size of the next `draw`.
    void update(int screenWidth, int screenHeight) { advance(std::pair(screenWidth, screenHeight)); }
    /// Draws the display tree over the GPU surface's frame, into a window of this size in pixels.
    void draw(int width, int height);

private:
    void advance(std::optional<std::pair<int, int>> screenSize);
    /// Says when saving stops or starts working.
    void watchSaving();

    Surroundings _surroundings;
    std::shared_ptr<GpuSurface> _gpuSurface;
    std::shared_ptr<Stage> _stage;
    SaveWatch::Stores _stores;
    SaveWatch _saveWatch;
    int _width;
    int _height;
    bool _loaded = false;
    bool _active = true;
    bool _exiting = false;
};

} // namespace platform
