#include "platform/audio/Speakers.h"

#include "platform/audio/Mixer.h"
#include "platform/system/Environment.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

/// 12 ms: a jump is heard when it is seen.
constexpr Uint16 BUFFER_SAMPLES = 512;
/// Covers a frame, the device's buffer and a few dropped frames.
constexpr double LEAD_TIME = 80;

/// Discards what is written to standard error for as long as it exists.
class QuietStandardError {
public:
    QuietStandardError() {
        const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
        dup2(sink, STDERR_FILENO);
        close(sink);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    ~QuietStandardError() {
        dup2(_original, STDERR_FILENO);
        close(_original);
    }

private:
    int _original = dup(STDERR_FILENO);
};

void fill(void* mixer, Uint8* bytes, int length) {
    static_cast<Mixer*>(mixer)->mix({reinterpret_cast<StereoSample*>(bytes), length / sizeof(StereoSample)});
}

} // namespace

Speakers::Speakers(Mixer& mixer) : _mixer(mixer) {
    const SDL_AudioSpec format{.freq = SAMPLE_RATE,
                               .format = AUDIO_F32SYS,
                               .channels = 2,
                               .samples = BUFFER_SAMPLES,
                               .callback = fill,
                               .userdata = &mixer};
    {
        // The sound libraries print pages about every device that they try.
        const QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
            _device = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    }
    if (!_device) {
        report(std::string("No sound device, so playing silently: ") + SDL_GetError());
        return;
    }
    mixer.setLeadTime(LEAD_TIME);
    SDL_PauseAudioDevice(_device, 0);
}

Speakers::~Speakers() {
    if (_device)
        SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speakers::update(double time) {
    if (_device && SDL_GetAudioDeviceStatus(_device) == SDL_AUDIO_STOPPED) {
        SDL_CloseAudioDevice(std::exchange(_device, 0));
        report("The sound device is gone, so playing silently");
    }
    if (!_device)
        _mixer.skip(time);
}

} // namespace platform
