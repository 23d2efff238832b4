/*
 * Draws water below a given height as a row of animated tiles, with a plain rectangle from there
 * to the bottom of the view. The clip's frames are drawn into bitmaps for the current scale on
 * initialization and again on each resize; update steps through them and draw places them. Bitmaps
 * and drawing both take the frame size from framePixels, which is what lets the pieces meet
 * exactly.
 */
#include "tolva/game/foregrounds/FloodForeground.h"

#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/gpu/GpuContext.h"

namespace tolva {
namespace {

constexpr Point UNIT_SQUARE[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

} // namespace

void FloodForeground::configure(const Value& configuration) {
    _graphicID = configuration.get<std::string>("graphic");
    const auto clipRect = configuration.get<Rectangle>("graphicClipRect");
    // Only the width is rounded up: 99.2 by 30.3 gives tiles of 100 by 30.3.
    _tileSize = {std::ceil(clipRect.width), clipRect.height};
    _graphicColorTransform = configuration.get("graphicTransform", ColorTransform{});
    _fillColor = configuration.get<unsigned>("fillColor");
    _fillAlpha = configuration.get<double>("fillAlpha");
}

void FloodForeground::initialize(const Value&) {
    createRenderers();
    sceneGraph()->drawContext()->addEventListener(Event::RESIZE, this, &FloodForeground::createRenderers);
}

void FloodForeground::deinitialize() {
    sceneGraph()->drawContext()->removeEventListeners(this);
    _renderer.reset();
    _fillRenderer.reset();
}

void FloodForeground::update(double) {
    // The animation moves one frame for each call, whatever the frame time, and wraps to 0.
    _graphicFrameIndex = (_graphicFrameIndex + 1) % _renderer->frameCount();
}

void FloodForeground::draw(kiv::DrawContext3D& drawContext, const Matrix& parentMatrix,
                           const kiv::OptionalColorTransform& parentColorTransform) {
    const Rectangle& view = sceneGraph()->camera()->viewPort();
    if (_positionY >= view.bottom())
        return;

    // Translucent pieces show every gap and overlap as a line, so they all meet between two pixels.
    const double scale = drawContext.scale();
    const auto snapped = [scale](double position, double viewEdge) {
        // Pixels are counted from the view's edge. At a scale of 2 and an edge of 10.25, position
        // 13 is 5.5 pixels in, rounds to 6 and becomes 13.25.
        return viewEdge + roundHalfUp((position - viewEdge) * scale) / scale;
    };
    const Point frameSize = framePixels(scale) / scale;
    const double top = snapped(_positionY, view.top());
    const ColorTransform tint = _graphicColorTransform.then(parentColorTransform.value_or(ColorTransform{}));

    // Starting at a multiple of the tile width keeps the waves fixed to the level while the camera
    // moves. With tiles of 100 and a left edge of -30, the first is at -100.
    for (double x = std::floor(view.left() / _tileSize.x) * _tileSize.x; x < view.right(); x += _tileSize.x) {
        const double left = snapped(x, view.left());
        // Measured between two snapped edges, so a tile ends just where the next begins, even if
        // their widths differ by a pixel.
        const double width = snapped(x + _tileSize.x, view.left()) - left;
        const Matrix tile{.a = width / frameSize.x, .tx = left, .ty = top};
        _renderer->renderFrame(_graphicFrameIndex, tile.then(parentMatrix), tint);
    }

    // The strip's drawn height counts here, not the tile's: 30.3 at a scale of 2 takes 61 pixels,
    // which is 30.5.
    if (const double fillTop = top + frameSize.y; fillTop < view.bottom()) {
        const Matrix fill{.a = view.width, .d = view.bottom() - fillTop, .tx = view.x, .ty = fillTop};
        _fillRenderer->render(fill.then(parentMatrix), parentColorTransform);
    }
}

void FloodForeground::createRenderers() {
    kiv::DrawContext3D& drawContext = *sceneGraph()->drawContext();
    createSurfaceRenderer(drawContext);

    _fillRenderer = kiv::RendererHandle(drawContext.createColorPolygonRenderer());
    _fillRenderer->setFillColor(_fillColor);
    _fillRenderer->setFillAlpha(_fillAlpha);
    _fillRenderer->addPolygon(UNIT_SQUARE);
}

void FloodForeground::createSurfaceRenderer(kiv::DrawContext3D& drawContext) {
    const auto clip = kiv::TextureUtility::requireClip(_graphicID);

    const Point pixels = framePixels(drawContext.scale());
    // Each side is rounded up by itself and needs its own factor. A tile of 100 by 30.3 at a scale
    // of 2 becomes 200 by 61 pixels, with factors of 2 and about 2.013.
    const Matrix toPixels{.a = pixels.x / _tileSize.x, .d = pixels.y / _tileSize.y};
    std::vector<std::shared_ptr<BitmapData>> frames;
    // The clip counts its frames from 1, the list and the frame index from 0.
    for (int frame = 1; frame <= clip->totalFrames(); ++frame) {
        frames.push_back(std::make_shared<BitmapData>(toInt32(pixels.x), toInt32(pixels.y)));
        // Without a GPU the bitmaps stay undrawn, but the renderer still gets one for each frame
        // of the clip.
        if (drawContext.context()->hasGpu()) {
            clip->gotoAndStop(frame);
            frames.back()->draw(*clip, toPixels);
        }
    }
    _renderer = kiv::RendererHandle(
        drawContext.createAnimationRendererWithData(frames, std::vector<Point>(frames.size())));
}

Point FloodForeground::framePixels(double scale) const {
    return {std::ceil(_tileSize.x * scale), std::ceil(_tileSize.y * scale)};
}

} // namespace tolva
