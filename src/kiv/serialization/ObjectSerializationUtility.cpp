#include "kiv/serialization/ObjectSerializationUtility.h"

#include "kiv/serialization/IObjectDeserializable.h"
#include "kiv/serialization/IObjectSerializable.h"
#include "kiv/util/ObjectUtility.h"
#include "platform/core/WrongKindError.h"
#include "platform/display/DisplayObject.h"

#include <limits>

namespace kiv::ObjectSerializationUtility {
namespace {

template <class... Candidates>
bool isOneOf(const Type* type) {
    return ((type == typeOf<Candidates>()) || ...);
}

template <class Conversion>
Value convertElements(const Value& array, Conversion convert) {
    if (array.isNull())
        return {};
    ValueArray converted;
    for (const Value& element : array.array())
        converted.push_back(convert(element));
    return converted;
}

Value serializeMap(const ValueMap& map, const Value& options) {
    ValueMap plain;
    for (const auto& [key, value] : map)
        plain.set(key, serializeValue(value, options));
    return plain;
}

Value serializeInstance(const std::shared_ptr<Object>& object, const Value& options) {
    if (const auto serializable = as<IObjectSerializable>(object))
        return serializable->serializeToObject(options);
    if (as<DisplayObject>(object))
        return object;

    ValueMap plain;
    for (const FieldDefinition* field : TypeUtility::getCopiedFields(*object))
        plain.set(field->name, serializeValue(field->read(*object), options));
    return plain;
}

/// One deserialisation, with what it hands down to every depth.
class Reader {
public:
    Reader(const Value& options, const TypeResolver& typeResolver)
        : _options(options), _typeResolver(typeResolver) {}

    Value read(const Value& data, const DeclaredType& expected) const {
        const Type* type = getClassType(expected);
        if (data.isNull() || !type || isOneOf<Value, ValueMap, ValueFunction>(type))
            return ObjectUtility::cloneValue(data);
        if (isOneOf<bool, int, unsigned, double, std::string, DisplayObject>(type))
            return data;
        if (type == typeOf<Point>())
            return deserializePoint(data);
        if (type == typeOf<Rectangle>())
            return deserializeRectangle(data);
        if (type == typeOf<ColorTransform>())
            return deserializeColorTransform(data);
        if (type == typeOf<ValueArray>())
            return readArray(data, getClassParameterTypes(expected));
        if (type == typeOf<const Type*>())
            return deserializeType(data, _typeResolver);
        if (type->isEnum())
            return deserializeEnum(data, type, _options);
        if (type->isClass())
            return readInstance(data, *type);
        throw Error("Unknown type: " + type->name());
    }

    void fill(Object& target, const std::vector<const FieldDefinition*>& fields, const Value& data) const {
        for (const FieldDefinition* field : fields) {
            const Value stored = data.get<Value>(field->name);
            try {
                field->write(target, readMember(stored, field->declaredType));
            } catch (const WrongKindError& error) {
                throw WrongKindError("Key \"" + field->name + "\": " + error.what());
            }
        }
    }

private:
    Value readMember(const Value& stored, const DeclaredType& expected) const {
        // Anything but a name would pass for "no type" here. Kept as it is, it is refused by the member.
        if (getClassType(expected) == typeOf<const Type*>() && !stored.isText())
            return stored;
        return read(stored, expected);
    }

    Value readArray(const Value& data, const std::vector<DeclaredType>& parameters) const {
        const DeclaredType elementType = parameters.empty() ? DeclaredType{} : parameters.front();
        return convertElements(data, [&](const Value& element) { return readMember(element, elementType); });
    }

    Value readInstance(const Value& data, const Type& type) const {
        const auto instance = type.create();
        if (const auto deserializable = as<IObjectDeserializable>(instance))
            deserializable->deserializeFromObject(data, _options);
        else if (const ClassDefinition* definition = type.definition())
            fill(*instance, TypeUtility::getCopiedFields(*definition, _typeResolver), data);
        else
            fillByExample(*instance, data);
        return instance;
    }

    /// Without a definition, an object or enumeration value that a member starts with decides its type.
    void fillByExample(Object& target, const Value& data) const {
        for (const FieldDefinition* listed : TypeUtility::getCopiedFields(target)) {
            FieldDefinition field = *listed;
            const Value initial = field.read(target);
            if (initial.kind() == Value::Kind::Function)
                continue;
            if (const auto object = initial.object(); object && Type::of(*object))
                field.declaredType = {Type::of(*object)};
            else if (TypeUtility::isEnumValue(initial))
                field.declaredType = {initial.enumValue().type};
            fill(target, {&field}, data);
        }
    }

