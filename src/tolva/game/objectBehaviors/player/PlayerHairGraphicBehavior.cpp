/*
 * Hangs one chain from her head and lays a frame of a sprite series along each of its links, so
 * the number of frames fixes the number of links at activation. Each update moves the chain, even
 * while no graphic is held, and then places the frames.
 */
#include "tolva/game/objectBehaviors/player/PlayerHairGraphicBehavior.h"

#include "kiv/game/graphics/SpriteSeriesGraphic.h"
#include "kiv/game/objects/GameObject.h"
#include "tolva/game/objectBehaviors/Lookups.h"

namespace tolva {

void PlayerHairGraphicBehavior::configure(const Value& configuration) {
    DrapeBehaviorBase::configure(configuration);
    _origin = configuration.get<Point>("origin");
    _originDirectionOffset = configuration.get("originDirectionOffset", 0);
    _directionOffset = configuration.get<double>("directionOffset");
    _length = configuration.get<int>("length");
    _width = configuration.get("width", 0);
}

void PlayerHairGraphicBehavior::activate(const Value& state) {
    DrapeBehaviorBase::activate(state);
    _graphic = requireGraphic<kiv::SpriteSeriesGraphic>(*gameObject(), graphicID());

    const int links = _graphic->totalFrames();
    // A length of 50 over 12 frames gives links of about 4.17; without the cast the division would
    // drop the fraction.
    _vertexDistance = static_cast<double>(_length) / links;
    // Multiplied by the index later, so the tip gets the whole offset in each update.
    _vertexDirectionOffsetX = _directionOffset / links;
    addChain({gameObject()->position() + root(), {0, _vertexDistance}, links + 1});
}

void PlayerHairGraphicBehavior::deactivate() {
    _graphic.reset();
    DrapeBehaviorBase::deactivate();
}

void PlayerHairGraphicBehavior::update(double frameTime) {
    updateVertexPositions(frameTime);
    if (_graphic)
        placeFrames();
}

Point PlayerHairGraphicBehavior::root() const {
    return {_origin.x + lookDirectionX() * _originDirectionOffset, _origin.y};
}

void PlayerHairGraphicBehavior::updateVertexPositions(double frameTime) {
    const Point push = drift(frameTime);
    const Point sweep = sideStep(_vertexDirectionOffsetX);
    chain(0).follow(toWorld(bodyPosition() + root()), [&](int index, Point anchor, Point point) {
        return Chain::tether(anchor, point + push + sweep * index, _vertexDistance);
    });
}

void PlayerHairGraphicBehavior::placeFrames() {
    const Chain& hair = chain(0);
    for (int frame = 0; frame + 1 < hair.size(); ++frame) {
        const Point start = toLocal(hair[frame]);
        const Point link = toLocal(hair[frame + 1]) - start;
        // A link straight down has an angle of half pi, so rotation 0 stands for a link to the
        // right. The tether keeps links from stretching, and a slack one of 4 out of 5 gives 0.8.
        _graphic->setFrameTransform(frame, start.x, start.y, std::atan2(link.y, link.x),
                                    link.length() / _vertexDistance);
    }
}

void PlayerHairGraphicBehavior::onSkinUpdated() {
    // The chain keeps its points, so the hair hangs on as it was.
    _graphic = gameObject()->getGraphicByID<kiv::SpriteSeriesGraphic>(graphicID());
}

} // namespace tolva
