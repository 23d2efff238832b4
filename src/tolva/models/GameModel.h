#pragma once

#include "kiv/IInitializable.h"
#include "tolva/models/IGameModel.h"

namespace platform {
class LocalStore;
}

namespace tolva {

/// Holds the current game in memory, and the progress flags in the local store "stats".
class GameModel final : public virtual IGameModel, public virtual kiv::IInitializable {
public:
    void initialize(const Value& state = {}) override;
    void deinitialize() override;

    std::shared_ptr<kiv::IGameState> currentGameState() const override { return _currentGame; }
    std::shared_ptr<GameState> currentGame() const override { return _currentGame; }
    std::shared_ptr<kiv::IGameState> createNewGameState(const Value& type = {}) override;
    std::shared_ptr<kiv::IGameState> startNewGame(const Value& type = {}) override;
    void loadGameState(std::shared_ptr<kiv::IGameState> game) override;

    bool bobbersCollected() const override;
    void setBobbersCollected(bool collected) override;
    bool floodModeLocked() const override;
    int currentCheckPointDeaths() const override { return requireGame().currentCheckPointDeaths; }

    void saveCheckPoint(const std::string& checkPointID, const Value& state, double time) override;
    void saveDeath(double time) override;
    void saveWin() override;
    void prepareWin() override;
    void saveProgress() override;
    void completeGame() override;
    void clearProfile() override;

private:
    GameState& requireGame() const;
    bool isSet(std::string_view flag) const;
    /// Names each progress flag of another kind than true or false, keeps the file aside and forgets the
    /// flag. Whether there was one.
    bool setAsideWrongFlags();
    /// Which modes were completed, as the flags stand.
    struct Unlocks {
        bool normal = false;
        bool flood = false;
    };
    Unlocks unlocks() const;
    /// Checks the flags once more after a flush, when it went through, and sets again those of `before`
    /// that a file taken in by it has unset.
    void checkFlagsAfter(bool flushed, Unlocks before);
    /// Flushes the stats, keeping the unlocks that they hold before the flush.
    void flushStats();
    std::string_view winFlag() const;

    std::shared_ptr<LocalStore> _stats;
    std::shared_ptr<GameState> _currentGame;
};

} // namespace tolva
