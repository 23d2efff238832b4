#pragma once

#include "platform/display/Painter.h"
#include "platform/display/Raster.h"
#include "platform/gpu/GpuContext.h"

#include <algorithm>
#include <map>

namespace platform {

class Stage;

/// Draws the stage as one textured rectangle for each drawing. A texture is made when a drawing is first
/// seen at a size. It stays until a collection finds that it has not been drawn since the collection before,
/// or until the unused textures take too much memory, when those unused longest go first. The last one to go
/// is kept, shrunk, for the next new drawing, so that a drawing that takes the place of another costs no
/// allocation.
class GpuPainter final : public Painter {
public:
    /// Rasters are no larger than this, nor than the GPU's largest texture.
    static constexpr int MAX_RASTER_SIDE = 4096;

    GpuPainter();

    /// How a drawing that moves, or stays still, is rasterised.
    static RasterPlan::Fit fitFor(bool moving) {
        return moving ? RasterPlan::Fit::Resampled : RasterPlan::Fit::Snapped;
    }

    void drawFrame(const Stage& stage, GpuContext& context);
    /// The largest side of a raster: that of the context drawn last, or without one the painter's own cap.
    int maxRasterSide() const { return _maxRasterSide; }
    std::size_t textureCount() const { return _textures.size(); }
    void collectTextures();

protected:
    Rectangle viewport() const override { return _viewport; }
    void paintDrawing(const Drawing& drawing, const State& state) override;

private:
    struct Entry {
        std::shared_ptr<Texture> texture;
        std::uint64_t lastFrame = 0;
    };

    void createResources();
    /// `placement` maps the unit square to the stage.
    void drawQuad(const Texture& texture, const Matrix& placement, const ColorTransform& color);
    void freeUnusedTextures();

    /// Only while a frame is drawn: a context that is lost is replaced, and goes, between two frames, also
    /// while none is drawn, as in a minimised window.
    GpuContext* _context = nullptr;
    /// Of the context drawn with last, which may be gone; the next one is of the same driver.
    int _maxRasterSide = MAX_RASTER_SIDE;
    Rectangle _viewport;
    Shader _shader;
    std::shared_ptr<VertexBuffer> _corners;
    std::shared_ptr<IndexBuffer> _indices;
    std::shared_ptr<Texture> _white;
    using Node = std::map<RasterKey, Entry>::node_type;

    /// The entry drawn longest ago, or the end.
    std::map<RasterKey, Entry>::iterator leastRecentlyDrawn();
    /// The spare, or else an entry unused for long, or an empty node.
    Node takeSpareEntry();

    std::map<RasterKey, Entry> _textures;
    /// An entry with a texture of one pixel, or empty.
    Node _spare;
    std::uint64_t _frame = 0;
    std::uint64_t _lastCollection = 0;
};

} // namespace platform
