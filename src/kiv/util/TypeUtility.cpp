/*
 * Answers questions about values and types at run time, makes enum values, and collects the fields
 * by which objects are copied. Tests on a value look at its kind, and those that need a type take
 * it from heldType, where null stands for a value that holds none. Names of ancestors are turned
 * into types by resolve, so a caller's resolver decides which of them are found.
 */
#include "kiv/util/TypeUtility.h"

#include "kiv/util/ObjectUtility.h"

namespace kiv::TypeUtility {
namespace {

const Type* heldType(const Value& value) {
    return value.kind() == Value::Kind::Type ? value.as<const Type*>() : nullptr;
}

const Type* resolve(std::string_view name, const TypeResolver& resolver) {
    return resolver ? resolver(name) : Type::find(name);
}

} // namespace

// A value that holds no type becomes null here, which isSubClass answers with false.
bool implementsInterface(const Value& type, const Type* interfaceType) {
    return isSubClass(heldType(type), interfaceType);
}

bool isSubClass(const Type* type, const Type* baseType, const TypeResolver& registry) {
    // The registry must give back this very type under the base's name; an ancestor that it lacks,
    // or knows as another type, does not count.
    return type && baseType && type != baseType && type->isA(*baseType) &&
           resolve(baseType->name(), registry) == baseType;
}

bool isDynamicObject(const Value& value) {
    return value.isMap();
}

bool isClassInstance(const Value& value) {
    using enum Value::Kind;
    const auto kind = value.kind();
    return kind == Object || kind == Text || kind == Array || kind == Point || kind == Rectangle ||
           kind == ColorTransform;
}

bool isEnumValue(const Value& value) {
    return value.kind() == Value::Kind::Enum;
}

bool isEnumType(const Value& value) {
    const Type* type = heldType(value);
    return type && type->isEnum();
}

ValueArray getEnumValues(const Type* enumType) {
    ValueArray values;
    for (const EnumConstructor& constructor : enumType->enumConstructors())
        values.push_back(createEnumValue(*enumType, constructor.tag));
    return values;
}

Value createEnumValue(const Type& enumType, std::string_view tag, ValueArray parameters) {
    const int index = enumType.enumIndex(tag);
    const std::size_t required = enumType.enumConstructors()[index].parameterCount;
    if (parameters.size() != required) {
        throw Error(enumType.name() + "." + std::string(tag) + " takes " + std::to_string(required) +
                    " parameters, not " + std::to_string(parameters.size()));
    }
    // Without parameters the pointer is null and does not lead to an empty array.
    return EnumValue{&enumType, index,
                     required > 0 ? std::make_shared<ValueArray>(std::move(parameters)) : nullptr};
}

std::string getObjectClassName(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Null:
        return "null";
    case Value::Kind::Flag:
        return "bool";
    case Value::Kind::Integer:
        return "int";
    case Value::Kind::Unsigned:
        return "unsigned";
    case Value::Kind::Real:
        return "double";
    case Value::Kind::Text:
        return "std.string";
    case Value::Kind::Array:
        return "platform.ValueArray";
    case Value::Kind::Map:
        return "platform.ValueMap";
    case Value::Kind::Function:
        return "platform.ValueFunction";
    case Value::Kind::Point:
        return typeOf<Point>()->name();
    case Value::Kind::Rectangle:
        return typeOf<Rectangle>()->name();
    case Value::Kind::ColorTransform:
        return typeOf<ColorTransform>()->name();
    case Value::Kind::Type:
        // A type gives the name of the type it holds, and an enum value, below, that of its enum
        // and not its tag.
        return heldType(value)->name();
    case Value::Kind::Enum:
        return value.enumValue().type->name();
    case Value::Kind::Object:
        break;
    }
    return Type::nameOf(*value.object());
}

const ClassDefinition* getClassDefinition(const Type* type) {
    return type ? type->definition() : nullptr;
}

std::vector<const FieldDefinition*> getCopiedFields(const ClassDefinition& definition,
                                                    const TypeResolver& resolver) {
    std::vector<const FieldDefinition*> fields;
    // The walk ends at the first class that names no superclass, or whose superclass is not found
    // or has no definition; anything above that adds no fields. The result points into the
    // definitions, which must outlive it.
    for (const ClassDefinition* current = &definition; current;) {
        for (const FieldDefinition& field : current->fields) {
            if (ObjectUtility::fieldIsCloneable(field))
                fields.push_back(&field);
        }
        const auto& superclassName = current->superclassName;
        current = superclassName ? getClassDefinition(resolve(*superclassName, resolver)) : nullptr;
    }
    return fields;
}

std::vector<const FieldDefinition*> getCopiedFields(const Object& object) {
    const Type* type = Type::of(object);
    if (const ClassDefinition* definition = getClassDefinition(type))
        return getCopiedFields(*definition);
    // Reached only without a definition, which takes precedence over the listed members. An object
    // whose type is null fails both tests and ends in the error.
    if (type && type->members())
        return getCopiedFields(*type->members());
    throw Error("The members of " + Type::nameOf(object) + " are not known");
}

} // namespace kiv::TypeUtility
