/*
 * Checks the hand-written behaviour states against the layout's pieces and stops at the first one
 * that does not fit. One table tells which behaviours a type has, another which of them gets a
 * detailed check. The checker first maps ids to pieces, then walks the pieces in layout order: a
 * needed state must exist, its names must be known, and then its fields are checked. Errors point
 * into the hand-written record where it has a place to show, else into the layout.
 */
#include "compiler/States.h"

#include "platform/core/Numbers.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace levels {
namespace {

constexpr std::string_view MOVEMENT = "movement";
constexpr std::string_view PULLEY = "pulley";
constexpr std::string_view CHECK_POINT = "checkPoint";

/// The types whose pieces need a hand-written behaviour state, and which one.
const std::unordered_map<std::string_view, std::string_view>& behaviorOfType() {
    // A type entered here must also have the same behaviour in the table below, or its state would
    // be refused as unknown before its fields are looked at.
    static const std::unordered_map<std::string_view, std::string_view> table = {
        {"movingPlatform", MOVEMENT},       {"movingPlatformFall", MOVEMENT},
        {"movingPlatformWinter", MOVEMENT}, {"movingPlatformIce", MOVEMENT},
        {"movingPlatformSpace", MOVEMENT},  {"movingWall", MOVEMENT},
        {"pulleyPlatform", PULLEY},         {"checkPointLeft", CHECK_POINT},
        {"checkPointRight", CHECK_POINT},
    };
    return table;
}

/// The behaviours of each type that has any, as the game's type table lists them. A hand-written state
/// may give any of them, be it only their "active" flag; the game passes over a state for any other.
const std::unordered_map<std::string_view, std::vector<std::string_view>>& behaviorsOfType() {
    // The player's "movement" is listed here but not in the table above, so it needs no state and
    // is not held to the rules for way points.
    static const std::unordered_map<std::string_view, std::vector<std::string_view>> table = {
        {"graphic", {"graphic"}},
        {"startPlatformCave", {"physics", "levelTrigger"}},
        {"levelExit", {"physics", "levelTrigger"}},
        {"checkPointLeft", {"physics", "checkPoint"}},
        {"checkPointRight", {"physics", "checkPoint"}},
        {"endAnimation", {"animation"}},
        {"startPlatform", {"physics"}},
        {"transitionPlatformSummer", {"physics", "transitionPlatform"}},
        {"transitionPlatformFall", {"physics", "transitionPlatform"}},
        {"transitionPlatformWinter", {"physics", "transitionPlatform", "material"}},
        {"transitionPlatformSpace", {"physics", "transitionPlatform", "material"}},
        {"pegPlatform", {"physics", "material"}},
        {"blockPlatform", {"physics", "material"}},
        {"tinyPlatform", {"physics"}},
        {"tinyPlatformFall", {"physics", "material"}},
        {"tinyPlatformWinter", {"physics", "material"}},
        {"smallPlatform", {"physics"}},
        {"smallPlatformFall", {"physics"}},
        {"smallPlatformWinter", {"physics", "material"}},
        {"smallPlatformIce", {"physics", "material"}},
        {"smallPlatformSpace", {"physics", "material"}},
        {"smallPlatformSecret", {"physics", "material"}},
        {"largePlatform", {"physics"}},
        {"largePlatformFall", {"physics"}},
        {"largePlatformWinter", {"physics", "material"}},
        {"largePlatformIce", {"physics", "material"}},
        {"smallWall", {"physics", "material"}},
        {"tinyWall", {"physics", "material"}},
        {"moon", {"physics", "material"}},
        {"movingWall", {"physics", "material", "movement"}},
        {"crumblingPlatform", {"physics", "crumble"}},
        {"crumblingPlatformFall", {"physics", "crumble"}},
        {"crumblingPlatformWinter", {"physics", "crumble", "material"}},
        {"tinyCrumblingPlatformWinter", {"physics", "crumble", "material"}},
        {"movingPlatform", {"physics", "movement"}},
        {"movingPlatformFall", {"physics", "movement"}},
        {"movingPlatformWinter", {"physics", "movement", "material"}},
        {"movingPlatformIce", {"physics", "movement", "material"}},
        {"movingPlatformSpace", {"physics", "movement", "material"}},
        {"swingPlatform", {"physics", "swing", "material"}},
        {"pulleyPlatform", {"physics", "pulley", "material"}},
        {"bouncyWall", {"physics", "material", "impactSound"}},
        {"bouncyWallCorner", {"physics", "material", "impactSound"}},
        {"bouncyPlatform", {"physics", "material", "trampoline"}},
        {"player",
         {"physics", "movement", "sounds", "graphic", "hairGraphic", "capeGraphic", "dressGraphic", "bobbers",
          "parachute"}},
        {"log", {"physics", "impactSound", "material"}},
        {"tinyLog", {"physics", "impactSound", "material"}},
        {"mushroom", {"physics", "trampoline", "material"}},
        {"snail", {"physics", "snail", "impactSound", "material"}},
        {"seededDandelion", {"physics", "seededDandelion"}},
        {"dandelion", {"physics", "contactAnimation"}},
        {"smallBush", {"physics", "contactAnimation"}},
        {"smallBushFall", {"physics", "contactAnimation"}},
        {"beehive", {"physics", "beehive"}},
        {"bee", {"bee"}},
        {"deadLeaf", {"physics", "leaf"}},
        {"spawnedDeadLeaf", {"physics", "leaf"}},
        {"blownGrass", {"graphics"}},
        {"windMill", {"physics", "windMill", "material"}},
        {"icicle", {"physics", "icicle"}},
        {"icicleLoose", {"physics", "icicle", "material"}},
        {"bobbersPickUp", {"physics", "pickUp"}},
    };
    return table;
}

/// More than any loop needs; the game looks at every one of them each frame that the piece is near.
constexpr std::size_t MAX_WAY_POINTS = 256;
/// As far as a layout's positions reach.
constexpr double MAX_OFFSET = 107374182.35;

// Compared letter for letter, so "Spring" is not a section.
const std::vector<std::string_view> SECTIONS = {"SPRING", "SUMMER", "FALL", "WINTER", "SPACE"};

// Lives for one run of checks and keeps references to its inputs, which must outlive it. Pieces
// and records run in parallel: the same index means the same piece in both, which is how a fault
// found in a record gets its place in the layout.
class StateChecker {
public:
    StateChecker(const SourceFile& layout, const std::vector<Piece>& pieces,
                 const std::vector<PieceRecord>& records, const LevelRecord& record)
        : _layout(layout), _pieces(pieces), _records(records), _record(record) {
        for (std::size_t index = 0; index < records.size(); ++index) {
            // With a repeated id the first piece keeps the entry, and lookups by id give that
            // one's type and place.
            if (records[index].id)
                _pieceOf.emplace(*records[index].id, index);
        }
    }

