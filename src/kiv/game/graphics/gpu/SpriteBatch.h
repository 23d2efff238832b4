#pragma once

#include "kiv/game/graphics/DrawTypes.h"
#include "kiv/game/graphics/gpu/IndexData.h"
#include "kiv/game/graphics/gpu/ShaderHandle.h"
#include "kiv/game/graphics/gpu/VertexData.h"

namespace kiv {

/// Gathers textured rectangles and polygons, and draws each run that shares a texture with one call.
///
/// The first item of a run decides whether the run is coloured. A coloured run also takes items without a
/// tint, but a plain one takes no tinted item. A run that outgrows 16-bit indices is drawn and begun again.
class SpriteBatch final {
public:
    explicit SpriteBatch(DrawContext3D& context);

    bool canAddSprite(const Texture& texture, const OptionalColorTransform& colorTransform = {}) const {
        return !_texture || (_texture.get() == &texture && (_colored || !colorTransform));
    }
    /// Draws the run so far unless it can take such an item. Renderers call this before they add.
    void prepareFor(const Texture& texture, const OptionalColorTransform& colorTransform) {
        if (!canAddSprite(texture, colorTransform))
            render();
    }

    /// `textureBounds` run from 0 to 1, and `matrix` maps `bounds` to world units.
    void addSprite(const Rectangle& bounds, const std::shared_ptr<Texture>& texture,
                   const Rectangle& textureBounds, const Matrix& matrix,
                   const OptionalColorTransform& colorTransform = {});
    /// Each triangle is three indices into `points`. `textureBounds` are laid over `graphicBounds`.
    void addPolygon(std::span<const Point> points, std::span<const std::uint16_t> triangleIndices,
                    const std::shared_ptr<Texture>& texture, const Rectangle& textureBounds,
                    const Rectangle& graphicBounds, const Matrix& matrix,
                    const OptionalColorTransform& colorTransform = {});

    void render(bool clearAfterwards = true);
    /// Empties the batch without drawing.
    void clear();

private:
    /// Gives the number of the item's first vertex.
    int beginItem(int vertexCount, const std::shared_ptr<Texture>& texture,
                  const OptionalColorTransform& colorTransform);
    void addVertex(Point position, Point uv);
    VertexDataBase& vertices();

    DrawContext3D& _context;
    TextureVertexData _plainVertices;
    ColorTextureVertexData _coloredVertices;
    IndexData _indices;
    ShaderHandle _plainShader;
    ShaderHandle _coloredShader;

    /// Null while the batch is empty.
    std::shared_ptr<Texture> _texture;
    bool _colored = false;
    Float4 _itemOffsets{};
    Float4 _itemMultipliers{};
};

} // namespace kiv
