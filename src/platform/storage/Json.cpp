/*
 * Turns JSON text into a tree of values and such a tree back into text, with the same depth and
 * key limits both ways and a memory budget for reading alone. In reading, the nlohmann parser
 * reports values, keys and brackets to a builder, which attaches what it gets to the innermost
 * open container. In writing, the tree is walked here and brackets, commas and indentation are
 * appended to one string, while single values and small fixed records go through the library's
 * serializer into that same string. A broken limit or malformed text throws, so no partial result
 * is returned.
 */
#include "platform/storage/Json.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

// Takes the number of containers already around the new one: with a limit of 64, depth 63 passes
// and depth 64 throws, so 64 levels may nest.
void checkDepth(int depth) {
    if (depth >= MAX_JSON_DEPTH)
        throw Error("JSON is nested too deeply");
}

void checkKeyCount(const ValueMap& map) {
    if (map.size() > MAX_JSON_KEYS)
        throw Error("A JSON object has too many keys");
}

// Picks the narrowest kind that holds the number: 7 becomes an int, 3000000000 an unsigned, and
// 5000000000 or -3000000000 stays a double. The range tests must come before the casts, since
// casting a double that does not fit is undefined.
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
    explicit ValueBuilder(std::size_t memoryLimit = std::numeric_limits<std::size_t>::max())
        : _memoryLimit(memoryLimit) {}

    const Value& result() const { return _result; }
    const std::optional<std::string>& repeatedKey() const { return _repeatedKey; }

    bool null() override { return add(nullptr); }
    bool boolean(bool flag) override { return add(flag); }
    // Integers pass through double, so beyond 2^53 they may be rounded: 9007199254740993 is read
    // as 9007199254740992.
    bool number_integer(number_integer_t number) override {
        return add(wholeNumber(static_cast<double>(number)));
    }
    bool number_unsigned(number_unsigned_t number) override {
        return add(wholeNumber(static_cast<double>(number)));
    }
    // A number written with a fraction or exponent stays a double even when it is whole, as 1.0
    // does.
    bool number_float(double number, const std::string&) override { return add(number); }
    bool string(std::string& text) override {
        spend(heapBytes(text));
        return add(text);
    }
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override {
        spend(CONTAINER_BYTES + sizeof(ValueMap));
        return enter(ValueMap{});
    }
    // The key waits here until its value arrives. A nested container is attached under it on
    // opening, before its own keys overwrite it.
    bool key(std::string& key) override {
        _key = key;
        return true;
    }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override {
        spend(CONTAINER_BYTES + sizeof(ValueArray));
        return enter(ValueArray());
    }
    bool end_array() override { return leave(); }

    // Throws rather than returning false, so parsing ends here with a message and the caller has
    // no result flag to check. A number such as 1e999 gets a message of its own.
    bool parse_error(std::size_t position, const std::string& token, const Json::exception& cause) override {
        constexpr int numberOverflow = 406;
        if (cause.id == numberOverflow)
            throw Error("The number " + token + " at byte " + std::to_string(position) +
                        " is beyond what the game can hold");
        if (std::string_view(cause.what()).find("UTF-8") != std::string_view::npos)
            throw Error("Malformed JSON at byte " + std::to_string(position) +
                        ": a text holds a byte that is not UTF-8");
        throw Error("Malformed JSON at byte " + std::to_string(position));
    }

private:
    /// What the heap gives a shared container beyond its own size: the count of holders and the block's head.
    static constexpr std::size_t CONTAINER_BYTES = 32;

    /// A long text has a block of its own; a short one stays inside the string.
    static std::size_t heapBytes(const std::string& text) {
        // Up to 15 characters count as free, while a text of 16 is charged 16 + 1 + 16 = 33 bytes.
        constexpr std::size_t inside = 15;
        return text.size() > inside ? text.size() + 1 + 16 : 0;
    }

    // Called before the value is stored, so the budget stops the growth rather than noticing it
    // afterwards. The total is an estimate built from sizes, not a measurement.
    void spend(std::size_t bytes) {
        _memory += bytes;
        if (_memory > _memoryLimit)
            throw Error("It holds too many values for its size");
    }

    bool add(Value value) {
        // With nothing open, this is the outermost value. If it is a container, the result shares
        // it with the stack and so fills up as parsing goes on.
        if (_open.empty()) {
            _result = std::move(value);
        } else if (_open.back().isArray()) {
            // A growing list may hold twice the room that it uses.
            spend(2 * sizeof(Value));
            _open.back().array().push_back(std::move(value));
        } else {
            spend(2 * sizeof(ValueMap::Entry) + heapBytes(_key));
            // Must be looked up before the set below, which would make every key seem repeated.
            // Only the first repeat is remembered.
            if (!_repeatedKey && _open.back().has(_key))
                _repeatedKey = _key;
            _open.back().set(_key, std::move(value));
            checkKeyCount(_open.back().map());
        }
        return true;
    }

    // The same container goes to its parent and onto the stack. Both copies share one content, so
    // what is later added through the stack shows up in the parent too.
    bool enter(const Value& container) {
        checkDepth(static_cast<int>(_open.size()));
        add(container);
        _open.push_back(container);
        return true;
    }

    bool leave() {
        // A list or map that is complete gives back the room that it kept for growing.
        Value& complete = _open.back();
        if (complete.isArray()) {
            complete.array().shrink_to_fit();
            // Each item was charged twice its size while the list could grow; half is given back
            // now. A list of 10 items thus ends up charged for 10, not 20.
            _memory -= complete.array().size() * sizeof(Value);
        } else {
            // Copying the map into itself drops its spare room, and assigning to the shared
            // content keeps the parent's view of it intact.
            complete.map() = ValueMap(complete.map());
            _memory -= complete.map().size() * sizeof(ValueMap::Entry);
        }
        _open.pop_back();
        return true;
    }

    std::size_t _memoryLimit;
    std::size_t _memory = 0;
    Value _result;
    // The containers not yet closed, outermost first; its size is the current depth.
    std::vector<Value> _open;
    std::string _key;
    std::optional<std::string> _repeatedKey;
};

