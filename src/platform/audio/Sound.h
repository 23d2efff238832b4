#pragma once

#include "platform/audio/SoundChannel.h"

#include <string>

namespace platform {

struct Recording;

/// An effect or a piece of music. It stays compressed and is decoded as it plays; a long one loaded from an
/// asset stays in its file, which each pass reads anew.
class Sound final : public virtual Object {
public:
    /// Whether there is a sound asset of this dotted name.
    static bool exists(std::string_view name);
    /// A new sound of the asset with this dotted name, or null. A malformed file is an error.
    static std::shared_ptr<Sound> load(std::string_view name);
    /// A new sound of the bytes of an Ogg Vorbis file. Errors call it `name`.
    static std::shared_ptr<Sound> decode(std::string bytes, std::string_view name = "compressed audio");

    explicit Sound(std::shared_ptr<const Recording> recording);

    /// The name that it was loaded or decoded under.
    const std::string& name() const;
    /// In milliseconds.
    double length() const;

    /// Plays one pass from a position in milliseconds; null when no channel is free.
    /// Played from 0 while one of its channels announces completion, it joins that pass without a seam.
    std::shared_ptr<SoundChannel> play(double position = 0, double volume = 1) const;

private:
    std::shared_ptr<const Recording> _recording;
};

} // namespace platform
