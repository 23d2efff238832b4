#pragma once

#include "kiv/game/graphics/gpu/IndexData.h"
#include "kiv/game/graphics/gpu/RendererBase.h"
#include "kiv/game/graphics/gpu/SpriteData.h"
#include "kiv/game/graphics/renderers/IGraphicPolygonRenderer.h"

namespace platform {
class DisplayObject;
}

namespace kiv {

/// Adds polygons filled with a picture to the sprite batch. The picture does not repeat: polygons that reach
/// beyond it show whatever lies beside it in its texture.
class GraphicPolygonRenderer final : public RendererBase, public virtual IGraphicPolygonRenderer {
public:
    GraphicPolygonRenderer(DrawContext3D& context, SpriteData fill);

    static std::shared_ptr<GraphicPolygonRenderer> createFromBitmapData(DrawContext3D& context,
                                                                        const BitmapData& bitmap,
                                                                        Point offset = {}, double scale = 1);
    /// An empty display object gives a renderer that draws nothing.
    static std::shared_ptr<GraphicPolygonRenderer>
    createFromDisplayObject(DrawContext3D& context, DisplayObject& graphic, double scale = 1);

    void addPolygon(std::span<const Point> points, bool closed = true) override;
    void clear() override;

    void renderWithOffset(const Matrix& matrix, const OptionalColorTransform& colorTransform,
                          std::string_view blendMode, Point offset = {}) override;
    void render(const Matrix& matrix, const OptionalColorTransform& colorTransform = {},
                std::string_view blendMode = NORMAL_BLEND_MODE) override {
        renderWithOffset(matrix, colorTransform, blendMode);
    }
    /// All zero when there are no polygons.
    Rectangle getRenderBounds(const Matrix& matrix) const override;
    std::optional<Rectangle> getPolygonRenderBounds(std::span<const Point> points,
                                                    const Matrix& matrix = {}) const override;
    void dispose() override;

private:
    SpriteData _fill;
    std::vector<Point> _vertices;
    /// The batch copies these, so they need no GPU buffer of their own.
    IndexData _indices{nullptr};
};

} // namespace kiv
