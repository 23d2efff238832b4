#pragma once

#include "compiler/JsonSource.h"

#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace levels {

/// A level's hand-written record: `{"id": …, "objects": [{"id": …, "state": …, "metaData": …}, …]}`.
/// Its form is checked on reading, so that nothing in it can be passed over without a word.
class LevelRecord {
public:
    explicit LevelRecord(const SourceFile& file);

    const platform::ValueArray& placements() const { return _placements; }
    /// Null when no placement has the id.
    platform::Value placementOf(std::string_view id) const;
    /// Whether a placement has the id, lists it in its group or names it in a behaviour's state.
    bool namesPiece(std::string_view id) const { return _named.contains(std::string(id)); }
    /// Where the placement for the id names it.
    std::size_t offsetOf(std::string_view id) const;
    const JsonSource& json() const { return _json; }

    /// Stops at the first key of the map that is not one of `known`, with `prefix` before the message.
    void requireKeys(const platform::Value& map, std::initializer_list<std::string_view> known,
                     const std::string& what, const std::string& prefix = "") const;
    /// Stops at the key of a map, or at the map when it lacks the key, with "file:line: message".
    [[noreturn]] void fail(const platform::Value& map, std::string_view key,
                           const std::string& message) const;
    /// Stops at an entry of a list.
    [[noreturn]] void fail(const platform::Value& list, std::size_t index, const std::string& message) const;

private:
    void checkPlacement(const platform::Value& objects, std::size_t index);
    void nameIDs(const platform::Value& placement);

    JsonSource _json;
    platform::ValueArray _placements;
    std::unordered_map<std::string, std::size_t> _byID;
    std::unordered_set<std::string> _named;
};

} // namespace levels
