#include "compiler/LevelCompiler.h"

#include "compiler/Layout.h"
#include "compiler/Macros.h"
#include "platform/storage/Json.h"

#include <map>
#include <set>

namespace levels {
namespace {

using namespace Macros;

Value plain(Point point) {
    return ValueMap{{"x", point.x}, {"y", point.y}};
}

Value plain(const Rectangle& box) {
    return ValueMap{{"x", box.x}, {"y", box.y}, {"width", box.width}, {"height", box.height}};
}

class LevelCompiler {
public:
    LevelCompiler(const SourceFile& layout, const SourceFile& record)
        : _layout(layout), _record(record), _pieces(readLayout(layout)) {}

    ValueArray compile() {
        readHandWritten();
        for (const Piece& piece : _pieces)
            _records.push_back(recordOf(piece));
        checkHandWrittenIDs();
        groupRecords();
        checkUniqueIDs();

        ValueArray placements;
        for (std::size_t index = 0; index < _pieces.size(); ++index)
            placements.push_back(placementOf(_pieces[index], _records[index]));
        return placements;
    }

private:
    void readHandWritten() {
        try {
            _handWritten = getLevelObjectExpressions(parseJson(_record.text));
        } catch (const Error& error) {
            throw Error(_record.path.string() + ": " + error.what());
        }
    }

    Value handWritten(const std::optional<std::string>& id) const {
        return id ? getObjectExpressionByID(*id, _handWritten) : Value();
    }

    [[noreturn]] void failAtHandWritten(const std::string& id, const std::string& message) const {
        const std::string quoted = '"' + id + '"';
        _record.fail(std::min(_record.text.rfind("\"id\": " + quoted), _record.text.rfind(quoted)),
                     quoted + ": " + message);
    }

    PieceRecord recordOf(const Piece& piece) const {
        PieceRecord record{.id = getObjectID(piece.name), .typeID = getObjectTypeID(piece.graphicID)};
        const ObjectCompileData& type =
            *getObjectCompileData(record.typeID ? *record.typeID : LevelCompileData::graphicObjectTypeID);
        record.bounds = getObjectBounds(piece.position.x, piece.position.y, piece.scale.x, piece.scale.y,
                                        piece.rotation, type.bounds);
        record.isStatic = type.isStatic;
        record.groupObjects = groupObjectsOf(handWritten(record.id));
        return record;
    }

    std::vector<std::string> groupObjectsOf(const Value& placement) const {
        try {
            return getObjectExpressionGroupObjects(placement);
        } catch (const Error& error) {
            failAtHandWritten(placement["id"].toString(), error.what());
        }
    }

    void checkHandWrittenIDs() const {
        std::set<std::string> seen;
        for (const Value& placement : _handWritten) {
            const std::string id = placement["id"].toString();
            if (!seen.insert(id).second)
                failAtHandWritten(id, "duplicate id");

            std::vector<std::string> named = groupObjectsOf(placement);
            named.push_back(id);
            for (const std::string& name : named) {
                if (std::ranges::none_of(_records,
                                         [&](const PieceRecord& record) { return record.id == name; }))
                    failAtHandWritten(name, "no piece of the layout has this id");
            }
        }
    }

    void groupRecords() {
        // The streaming creates the player before everything else, so she belongs to no group.
        std::vector<PieceRecord*> candidates;
        for (PieceRecord& record : _records) {
            if (record.typeID != "player")
                candidates.push_back(&record);
        }

        int generatedIDs = 0;
        for (const GroupRecord& group :
             getLevelObjectGroups(candidates, LevelCompileData::graphicObjectTypeID)) {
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

    void checkUniqueIDs() const {
        std::set<std::string> seen;
        for (std::size_t index = 0; index < _records.size(); ++index) {
            if (const auto& id = _records[index].id; id && !seen.insert(*id).second)
                _layout.fail(_pieces[index].offset, '"' + *id + "\": duplicate id");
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

        const Value written = handWritten(record.id);
        try {
            return ValueMap{
                {"id", record.id},
                {"typeID", record.typeID ? *record.typeID : LevelCompileData::graphicObjectTypeID},
                {"state", mergeObjectStateFields(state, written["state"])},
                {"metaData", mergeObjectMetaDataFields(metaData, written["metaData"])}};
        } catch (const Error& error) {
            failAtHandWritten(piece.name, error.what());
        }
    }

    const SourceFile& _layout;
    const SourceFile& _record;
    const std::vector<Piece> _pieces;
    ValueArray _handWritten;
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
