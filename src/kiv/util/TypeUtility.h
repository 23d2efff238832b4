#pragma once

#include "kiv/Prelude.h"
#include "platform/core/ClassDefinition.h"

namespace kiv {

/// Finds a type by its dotted name; null when there is none. An empty resolver stands for `Type::find`.
using TypeResolver = std::function<const Type*(std::string_view name)>;

} // namespace kiv

/// Questions about the kinds of values and the relations of types. The tests give false for null.
namespace kiv::TypeUtility {

/// Whether `type` is a class that implements the interface, itself or through an ancestor.
bool implementsInterface(const Value& type, const Type* interfaceType);
/// Whether `baseType` is an ancestor that the registry holds. No class is its own subclass.
bool isSubClass(const Type* type, const Type* baseType, const TypeResolver& registry = {});

/// True for a map.
bool isDynamicObject(const Value& value);
/// True for objects, texts, arrays, points, rectangles and colour transforms.
bool isClassInstance(const Value& value);
bool isEnumValue(const Value& value);
bool isEnumType(const Value& value);

/// In order of declaration. A constructor that needs parameters is an error.
ValueArray getEnumValues(const Type* enumType);
/// It is an error when the parameters do not fit the constructor.
Value createEnumValue(const Type& enumType, std::string_view tag, ValueArray parameters = {});

/// The dotted name of an object's class, or the name of any other kind of value.
std::string getObjectClassName(const Value& value);
/// Null for a class that carries none.
const ClassDefinition* getClassDefinition(const Type* type);

/// A definition's members that take part in copying, then those of each described ancestor, nearest first.
std::vector<const FieldDefinition*> getCopiedFields(const ClassDefinition& definition,
                                                    const TypeResolver& resolver = {});
/// The members by which an object is copied: those of its definition, or else all that its class lists.
/// A class with neither is an error, since its content would be lost.
std::vector<const FieldDefinition*> getCopiedFields(const Object& object);

} // namespace kiv::TypeUtility