    // Walks all pieces rather than all placements, so that a moving piece nobody wrote a state for
    // is noticed too.
    void check() const {
        for (std::size_t index = 0; index < _records.size(); ++index) {
            const PieceRecord& piece = _records[index];
            const auto wanted = piece.typeID ? behaviorOfType().find(*piece.typeID) : behaviorOfType().end();
            // A checkpoint's state is checked when there is one, but it may be left out. Movement
            // and pulley states may not.
            const bool needsState = wanted != behaviorOfType().end() && wanted->second != CHECK_POINT;
            // Without an id no placement can belong to the piece, so the layout is the only place
            // to point at.
            if (needsState && !piece.id) {
                _layout.fail(_pieces[index].offset,
                             "a " + *piece.typeID + " needs an id, and a placement in " +
                                 _record.json().file().path.filename().string() + " with its " +
                                 std::string(wanted->second) + " state");
            }
            // A piece with neither an id nor a need for a state is passed over. One with an id is
            // checked whatever its type, since a state could have been written for it.
            if (piece.id)
                checkState(*piece.id, piece.typeID, wanted == behaviorOfType().end() ? "" : wanted->second,
                           needsState);
        }
    }

private:
    [[noreturn]] void fail(const Value& map, std::string_view key, const std::string& id,
                           const std::string& message) const {
        _record.fail(map, key, "\"" + id + "\": " + message);
    }

