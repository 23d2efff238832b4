#include "platform/audio/Speakers.h"

#include "platform/audio/Mixer.h"
#include "platform/system/Environment.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

/// 12 ms: a jump is heard when it is seen.
constexpr Uint16 BUFFER_SAMPLES = 512;
/// Covers a frame, the device's buffer and a few dropped frames.
constexpr double LEAD_TIME = 80;
/// How long the start waits for the device before the game goes on without it.
constexpr auto OPEN_WAIT = std::chrono::seconds(1);
/// Milliseconds of play without the device before the player is told that it does not answer.
constexpr double NO_ANSWER_TIME = 2000;
/// How long the end waits for the device to close before it leaves it behind.
constexpr auto CLOSE_WAIT = std::chrono::seconds(1);

std::atomic<bool> deviceLeftBehind = false;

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

/// The socket of a server address as PULSE_SERVER gives one, such as unix:/run/user/1000/pulse/native, or
/// nothing for one of another kind.
std::optional<std::string> socketOf(std::string address) {
    if (address.starts_with('{'))
        address.erase(0, address.find('}') + 1);
    if (address.starts_with("unix:"))
        address.erase(0, 5);
    if (!address.starts_with('/'))
        return std::nullopt;
    return address;
}

/// Why the sound system could not open a device. It tries its drivers in turn and keeps only the last one's
/// complaint, so a sound server that the player named and that is not there is named here.
std::string whyNotOpened() {
    const std::string said = SDL_GetError();
    const char* servers = std::getenv("PULSE_SERVER");
    if (!servers || !*servers)
        return said;
    std::istringstream list(servers);
    std::vector<std::string> missing;
    for (std::string server; list >> server;) {
        const auto socket = socketOf(server);
        if (!socket || access(socket->c_str(), F_OK) == 0)
            return said;
        missing.push_back(*socket);
    }
    return "PULSE_SERVER names a sound server at " + missing.front() + ", and there is none" +
           (missing.size() > 1 ? " there or at the others that it names" : "");
}

} // namespace

/// What the speakers share with the thread that makes their calls into the sound system and with the device's
/// own thread. The first and the last hold it, so that it lasts as long as any of them may use it.
class SoundLine {
public:
    struct Opened {
        SDL_AudioDeviceID device = 0;
        std::string failure;
    };

    /// Starts the thread that runs the jobs, which holds this until it ends.
    void start(std::shared_ptr<SoundLine> self) {
        _thread = std::thread([self = std::move(self)] { self->run(); });
    }

    /// Runs the job on the line's thread, after those posted before it.
    void post(std::function<void(SoundLine&)> job) {
        const std::scoped_lock lock(_mutex);
        _jobs.push_back(std::move(job));
        _changed.notify_all();
    }

    /// Whether every job posted has run, waiting for that at most the time.
    bool waitIdle(std::chrono::steady_clock::duration limit) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, limit, [&] { return _jobs.empty() && !_running; });
    }

    /// Ends the thread once its jobs have run, waiting for that at most the time. False when it did not, and
    /// the thread is then left to itself.
    bool finish(std::chrono::steady_clock::duration limit) {
        {
            const std::scoped_lock lock(_mutex);
            _finishing = true;
            _changed.notify_all();
        }
        if (!waitIdle(limit)) {
            _thread.detach();
            return false;
        }
        _thread.join();
        return true;
    }

    /// What the last open gave, once it has answered.
    std::optional<Opened> takeOpened() {
        const std::scoped_lock lock(_mutex);
        return std::exchange(_opened, std::nullopt);
    }

    void setOpened(Opened opened) {
        const std::scoped_lock lock(_mutex);
        _opened = std::move(opened);
    }

    /// The device mixes into this while it is set.
    void setMixer(Mixer* mixer) {
        const std::scoped_lock lock(_mixerMutex);
        _mixer = mixer;
    }

    /// On the device's thread.
    void fill(std::span<StereoSample> output) {
        const std::scoped_lock lock(_mixerMutex);
        if (_mixer)
            _mixer->mix(output);
        else
            std::ranges::fill(output, StereoSample{});
    }

    /// Whether the sound system was started by this line's thread, which also ends it.
    bool started = false;

