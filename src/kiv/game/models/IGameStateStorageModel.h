#pragma once

#include "kiv/game/models/entities/IGameState.h"
#include "kiv/mvc/IModel.h"

namespace kiv {

/// Keeps the saved games. Each load, save and deletion ends in a `DataEvent` or a `DataErrorEvent`.
class IGameStateStorageModel : public virtual IModel, public virtual EventDispatcher {
public:
    using Games = std::vector<std::shared_ptr<IGameState>>;

    virtual bool available() const = 0;

    /// On failure there are no games.
    virtual void loadGames() = 0;
    /// Keeps the game itself, not a copy, in the place of any other with its id.
    virtual void saveGame(std::shared_ptr<IGameState> game) = 0;
    virtual void deleteGame(std::string_view id) = 0;
    /// Sends nothing. Written at once, so that a climb that was won is never continued, however the game
    /// ends.
    virtual void clearGames() = 0;
    /// Makes ready ahead of need what `clearGames` writes, so that it allocates nothing while nothing else of
    /// the store changed since but through a write.
    virtual void prepareClearGames() = 0;

    /// In the order of their first saves.
    virtual Games getGames() const = 0;
    virtual std::shared_ptr<IGameState> getGame(std::string_view id) const = 0;
    /// Of equal times, the later in the list. A game that was never saved counts as oldest.
    virtual std::shared_ptr<IGameState> getLastSavedGame() const = 0;
};

} // namespace kiv
