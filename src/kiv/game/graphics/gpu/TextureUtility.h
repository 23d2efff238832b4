#pragma once

#include "kiv/game/graphics/gpu/SpriteData.h"

#include <atomic>
#include <span>

namespace platform {
class BitmapData;
class DisplayObject;
class GpuContext;
class MovieClip;
} // namespace platform

namespace kiv {

class DrawingBatch;

/// A picture needs a larger texture than the device accepts.
class TextureSizeError : public Error {
public:
    using Error::Error;
};

/// Turns bitmaps and display objects into textures. Scales are pixels per unit, and offsets are the top-left
/// corners of bitmaps in pixels. Anything but a clip counts as having one frame.
class TextureUtility {
public:
    TextureUtility() = delete;

    /// A new instance of a resource; a missing one is an error.
    static std::shared_ptr<DisplayObject> requireGraphic(const std::string& id);
    /// The same for a resource that must have a timeline.
    static std::shared_ptr<MovieClip> requireClip(const std::string& id);
    /// The bounds of every frame in the graphic's own space. A clip is left at its last frame.
    static std::vector<Rectangle> measureFrames(DisplayObject& graphic);

    /// A transparent texture with room for this many pixels, whose sides are powers of two.
    static std::shared_ptr<Texture> createTexture(GpuContext& context, int width, int height);
    /// The same without padding, which for a background would waste megabytes.
    static std::shared_ptr<Texture> createExactTexture(GpuContext& context, int width, int height);

    // Each gives the picture a texture of its own.
    static SpriteData uploadPicture(GpuContext& context, const BitmapData& bitmap, Point offset,
                                    double scale);
    static SpriteData rasterizePicture(GpuContext& context, DisplayObject& graphic, double scale);
    /// Puts a bitmap in the top-left corner of a texture that has room for it.
    static SpriteData uploadPicture(std::shared_ptr<Texture> texture, const BitmapData& bitmap, Point offset,
                                    double scale);

    // Each packs the frames into a texture of their own.
    static AnimationData uploadFrames(GpuContext& context,
                                      std::span<const std::shared_ptr<BitmapData>> bitmaps,
                                      std::span<const Point> offsets, double scale);
    static AnimationData rasterizeFrames(GpuContext& context, DisplayObject& graphic, double scale);

    /// A graphic's frames drawn into bitmaps at a scale, placed as `rasterizeFrames` would place them.
    struct DrawnFrames {
        double scale = 0;
        /// The sheet's extent in pixels.
        int width = 0;
        int height = 0;
        std::vector<Rectangle> bounds;
        std::vector<Rectangle> regions;
        /// One for each frame; none for a frame with nothing to show.
        std::vector<std::shared_ptr<const BitmapData>> bitmaps;
    };
    /// Draws what `rasterizeFrames` would, without a device, so that a thread with an instance of its own
    /// can do it ahead. A clip is left at its last frame. Once `stopped` is set, no further frame is drawn.
    static DrawnFrames drawFrames(DisplayObject& graphic, double scale,
                                  const std::atomic<bool>* stopped = nullptr);
    /// Packs frames drawn ahead into a texture of their own: the same sheet that `rasterizeFrames` gives.
    static AnimationData uploadFrames(GpuContext& context, const DrawnFrames& frames);

    /// A graphic's frames, with the pixel regions of a sheet that a sheet's plan gave their bounds.
    struct SheetEntry {
        std::string id;
        std::span<const Rectangle> bounds;
        std::span<const Rectangle> regions;
    };
    /// Adds the drawing of each graphic's frames into its regions to a batch, which when it runs draws many
    /// of them at once on worker threads. Each frame is drawn from an instance of its own, made from the ID.
    static std::vector<AnimationData> rasterizeSheet(const GpuContext& context,
                                                     std::shared_ptr<Texture> sheet,
                                                     std::span<const SheetEntry> entries, double scale,
                                                     DrawingBatch& batch);
    /// Draws the frames into the pixel regions that a sheet's plan gave their bounds.
    static AnimationData rasterizeFrames(const GpuContext& context, std::shared_ptr<Texture> sheet,
                                         DisplayObject& graphic, std::span<const Rectangle> bounds,
                                         std::span<const Rectangle> regions, double scale);
};

} // namespace kiv
