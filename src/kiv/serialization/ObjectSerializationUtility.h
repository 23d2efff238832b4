#pragma once

#include "kiv/util/TypeUtility.h"

/// Turns typed values into plain ones that a store can keep, and back.
///
/// The plain form names no types: the reader says which it expects. Null stays null throughout. `options`
/// is handed unread to every `IObjectSerializable` and `IObjectDeserializable` on the way.
namespace kiv::ObjectSerializationUtility {

Value serializeValue(const Value& value, const Value& options = {});

/// Reads `data` as `type`; no type gives a deep copy. A record's missing key leaves the empty value of the
/// member's type, not the constructor's, and a member of the wrong kind is an error that names its key.
Value deserializeValue(const Value& data, const Value& type, const Value& options = {},
                       const TypeResolver& typeResolver = {});

/// A stored whole number, or `fallback` where it is missing or null. A number beyond what an `int` holds is
/// an error that names it, so that it is never wrapped round or cut.
int intOf(const Value& data, std::string_view key, int fallback = 0);

/// `deserializeValue` for a class that is known to the compiler.
template <class T>
std::shared_ptr<T> deserializeAs(const Value& data, const Value& options = {}) {
    return deserializeValue(data, typeOf<T>(), options).template object<T>();
}

/// Fills the members of a definition, and then those of each described ancestor.
void copyClassPropertyValues(const ClassDefinition& definition, const Value& data, Object& target,
                             const TypeResolver& typeResolver = {}, const Value& options = {});

Value serializeArray(const Value& array, const Value& options = {});
Value deserializeArray(const Value& array, const Value& elementType, const Value& options = {});

/// The tag, or a map of `name` and `params` for a value with parameters.
Value serializeEnum(const Value& value);
Value deserializeEnum(const Value& data, const Type* enumType, const Value& options = {});

/// The dotted name.
Value serializeType(const Type* type);
/// A type gives itself and a name its type; an unknown name is an error and anything else gives null.
const Type* deserializeType(const Value& data, const TypeResolver& typeResolver = {});

Value serializePoint(const std::optional<Point>& point);
Value serializeRectangle(const std::optional<Rectangle>& rectangle);
Value serializeColorTransform(const std::optional<ColorTransform>& transform);
/// A missing key reads as 0, or in a colour transform as neutral.
std::optional<Point> deserializePoint(const Value& data);
std::optional<Rectangle> deserializeRectangle(const Value& data);
std::optional<ColorTransform> deserializeColorTransform(const Value& data);
double deserializeFloat(const Value& value, double fallback = 0);

/// Null when the member's type is unspecified.
const Type* getClassType(const DeclaredType& declaredType);
/// The element type of an array; empty for a type without parameters.
const std::vector<DeclaredType>& getClassParameterTypes(const DeclaredType& declaredType);
bool fieldIsSerializable(const FieldDefinition& field);

} // namespace kiv::ObjectSerializationUtility
