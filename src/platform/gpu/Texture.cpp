/*
 * Creates OpenGL textures and fills them through the device's scratch memory, one band of rows at
 * a time. The constructor clears the whole texture, and from then on the used bounds record how
 * far uploads have reached from the top-left corner. `upload` relies on them to clear just the
 * strips that a larger earlier picture left behind. Sizes are checked even when `bind` fails; only
 * the OpenGL calls are then skipped.
 */
#include "platform/gpu/Texture.h"

#include "platform/core/Error.h"
#include "platform/display/BitmapData.h"
#include "platform/gpu/GpuDevice.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cstring>

namespace platform {

namespace {

/// Large areas go up in bands of about this many pixels, which keeps the scratch memory small.
constexpr int BAND_PIXELS = 1 << 16;

/// Writes an area of the bound texture. `fillRow` is given each row's number and its pixels to fill.
template <class FillRow>
void writeRows(GpuDevice& device, int x, int y, int width, int height, FillRow fillRow) {
    if (width <= 0)
        return;
    const auto rowLength = static_cast<std::size_t>(width);
    // At width 300 a band has 65536 / 300 = 218 rows, so 500 rows go up as 218, 218 and 64. Rows
    // longer than BAND_PIXELS still go up one by one.
    const int bandHeight = std::max(1, BAND_PIXELS / width);
    for (int top = 0; top < height; top += bandHeight) {
        const int rows = std::min(bandHeight, height - top);
        const auto band = device.scratchPixels(rowLength * rows);
        for (int row = 0; row < rows; ++row)
            fillRow(top + row, band.subspan(row * rowLength, rowLength));
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y + top, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
    }
}

void clearArea(GpuDevice& device, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    // Every band is the same zeros, so the scratch pixels are cleared once: a large sheet is cleared in the
    // frame in which it is made.
    const int bandHeight = std::max(1, BAND_PIXELS / width);
    // Sized for the tallest band; a shorter last one reads just its beginning.
    const auto band = device.scratchPixels(static_cast<std::size_t>(width) * std::min(bandHeight, height));
    std::memset(band.data(), 0, band.size_bytes());
    for (int top = 0; top < height; top += bandHeight) {
        const int rows = std::min(bandHeight, height - top);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y + top, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
    }
}

} // namespace

Texture::Texture(std::shared_ptr<GpuDevice> owner, int width, int height)
    : GpuResource(std::move(owner), Kind::Texture), _width(width), _height(height) {
    if (std::min(width, height) < 1 || std::max(width, height) > device().maxTextureSize())
        throw Error("Invalid texture size: " + std::to_string(width) + " x " + std::to_string(height));
    if (!bind(GL_TEXTURE_2D))
        return;
    // The default minifying filter expects mipmaps, and with this single level the texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A null pointer reserves storage with undefined content, hence the clearing that follows.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    clearArea(device(), 0, 0, width, height);
}

void Texture::upload(const BitmapData& bitmap) {
    const int width = bitmap.width();
    const int height = bitmap.height();
    uploadArea(bitmap.pixels(), 0, 0, width, height);
    if (bind(GL_TEXTURE_2D)) {
        // `uploadArea` has already raised the used bounds to at least the new size, so neither
        // strip is negative. After 100 x 80, a 60 x 50 bitmap clears 40 x 50 at (60, 0), then 100
        // x 30 at (0, 50).
        clearArea(device(), width, 0, _usedWidth - width, height);
        clearArea(device(), 0, height, _usedWidth, _usedHeight - height);
    }
    _usedWidth = width;
    _usedHeight = height;
}

void Texture::uploadArea(std::span<const std::uint32_t> pixels, int x, int y, int width, int height) {
    // Subtracting from the sides avoids the overflow that `x + width` could have, and the pixel
    // count is multiplied in the wider type.
    if (std::min({x, y, width, height}) < 0 || width > _width - x || height > _height - y ||
        std::ssize(pixels) < std::ptrdiff_t{width} * height)
        throw Error("The pixels do not fit their texture");
    _usedWidth = std::max(_usedWidth, x + width);
    _usedHeight = std::max(_usedHeight, y + height);
    if (!bind(GL_TEXTURE_2D))
        return;
    writeRows(device(), x, y, width, height, [&](int number, std::span<std::uint32_t> row) {
        // Source rows lie `width` pixels apart without padding. On a little-endian machine
        // 0xAARRGGBB is stored as B, G, R, A, while GL_RGBA reads R, G, B, A.
        std::ranges::transform(pixels.subspan(number * row.size(), row.size()), row.begin(),
                               [](std::uint32_t pixel) { return swapRedAndBlue(pixel); });
    });
}

} // namespace platform
