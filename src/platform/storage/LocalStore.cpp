#include "platform/storage/LocalStore.h"

#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/StoreLock.h"
#include "platform/system/Application.h"
#include "platform/system/Environment.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

namespace {

bool isPresent(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

/// The file's name with ".corrupt", then with ".corrupt.2" and so on.
fs::path asideName(const fs::path& file, int number) {
    return fs::path(file).concat(number == 1 ? ".corrupt" : ".corrupt." + std::to_string(number));
}

/// Whether a path is a link, or a chain of them, to a file that is not there yet: a save makes that file.
bool leadsToNoFile(const fs::path& path) {
    std::error_code ignored;
    return fs::is_symlink(fs::symlink_status(path, ignored)) &&
           fs::status(path, ignored).type() == fs::file_type::not_found;
}

void moveAside(const fs::path& file) {
    // What is set aside is the content, so that a link stays and later saves still reach its target. A loop
    // of links has no content, and is set aside itself.
    fs::path content = file;
    try {
        content = endOfLinks(file);
    } catch (const Error&) {
    }
    int number = 1;
    while (isPresent(asideName(content, number)))
        ++number;
    fs::rename(content, asideName(content, number));
    report("Set aside as " + asideName(content, number).string());
}

/// False when another program holds the folder locked, and nothing was copied.
bool copyAsideOnce(const fs::path& file, LockedFolder locked) {
    const std::string bytes = readFile(file);
    int number = 1;
    for (; isPresent(asideName(file, number)); ++number) {
        std::error_code ignored;
        const fs::path earlier = asideName(file, number);
        if (fs::file_size(earlier, ignored) == bytes.size() && readFile(earlier) == bytes)
            return true;
    }
    if (!writeFile(asideName(file, number), bytes, locked))
        return false;
    report("Kept a copy of what could not be loaded as " + asideName(file, number).string());
    return true;
}

} // namespace

std::shared_ptr<LocalStore> LocalStore::open(std::string_view name) {
    return Application::current().store(name);
}

LocalStore::LocalStore(fs::path file, StoreLock* lock) : _file(std::move(file)), _lock(lock) {
    try {
        if (isPresent(_file) && !leadsToNoFile(_file))
            read();
        _storedText = toJson(_properties) + "\n";
        // Whatever is read can be saved again.
        if (_storedText.size() > MAX_FILE_SIZE)
            throw Error("It would be larger than the largest store when written again");
    } catch (const FileRefusedError& error) {
        _refusal = error.what();
        if (const fs::path end = endOfLinks(_file); end != _file)
            _refusal += " at the end of its links, " + end.string();
        report("The store " + _file.string() +
               " is left as it is, and nothing is saved into it: " + _refusal);
        _storedText = toJson(_properties) + "\n";
    } catch (const std::runtime_error& error) {
        report("The store " + _file.string() + " is unreadable: " + error.what());
        _properties = ValueMap{};
        _storedText = toJson(_properties) + "\n";
        _rescue = Rescue::Move;
    }
    if (_rescue != Rescue::None)
        trySetAside();
}

bool LocalStore::flush() {
    _waiting.reset();
    const bool saved = save(toJson(_properties) + "\n", LockedFolder::Refuse, false);
    // A set made ready before is made ready again from what was just written, so that it still writes
    // without allocating.
    if (auto prepared = std::exchange(_prepared, std::nullopt))
        prepareSet(prepared->property, std::move(prepared->value));
    return saved;
}

namespace {

/// Equal, with the same keys in the same order at every depth, so that they are written alike. Numbers that
/// are equal are written alike whatever their kind, negative zero as zero.
bool writtenAlike(const Value& one, const Value& other) {
    if (one.isMap() && other.isMap())
        return std::ranges::equal(one.map(), other.map(), [](const auto& a, const auto& b) {
            return a.key == b.key && writtenAlike(a.value, b.value);
        });
    if (one.isArray() && other.isArray())
        return std::ranges::equal(one.array(), other.array(), writtenAlike);
    return one == other;
}

/// A copy that shares no array or map with the original, so that a change within it is seen.
Value deepCopy(const Value& value) {
    if (value.isMap()) {
        ValueMap copy;
        copy.reserve(value.map().size());
        for (const auto& [key, member] : value.map())
            copy.set({key, deepCopy(member)});
        return copy;
    }
    if (value.isArray()) {
        ValueArray copy;
        copy.reserve(value.array().size());
        for (const Value& item : value.array())
            copy.push_back(deepCopy(item));
        return copy;
    }
    return value;
}

} // namespace

void LocalStore::prepareSet(std::string_view property, Value value) {
    Value before = deepCopy(_properties);
    // Written as the properties would be with the set made.
    Value after = ValueMap(_properties.map());
    after.set(property, value);
    std::string afterText = toJson(after) + "\n";
    // The set then moves in its key and value alone, so that whoever holds a property still shares it.
    _properties.map().reserve(_properties.map().size() + 1);
    try {
        findEnd(_target);
    } catch (const std::runtime_error&) {
        // The write says why.
    }
    _prepared = PreparedSet{std::string(property), std::move(value), std::move(before), std::move(afterText)};
}

bool LocalStore::setAndFlush(std::string_view property, Value value) {
    auto prepared = std::exchange(_prepared, std::nullopt);
    if (!prepared || prepared->property != property || !(prepared->value == value) ||
        !writtenAlike(_properties, prepared->before)) {
        set(property, std::move(value));
        return flush();
    }
    _properties.map().set({std::move(prepared->property), std::move(value)});
    _waiting.reset();
    return save(std::move(prepared->text), LockedFolder::Refuse, false);
}

bool LocalStore::finishWaiting(LockedFolder locked) {
    if (!_waiting)
        return true;
    std::string text = std::move(*_waiting);
    _waiting.reset();
    return save(std::move(text), locked, true);
}

bool LocalStore::save(std::string text, LockedFolder locked, bool again) {
    try {
        if (text != _storedText) {
            // Nothing is written that the next start would refuse to read.
            if (text.size() > MAX_FILE_SIZE)
                throw Error("Cannot write " + _file.string() + ": It would be larger than the " +
                            std::to_string(MAX_FILE_SIZE >> 20) + " MiB that a store may hold");
            if (!_refusal.empty())
                throw Error(_refusal + ", so nothing is saved into it");
            if (_lock) {
                if (const auto cause = _lock->whyNotHeld())
                    throw Error("Cannot write " + _file.string() + ": " + *cause);
            }
            if (!setAside(locked) || !writeFile(_target, text, locked)) {
                if (!again)
                    report("The folder of " + _file.string() +
                           " is locked by another program: it is saved as soon as that lets go");
                _waiting = std::move(text);
            } else {
                _storedText = std::move(text);
            }
        }
        _error.clear();
        return true;
    } catch (const std::runtime_error& error) {
        _error = error.what();
        report("Not saved: " + _error);
        return false;
    }
}

std::size_t LocalStore::sizeWithout(std::string_view property) const {
    Value rest = ValueMap(_properties.map());
    rest.map().erase(property);
    return toJson(rest).size() + 1;
}

void LocalStore::copyAside() {
    if (_rescue == Rescue::None)
        _rescue = Rescue::Copy;
    trySetAside();
}

void LocalStore::read() {
    if (fs::is_regular_file(_file) && fs::file_size(_file) > MAX_FILE_SIZE)
        throw Error("The file is too large");
    JsonReading reading;
    {
        const std::string text = readFile(_file);
        // The text, and later the text that is written, take their own room beside the values.
        constexpr std::size_t smallest = 1 << 20;
        reading = readJson(text, (MAX_READ_COST - 2) * std::max(text.size(), smallest));
    }
    if (!reading.value.isMap())
        throw Error("It holds no JSON object");
    _properties = std::move(reading.value);
    if (reading.repeatedKey) {
        report("The store " + _file.string() + " has the key \"" + *reading.repeatedKey +
               "\" twice in one object, and only its last value is read");
        _rescue = Rescue::Copy;
    }
}

bool LocalStore::setAside(LockedFolder locked) {
    if (_rescue != Rescue::None && isPresent(_file)) {
        if (_rescue == Rescue::Move)
            moveAside(_file);
        else if (!copyAsideOnce(_file, locked))
            return false;
    }
    _rescue = Rescue::None;
    return true;
}

void LocalStore::trySetAside() {
    // A copy that may not write keeps the file as it is, set aside or not; so does one that would have to
    // wait for another program, until its next save.
    if (_lock && _lock->whyNotHeld())
        return;
    try {
        setAside(LockedFolder::Refuse);
    } catch (const std::runtime_error& error) {
        report(error.what());
    }
}

} // namespace platform
