/*
 * Describes the hidden costume as data: the keys that unlock it, the player behaviors to switch on
 * and off, and the graphics to use for it. The result is one record for the configuration's list
 * of models.
 */
#include "tolva/data/HiddenSkin.h"

#include "kiv/game/graphics/PolygonGraphic.h"
#include "platform/input/Key.h"
#include "tolva/data/PlayerClips.h"
#include "tolva/game/graphics/SkinnedAnimationSetGraphic.h"
#include "tolva/models/SecretsModel.h"

namespace tolva {
namespace {

constexpr unsigned BLACK = 0x000000;
constexpr unsigned DARK_PURPLE = 0x330033;

template <class Graphic>
Value graphic(const char* id, Value configuration) {
    // Settings are nested under "configuration" here, whereas the model's own keys below lie
    // directly beside its type.
    return ValueMap{{"id", id}, {"type", typeOf<Graphic>()}, {"configuration", std::move(configuration)}};
}

} // namespace

Value secretsModelEntry() {
    // S and E each occur twice among the secret keys, so the list has ten entries for eight
    // different keys and cannot be reduced to a set.
    return ValueMap{
        {"type", typeOf<SecretsModel>()},
        {"secretKeys",
         ValueArray{Key::K, Key::I, Key::V, Key::S, Key::E, Key::C, Key::R, Key::E, Key::T, Key::S}},
        {"secretSkinActivateBehaviors", ValueArray{"capeGraphic"}},
        {"secretSkinDeactivateBehaviors", ValueArray{"dressGraphic"}},
        {"secretSkinGraphics",
         ValueArray{
             // Nothing draws into this one: her hair is under the hood.
             graphic<kiv::PolygonGraphic>("hair", ValueMap{{"fillColor", BLACK}}),
             graphic<kiv::PolygonGraphic>("cape", ValueMap{{"fillColor", DARK_PURPLE}}),
             graphic<SkinnedAnimationSetGraphic>("bodyForeground", PlayerClips::animationSet("Secret")),
         }},
    };
}

} // namespace tolva
