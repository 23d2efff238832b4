#pragma once

#include "platform/core/Value.h"

namespace platform {

/// How deep arrays and maps may nest, in reading and in writing.
inline constexpr int MAX_JSON_DEPTH = 64;
/// How many keys one map may have, likewise. Keys are searched one by one, so far more would take minutes.
inline constexpr std::size_t MAX_JSON_KEYS = 4096;

/// Reads any bytes safely: whatever is not one JSON value is an `Error`.
Value parseJson(std::string_view text);

/// JSON on one line, or indented by `indent` blanks a level.
/// Points, rectangles and colour transforms become maps of their fields, enumeration values their tags,
/// and numbers that are not finite null. Objects, types and functions are an `Error`.
std::string toJson(const Value& value, std::optional<int> indent = std::nullopt);

} // namespace platform
