/*
 * Runs an Application without a visible window, a real clock or a sound device, so that time
 * passes only when a frame is stepped. Machine owns the pretend surroundings and the application
 * made from them. Each frame goes through stepFrame(), which moves the clock, updates, draws and
 * then advances the sound by the same length of time. Input is handed to the stage's router at
 * once, between frames, so a press needs a step before its release if an update is to see it.
 */
#include "harness/Harness.h"

#include "platform/audio/Mixer.h"
#include "platform/core/Error.h"
#include "platform/core/Numbers.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuSurface.h"
#include "platform/gpu/Screen.h"
#include "platform/system/Clock.h"
#include "platform/system/GlWindow.h"

#include <GLES2/gl2.h>
#include <utility>

namespace platform {

namespace {

constexpr auto SAMPLES_PER_FRAME = static_cast<std::size_t>(SAMPLE_RATE / Stage::FRAME_RATE);

// Derives the time in milliseconds from a whole number of frames instead of adding up fractions,
// so no rounding error builds up: at 30 frames a second, 3 frames would be 100 ms.
struct SteppedClock final : Clock {
    double elapsedTime() const override { return static_cast<double>(frames) * 1000 / Stage::FRAME_RATE; }
    double currentTime() const override { return startTime + elapsedTime(); }

    double startTime = 0;
    std::int64_t frames = 0;
};

// Only remembers what the application asks of it, for the harness to read back; density and touch
// are set from the options.
struct PretendWindow final : Window {
    bool isFullScreen() const override { return fullScreen; }
    void setFullScreen(bool wanted) override { fullScreen = wanted; }
    void setPointerVisible(bool visible) override { pointerVisible = visible; }
    double dotsPerInch() const override { return density; }
    bool supportsTouch() const override { return touch; }

    bool fullScreen = false;
    bool pointerVisible = true;
    double density = 0;
    bool touch = false;
};

} // namespace

// The order of the members matters, as they are destroyed from the last to the first. The
// application goes before the mixer, screen, window and clock it was given, and the temporary
// store folder outlives it, so that it can still be written to at the end.
struct Harness::Machine {
    explicit Machine(const HarnessOptions& options) {
        // Checked here, before a second window could take the driver's context from the first.
        if (Application::find())
            throw Error("An application is running already");
        // Made before the screen, which needs a current context to draw. Without drawing there is
        // no driver at all.
        if (options.draw)
            driver.emplace(GlWindow::Kind::Offscreen, "", 1, 1);
        screen.emplace(GpuContext::Target::Offscreen, options.draw);
        clock.startTime = options.startTime;
        window.density = options.dotsPerInch;
        window.touch = options.touch;

        Surroundings surroundings{window, clock, *screen, mixer, options.seed, options.storeFolder};
        // With no folder named, the stores go to a temporary one, so that runs do not see each
        // other's saves.
        if (options.storeFolder.empty())
            surroundings.storeFolder = temporaryStores.emplace().path();
        if (!options.assetFolder.empty())
            surroundings.assetFolders.push_back(options.assetFolder);
        application.emplace(std::move(surroundings), options.width, options.height);
    }

    /// Waits until the driver has drawn the frame, as a window's swap does. Without the wait the driver
    /// queues frames that come faster than it can fill them, and holds the memory of each: 15 MiB more
    /// than a window of the game at the splash picture.
    void draw() {
        application->draw(application->stage().stageWidth(), application->stage().stageHeight());
        if (driver && screen->device()->isDrawing())
            glFinish();
        // Stays false while drawing is switched off, so that screenshot() does not take an old
        // picture for a new one.
        drawnSinceUpdate = screen->device()->isDrawing();
    }

    void update() {
        application->update();
        drawnSinceUpdate = false;
    }