    // Gives none both for an unknown id and for a piece without a type. Callers that must tell the
    // two apart look in `_pieceOf` first.
    std::optional<std::string> typeOf(const std::string& id) const {
        const auto found = _pieceOf.find(id);
        return found == _pieceOf.end() ? std::nullopt : _records[found->second].typeID;
    }

    // Goes from the outside in: the form of the map, the presence of a needed state, the behaviour
    // names, then the fields of the wanted one. Each step relies on those before it.
    void checkState(const std::string& id, const std::optional<std::string>& typeID, std::string_view wanted,
                    bool needsState) const {
        const Value placement = _record.placementOf(id);
        const Value& behaviors = placement["state"]["behaviors"];
        if (!behaviors.isNull() && !behaviors.isMap())
            fail(placement["state"], "behaviors", id, "\"behaviors\" is a map of behaviour states");
        // Comes before the return for missing behaviours, or a moving platform without a state
        // would pass.
        if (needsState && !behaviors.has(wanted)) {
            // With no placement there is nothing in the record to point at, so the message goes to
            // the piece in the layout; otherwise it goes to the placement's id.
            if (placement.isNull())
                _layout.fail(_pieces[_pieceOf.at(id)].offset,
                             "\"" + id + "\": a " + *typeID + " needs a placement in " +
                                 _record.json().file().path.filename().string() + " with its " +
                                 std::string(wanted) + " state");
            fail(placement, "id", id, "a " + *typeID + " needs its \"" + std::string(wanted) + "\" state");
        }
        if (behaviors.isNull())
            return;
        // The list belongs to the static table and not to the argument, so it outlives the
        // temporary text passed here. A piece without a type gets an empty list, and any behaviour
        // written for it is refused.
        const auto known = behaviorIDsOf(typeID.value_or(""));
        for (const auto& [key, state] : behaviors.map()) {
            // A "movement" state on a "log" stops here, for instance, as a log lists only physics,
            // impactSound and material.
            if (std::ranges::find(known, key) == known.end())
                fail(behaviors, key, id,
                     "a " + typeID.value_or("picture") + " has no behaviour \"" + key +
                         "\" to take this state");
            if (!state.isMap())
                fail(behaviors, key, id, "\"" + key + "\" is a map");
            if (state.has("active") && state["active"].kind() != Value::Kind::Flag)
                fail(state, "active", id, "\"active\" is true or false, not " + state["active"].toString());
        }
        // Only the behaviour that the type is entered for gets a check of its fields. Others, such
        // as "swing" on a swingPlatform, have passed with the tests above: a known name, a map,
        // and a proper "active" flag.
        if (wanted == MOVEMENT && behaviors.has(MOVEMENT))
            checkMovement(id, behaviors[MOVEMENT]);
        else if (wanted == PULLEY && behaviors.has(PULLEY))
            checkPulley(id, behaviors[PULLEY]);
        else if (wanted == CHECK_POINT && behaviors.has(CHECK_POINT))
            checkCheckPoint(id, behaviors[CHECK_POINT]);
    }

    // Makes a misspelt field an error instead of a setting without effect, and puts the piece's id
    // before the message.
    void onlyKeys(const std::string& id, const Value& map, std::initializer_list<std::string_view> known,
                  const std::string& what) const {
        _record.requireKeys(map, known, what, "\"" + id + "\": ");
    }

    /// A number, no further from 0 than `limit`. JSON holds none that is not finite.
    void number(const std::string& id, const Value& map, std::string_view key,
                std::optional<double> limit = std::nullopt) const {
        const Value& value = map[key];
        if (!value.isNumber())
            fail(map, key, id, "\"" + std::string(key) + "\" is a number, not " + value.toString());
        // The limit itself is allowed, on either side of 0. Written as a negated comparison, the
        // test would refuse a NaN as well.
        if (limit && !(std::abs(value.as<double>()) <= *limit))
            fail(map, key, id,
                 "\"" + std::string(key) + "\" " + numberText(value.as<double>()) + " is beyond " +
                     numberText(*limit));
    }

