/*
 * Finds sound assets, checks each by opening a decoder on it, and plays them through the
 * application's mixer. `load` and `decode` both pass through `examine`, so their sounds have at
 * least one sample and a known length. The recording is constant and shared, so overlapping passes
 * use the same one.
 */
#include "platform/audio/Sound.h"

#include "platform/audio/Mixer.h"
#include "platform/core/Error.h"
#include "platform/storage/Files.h"
#include "platform/system/Application.h"
#include "platform/system/DataFiles.h"

namespace platform {

namespace {

constexpr std::string_view EXTENSION = ".ogg";
constexpr double MAX_SAMPLE_RATE = 192000;
/// Music is read from its file as it plays; effects, which are short and start often, are kept whole.
constexpr std::uintmax_t STREAMED_SIZE = 512 * 1024;

/// Fills in what the headers say; a malformed recording is an error.
std::shared_ptr<const Recording> examine(Recording recording) {
    const Decoder decoder(recording);
    // What cannot be decoded has a count and a rate of 0, so this also keeps the length below from
    // being divided by zero.
    if (decoder.sampleCount() == 0 || decoder.sampleRate() > MAX_SAMPLE_RATE)
        throw Error("Malformed sound: " + recording.name);
    recording.sampleRate = decoder.sampleRate();
    // For example, 88200 samples at 44100 a second make 2000 ms.
    recording.length = 1000 * static_cast<double>(decoder.sampleCount()) / decoder.sampleRate();
    // The move takes along the bytes that `decoder` views, so nothing may be read from it after
    // this.
    return std::make_shared<const Recording>(std::move(recording));
}

} // namespace

bool Sound::exists(std::string_view name) {
    return findAsset(name, EXTENSION).has_value();
}

std::shared_ptr<Sound> Sound::load(std::string_view name) {
    const auto file = findAsset(name, EXTENSION);
    if (!file)
        return nullptr;
    std::error_code error;
    // A file of exactly 524288 bytes is still kept whole. `file_size` returns the largest value
    // when it fails, so the second test keeps such a file from being streamed.
    if (std::filesystem::file_size(*file, error) <= STREAMED_SIZE || error)
        return decode(readFile(*file), name);
    return std::make_shared<Sound>(examine({.name = std::string(name), .file = *file}));
}

std::shared_ptr<Sound> Sound::decode(std::string bytes, std::string_view name) {
    return std::make_shared<Sound>(examine({.name = std::string(name), .bytes = std::move(bytes)}));
}

Sound::Sound(std::shared_ptr<const Recording> recording) : _recording(std::move(recording)) {}

const std::string& Sound::name() const {
    return _recording->name;
}

double Sound::length() const {
    return _recording->length;
}

std::shared_ptr<SoundChannel> Sound::play(double position, double volume) const {
    return Application::current().surroundings().mixer.play(_recording, position, volume);
}

} // namespace platform
