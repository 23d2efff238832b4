#include "compiler/LevelCompiler.h"

#include "compiler/BoxIndex.h"
#include "compiler/Layout.h"
#include "compiler/LevelRecord.h"
#include "compiler/Macros.h"
#include "compiler/States.h"
#include "platform/core/Numbers.h"
#include "platform/storage/Json.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <unordered_map>
#include <utility>

namespace levels {
namespace {

using namespace Macros;

/// How many characters must be added, removed or changed to make one text the other.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = std::exchange(row[0], i);
        for (std::size_t j = 1; j <= b.size(); ++j)
            diagonal = std::exchange(
                row[j], std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)}));
    }
    return row[b.size()];
}

/// As tall as the view at the game's design size, which a section of the climb fills: the shipped climb
/// bridges no gap wider than 560 px, and a paste lands thousands of pixels from the climb.
constexpr double MAX_GAP = 700;

/// How far apart two boxes lie on the level's axes, 0 where they meet. A mirrored box counts as the area
/// between its edges.
double gapBetween(const Rectangle& a, const Rectangle& b) {
    const auto span = [](double start, double length) {
        return std::pair{std::min(start, start + length), std::max(start, start + length)};
    };
    const auto [aLeft, aRight] = span(a.x, a.width);
    const auto [aTop, aBottom] = span(a.y, a.height);
    const auto [bLeft, bRight] = span(b.x, b.width);
    const auto [bTop, bBottom] = span(b.y, b.height);
    return std::max({0.0, bLeft - aRight, aLeft - bRight, bTop - aBottom, aTop - bBottom});
}

Value plain(Point point) {
    return ValueMap{{"x", point.x}, {"y", point.y}};
}

Value plain(const Rectangle& box) {
    return ValueMap{{"x", box.x}, {"y", box.y}, {"width", box.width}, {"height", box.height}};
}

class LevelCompiler {
public:
    LevelCompiler(const SourceFile& layout, const SourceFile& record)
        : _layout(layout), _pieces(readLayout(layout)), _record(record),
          _recordName(record.path.filename().string()) {}

    ValueArray compile() {
        checkLayoutIDs();
        checkPlayer();
        for (const Piece& piece : _pieces)
            _records.push_back(recordOf(piece));
        // After the record's ids, whose refusal says why a save as Optimized SVG has stripped them all.
        checkHandWrittenIDs();
        checkCheckPoints();
        checkHandWrittenStates(_layout, _pieces, _records, _record);
        groupRecords();
        checkGeneratedIDs();
        checkNearTheClimb();

        ValueArray placements;
        for (std::size_t index = 0; index < _pieces.size(); ++index)
            placements.push_back(placementOf(_pieces[index], _records[index]));
        return placements;
    }

private:
    Value handWritten(const std::optional<std::string>& id) const {
        return id ? _record.placementOf(*id) : Value();
    }

    std::size_t lineOf(std::size_t piece) const { return _layout.lineOf(_pieces[piece].offset); }

    /// The piece's own id, before grouping gives it any. A name that Inkscape made up counts once the
    /// record names it, so that an author may use the name that a piece already has.
    std::optional<std::string> idOf(const Piece& piece) const {
        if (isInkscapeName(piece.name) && _record.namesPiece(piece.name))
            return piece.name;
        return getObjectID(piece.name);
    }

    /// A paste gives a copy the id of its original and "-" and a number where the original is in the file,
    /// and puts the copy at the page's top-left corner, away from where it was copied or put.
    void checkPastedPieces() const {
        std::unordered_map<std::string_view, std::size_t> named;
        for (std::size_t index = 0; index < _pieces.size(); ++index)
            named.try_emplace(_pieces[index].name, index);
        for (const Piece& piece : _pieces) {
            const std::string_view name = piece.name;
            const auto dash = name.rfind('-');
            if (dash == std::string_view::npos || dash + 1 == name.size() ||
                name.find_first_not_of("0123456789", dash + 1) != std::string_view::npos)
                continue;
            const auto original = named.find(name.substr(0, dash));
            if (original == named.end() || original->first.empty())
                continue;
            _layout.fail(piece.offset,
                         '"' + piece.name + "\" is the id that Inkscape gives a pasted copy of \"" +
                             std::string(original->first) + "\" (line " +
                             std::to_string(lineOf(original->second)) +
                             "), and a paste (Ctrl+V, Edit > Paste In Place, or from another drawing) puts "
                             "a piece at the page's top-left corner, not where it is shown: delete it, and "
                             "copy a piece with Edit > Duplicate (Ctrl+D), then move the copy; or, where it "
                             "has been moved to its place since, give it an id of its own");
        }
    }