    const Value& _options;
    const TypeResolver& _typeResolver;
};

} // namespace

Value serializeValue(const Value& value, const Value& options) {
    switch (value.kind()) {
    case Value::Kind::Object:
        return serializeInstance(value.object(), options);
    case Value::Kind::Point:
        return serializePoint(value.as<Point>());
    case Value::Kind::Rectangle:
        return serializeRectangle(value.as<Rectangle>());
    case Value::Kind::ColorTransform:
        return serializeColorTransform(value.as<ColorTransform>());
    case Value::Kind::Array:
        return serializeArray(value, options);
    case Value::Kind::Map:
        return serializeMap(value.map(), options);
    case Value::Kind::Type:
        return serializeType(value.as<const Type*>());
    case Value::Kind::Enum:
        return serializeEnum(value);
    default:
        return value;
    }
}

Value deserializeValue(const Value& data, const Value& type, const Value& options,
                       const TypeResolver& typeResolver) {
    if (data.isNull())
        return {};
    if (!type.isNull() && type.kind() != Value::Kind::Type)
        throw Error("Unknown type: " + type.toString());
    return Reader(options, typeResolver).read(data, {type.as<const Type*>()});
}

void copyClassPropertyValues(const ClassDefinition& definition, const Value& data, Object& target,
                             const TypeResolver& typeResolver, const Value& options) {
    Reader(options, typeResolver).fill(target, TypeUtility::getCopiedFields(definition, typeResolver), data);
}

Value serializeArray(const Value& array, const Value& options) {
    return convertElements(array, [&](const Value& element) { return serializeValue(element, options); });
}

Value deserializeArray(const Value& array, const Value& elementType, const Value& options) {
    return convertElements(
        array, [&](const Value& element) { return deserializeValue(element, elementType, options); });
}

Value serializeEnum(const Value& value) {
    if (value.isNull())
        return {};
    const EnumValue& held = value.enumValue();
    if (!held.parameters || held.parameters->empty())
        return held.tag();
    return ValueMap{{"name", held.tag()}, {"params", serializeArray(*held.parameters)}};
}

Value deserializeEnum(const Value& data, const Type* enumType, const Value& options) {
    if (data.isNull() || (TypeUtility::isEnumValue(data) && data.enumValue().type == enumType))
        return ObjectUtility::cloneValue(data);
    if (!data.isMap())
        return TypeUtility::createEnumValue(*enumType, data.text());
    const Value parameters = deserializeArray(data["params"], {}, options);
    return TypeUtility::createEnumValue(*enumType, data.get<std::string>("name"),
                                        parameters.isNull() ? ValueArray{} : parameters.array());
}

Value serializeType(const Type* type) {
    return type ? Value(type->name()) : Value();
}

const Type* deserializeType(const Value& data, const TypeResolver& typeResolver) {
    if (data.kind() == Value::Kind::Type)
        return data.as<const Type*>();
    if (!data.isText())
        return nullptr;
    const Type* type = typeResolver ? typeResolver(data.text()) : Type::find(data.text());
    if (!type)
        throw Error("Type not found: '" + data.text() + "'");
    return type;
}

Value serializePoint(const std::optional<Point>& point) {
    if (!point)
        return {};
    return ValueMap{{"x", point->x}, {"y", point->y}};
}

Value serializeRectangle(const std::optional<Rectangle>& rectangle) {
    if (!rectangle)
        return {};
    const auto [x, y, width, height] = *rectangle;
    return ValueMap{{"x", x}, {"y", y}, {"width", width}, {"height", height}};
}

Value serializeColorTransform(const std::optional<ColorTransform>& transform) {
    if (!transform)
        return {};
    return ValueMap{
        {"redMultiplier", transform->redMultiplier},   {"greenMultiplier", transform->greenMultiplier},
        {"blueMultiplier", transform->blueMultiplier}, {"alphaMultiplier", transform->alphaMultiplier},
        {"redOffset", transform->redOffset},           {"greenOffset", transform->greenOffset},
        {"blueOffset", transform->blueOffset},         {"alphaOffset", transform->alphaOffset}};
}

std::optional<Point> deserializePoint(const Value& data) {
    return data.as<std::optional<Point>>();
}

std::optional<Rectangle> deserializeRectangle(const Value& data) {
    return data.as<std::optional<Rectangle>>();
}

std::optional<ColorTransform> deserializeColorTransform(const Value& data) {
    return data.as<std::optional<ColorTransform>>();
}

double deserializeFloat(const Value& value, double fallback) {
    return value.isNull() ? fallback : value.as<double>();
}

const Type* getClassType(const DeclaredType& declaredType) {
    return declaredType.type;
}

const std::vector<DeclaredType>& getClassParameterTypes(const DeclaredType& declaredType) {
    return declaredType.parameters;
}

bool fieldIsSerializable(const FieldDefinition& field) {
    return ObjectUtility::fieldIsCloneable(field);
}

int intOf(const Value& data, std::string_view key, int fallback) {
    const auto number = data.find<double>(key);
    if (!number)
        return fallback;
    if (!(*number > std::numeric_limits<int>::min() - 1.0 && *number < std::numeric_limits<int>::max() + 1.0))
        throw Error("Key \"" + std::string(key) + "\": " + data[key].toShortString() +
                    " is beyond what the game can count");
    return static_cast<int>(*number);
}

} // namespace kiv::ObjectSerializationUtility
