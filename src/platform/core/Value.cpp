#include "platform/core/Value.h"

#include "platform/core/Numbers.h"
#include "platform/core/WrongKindError.h"

#include <utility>

namespace platform {
namespace {

const Value NOTHING;

std::string_view describeKind(Value::Kind kind) {
    constexpr std::string_view names[] = {"nothing",
                                          "a flag",
                                          "a number",
                                          "a number",
                                          "a number",
                                          "a text",
                                          "an array",
                                          "a map",
                                          "an object",
                                          "a type",
                                          "an enumeration value",
                                          "a function",
                                          "a point",
                                          "a rectangle",
                                          "a colour transform"};
    return names[static_cast<int>(kind)];
}

std::string joined(const ValueArray& items) {
    std::string text;
    for (const Value& item : items)
        text += (&item == items.data() ? "" : ",") + item.toString();
    return text;
}

} // namespace

const std::string& EnumValue::tag() const {
    return type->enumConstructors().at(index).tag;
}

bool EnumValue::operator==(const EnumValue& other) const {
    return type == other.type && index == other.index &&
           (parameters && other.parameters ? *parameters == *other.parameters
                                           : parameters == other.parameters);
}

Value::Value() = default;
Value::Value(std::nullptr_t) {}
Value::Value(bool flag) : _content(flag) {}
Value::Value(int number) : _content(number) {}
Value::Value(unsigned number) : _content(number) {}
Value::Value(double number) : _content(number) {}
Value::Value(const char* text) : _content(std::string(text)) {}
Value::Value(std::string_view text) : _content(std::string(text)) {}
Value::Value(std::string text) : _content(std::move(text)) {}
Value::Value(ValueArray array) : _content(std::make_shared<ValueArray>(std::move(array))) {}
Value::Value(ValueMap map) : _content(std::make_shared<ValueMap>(std::move(map))) {}
Value::Value(EnumValue value) : _content(std::move(value)) {}
Value::Value(ValueFunction function) : _content(std::make_shared<const ValueFunction>(std::move(function))) {}
Value::Value(Point point) : _content(point) {}
Value::Value(Rectangle rectangle) : _content(rectangle) {}
Value::Value(ColorTransform transform) : _content(transform) {}

Value::Value(std::shared_ptr<Object> object) {
    if (object)
        _content = std::move(object);
}

Value::Value(const Type* type) {
    if (type)
        _content = type;
}

Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept : _content(std::exchange(other._content, {})) {}
Value::~Value() = default;

Value& Value::operator=(Value other) noexcept {
    _content = std::move(other._content);
    return *this;
}

template <class T>
const T& Value::content(std::string_view expected) const {
    const T* held = std::get_if<T>(&_content);
    if (!held)
        failAsKind(expected);
    return *held;
}

const std::string& Value::text() const {
    return content<std::string>("a text");
}

ValueArray& Value::array() const {
    return *content<std::shared_ptr<ValueArray>>("an array");
}

ValueMap& Value::map() const {
    return *content<std::shared_ptr<ValueMap>>("a map");
}

const EnumValue& Value::enumValue() const {
    return content<EnumValue>("an enumeration value");
}

const ValueFunction& Value::function() const {
    return *content<std::shared_ptr<const ValueFunction>>("a function");
}

std::shared_ptr<Object> Value::heldObject() const {
    return kind() == Kind::Object ? std::get<std::shared_ptr<Object>>(_content) : nullptr;
}

bool Value::read(To<bool>) const {
    return content<bool>("a flag");
}

int Value::read(To<int>) const {
    return toInt32(as<double>());
}

unsigned Value::read(To<unsigned>) const {
    return toUint32(as<double>());
}

double Value::read(To<double>) const {
    if (kind() == Kind::Integer)
        return std::get<int>(_content);
    if (kind() == Kind::Unsigned)
        return std::get<unsigned>(_content);
    return content<double>("a number");
}

const Type* Value::read(To<const Type*>) const {
    return isNull() ? nullptr : content<const Type*>("a type");
}

Point Value::read(To<Point>) const {
    return isMap() ? Point{get("x", 0.0), get("y", 0.0)} : content<Point>("a point");
}

Rectangle Value::read(To<Rectangle>) const {
    if (!isMap())
        return content<Rectangle>("a rectangle");
    return {get("x", 0.0), get("y", 0.0), get("width", 0.0), get("height", 0.0)};
}

ColorTransform Value::read(To<ColorTransform>) const {
    if (!isMap())
        return content<ColorTransform>("a colour transform");
    return {get("redMultiplier", 1.0),   get("greenMultiplier", 1.0), get("blueMultiplier", 1.0),
            get("alphaMultiplier", 1.0), get("redOffset", 0.0),       get("greenOffset", 0.0),
            get("blueOffset", 0.0),      get("alphaOffset", 0.0)};
}

int Value::enumIndex(const Type& type) const {
    if (isText())
        return type.enumIndex(text());
    if (kind() != Kind::Enum || enumValue().type != &type)
        failAsKind("a value of " + type.name());
    return enumValue().index;
}

bool Value::has(std::string_view key) const {
    return isMap() && map().find(key);
}

const Value& Value::operator[](std::string_view key) const {
    return isMap() ? member(key) : NOTHING;
}

const Value& Value::member(std::string_view key) const {
    const Value* found = isNull() ? nullptr : map().find(key);
    return found ? *found : NOTHING;
}

void Value::set(std::string_view key, Value value) const {
    map().set(key, std::move(value));
}

std::string Value::toString() const {
    switch (kind()) {
    case Kind::Null:
        return "null";
    case Kind::Flag:
        return as<bool>() ? "true" : "false";
    case Kind::Integer:
    case Kind::Unsigned:
    case Kind::Real:
        return numberText(as<double>());
    case Kind::Text:
        return text();
    case Kind::Array:
        return "[" + joined(array()) + "]";
    case Kind::Map: {
        ValueArray members;
        for (const auto& [key, value] : map())
            members.emplace_back(key + ":" + value.toString());
        return "{" + joined(members) + "}";
    }
    case Kind::Object:
        return "[object " + Type::nameOf(*heldObject()) + "]";
    case Kind::Type:
        return "[class " + as<const Type*>()->name() + "]";
    case Kind::Enum:
        return enumValue().tag() +
               (enumValue().parameters ? "(" + joined(*enumValue().parameters) + ")" : "");
    case Kind::Point: {
        const auto [x, y] = as<Point>();
        return "(" + joined({x, y}) + ")";
    }
    case Kind::Rectangle: {
        const auto [x, y, width, height] = as<Rectangle>();
        return "(" + joined({x, y, width, height}) + ")";
    }
    case Kind::Function:
    case Kind::ColorTransform:
        break;
    }
    return std::string(describeKind(kind()));
}

std::string Value::toShortString() const {
    constexpr int MAX_CHARACTERS = 60;
    const std::string text = toString();
    std::string line;
    int characters = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        // A UTF-8 character counts at its first byte.
        const bool starts = (byte & 0xC0) != 0x80;
        if (starts && characters++ == MAX_CHARACTERS)
            return line + "…";
        // Bytes below 32 and 127, and the controls from U+0080 to U+009F, which some terminals obey.
        const auto next = index + 1 < text.size() ? static_cast<unsigned char>(text[index + 1]) : 0;
        const bool wideControl = byte == 0xC2 && next >= 0x80 && next < 0xA0;
        if (byte == '\n') {
            line += "\\n";
        } else if (byte == '\t') {
            line += "\\t";
        } else if (byte < 0x20 || byte == 0x7F || wideControl) {
            const unsigned code = wideControl ? next : byte;
            index += wideControl ? 1 : 0;
            constexpr char digits[] = "0123456789abcdef";
            line += {'\\', 'u', '0', '0', digits[code >> 4], digits[code & 15]};
        } else {
            line += text[index];
        }
    }
    return line;
}

