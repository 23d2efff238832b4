/*
 * Turns graphics and bitmaps into textures, with the bounds at which each frame is shown and the
 * part of the texture it fills. Animations go through the same stages: sizes in pixels are planned
 * into regions of a sheet, a texture is made for the sheet, and pixels are drawn or uploaded
 * region by region. Bounds, regions and bitmaps are parallel lists tied together by the frame
 * number, so their order must not change between stages. Drawing can happen at once, ahead of time
 * into bitmaps, or later through a batch. Where a drawing path finds no GPU, it skips the pixels
 * but still returns the same geometry.
 */
#include "kiv/game/graphics/gpu/TextureUtility.h"

#include "kiv/game/graphics/gpu/Drawing3DUtility.h"
#include "kiv/game/graphics/gpu/ParallelDrawing.h"
#include "kiv/game/graphics/gpu/SheetLayout.h"
#include "kiv/resources/ResourceManager.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Raster.h"
#include "platform/gpu/GpuContext.h"

namespace kiv {
namespace {

/// Shows each frame in turn, and calls `visit` with its number from 0.
template <class Visit>
void forEachFrame(DisplayObject& graphic, Visit visit) {
    // Frame numbers start at 1 on the timeline but at 0 for `visit`, which can therefore use them
    // as an index. A clip stays posed only until the next step, so `visit` has to read or draw it
    // before it returns.
    MovieClip* const clip = as<MovieClip>(&graphic);
    if (!clip)
        return visit(0);
    for (int frame = 0; frame < clip->totalFrames(); ++frame) {
        clip->gotoAndStop(frame + 1);
        visit(static_cast<std::size_t>(frame));
    }
}

// Rounds up so that a fraction at the edge is not cut off: 10.2 pixels need 11.
int wholePixels(double size) {
    return toInt32(std::ceil(size));
}

Rectangle scaled(const Rectangle& rectangle, double x, double y) {
    return {rectangle.x * x, rectangle.y * y, rectangle.width * x, rectangle.height * y};
}

// Divides by the real size of the texture, which may be larger than the sheet's plan. A region at
// x 64 with a width of 32 in a texture 256 wide gives 0.25 and 0.125.
SpriteFrame frameIn(const Texture& texture, const Rectangle& bounds, const Rectangle& region) {
    return {bounds, scaled(region, 1.0 / texture.width(), 1.0 / texture.height())};
}

// The offset is in pixels like the bitmap, so it is added before the scale is taken out. At a
// scale of 2, a bitmap 100 wide with an offset of -50 starts at -25 and is 50 units wide.
Rectangle boundsOf(const BitmapData& bitmap, Point offset, double scale) {
    return scaled(bitmap.rect().translated(offset), 1 / scale, 1 / scale);
}

// The region gives only the position. The extent is the bitmap's own, as it has to agree with the
// number of pixels passed.
void uploadRegion(Texture& texture, const BitmapData& bitmap, const Rectangle& region) {
    texture.uploadArea(bitmap.pixels(), toInt32(region.x), toInt32(region.y), bitmap.width(),
                       bitmap.height());
}

/// A graphic's frames in the pixel regions of a sheet.
AnimationData framesIn(std::shared_ptr<Texture> sheet, std::span<const Rectangle> bounds,
                       std::span<const Rectangle> regions) {
    // The texture is moved in first, so the loop must read it from `animation`; `sheet` is null by
    // then. There must be at least as many regions as bounds.
    AnimationData animation{std::move(sheet)};
    for (std::size_t frame = 0; frame < bounds.size(); ++frame)
        animation.frames.push_back(frameIn(*animation.texture, bounds[frame], regions[frame]));
    return animation;
}

/// Places each frame's bounds, at a scale, on a sheet of their own.
SheetPlan placeFrames(std::span<const Rectangle> bounds, double scale) {
    std::vector<Point> sizes;
    sizes.reserve(bounds.size());
    for (const Rectangle& frame : bounds)
        sizes.push_back(frame.size() * scale);
    return planSheet(sizes);
}

/// The pixels of a frame's region; none for an empty region.
std::shared_ptr<const BitmapData> drawRegion(const DisplayObject& graphic, const Rectangle& bounds,
                                             const Rectangle& region, double scale) {
    if (region.isEmpty())
        return nullptr;
    auto bitmap = std::make_shared<BitmapData>(wholePixels(region.width), wholePixels(region.height));
    // Moves the top-left corner of the bounds to the origin, then scales. With bounds from x -20
    // to 30 at a scale of 2, -20 lands on pixel 0 and 30 on pixel 100. In the other order the
    // shift would count as pixels instead of units.
    bitmap->draw(graphic, Matrix{.tx = -bounds.x, .ty = -bounds.y}.scale(scale, scale));
    return bitmap;
}

/// Each region is drawn and uploaded by itself, so a sheet never exists as a second copy in main memory.
void rasterizeRegion(Texture& texture, const DisplayObject& graphic, const Rectangle& bounds,
                     const Rectangle& region, double scale) {
    if (const auto bitmap = drawRegion(graphic, bounds, region, scale))
        uploadRegion(texture, *bitmap, region);
}

} // namespace

std::shared_ptr<DisplayObject> TextureUtility::requireGraphic(const std::string& id) {
    auto graphic = ResourceManager::getGraphic(id);
    if (!graphic)
        throw Error("Graphic not found: " + id);
    return graphic;
}

std::shared_ptr<MovieClip> TextureUtility::requireClip(const std::string& id) {
    auto clip = as<MovieClip>(requireGraphic(id));
    if (!clip)
        throw Error("Graphic is not a clip: " + id);
    return clip;
}

// The result has one entry for each visit of `forEachFrame`, so later passes over the same graphic
// can look up their bounds by frame number.
std::vector<Rectangle> TextureUtility::measureFrames(DisplayObject& graphic) {
    std::vector<Rectangle> bounds;
    forEachFrame(graphic, [&](std::size_t) { bounds.push_back(graphic.getBounds(&graphic)); });
    return bounds;
}

// The limit is checked against the padded sides, not the ones asked for.
std::shared_ptr<Texture> TextureUtility::createTexture(GpuContext& context, int width, int height) {
    return createExactTexture(context, Drawing3DUtility::getTextureSize(width),
                              Drawing3DUtility::getTextureSize(height));
}

std::shared_ptr<Texture> TextureUtility::createExactTexture(GpuContext& context, int width, int height) {
    if (std::max(width, height) > context.maxTextureSize())
        throw TextureSizeError("Graphic is too large for a texture");
    // A size of 0, as from a sheet with nothing to show, still gets a texture of one pixel.
    return context.createTexture(std::max(width, 1), std::max(height, 1));
}

SpriteData TextureUtility::uploadPicture(GpuContext& context, const BitmapData& bitmap, Point offset,
                                         double scale) {
    return uploadPicture(createTexture(context, bitmap.width(), bitmap.height()), bitmap, offset, scale);
}

SpriteData TextureUtility::uploadPicture(std::shared_ptr<Texture> texture, const BitmapData& bitmap,
                                         Point offset, double scale) {
    texture->upload(bitmap);
    // Worked out before the texture is moved into the result. The texture bounds cover only the
    // bitmap, not the padding: 300 pixels in a texture 512 wide end at about 0.586.
    const SpriteFrame frame = frameIn(*texture, boundsOf(bitmap, offset, scale), bitmap.rect());
    return {std::move(texture), frame.bounds, frame.textureBounds};
}

// A graphic without extent gives a result without a texture, so callers have to allow for that.
SpriteData TextureUtility::rasterizePicture(GpuContext& context, DisplayObject& graphic, double scale) {
    const Rectangle exact = scaled(graphic.getBounds(&graphic), scale, scale);
    if (exact.isEmpty())
        return {};

    // Whole pixels, rounded outward, keep the picture's texels on the pixels of the screen.
    const Rectangle pixels = enclosingPixels(exact);
    // The bounds are taken back from the rounded pixels, or the texels would be squeezed into the
    // smaller exact area. At a scale of 2, x 5.2 and width 10.1 become 10.4 to 30.6 in pixels,
    // rounded to 10 to 31, which gives x 5 and width 10.5.
    const Rectangle bounds = scaled(pixels, 1 / scale, 1 / scale);
    const Rectangle region{0, 0, pixels.width, pixels.height};
    const auto texture = createTexture(context, toInt32(region.width), toInt32(region.height));
    if (context.hasGpu())
        rasterizeRegion(*texture, graphic, bounds, region, scale);
    return {texture, bounds, frameIn(*texture, bounds, region).textureBounds};
}

// The bitmaps are in pixels already, so the sheet is planned from their sizes as they are, and the
// scale affects only the bounds. No bitmap may be null.
AnimationData TextureUtility::uploadFrames(GpuContext& context,
                                           std::span<const std::shared_ptr<BitmapData>> bitmaps,
                                           std::span<const Point> offsets, double scale) {
    if (offsets.size() != bitmaps.size())
        throw Error("Every frame needs one offset");

    std::vector<Point> sizes;
    for (const auto& bitmap : bitmaps)
        sizes.push_back(bitmap->rect().size());
    const SheetPlan plan = planSheet(sizes);
    const std::vector<Rectangle>& regions = plan.regions;

    AnimationData animation{createTexture(context, plan.width, plan.height)};
    for (std::size_t frame = 0; frame < bitmaps.size(); ++frame) {
        const BitmapData& bitmap = *bitmaps[frame];
        uploadRegion(*animation.texture, bitmap, regions[frame]);
        animation.frames.push_back(
            frameIn(*animation.texture, boundsOf(bitmap, offsets[frame], scale), regions[frame]));
    }
    return animation;
}

AnimationData TextureUtility::rasterizeFrames(GpuContext& context, DisplayObject& graphic, double scale) {
    // All frames are measured before any is drawn, since the size of the sheet depends on every
    // one of them.
    const std::vector<Rectangle> bounds = measureFrames(graphic);
    const SheetPlan plan = placeFrames(bounds, scale);
    return rasterizeFrames(context, createTexture(context, plan.width, plan.height), graphic, bounds,
                           plan.regions, scale);
}

TextureUtility::DrawnFrames TextureUtility::drawFrames(DisplayObject& graphic, double scale,
                                                       const std::atomic<bool>* stopped) {
    DrawnFrames frames{.scale = scale, .bounds = measureFrames(graphic)};
    SheetPlan plan = placeFrames(frames.bounds, scale);
    frames.regions = std::move(plan.regions);
    frames.width = plan.width;
    frames.height = plan.height;
    frames.bitmaps.resize(frames.bounds.size());
    // A second pass over the timeline, after the first has measured it. When stopped, the pass
    // still runs to the end but leaves the remaining bitmaps null, so the lists keep equal
    // lengths.
    forEachFrame(graphic, [&](std::size_t frame) {
        if (!stopped || !*stopped)
            frames.bitmaps[frame] = drawRegion(graphic, frames.bounds[frame], frames.regions[frame], scale);
    });
    return frames;
}

AnimationData TextureUtility::uploadFrames(GpuContext& context, const DrawnFrames& frames) {
    // The loops below index all three lists by the same number.
    if (frames.regions.size() != frames.bounds.size() || frames.bitmaps.size() != frames.bounds.size())
        throw Error("Every frame needs one region and one bitmap");
    AnimationData animation =
        framesIn(createTexture(context, frames.width, frames.height), frames.bounds, frames.regions);
    // A frame without a bitmap leaves its region as the new texture had it.
    if (context.hasGpu())
        for (std::size_t frame = 0; frame < frames.bitmaps.size(); ++frame)
            if (frames.bitmaps[frame])
                uploadRegion(*animation.texture, *frames.bitmaps[frame], frames.regions[frame]);
    return animation;
}

// Only queues the drawing: the animations are returned at once, and their regions get their pixels
// when the batch runs. The result has one animation for each entry, in the same order, and all of
// them share the sheet.
std::vector<AnimationData> TextureUtility::rasterizeSheet(const GpuContext& context,
                                                          std::shared_ptr<Texture> sheet,
                                                          std::span<const SheetEntry> entries, double scale,
                                                          DrawingBatch& batch) {
    if (context.hasGpu()) {
        for (const SheetEntry& entry : entries) {
            for (std::size_t frame = 0; frame < entry.bounds.size(); ++frame) {
                const Rectangle& region = entry.regions[frame];
                // Skipped before an instance is made, as there would be nothing to draw from it.
                if (region.isEmpty())
                    continue;
                // A clip is posed here, since its timeline adds and removes children, which announces them.
                const auto graphic = requireGraphic(entry.id);
                // The pose must last until the batch runs. One instance shared by several frames
                // would show the last of them in every region.
                if (auto* clip = as<MovieClip>(graphic.get()))
                    clip->gotoAndStop(static_cast<int>(frame) + 1);
                const Rectangle& bounds = entry.bounds[frame];
                // The callback holds the sheet and the region by value, because it runs after this
                // method's references into the entries may have ended.
                batch.add(
                    {graphic, Matrix{.tx = -bounds.x, .ty = -bounds.y}.scale(scale, scale),
                     wholePixels(region.width), wholePixels(region.height)},
                    [sheet, region](const BitmapData& bitmap) { uploadRegion(*sheet, bitmap, region); });
            }
        }
    }

    std::vector<AnimationData> animations;
    for (const SheetEntry& entry : entries)
        animations.push_back(framesIn(sheet, entry.bounds, entry.regions));
    return animations;
}

// The bounds and regions must cover every frame of the graphic, as each visit looks up both by its
// number.
AnimationData TextureUtility::rasterizeFrames(const GpuContext& context, std::shared_ptr<Texture> sheet,
                                              DisplayObject& graphic, std::span<const Rectangle> bounds,
                                              std::span<const Rectangle> regions, double scale) {
    if (context.hasGpu())
        forEachFrame(graphic, [&](std::size_t frame) {
            rasterizeRegion(*sheet, graphic, bounds[frame], regions[frame], scale);
        });

    return framesIn(std::move(sheet), bounds, regions);
}

} // namespace kiv