/// Whole numbers are written without a fraction.
Json numberJson(double number) {
    constexpr double exactLimit = 0x1p53;
    if (std::abs(number) <= exactLimit && number == std::trunc(number))
        return static_cast<std::int64_t>(number);
    return number;
}

// The fields are written in the order given, as the ordered JSON type keeps insertion order.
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

/// Writes a value straight into its text, which takes far less memory than a tree of the library's values
/// in between. The layout is the library's own, and so is each number, text and key.
class JsonWriter {
public:
    // The text is held by reference, by the serializer too, so it must outlive the writer. Bytes
    // that are not UTF-8 are replaced in the output instead of throwing.
    JsonWriter(std::string& text, std::optional<int> indent)
        : _text(text),
          _serializer(nlohmann::detail::output_adapter<char>(text), ' ', Json::error_handler_t::replace),
          _indent(indent) {}

    void write(const Value& value, int depth) {
        switch (value.kind()) {
        case Value::Kind::Null:
            return library(nullptr, depth);
        case Value::Kind::Flag:
            return library(value.as<bool>(), depth);
        case Value::Kind::Integer:
        case Value::Kind::Unsigned:
        case Value::Kind::Real:
            return library(numberJson(value.as<double>()), depth);
        case Value::Kind::Text:
            return library(value.text(), depth);
        case Value::Kind::Array:
            return write(value.array(), depth);
        case Value::Kind::Map:
            return write(value.map(), depth);
        case Value::Kind::Enum:
            return library(value.enumValue().tag(), depth);
        case Value::Kind::Point:
            return library(jsonOf(value.as<Point>()), depth);
        case Value::Kind::Rectangle:
            return library(jsonOf(value.as<Rectangle>()), depth);
        case Value::Kind::ColorTransform:
            return library(jsonOf(value.as<ColorTransform>()), depth);
        default:
            throw Error("JSON cannot hold " + value.toString());
        }
    }

private:
    // The current indentation is passed along so that a record's fields line up with the rest: at
    // depth 2 with an indent of 4, its fields start at 12 blanks and its closing bracket at 8.
    void library(const Json& json, int depth) {
        _serializer.dump(json, _indent.has_value(), false, static_cast<unsigned>(_indent.value_or(0)),
                         static_cast<unsigned>(depth * _indent.value_or(0)));
    }

    /// Ends one member of a list or map and starts the next, or the closing bracket at `depth`.
    void separate(bool first, bool last, int depth) {
        if (!first && !last)
            _text += ',';
        // An indent of 0 still breaks lines, just without blanks; only a missing indent keeps
        // everything on one line.
        if (_indent) {
            _text += '\n';
            _text.append(static_cast<std::size_t>(depth * *_indent), ' ');
        }
    }

    void write(const ValueArray& items, int depth) {
        checkDepth(depth);
        if (items.empty()) {
            _text += "[]";
            return;
        }
        _text += '[';
        for (std::size_t index = 0; index < items.size(); ++index) {
            separate(index == 0, false, depth + 1);
            write(items[index], depth + 1);
        }
        // The closing bracket goes back to the container's own depth and gets no comma before it:
        // with an indent of 2, a list of 1 and 2 has its items at 2 blanks and its bracket at
        // none.
        separate(false, true, depth);
        _text += ']';
    }

    void write(const ValueMap& members, int depth) {
        checkDepth(depth);
        checkKeyCount(members);
        if (members.empty()) {
            _text += "{}";
            return;
        }
        _text += '{';
        bool first = true;
        for (const auto& [key, member] : members) {
            separate(first, false, depth + 1);
            first = false;
            // Going through the library gives the key its quotes and escapes; the depth does not
            // matter for a plain text.
            library(key, 0);
            _text += _indent ? ": " : ":";
            write(member, depth + 1);
        }
        separate(false, true, depth);
        _text += '}';
    }

    std::string& _text;
    nlohmann::detail::serializer<Json> _serializer;
    std::optional<int> _indent;
};

} // namespace

JsonReading readJson(std::string_view text, std::size_t memoryLimit) {
    // The parser would take a zero byte for the end, and overlook whatever follows.
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos)
        throw Error("Malformed JSON at byte " + std::to_string(zero + 1));
    ValueBuilder builder(memoryLimit);
    Json::sax_parse(text, &builder);
    return {builder.result(), builder.repeatedKey()};
}

Value parseJson(std::string_view text) {
    // The largest possible budget switches the memory check off in effect, and a repeated key goes
    // unreported.
    return readJson(text, std::numeric_limits<std::size_t>::max()).value;
}

std::string toJson(const Value& value, std::optional<int> indent) {
    std::string text;
    JsonWriter(text, indent).write(value, 0);
    return text;
}

} // namespace platform
