#pragma once

#include "kiv/game/models/entities/IGameState.h"
#include "kiv/mvc/IModel.h"

namespace kiv {

/// Makes saved games and holds the one in play. The game defines the types; null is its default.
class IGameStateModel : public virtual IModel {
public:
    /// Null until a game has been started or loaded.
    virtual std::shared_ptr<IGameState> currentGameState() const = 0;
    /// Makes a new game the current one.
    virtual std::shared_ptr<IGameState> startNewGame(const Value& type = {}) = 0;
    virtual void loadGameState(std::shared_ptr<IGameState> game) = 0;
    /// A new game that is not the current one.
    virtual std::shared_ptr<IGameState> createNewGameState(const Value& type = {}) = 0;
};

} // namespace kiv
