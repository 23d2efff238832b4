/*
 * Draws the stage on the GPU as a series of textured quads, each a unit square that shader
 * constants place and colour. Drawings are rasterized once and their textures kept in a map by
 * raster key, while plain upright fills stretch a single white pixel instead. Every use stamps a
 * texture with the current frame number, and reuse, trimming and collection all judge idleness by
 * that stamp. The context is held only during drawFrame(), so the methods that draw or create
 * resources rely on being called within it.
 */
#include "platform/display/GpuPainter.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"

#include <algorithm>

namespace platform {

namespace {

/// Unused textures beyond this go at once, as they do by the dozen while a window is being resized. The rest
/// wait for a collection.
constexpr std::size_t IDLE_BYTES_KEPT = 2 << 20;
/// A texture unused for this many frames, a second at 60 a second, may take the next new drawing, as the
/// pages of a text that follow one another do.
constexpr std::uint64_t LONG_IDLE_FRAMES = 60;

// These are positions in the shader's list of constants below, and the two must keep the same
// order.
enum Register { ROW_X, ROW_Y, MULTIPLIER, OFFSET };

// Texture colours come multiplied by their alpha, so the shader divides it out, applies the colour
// transform and multiplies by the new alpha, as the blend factors in drawFrame() expect. The
// sign() term keeps offsets from colouring pixels that are fully transparent.
ShaderSource quadShader() {
    return {.inputs = {{"corner", 2}},
            .constants = {{"rowX"}, {"rowY"}, {"multiplier"}, {"offset"}},
            .vertex = R"(
                attribute vec2 corner;
                uniform vec4 rowX;
                uniform vec4 rowY;
                varying vec2 uv;
                void main() {
                    vec4 point = vec4(corner, 1.0, 0.0);
                    uv = corner;
                    gl_Position = vec4(dot(rowX, point), dot(rowY, point), 0.0, 1.0);
                })",
            .fragment = R"(
                uniform sampler2D image;
                uniform vec4 multiplier;
                uniform vec4 offset;
                varying vec2 uv;
                void main() {
                    vec4 pixel = texture2D(image, uv);
                    vec4 color = vec4(pixel.rgb / max(pixel.a, 0.001), pixel.a);
                    color = clamp(color * multiplier + offset * sign(pixel.a), 0.0, 1.0);
                    gl_FragColor = vec4(color.rgb * color.a, color.a);
                })"};
}

Float4 floats(double x, double y, double z, double w) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
}

/// Turns white into a paint.
ColorTransform tintOf(const Paint& paint) {
    // Each channel becomes a factor from 0 to 1: 0xFF8000 gives 1, about 0.502 and 0.
    const auto channel = [&](int shift) { return (paint.color >> shift & 0xFF) / 255.0; };
    return {channel(16), channel(8), channel(0), paint.alpha};
}

} // namespace

GpuPainter::GpuPainter() : _shader(quadShader()) {}

void GpuPainter::drawFrame(const Stage& stage, GpuContext& context) {
    if (context.isLost() || !context.hasGpu())
        return;
    _context = &context;
    _maxRasterSide = std::min(context.maxTextureSize(), MAX_RASTER_SIDE);
    _viewport = {0, 0, static_cast<double>(stage.stageWidth()), static_cast<double>(stage.stageHeight())};
    ++_frame;
    // The corner buffer stands for all resources: once it is invalid, the textures and the other
    // buffers are made anew along with it.
    if (!_corners || !_corners->isValid())
        createResources();

    _shader.bind(context, *_corners);
    context.setBlendFactors(BlendFactor::One, BlendFactor::OneMinusSourceAlpha);
    paint(stage, {});
    _shader.unbind(context);
    freeUnusedTextures();
    _context = nullptr;
}

void GpuPainter::createResources() {
    _textures.clear();
    _spare = {};
    _corners = _context->createVertexBuffer(4, 2);
    // The corners of the unit square also serve as texture coordinates, so a placement matrix only
    // has to map that square to its target.
    _corners->upload(std::array<float, 8>{0, 0, 1, 0, 1, 1, 0, 1});
    _indices = _context->createIndexBuffer(6);
    _indices->upload(std::array<std::uint16_t, 6>{0, 1, 2, 0, 2, 3});
    _white = _context->createTexture(1, 1);
    _white->upload(BitmapData(1, 1, false, 0xFFFFFF));
}

