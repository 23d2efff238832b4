#include "kiv/game/models/LocalGameStateStorageModel.h"

#include "kiv/events/DataErrorEvent.h"
#include "kiv/events/DataEvent.h"
#include "kiv/game/models/IGameStateModel.h"
#include "kiv/mvc/ModelManager.h"
#include "kiv/util/GUID.h"
#include "platform/storage/Json.h"
#include "platform/storage/LocalStore.h"
#include "platform/system/Environment.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace kiv {

void LocalGameStateStorageModel::configure(const Value& configuration) {
    _storeName = configuration.get("storeName", _storeName);
    _gamesPropertyName = configuration.get("gamesPropertyName", _gamesPropertyName);
}

LocalGameStateStorageModel::~LocalGameStateStorageModel() {
    deinitialize();
}

void LocalGameStateStorageModel::initialize(const Value&) {
    deinitialize();
    _store = LocalStore::open(_storeName);
    _store->setMerge(_gamesPropertyName, [this](const Value& theirs) { return mergeGames(theirs); });
    _games.clear();
}

void LocalGameStateStorageModel::deinitialize() {
    if (_store) {
        // A file put in place of the store since the last save is taken in while the games can still be
        // merged with it; the flush at the application's end would take its games for the whole.
        _store->flush();
        _store->setMerge(_gamesPropertyName, nullptr);
    }
    _store.reset();
}

void LocalGameStateStorageModel::loadGames() {
    _games.clear();
    try {
        _games = readGames();
        // Games that another copy, running at the same time, kept beside the store are taken in now.
        _store->flush();
    } catch (const std::exception& error) {
        report("No saved game can be loaded: " + std::string(error.what()));
        _store->copyAside();
        dispatchEvent(DataErrorEvent(DataErrorEvent::DATA_LOAD_ERROR, error.what()));
        return;
    }
    dispatchEvent(DataEvent(DataEvent::DATA_LOADED, _games));
}

LocalGameStateStorageModel::Games LocalGameStateStorageModel::readGames() {
    if (!_store || _store->get(_gamesPropertyName).isNull())
        return {};

    const Value records = _store->get(_gamesPropertyName);
    if (!records.isArray())
        throw Error("Key \"" + _gamesPropertyName + "\": expected a list, found " + records.toShortString());
    const auto gameModel = ModelManager::getModel<IGameStateModel>();
    if (!gameModel && !records.array().empty())
        throw Error("Game state model not found");

    // A record that does not read costs only itself: the others go on as usual. A game fills in what its
    // record leaves out, so those that would not fit in the file when it is written again are left out
    // instead: otherwise no save could ever be written.
    const std::size_t brackets = _gamesPropertyName.size() + std::string_view(R"("":[],)").size();
    std::size_t room =
        LocalStore::MAX_FILE_SIZE -
        std::min<std::size_t>(LocalStore::MAX_FILE_SIZE, _store->sizeWithout(_gamesPropertyName) + brackets);
    Games games;
    std::unordered_set<std::string> ids;
    bool renamed = false;
    const std::size_t count = records.array().size();
    for (std::size_t index = 0; index < count; ++index) {
        try {
            auto game = readGame(*gameModel, records.array()[index]);
            // A record copied by hand would otherwise be written over by the save of the other.
            if (ids.contains(*game->id())) {
                game->setID(GUID::create());
                renamed = true;
                report("Saved game " + std::to_string(index + 1) + " of " + std::to_string(count) +
                       " has the id of one before it, so it is kept under an id of its own, " + *game->id() +
                       ": both can be played on");
            }
            const std::size_t size = toJson(game->serializeToObject()).size() + 1;
            if (size > room) {
                report("Saved game " + std::to_string(index + 1) + " of " + std::to_string(count) +
                       " and those after it are not loaded: they would not fit in the store");
                break;
            }
            room -= size;
            ids.insert(*game->id());
            games.push_back(std::move(game));
        } catch (const std::exception& error) {
            report("Saved game " + std::to_string(index + 1) + " of " + std::to_string(count) +
                   " cannot be loaded: " + error.what());
        }
    }
    if (games.size() < count) {
        // The file is copied aside before the next flush of the store, which leaves out what did not read.
        _store->copyAside();
    }
    if (games.size() < count || renamed)
        _store->set(_gamesPropertyName, recordsOf(games));
    return games;
}

