#pragma once

#include "platform/core/Error.h"
#include "platform/core/Type.h"
#include "platform/geometry/ColorTransform.h"
#include "platform/geometry/Rectangle.h"

#include <functional>
#include <optional>
#include <variant>

namespace platform {

class Value;
class ValueMap;
using ValueArray = std::vector<Value>;
using ValueFunction = std::function<Value(const ValueArray&)>;

/// A value of a described enumeration.
struct EnumValue {
    const Type* type = nullptr;
    int index = 0;
    /// Null for a constructor without parameters.
    std::shared_ptr<ValueArray> parameters;

    const std::string& tag() const;
    bool operator==(const EnumValue& other) const;
};

/// The one untyped value, for configuration, state and stored records.
///
///     const Value entry = ValueMap{{"type", typeOf<Wind>()}, {"speeds", ValueArray{10, 25}}};
///     const auto speeds = entry.get<std::vector<double>>("speeds");
///
/// Copies share their array, map, object or function, so `const` protects only the reference.
class Value {
public:
    enum class Kind {
        Null,
        Flag,
        Integer,
        Unsigned,
        Real,
        Text,
        Array,
        Map,
        Object,
        Type,
        Enum,
        Function,
        Point,
        Rectangle,
        ColorTransform
    };

    Value();
    Value(std::nullptr_t);
    Value(bool flag);
    Value(int number);
    Value(unsigned number);
    Value(double number);
    Value(const char* text);
    Value(std::string_view text);
    Value(std::string text);
    Value(ValueArray array);
    Value(ValueMap map);
    Value(std::shared_ptr<Object> object);
    Value(const Type* type);
    Value(EnumValue value);
    Value(ValueFunction function);
    Value(Point point);
    Value(Rectangle rectangle);
    Value(ColorTransform transform);
    /// Any other pointer would turn into a flag.
    Value(const void*) = delete;

    template <class T>
    Value(const std::shared_ptr<T>& object) : Value(std::shared_ptr<Object>(object)) {}
    template <DescribedEnum Enum>
    Value(Enum value) : Value(EnumValue{typeOf<Enum>(), static_cast<int>(value)}) {}
    template <class T>
    Value(const std::optional<T>& value) : Value(value ? Value(*value) : Value()) {}
    template <class T>
    Value(const std::vector<T>& items) : Value(ValueArray(items.begin(), items.end())) {}

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(Value other) noexcept;
    ~Value();

