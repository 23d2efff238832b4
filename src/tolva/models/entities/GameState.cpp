/*
 * Moves the fields of a saved game into a `Value` record, back out of one, and from one game to
 * another. Each path lets the base class do its part first and passes `objectStates` through
 * `cloneValue`. A new field has to be added to all three methods, or it is lost on saving, loading
 * or cloning.
 */
#include "tolva/models/entities/GameState.h"

#include "kiv/serialization/ObjectSerializationUtility.h"
#include "kiv/util/ObjectUtility.h"

namespace tolva {

using kiv::ObjectUtility::cloneValue;

Value GameState::serializeToObject(const Value& options) const {
    Value data = GameStateBase::serializeToObject(options);
    data.set("type", type);
    data.set("lastCheckPointID", lastCheckPointID);
    data.set("objectStates", cloneValue(objectStates));
    data.set("elapsedTime", elapsedTime);
    data.set("deaths", deaths);
    data.set("currentCheckPointDeaths", currentCheckPointDeaths);
    return data;
}

void GameState::deserializeFromObject(const Value& data, const Value& options) {
    GameStateBase::deserializeFromObject(data, options);
    type = data.find<std::string>("type");
    lastCheckPointID = data.find<std::string>("lastCheckPointID");
    objectStates = cloneValue(data["objectStates"]);
    // A record without this entry loads as 0 seconds.
    elapsedTime = data.get("elapsedTime", 0.0);
    deaths = kiv::ObjectSerializationUtility::intOf(data, "deaths");
    currentCheckPointDeaths = kiv::ObjectSerializationUtility::intOf(data, "currentCheckPointDeaths");
}

void GameState::copyProperties(const GameState& other) {
    GameStateBase::copyProperties(other);
    type = other.type;
    lastCheckPointID = other.lastCheckPointID;
    objectStates = cloneValue(other.objectStates);
    elapsedTime = other.elapsedTime;
    deaths = other.deaths;
    currentCheckPointDeaths = other.currentCheckPointDeaths;
}

// Relies on `copyProperties` for the fields, so whatever is left out there is missing from the
// clone too.
Value GameState::clone() const {
    const auto copy = std::make_shared<GameState>();
    copy->copyProperties(*this);
    return copy;
}

} // namespace tolva
