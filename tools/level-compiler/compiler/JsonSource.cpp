/*
 * Parses JSON text into a tree of `Value`s and records the byte offset of each container, key and
 * list entry on the way. The iterator notes each byte that the parser reads, and the builder works
 * back from that note to the token an event is about. Places are filed under the address of a
 * container's storage, which the copy on the builder's stack shares with the one in the tree, so
 * the `offsetOf` lookups can find them again after the parse.
 */
#include "compiler/JsonSource.h"

#include "platform/storage/Json.h"

#include <cctype>
#include <cstring>
#include <iterator>
#include <nlohmann/json.hpp>
#include <unordered_set>

namespace levels {

using namespace platform;

namespace {

using Json = nlohmann::ordered_json;

/// Reads the text for the parser and remembers the last byte that it read, which the parser's events
/// give no other way to know.
class TrackingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackingIterator(const char* at, const char** lastRead) : _at(at), _lastRead(lastRead) {}

    // Notes the byte on reading and not on advancing, so that reaching the end, where nothing is
    // read, leaves the note on a real byte.
    const char& operator*() const {
        *_lastRead = _at;
        return *_at;
    }
    TrackingIterator& operator++() {
        ++_at;
        return *this;
    }
    TrackingIterator operator++(int) {
        TrackingIterator before = *this;
        ++_at;
        return before;
    }
    bool operator==(const TrackingIterator& other) const { return _at == other._at; }

private:
    const char* _at;
    // Points to a variable of the caller's, so that all copies the parser makes of the iterator
    // update the same note.
    const char** _lastRead;
};

// Null for a value that is neither map nor list. No place is filed under null, so looking up such
// a value finds nothing.
const void* storageOf(const Value& container) {
    if (container.isMap())
        return &container.map();
    return container.isArray() ? &container.array() : nullptr;
}

} // namespace

/// Builds the values as the parser goes, with the place of each key and entry.
class JsonSourceBuilder final : public nlohmann::json_sax<Json> {
public:
    JsonSourceBuilder(JsonSource& source, const char** lastRead) : _source(source), _lastRead(lastRead) {}

    bool null() override { return add(nullptr); }
    bool boolean(bool flag) override { return add(flag); }
    bool number_integer(number_integer_t number) override {
        return addWhole(number >= -WHOLE_LIMIT && number <= WHOLE_LIMIT, static_cast<double>(number));
    }
    bool number_unsigned(number_unsigned_t number) override {
        return addWhole(number <= static_cast<number_unsigned_t>(WHOLE_LIMIT), static_cast<double>(number));
    }
    bool number_float(double number, const std::string&) override { return add(number); }
    bool string(std::string& text) override { return add(text); }
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override { return enter(ValueMap{}); }
    bool key(std::string& key) override {
        // The parser has just read the closing quote. In `{"ab": 1}` that is offset 4, and the key
        // starts at 1.
        const std::size_t offset = keyStart(here());
        if (const auto [first, isNew] = _keys.back().try_emplace(key, offset); !isNew) {
            fail(offset, "\"" + key + "\" is given twice in this map (first at line " +
                             std::to_string(_source.file().lineOf(first->second)) + ")");
        }
        // Checked after the key went in, so a map with exactly `MAX_JSON_KEYS` keys still passes.
        if (_keys.back().size() > MAX_JSON_KEYS)
            fail(offset, "a map has more than " + std::to_string(MAX_JSON_KEYS) + " keys");
        _key = key;
        _source._places[storageOf(_open.back())].members.push_back(offset);
        return true;
    }
    bool end_object() override {
        _keys.pop_back();
        return leave();
    }
    bool start_array(std::size_t) override { return enter(ValueArray()); }
    bool end_array() override { return leave(); }

    bool parse_error(std::size_t position, const std::string&, const Json::exception& error) override {
        // The parser's own text names the place by line and column too; keep only what it found.
        std::string message = error.what();
        const auto column = message.find("column ");
        if (const auto reason = message.find(": ", column);
            column != std::string::npos && reason != std::string::npos)
            message.erase(0, reason + 2);
        // The parser counts the bytes read, so its fifth byte stands at offset 4.
        fail(position == 0 ? 0 : position - 1, "not JSON: " + message);
    }

private:
    /// Where the last byte read stands, backed over the blanks that the parser read ahead.
    std::size_t here() const {
        const std::string& text = _source.file().text;
        std::size_t offset = *_lastRead ? static_cast<std::size_t>(*_lastRead - text.data()) : 0;
        // In `[12 ]` the parser has read the blank at 3 to end the number, and this steps back to
        // the 2 at offset 2.
        while (offset > 0 && std::isspace(static_cast<unsigned char>(text[offset])))
            --offset;
        return offset;
    }

    /// The opening quote of the key whose closing quote stands at `end`.
    std::size_t keyStart(std::size_t end) const {
        const std::string& text = _source.file().text;
        std::size_t start = end;
        while (start > 0) {
            start = text.rfind('"', start - 1);
            if (start == std::string::npos)
                return end;
            std::size_t backslashes = 0;
            while (start > backslashes && text[start - backslashes - 1] == '\\')
                ++backslashes;
            // An odd number of backslashes means that the quote is escaped and belongs to the key,
            // so the search goes on to the left.
            if (backslashes % 2 == 0)
                return start;
        }
        return end;
    }

