#include "platform/storage/Json.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

void checkDepth(int depth) {
    if (depth >= MAX_JSON_DEPTH)
        throw Error("JSON is nested too deeply");
}

void checkKeyCount(const ValueMap& map) {
    if (map.size() > MAX_JSON_KEYS)
        throw Error("A JSON object has too many keys");
}

Value wholeNumber(double number) {
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
        return static_cast<int>(number);
    if (number >= 0 && number <= std::numeric_limits<unsigned>::max())
        return static_cast<unsigned>(number);
    return number;
}

/// Builds the value as the parser goes, so that deep nesting is refused before any of it is stored.
class ValueBuilder final : public nlohmann::json_sax<Json> {
public:
    const Value& result() const { return _result; }

    bool null() override { return add(nullptr); }
    bool boolean(bool flag) override { return add(flag); }
    bool number_integer(number_integer_t number) override {
        return add(wholeNumber(static_cast<double>(number)));
    }
    bool number_unsigned(number_unsigned_t number) override {
        return add(wholeNumber(static_cast<double>(number)));
    }
    bool number_float(double number, const std::string&) override { return add(number); }
    bool string(std::string& text) override { return add(text); }
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override { return enter(ValueMap{}); }
    bool key(std::string& key) override {
        _key = key;
        return true;
    }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(ValueArray()); }
    bool end_array() override { return leave(); }

    bool parse_error(std::size_t position, const std::string&, const Json::exception&) override {
        throw Error("Malformed JSON at byte " + std::to_string(position));
    }

private:
    bool add(Value value) {
        if (_open.empty()) {
            _result = std::move(value);
        } else if (_open.back().isArray()) {
            _open.back().array().push_back(std::move(value));
        } else {
            _open.back().set(_key, std::move(value));
            checkKeyCount(_open.back().map());
        }
        return true;
    }

    bool enter(const Value& container) {
        checkDepth(static_cast<int>(_open.size()));
        add(container);
        _open.push_back(container);
        return true;
    }

    bool leave() {
        _open.pop_back();
        return true;
    }

    Value _result;
    std::vector<Value> _open;
    std::string _key;
};

/// Whole numbers are written without a fraction.
Json numberJson(double number) {
    constexpr double exactLimit = 0x1p53;
    if (std::abs(number) <= exactLimit && number == std::trunc(number))
        return static_cast<std::int64_t>(number);
    return number;
}

Json fieldsJson(std::initializer_list<std::pair<const char*, double>> fields) {
    Json json = Json::object();
    for (const auto& [name, number] : fields)
        json[name] = numberJson(number);
    return json;
}

Json jsonOf(const Point& point) {
    return fieldsJson({{"x", point.x}, {"y", point.y}});
}

Json jsonOf(const Rectangle& box) {
    return fieldsJson({{"x", box.x}, {"y", box.y}, {"width", box.width}, {"height", box.height}});
}

Json jsonOf(const ColorTransform& transform) {
    return fieldsJson({{"redMultiplier", transform.redMultiplier},
                       {"greenMultiplier", transform.greenMultiplier},
                       {"blueMultiplier", transform.blueMultiplier},
                       {"alphaMultiplier", transform.alphaMultiplier},
                       {"redOffset", transform.redOffset},
                       {"greenOffset", transform.greenOffset},
                       {"blueOffset", transform.blueOffset},
                       {"alphaOffset", transform.alphaOffset}});
}

Json jsonOf(const Value& value, int depth);

Json jsonOf(const ValueArray& items, int depth) {
    checkDepth(depth);
    Json json = Json::array();
    for (const Value& item : items)
        json.push_back(jsonOf(item, depth + 1));
    return json;
}

Json jsonOf(const ValueMap& members, int depth) {
    checkDepth(depth);
    checkKeyCount(members);
    Json json = Json::object();
    for (const auto& [key, member] : members)
        json[key] = jsonOf(member, depth + 1);
    return json;
}

Json jsonOf(const Value& value, int depth) {
    switch (value.kind()) {
    case Value::Kind::Null:
        return nullptr;
    case Value::Kind::Flag:
        return value.as<bool>();
    case Value::Kind::Integer:
    case Value::Kind::Unsigned:
    case Value::Kind::Real:
        return numberJson(value.as<double>());
    case Value::Kind::Text:
        return value.text();
    case Value::Kind::Array:
        return jsonOf(value.array(), depth);
    case Value::Kind::Map:
        return jsonOf(value.map(), depth);
    case Value::Kind::Enum:
        return value.enumValue().tag();
    case Value::Kind::Point:
        return jsonOf(value.as<Point>());
    case Value::Kind::Rectangle:
        return jsonOf(value.as<Rectangle>());
    case Value::Kind::ColorTransform:
        return jsonOf(value.as<ColorTransform>());
    default:
        throw Error("JSON cannot hold " + value.toString());
    }
}

} // namespace

Value parseJson(std::string_view text) {
    // The parser would take a zero byte for the end, and overlook whatever follows.
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos)
        throw Error("Malformed JSON at byte " + std::to_string(zero + 1));
    ValueBuilder builder;
    Json::sax_parse(text, &builder);
    return builder.result();
}

std::string toJson(const Value& value, std::optional<int> indent) {
    return jsonOf(value, 0).dump(indent.value_or(-1), ' ', false, Json::error_handler_t::replace);
}

} // namespace platform