    void checkMovement(const std::string& id, const Value& movement) const {
        onlyKeys(id, movement,
                 {"active", "startTimeOffset", "wayPoints", "origin", "startObjectID", "startContactGroup",
                  "started", "startTime"},
                 "a movement");
        // Both times are optional and have no limit; negative ones pass.
        for (const char* key : {"startTimeOffset", "startTime"}) {
            if (movement.has(key))
                number(id, movement, key);
        }
        if (movement.has("started") && movement["started"].kind() != Value::Kind::Flag)
            fail(movement, "started", id,
                 "\"started\" is true or false, not " + movement["started"].toString());
        if (movement.has("origin")) {
            const Value& origin = movement["origin"];
            if (!origin.isMap())
                fail(movement, "origin", id, "\"origin\" is a map of \"x\" and \"y\"");
            onlyKeys(id, origin, {"x", "y"}, "an origin");
            for (const char* key : {"x", "y"}) {
                // An origin is optional, but one that is given needs both coordinates. A missing
                // one has no place of its own, so the message points at the origin.
                if (!origin.has(key))
                    fail(movement, "origin", id, "an origin without \"" + std::string(key) + "\"");
                // The limit equals 2147483647 twentieths, the largest value that `parseFloatBits`
                // can read from a 32-bit field.
                number(id, origin, key, MAX_OFFSET);
            }
        }
        if (movement.has("startContactGroup")) {
            // The limit is the largest unsigned 32-bit number. This call must come first, as the
            // conversion on the next line expects a number.
            number(id, movement, "startContactGroup", 4294967295.0);
            const double group = movement["startContactGroup"].as<double>();
            // The limit above looks only at the distance from 0, so -1 gets this far and is
            // refused here, as is 2.5.
            if (group < 0 || group != std::floor(group))
                fail(movement, "startContactGroup", id,
                     "\"startContactGroup\" is a whole number of contact bits");
        }
        if (movement.has("startObjectID")) {
            const Value& start = movement["startObjectID"];
            const auto type = start.isText() ? typeOf(start.text()) : std::nullopt;
            // The named piece must be of a type entered with movement, so a pulleyPlatform, a log
            // or an unknown id does not count. Asking `contains` first keeps `at` from throwing
            // for a type that is not in the table.
            const bool moves =
                type && behaviorOfType().contains(*type) && behaviorOfType().at(*type) == MOVEMENT;
            // The order matters: only a text can be compared with the piece's own id, so the kind
            // is tested first.
            if (!start.isText() || start.text() == id || !moves)
                fail(movement, "startObjectID", id,
                     "\"startObjectID\" names another moving piece of the layout, not " + start.toString());
        }

        const Value& wayPoints = movement["wayPoints"];
        // An empty list is refused like a missing one. When the key is missing, the empty key
        // makes the message point at the movement itself.
        if (!wayPoints.isArray() || wayPoints.array().empty())
            fail(movement, movement.has("wayPoints") ? "wayPoints" : "", id,
                 "a movement needs \"wayPoints\", a list of one or more {\"time\", \"x\", \"y\"}");
        // 256 way points pass and 257 stop.
        if (wayPoints.array().size() > MAX_WAY_POINTS)
            fail(movement, "wayPoints", id,
                 std::to_string(wayPoints.array().size()) + " way points, and a loop has at most " +
                     std::to_string(MAX_WAY_POINTS));
        for (std::size_t index = 0; index < wayPoints.array().size(); ++index) {
            const Value& wayPoint = wayPoints.array()[index];
            // An entry that is no map has no keys to point at, so the message goes by its position
            // in the list.
            if (!wayPoint.isMap())
                _record.fail(wayPoints, index,
                             "\"" + id + "\": a way point is a map of \"time\", \"x\" and \"y\"");
            onlyKeys(id, wayPoint, {"time", "x", "y"}, "a way point");
            for (const char* key : {"time", "x", "y"}) {
                if (!wayPoint.has(key))
                    _record.fail(wayPoints, index, "\"" + id + "\": a way point without \"" + key + "\"");
                // The first letter tells "time", which has no limit, from "x" and "y", which do. A
                // further key starting with "t" would go without a limit too.
                number(id, wayPoint, key, key[0] == 't' ? std::nullopt : std::optional(MAX_OFFSET));
            }
            // Even the first way point needs a time above 0. The loop above has already made sure
            // that it is a number.
            if (!(wayPoint["time"].as<double>() > 0))
                fail(wayPoint, "time", id, "a way point's \"time\" is more than 0 seconds");
        }
    }

