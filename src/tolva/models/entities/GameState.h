#pragma once

#include "kiv/game/models/entities/GameStateBase.h"
#include "tolva/Prelude.h"
#include "tolva/data/GameTypes.h"

namespace tolva {

/// One saved game. It shares its `objectStates` with no copy and no stored record.
class GameState final : public kiv::GameStateBase {
public:
    /// One of `GameTypes`.
    std::optional<std::string> type;
    /// Where she starts again; none before the first crossing.
    std::optional<std::string> lastCheckPointID;
    /// The state of each crossed checkpoint by its object ID; null before the first crossing.
    Value objectStates;
    /// Seconds of play up to the last checkpoint or death.
    double elapsedTime = 0;
    int deaths = 0;
    int currentCheckPointDeaths = 0;

    bool isFlood() const { return type == GameTypes::FLOOD; }

    Value serializeToObject(const Value& options = {}) const override;
    void deserializeFromObject(const Value& data, const Value& options = {}) override;

    void copyProperties(const GameState& other);
    Value clone() const override;
};

} // namespace tolva