    void checkLayoutIDs() {
        checkPastedPieces();
        for (std::size_t index = 0; index < _pieces.size(); ++index) {
            const auto id = idOf(_pieces[index]);
            if (!id)
                continue;
            if (const auto [first, isNew] = _pieceOf.try_emplace(*id, index); !isNew) {
                _layout.fail(_pieces[index].offset, '"' + *id + "\": duplicate id, also at line " +
                                                        std::to_string(lineOf(first->second)));
            }
        }
    }

    /// The game saves at a checkpoint under its id, so one without an id would save nothing, and a death
    /// after it would lead back to the one before.
    void checkCheckPoints() const {
        for (const Piece& piece : _pieces) {
            const auto typeID = getObjectTypeID(piece.graphicID);
            if (!typeID || !typeID->starts_with("checkPoint") || idOf(piece))
                continue;
            const std::string why =
                piece.name.empty()
                    ? ""
                    : " (\"" + piece.name + "\" is a drawing program's own name, which gives none)";
            _layout.fail(
                piece.offset,
                "a checkpoint saves the game under its id, and this one has none" + why +
                    ": give it an id of its own (in Inkscape, Object > Object Properties, field \"ID\", "
                    "then \"Set\"), which is all that it needs; a section under that id in " +
                    _recordName +
                    ", as {\"id\": \"ID\", \"state\": {\"behaviors\": {\"checkPoint\": "
                    "{\"section\": \"SPRING\"}}}}, also has it tell the music which season she is in, as "
                    "every checkpoint of the shipped levels does");
        }
    }

    /// The game follows the first player it finds, and cannot start without one.
    void checkPlayer() const {
        std::optional<std::size_t> player;
        for (std::size_t index = 0; index < _pieces.size(); ++index) {
            if (getObjectTypeID(_pieces[index].graphicID) != "player")
                continue;
            if (player) {
                _layout.fail(_pieces[index].offset,
                             "a second player, and a level has one: the first is at line " +
                                 std::to_string(lineOf(*player)));
            }
            player = index;
        }
        if (!player)
            _layout.fail(0, "no player: a level needs one piece that shows Player.svg");
    }

    PieceRecord recordOf(const Piece& piece) const {
        PieceRecord record{.id = idOf(piece), .typeID = getObjectTypeID(piece.graphicID)};
        const ObjectCompileData& type =
            *getObjectCompileData(record.typeID ? *record.typeID : LevelCompileData::graphicObjectTypeID);
        record.bounds = getObjectBounds(piece.position.x, piece.position.y, piece.scale.x, piece.scale.y,
                                        piece.rotation, type.bounds);
        record.isStatic = type.isStatic;
        record.groupObjects = getObjectExpressionGroupObjects(handWritten(record.id));
        return record;
    }

    /// Every id that the record names must be a piece's.
    void checkHandWrittenIDs() const {
        for (const Value& placement : _record.placements()) {
            requirePiece(placement["id"].text(), placement, "id");
            const Value& listed = placement["metaData"]["groupObjects"];
            if (!listed.isArray())
                continue;
            for (std::size_t index = 0; index < listed.array().size(); ++index) {
                if (const std::string& name = listed.array()[index].text(); !_pieceOf.contains(name))
                    _record.fail(listed, index, '"' + name + "\": " + whyNoPiece(name));
            }
        }
    }

    void requirePiece(const std::string& id, const Value& map, std::string_view key) const {
        if (!_pieceOf.contains(id))
            _record.fail(map, key, '"' + id + "\": " + whyNoPiece(id));
    }

    std::string whyNoPiece(const std::string& id) const {
        const auto named = std::ranges::find(_pieces, id, &Piece::name);
        if (named == _pieces.end()) {
            const auto labelled = std::ranges::find(_pieces, id, &Piece::label);
            if (labelled == _pieces.end())
                return "no piece of the layout has this id" + nearestID(id) + whyNoPieces();
            return "no piece of the layout has this id, but the piece at " +
                   _layout.path.filename().string() + ":" + std::to_string(_layout.lineOf(labelled->offset)) +
                   " is labelled so, which is only its name in Inkscape's Objects panel: give it this id "
                   "(Object > Object Properties, \"ID\")";
        }
        return "the piece at " + _layout.path.filename().string() + ":" +
               std::to_string(_layout.lineOf(named->offset)) +
               " has this name, but a name that begins with \"instance\" is a drawing program's own and "
               "gives a piece no id: rename it";
    }

