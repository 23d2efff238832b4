#pragma once

#include "kiv/game/models/IGameStateModel.h"
#include "tolva/models/entities/GameState.h"

namespace tolva {

/// The game in play and the progress that outlasts it.
///
/// The `save…` operations need a current game, and change its record in memory only: the caller then
/// hands it to the `IGameStateStorageModel`.
class IGameModel : public virtual kiv::IGameStateModel {
public:
    /// `currentGameState` as the game's own record. Null until the main menu has chosen one.
    virtual std::shared_ptr<GameState> currentGame() const = 0;

    virtual bool bobbersCollected() const = 0;
    virtual void setBobbersCollected(bool collected) = 0;
    /// Only a win of the normal game unlocks it.
    virtual bool floodModeLocked() const = 0;
    virtual int currentCheckPointDeaths() const = 0;

    /// Times are the seconds since the last checkpoint, or since the level was loaded.
    virtual void saveCheckPoint(const std::string& checkPointID, const Value& state, double time) = 0;
    virtual void saveDeath(double time) = 0;
    /// Marks the current game's mode as completed, on disk.
    virtual void saveWin() = 0;
    /// Makes the current game's win ready to be saved, so that `saveWin` allocates nothing while the progress
    /// stays as it is.
    virtual void prepareWin() = 0;

    /// Writes the progress as the end of the game does, tearing nothing down: a file put in place of the
    /// game's own since is taken in, and every unlock of this run is kept.
    virtual void saveProgress() = 0;

    /// Marks both modes as completed.
    virtual void completeGame() = 0;
    /// Forgets the wins and the bobbers, but not the saved games.
    virtual void clearProfile() = 0;
};

} // namespace tolva
