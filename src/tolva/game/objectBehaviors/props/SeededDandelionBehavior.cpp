/*
 * Starts a shake on a fresh touch and, when the first shake reaches the seeds frame, launches an
 * effect with one particle for each seed drawn in the clip. A contact only starts the animation,
 * while the update watches the frame and creates the seeds. Whether the seeds are gone is the one
 * thing that is saved, and it decides which animation plays.
 */
#include "tolva/game/objectBehaviors/props/SeededDandelionBehavior.h"

#include "kiv/game/graphics/AnimationSetGraphic.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/resources/ResourceManager.h"
#include "platform/display/MovieClip.h"
#include "tolva/game/objectBehaviors/Lookups.h"

namespace tolva {

void SeededDandelionBehavior::configure(const Value& configuration) {
    _graphicID = configuration.get<std::string>("graphic");
    _graphicResourceID = configuration.get<std::string>("graphicResource");
    _seedsFrame = configuration.get<int>("seedsFrame");
    _seedGraphicType =
        kiv::ResourceManager::getGraphicType(configuration.get<std::string>("seedGraphicResource"));
    _seedEffectType = requireEffectType(configuration.get<std::string>("seedEffectType"));
}

void SeededDandelionBehavior::activate(const Value& state) {
    BodyBehaviorBase::activate(state);
    _graphic = requireGraphic<kiv::AnimationSetGraphic>(*gameObject(), _graphicID);
    // Two updates must pass without a contact before a touch can start a shake, so something
    // already resting here at activation does not set it off.
    _framesSinceContact = 0;
    listenForContacts();
    // Must follow the graphic lookup, since restoring selects an animation on the graphic and
    // stops it.
    restoreState(state);
}

void SeededDandelionBehavior::deactivate() {
    _graphic.reset();
    BodyBehaviorBase::deactivate();
}

Value SeededDandelionBehavior::getState() const {
    return ValueMap{{"seedsCreated", _seedsCreated}};
}

void SeededDandelionBehavior::restoreState(const Value& state) {
    _seedsCreated = state.get("seedsCreated", false);
    selectAnimation();
    _graphic->stop();
}

void SeededDandelionBehavior::update(double) {
    // Under a steady touch the count goes 0, 1, 0, 1 and never reaches 2. The cap lets onContact
    // test for equality.
    _framesSinceContact = std::min(_framesSinceContact + 1, LEFT_ALONE);
    if (!_seedsCreated && _graphic->frameIndex() == _seedsFrame) {
        createSeeds();
        _seedsCreated = true;
    }
}

void SeededDandelionBehavior::onContact(const kiv::Contact&) {
    if (!_graphic->playing() && _framesSinceContact == LEFT_ALONE) {
        selectAnimation();
        _graphic->play();
    }
    _framesSinceContact = 0;
}

void SeededDandelionBehavior::selectAnimation() {
    _graphic->setAnimation(_seedsCreated ? "emptyShake" : "shake");
}

void SeededDandelionBehavior::createSeeds() {
    const auto clip = kiv::TextureUtility::requireClip(_graphicResourceID);
    // The configured frame counts from 0 and the clip's frames from 1, so a seeds frame of 4 shows
    // frame 5.
    clip->gotoAndStop(_seedsFrame + 1);

    ValueArray seeds;
    for (const auto& child : clip->children()) {
        // Positions stay relative to the clip, as the effect itself is placed at the object.
        // Rotation turns from degrees into radians, 90 into PI / 2.
        if (_seedGraphicType->isInstance(*child))
            seeds.push_back(
                ValueMap{{"x", child->x()}, {"y", child->y()}, {"rotation", child->rotation() * PI / 180}});
    }
    sceneGraph()->createEffect(_seedEffectType, gameObject()->x(), gameObject()->y(),
                               ValueMap{{"particles", std::move(seeds)}});
}

} // namespace tolva
