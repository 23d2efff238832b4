/*
 * Turns the shared fields of a saved game into a map and back, and copies them between games. A
 * new game takes the current time as its creation time, and reading a record changes that only if
 * the record has a `created` value.
 */
#include "kiv/game/models/entities/GameStateBase.h"

#include "kiv/serialization/ObjectSerializationUtility.h"
#include "kiv/util/GUID.h"
#include "platform/system/Environment.h"

namespace kiv {

GameStateBase::GameStateBase() : _created(currentTime()) {}

Value GameStateBase::serializeToObject(const Value&) const {
    return ValueMap{{"id", _id}, {"lastSaved", _lastSaved}, {"created", _created}, {"playCount", _playCount}};
}

void GameStateBase::deserializeFromObject(const Value& data, const Value&) {
    _id = data.find<std::string>("id");
    if (!_id)
        _id = GUID::create();
    _lastSaved = data.find<double>("lastSaved");
    _created = data.get("created", _created);
    _playCount = ObjectSerializationUtility::intOf(data, "playCount");
}

// The save location is copied too, although the serialized map leaves it out.
void GameStateBase::copyProperties(const GameStateBase& other) {
    _id = other._id;
    _created = other._created;
    _lastSaved = other._lastSaved;
    _playCount = other._playCount;
    _saveLocation = other._saveLocation;
}

// The copy has the same id as this game.
Value GameStateBase::clone() const {
    const auto copy = std::make_shared<GameStateBase>();
    copy->copyProperties(*this);
    return copy;
}

} // namespace kiv
