#pragma once

#include "kiv/Prelude.h"
#include "platform/core/ClassDefinition.h"

/// Copies, merges, searches and prints untyped values.
namespace kiv::ObjectUtility {

/// A copy; without `deep`, a map, an array or an enumeration value shares what it holds.
/// Display objects are never copied. Any other object copies itself (`ICloneable`) or is copied in depth
/// by the members that its class describes or lists, for which `typeOf` must have named the class.
Value cloneValue(const Value& value, bool deep = true);
/// A new map of the same keys and values; empty for anything but a map.
Value cloneObject(const Value& source);

/// Writes the keys of a map onto a map, or onto the like-named plain fields that an object's class
/// describes or lists. A key without such a field is an error.
void copyProperties(const Value& source, const Value& target,
                    const std::vector<std::string>& excludedKeys = {});
/// A new map in which each key of `overrides` wholly replaces that of `base`.
Value mergeObjects(const Value& base, const Value& overrides);

/// Follows a path of member names, array indices and maps, each of which picks the first element of an
/// array that has all its keys and values. Null when the path breaks; any other key is an error.
Value getProperty(const Value& root, const ValueArray& keyPath);
/// False when the path breaks or is empty. As the last key, null appends to an array and an index beyond
/// the end grows it.
bool setProperty(const Value& root, const ValueArray& keyPath, Value value);

/// A map on one line: { name: "Ann", at: { x: 1 } }.
std::string traceObject(const Value& object);

/// Whether a member is public and can be both read and written.
bool fieldIsCloneable(const FieldDefinition& field);

} // namespace kiv::ObjectUtility
