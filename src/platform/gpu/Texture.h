#pragma once

#include "platform/gpu/GpuResource.h"

#include <cstdint>
#include <span>

namespace platform {

class BitmapData;

/// Premultiplied pixels on the GPU, transparent at first, with v = 0 at the top. Made by `GpuContext`.
/// Sampling with repeats needs sides that are powers of two, unless the context `repeatsAnySize`.
class Texture final : public GpuResource {
public:
    Texture(std::shared_ptr<GpuDevice> owner, int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }

    /// Gives the texture new sides, for an owner that reuses it for another picture. What is shown before
    /// the next `upload` is undefined.
    void reshape(int width, int height);

    /// Replaces the content. A smaller bitmap goes into the top-left corner and leaves the rest
    /// transparent; a larger one is an error.
    void upload(const BitmapData& bitmap);

    /// Replaces one area with rows of premultiplied 0xAARRGGBB pixels, top row first.
    void uploadArea(std::span<const std::uint32_t> pixels, int x, int y, int width, int height);

private:
    int _width;
    int _height;
    /// Everything to the right of and below these is still transparent.
    int _usedWidth = 0;
    int _usedHeight = 0;
};

} // namespace platform
