#include "kiv/game/graphics/StreamingAnimationGraphic.h"

#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/gpu/GpuContext.h"

namespace kiv {

void StreamingAnimationGraphic::configure(const Value& configuration) {
    _resourceID = configuration.get<std::string>("resourceID");
}

void StreamingAnimationGraphic::initialize(const Value& state) {
    GraphicBase::initialize(state);
    _graphic = TextureUtility::requireClip(_resourceID);
    _graphic->gotoAndStop(1);
    _playing = true;

    _largestFrame = {};
    for (const Rectangle& frame : TextureUtility::measureFrames(*TextureUtility::requireGraphic(_resourceID)))
        _largestFrame = {std::max(_largestFrame.x, frame.width), std::max(_largestFrame.y, frame.height)};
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