private:
    void run() {
        std::unique_lock lock(_mutex);
        while (true) {
            _changed.wait(lock, [&] { return !_jobs.empty() || _finishing; });
            if (_jobs.empty())
                return;
            auto job = std::move(_jobs.front());
            _jobs.pop_front();
            _running = true;
            lock.unlock();
            job(*this);
            lock.lock();
            _running = false;
            _changed.notify_all();
        }
    }

    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<std::function<void(SoundLine&)>> _jobs;
    bool _running = false;
    bool _finishing = false;
    std::optional<Opened> _opened;

    /// Apart, so that the device's thread never waits for a job.
    std::mutex _mixerMutex;
    Mixer* _mixer = nullptr;
};

namespace {

void fill(void* line, Uint8* bytes, int length) {
    static_cast<SoundLine*>(line)->fill(
        {reinterpret_cast<StereoSample*>(bytes), static_cast<std::size_t>(length) / sizeof(StereoSample)});
}

} // namespace

Speakers::Speakers(Mixer& mixer) : _mixer(mixer), _line(std::make_shared<SoundLine>()) {
    _line->start(_line);
    {
        // The sound libraries print pages about every device that they try.
        const QuietStandardError quiet;
        open();
        _line->waitIdle(OPEN_WAIT);
    }
    settle();
}

Speakers::~Speakers() {
    _line->setMixer(nullptr);
    _line->post([device = std::exchange(_device, 0)](SoundLine& line) {
        if (device)
            SDL_CloseAudioDevice(device);
        // A device still being opened is closed with the sound system.
        if (std::exchange(line.started, false))
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    });
    if (!_line->finish(CLOSE_WAIT))
        deviceLeftBehind = true;
}

bool Speakers::leftDeviceBehind() {
    return deviceLeftBehind;
}

void Speakers::open() {
    _state = State::Opening;
    _openingTime = 0;
    _line->post([](SoundLine& line) {
        const SDL_AudioSpec format{.freq = SAMPLE_RATE,
                                   .format = AUDIO_F32SYS,
                                   .channels = 2,
                                   .samples = BUFFER_SAMPLES,
                                   .callback = fill,
                                   .userdata = &line};
        if (!line.started)
            line.started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        SoundLine::Opened opened;
        if (line.started)
            opened.device = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
        if (opened.device)
            SDL_PauseAudioDevice(opened.device, 0);
        else
            opened.failure = whyNotOpened();
        line.setOpened(std::move(opened));
    });
}

void Speakers::settle() {
    if (_state != State::Opening)
        return;
    auto opened = _line->takeOpened();
    if (!opened) {
        if (_openingTime >= NO_ANSWER_TIME && !std::exchange(_saidNoAnswer, true))
            report("The sound device does not answer, so playing silently until it does");
        return;
    }
    if (!opened->device) {
        // A device that came and would not open changes nothing that the player was told.
        if (!std::exchange(_saidSilence, true))
            report("No sound device, so playing silently: " + opened->failure);
        _state = State::Silent;
        return;
    }
    _device = opened->device;
    _mixer.setLeadTime(LEAD_TIME);
    _line->setMixer(&_mixer);
    _state = State::Playing;
}

void Speakers::update(double time) {
    if (_state == State::Opening) {
        _openingTime += time;
        settle();
    }
    if (_state == State::Playing && SDL_GetAudioDeviceStatus(_device) == SDL_AUDIO_STOPPED) {
        _line->setMixer(nullptr);
        _line->post([device = std::exchange(_device, 0)](SoundLine&) { SDL_CloseAudioDevice(device); });
        _state = State::Silent;
        _saidSilence = true;
        report("The sound device is gone, so playing silently until one comes back");
    }
    if (_state != State::Playing)
        _mixer.skip(time);
}

void Speakers::deviceAdded() {
    if (_state == State::Silent)
        open();
}

} // namespace platform
