#include "kiv/game/graphics/StreamingAnimationGraphic.h"

#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/graphics/gpu/DrawingAhead.h"
#include "kiv/game/graphics/gpu/ParallelDrawing.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/gpu/GpuContext.h"

#include <set>
#include <unordered_map>

namespace kiv {
namespace {

/// What drawing a clip one frame at a time takes. A clip's artwork never changes, so this is worked out
/// once for each.
struct Preparation {
    using Rasters = std::vector<std::shared_ptr<const BitmapData>>;

    /// The greatest width and the greatest height of any frame.
    std::optional<Point> largestFrame;
    /// The scale of `rasters`.
    double scale = 0;
    Rasters rasters;
    struct Drawn {
        Rasters rasters;
        /// Not when the drawing was stopped.
        bool complete = false;
    };
    /// Rasterising at `scale` on a thread of its own into `drawn`, from a clip that no one else uses.
    std::shared_ptr<Drawn> drawn;
    DrawingAhead drawing;

    /// Whether a drawing at `scale` was stopped before its end, as the game's end does.
    bool wasStopped() const { return drawing.isDone() && !drawn->complete; }
};

/// All frames, or those before `stopped` was set.
Preparation::Rasters rasterizeFrames(MovieClip& clip, double scale,
                                     const std::atomic<bool>* stopped = nullptr) {
    std::set<std::shared_ptr<const BitmapData>> rasters;
    for (int frame = 1; frame <= clip.totalFrames() && !(stopped && *stopped); ++frame) {
        clip.gotoAndStop(frame);
        for (auto& raster : BitmapData::prepareDraw(clip, Matrix().scale(scale, scale)))
            rasters.insert(std::move(raster));
    }
    return {rasters.begin(), rasters.end()};
}

/// By the clip's artwork, which lasts as long as the process.
std::unordered_map<const Symbol*, Preparation>& preparations() {
    static std::unordered_map<const Symbol*, Preparation> preparations;
    return preparations;
}

Point measureLargestFrame(const std::string& resourceID) {
    Point largest;
    for (const Rectangle& frame : TextureUtility::measureFrames(*TextureUtility::requireGraphic(resourceID)))
        largest = {std::max(largest.x, frame.width), std::max(largest.y, frame.height)};
    return largest;
}

/// From a fresh clip, once for each artwork. A clip that was made otherwise is measured every time.
Point largestFrameOf(const std::string& resourceID, const Symbol* symbol) {
    if (!symbol)
        return measureLargestFrame(resourceID);
    std::optional<Point>& largest = preparations()[symbol].largestFrame;
    if (!largest)
        largest = measureLargestFrame(resourceID);
    return *largest;
}

} // namespace

void StreamingAnimationGraphic::prepare(const std::string& resourceID, double scale) {
    const auto clip = TextureUtility::requireClip(resourceID);
    if (!clip->symbol())
        return;
    largestFrameOf(resourceID, clip->symbol());
    Preparation& preparation = preparations()[clip->symbol()];
    if (preparation.scale == scale && !preparation.wasStopped())
        return;

    // What an earlier scale's thread drew is of no more use: it stops at its next frame, unwaited for.
    preparation.drawing = {};
    preparation.drawn = nullptr;
    preparation.rasters = {};
    preparation.scale = scale;
    // Only the calling thread may lay out text.
    if (showsText(*clip)) {
        preparation.rasters = rasterizeFrames(*clip, scale);
        return;
    }
    preparation.drawn = std::make_shared<Preparation::Drawn>();
    preparation.drawing =
        DrawingAhead([clip, scale, drawn = preparation.drawn](const std::atomic<bool>& stopped) {
            drawn->rasters = rasterizeFrames(*clip, scale, &stopped);
            drawn->complete = !stopped;
        });
}

void StreamingAnimationGraphic::configure(const Value& configuration) {
    _resourceID = configuration.get<std::string>("resourceID");
}

void StreamingAnimationGraphic::initialize(const Value& state) {
    GraphicBase::initialize(state);
    _graphic = TextureUtility::requireClip(_resourceID);
    _graphic->gotoAndStop(1);
    _playing = true;

    _largestFrame = largestFrameOf(_resourceID, _graphic->symbol());
    createRenderer();
}

void StreamingAnimationGraphic::deinitialize() {
    _renderer.reset();
    _bitmap = nullptr;
    _graphic = nullptr;
    GraphicBase::deinitialize();
}

void StreamingAnimationGraphic::onDrawContextResize() {
    createRenderer();
}

void StreamingAnimationGraphic::createRenderer() {
    const Point size = _largestFrame * drawContext()->scale();
    _bitmap = std::make_shared<BitmapData>(std::max(toInt32(std::ceil(size.x)), 1),
                                           std::max(toInt32(std::ceil(size.y)), 1));
    _renderer = RendererHandle(drawContext()->createSpriteRendererWithData(*_bitmap));
}

void StreamingAnimationGraphic::update(double frameTime) {
    GraphicBase::update(frameTime);
    if (_playing && _graphic)
        _graphic->nextFrame();
}

int StreamingAnimationGraphic::totalFrames() const {
    return _graphic ? _graphic->totalFrames() : 0;
}

int StreamingAnimationGraphic::currentFrame() const {
    return _graphic ? _graphic->currentFrame() - 1 : 0;
}

void StreamingAnimationGraphic::draw(DrawContext3D& drawContext, const Matrix& parentMatrix,
                                     const OptionalColorTransform& parentColorTransform) {
    if (!_renderer)
        return;

    const double scale = drawContext.scale();
    const Point offset = _graphic->getBounds(_graphic.get()).topLeft() * scale;
    if (drawContext.context()->hasGpu()) {
        _bitmap->fillRect(_bitmap->rect(), 0);
        _bitmap->draw(*_graphic, {scale, 0, 0, scale, -offset.x, -offset.y});
    }
    _renderer->setGraphicData(*_bitmap, offset);
    _renderer->render(worldTransform(parentMatrix), worldColorTransform(parentColorTransform), blendMode());
}

Rectangle StreamingAnimationGraphic::getBounds(const Matrix& matrix) const {
    return _renderer ? _renderer->getRenderBounds(worldTransform(matrix)) : emptyBounds(matrix);
}

} // namespace kiv
