#pragma once

#include "platform/audio/Recording.h"
#include "platform/audio/StereoSample.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

struct OggVorbis_File;

namespace platform {

/// Reads Ogg Vorbis bytes, which must outlive it, as an endless loop. What it cannot read is silence.
class Decoder {
public:
    explicit Decoder(std::string_view bytes);
    /// Of a recording that is read from its file, it keeps the file open and holds a block or two.
    explicit Decoder(const Recording& recording);
    Decoder(const Decoder&) = delete;
    ~Decoder();

    /// 0 when the bytes are not Ogg Vorbis.
    std::int64_t sampleCount() const { return _sampleCount; }
    double sampleRate() const { return _sampleRate; }

    void seek(std::int64_t sample);
    StereoSample next();

private:
    static std::size_t readBytes(void* destination, std::size_t size, std::size_t count, void* decoder);
    static int seekBytes(void* decoder, std::int64_t offset, int origin);
    static long tellBytes(void* decoder);

    void open();
    bool decodeBlock();

    std::string_view _bytes;
    std::size_t _byteOffset = 0;
    /// Null when the bytes are at hand.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> _stream{nullptr, &std::fclose};
    std::unique_ptr<OggVorbis_File> _file;
    std::int64_t _sampleCount = 0;
    double _sampleRate = 0;
    bool _failed = false;
    /// What is left of the last decoded block.
    const float* _left = nullptr;
    const float* _right = nullptr;
    long _available = 0;
};

} // namespace platform