bool Value::operator==(const Value& other) const {
    if (isNumber() && other.isNumber())
        return as<double>() == other.as<double>();
    if (isArray() && other.isArray())
        return array() == other.array();
    if (isMap() && other.isMap())
        return map() == other.map();
    return _content == other._content;
}

void Value::failAsKind(std::string_view expected) const {
    throw WrongKindError("expected " + std::string(expected) + ", found " +
                         std::string(describeKind(kind())));
}

void Value::failAtKey(std::string_view key, const Error& cause) {
    throw WrongKindError("Key \"" + std::string(key) + "\": " + cause.what());
}

ValueMap::ValueMap() = default;
ValueMap::ValueMap(const ValueMap& other) = default;
ValueMap::ValueMap(ValueMap&& other) noexcept = default;
ValueMap::~ValueMap() = default;

ValueMap::ValueMap(std::initializer_list<Entry> entries) {
    _entries.reserve(entries.size());
    for (const auto& [key, value] : entries)
        set(key, value);
}

ValueMap& ValueMap::operator=(ValueMap other) noexcept {
    _entries.swap(other._entries);
    return *this;
}

const Value* ValueMap::find(std::string_view key) const {
    const auto found = std::ranges::find(_entries, key, &Entry::key);
    return found == _entries.end() ? nullptr : &found->value;
}

void ValueMap::set(std::string_view key, Value value) {
    const auto found = std::ranges::find(_entries, key, &Entry::key);
    if (found == _entries.end())
        _entries.push_back({std::string(key), std::move(value)});
    else
        found->value = std::move(value);
}

void ValueMap::set(Entry entry) {
    const auto found = std::ranges::find(_entries, entry.key, &Entry::key);
    if (found == _entries.end())
        _entries.push_back(std::move(entry));
    else
        found->value = std::move(entry.value);
}

void ValueMap::erase(std::string_view key) {
    const auto found = std::ranges::find(_entries, key, &Entry::key);
    if (found != _entries.end())
        _entries.erase(found);
}

bool ValueMap::operator==(const ValueMap& other) const {
    return size() == other.size() && std::ranges::all_of(_entries, [&](const Entry& entry) {
               const Value* found = other.find(entry.key);
               return found && *found == entry.value;
           });
}

} // namespace platform