    SteppedClock clock;
    PretendWindow window;
    std::optional<TemporaryFolder> temporaryStores;
    /// Only there for its context: the picture is drawn offscreen, so that it can have any size.
    std::optional<GlWindow> driver;
    std::optional<Screen> screen;
    Mixer mixer;
    std::optional<Application> application;
    /// A level may draw straight into the screen's picture in its update, and a second picture from the same
    /// update would show an older frame in place of that one.
    bool drawnSinceUpdate = false;
};

Harness::Harness(const HarnessOptions& options)
    : _machine(std::make_unique<Machine>(options)), _capturesAudio(options.captureAudio) {
    _heldKeys.reserve(8);
    // Half a sample more, so that a pass that ends exactly with a frame completes in that frame.
    _machine->mixer.setLeadTime(FRAME_TIME + 500.0 / SAMPLE_RATE);
    _machine->mixer.setObserver([this](const Recording& recording) { ++_timesPlayed[recording.name]; });
}

Harness::~Harness() {
    // The observer holds a pointer to this harness, but the mixer lives on until the members are
    // destroyed. Taking it off keeps a late sound from being counted in a map that may be gone.
    _machine->mixer.setObserver(nullptr);
}

Application& Harness::application() const {
    return *_machine->application;
}

// Ends early once the application has exited; zero or a negative number does nothing.
void Harness::step(int frames) {
    for (; frames > 0 && !hasExited(); --frames)
        stepFrame();
}

// Rounds to the nearest whole frame: at 30 frames a second, 0.49 seconds is 14.7 and so 15 frames.
void Harness::stepSeconds(double seconds) {
    step(toInt32(roundHalfUp(seconds * Stage::FRAME_RATE)));
}

// The condition is tested before each step and once more after the last, so a limit of 2 means up
// to three tests and two steps. With a limit of 0 it is only tested.
bool Harness::stepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (; !condition(); --maxFrames) {
        if (maxFrames <= 0)
            return false;
        step();
    }
    return true;
}

// Leaves out the drawing for all frames but the last, so that a current picture is there at the
// end: 10 frames are 9 undrawn and 1 under the former setting. For 0 both calls of step() do
// nothing.
void Harness::fastForward(int frames) {
    const bool wasDrawing = _drawing;
    setDrawing(false);
    step(frames - 1);
    setDrawing(wasDrawing);
    step(std::min(frames, 1));
}

void Harness::setDrawing(bool drawing) {
    // Kept here as well as in the device, because loseContext() replaces the device and has to
    // pass the setting on.
    _drawing = drawing;
    _machine->screen->device()->setDrawing(drawing);
}

// A key that is already held is listed once but sent again, as a keyboard's repeat does. The list
// changes before the event is sent, so pressing Shift reports shiftKey as true, and keyUp()
// reports it as false.
void Harness::keyDown(int key) {
    if (!isHeld(key))
        _heldKeys.push_back(key);
    sendKey(KeyboardEvent::KEY_DOWN, key);
}

void Harness::keyUp(int key) {
    std::erase(_heldKeys, key);
    sendKey(KeyboardEvent::KEY_UP, key);
}

// Sends an event only when the state changes, so it can be called every frame without causing
// repeats.
void Harness::setKey(int key, bool down) {
    if (down && !isHeld(key))
        keyDown(key);
    else if (!down && isHeld(key))
        keyUp(key);
}

// The extra step lets an update see the release: 30 frames held take 31 in all.
void Harness::pressKey(int key, int frames) {
    keyDown(key);
    step(frames);
    keyUp(key);
    step();
}

void Harness::movePointer(Point position) {
    route([&](InputRouter& router) { router.pointerMove(position); });
}

void Harness::pointerDown(Point position) {
    route([&](InputRouter& router) { router.pointerDown(position); });
}

void Harness::pointerUp(Point position) {
    route([&](InputRouter& router) { router.pointerUp(position); });
}

void Harness::click(Point position) {
    movePointer(position);
    pointerDown(position);
    // Without this frame the button would be down and up again before any update ran.
    step();
    pointerUp(position);
    step();
}

void Harness::fingerDown(int finger, Point position) {
    route([&](InputRouter& router) { router.touchBegin(finger, position); });
}

void Harness::moveFinger(int finger, Point position) {
    route([&](InputRouter& router) { router.touchMove(finger, position); });
}

void Harness::fingerUp(int finger, Point position) {
    route([&](InputRouter& router) { router.touchEnd(finger, position); });
}

void Harness::tap(Point position, int finger) {
    fingerDown(finger, position);
    step();
    fingerUp(finger, position);
    step();
}

void Harness::resize(int width, int height) {
    application().resize(width, height);
}

void Harness::setActive(bool active) {
    application().setActive(active);
}

bool Harness::isPointerVisible() const {
    return _machine->window.pointerVisible;
}

