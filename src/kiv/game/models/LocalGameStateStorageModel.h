#pragma once

#include "kiv/IInitializable.h"
#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/models/IGameStateStorageModel.h"

namespace platform {
class LocalStore;
}

namespace kiv {

class IGameStateModel;

/// Keeps the saved games as one property of a local store, and rebuilds them through the registry's
/// `IGameStateModel`. Games that cannot be written stay in memory. A record that cannot be read is left out
/// and the others load; the file is copied aside before it is replaced. Two records of one id are both kept,
/// the second under an id of its own, and so are the games of a file put in place of the store's own while
/// the application runs. A game is stamped later than every other when it is saved, whatever the clock said
/// before.
class LocalGameStateStorageModel final : public virtual IGameStateStorageModel,
                                         public virtual IConfigurable,
                                         public virtual IInitializable {
public:
    static constexpr const char* SAVE_LOCATION = "local";

    ~LocalGameStateStorageModel() override;

    /// Keys: `storeName` and `gamesPropertyName`.
    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;
    void deinitialize() override;

    bool available() const override { return _store != nullptr; }
    void loadGames() override;
    void saveGame(std::shared_ptr<IGameState> game) override;
    void deleteGame(std::string_view id) override;
    void clearGames() override;
    void prepareClearGames() override;

    Games getGames() const override { return _games; }
    std::shared_ptr<IGameState> getGame(std::string_view id) const override;
    std::shared_ptr<IGameState> getLastSavedGame() const override;

private:
    /// The games of the records that read; each one that does not is named on standard error.
    Games readGames();
    static std::shared_ptr<IGameState> readGame(IGameStateModel& gameModel, const Value& record);
    static ValueArray recordsOf(const Games& games);
    /// Adds the games of a file put in place of the store's own that are not in the list, each one of an id
    /// already in it under a new id, and gives the records to write.
    Value mergeGames(const Value& theirs);
    /// Announces a failure, as one about `game`, and then returns false.
    bool writeGames(const std::shared_ptr<IGameState>& game);

    std::string _storeName = "profile";
    std::string _gamesPropertyName = "games";
    std::shared_ptr<LocalStore> _store;
    Games _games;
    /// What the property holds once the games are cleared, made once.
    Value _noGames = ValueArray{};
};

} // namespace kiv
