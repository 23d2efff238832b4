/*
 * Reads the hand-written record of a level, refuses it at the first malformed entry, and indexes
 * what is left for lookup by id. The constructor does all the checking, in an order where each
 * step relies on the one before: the top level, then each placement, then the ids that placements
 * mention. Later callers look placements up through _byID and report their own errors through
 * fail, which turns a place in the JSON into a place in the file.
 */
#include "compiler/LevelRecord.h"

#include "compiler/Macros.h"

#include <algorithm>

namespace levels {

using namespace platform;

LevelRecord::LevelRecord(const SourceFile& file) : _json(file) {
    const Value& level = _json.root();
    // Must come first, as requireKeys walks the level as a map.
    if (!level.isMap())
        throw Error(file.path.string() + ": Unknown level expression type");
    requireKeys(level, {"id", "objects"}, "a level record");
    try {
        // An error from the macro is caught and raised again at "objects", so that it points into
        // the file.
        _placements = Macros::getLevelObjectExpressions(level);
    } catch (const Error& error) {
        fail(level, "objects", error.what());
    }
    // One index serves both _placements and the "objects" list, so the two must keep the same
    // order. Every placement is checked before nameIDs runs, which reads ids and groupObjects
    // without checking them.
    for (std::size_t index = 0; index < _placements.size(); ++index)
        checkPlacement(level["objects"], index);
    for (const Value& placement : _placements)
        nameIDs(placement);
}

/// The fields of a behaviour's state that name another piece.
constexpr std::string_view PIECE_FIELDS[] = {"otherPlatformID", "axleID", "startObjectID"};

// Collects in _named the placement's own id, the ids in its groupObjects, and those that its
// behaviours refer to.
void LevelRecord::nameIDs(const Value& placement) {
    _named.insert(placement["id"].text());
    for (const Value& listed : placement["metaData"].get("groupObjects", ValueArray()))
        _named.insert(listed.text());
    // checkPlacement does not look inside "state", so behaviours of another shape are passed over
    // here without an error.
    const Value& behaviors = placement["state"]["behaviors"];
    if (!behaviors.isMap())
        return;
    for (const auto& [behavior, state] : behaviors.map()) {
        for (const std::string_view field : PIECE_FIELDS) {
            if (state.isMap() && state[field].isText())
                _named.insert(state[field].text());
        }
    }
}

void LevelRecord::checkPlacement(const Value& objects, std::size_t index) {
    const Value& placement = _placements[index];
    if (!placement.isMap())
        fail(objects, index, "a placement is a map of \"id\", \"state\" and \"metaData\"");
    requireKeys(placement, {"id", "state", "metaData"}, "a placement");
    const Value& id = placement["id"];
    if (!id.isText() || id.text().empty())
        fail(placement, "id", "a placement names its piece by an \"id\" of text");
    // try_emplace leaves the earlier index in place on a duplicate: with one id at 2 and 5, the
    // map still holds 2, so offsetOf in the message finds the first placement.
    if (const auto [first, isNew] = _byID.try_emplace(id.text(), index); !isNew) {
        fail(placement, "id",
             "\"" + id.text() + "\": a second placement for this id; the first is at line " +
                 std::to_string(_json.file().lineOf(offsetOf(id.text()))));
    }
    for (const char* key : {"state", "metaData"}) {
        if (placement.has(key) && !placement[key].isMap())
            fail(placement, key, "\"" + id.text() + "\": \"" + key + "\" is a map");
    }

    const Value& metaData = placement["metaData"];
    if (!metaData.has("groupObjects"))
        return;
    const Value& listed = metaData["groupObjects"];
    if (!listed.isArray())
        fail(metaData, "groupObjects", "\"" + id.text() + "\": \"groupObjects\" is a list of ids");
    for (std::size_t entry = 0; entry < listed.array().size(); ++entry) {
        if (!listed.array()[entry].isText())
            fail(listed, entry,
                 "\"" + id.text() + "\": \"groupObjects\" lists ids, and " +
                     listed.array()[entry].toString() + " is none");
    }
}

// An unknown id gives a null Value and no error, which lets a piece without a hand-written
// placement go through the same merge as one that has it.
Value LevelRecord::placementOf(std::string_view id) const {
    const auto found = _byID.find(std::string(id));
    return found == _byID.end() ? Value() : _placements[found->second];
}

std::size_t LevelRecord::offsetOf(std::string_view id) const {
    return _json.offsetOf(placementOf(id), "id");
}

// Limits the keys but does not demand them, so an empty map passes. A placement with "stat" fails
// with: "stat": a placement holds only "id", "state", "metaData".
void LevelRecord::requireKeys(const Value& map, std::initializer_list<std::string_view> known,
                              const std::string& what, const std::string& prefix) const {
    for (const auto& [key, value] : map.map()) {
        if (std::ranges::find(known, key) == known.end()) {
            std::string names;
            for (const std::string_view name : known)
                names += (names.empty() ? "\"" : ", \"") + std::string(name) + "\"";
            fail(map, key, prefix + "\"" + key + "\": " + what + " holds only " + names);
        }
    }
}

void LevelRecord::fail(const Value& map, std::string_view key, const std::string& message) const {
    _json.file().fail(_json.offsetOf(map, key), message);
}

void LevelRecord::fail(const Value& list, std::size_t index, const std::string& message) const {
    _json.file().fail(_json.offsetOf(list, index), message);
}

} // namespace levels
