#include "kiv/game/backgrounds/ParallaxBackground.h"

#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "platform/display/DisplayObject.h"

namespace kiv {

Rectangle ParallaxBackground::pictureBounds(const Rectangle& viewPort) const {
    return {_offset.x + (viewPort.x - _offset.x) * _parallax.x,
            _offset.y + (viewPort.y - _offset.y) * _parallax.y, _graphicSize.x, _graphicSize.y};
}

void ParallaxBackground::configure(const Value& configuration) {
    _graphicID = configuration.get<std::string>("graphicResourceID");
    _offset = configuration.get("offset", Point{});
    _parallax = configuration.get("parallax", Point{});
    _repeatX = configuration.get("repeatX", false);
    _repeatY = configuration.get("repeatY", false);
}

void ParallaxBackground::initialize(const Value&) {
    const auto picture = TextureUtility::requireGraphic(_graphicID);
    _graphicSize = {picture->width(), picture->height()};
    sceneGraph()->drawContext()->addEventListener(Event::RESIZE, this,
                                                  &ParallaxBackground::onDrawContextResize);
}

void ParallaxBackground::deinitialize() {
    if (sceneGraph())
        sceneGraph()->drawContext()->removeEventListeners(this);
    _renderer.reset();
}

void ParallaxBackground::draw(DrawContext3D&, const Matrix& parentMatrix,
                              const OptionalColorTransform& parentColorTransform) {
    const Rectangle& viewPort = sceneGraph()->camera()->viewPort();
    const Rectangle picture = pictureBounds(viewPort);
    if (!isInView(picture, viewPort)) {
        _renderer.reset();
        return;
    }
    if (!_renderer)
        initRenderer();

    Rectangle covered = picture;
    Point tileOffset;
    if (_repeatX) {
        covered.x = viewPort.x;
        covered.width = viewPort.width;
        tileOffset.x = std::fmod(picture.x - viewPort.x, picture.width);
    }
    if (_repeatY) {
        covered.y = viewPort.y;
        covered.height = viewPort.height;
        tileOffset.y = std::fmod(picture.y - viewPort.y, picture.height);
    }
    _renderer->renderInBounds(covered, tileOffset, parentMatrix, parentColorTransform);
}

bool ParallaxBackground::isInView(const Rectangle& picture, const Rectangle& viewPort) const {
    const bool reachesX = picture.left() <= viewPort.right() && picture.right() >= viewPort.left();
    const bool reachesY = picture.top() <= viewPort.bottom() && picture.bottom() >= viewPort.top();
    return !picture.isEmpty() && (_repeatX || reachesX) && (_repeatY || reachesY);
}

void ParallaxBackground::initRenderer() {
    _renderer = sceneGraph()->drawContext()->acquireRepeatingSpriteRenderer(_graphicID);
}

void ParallaxBackground::onDrawContextResize() {
    _renderer.reset();
}

} // namespace kiv
