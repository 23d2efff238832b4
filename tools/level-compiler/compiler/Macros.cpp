/*
 * Turns the raw fields and hand-written records of a level into the values its placements are made
 * of, and sorts its pieces into groups. Field decoding yields positions and scales, from which the
 * bounding boxes follow. Grouping floods outward from each remaining record over those boxes and
 * the hand-written pairs, so boxes and ids must be filled in first. Merging then joins generated
 * fields with hand-written ones. State is held only by the pool that one grouping call builds for
 * itself.
 */
#include "compiler/Macros.h"

#include "compiler/BoxIndex.h"
#include "platform/core/Numbers.h"

#include <algorithm>
#include <unordered_map>

namespace levels::Macros {
namespace {

// Reads the low `width` bits as two's complement: 0b1111 with width 4 is 15 - 16 = -1. The
// subtraction is done in double, so a 32-bit field neither wraps nor needs a shift by 32. Width 0
// skips the sign test, which would otherwise shift by -1. Bits above `width` must be clear, since
// they are not masked off.
double signedField(std::uint32_t field, int width) {
    const bool isNegative = width > 0 && (field >> (width - 1) & 1) != 0;
    return isNegative ? field - std::ldexp(1.0, width) : field;
}

bool lists(const PieceRecord& record, const std::string& id) {
    return std::ranges::find(record.groupObjects, id) != record.groupObjects.end();
}

/// The pool of the flooding: the records in layout order, each either still there or taken into a group.
/// An index of their boxes and of their hand-written pairs finds the candidates of a member without a
/// walk over the whole pool, which would take minutes for a large layout.
class Pool {
public:
    // The pool views the caller's list of pointers without copying it, so that list must stay
    // unchanged while the pool is in use. Positions in it serve as keys in the box index and in
    // both id maps alike.
    explicit Pool(std::span<PieceRecord* const> records) : _records(records), _boxes(boxesOf(records)) {
        for (std::size_t index = 0; index < records.size(); ++index) {
            if (const auto& id = records[index]->id) {
                _withID[*id].push_back(index);
                for (const std::string& listed : records[index]->groupObjects)
                    _listing[listed].push_back(index);
            }
        }
    }

    /// Moves everything that belongs with the seed out of the pool, in the order of a walk over the pool
    /// for each member in turn. The seed itself stays there.
    std::vector<PieceRecord*> flood(std::size_t seed) {
        // Grows while the loop below walks it, hence the walk by index: each new member gets its
        // own search for neighbours.
        std::vector<std::size_t> members{seed};
        // Only the seed's hand-written pairs are followed. The members found later bring in just
        // their neighbours, because the candidates are cleared after each round.
        std::vector<std::size_t> candidates = pairedWith(seed);
        for (std::size_t index = 0; index < members.size(); ++index) {
            const PieceRecord& member = *_records[members[index]];
            // The index query narrows the search, and the exact test then drops boxes that are
            // near only diagonally.
            _boxes.query(member.bounds, MAX_ADJACENT_OBJECT_DISTANCE, [&](std::size_t candidate) {
                if (objectsAreAdjacent(member.bounds, _records[candidate]->bounds))
                    candidates.push_back(candidate);
            });
            // Sorting restores layout order, which the order of the query's results need not
            // follow. A piece that is both paired and adjacent appears twice here and would
            // otherwise join the group twice.
            std::ranges::sort(candidates);
            const auto [last, end] = std::ranges::unique(candidates);
            candidates.erase(last, end);
            for (const std::size_t candidate : candidates) {
                // The seed is still in the pool and so can turn up as its own neighbour, yet it is
                // already the first member.
                if (candidate != seed) {
                    members.push_back(candidate);
                    // Taking the piece out at once keeps later members from claiming it again, and
                    // makes `holds` false for it when the outer loop arrives there.
                    _boxes.remove(candidate);
                }
            }
            candidates.clear();
        }

        std::vector<PieceRecord*> records;
        for (const std::size_t member : members)
            records.push_back(_records[member]);
        return records;
    }

private:
    static BoxIndex boxesOf(std::span<PieceRecord* const> records) {
        std::vector<Rectangle> boxes;
        for (const PieceRecord* record : records)
            boxes.push_back(record->bounds);
        return BoxIndex(boxes);
    }