    // Two platforms that hang together must name each other, while the axle may be any other piece
    // of the layout with an id.
    void checkPulley(const std::string& id, const Value& pulley) const {
        onlyKeys(id, pulley, {"active", "otherPlatformID", "axleID"}, "a pulley");
        for (const char* key : {"otherPlatformID", "axleID"}) {
            // The kind is tested first because the comparisons below read the value as text.
            if (!pulley[key].isText())
                fail(pulley, pulley.has(key) ? key : "", id,
                     "a pulley needs \"" + std::string(key) + "\", an id");
            const std::string& named = pulley[key].text();
            if (named == id)
                fail(pulley, key, id, "\"" + std::string(key) + "\" names the platform itself");
            // Proves that the id exists, so that the type test below can fail only for a piece of
            // the wrong type or of none.
            if (!_pieceOf.contains(named))
                fail(pulley, key, id,
                     "\"" + std::string(key) + "\": no piece of the layout has the id \"" + named + "\"");
        }
        const std::string& other = pulley["otherPlatformID"].text();
        if (typeOf(other) != "pulleyPlatform")
            fail(pulley, "otherPlatformID", id,
                 "\"otherPlatformID\" names \"" + other + "\", which is no pulleyPlatform");
        // A partner without a pulley of its own is named when its turn comes.
        const Value partner = _record.placementOf(other)["state"]["behaviors"][PULLEY];
        // Passing over this is no gap: the partner is a pulleyPlatform, and the walk over the
        // pieces demands a pulley state of it as well.
        if (partner.isNull())
            return;
        // If A names B, B must name A. Should B name C instead, the message goes to A's
        // "otherPlatformID".
        if (partner["otherPlatformID"] != Value(id))
            fail(pulley, "otherPlatformID", id,
                 "its partner \"" + other + "\" does not name it back as its \"otherPlatformID\"");
    }

    // All three fields are optional, so an empty map is a valid state.
    void checkCheckPoint(const std::string& id, const Value& checkPoint) const {
        onlyKeys(id, checkPoint, {"active", "section", "crossed"}, "a checkpoint");
        if (checkPoint.has("crossed") && checkPoint["crossed"].kind() != Value::Kind::Flag)
            fail(checkPoint, "crossed", id,
                 "\"crossed\" is true or false, not " + checkPoint["crossed"].toString());
        // A null section, as the game stores one, is a checkpoint that announces none.
        const Value& section = checkPoint["section"];
        // The test for text comes before the search, which reads the value as text. A number
        // therefore gets the same message as an unknown name.
        if (!section.isNull() &&
            (!section.isText() || std::ranges::find(SECTIONS, section.text()) == SECTIONS.end()))
            fail(checkPoint, "section", id,
                 "\"section\" is SPRING, SUMMER, FALL, WINTER or SPACE, not " + section.toString());
    }

    const SourceFile& _layout;
    const std::vector<Piece>& _pieces;
    const std::vector<PieceRecord>& _records;
    const LevelRecord& _record;
    // Leads from an id to the index shared by `_pieces` and `_records`. It is filled in the
    // constructor and not changed after that, so every check sees all pieces, also those later in
    // the layout.
    std::unordered_map<std::string, std::size_t> _pieceOf;
};

} // namespace

// An unknown type gives an empty list instead of an error. The result views the static table and
// stays valid after the call.
std::span<const std::string_view> behaviorIDsOf(std::string_view typeID) {
    const auto found = behaviorsOfType().find(typeID);
    return found == behaviorsOfType().end() ? std::span<const std::string_view>() : found->second;
}

// Expects one record for each piece, in the same order. Returns quietly when everything fits, and
// otherwise leaves by the exception of the first fault in layout order.
void checkHandWrittenStates(const SourceFile& layout, const std::vector<Piece>& pieces,
                            const std::vector<PieceRecord>& records, const LevelRecord& record) {
    StateChecker(layout, pieces, records, record).check();
}

} // namespace levels