    /// The id of the layout nearest to one that no piece has, as a message gives it; empty for none near.
    /// Inkscape's Object Properties saves an id with only letters, digits, ".", "-", "_" and ":", and "_"
    /// for every other byte, while its field goes on showing what was typed.
    std::string nearestID(const std::string& id) const {
        std::string saved = id;
        for (char& c : saved) {
            if (!std::isalnum(static_cast<unsigned char>(c)) &&
                std::string_view(".-_:").find(c) == std::string_view::npos)
                c = '_';
        }
        const auto at = [&](std::size_t piece) {
            return _layout.path.filename().string() + ":" + std::to_string(lineOf(piece));
        };
        if (const auto found = _pieceOf.find(saved); found != _pieceOf.end() && saved != id)
            return ", but the piece at " + at(found->second) + " has \"" + saved +
                   "\", which is what Inkscape saves of it: an id keeps only letters a to z, digits, \".\", "
                   "\"-\", \"_\" and \":\", and Inkscape writes \"_\" for each other character (two for an "
                   "accented letter) though Object Properties goes on showing what was typed: write \"" +
                   saved + "\" here";
        std::optional<std::size_t> nearest;
        std::size_t least = std::max<std::size_t>(2, id.size() / 3) + 1;
        for (std::size_t index = 0; index < _pieces.size(); ++index) {
            const auto own = idOf(_pieces[index]);
            if (!own)
                continue;
            if (const std::size_t distance = editDistance(id, *own); distance < least) {
                least = distance;
                nearest = index;
            }
        }
        return nearest ? "; the nearest id of the layout is \"" + *idOf(_pieces[*nearest]) +
                             "\", of the piece at " + at(*nearest)
                       : "";
    }

    /// Inkscape's "Optimized SVG" strips every id that ends with a digit, such as "checkPoint1", and with it
    /// Inkscape's own namespace; it also rounds positions to five digits, so that pieces move.
    std::string whyNoPieces() const {
        const auto missing = std::ranges::count_if(_record.placements(), [&](const Value& placement) {
            return !_pieceOf.contains(placement["id"].text());
        });
        if (missing < 2 ||
            _layout.text.find("http://www.inkscape.org/namespaces/inkscape") != std::string::npos)
            return "";
        const std::string others =
            missing == 2 ? ", nor has another id that the record names"
                         : ", nor have " + std::to_string(missing - 1) + " other ids that the record names";
        return others +
               ", and the layout holds none of Inkscape's own data, as after a save as Optimized SVG, which "
               "strips ids and rounds where pieces stand: save it as Inkscape SVG or Plain SVG instead "
               "(File > Save As), which keep both";
    }

    void groupRecords() {
        // The streaming creates the player before everything else, so she belongs to no group.
        std::vector<PieceRecord*> candidates;
        for (PieceRecord& record : _records) {
            if (record.typeID != "player")
                candidates.push_back(&record);
        }

        std::vector<GroupRecord> groups;
        try {
            groups = getLevelObjectGroups(candidates, LevelCompileData::graphicObjectTypeID);
        } catch (const GroupTooLarge& error) {
            _layout.fail(_pieces[static_cast<std::size_t>(error.seed - _records.data())].offset,
                         error.what());
        }
        int generatedIDs = 0;
        for (const GroupRecord& group : groups) {
            ValueArray ids;
            for (PieceRecord* member : group.objects) {
                if (!member->id)
                    member->id = createObjectID(member->typeID, generatedIDs++);
                ids.emplace_back(member->id);
            }
            for (const PieceRecord* member : group.objects)
                _groupFields[member] = {{"groupObjects", ids}, {"groupBounds", plain(group.bounds)}};
        }
    }

    /// The ids made for grouped pieces may be one that a piece has already.
    void checkGeneratedIDs() const {
        for (std::size_t index = 0; index < _records.size(); ++index) {
            const auto& id = _records[index].id;
            if (!id || idOf(_pieces[index]))
                continue;
            if (const auto named = _pieceOf.find(*id); named != _pieceOf.end()) {
                _layout.fail(
                    _pieces[named->second].offset,
                    '"' + *id + "\": duplicate id: the grouped piece at line " +
                        std::to_string(lineOf(index)) +
                        " is given it too, as ids of this form are made for grouped pieces: give "
                        "that piece an id of its own, such as its type and a number that no piece has");
            }
        }
    }