// May advance the game by one frame, as a context that was requested arrives during a frame.
GpuContext& Harness::gpuContext() {
    GpuSurface& surface = application().gpuSurface();
    surface.requestContext();
    if (!surface.context() || surface.context()->isLost())
        stepFrame();
    return *surface.context();
}

void Harness::loseContext() {
    // The driver's context is renewed before the screen builds its new device on it.
    if (_machine->driver)
        _machine->driver->recreateContext();
    _machine->screen->replaceDevice();
    // The new screen has no picture yet.
    _machine->drawnSinceUpdate = false;
    setDrawing(_drawing);
}

int Harness::drawCalls() const {
    const auto& context = application().gpuSurface().context();
    return context ? context->drawCalls() : 0;
}

int Harness::gpuResourceCount() const {
    return _machine->screen->device()->resourceCount();
}

// Draws only if there is no picture since the last update, or if the surface is not what the
// screen shows. Otherwise it reads the picture that is there, so the game's time does not move
// either way.
std::shared_ptr<BitmapData> Harness::screenshot() {
    if (!_machine->driver || !_drawing)
        throw Error("The harness is not drawing");
    const auto& level = application().gpuSurface().context();
    if (!_machine->drawnSinceUpdate || !level || !level->showsOnScreen())
        _machine->draw();
    auto picture = std::make_shared<BitmapData>(stage().stageWidth(), stage().stageHeight(), false);
    std::ranges::copy(_machine->screen->context().readPixels(), picture->editPixels().begin());
    return picture;
}

void Harness::saveScreenshot(const std::filesystem::path& pngFile) {
    screenshot()->savePng(pngFile);
}

// Takes a whole screenshot for one pixel; to compare many, keep one from screenshot().
std::uint32_t Harness::pixel(int x, int y) {
    return screenshot()->getPixel(x, y);
}

std::vector<Harness::PlayingSound> Harness::playingSounds() const {
    std::vector<PlayingSound> sounds;
    for (const auto& channel : _machine->mixer.channels())
        sounds.push_back({std::string(channel->soundName()), channel->volume(), channel->position()});
    return sounds;
}

int Harness::timesPlayed(std::string_view name) const {
    const auto found = _timesPlayed.find(name);
    return found == _timesPlayed.end() ? 0 : found->second;
}

// Empties the buffer, so each call returns only the sound since the one before.
std::vector<StereoSample> Harness::takeAudio() {
    if (!_capturesAudio)
        throw Error("The harness is not capturing audio");
    return std::exchange(_audio, {});
}

// Uses up the captured sound like takeAudio(), so a second call without a step between gives 0.
// The peak is the greatest absolute value on either side.
double Harness::takeAudioPeak() {
    float peak = 0;
    for (const auto& [left, right] : takeAudio())
        peak = std::max({peak, std::abs(left), std::abs(right)});
    return peak;
}

// The clock moves first, so that the update sees the new time. Sound comes last, so that what the
// update started is heard in the same frame.
void Harness::stepFrame() {
    ++_frame;
    ++_machine->clock.frames;
    _machine->update();
    _machine->draw();
    if (_capturesAudio) {
        _audio.resize(_audio.size() + SAMPLES_PER_FRAME);
        // Mixes into the newly added end of the buffer, leaving earlier frames as they are.
        _machine->mixer.mix(std::span(_audio).last(SAMPLES_PER_FRAME));
    } else {
        // Unmixed sound still has to move on, or positions would stand still and sounds would not
        // end.
        _machine->mixer.skip(FRAME_TIME);
    }
}

void Harness::sendKey(EventType<KeyboardEvent> type, int key) {
    KeyboardEvent event(type, key);
    event.shiftKey = isHeld(Key::SHIFT);
    event.ctrlKey = isHeld(Key::CONTROL);
    event.altKey = isHeld(Key::ALT);
    // Only letters get a character: with Shift the key code itself, for a capital, and otherwise
    // its lower case. Other keys keep the event's default.
    if (key >= Key::A && key <= Key::Z)
        event.charCode = event.shiftKey ? key : std::tolower(key);
    route([&](InputRouter& router) { router.key(event); });
}

// Input after the application has exited is dropped, though keyDown() and keyUp() still keep their
// list of held keys.
void Harness::route(const std::function<void(InputRouter&)>& input) {
    if (!hasExited())
        application().guard([&] { input(stage().input()); });
}

} // namespace platform
