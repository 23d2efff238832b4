#pragma once

#include "kiv/game/objects/GameObject.h"
#include "tolva/Prelude.h"

/// Changes the graphics of an object that is in the scene.
namespace tolva::Outfit {

template <class Graphic>
std::shared_ptr<Graphic> create(const Value& configuration) {
    auto graphic = std::make_shared<Graphic>();
    graphic->configure(configuration);
    return graphic;
}

/// Initialises the graphic and adds it at a place in the draw order, or else in front.
void putOn(kiv::GameObject& wearer, std::shared_ptr<kiv::IGraphic> graphic, int index = -1);
/// Deinitialises and removes the graphic. Does nothing when the object does not have it.
void takeOff(kiv::GameObject& wearer, kiv::IGraphic& graphic);
void takeOffAll(kiv::GameObject& wearer);

} // namespace tolva::Outfit
