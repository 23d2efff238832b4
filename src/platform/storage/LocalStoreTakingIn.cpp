#include "platform/storage/LocalStore.h"

#include "platform/storage/LocalStoreParts.h"
#include "platform/system/Clock.h"

#include <algorithm>
#include <chrono>
#include <unordered_set>
#include <utility>

namespace platform {

using namespace localStore;

namespace {

/// Whether a list holds each item of another written alike, or the two are written alike.
bool holdsAll(const Value& held, const Value& items) {
    if (writtenAlike(held, items))
        return true;
    if (!held.isArray() || !items.isArray())
        return false;
    // By their text, as lists of thousands of saved games would take minutes item by item.
    std::unordered_set<std::string> texts;
    for (const Value& item : held.array())
        texts.insert(toJson(item));
    return std::ranges::all_of(items.array(),
                               [&](const Value& item) { return texts.contains(toJson(item)); });
}

} // namespace

LocalStore::Replaced LocalStore::takeInReplacedFile(LockedFolder locked) {
    findEnd(_target);
    const FileIdentity now = FileIdentity::of(_target.end);
    if (now == _identity && !changedWithinItsTimes())
        return Replaced::No;
    // A file that did not read, and is as it was when last looked at, is not read again at every frame.
    if (_settling && _settling->seen == now && waitsToSettle(now, locked))
        return Replaced::BeingWritten;
    // Whatever was to be kept aside of the file that was read has gone with it.
    forgetRescue();
    const FileIdentity before = std::exchange(_identity, now);
    if (!now.exists())
        return Replaced::No;

    Value theirs;
    std::string damage;
    bool whole = true;
    std::size_t textHash = 0;
    try {
        PropertiesRead read = readProperties(_file, _identity);
        theirs = std::move(read.json.value);
        whole = !read.json.repeatedKey;
        textHash = read.textHash;
    } catch (const FileRefusedError& error) {
        _identity = {};
        throw Error(
            "Cannot write " + _file.string() +
            ": It was put in place of the file that the game read, and it is not for the game to read (" +
            error.what() + "). Let the game read it, or move it away");
    } catch (const std::runtime_error& error) {
        damage = error.what();
    }
    bool settled = true;
    if (!damage.empty()) {
        // A program may still be writing it, as one that writes a file by parts, opening it again for each:
        // it is left until it has settled, and the save waits with what the game holds.
        if (!_settling || !(_settling->seen == now))
            _settling = Settling{now, _settling ? _settling->since : applicationClock().elapsedTime()};
        settled = hasSettled(now);
        if (waitsToSettle(now, locked)) {
            _identity = before;
            return Replaced::BeingWritten;
        }
    }
    _settling.reset();
    if (damage.empty()) {
        std::string text = toJson(theirs) + "\n";
        _storedTextIsFile = hashOf(text) == textHash;
        // The same content under another identity, as from a copy, loses nothing.
        if (whole && text == _storedText)
            return Replaced::No;
        // After a file that did not read, nothing of it counts as read.
        const std::vector<std::string> kept =
            merge(theirs, _storedText.empty() ? Value(ValueMap{}) : parseJson(_storedText));
        _storedText = std::move(text);
        const std::string replaced =
            "The store " + _file.string() + " was replaced or changed while the game ran";
        if (whole && kept.empty()) {
            // Nothing of it is lost, but it is not the game's own to remove.
            _rescueReason = replaced + ", so what it holds is taken in beside the game's own: nothing of "
                                       "either is lost";
            _rescueTail = AsideTail::Whole;
        } else {
            // Said with the copy, once that is made, so that the line can say where it is.
            _rescueReason = replaced + ", so what it holds is taken in beside the game's own";
            if (!kept.empty()) {
                _rescueReason += ", but for the values of";
                for (const std::string& key : kept)
                    _rescueReason += (&key == &kept.front() ? " \"" : ", \"") + key + "\"";
                _rescueReason += ", of which the game keeps its own";
            }
            if (!whole)
                _rescueReason += kept.empty()
                                     ? ", but it has a key twice in one object, of which only the last "
                                       "value is taken in"
                                     : "; it also has a key twice in one object";
            whole = false;
        }
    } else {
        _rescueReason = "The store " + _file.string() +
                        " was replaced while the game ran by a file that does not read (" + damage + ")" +
                        (settled ? "" : ", and that a program may still be writing");
        _rescueSettled = settled;
        _rescueTail = AsideTail::Damaged;
        whole = false;
        _storedText.clear();
        // Its bytes are not known, so that whatever is found in its place counts as another's.
        _storedTextIsFile = true;
    }
    _rescue = Rescue::Copy;
    return Replaced::TakenIn;
}

bool LocalStore::hasSettled(const FileIdentity& now) {
    // The file's time of modification is the system's clock when it was written, whatever the game's is.
    const auto sinceWritten =
        std::chrono::system_clock::now().time_since_epoch() - std::chrono::nanoseconds(now.modified);
    return std::chrono::abs(sinceWritten) >= std::chrono::milliseconds(static_cast<int>(SETTLE_TIME));
}

bool LocalStore::waitsToSettle(const FileIdentity& now, LockedFolder locked) const {
    return !hasSettled(now) && locked != LockedFolder::Ignore &&
           applicationClock().elapsedTime() - _settling->since < SETTLE_LIMIT;
}

std::vector<std::string> LocalStore::merge(const Value& theirs, const Value& before) {
    ValueMap merged;
    // A property that this process has changed or removed since keeps what it has.
    const auto takeIn = [&](const std::string& key, const Value* mine) {
        const auto found = _merges.find(key);
        const bool merges = found != _merges.end() && found->second;
        const bool changed = mine ? !before.has(key) || !writtenAlike(*mine, before[key]) : before.has(key);
        if (!mine && changed)
            return;
        if (merges && theirs.has(key)) {
            if (Value value = found->second(theirs[key]); !value.isNull())
                merged.set(key, std::move(value));
        } else if (merges || changed)
            merged.set(key, *mine);
        else if (theirs.has(key))
            merged.set(key, theirs[key]);
    };
    for (const auto& [key, mine] : _properties.map())
        takeIn(key, &mine);
    for (const auto& [key, value] : theirs.map()) {
        if (!_properties.has(key))
            takeIn(key, nullptr);
    }
    _properties.map() = std::move(merged);
    // What the file holds as it was read is no loss where this process has changed it since.
    std::vector<std::string> kept;
    for (const auto& [key, value] : theirs.map()) {
        if (!(before.has(key) && writtenAlike(before[key], value)) &&
            !(_properties.has(key) && holdsAll(_properties[key], value)))
            kept.push_back(key);
    }
    return kept;
}

} // namespace platform