    Kind kind() const { return static_cast<Kind>(_content.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNumber() const { return kind() >= Kind::Integer && kind() <= Kind::Real; }
    bool isText() const { return kind() == Kind::Text; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isMap() const { return kind() == Kind::Map; }

    /// The content as a typed value; a wrong kind is an error.
    /// - Any number reads as `double`, `int` or `unsigned`; the last two drop the fraction.
    /// - `Point`, `Rectangle` and `ColorTransform` also read from a map of their fields.
    /// - A described enumeration also reads from its tag, any other from its number.
    /// - Null reads only as an empty `std::optional`, `std::shared_ptr`, `const Type*` or `Value`.
    template <class T>
    T as() const {
        return read(std::type_identity<T>{});
    }

    const std::string& text() const;
    ValueArray& array() const;
    ValueMap& map() const;
    const EnumValue& enumValue() const;
    const ValueFunction& function() const;

    /// The object held, when it is a `T`; null for every other value.
    template <class T = Object>
    std::shared_ptr<T> object() const {
        return std::dynamic_pointer_cast<T>(heldObject());
    }

    /// Whether this is a map with the key, even one that holds null.
    bool has(std::string_view key) const;
    /// A member of a map; null for a missing key or when this is no map.
    const Value& operator[](std::string_view key) const;
    /// Adds or replaces a member of a map.
    void set(std::string_view key, Value value) const;

    /// A required member. Errors name the key. Here and below, null counts as a map without keys.
    template <class T>
    T get(std::string_view key) const {
        try {
            return member(key).as<T>();
        } catch (const Error& error) {
            failAtKey(key, error);
        }
    }

    /// An optional member: none when it is missing or null.
    template <class T>
    std::optional<T> find(std::string_view key) const {
        return get<std::optional<T>>(key);
    }

    /// A member with a default for when it is missing or null.
    template <class T>
    T get(std::string_view key, T fallback) const {
        return find<T>(key).value_or(std::move(fallback));
    }

    /// The text form, for messages.
    std::string toString() const;
    /// The text form as one short line, to quote in a message: cut after some tens of characters with "…",
    /// and with control characters written as escapes, so that no stored value can stretch or break the line.
    std::string toShortString() const;

    /// Numbers compare across their kinds, arrays and maps by content, objects and functions by identity.
    bool operator==(const Value& other) const;

private:
    template <class T>
    using To = std::type_identity<T>;

    bool read(To<bool>) const;
    int read(To<int>) const;
    unsigned read(To<unsigned>) const;
    double read(To<double>) const;
    std::string read(To<std::string>) const { return text(); }
    const Type* read(To<const Type*>) const;
    Point read(To<Point>) const;
    Rectangle read(To<Rectangle>) const;
    ColorTransform read(To<ColorTransform>) const;
    Value read(To<Value>) const { return *this; }

    template <class Enum, class = std::enable_if_t<std::is_enum_v<Enum>>>
    Enum read(To<Enum>) const {
        if constexpr (DescribedEnum<Enum>)
            return static_cast<Enum>(enumIndex(*typeOf<Enum>()));
        else
            return static_cast<Enum>(as<int>());
    }

    template <class T>
    std::optional<T> read(To<std::optional<T>>) const {
        return isNull() ? std::nullopt : std::optional<T>(std::in_place, as<T>());
    }

    template <class T>
    std::shared_ptr<T> read(To<std::shared_ptr<T>>) const {
        auto held = object<T>();
        if (!held && !isNull())
            failAsKind("an object of the required class");
        return held;
    }

    template <class T>
    std::vector<T> read(To<std::vector<T>>) const {
        std::vector<T> items;
        for (const Value& item : array())
            items.push_back(item.as<T>());
        return items;
    }

    template <class T>
    const T& content(std::string_view expected) const;
    std::shared_ptr<Object> heldObject() const;
    const Value& member(std::string_view key) const;
    int enumIndex(const Type& type) const;
    [[noreturn]] void failAsKind(std::string_view expected) const;
    [[noreturn]] static void failAtKey(std::string_view key, const Error& cause);

    std::variant<std::monostate, bool, int, unsigned, double, std::string, std::shared_ptr<ValueArray>,
                 std::shared_ptr<ValueMap>, std::shared_ptr<Object>, const Type*, EnumValue,
                 std::shared_ptr<const ValueFunction>, Point, Rectangle, ColorTransform>
        _content;
};

/// Text keys to values, in order of insertion.
class ValueMap {
public:
    struct Entry {
        std::string key;
        Value value;
    };

    ValueMap();
    ValueMap(std::initializer_list<Entry> entries);
    ValueMap(const ValueMap& other);
    ValueMap(ValueMap&& other) noexcept;
    ValueMap& operator=(ValueMap other) noexcept;
    ~ValueMap();

    /// Null for a missing key.
    const Value* find(std::string_view key) const;
    /// A replaced key keeps its place.
    void set(std::string_view key, Value value);
    /// As above, with the key moved in: with room made ahead, adding it allocates nothing.
    void set(Entry entry);
    void reserve(std::size_t entries) { _entries.reserve(entries); }
    void erase(std::string_view key);

    bool empty() const { return _entries.empty(); }
    std::size_t size() const { return _entries.size(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    /// The order of the keys does not matter.
    bool operator==(const ValueMap& other) const;

private:
    std::vector<Entry> _entries;
};

} // namespace platform
