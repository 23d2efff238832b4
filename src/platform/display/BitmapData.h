#pragma once

#include "platform/core/Object.h"
#include "platform/display/Drawing.h"
#include "platform/geometry/ColorTransform.h"
#include "platform/geometry/Matrix.h"

#include <filesystem>
#include <span>
#include <vector>

namespace platform {

class DisplayObject;

/// A buffer of 32-bit pixels. Colours are given and returned as 0xAARRGGBB, not premultiplied.
/// Reading outside it gives 0, and writing outside it does nothing.
class BitmapData final : public virtual Object, public Drawing {
public:
    static constexpr int MAX_SIDE = 16384;

    /// A side below 1 or above `MAX_SIDE` is an error.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0);

    static std::shared_ptr<BitmapData> loadPng(const std::filesystem::path& path);
    void savePng(const std::filesystem::path& path) const;

    int width() const { return _width; }
    int height() const { return _height; }
    bool transparent() const { return _transparent; }
    Rectangle rect() const { return {0, 0, static_cast<double>(_width), static_cast<double>(_height)}; }

    /// Row after row from the top, without padding; each is 0xAARRGGBB with the alpha premultiplied.
    std::span<const std::uint32_t> pixels() const { return _pixels; }
    std::span<std::uint32_t> editPixels();

    /// 0xRRGGBB.
    std::uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t color);
    /// Replaces the pixels, without blending.
    void fillRect(const Rectangle& area, std::uint32_t color);
    /// Replaces the pixels, without blending.
    void copyPixels(const BitmapData& source, const Rectangle& sourceArea, Point destination);

    /// Blends an object over the pixels, smoothed. `matrix` maps the object's own space to pixels: the
    /// object's own matrix, colour transform and visibility play no part.
    void draw(const DisplayObject& source, const Matrix& matrix = {},
              const ColorTransform& colorTransform = {});
    /// Like `draw`, but no raster of the artwork is kept for a next time: for a large picture whose pixels
    /// the caller keeps.
    void drawOnce(const DisplayObject& source, const Matrix& matrix);
    /// Makes the rasters of artwork that `draw` would compose `source` from, and draws nothing. While they
    /// are held, drawing the same parts at the same sizes rasterises nothing. Parts that would lie outside
    /// the bitmap count too.
    static std::vector<std::shared_ptr<const BitmapData>> prepareDraw(const DisplayObject& source,
                                                                      const Matrix& matrix);

    /// Frees the pixels and leaves a size of 0 × 0.
    void dispose();

    Rectangle bounds() const override { return rect(); }
    void paint(Canvas& canvas) const override;

private:
    std::uint32_t stored(std::uint32_t color) const;

    int _width;
    int _height;
    bool _transparent;
    std::vector<std::uint32_t> _pixels;
};

} // namespace platform
