#include "platform/storage/LocalStore.h"

#include "platform/storage/LocalStoreParts.h"
#include "platform/storage/StoreLock.h"
#include "platform/system/Application.h"
#include "platform/system/Environment.h"

#include <algorithm>
#include <utility>

namespace platform {

using namespace localStore;

namespace localStore {

std::size_t hashOf(std::string_view text) {
    return std::hash<std::string_view>{}(text);
}

PropertiesRead readProperties(const fs::path& file, FileIdentity& identity) {
    if (fs::is_regular_file(file) && fs::file_size(file) > LocalStore::MAX_FILE_SIZE)
        throw Error("The file is too large");
    PropertiesRead read;
    {
        const std::string text = readFile(file, &identity);
        // The text, and later the text that is written, take their own room beside the values.
        constexpr std::size_t smallest = 1 << 20;
        read.json = readJson(text, (LocalStore::MAX_READ_COST - 2) * std::max(text.size(), smallest));
        read.textHash = hashOf(text);
    }
    if (!read.json.value.isMap())
        throw Error("It holds no JSON object");
    return read;
}

bool writtenAlike(const Value& one, const Value& other) {
    if (one.isMap() && other.isMap())
        return std::ranges::equal(one.map(), other.map(), [](const auto& a, const auto& b) {
            return a.key == b.key && writtenAlike(a.value, b.value);
        });
    if (one.isArray() && other.isArray())
        return std::ranges::equal(one.array(), other.array(), writtenAlike);
    return one == other;
}

} // namespace localStore

namespace {

/// Whether a path is a link, or a chain of them, to a file that is not there yet: a save makes that file.
bool leadsToNoFile(const fs::path& path) {
    std::error_code ignored;
    return fs::is_symlink(fs::symlink_status(path, ignored)) &&
           fs::status(path, ignored).type() == fs::file_type::not_found;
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

std::shared_ptr<LocalStore> LocalStore::open(std::string_view name) {
    return Application::current().store(name);
}

LocalStore::LocalStore(fs::path file, StoreLock* lock)
    : _file(std::move(file)), _lock(lock), _otherCopyName(otherCopyName(_file, 1)) {
    // Only a copy that may write sets right what a save cut short left; another leaves it for that one.
    if (!_lock || !_lock->whyNotHeld()) {
        takeBackCutSave(_file);
        // So does the save of a copy that could not save into the store, which writes a file of its own.
        for (int number = 1;; ++number) {
            const fs::path kept = otherCopyName(_file, number);
            if (!isPresent(kept) && !isPresent(temporaryName(kept)))
                break;
            takeBackCutSave(kept);
        }
    }
    try {
        std::optional<std::size_t> textHash;
        if (isPresent(_file) && !leadsToNoFile(_file))
            textHash = read();
        _storedText = toJson(_properties) + "\n";
        _storedTextIsFile = !textHash || hashOf(_storedText) == *textHash;
        // Whatever is read can be saved again.
        if (_storedText.size() > MAX_FILE_SIZE)
            throw Error("It would be larger than the largest store when written again");
    } catch (const FileRefusedError& error) {
        _refusal = error.what();
        if (const fs::path end = endOfLinks(_file); end != _file)
            _refusal += " at the end of its links, " + end.string();
        report(
            "The store " + _file.string() + " is left as it is, and nothing is saved into it: " + _refusal +
            ". To save again, close the game, make it a file that you may read and write, or move it away");
        _storedText = toJson(_properties) + "\n";
    } catch (const std::runtime_error& error) {
        // Said with where the file is kept, once it is.
        _rescueReason = "The store " + _file.string() + " does not read (" + error.what() +
                        "), so the game starts without it" +
                        (holdsMergeMarks(_file) ? "" : ": a program may still have been writing it");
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

void LocalStore::prepareSet(std::string_view property, Value value) {
    Value before = deepCopy(_properties);
    // Written as the properties would be with the set made.
    Value after = ValueMap(_properties.map());
    after.set(property, value);
    std::string afterText = toJson(after) + "\n";
    // The set then moves in its key and value alone, so that whoever holds a property still shares it.
    _properties.map().reserve(_properties.map().size() + 1);
    // Room to read back what was written, where the file system's times are too coarse to tell a change.
    _compareBuffer.reserve(std::max(_storedText.size(), afterText.size()) + 1);
    _target.buffer.reserve(_compareBuffer.capacity());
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

namespace {

/// What holds the folder, as a save finds it.
enum class LockState {
    /// This process, alone.
    Held,
    /// Another copy of the game, since this one started: what this one holds goes into a file of its own.
    TakenByAnother,
    /// Another program, such as a backup, holds the folder locked.
    FolderLocked,
    /// The folder has gone a moment ago, and another may be on its way to its place.
    FolderAway,
    /// No lock can be had, as in a folder that may not be written: the lock has said why.
    Failed,
};

enum class SaveStep { Write, TakeInAndWrite, Wait, KeepForAnotherCopy, Fail };

using enum SaveStep;

/// What a save does, by the lock's state and then the file's, in the order of their enumerations.
constexpr SaveStep SAVE_STEPS[5][5] = {
    // Unchanged, replaced, removed, being written, changed within coarse times
    /* held */ {Write, TakeInAndWrite, Write, Wait, TakeInAndWrite},
    /* taken by another */
    {KeepForAnotherCopy, KeepForAnotherCopy, KeepForAnotherCopy, KeepForAnotherCopy, KeepForAnotherCopy},
    /* folder locked */ {Wait, Wait, Wait, Wait, Wait},
    /* folder away */ {Wait, Wait, Wait, Wait, Wait},
    /* failed */ {Fail, Fail, Fail, Fail, Fail},
};

constexpr SaveStep stepOf(LockState lock, FileState file) {
    return SAVE_STEPS[static_cast<int>(lock)][static_cast<int>(file)];
}

} // namespace

bool LocalStore::save(std::string text, LockedFolder locked, bool again) {
    try {
        // What the game holds is written again where the file it last read or wrote has been replaced,
        // removed or moved away since, even when nothing of its own changed.
        if (text == _storedText && !_refusal.empty())
            return true;
        if (text == _storedText && !fileHasMoved() && !anotherCopyHasLeftAFile()) {
            // What is held is what the file holds, as a setting toggled back on a full drive: nothing is
            // left unsaved, whatever the last save met.
            _error.clear();
            return true;
        }
        checkSize(text);
        if (!_refusal.empty())
            throw Error(_refusal + ", so nothing is saved into it");
        LockState lock = LockState::Held;
        // What is written all the same, as at the end, makes a folder that has gone again at once.
        if (_lock && locked == LockedFolder::Ignore)
            _lock->stopWaitingForFolder();
        if (const auto cause = _lock ? _lock->whyNotHeld() : std::nullopt) {
            lock = _lock->isTakenByAnother() ? LockState::TakenByAnother
                   : _lock->isFolderAway()   ? LockState::FolderAway
                                             : LockState::Failed;
            // The lock has said why, once.
            if (lock == LockState::Failed)
                _error = "Cannot write " + _file.string() + ": " + *cause;
        }
        FileState file = fileState(locked);
        for (;;) {
            switch (stepOf(lock, file)) {
            case KeepForAnotherCopy:
                return keepForAnotherCopy(text);
            case Fail:
                return false;
            case Wait:
                // Saved as soon as the folder is back or free, or the file has settled.
                if (lock == LockState::FolderLocked && !again) {
                    report(
                        "The folder of " + _file.string() +
                        " is locked by another program: it is saved as soon as that lets go. If that lasts, "
                        "close the backup or sync program that holds it");
                } else if (lock == LockState::Held && !again) {
                    report("Another program is writing " + _target.end.string() +
                           ": the game takes in what it holds once it has not changed for " +
                           std::to_string(static_cast<int>(SETTLE_TIME / 1000)) + " s, at most " +
                           std::to_string(static_cast<int>(SETTLE_LIMIT / 1000)) +
                           " s from now, and keeps its own in memory until then");
                }
                _waiting = std::move(text);
                _error.clear();
                _failureSaid.clear();
                return true;
            case TakeInAndWrite:
                if (takeInReplacedFile(locked) == Replaced::BeingWritten) {
                    file = FileState::BeingWritten;
                    continue;
                }
                [[fallthrough]];
            case Write:
                if (file == FileState::Removed) {
                    // Whatever was to be kept aside of the file that was read has gone with it.
                    forgetRescue();
                    _identity = {};
                }
                if (!write(text, locked)) {
                    lock = LockState::FolderLocked;
                    continue;
                }
                _error.clear();
                _failureSaid.clear();
                return true;
            }
        }
    } catch (const std::runtime_error& error) {
        undoKeptForSave();
        // Said once for as long as it lasts, though a flush with nothing to write lets the error go between.
        if (_failureSaid == error.what()) {
            _error = _failureSaid;
            return false;
        }
        _error = error.what();
        _failureSaid = _error;
        const Room room =
            _target.folder.empty() ? Room::Enough : roomIn(_target.folder, text.size() + ROOM_MARGIN);
        if (room != Room::Enough) {
            const std::string kept = keptFiles(_file);
            report(
                "Not saved: there is " +
                std::string(room == Room::NoFileEntries
                                ? "no room for another file on the drive of " + _file.string() +
                                      ", which has no free inodes left"
                                : "too little room on the drive of " + _file.string()) +
                " (" + _error +
                "). Play goes on with what is in memory, and the next save writes it once there is room: " +
                (kept.empty() ? "remove or move files on that drive"
                              : "move " + kept + " elsewhere, or remove or move other files on it"));
        } else {
            report("Not saved: " + _error +
                   ". Play goes on with what is in memory, and the next save writes it once that is mended");
        }
        return false;
    }
}

void LocalStore::checkSize(const std::string& text) const {
    // Nothing is written that the next start would refuse to read.
    if (text.size() > MAX_FILE_SIZE)
        throw Error("Cannot write " + _file.string() + ": It would be larger than the " +
                    std::to_string(MAX_FILE_SIZE >> 20) + " MiB that a store may hold");
}

bool LocalStore::write(std::string& text, LockedFolder locked) {
    if (takeInOtherCopies() || _rescue == Rescue::Copy) {
        text = toJson(_properties) + "\n";
        checkSize(text);
    }
    // A file that was there and has gone is written again, though it held just this.
    if (text == _storedText && FileIdentity::of(_target.end).exists()) {
        // Taken in whole, the file is what the game holds, and stays where it is.
        if (_rescue == Rescue::Copy && _rescueTail == AsideTail::Whole) {
            report(_rescueReason);
            forgetRescue();
        }
        return true;
    }
    if (!setAside(locked, text.size()))
        return false;
    // What takes the file's place from now on is kept aside rather than written over.
    _target.expected = _identity;
    _target.expectedBytes = _storedTextIsFile ? std::optional<std::string_view>(_storedText) : std::nullopt;
    if (!writeFile(_target, text, locked))
        return false;
    _storedText = std::move(text);
    _storedTextIsFile = true;
    _identity = _target.written;
    // What was kept aside for this save is said now that nothing of either is lost.
    _keptForSave.reset();
    if (!_asideLine.empty())
        report(std::exchange(_asideLine, {}));
    keepTakenInAside();
    // Put back by the player, a file kept aside is theirs again.
    _target.keptAside = {};
    if (!_target.displaced.empty()) {
        const std::string end = _target.end.string();
        const bool open = _target.displacedWhileOpen;
        report((open ? "Another program was writing " + end +
                           " in place as the game saved it: what it writes is kept as "
                     : "Another program put a file in place of " + end +
                           " while the game saved it: that file is kept as ") +
               _target.displaced.string() + ", and the game's own is saved. " +
               (open ? "To have what that holds once the program is done"
                     : "To have what that file holds instead") +
               ", close the game and put it back as " + end);
    }
    return true;
}

FileState LocalStore::fileState(LockedFolder locked) {
    findEnd(_target);
    const FileIdentity now = FileIdentity::of(_target.end);
    if (now == _identity)
        return changedWithinItsTimes() ? FileState::ChangedWithinCoarseTimes : FileState::Unchanged;
    if (!now.exists())
        return FileState::Removed;
    if (_settling && _settling->seen == now && waitsToSettle(now, locked))
        return FileState::BeingWritten;
    return FileState::Replaced;
}

bool LocalStore::fileHasMoved() {
    try {
        findEnd(_target);
    } catch (const std::runtime_error&) {
        // A save of something new says why.
        return false;
    }
    return !(FileIdentity::of(_target.end) == _identity) || changedWithinItsTimes();
}

bool LocalStore::changedWithinItsTimes() {
    // Where times are coarse, a file written again within them keeps them: the bytes tell.
    return _identity.hasCoarseTimes() && !_storedText.empty() && _storedTextIsFile &&
           !FileIdentity::holds(_target.end, _storedText, _compareBuffer);
}

void LocalStore::setMerge(std::string_view property, Merge merge) {
    _merges.insert_or_assign(std::string(property), std::move(merge));
}

std::size_t LocalStore::sizeWithout(std::string_view property) const {
    Value rest = ValueMap(_properties.map());
    rest.map().erase(property);
    return toJson(rest).size() + 1;
}

std::size_t LocalStore::read() {
    // Were it too large to be read, it is still the file that was found.
    try {
        _identity = FileIdentity::of(endOfLinks(_file));
    } catch (const Error&) {
    }
    PropertiesRead read = readProperties(_file, _identity);
    _properties = std::move(read.json.value);
    if (read.json.repeatedKey) {
        report("The store " + _file.string() + " has the key \"" + *read.json.repeatedKey +
               "\" twice in one object, and only its last value is read");
        _rescue = Rescue::Copy;
    }
    return read.textHash;
}

} // namespace platform