    /// Those still in the pool that the seed lists, or that list the seed.
    std::vector<std::size_t> pairedWith(std::size_t seed) {
        // May hold the same record twice, when both pieces list each other; the flood removes such
        // repeats.
        std::vector<std::size_t> paired;
        const PieceRecord& record = *_records[seed];
        if (!record.id)
            return paired;
        const auto add = [&](const std::vector<std::size_t>& found) {
            for (const std::size_t candidate : found) {
                // The maps keep their entries when a piece is taken, so each hit is checked
                // against the boxes still in the pool.
                if (_boxes.contains(candidate) && objectsAreGrouped(record, *_records[candidate]))
                    paired.push_back(candidate);
            }
        };
        for (const std::string& listed : record.groupObjects) {
            if (const auto found = _withID.find(listed); found != _withID.end())
                add(found->second);
        }
        if (const auto found = _listing.find(*record.id); found != _listing.end())
            add(found->second);
        return paired;
    }

public:
    bool holds(std::size_t index) const { return _boxes.contains(index); }

private:
    std::span<PieceRecord* const> _records;
    BoxIndex _boxes;
    std::unordered_map<std::string, std::vector<std::size_t>> _withID;
    /// The records that list an id.
    std::unordered_map<std::string, std::vector<std::size_t>> _listing;
};

} // namespace

std::optional<std::string> getObjectTypeID(std::string_view graphicID) {
    const auto& table = LevelCompileData::objectsCompileData();
    const auto found = std::ranges::find(table, graphicID, &ObjectCompileData::graphicID);
    return found == table.end() ? std::nullopt : std::optional(found->typeID);
}

const ObjectCompileData* getObjectCompileData(std::string_view typeID) {
    const auto& table = LevelCompileData::objectsCompileData();
    const auto found = std::ranges::find(table, typeID, &ObjectCompileData::typeID);
    return found == table.end() ? nullptr : &*found;
}

std::optional<std::string> getObjectID(std::string_view instanceName) {
    // The prefix alone decides for the old editor's names, so "instance12" and "instanceDoor" both
    // give none, as does "use215".
    if (instanceName.empty() || instanceName.starts_with("instance") || isInkscapeName(instanceName))
        return std::nullopt;
    return std::string(instanceName);
}

bool isInkscapeName(std::string_view instanceName) {
    if (!instanceName.starts_with("use"))
        return false;
    std::string_view rest = instanceName.substr(3);
    for (;;) {
        // Without a non-digit the search gives npos, which is cut to the length so that it can be
        // compared with the end. For "use215-3" the first round finds 3 digits in "215-3" and
        // drops 4 characters; the second finds "3" alone and ends with true. "use" and "use215-"
        // leave an empty rest and are no such names.
        const std::size_t digits = std::min(rest.find_first_not_of("0123456789"), rest.size());
        if (digits == 0)
            return false;
        if (digits == rest.size())
            return true;
        if (rest[digits] != '-')
            return false;
        rest.remove_prefix(digits + 1);
    }
}

std::string createObjectID(const std::optional<std::string>& typeID, int number) {
    // A piece without a type takes the graphic type's id as its prefix; type "log" and number 7
    // give "log_7".
    return typeID.value_or(std::string(LevelCompileData::graphicObjectTypeID)) + "_" + std::to_string(number);
}

double parseFloatFixed(std::uint32_t field, int width) {
    // The width decides the sign: 0x18000 is 98304, which gives 1.5 with 18 bits, but (98304 -
    // 131072) / 65536 = -0.5 with 17.
    return signedField(field, width) / 65536;
}

double parseFloatBits(std::uint32_t field, int width) {
    // An 8-bit 0xEC is 236 - 256 = -20, so -1. Dividing by 20 instead would not be the same to the
    // last digit: 3 * 0.05 is 0.15000000000000002, while 3 / 20 is 0.15.
    return signedField(field, width) * 0.05;
}

Rectangle getObjectBounds(double x, double y, double scaleX, double scaleY, double rotation,
                          const std::optional<Rectangle>& typeBounds) {
    if (!typeBounds)
        return {x, y, 0, 0};
    const auto scaled = [&](const Rectangle& box) {
        // A box with x 2 and width 10, scaled by -1, first becomes x -2 and width -10, and is then
        // set right to x -12 and width 10.
        Rectangle result{scaleX * box.x, scaleY * box.y, scaleX * box.width, scaleY * box.height};
        // A mirror turns the box over its origin; its far edge becomes its near one, to the last digit.
        if (result.width < 0)
            result = {result.x + result.width, result.y, -result.width, result.height};
        if (result.height < 0)
            result = {result.x, result.y + result.height, result.width, -result.height};
        return result;
    };
    // The game turns a piece first and then scales it along the level's axes. Where scaling first draws the
    // same (even scales, no turn, a half turn), the box is scaled, then turned, as it always was: the
    // levels' boxes, and so their groups, stay the same to the last digit. Elsewhere, as for a mirror or an
    // uneven scale with a quarter turn, only turning first covers what the game draws.
    if (scaleX == scaleY || rotation == 0 || std::remainder(rotation, PI) == 0)
        return (rotation == 0 ? scaled(*typeBounds) : rotateBounds(scaled(*typeBounds), rotation))
            .translated({x, y});
    // With scales 2 and 1 and a quarter turn, a box of 10 by 4 turns into 4 by 10 and then scales
    // to 8 by 10. Scaling first would give 4 by 20.
    return scaled(rotateBounds(*typeBounds, rotation)).translated({x, y});
}

// Returns the upright box around the turned one, so a 10 by 10 box turned by 45 degrees comes back
// about 14.14 wide. A corner goes to (x cos - y sin, x sin + y cos). As x and y vary
// independently, the least sum is the sum of the least terms.
Rectangle rotateBounds(const Rectangle& bounds, double angle) {
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    // The sign of the sine or cosine decides which edge gives the smaller term, hence the minmax.
    // The inner braces matter: that form returns values, while two plain arguments would return
    // references to temporaries already gone.
    const auto [xOfXMin, xOfXMax] = std::minmax({bounds.left() * cosine, bounds.right() * cosine});
    const auto [xOfYMin, xOfYMax] = std::minmax({-bounds.top() * sine, -bounds.bottom() * sine});
    const auto [yOfXMin, yOfXMax] = std::minmax({bounds.left() * sine, bounds.right() * sine});
    const auto [yOfYMin, yOfYMax] = std::minmax({bounds.top() * cosine, bounds.bottom() * cosine});
    return Rectangle::fromEdges(xOfXMin + xOfYMin, yOfXMin + yOfYMin, xOfXMax + xOfYMax, yOfXMax + yOfYMax);
}

std::optional<Rectangle> combineBounds(const std::optional<Rectangle>& a, const std::optional<Rectangle>& b) {
    // An empty box is neutral, which lets a caller start from none and add boxes one by one.
    if (!a || !b)
        return a ? a : b;
    return Rectangle::fromEdges(std::min(a->left(), b->left()), std::min(a->top(), b->top()),
                                std::max(a->right(), b->right()), std::max(a->bottom(), b->bottom()));
}

// Both limits are inclusive. Boxes in one row with a gap of 4 or exactly 5 are adjacent; with a
// gap of 4 on both axes they are not, since one axis must meet with no gap at all.
bool objectsAreAdjacent(const Rectangle& a, const Rectangle& b) {
    const auto closeInX = [&](double gap) {
        return a.left() <= b.right() + gap && a.right() >= b.left() - gap;
    };
    const auto closeInY = [&](double gap) {
        return a.top() <= b.bottom() + gap && a.bottom() >= b.top() - gap;
    };
    return (closeInX(0) && closeInY(MAX_ADJACENT_OBJECT_DISTANCE)) ||
           (closeInY(0) && closeInX(MAX_ADJACENT_OBJECT_DISTANCE));
}

bool objectsAreGrouped(const PieceRecord& a, const PieceRecord& b) {
    // One side listing the other is enough, but both need an id.
    return a.id && b.id && (lists(a, *b.id) || lists(b, *a.id));
}

bool allObjectsStatic(std::span<PieceRecord* const> records) {
    return std::ranges::all_of(records, &PieceRecord::isStatic);
}

std::vector<GroupRecord> getLevelObjectGroups(std::vector<PieceRecord*> records,
                                              std::string_view graphicTypeID) {
    // Must come before the pool is built, which views this list. A record with no type never
    // equals the graphic type and stays in.
    std::erase_if(records, [&](const PieceRecord* record) { return record->typeID == graphicTypeID; });

    std::vector<GroupRecord> groups;
    Pool pool(records);
    for (std::size_t index = 0; index < records.size(); ++index) {
        if (!pool.holds(index))
            continue;
        PieceRecord* seed = records[index];
        // The members leave the pool even if the group is dropped below, so they do not become
        // seeds themselves.
        std::vector<PieceRecord*> members = pool.flood(index);
        const bool isPaired = std::ranges::any_of(
            members, [&](const PieceRecord* member) { return objectsAreGrouped(*seed, *member); });
        // Tested before the size, so 33 touching fixed pieces are dropped quietly, while 33 with
        // one loose piece among them throw.
        if (members.size() < 2 || (!isPaired && allObjectsStatic(members)))
            continue;
        if (members.size() > MAX_GROUP_SIZE)
            throw GroupTooLarge(seed);

        std::optional<Rectangle> bounds;
        for (const PieceRecord* member : members)
            bounds = combineBounds(bounds, member->bounds);
        groups.push_back({bounds.value_or(Rectangle{}), std::move(members)});
    }
    return groups;
}

ValueArray getLevelObjectExpressions(const Value& level) {
    if (!level.isMap())
        throw Error("Unknown level expression type");
    // Without this list every hand-written state would be lost without a word.
    if (!level["objects"].isArray())
        throw Error("a level record lists its placements under \"objects\"");
    return level["objects"].array();
}

Value getObjectExpressionByID(std::string_view id, const ValueArray& placements) {
    // The first placement wins if several share the id.
    const auto found =
        std::ranges::find_if(placements, [&](const Value& placement) { return placement["id"] == id; });
    return found == placements.end() ? Value() : *found;
}

std::vector<std::string> getObjectExpressionGroupObjects(const Value& placement) {
    std::vector<std::string> ids;
    for (const Value& entry : placement["metaData"].get("groupObjects", ValueArray())) {
        if (!entry.isText())
            throw Error("\"groupObjects\" lists ids, and " + entry.toString() + " is none");
        ids.push_back(entry.text());
    }
    return ids;
}

Value mergeObjectStateFields(ValueMap generated, const Value& handWritten) {
    if (handWritten.isNull())
        return generated;
    for (const auto& [key, value] : handWritten.map()) {
        // A clash stops here, whereas the metadata merge below quietly keeps the generated value.
        if (generated.find(key))
            throw Error("the state's \"" + key + "\" comes from the layout");
        generated.set(key, value);
    }
    return generated;
}

Value mergeObjectMetaDataFields(ValueMap generated, const Value& handWritten) {
    if (handWritten.isNull())
        return generated;
    for (const auto& [key, value] : handWritten.map()) {
        if (!generated.find(key))
            generated.set(key, value);
    }
    return generated;
}

std::string createFloatExpression(double number) {
    const std::string text = numberText(number);
    // "3" becomes "3.0", while a text with a point or an exponent already reads as a real number
    // and is left alone.
    return text.find_first_of(".e") == std::string::npos ? text + ".0" : text;
}

std::string createFloatExpression2(double number) {
    const std::string text = numberText(number);
    // Only a point marks the number as not whole, so a text with an exponent but no point passes
    // unchanged.
    return text.find('.') == std::string::npos ? text : createFloatExpression(number);
}

} // namespace levels::Macros
