/*
 * Treats maps and described objects alike, as nodes whose members can be read and written by name
 * through `readMember` and `writeMember`. `cloneValue` picks a copier by kind, and the copiers
 * call it again for what they hold. `getProperty` walks a key path through `follow`, and
 * `setProperty` uses it to reach the parent of the last key before it writes there.
 */
#include "kiv/util/ObjectUtility.h"

#include "kiv/ICloneable.h"
#include "kiv/util/TypeUtility.h"
#include "platform/display/DisplayObject.h"

namespace kiv::ObjectUtility {
namespace {

// The parameter is already the copy, so a shallow clone returns it as it is.
ValueArray cloneArray(ValueArray elements, bool deep) {
    if (deep) {
        for (Value& element : elements)
            element = cloneValue(element);
    }
    return elements;
}

ValueMap cloneMap(const ValueMap& source, bool deep) {
    ValueMap copy;
    for (const auto& [key, value] : source)
        copy.set(key, deep ? cloneValue(value) : value);
    return copy;
}

EnumValue cloneEnum(EnumValue value, bool deep) {
    // The copied enumeration value still points to the source's parameters, so a deep clone gives
    // it an array of its own.
    if (deep && value.parameters)
        value.parameters = std::make_shared<ValueArray>(cloneArray(*value.parameters, true));
    return value;
}

Value cloneInstance(const std::shared_ptr<Object>& source) {
    // The order matters: a display object that can clone itself does so, and any other is returned
    // as the same object before its fields are looked at.
    if (const auto cloneable = as<ICloneable>(source))
        return cloneable->clone();
    if (as<DisplayObject>(source))
        return source;

    const auto fields = TypeUtility::getCopiedFields(*source);
    const auto copy = Type::of(*source)->create();
    for (const FieldDefinition* field : fields)
        field->write(*copy, cloneValue(field->read(*source)));
    return copy;
}

/// Null when the object's class describes and lists no such member.
const FieldDefinition* findField(const Object& object, std::string_view name) {
    const Type* type = Type::of(object);
    if (!type || !(type->definition() || type->members()))
        return nullptr;
    const auto fields = TypeUtility::getCopiedFields(object);
    const auto found = std::ranges::find(fields, name, &FieldDefinition::name);
    return found == fields.end() ? nullptr : *found;
}

Value readMember(const Value& node, std::string_view name) {
    const auto object = node.object();
    if (!object)
        return node[name];
    const FieldDefinition* field = findField(*object, name);
    return field ? field->read(*object) : Value();
}

void writeMember(const Value& node, const std::string& name, Value value) {
    const auto object = node.object();
    if (!object)
        return node.set(name, std::move(value));
    const FieldDefinition* field = findField(*object, name);
    // Reading takes any field that is found, but writing needs plain access, so a field with
    // another kind of write access is refused like a missing one.
    if (!field || field->writeAccess != FieldAccess::Plain)
        throw Error(Type::nameOf(*object) + " has no variable " + name);
    field->write(*object, value);
}

bool isIndex(const Value& key) {
    // 2.0 counts as an index and 2.5 does not. A negative whole number passes here, and the
    // callers check the range.
    return key.isNumber() && key.as<int>() == key.as<double>();
}

[[noreturn]] void failAtKey(const Value& key) {
    throw Error("Unknown key value: " + key.toString());
}

bool matches(const Value& element, const ValueMap& pattern) {
    return std::ranges::all_of(pattern, [&](const ValueMap::Entry& entry) {
        const auto object = element.object();
        // A missing key reads as null, so without this test a pattern that asks for null would
        // match an element that lacks the key.
        const bool hasKey = object ? findField(*object, entry.key) != nullptr : element.has(entry.key);
        return hasKey && readMember(element, entry.key) == entry.value;
    });
}

/// One step along a key path; null when it leads nowhere.
Value follow(const Value& node, const Value& key) {
    if (key.isText())
        return readMember(node, key.text());
    // A key of the wrong kind, or an index into something that is not an array, is an error, while
    // an index out of range gives null.
    if (!node.isArray() || !(isIndex(key) || key.isMap()))
        failAtKey(key);

    const ValueArray& elements = node.array();
    if (key.isMap()) {
        const auto found =
            std::ranges::find_if(elements, [&](const Value& element) { return matches(element, key.map()); });
        return found == elements.end() ? Value() : *found;
    }
    const int index = key.as<int>();
    return index >= 0 && index < std::ssize(elements) ? elements[index] : Value();
}

bool isCopyAccess(FieldAccess access) {
    return access != FieldAccess::None && access != FieldAccess::Method;
}

} // namespace

Value cloneValue(const Value& value, bool deep) {
    switch (value.kind()) {
    case Value::Kind::Array:
        return cloneArray(value.array(), deep);
    case Value::Kind::Map:
        return cloneMap(value.map(), deep);
    case Value::Kind::Enum:
        return cloneEnum(value.enumValue(), deep);
    case Value::Kind::Object:
        return cloneInstance(value.object());
    default:
        return value;
    }
}

Value cloneObject(const Value& source) {
    return source.isMap() ? source.map() : ValueMap{};
}

void copyProperties(const Value& source, const Value& target, const std::vector<std::string>& excludedKeys) {
    if (!source.isMap())
        return;
    for (const auto& [key, value] : source.map()) {
        if (std::ranges::find(excludedKeys, key) == excludedKeys.end())
            writeMember(target, key, value);
    }
}

Value mergeObjects(const Value& base, const Value& overrides) {
    // {a: 1, b: {x: 1}} with {b: {y: 2}} gives {a: 1, b: {y: 2}}: inner maps are not merged.
    Value merged = cloneObject(base);
    copyProperties(overrides, merged);
    return merged;
}

Value getProperty(const Value& root, const ValueArray& keyPath) {
    Value node = root;
    // Ends at the first null, so the keys after a break are not checked.
    for (auto key = keyPath.begin(); key != keyPath.end() && !node.isNull(); ++key)
        node = follow(node, *key);
    return node;
}

bool setProperty(const Value& root, const ValueArray& keyPath, Value value) {
    if (keyPath.empty())
        return false;
    // For a path of one key the parent path is empty, and the root itself is the node.
    const Value node = getProperty(root, ValueArray(keyPath.begin(), keyPath.end() - 1));
    if (node.isNull())
        return false;

    const Value& key = keyPath.back();
    if (key.isText()) {
        writeMember(node, key.text(), std::move(value));
        return true;
    }
    if (!node.isArray() || !(isIndex(key) || key.isNull()))
        failAtKey(key);

    ValueArray& elements = node.array();
    // With three elements, null means index 3 and the array grows to 4; index 5 grows it to 6 and
    // leaves nulls at 3 and 4; index 1 keeps it at 3.
    const std::ptrdiff_t index = key.isNull() ? std::ssize(elements) : key.as<int>();
    if (index < 0)
        return false;
    elements.resize(std::max(std::ssize(elements), index + 1));
    elements[index] = std::move(value);
    return true;
}

std::string traceObject(const Value& object) {
    std::string entries;
    // Anything but a map becomes an empty one here, and so prints as braces without entries.
    for (const Value members = cloneObject(object); const auto& [key, value] : members.map()) {
        entries += (entries.empty() ? "" : ", ") + key + ": ";
        if (value.isMap())
            entries += traceObject(value);
        else
            entries += value.isText() ? '"' + value.text() + '"' : value.toString();
    }
    return "{ " + entries + " }";
}

bool fieldIsCloneable(const FieldDefinition& field) {
    // A copy has to read the member from one object and write it to another, so one direction is
    // not enough.
    return field.isPublic && isCopyAccess(field.readAccess) && isCopyAccess(field.writeAccess);
}

} // namespace kiv::ObjectUtility
