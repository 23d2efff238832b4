/*
 * Simulates a strip of cloth as two chains of world points and redraws it as quads in her own
 * space. Each update moves both chains, even while no graphic is held, and then sets the depth and
 * draws. The drape base must be activated first, because the roots depend on the direction she
 * looks to. A change of skin swaps the graphic but leaves the chains as they hang.
 */
#include "tolva/game/objectBehaviors/player/PlayerCapeGraphicBehavior.h"

#include "kiv/game/graphics/PolygonGraphic.h"
#include "kiv/game/objects/GameObject.h"
#include "tolva/game/objectBehaviors/Lookups.h"

namespace tolva {

void PlayerCapeGraphicBehavior::configure(const Value& configuration) {
    DrapeBehaviorBase::configure(configuration);
    _vertexCount = configuration.get<int>("vertexCount");
    _vertexDistance = configuration.get<int>("vertexDistance");
    _origin = configuration.get<Point>("origin");
    _originDirectionOffset = configuration.get("originDirectionOffset", 0);
    _vertexDirectionOffsetX = configuration.get<double>("vertexDirectionOffset");
    _vertexOffsetX = configuration.get<double>("vertexOffset");
    _width = configuration.get("width", 0);
}

void PlayerCapeGraphicBehavior::activate(const Value& state) {
    DrapeBehaviorBase::activate(state);
    setGraphic(requireGraphic<kiv::PolygonGraphic>(*gameObject(), graphicID()));
    for (const Side side : SIDES) {
        const Point step{outward(side) * _vertexOffsetX, static_cast<double>(_vertexDistance)};
        addChain({gameObject()->position() + root(side), step, _vertexCount});
    }
}

void PlayerCapeGraphicBehavior::deactivate() {
    setGraphic(nullptr);
    DrapeBehaviorBase::deactivate();
}

void PlayerCapeGraphicBehavior::update(double frameTime) {
    updateVertexPositions(frameTime);
    if (_graphic) {
        updateGraphicDepth();
        draw();
    }
}

Point PlayerCapeGraphicBehavior::root(Side side) const {
    // The direction offset changes sign when she turns. `outward` is a double, so an odd width is
    // halved exactly: 5 puts the edges 2.5 to each side.
    return {_origin.x + lookDirectionX() * _originDirectionOffset + outward(side) * _width / 2, _origin.y};
}

void PlayerCapeGraphicBehavior::updateVertexPositions(double frameTime) {
    // One gust serves both edges, so the cape flutters as a whole.
    const Point push = drift(frameTime);
    for (const Side side : SIDES) {
        const Point sweep = sideStep(_vertexDirectionOffsetX) + Point{outward(side) * _vertexOffsetX, 0};
        edge(side).follow(toWorld(bodyPosition() + root(side)), [&](int index, Point anchor, Point point) {
            // The sweep grows down the chain: with 2 per link, point 3 is pushed by 6 before the
            // tether pulls it back within reach of its anchor.
            return Chain::tether(anchor, point + push + sweep * index, _vertexDistance);
        });
    }
}

void PlayerCapeGraphicBehavior::updateGraphicDepth() {
    // A cape that flies above her shoulders goes behind her hair.
    const Point hem = toLocal((edge(Side::Left).tip() + edge(Side::Right).tip()) / 2);
    gameObject()->setGraphicDepth(*_graphic, hem.y < _origin.y ? 0 : 1);
}

void PlayerCapeGraphicBehavior::draw() {
    const Chain& left = edge(Side::Left);
    const Chain& right = edge(Side::Right);
    _graphic->clear();
    // Four points an edge make three quads, each listed around its rim.
    for (int index = 1; index < _vertexCount; ++index) {
        _graphic->addPolygon(std::array{toLocal(left[index - 1]), toLocal(right[index - 1]),
                                        toLocal(right[index]), toLocal(left[index])});
    }
}

void PlayerCapeGraphicBehavior::setGraphic(std::shared_ptr<kiv::PolygonGraphic> graphic) {
    // The old graphic must lose its listener, or its resize would still call this behaviour.
    if (_graphic)
        _graphic->removeEventListeners(this);
    _graphic = std::move(graphic);
    if (_graphic)
        _graphic->addEventListener(Event::RESIZE, this, &PlayerCapeGraphicBehavior::draw);
}

void PlayerCapeGraphicBehavior::onSkinUpdated() {
    setGraphic(gameObject()->getGraphicByID<kiv::PolygonGraphic>(graphicID()));
}

} // namespace tolva
