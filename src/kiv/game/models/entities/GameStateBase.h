#pragma once

#include "kiv/ICloneable.h"
#include "kiv/game/models/entities/IGameState.h"

namespace kiv {

/// What every saved game records. A game adds its own keys to the same map.
class GameStateBase : public virtual IGameState, public virtual ICloneable {
public:
    GameStateBase();

    const std::optional<std::string>& id() const final { return _id; }
    double created() const final { return _created; }
    std::optional<double> lastSaved() const final { return _lastSaved; }
    int playCount() const final { return _playCount; }
    const std::optional<std::string>& saveLocation() const final { return _saveLocation; }

    void setID(std::optional<std::string> id) final { _id = std::move(id); }
    void setCreated(double time) final { _created = time; }
    void setLastSaved(std::optional<double> time) final { _lastSaved = time; }
    void setPlayCount(int count) final { _playCount = count; }
    void setSaveLocation(std::optional<std::string> location) final { _saveLocation = std::move(location); }

    /// A new map of `id`, `lastSaved`, `created` and `playCount`.
    Value serializeToObject(const Value& options = {}) const override;
    /// A record without an id gets a new one.
    void deserializeFromObject(const Value& data, const Value& options = {}) override;

    /// Takes over the fields of this base only.
    void copyProperties(const GameStateBase& other);
    Value clone() const override;

private:
    std::optional<std::string> _id;
    double _created;
    std::optional<double> _lastSaved;
    int _playCount = 0;
    std::optional<std::string> _saveLocation;
};

} // namespace kiv
