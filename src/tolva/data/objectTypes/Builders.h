#pragma once

#include "kiv/game/physics/PhysicsBehaviorConfiguration.h"
#include "tolva/data/ContactGroups.h"
#include "tolva/data/GameObjectTags.h"
#include "tolva/data/GameObjects.h"
#include "tolva/data/ResourceIDs.h"
#include "tolva/data/SceneObjectDepths.h"
#include "tolva/data/objectTypes/Families.h"
#include "tolva/game/objectBehaviors/MaterialType.h"

/// The parts that recur in object types. Pictures and sounds are given by their short names.
///
///     {"log", Depths::PROPS, Tags::PROP | Tags::PERSISTENT,
///      {physicsBehavior({rectangleShape({0, 0, 150, 20}, bark)}), material(MaterialType::Wood)},
///      {sprite("graphic", "Log")}}
namespace tolva::objectTypes {

namespace Depths = SceneObjectDepths;
namespace Groups = ContactGroups;
namespace Tags = GameObjectTags;

using kiv::circleShape;
using kiv::physicsBehavior;
using kiv::polygonShape;
using kiv::rectangleShape;

using Behaviors = std::vector<kiv::BehaviorSetup>;

inline constexpr unsigned PLATFORM_TAGS = Tags::PLATFORM | Tags::PERSISTENT;

/// The mask of most platforms, which may overlap and pass through one another.
inline constexpr unsigned PLAYER_AND_PROPS = Groups::PLAYER | Groups::PROP;
/// The mask of a shape that also meets platforms.
inline constexpr unsigned ALL_SOLIDS = Groups::PLAYER | Groups::PLATFORM | Groups::PROP;

/// Of ice, and of walls, which she must not cling to.
inline constexpr double NO_FRICTION = 0;

inline constexpr kiv::BodySettings STATIC_BODY{.isStatic = true};
inline constexpr kiv::BodySettings KINEMATIC_BODY{.isStatic = true, .isKinematic = true};

/// A graphic of any kind.
template <class Graphic>
kiv::GraphicSetup graphic(std::string id, Value configuration = {}) {
    return {.id = std::move(id), .type = typeOf<Graphic>(), .configuration = std::move(configuration)};
}

enum class Playback { Once, Looping };

kiv::GraphicSetup sprite(std::string id, const std::string& picture);
kiv::GraphicSetup animation(std::string id, const std::string& clip, Playback playback = Playback::Once);

/// Weightless, without bounce, and solid for the player and for props.
kiv::ShapeSettings platformSurface(double friction);
/// A zone of the given group that only the player sets off.
kiv::ShapeSettings playerSensor(unsigned group, double density = 0, double friction = 0,
                                double restitution = 0);

/// A plain platform's outline, with its top-left corner at the origin.
kiv::ShapeConfigurations slab(Point size, double friction);
/// A slab whose last pixel at each end is bevelled and slippery.
kiv::ShapeConfigurations fallProfile(Point size);

/// The behaviour "material".
kiv::BehaviorSetup material(MaterialType type);
/// The behaviours, followed by "material" if there is one.
Behaviors withMaterial(Behaviors behaviors, std::optional<MaterialType> type);

/// What sets one object's knock apart from another's.
struct ImpactSettings {
    unsigned ignoreContactGroup = 0;
    /// Without one, a knock waits until the last of its kind has died away.
    double minSoundInterval = 0;
};

/// The behaviour "impactSound", which fades with the distance from the player.
kiv::BehaviorSetup impactSound(const std::string& sound, ImpactSettings settings = {});
/// The behaviour "trampoline", which plays the animation "main" when the player lands.
kiv::BehaviorSetup trampoline();

} // namespace tolva::objectTypes
