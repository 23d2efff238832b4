#pragma once

#include "kiv/game/graphics/gpu/ParallelDrawing.h"
#include "kiv/game/graphics/gpu/RendererBase.h"
#include "kiv/game/graphics/gpu/ShaderHandle.h"
#include "kiv/game/graphics/gpu/TexelRows.h"
#include "kiv/game/graphics/renderers/IRepeatingSpriteRenderer.h"

namespace platform {
class BitmapData;
class DisplayObject;
} // namespace platform

namespace kiv {

/// Tiles a picture with one quad, whatever the number of copies, and draws it at once.
class RepeatingSpriteRenderer final : public RendererBase, public virtual IRepeatingSpriteRenderer {
public:
    /// The bitmap's sides are powers of two. `offset` is in texels, and the scales are units per texel.
    RepeatingSpriteRenderer(DrawContext3D& context, const BitmapData& bitmap, Point offset, double scaleX = 1,
                            double scaleY = 1);
    /// One tile is the whole texture, and covers `tile` in the renderer's units. `texels` describe the
    /// texture's rows, if they are known.
    RepeatingSpriteRenderer(DrawContext3D& context, std::shared_ptr<Texture> texture, const Rectangle& tile,
                            std::optional<TexelRows> texels = {});

    /// A picture's texture, drawn and uploaded ahead of need.
    struct DrawnPicture {
        std::shared_ptr<Texture> texture;
        std::optional<TexelRows> texels;
    };

    /// Stretches the picture over a whole texture, so that it repeats without gaps. The top-left corner of
    /// its bounds becomes the origin. An empty picture is an error. `drawn` is the picture drawn ahead, if it
    /// was, at this scale or another.
    static std::shared_ptr<RepeatingSpriteRenderer>
    createFromDisplayObject(DrawContext3D& context, DisplayObject& picture, double scale = 1,
                            const DrawnPicture* drawn = nullptr);
    /// What `createFromDisplayObject` would draw of the picture; none for an empty one.
    static std::optional<DrawingJob> drawingOf(const GpuContext& gpu, std::shared_ptr<DisplayObject> picture,
                                               double scale);
    /// Puts the bitmap of such a job into a texture.
    static DrawnPicture upload(GpuContext& gpu, const BitmapData& drawn);
    /// Draws from now on from the same picture drawn at another scale, and lets go of the texture before.
    void replacePicture(const DrawnPicture& drawn);

    void renderInBounds(const Rectangle& bounds, Point offset, const Matrix& matrix = {},
                        const OptionalColorTransform& colorTransform = {},
                        std::string_view blendMode = NORMAL_BLEND_MODE) override;
    void renderRowsInBounds(const Rectangle& bounds, Point offset, const RowSpan& rows,
                            const Matrix& matrix = {},
                            const OptionalColorTransform& colorTransform = {}) override;
    void renderPaintedRowsInBounds(const Rectangle& bounds, Point offset, const RowSpan& rows,
                                   const Matrix& matrix = {},
                                   const OptionalColorTransform& colorTransform = {}) override;
    Rows rowsInBounds(const Rectangle& bounds, Point offset) const override;
    void render(const Matrix& matrix, const OptionalColorTransform& colorTransform = {},
                std::string_view blendMode = NORMAL_BLEND_MODE) override {
        renderInBounds(_tile, {}, matrix, colorTransform, blendMode);
    }
    Rectangle getRenderBounds(const Matrix& matrix) const override { return mapBounds(_tile, matrix); }
    void dispose() override;

private:
    GpuContext& bindShader(const ColorTransform& tint, const Float4& uvTransform, const Float4& rows);

    std::shared_ptr<Texture> _texture;
    Rectangle _tile;
    std::optional<TexelRows> _texels;
    std::shared_ptr<VertexBuffer> _vertexBuffer;
    ShaderHandle _shader;
    ShaderHandle _colorMultipliedShader;
    ShaderHandle _colorTransformedShader;
};

} // namespace kiv
