#pragma once

#include "harness/TemporaryFolder.h"
#include "platform/audio/StereoSample.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/input/Key.h"
#include "platform/system/Application.h"

#include <set>

namespace platform {

class GpuContext;

struct HarnessOptions {
    int width = 1280;
    int height = 720;
    /// Draw through real OpenGL ES. Without it the harness needs no device and starts no thread: GPU
    /// contexts still come and count their draws, but there are no pixels.
    bool draw = false;
    /// Mix the sounds for `takeAudio`. Without it they only run their course.
    bool captureAudio = false;
    bool touch = false;
    double dotsPerInch = 96;
    std::uint64_t seed = 1;
    /// What `currentTime` gives at the start.
    double startTime = 1'700'000'000'000;
    /// Empty for a temporary one.
    std::filesystem::path storeFolder;
    /// Searched before the game's assets, and laid out like them: `graphics/`, `sounds/`.
    std::filesystem::path assetFolder;
};

/// Runs an application in this process, on a clock that only `step` moves. One may exist at a time.
///
///     Harness harness({.draw = true});
///     harness.stage().addChild(menu);
///     harness.click({640, 360});
///     harness.stepSeconds(0.25);
///     EXPECT_EQ(harness.pixel(10, 10), 0xFFFFFFu);
///
/// Input is delivered at once. An error that the application does not handle reaches the caller.
class Harness {
public:
    /// In milliseconds.
    static constexpr double FRAME_TIME = 1000 / Stage::FRAME_RATE;

    struct PlayingSound {
        std::string name;
        double volume;
        /// In milliseconds.
        double position;
    };

    explicit Harness(const HarnessOptions& options = {});
    Harness(const Harness&) = delete;
    /// Flushes the stores, as the end of a real application does.
    ~Harness();

    Application& application() const;
    Stage& stage() const { return application().stage(); }
    const std::filesystem::path& storeFolder() const { return application().surroundings().storeFolder; }

    /// Does nothing once the application has exited.
    void step(int frames = 1);
    void stepSeconds(double seconds);
    /// Steps until a condition holds, for at most so many frames. Says whether it does.
    bool stepUntil(const std::function<bool()>& condition, int maxFrames = 600);
    /// Like `step`, but draws only the last frame, which is much faster.
    void fastForward(int frames);
    /// While this is off nothing is drawn, though textures are kept up to date.
    void setDrawing(bool drawing);
    /// The frames stepped so far.
    int frame() const { return _frame; }
    bool hasExited() const { return application().isExiting(); }

    /// Keys are those of `Key`. A held Shift, Control or Alt shows in the events of other keys.
    void keyDown(int key);
    void keyUp(int key);
    /// Sends an event only when the key is not in that state already.
    void setKey(int key, bool down);
    /// Down, some frames, up, and one more frame.
    void pressKey(int key, int frames = 1);

    void movePointer(Point position);
    void pointerDown(Point position);
    void pointerUp(Point position);
    /// Move, down, a frame, up, and one more frame.
    void click(Point position);

    void fingerDown(int finger, Point position);
    void moveFinger(int finger, Point position);
    void fingerUp(int finger, Point position);
    /// Down, a frame, up, and one more frame.
    void tap(Point position, int finger = 0);

    /// The stage follows with the next frame.
    void resize(int width, int height);
    void setActive(bool active);
    bool isFullScreen() const { return application().window().isFullScreen(); }
    bool isPointerVisible() const;

    /// Asks the GPU surface for its context, and steps a frame if that is needed to get it.
    GpuContext& gpuContext();
    /// Really destroys the driver's context. The new one is announced with the next frame.
    void loseContext();
    /// Of the last frame that was drawn on the GPU surface; the display tree's do not count.
    int drawCalls() const;
    /// The buffers and textures that exist.
    int gpuResourceCount() const;

    /// What the player would see now. These need the option `draw`. The picture is drawn again, unless the
    /// level's last frame went straight into the screen's picture since the last step: that picture stands.
    std::shared_ptr<BitmapData> screenshot();
    void saveScreenshot(const std::filesystem::path& pngFile);
    /// 0xRRGGBB. It takes a whole screenshot each time.
    std::uint32_t pixel(int x, int y);

    std::vector<PlayingSound> playingSounds() const;
    /// How many passes of the sound with this dotted name have started.
    int timesPlayed(std::string_view name) const;
    /// What was mixed since the last call, at `SAMPLE_RATE`. It needs the option `captureAudio`.
    std::vector<StereoSample> takeAudio();
    /// The largest amplitude in `takeAudio`, from 0 to 1.
    double takeAudioPeak();

private:
    struct Machine;

    bool isHeld(int key) const { return std::ranges::count(_heldKeys, key) > 0; }
    void stepFrame();
    void sendKey(EventType<KeyboardEvent> type, int key);
    void route(const std::function<void(InputRouter&)>& input);

    std::unique_ptr<Machine> _machine;
    bool _capturesAudio;
    bool _drawing = true;
    int _frame = 0;
    /// A list, so that pressing a key does not allocate.
    std::vector<int> _heldKeys;
    std::map<std::string, int, std::less<>> _timesPlayed;
    std::vector<StereoSample> _audio;
};

} // namespace platform
