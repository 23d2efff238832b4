/*
 * Collects textured quads and polygons as vertices and indices, and sends a whole run to the GPU
 * in one draw call. Each item passes through `beginItem`, which fixes the run's texture and
 * colouring when the batch is empty and first draws a run that is too full, and then through
 * `addVertex`, which fills the plain or the coloured vertex list. `render` binds the shader that
 * goes with that list and normally empties the batch. An item's texture is not compared with the
 * run's here, so `prepareFor` has to come before an item is added.
 */
#include "kiv/game/graphics/gpu/SpriteBatch.h"

#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/graphics/gpu/Drawing3DUtility.h"
#include "kiv/game/graphics/gpu/shaders/BatchShaders.h"
#include "platform/gpu/Texture.h"

namespace kiv {
namespace {

/// Some four times the sprites of the busiest frame of the climb, so that the batch does not grow in play.
constexpr int RESERVED_SPRITES = 512;

/// Whether it turns by anything but quarter turns.
bool isSlanted(const Matrix& matrix) {
    // At quarter turns either `a` or `b` is zero, and so is the product, while 45 degrees at scale
    // 1 gives 0.5. The threshold absorbs rounding, such as the tiny cosine left over at 90
    // degrees.
    return std::abs(matrix.a * matrix.b) > 1e-4;
}

} // namespace

SpriteBatch::SpriteBatch(DrawContext3D& context)
    : _context(context), _plainVertices(context.context()), _coloredVertices(context.context()),
      _indices(context.context()) {
    // A quad has four corners and two triangles: 2048 and 1024 for 512 sprites.
    _plainVertices.reserve(4 * RESERVED_SPRITES);
    _coloredVertices.reserve(4 * RESERVED_SPRITES);
    _indices.reserve(2 * RESERVED_SPRITES);
}

void SpriteBatch::addSprite(const Rectangle& spriteBounds, const std::shared_ptr<Texture>& texture,
                            const Rectangle& spriteTextureBounds, const Matrix& matrix,
                            const OptionalColorTransform& colorTransform) {
    // `beginItem` may draw and empty the batch, so it must run before any vertex of this item is
    // added.
    _indices.addQuad(beginItem(4, texture, colorTransform));

    Rectangle bounds = spriteBounds;
    Rectangle textureBounds = spriteTextureBounds;
    // A quad's own edge is jagged when it slants. Half a texel more lets the picture fade into the gap
    // around it first. Upright sprites keep their size, so that tiles still meet.
    if (isSlanted(matrix) && !textureBounds.isEmpty()) {
        // Half a texel is 0.5 / 256, or about 0.002, on a texture 256 wide. The bounds grow in
        // proportion, so the picture is not stretched: 100 units laid over half that texture grow
        // by 0.39 on each side. Empty texture bounds are kept out above, since they would divide
        // by zero.
        const Point margin{0.5 / texture->width(), 0.5 / texture->height()};
        bounds = bounds.inflated(margin.x * bounds.width / textureBounds.width,
                                 margin.y * bounds.height / textureBounds.height);
        textureBounds = textureBounds.inflated(margin.x, margin.y);
    }

    const Point topLeft = matrix.transformPoint(bounds.topLeft());
    const Point across = matrix.deltaTransformPoint({bounds.width, 0});
    const Point down = matrix.deltaTransformPoint({0, bounds.height});
    // The corners go top right, top left, bottom left, bottom right, an order that has to agree
    // with the indices of `addQuad`.
    addVertex(topLeft + across, {textureBounds.right(), textureBounds.top()});
    addVertex(topLeft, textureBounds.topLeft());
    addVertex(topLeft + down, {textureBounds.left(), textureBounds.bottom()});
    addVertex(topLeft + across + down, {textureBounds.right(), textureBounds.bottom()});
}

void SpriteBatch::addPolygon(std::span<const Point> points, std::span<const std::uint16_t> triangleIndices,
                             const std::shared_ptr<Texture>& texture, const Rectangle& textureBounds,
                             const Rectangle& graphicBounds, const Matrix& matrix,
                             const OptionalColorTransform& colorTransform) {
    // Empty bounds would divide by zero below. Returning before `beginItem` keeps such an item
    // from starting a run.
    if (triangleIndices.size() < 3 || graphicBounds.isEmpty())
        return;

    const int base = beginItem(static_cast<int>(points.size()), texture, colorTransform);
    // Moves the graphic's corner to the origin, scales to texture size and shifts into place. With
    // `graphicBounds` from 10 and 50 wide, over `textureBounds` from 0.5 and 0.25 wide, x = 35
    // becomes 25, then 0.125, then 0.625.
    const Matrix toTexture =
        Matrix{.tx = -graphicBounds.x, .ty = -graphicBounds.y}
            .scale(textureBounds.width / graphicBounds.width, textureBounds.height / graphicBounds.height)
            .translate(textureBounds.x, textureBounds.y);
    for (const Point point : points)
        addVertex(matrix.transformPoint(point), toTexture.transformPoint(point));
    // The indices count from the item's own first point, so `base` is added. One or two left over
    // at the end are ignored.
    for (auto corners = triangleIndices; corners.size() >= 3; corners = corners.subspan(3))
        _indices.addTriangle(base + corners[0], base + corners[1], base + corners[2]);
}

int SpriteBatch::beginItem(int vertexCount, const std::shared_ptr<Texture>& texture,
                           const OptionalColorTransform& colorTransform) {
    if (_texture && !_colored && colorTransform)
        throw Error("Vertices cannot be set to colored after batch has been started");
    // Drawing also resets the texture and the colouring, so this item then decides the new run by
    // itself.
    if (vertices().count() + vertexCount >= VertexBuffer::MAX_VERTICES)
        render();

    if (!_texture) {
        _texture = texture;
        _colored = colorTransform.has_value();
    }
    // An untinted item in a coloured run gets a default transform, as every vertex of that list
    // carries a tint.
    if (_colored) {
        const auto tint =
            Drawing3DUtility::colorTransformToFloatVectors(colorTransform.value_or(ColorTransform{}));
        _itemOffsets = tint.offsets;
        _itemMultipliers = tint.multipliers;
    }
    return vertices().count();
}

inline void SpriteBatch::addVertex(Point position, Point uv) {
    if (_colored)
        _coloredVertices.addVertex(position, uv, _itemOffsets, _itemMultipliers);
    else
        _plainVertices.addVertex(position, uv);
}

VertexDataBase& SpriteBatch::vertices() {
    if (_colored)
        return _coloredVertices;
    return _plainVertices;
}

void SpriteBatch::render(bool clearAfterwards) {
    if (!_texture)
        return;

    ShaderHandle& shader = _colored ? _coloredShader : _plainShader;
    if (!shader)
        shader = {_context,
                  _colored ? typeOf<BatchColorTransformTextureShader>() : typeOf<BatchTextureShader>()};

    GpuContext& gpu = _context.bindShader(shader.shader(), vertices().buffer());
    // These factors expect colours already multiplied by their alpha.
    gpu.setBlendFactors(BlendFactor::One, BlendFactor::OneMinusSourceAlpha);
    gpu.setTexture(_texture.get());
    // The transform is read when the run is drawn, not when items are added, so it must not change
    // while items made for the old one are waiting.
    gpu.setConstant(BatchShaderBase::PROJECTION, _context.renderTransform());
    _context.drawTriangles(_indices.buffer(), _indices.triangleCount());

    if (clearAfterwards)
        clear();
}

void SpriteBatch::clear() {
    _texture = nullptr;
    _colored = false;
    _plainVertices.clear();
    _coloredVertices.clear();
    _indices.clear();
}

} // namespace kiv
