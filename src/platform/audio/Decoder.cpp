/*
 * Decodes Ogg Vorbis through vorbisfile, from bytes in memory or an open file. Both constructors
 * end in `open`, which gives vorbisfile its callbacks with `this` as their data, so a decoder must
 * stay at its address. `next` takes samples from the block that `decodeBlock` left and rewinds
 * when the stream runs out. Once `_failed` is set it stays set, and `next` gives silence.
 */
#include "platform/audio/Decoder.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <algorithm>
#include <vorbis/vorbisfile.h>

namespace platform {

namespace {

constexpr int BLOCK_SAMPLES = 2048;

} // namespace

Decoder::Decoder(std::string_view bytes) : _bytes(bytes), _file(std::make_unique<OggVorbis_File>()) {
    open();
}

// A file that cannot be opened reads as no bytes at all.
Decoder::Decoder(const Recording& recording)
    : _bytes(recording.bytes),
      _stream(recording.file.empty() ? nullptr : std::fopen(recording.file.c_str(), "rbe"), &std::fclose),
      _file(std::make_unique<OggVorbis_File>()) {
    open();
}

void Decoder::open() {
    _failed =
        ov_open_callbacks(this, _file.get(), nullptr, 0, {readBytes, seekBytes, nullptr, tellBytes}) != 0;
    if (_failed)
        return;
    _sampleCount = std::max<std::int64_t>(ov_pcm_total(_file.get(), -1), 0);
    _sampleRate = static_cast<double>(ov_info(_file.get(), -1)->rate);
}

Decoder::~Decoder() {
    // The close callback is null, so this leaves the stream open, and `_stream` closes it
    // afterwards.
    ov_clear(_file.get());
}

void Decoder::seek(std::int64_t sample) {
    _available = 0;
    // vorbisfile refuses a position past the end. Held to the end, it makes the following `next`
    // wrap to the start.
    _failed = _failed || ov_pcm_seek(_file.get(), std::min(sample, _sampleCount)) != 0;
}

StereoSample Decoder::next() {
    if (_available == 0 && !decodeBlock()) {
        seek(0);
        _failed = !decodeBlock();
        if (_failed)
            return {};
    }
    --_available;
    return {*_left++, *_right++};
}

bool Decoder::decodeBlock() {
    if (_failed)
        return false;
    float** channels = nullptr;
    long count = OV_HOLE;
    // A hole is a gap in the data and not the end, so reading goes on behind it.
    while (count == OV_HOLE)
        count = ov_read_float(_file.get(), &channels, BLOCK_SAMPLES, nullptr);
    if (count <= 0)
        return false;
    _available = count;
    // The buffers belong to vorbisfile and last only until its next read. A mono stream feeds both
    // sides from channel 0.
    _left = channels[0];
    _right = channels[ov_info(_file.get(), -1)->channels > 1 ? 1 : 0];
    return true;
}

std::size_t Decoder::readBytes(void* destination, std::size_t size, std::size_t count, void* decoder) {
    auto& self = *static_cast<Decoder*>(decoder);
    if (self._stream)
        return std::fread(destination, size, count, self._stream.get());
    const std::size_t copied =
        self._bytes.copy(static_cast<char*>(destination), size * count, self._byteOffset);
    self._byteOffset += copied;
    return copied / size;
}

int Decoder::seekBytes(void* decoder, std::int64_t offset, int origin) {
    auto& self = *static_cast<Decoder*>(decoder);
    if (self._stream)
        return fseeko(self._stream.get(), offset, origin);
    const std::size_t base = origin == SEEK_SET   ? 0
                             : origin == SEEK_CUR ? self._byteOffset
                                                  : self._bytes.size();
    const std::int64_t target = static_cast<std::int64_t>(base) + offset;
    // The end itself is a valid place but nothing beyond it, since `copy` in `readBytes` throws
    // for an offset past the end.
    if (target < 0 || target > std::ssize(self._bytes))
        return -1;
    self._byteOffset = static_cast<std::size_t>(target);
    return 0;
}

long Decoder::tellBytes(void* decoder) {
    const auto& self = *static_cast<Decoder*>(decoder);
    if (self._stream)
        return ftello(self._stream.get());
    return static_cast<long>(self._byteOffset);
}

} // namespace platform