std::shared_ptr<IGameState> LocalGameStateStorageModel::readGame(IGameStateModel& gameModel,
                                                                 const Value& record) {
    if (!record.isMap())
        throw Error("expected a record, found " + record.toShortString());
    std::shared_ptr<IGameState> game;
    try {
        game = gameModel.createNewGameState(record["type"]);
    } catch (const std::exception& error) {
        throw Error("Key \"type\": " + std::string(error.what()));
    }
    game->deserializeFromObject(record);
    game->setSaveLocation(SAVE_LOCATION);
    return game;
}

Value LocalGameStateStorageModel::mergeGames(const Value& theirs) {
    const auto gameModel = ModelManager::getModel<IGameStateModel>();
    if (!theirs.isArray() || !gameModel)
        return recordsOf(_games);
    std::unordered_map<std::string, std::string> mine;
    for (const auto& game : _games)
        mine.emplace(game->id().value_or(""), toJson(game->serializeToObject()));
    for (const Value& record : theirs.array()) {
        std::shared_ptr<IGameState> game;
        try {
            game = readGame(*gameModel, record);
        } catch (const std::exception&) {
            // The file is kept aside, since this record is not kept.
            continue;
        }
        std::string text = toJson(game->serializeToObject());
        const auto same = mine.find(*game->id());
        if (same != mine.end()) {
            if (same->second == text)
                continue;
            game->setID(GUID::create());
            text = toJson(game->serializeToObject());
        }
        mine.emplace(*game->id(), std::move(text));
        _games.push_back(std::move(game));
    }
    return recordsOf(_games);
}

void LocalGameStateStorageModel::saveGame(std::shared_ptr<IGameState> game) {
    // The clock may have been far ahead when another game was saved: the game saved last is still the one
    // that Continue finds, as it is stamped later than every other.
    double stamp = currentTime();
    for (const auto& other : _games) {
        if (other != game && other->lastSaved() && *other->lastSaved() >= stamp)
            // Beyond 2^53 a millisecond more is the same number.
            stamp = std::max(*other->lastSaved() + 1, std::nextafter(*other->lastSaved(), INFINITY));
    }
    game->setLastSaved(stamp);
    game->setSaveLocation(SAVE_LOCATION);
    if (const auto stored = std::ranges::find(_games, game->id(), &IGameState::id); stored != _games.end())
        *stored = game;
    else
        _games.push_back(game);

    if (writeGames(game))
        dispatchEvent(DataEvent(DataEvent::DATA_SAVED, game));
}

void LocalGameStateStorageModel::deleteGame(std::string_view id) {
    const auto game = getGame(id);
    if (!game)
        return;
    std::erase(_games, game);
    if (writeGames(game))
        dispatchEvent(DataEvent(DataEvent::DATA_DELETED, game));
}

bool LocalGameStateStorageModel::writeGames(const std::shared_ptr<IGameState>& game) {
    try {
        if (!_store)
            throw Error("The store is not open");
        _store->set(_gamesPropertyName, recordsOf(_games));
        if (!_store->flush())
            throw Error(_store->error());
    } catch (const std::exception& error) {
        dispatchEvent(DataErrorEvent(DataErrorEvent::DATA_SAVE_ERROR, error.what(), game));
        return false;
    }
    return true;
}

ValueArray LocalGameStateStorageModel::recordsOf(const Games& games) {
    ValueArray records;
    for (const auto& game : games)
        records.push_back(game->serializeToObject());
    return records;
}

void LocalGameStateStorageModel::clearGames() {
    _games.clear();
    // The store says on standard error what it could not write.
    if (_store)
        _store->setAndFlush(_gamesPropertyName, _noGames);
}

void LocalGameStateStorageModel::prepareClearGames() {
    if (_store)
        _store->prepareSet(_gamesPropertyName, _noGames);
}

std::shared_ptr<IGameState> LocalGameStateStorageModel::getGame(std::string_view id) const {
    const auto found = std::ranges::find_if(_games, [&](const auto& game) { return game->id() == id; });
    return found != _games.end() ? *found : nullptr;
}

std::shared_ptr<IGameState> LocalGameStateStorageModel::getLastSavedGame() const {
    std::shared_ptr<IGameState> latest;
    for (const auto& game : _games) {
        // An empty optional compares below every time.
        if (!latest || game->lastSaved() >= latest->lastSaved())
            latest = game;
    }
    return latest;
}

} // namespace kiv
