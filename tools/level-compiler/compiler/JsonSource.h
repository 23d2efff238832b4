#pragma once

#include "compiler/SourceFile.h"
#include "platform/core/Value.h"

#include <unordered_map>
#include <vector>

namespace levels {

/// A hand-written JSON file whose maps and lists remember where they stand, so that a message can name
/// the line of the mistake itself. A key given twice, and text that is not UTF-8, are errors.
class JsonSource {
public:
    explicit JsonSource(const SourceFile& file);

    const SourceFile& file() const { return _file; }
    const platform::Value& root() const { return _root; }

    /// Where a map or list opens; the file's start for any other value.
    std::size_t offsetOf(const platform::Value& container) const;
    /// Where the key stands in a map; where the map opens when it has no such key.
    std::size_t offsetOf(const platform::Value& map, std::string_view key) const;
    /// Where the entry stands in a list.
    std::size_t offsetOf(const platform::Value& list, std::size_t index) const;

private:
    struct Place {
        std::size_t offset = 0;
        /// Of each key of a map, or each entry of a list, in order.
        std::vector<std::size_t> members;
    };
    friend class JsonSourceBuilder;

    const Place* placeOf(const platform::Value& container) const;

    const SourceFile& _file;
    platform::Value _root;
    /// Keyed by the storage that all copies of a map or list share.
    std::unordered_map<const void*, Place> _places;
};

} // namespace levels
