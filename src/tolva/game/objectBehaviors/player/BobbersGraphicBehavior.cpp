/*
 * Hangs a bobber from the end of each configured wire and lets the wires trail behind the object
 * as chains of points. Activation creates the graphics and one chain per wire, provided that the
 * game model says the bobbers are collected. Each frame bends the chains in world space and then
 * places the graphics from them in the object's local space. Wires, bobbers and chains are matched
 * by index, so they must be added in the same order.
 */
#include "tolva/game/objectBehaviors/player/BobbersGraphicBehavior.h"

#include "kiv/game/graphics/SpriteGraphic.h"
#include "kiv/game/graphics/SpriteSeriesGraphic.h"
#include "kiv/mvc/ModelManager.h"
#include "tolva/game/objectBehaviors/player/Outfit.h"
#include "tolva/models/IGameModel.h"

#include <utility>

namespace tolva {

void BobbersGraphicBehavior::configure(const Value& configuration) {
    // Configuring again replaces the wires instead of adding to them.
    _wires.clear();
    for (const Value& wire : configuration.get<ValueArray>("wires"))
        _wires.push_back({wire.get<Point>("position"), wire.get<double>("direction")});
    _wireSegmentLength = configuration.get("wireSegmentLength", 0);
    _wireStrength = configuration.get<double>("wireStrength");
    _gravity = configuration.get<Point>("gravity");
    _wireGraphic = configuration["wireGraphic"];
    _bobberGraphic = configuration["bobberGraphic"];
}

void BobbersGraphicBehavior::activate(const Value& state) {
    TrailingBehaviorBase::activate(state);
    // Without the bobbers the base class is shut down again and no graphics are made.
    if (!kiv::ModelManager::getModel<IGameModel>()->bobbersCollected()) {
        deactivate();
        return;
    }
    for (const Wire& wire : _wires)
        addBobber(wire);
}

void BobbersGraphicBehavior::deactivate() {
    // The list is emptied before anything is taken off, so a second call finds nothing left to
    // remove.
    for (const Bobber& bobber : std::exchange(_bobbers, {})) {
        Outfit::takeOff(*gameObject(), *bobber.bobberGraphic);
        Outfit::takeOff(*gameObject(), *bobber.wireGraphic);
    }
    TrailingBehaviorBase::deactivate();
}

Point BobbersGraphicBehavior::segmentToward(double direction) const {
    return Point{std::cos(direction), std::sin(direction)} * _wireSegmentLength;
}

void BobbersGraphicBehavior::addBobber(const Wire& wire) {
    const Bobber& bobber =
        _bobbers.emplace_back(Bobber{Outfit::create<kiv::SpriteSeriesGraphic>(_wireGraphic),
                                     Outfit::create<kiv::SpriteGraphic>(_bobberGraphic)});
    Outfit::putOn(*gameObject(), bobber.wireGraphic, _wireGraphic.get<int>("depth"));
    Outfit::putOn(*gameObject(), bobber.bobberGraphic);

    // Each frame of the wire graphic draws one link between two points, hence one point more than
    // frames: 4 frames need 5 points.
    addChain({gameObject()->position() + bodyPosition() + wire.position, segmentToward(wire.direction),
              bobber.wireGraphic->totalFrames() + 1});
    place(bobber, chains().back());
}

void BobbersGraphicBehavior::update(double frameTime) {
    for (std::size_t index = 0; index < _bobbers.size(); ++index) {
        bend(_wires[index], chain(index), frameTime);
        place(_bobbers[index], chain(index));
    }
}

void BobbersGraphicBehavior::bend(const Wire& wire, Chain& points, double frameTime) const {
    // The rest direction turns with the object, because the chain is kept in world space.
    const Point rest = segmentToward(wire.direction + gameObject()->rotation());
    const Point sag = _gravity * frameTime;
    points.follow(toWorld(bodyPosition() + wire.position), [&](int, Point anchor, Point point) {
        // A strength of 1 holds the wire stiffly in its rest direction, and 0 lets it trail
        // freely. At 0.25, a rest link of (4, 0) and a sagging one of (0, 4) mix to (1, 3), which
        // is then brought back to the segment length so that the wire doesn't stretch.
        const Point link = rest * _wireStrength + (point + sag - anchor) * (1 - _wireStrength);
        // Where the two pulls cancel, the link has no direction of its own.
        return anchor + (link.length() > 0 ? link.normalized(_wireSegmentLength) : rest);
    });
}

void BobbersGraphicBehavior::place(const Bobber& bobber, const Chain& points) const {
    // Frame n spans points n and n + 1, so the loop ends one short of the last point, where the
    // bobber goes.
    for (int frame = 0; frame + 1 < points.size(); ++frame) {
        const Point start = toLocal(points[frame]);
        const Point link = toLocal(points[frame + 1]) - start;
        bobber.wireGraphic->setFrameTransform(frame, start.x, start.y, std::atan2(link.y, link.x));
    }
    bobber.bobberGraphic->setPosition(toLocal(points.tip()));
}

void BobbersGraphicBehavior::onSkinUpdated() {
    // The normal skin may have brought them back with it.
    const auto putOnAgain = [&](const std::shared_ptr<kiv::IGraphic>& graphic) {
        Outfit::takeOff(*gameObject(), *graphic);
        Outfit::putOn(*gameObject(), graphic);
    };
    // The chains are left alone, so the wires keep their bend through a change of skin.
    for (const Bobber& bobber : _bobbers) {
        putOnAgain(bobber.bobberGraphic);
        putOnAgain(bobber.wireGraphic);
    }
}

} // namespace tolva