void GpuPainter::paintDrawing(const Drawing& drawing, const State& state) {
    // Only an upright fill takes this shortcut; a rotated or skewed one goes through a raster like
    // any other drawing.
    if (const auto fill = drawing.plainFill(); fill && state.matrix.b == 0 && state.matrix.c == 0) {
        const Rectangle box = drawing.bounds();
        drawQuad(*_white, Matrix{box.width, 0, 0, box.height, box.x, box.y}.then(state.matrix),
                 tintOf(*fill).then(state.color));
        return;
    }

    const auto fit = fitFor(state.moving);
    const RasterPlan plan(drawing, state.matrix, fit, maxRasterSide());
    // A texture under this key is used as it is; only a miss costs a rasterization and an upload.
    auto found = _textures.find(plan.key);
    if (found == _textures.end()) {
        const auto pixels = plan.rasterize(drawing);
        if (auto reused = takeSpareEntry()) {
            // The extracted map node is given a new key and size and goes back in, so neither a
            // node nor a texture has to be created.
            reused.key() = plan.key;
            reused.mapped().texture->reshape(pixels->width(), pixels->height());
            found = _textures.insert(std::move(reused)).position;
        } else {
            found =
                _textures.emplace(plan.key, Entry{_context->createTexture(pixels->width(), pixels->height())})
                    .first;
        }
        found->second.texture->upload(*pixels);
    }
    // Hits and new entries alike need the stamp, or freeUnusedTextures() would count a texture
    // drawn in this frame as idle.
    found->second.lastFrame = _frame;
    drawQuad(*found->second.texture, Matrix{plan.area.width, 0, 0, plan.area.height}.then(plan.placement),
             state.color);
}

void GpuPainter::drawQuad(const Texture& texture, const Matrix& placement, const ColorTransform& color) {
    // Maps stage pixels to clip space and turns y upwards. On a stage of 800 by 600, the point (0,
    // 0) goes to (−1, 1) and (400, 300) to (0, 0).
    const Matrix toClip = placement.then({2 / _viewport.width, 0, 0, -2 / _viewport.height, -1, 1});
    // The shader takes the dot product of this row with (x, y, 1, 0), which yields a·x + c·y + tx.
    _context->setConstant(ROW_X, floats(toClip.a, toClip.c, toClip.tx, 0));
    _context->setConstant(ROW_Y, floats(toClip.b, toClip.d, toClip.ty, 0));
    _context->setConstant(MULTIPLIER, floats(color.redMultiplier, color.greenMultiplier, color.blueMultiplier,
                                             color.alphaMultiplier));
    _context->setConstant(OFFSET, floats(color.redOffset / 255, color.greenOffset / 255,
                                         color.blueOffset / 255, color.alphaOffset / 255));
    _context->setTexture(&texture);
    _context->drawTriangles(*_indices, 0, 2);
}

auto GpuPainter::leastRecentlyDrawn() -> std::map<RasterKey, Entry>::iterator {
    // On an empty map this is end(), which takeSpareEntry() has to check for.
    return std::ranges::min_element(_textures, {}, [](const auto& item) { return item.second.lastFrame; });
}

GpuPainter::Node GpuPainter::takeSpareEntry() {
    // Moving out of a node handle leaves it empty, so the spare is handed out only once.
    if (_spare)
        return std::move(_spare);
    const auto oldest = leastRecentlyDrawn();
    // A texture last drawn in frame 10 can be taken from frame 70 on. One drawn in the current
    // frame never qualifies.
    if (oldest == _textures.end() || oldest->second.lastFrame + LONG_IDLE_FRAMES > _frame)
        return {};
    return _textures.extract(oldest);
}

void GpuPainter::collectTextures() {
    // Whatever has not been drawn since the previous collection goes. If that was in frame 100, a
    // texture last drawn in frame 100 is dropped and one drawn in 101 stays.
    std::erase_if(_textures, [&](const auto& item) { return item.second.lastFrame <= _lastCollection; });
    _lastCollection = _frame;
}

void GpuPainter::freeUnusedTextures() {
    const auto bytesOf = [](const Entry& entry) {
        return sizeof(std::uint32_t) * entry.texture->width() * entry.texture->height();
    };
    std::size_t idleBytes = 0;
    // Textures drawn in this frame count as zero, so the limit applies to idle ones alone. While
    // idle bytes remain, the least recently drawn texture is an idle one, so the loop below never
    // evicts one in use.
    for (const auto& [key, entry] : _textures)
        idleBytes += entry.lastFrame == _frame ? 0 : bytesOf(entry);
    // Those that have gone unused longest go first.
    while (idleBytes > IDLE_BYTES_KEPT) {
        const auto oldest = leastRecentlyDrawn();
        idleBytes -= bytesOf(oldest->second);
        if (_spare) {
            _textures.erase(oldest);
        } else {
            // The first texture to go is kept as the spare, shrunk to one pixel so that it holds
            // hardly any memory while it waits for the next new drawing.
            _spare = _textures.extract(oldest);
            _spare.mapped().texture->reshape(1, 1);
        }
    }
}

} // namespace platform
