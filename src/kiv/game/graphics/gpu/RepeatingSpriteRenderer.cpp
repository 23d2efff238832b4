#include "kiv/game/graphics/gpu/RepeatingSpriteRenderer.h"

#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/graphics/gpu/Drawing3DUtility.h"
#include "kiv/game/graphics/gpu/SpriteBatch.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"
#include "kiv/game/graphics/gpu/shaders/RepeatingShaders.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace kiv {
namespace {

/// What a quad shows of a texture along one axis, in tiles.
struct TileSpan {
    double start, length;
};

bool isLoneTile(double start, double length) {
    return start == 0 && length == 1;
}

TileSpan spanOf(double start, double length, int texels) {
    // A lone tile keeps half a texel from its ends, where filtering would mix in the opposite edge.
    if (isLoneTile(start, length))
        return {0.5 / texels, 1 - 1.0 / texels};
    // Whole tiles are left out of the start, which keeps its precision far from the origin.
    return {std::fmod(start, 1), length};
}

/// Where a lone tile's texel rows land within bounds, for a tile of two rows or more. Filtering mixes each
/// point of the bounds from the two rows whose centres lie around it, and those centres run from the top edge
/// to the bottom one.
class RowPlacement {
public:
    RowPlacement(const Rectangle& bounds, int rows) : _bounds(bounds), _rows(rows) {}

    /// The part of the bounds that filtering mixes from rows `first` to `last` alone. Within the tile
    /// `margin` rows more are given away, so that rounding cannot carry a point past them.
    RowSpan span(int first, int last, int margin) const {
        if (first > last)
            return {};
        return {first <= 0 ? _bounds.top() : y(first - margin),
                last >= _rows - 1 ? _bounds.bottom() : y(last + margin)};
    }

private:
    double y(int row) const {
        return _bounds.y + _bounds.height * std::clamp(row, 0, _rows - 1) / (_rows - 1);
    }

    Rectangle _bounds;
    int _rows;
};

/// The texels of a picture's texture, which where the device asks for it are padded to powers of two. A side
/// that the device cannot hold gets fewer texels, stretched over the same tile.
std::pair<int, int> textureSizeOf(const GpuContext& gpu, const Rectangle& bounds, double scale) {
    int width = std::max(toInt32(std::ceil(bounds.width * scale)), 1);
    int height = std::max(toInt32(std::ceil(bounds.height * scale)), 1);
    if (!gpu.repeatsAnySize()) {
        width = Drawing3DUtility::getTextureSize(width);
        height = Drawing3DUtility::getTextureSize(height);
    }
    const int most = gpu.maxTextureSize();
    return {std::min(width, most), std::min(height, most)};
}

/// The rows told of, when they are those of the texture.
std::optional<TexelRows> rowsOf(const Texture& texture, const std::optional<TexelRows>& texels) {
    return texels && texels->count == texture.height() ? texels : std::nullopt;
}

/// Stretches the picture's bounds over the whole texture.
Matrix tilingMatrix(const Rectangle& bounds, int texelsAcross, int texelsDown) {
    return Matrix{.tx = -bounds.x, .ty = -bounds.y}.scale(texelsAcross / bounds.width,
                                                          texelsDown / bounds.height);
}

} // namespace

RepeatingSpriteRenderer::RepeatingSpriteRenderer(DrawContext3D& context, const BitmapData& bitmap,
                                                 Point offset, double scaleX, double scaleY)
    : RepeatingSpriteRenderer(
          context, TextureUtility::uploadPicture(*context.context(), bitmap, {}, 1).texture,
          {offset.x * scaleX, offset.y * scaleY, bitmap.width() * scaleX, bitmap.height() * scaleY},
          TexelRows::of(bitmap)) {}