    /// The climb runs from where she starts, and from where the ending takes her, no piece of it more than a
    /// section from the next. A piece pasted from another drawing keeps its id and lands at the page's
    /// top-left corner, with whatever was pasted beside it, far from where it was meant to stand.
    void checkNearTheClimb() const {
        std::vector<Rectangle> boxes;
        std::vector<std::size_t> climb;
        for (std::size_t index = 0; index < _records.size(); ++index) {
            boxes.push_back(_records[index].bounds);
            if (_records[index].typeID == "player" || _records[index].typeID == "endAnimation")
                climb.push_back(index);
        }
        BoxIndex apart(boxes);
        for (const std::size_t start : climb)
            apart.remove(start);
        for (std::size_t next = 0; next < climb.size(); ++next) {
            apart.query(boxes[climb[next]], MAX_GAP, [&](std::size_t near) {
                if (apart.contains(near)) {
                    apart.remove(near);
                    climb.push_back(near);
                }
            });
        }
        for (std::size_t piece = 0; piece < boxes.size(); ++piece) {
            if (!apart.contains(piece))
                continue;
            double gap = INFINITY;
            for (const std::size_t near : climb)
                gap = std::min(gap, gapBetween(boxes[piece], boxes[near]));
            _layout.fail(
                _pieces[piece].offset,
                "this piece stands " + numberText(std::floor(gap)) +
                    " px from the climb, farther than a section of it (" + numberText(MAX_GAP) +
                    " px), as a piece pasted from another drawing does, which Inkscape puts at the page's "
                    "top-left corner and shows only once the file is opened again: delete it, and copy a "
                    "piece with Edit > Duplicate (Ctrl+D), then move the copy; or move this one to where it "
                    "belongs");
        }
    }

    Value placementOf(const Piece& piece, const PieceRecord& record) {
        ValueMap state{{"position", plain(piece.position)}};
        if (piece.rotation != 0)
            state.set("rotation", piece.rotation);
        if (piece.scale != Point{1, 1})
            state.set("scale", plain(piece.scale));
        if (!record.typeID)
            state.set("behaviors", ValueMap{{"graphic", ValueMap{{"graphic", piece.graphicID}}}});

        ValueMap metaData{{"bounds", plain(record.bounds)}};
        for (const auto& [key, value] : _groupFields[&record])
            metaData.set(key, value);

        const Value written = handWritten(idOf(piece));
        try {
            return ValueMap{
                {"id", record.id},
                {"typeID", record.typeID ? *record.typeID : LevelCompileData::graphicObjectTypeID},
                {"state", mergeObjectStateFields(state, written["state"])},
                {"metaData", mergeObjectMetaDataFields(metaData, written["metaData"])}};
        } catch (const Error& error) {
            _record.fail(written, "state", '"' + piece.name + "\": " + error.what());
        }
    }

    const SourceFile& _layout;
    const std::vector<Piece> _pieces;
    const LevelRecord _record;
    const std::string _recordName;
    /// The pieces with a name of their own, before any is grouped.
    std::unordered_map<std::string, std::size_t> _pieceOf;
    /// One for each piece.
    std::vector<PieceRecord> _records;
    std::map<const PieceRecord*, ValueMap> _groupFields;
};

std::string literal(const Value& value) {
    std::string members;
    const auto add = [&](const std::string& member) { members += (members.empty() ? "" : ",") + member; };
    if (value.isArray()) {
        for (const Value& item : value.array())
            add(literal(item));
        return "[" + members + "]";
    }
    if (value.isMap()) {
        for (const auto& [key, item] : value.map())
            add(literal(key) + ":" + literal(item));
        return "{" + members + "}";
    }
    return value.isNumber() ? createFloatExpression2(value.as<double>()) : toJson(value);
}

} // namespace

ValueArray compileLevel(const SourceFile& layout, const SourceFile& record) {
    return LevelCompiler(layout, record).compile();
}

std::string placementListText(const ValueArray& placements) {
    std::string text = "[";
    for (const Value& placement : placements)
        text += (&placement == placements.data() ? "\n" : ",\n") + literal(placement);
    return text + "\n]\n";
}

} // namespace levels
