/*
 * Turns contacts into two kinds of news: the crossing, reported on the object while it is still
 * uncrossed, and the section, reported on the level at each new contact. Both facts travel through
 * `getState` and `restoreState`, and activation ends by restoring.
 */
#include "tolva/game/objectBehaviors/level/CheckPointBehavior.h"

#include "kiv/game/graphics/AnimationGraphic.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/media/SoundManager.h"
#include "kiv/resources/ResourceManager.h"
#include "tolva/game/events/CheckPointEvent.h"
#include "tolva/game/events/LevelSectionEvent.h"

namespace tolva {

void CheckPointBehavior::configure(const Value& configuration) {
    _crossedSound = kiv::ResourceManager::getSound(configuration.get<std::string>("crossedSound"));
}

void CheckPointBehavior::activate(const Value& state) {
    BodyBehaviorBase::activate(state);
    listenForContacts();
    _animation = gameObject()->getGraphicByType<kiv::AnimationGraphic>();
    // `restoreSection` leaves the old value in place for an unknown name, so it is cleared first.
    _levelSection.reset();
    restoreState(state);
}

void CheckPointBehavior::deactivate() {
    _animation.reset();
    BodyBehaviorBase::deactivate();
}

Value CheckPointBehavior::getState() const {
    return ValueMap{{"section", _levelSection ? Value(tagOf(*_levelSection)) : Value()},
                    {"crossed", _crossed}};
}

void CheckPointBehavior::restoreState(const Value& state) {
    _crossed = state.get("crossed", false);
    restoreSection(state["section"]);
    if (!_animation)
        return;
    _animation->stop();
    // Frames count from 0 here, so of 10 frames the last is 9.
    if (_crossed)
        _animation->setCurrentFrame(_animation->totalFrames() - 1);
}

void CheckPointBehavior::restoreSection(const Value& section) {
    const auto isNamed = [&](const EnumConstructor& known) { return section == Value(known.tag); };
    if (section.isNull() || section.kind() == Value::Kind::Enum ||
        std::ranges::any_of(typeOf<LevelSection>()->enumConstructors(), isNamed))
        _levelSection = section.as<std::optional<LevelSection>>();
}

void CheckPointBehavior::onContact(const kiv::Contact& contact) {
    if (!_crossed)
        cross();
    // Handlers of the crossing event may have deactivated this behaviour, hence the test of
    // `active()`.
    if (contact.isNew && _levelSection && active())
        level()->dispatchEvent(LevelSectionEvent(LevelSectionEvent::LEVEL_SECTION_ENTERED, *_levelSection));
}

void CheckPointBehavior::cross() {
    // Set before the event goes out, so that a contact arriving meanwhile does not cross again.
    _crossed = true;
    if (_animation)
        _animation->play();
    kiv::SoundManager::playSoundEffect(_crossedSound);
    gameObject()->dispatchEvent(CheckPointEvent(CheckPointEvent::CROSSED, gameObject()->id().value_or("")));
}

} // namespace tolva
