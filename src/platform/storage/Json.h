#pragma once

#include "platform/core/Value.h"

namespace platform {

/// How deep arrays and maps may nest, in reading and in writing.
inline constexpr int MAX_JSON_DEPTH = 64;
/// How many keys one map may have, likewise. Keys are searched one by one, so far more would take minutes.
inline constexpr std::size_t MAX_JSON_KEYS = 4096;

/// Reads any bytes safely: whatever is not one JSON value is an `Error`. Of a key that one map has twice, the
/// last value counts.
Value parseJson(std::string_view text);

/// What a reader that must hold to a budget learns of a text.
struct JsonReading {
    Value value;
    /// The first key found twice in one map, whose last value counts.
    std::optional<std::string> repeatedKey;
};

/// As `parseJson`, but a text whose values would take more than about `memoryLimit` bytes is an `Error`,
/// raised before they do. Small values cost far more than their text: an empty map costs some 150 bytes.
JsonReading readJson(std::string_view text, std::size_t memoryLimit);

/// JSON on one line, or indented by `indent` blanks a level.
/// Points, rectangles and colour transforms become maps of their fields, enumeration values their tags,
/// and numbers that are not finite null. Objects, types and functions are an `Error`.
std::string toJson(const Value& value, std::optional<int> indent = std::nullopt);

} // namespace platform
