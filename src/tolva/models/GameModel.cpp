#include "tolva/models/GameModel.h"

#include "kiv/util/GUID.h"
#include "platform/storage/LocalStore.h"
#include "platform/system/Environment.h"

#include <limits>

namespace tolva {
namespace {

constexpr std::string_view NORMAL_MODE_COMPLETED = "normalModeCompleted";
constexpr std::string_view FLOOD_MODE_COMPLETED = "floodModeCompleted";
constexpr std::string_view BOBBERS_COLLECTED = "bobbersCollected";

/// A stored count may stand at the limit already.
void countUp(int& count) {
    if (count < std::numeric_limits<int>::max())
        ++count;
}

} // namespace

void GameModel::initialize(const Value&) {
    _stats = LocalStore::open("stats");
    setAsideWrongFlags();
    // What another copy, running at the same time, kept beside the store is taken in now, as the saved games
    // are, so that an unlock of that copy shows at once.
    flushStats();
}

bool GameModel::setAsideWrongFlags() {
    // A flag of another kind is kept in a copy rather than read as either.
    bool found = false;
    for (const std::string_view flag : {NORMAL_MODE_COMPLETED, FLOOD_MODE_COMPLETED, BOBBERS_COLLECTED}) {
        const Value& value = _stats->get(flag);
        if (!_stats->has(flag) || value.kind() == Value::Kind::Flag)
            continue;
        report("The progress flag \"" + std::string(flag) + "\" in " + _stats->file().string() +
               " cannot be read: expected true or false, found " + value.toShortString() +
               ". It counts as not set");
        _stats->copyAside();
        _stats->erase(flag);
        found = true;
    }
    return found;
}

void GameModel::checkFlagsAfter(bool flushed, Unlocks before) {
    // A file put in place of the game's own while it runs is taken in by a flush, and is checked as at the
    // start; what was set aside then goes from the file too. A flag once set in this run stays set,
    // whatever that file held.
    bool again = flushed && setAsideWrongFlags();
    for (const auto& [flag, set] :
         {std::pair{NORMAL_MODE_COMPLETED, before.normal}, std::pair{FLOOD_MODE_COMPLETED, before.flood}}) {
        if (set && !isSet(flag)) {
            _stats->set(flag, true);
            again = true;
        }
    }
    if (again)
        _stats->flush();
}

void GameModel::flushStats() {
    // Read before the flush, which may take in a file that unsets them.
    const Unlocks before = unlocks();
    checkFlagsAfter(_stats->flush(), before);
}

GameModel::Unlocks GameModel::unlocks() const {
    return {.normal = isSet(NORMAL_MODE_COMPLETED), .flood = isSet(FLOOD_MODE_COMPLETED)};
}

void GameModel::deinitialize() {
    if (!_stats)
        return;
    saveProgress();
    _stats = nullptr;
}

void GameModel::saveProgress() {
    if (!_stats)
        return;
    // Written again now where the file was replaced or removed since, so that no unlock is lost to it.
    flushStats();
}

std::shared_ptr<kiv::IGameState> GameModel::createNewGameState(const Value& type) {
    auto game = std::make_shared<GameState>();
    game->setID(kiv::GUID::create());
    game->type = type.isNull() ? std::string(GameTypes::NORMAL) : type.text();
    return game;
}

std::shared_ptr<kiv::IGameState> GameModel::startNewGame(const Value& type) {
    loadGameState(createNewGameState(type));
    return _currentGame;
}

void GameModel::loadGameState(std::shared_ptr<kiv::IGameState> game) {
    _currentGame = as<GameState>(game);
}

bool GameModel::bobbersCollected() const {
    return isSet(BOBBERS_COLLECTED);
}

void GameModel::setBobbersCollected(bool collected) {
    _stats->set(BOBBERS_COLLECTED, collected);
    flushStats();
}

bool GameModel::floodModeLocked() const {
    return !isSet(NORMAL_MODE_COMPLETED);
}

void GameModel::saveCheckPoint(const std::string& checkPointID, const Value& state, double time) {
    GameState& game = requireGame();
    game.lastCheckPointID = checkPointID;
    if (!game.objectStates.isMap())
        game.objectStates = ValueMap{};
    game.objectStates.set(checkPointID, state);
    game.elapsedTime += time;
    game.currentCheckPointDeaths = 0;
}

void GameModel::saveDeath(double time) {
    GameState& game = requireGame();
    countUp(game.currentCheckPointDeaths);
    countUp(game.deaths);
    game.elapsedTime += time;
}

void GameModel::saveWin() {
    const Unlocks before = unlocks();
    checkFlagsAfter(_stats->setAndFlush(winFlag(), true), before);
}

void GameModel::prepareWin() {
    _stats->prepareSet(winFlag(), true);
}

std::string_view GameModel::winFlag() const {
    return requireGame().isFlood() ? FLOOD_MODE_COMPLETED : NORMAL_MODE_COMPLETED;
}

void GameModel::completeGame() {
    _stats->set(FLOOD_MODE_COMPLETED, true);
    _stats->set(NORMAL_MODE_COMPLETED, true);
    flushStats();
}

void GameModel::clearProfile() {
    _stats->erase(FLOOD_MODE_COMPLETED);
    _stats->erase(NORMAL_MODE_COMPLETED);
    setBobbersCollected(false);
}

GameState& GameModel::requireGame() const {
    if (!_currentGame)
        throw Error("No game has been started");
    return *_currentGame;
}

bool GameModel::isSet(std::string_view flag) const {
    return _stats->get(flag) == Value(true);
}

} // namespace tolva