    /// Where the number that was read last begins: the parser has read one byte past its end.
    std::size_t numberStart() const {
        const std::string& text = _source.file().text;
        const auto isPart = [&](std::size_t at) {
            return std::strchr("0123456789+-.eE", text[at]) != nullptr;
        };
        std::size_t start = *_lastRead ? static_cast<std::size_t>(*_lastRead - text.data()) : 0;
        // The last byte read is usually the one that ended the number, as the bracket in `[12]`. A
        // number that ends the text has no such byte, and then the note is already on its last
        // digit.
        if (start > 0 && !isPart(start))
            --start;
        while (start > 0 && isPart(start - 1))
            --start;
        return start;
    }

    [[noreturn]] void fail(std::size_t offset, const std::string& message) const {
        _source.file().failAtColumn(offset, message);
    }

    /// The placements hold 64-bit reals, which keep whole numbers exactly only up to 2^53.
    static constexpr std::int64_t WHOLE_LIMIT = std::int64_t{1} << 53;

    // 9007199254740992 is 2^53 and passes; 9007199254740993 would be rounded to it and is refused.
    bool addWhole(bool isExact, double number) {
        if (!isExact)
            fail(numberStart(), "a whole number beyond 2^53, which the placements cannot hold exactly");
        return add(number);
    }

    // Puts a finished value, or a container just opened, into the innermost open container. With
    // none open, it is the root.
    bool add(Value value) {
        if (_open.empty()) {
            _source._root = std::move(value);
            return true;
        }
        const Value& container = _open.back();
        if (container.isArray()) {
            // For a string or number this is at or just past its end, not its start. Neither can
            // span lines in JSON, so the line is still right.
            _source._places[storageOf(container)].members.push_back(here());
            // Goes into the storage shared with the copy in the tree, which therefore grows along
            // with the one on the stack.
            container.array().push_back(std::move(value));
        } else {
            // Keys are new, so appending keeps the order of the text.
            container.set(_key, std::move(value));
        }
        return true;
    }

    // The container joins its parent while still empty and is filled through the shared storage
    // later. It must be added before it is pushed, or `add` would put it into itself.
    bool enter(const Value& container) {
        if (_open.size() >= static_cast<std::size_t>(MAX_JSON_DEPTH))
            fail(here(), "lists and maps nest more than " + std::to_string(MAX_JSON_DEPTH) + " deep");
        const std::size_t offset = here();
        add(container);
        _source._places[storageOf(container)].offset = offset;
        _open.push_back(container);
        if (container.isMap())
            _keys.emplace_back();
        return true;
    }

    bool leave() {
        // Drops only the stack's copy; the tree keeps the container.
        _open.pop_back();
        return true;
    }

    JsonSource& _source;
    const char** _lastRead;
    std::vector<Value> _open;
    // One entry for each open map and none for a list. Keys arrive only directly inside a map, so
    // the last entry is the right one.
    std::vector<std::unordered_map<std::string, std::size_t>> _keys;
    // Waits here for its value. A nested map is added to its parent before its own keys overwrite
    // this.
    std::string _key;
};

// Keeps a reference to `file`, which must outlive this object.
JsonSource::JsonSource(const SourceFile& file) : _file(file) {
    const std::string& text = file.text;
    // The parser would take a zero byte for the end, and overlook whatever follows.
    if (const std::size_t zero = text.find('\0'); zero != std::string::npos)
        file.failAtColumn(zero, "not JSON: a zero byte");
    file.requireUtf8();

    const char* lastRead = nullptr;
    JsonSourceBuilder builder(*this, &lastRead);
    // The result needs no check: an error goes through `fail`, which does not return.
    Json::sax_parse(TrackingIterator(text.data(), &lastRead),
                    TrackingIterator(text.data() + text.size(), &lastRead), &builder);
}

const JsonSource::Place* JsonSource::placeOf(const Value& container) const {
    const auto found = _places.find(storageOf(container));
    return found == _places.end() ? nullptr : &found->second;
}

std::size_t JsonSource::offsetOf(const Value& container) const {
    const Place* place = placeOf(container);
    return place ? place->offset : 0;
}

std::size_t JsonSource::offsetOf(const Value& map, std::string_view key) const {
    const Place* place = placeOf(map);
    if (!place || !map.isMap())
        return offsetOf(map);
    std::size_t index = 0;
    // Entries come in the order of the text, so entry and offset share an index: in
    // `{"a":1,"b":2}`, "b" is entry 1, at offset 7.
    for (const auto& entry : map.map()) {
        if (entry.key == key)
            return index < place->members.size() ? place->members[index] : place->offset;
        ++index;
    }
    return place->offset;
}

std::size_t JsonSource::offsetOf(const Value& list, std::size_t index) const {
    const Place* place = placeOf(list);
    if (!place)
        return 0;
    // An index past the end gives the place where the list opens.
    return index < place->members.size() ? place->members[index] : place->offset;
}

} // namespace levels
