#include "kiv/game/models/entities/GameStateBase.h"

#include "kiv/util/GUID.h"
#include "platform/system/Environment.h"

#include <limits>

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
    _playCount = countOf(data, "playCount");
}

int GameStateBase::countOf(const Value& data, std::string_view key) {
    const auto number = data.find<double>(key);
    if (!number)
        return 0;
    if (!(*number > std::numeric_limits<int>::min() - 1.0 && *number < std::numeric_limits<int>::max() + 1.0))
        throw Error("Key \"" + std::string(key) + "\": " + data[key].toShortString() +
                    " is beyond what the game can count");
    return static_cast<int>(*number);
}

void GameStateBase::copyProperties(const GameStateBase& other) {
    _id = other._id;
    _created = other._created;
    _lastSaved = other._lastSaved;
    _playCount = other._playCount;
    _saveLocation = other._saveLocation;
}

Value GameStateBase::clone() const {
    const auto copy = std::make_shared<GameStateBase>();
    copy->copyProperties(*this);
    return copy;
}

} // namespace kiv