RepeatingSpriteRenderer::RepeatingSpriteRenderer(DrawContext3D& context, std::shared_ptr<Texture> texture,
                                                 const Rectangle& tile, std::optional<TexelRows> texels)
    : RendererBase(&context), _texture(std::move(texture)), _tile(tile), _texels(rowsOf(*_texture, texels)),
      _vertexBuffer(context.createQuadTextureVertexBuffer(1, 1)), _shader(context, typeOf<TextureShader>()),
      _colorMultipliedShader(context, typeOf<ColorMultipliedTextureShader>()),
      _colorTransformedShader(context, typeOf<ColorTransformedTextureShader>()) {}

std::optional<DrawingJob> RepeatingSpriteRenderer::drawingOf(const GpuContext& gpu,
                                                             std::shared_ptr<DisplayObject> picture,
                                                             double scale) {
    const Rectangle bounds = picture->getBounds(picture.get());
    if (bounds.isEmpty())
        return std::nullopt;
    const auto [texelsAcross, texelsDown] = textureSizeOf(gpu, bounds, scale);
    return DrawingJob{std::move(picture), tilingMatrix(bounds, texelsAcross, texelsDown), texelsAcross,
                      texelsDown, true};
}

auto RepeatingSpriteRenderer::upload(GpuContext& gpu, const BitmapData& drawn) -> DrawnPicture {
    auto texture = TextureUtility::createExactTexture(gpu, drawn.width(), drawn.height());
    texture->upload(drawn);
    return {std::move(texture), TexelRows::of(drawn)};
}

void RepeatingSpriteRenderer::replacePicture(const DrawnPicture& drawn) {
    if (!drawn.texture)
        return;
    _texture = drawn.texture;
    _texels = rowsOf(*_texture, drawn.texels);
}

std::shared_ptr<RepeatingSpriteRenderer>
RepeatingSpriteRenderer::createFromDisplayObject(DrawContext3D& context, DisplayObject& picture, double scale,
                                                 const DrawnPicture* drawn) {
    const Rectangle bounds = picture.getBounds(&picture);
    if (bounds.isEmpty())
        throw Error("An empty picture cannot be tiled");

    GpuContext& gpu = *context.context();
    const Rectangle tile{0, 0, bounds.width, bounds.height};
    const auto [texelsAcross, texelsDown] = textureSizeOf(gpu, bounds, scale);
    // A picture drawn ahead at another size is drawn again.
    if (drawn && drawn->texture && drawn->texture->width() == texelsAcross &&
        drawn->texture->height() == texelsDown)
        return std::make_shared<RepeatingSpriteRenderer>(context, drawn->texture, tile, drawn->texels);

    auto texture = TextureUtility::createExactTexture(gpu, texelsAcross, texelsDown);
    std::optional<TexelRows> texels;
    if (gpu.hasGpu()) {
        BitmapData bitmap(texelsAcross, texelsDown);
        bitmap.drawOnce(picture, tilingMatrix(bounds, texelsAcross, texelsDown));
        texture->upload(bitmap);
        texels = TexelRows::of(bitmap);
    }
    return std::make_shared<RepeatingSpriteRenderer>(context, std::move(texture), tile, texels);
}

void RepeatingSpriteRenderer::renderInBounds(const Rectangle& bounds, Point offset, const Matrix& matrix,
                                             const OptionalColorTransform& colorTransform, std::string_view) {
    renderRowsInBounds(bounds, offset, {bounds.top(), bounds.bottom()}, matrix, colorTransform);
}

