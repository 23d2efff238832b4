/*
 * Turns short names and a few numbers into the setups from which object types are put together.
 * The functions keep no state and can be called in any order. Platform outlines go through
 * platformSurface(), so their contact group and mask are decided in one place. The IDs set here,
 * such as "material", are plain strings that other code has to match.
 */
#include "tolva/data/objectTypes/Builders.h"

#include "kiv/game/graphics/AnimationGraphic.h"
#include "kiv/game/graphics/SpriteGraphic.h"
#include "tolva/game/objectBehaviors/ImpactSoundBehavior.h"
#include "tolva/game/objectBehaviors/MaterialBehavior.h"
#include "tolva/game/objectBehaviors/platforms/TrampolineBehavior.h"

namespace tolva::objectTypes {

kiv::GraphicSetup sprite(std::string id, const std::string& picture) {
    return graphic<kiv::SpriteGraphic>(std::move(id), ValueMap{{"resourceID", graphicID(picture)}});
}

// For Playback::Once the key "loop" is left out, not set to false.
kiv::GraphicSetup animation(std::string id, const std::string& clip, Playback playback) {
    ValueMap configuration{{"resourceID", graphicID(clip)}};
    if (playback == Playback::Looping)
        configuration.set("loop", true);
    return graphic<kiv::AnimationGraphic>(std::move(id), std::move(configuration));
}

kiv::ShapeSettings platformSurface(double friction) {
    return {.contactGroup = Groups::PLATFORM,
            .contactGroupMask = PLAYER_AND_PROPS,
            .density = 0,
            .friction = friction,
            .restitution = 0};
}

kiv::ShapeSettings playerSensor(unsigned group, double density, double friction, double restitution) {
    return {.contactGroup = group,
            .contactGroupMask = Groups::PLAYER,
            .density = density,
            .friction = friction,
            .restitution = restitution,
            .isSensor = true};
}

kiv::ShapeConfigurations slab(Point size, double friction) {
    return {rectangleShape({0, 0, size.x, size.y}, platformSurface(friction))};
}

kiv::ShapeConfigurations fallProfile(Point size) {
    // For a size of {100, 20} the gripping middle covers x 1 to 99, and the strips cover 0 to 1
    // and 99 to 100. Their tops slope from 0.5 down to 1 at the outer edge, so they lie below the
    // middle and she meets no step there. The width must be more than 2.
    const auto [width, height] = size;
    const kiv::ShapeSettings slippery = platformSurface(NO_FRICTION);
    return {
        rectangleShape({1, 0, width - 2, height}, platformSurface(GameObjects::FALL_PLATFORM_FRICTION)),
        polygonShape({{1, 0.5}, {1, height}, {0, height}, {0, 1}}, slippery),
        polygonShape({{1, 1}, {1, height}, {0, height}, {0, 0.5}}, slippery, {width - 1, 0}),
    };
}

kiv::BehaviorSetup material(MaterialType type) {
    return {"material", typeOf<MaterialBehavior>(), ValueMap{{"materialType", type}}};
}

// The list is taken by value, so the caller's own stays as it was.
Behaviors withMaterial(Behaviors behaviors, std::optional<MaterialType> type) {
    if (type)
        behaviors.push_back(material(*type));
    return behaviors;
}

// "min" and "max" belong to the volume, not to the distance: the knock is loudest at 500 and
// faintest at 700, so the first number is the larger.
kiv::BehaviorSetup impactSound(const std::string& sound, ImpactSettings settings) {
    return {"impactSound", typeOf<ImpactSoundBehavior>(),
            ValueMap{
                {"impactSound", soundID(sound)},
                {"minImpactSoundSpeed", 100},
                {"ignoreContactGroup", settings.ignoreContactGroup},
                {"distanceVolumeObject", "player"},
                {"minVolumeDistance", 700},
                {"maxVolumeDistance", 500},
                {"minSoundInterval", settings.minSoundInterval},
            }};
}

// The object must have a graphic with the ID "main", as the mushroom does.
kiv::BehaviorSetup trampoline() {
    return {"trampoline", typeOf<TrampolineBehavior>(),
            ValueMap{
                {"graphic", "main"},
                {"bouncingObjectsTag", Groups::PLAYER},
                {"bounceSound", soundID("MushroomBounce")},
                {"minBounceSoundInterval", 0.5},
            }};
}

} // namespace tolva::objectTypes