void RepeatingSpriteRenderer::renderRowsInBounds(const Rectangle& bounds, Point offset, const RowSpan& rows,
                                                 const Matrix& matrix,
                                                 const OptionalColorTransform& colorTransform) {
    if (!context() || bounds.height <= 0)
        return;
    // The rows are a part of the quad of the whole bounds, which therefore gives the picture as before.
    const double first = std::max((rows.top - bounds.y) / bounds.height, 0.0);
    const double last = std::min((rows.bottom - bounds.y) / bounds.height, 1.0);
    if (!(first < last))
        return;
    context()->spriteBatch().render();

    const TileSpan u =
        spanOf((_tile.x - offset.x) / _tile.width, bounds.width / _tile.width, _texture->width());
    const TileSpan v =
        spanOf((_tile.y - offset.y) / _tile.height, bounds.height / _tile.height, _texture->height());
    const Float4 uvTransform = Drawing3DUtility::toFloatVector({u.start, v.start, u.length, v.length});
    const Matrix quadToBounds{bounds.width, 0, 0, bounds.height, bounds.x, bounds.y};

    GpuContext& gpu = bindShader(colorTransform.value_or(ColorTransform{}), uvTransform,
                                 Drawing3DUtility::toFloatVector({first, last, 0, 0}));
    gpu.setConstant(TransformShaderBase::TRANSFORM, toClipSpace(quadToBounds.then(matrix)));
    gpu.setBlendFactors(BlendFactor::One, BlendFactor::OneMinusSourceAlpha);
    gpu.setTexture(_texture.get());
    context()->drawTriangles(context()->quadIndexBuffer(), 2);
}

void RepeatingSpriteRenderer::renderPaintedRowsInBounds(const Rectangle& bounds, Point offset,
                                                        const RowSpan& rows, const Matrix& matrix,
                                                        const OptionalColorTransform& colorTransform) {
    renderRowsInBounds(bounds, offset, rows.intersection(rowsInBounds(bounds, offset).painted), matrix,
                       colorTransform);
}

auto RepeatingSpriteRenderer::rowsInBounds(const Rectangle& bounds, Point offset) const -> Rows {
    const RowSpan all{bounds.top(), bounds.bottom()};
    if (!_texels)
        return {all, {}};
    if (_texels->firstOpaque == 0 && _texels->lastOpaque == _texels->count - 1)
        return {all, all};
    // A single row is stretched over the whole bounds.
    if (_texels->count < 2)
        return {all, {}};
    // Only a lone tile maps each texel row to one place.
    if (!isLoneTile((_tile.y - offset.y) / _tile.height, bounds.height / _tile.height))
        return {all, {}};
    const RowPlacement placement(bounds, _texels->count);
    return {placement.span(_texels->firstPainted - 1, _texels->lastPainted + 1, 1),
            placement.span(_texels->firstOpaque, _texels->lastOpaque, -1)};
}

/// Takes the cheapest shader that can apply the tint: these quads often cover the whole screen.
GpuContext& RepeatingSpriteRenderer::bindShader(const ColorTransform& tint, const Float4& uvTransform,
                                                const Float4& rows) {
    if (tint.isNeutral()) {
        GpuContext& gpu = context()->bindShader(_shader.shader(), *_vertexBuffer);
        gpu.setConstant(TextureShader::UV_TRANSFORM, uvTransform);
        gpu.setConstant(TextureShader::ROWS, rows);
        return gpu;
    }

    const auto [multipliers, offsets] = Drawing3DUtility::colorTransformToFloatVectors(tint);
    if (offsets == Float4{}) {
        GpuContext& gpu = context()->bindShader(_colorMultipliedShader.shader(), *_vertexBuffer);
        gpu.setConstant(ColorMultipliedTextureShader::COLOR_MULTIPLIERS, multipliers);
        gpu.setConstant(ColorMultipliedTextureShader::UV_TRANSFORM, uvTransform);
        gpu.setConstant(ColorMultipliedTextureShader::ROWS, rows);
        return gpu;
    }

    GpuContext& gpu = context()->bindShader(_colorTransformedShader.shader(), *_vertexBuffer);
    gpu.setConstant(ColorTransformedTextureShader::COLOR_OFFSETS, offsets);
    gpu.setConstant(ColorTransformedTextureShader::COLOR_MULTIPLIERS, multipliers);
    gpu.setConstant(ColorTransformedTextureShader::UV_TRANSFORM, uvTransform);
    gpu.setConstant(ColorTransformedTextureShader::ROWS, rows);
    return gpu;
}

void RepeatingSpriteRenderer::dispose() {
    _shader.reset();
    _colorMultipliedShader.reset();
    _colorTransformedShader.reset();
    _vertexBuffer = nullptr;
    _texture = nullptr;
    RendererBase::dispose();
}

} // namespace kiv
