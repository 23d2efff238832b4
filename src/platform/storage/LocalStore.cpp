#include "platform/storage/LocalStore.h"

#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/StoreLock.h"
#include "platform/system/Application.h"
#include "platform/system/Clock.h"
#include "platform/system/Environment.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <sys/statvfs.h>
#include <unordered_set>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

namespace {

bool isPresent(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

/// Whether a path is a link, or a chain of them, to a file that is not there yet: a save makes that file.
bool leadsToNoFile(const fs::path& path) {
    std::error_code ignored;
    return fs::is_symlink(fs::symlink_status(path, ignored)) &&
           fs::status(path, ignored).type() == fs::file_type::not_found;
}

/// What the player can do with a file kept aside.
std::string keptAs(const fs::path& copy, const fs::path& file) {
    return copy.string() + ": to have what it holds, close the game, mend that file and put it back as " +
           file.string();
}

/// How to have what a file kept aside holds, where a program may still have been writing it.
std::string onceWhole(const fs::path& file) {
    return ". To have what it holds once it is whole, close the game and put it back as " + file.string();
}

/// Whether a file holds the marks that a merge leaves where it could not choose between two sides, as git
/// does: such a file never becomes whole of itself.
bool holdsMergeMarks(const fs::path& file) {
    try {
        const std::string text = readFile(file);
        return text.starts_with("<<<<<<< ") || text.find("\n<<<<<<< ") != std::string::npos;
    } catch (const Error&) {
        return false;
    }
}

/// How to have what a file kept aside that does not read holds. `settled` where it has not been written for
/// a while, so that no program is still writing it.
std::string howToMend(const fs::path& file, const fs::path& kept, bool settled) {
    if (holdsMergeMarks(kept))
        return ". It holds the marks of a merge conflict (<<<<<<<), which no program finishes. To have what "
               "it "
               "holds, close the game, keep one side of each conflict, remove the marks and put it back as " +
               file.string();
    if (settled)
        return ". To have what it holds, close the game, mend it and put it back as " + file.string();
    return ", where such a program finishes it" + onceWhole(file);
}

/// `why`, when given, begins the line.
void moveAside(const fs::path& file, const std::string& why) {
    // What is set aside is the content, so that a link stays and later saves still reach its target. A loop
    // of links has no content, and is set aside itself.
    fs::path content = file;
    try {
        content = endOfLinks(file);
    } catch (const Error&) {
    }
    const fs::path aside = freeAsideName(content);
    fs::rename(content, aside);
    if (why.empty())
        report("It is kept as " + keptAs(aside, content));
    else
        report(why + ". It is kept as " + aside.string() + howToMend(content, aside, false));
}

/// What `copyAsideOnce` kept.
struct KeptAside {
    /// Whether the file itself was kept, by a second name, rather than a copy of its bytes.
    bool linked = false;
    /// The name made for it now, or nothing where an earlier one holds the same.
    fs::path made;
    /// What to say once the save that it makes way for has gone through.
    std::string line;
};

/// Nothing when another program holds the folder locked, and nothing was kept. `why`, when given, begins the
/// line about the copy, which is then said even where an earlier copy holds the same; `tail` ends it.
std::optional<KeptAside> copyAsideOnce(const fs::path& file, LockedFolder locked, const std::string& why,
                                       AsideTail tail, bool settled, const std::string& roomNote) {
    KeptAside result;
    fs::path content = file;
    try {
        content = endOfLinks(file);
    } catch (const Error&) {
    }
    FileIdentity identity;
    const std::string bytes = readFile(file, &identity);
    const auto say = [&](const fs::path& copy) {
        if (why.empty()) {
            result.line = "Kept a copy of the file as it was as " + keptAs(copy, file) + roomNote;
            return;
        }
        switch (tail) {
        case AsideTail::Values:
            result.line = why + ". The file as it was is kept as " + copy.string() +
                          ": to have those values instead, close the game and put it back as " +
                          file.string() + roomNote;
            break;
        case AsideTail::Damaged:
            result.line = why + ". It is kept as " + copy.string() + ", and the game's own is saved" +
                          howToMend(file, copy, settled) + roomNote;
            break;
        case AsideTail::Whole:
            result.line =
                why + ". The file as it came is kept as " + copy.string() +
                ", where a program still writing it would finish it; once you have looked, it may be "
                "removed" +
                roomNote;
            break;
        }
    };
    // An earlier name that holds the file, or the same bytes, keeps it already.
    bool keptAlready = false;
    const int number = scanAsideNames(file, [&](const fs::path& earlier) {
        std::error_code ignored;
        result.linked = FileIdentity::of(earlier).isNameOf(identity);
        keptAlready =
            result.linked || (fs::is_regular_file(fs::symlink_status(earlier, ignored)) &&
                              fs::file_size(earlier, ignored) == bytes.size() && readFile(earlier) == bytes);
        if (keptAlready && !why.empty())
            say(earlier);
        return keptAlready;
    });
    if (keptAlready)
        return result;
    // The file itself is kept, by a second name, so that a program still writing it finishes into what is
    // kept, and no room is taken. A file system without such names has a copy.
    const Linked second = linkFile(content, asideName(file, number), locked);
    if (second == Linked::FolderLocked)
        return std::nullopt;
    result.linked = second == Linked::Yes;
    if (!result.linked && !writeFile(asideName(file, number), bytes, locked))
        return std::nullopt;
    result.made = asideName(file, number);
    say(result.made);
    return result;
}

/// The bytes free for this process on the drive of a folder; the most there can be where that cannot be told.
std::uintmax_t roomIn(const fs::path& folder) {
    struct statvfs drive {};
    if (statvfs(folder.c_str(), &drive) != 0)
        return std::numeric_limits<std::uintmax_t>::max();
    return std::uintmax_t{drive.f_bavail} * drive.f_frsize;
}

/// What room a drive has for a save's new file.
enum class Room { Enough, Short, NoFileEntries };

/// Whether a drive has room for a new file of a size: bytes, and an inode for it. A drive that counts no
/// inodes at all, as many network and FUSE drives, is not short of them.
Room roomIn(const fs::path& folder, std::size_t size) {
    struct statvfs drive {};
    if (statvfs(folder.c_str(), &drive) != 0)
        return Room::Enough;
    if (drive.f_files > 0 && drive.f_favail == 0)
        return Room::NoFileEntries;
    return std::uintmax_t{drive.f_bavail} * drive.f_frsize < size ? Room::Short : Room::Enough;
}

/// The files kept aside beside a store, with their sizes, for a line that says what to move to make room.
std::string keptFiles(const fs::path& file) {
    std::string names;
    const FileIdentity store = FileIdentity::of(file);
    scanAsideNames(file, [&](const fs::path& kept) {
        // A second name of the store's own file frees nothing when it is moved.
        if (FileIdentity::of(kept).isNameOf(store))
            return false;
        std::error_code ignored;
        const auto size = fs::file_size(kept, ignored);
        names += (names.empty() ? "" : ", ") + kept.string() + " (" +
                 std::to_string(ignored ? 0 : (size + 1023) / 1024) + " KB)";
        return false;
    });
    return names;
}

std::size_t hashOf(std::string_view text) {
    return std::hash<std::string_view>{}(text);
}

/// What a store's file held.
struct PropertiesRead {
    JsonReading json;
    /// Of its bytes, to tell whether the game would write them alike.
    std::size_t textHash = 0;
};

/// The properties of a store's file, and its identity. Whatever keeps them from being read is an error, a
/// `FileRefusedError` where the file is not for this process to read.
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

} // namespace

std::shared_ptr<LocalStore> LocalStore::open(std::string_view name) {
    return Application::current().store(name);
}

/// The name under which the `number`th copy of the game that could not save into the store keeps its file.
fs::path otherCopyName(const fs::path& file, int number) {
    return fs::path(file).concat(number == 1 ? ".from-another-copy"
                                             : ".from-another-copy." + std::to_string(number));
}

LocalStore::LocalStore(fs::path file, StoreLock* lock)
    : _file(std::move(file)), _lock(lock), _otherCopyName(otherCopyName(_file, 1)) {
    // Only a copy that may write sets right what a save cut short left; another leaves it for that one.
    if (!_lock || !_lock->whyNotHeld())
        takeBackCutSave(_file);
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

bool LocalStore::save(std::string text, LockedFolder locked, bool again) {
    try {
        // What the game holds is written again where the file it last read or wrote has been replaced,
        // removed or moved away since, even when nothing of its own changed.
        if (text != _storedText || (_refusal.empty() && (fileHasMoved() || anotherCopyHasLeftAFile()))) {
            const auto checkSize = [&] {
                // Nothing is written that the next start would refuse to read.
                if (text.size() > MAX_FILE_SIZE)
                    throw Error("Cannot write " + _file.string() + ": It would be larger than the " +
                                std::to_string(MAX_FILE_SIZE >> 20) + " MiB that a store may hold");
            };
            checkSize();
            if (!_refusal.empty())
                throw Error(_refusal + ", so nothing is saved into it");
            if (_lock) {
                // The lock has said why, once.
                if (const auto cause = _lock->whyNotHeld()) {
                    if (_lock->isTakenByAnother())
                        return keepForAnotherCopy(text);
                    // Saved as soon as the folder is back, or made again.
                    if (_lock->isFolderAway()) {
                        _waiting = std::move(text);
                        return true;
                    }
                    _error = "Cannot write " + _file.string() + ": " + *cause;
                    return false;
                }
            }
            const auto writeOver = [&] {
                // What takes the file's place from now on is kept aside rather than written over.
                _target.expected = _identity;
                _target.expectedBytes =
                    _storedTextIsFile ? std::optional<std::string_view>(_storedText) : std::nullopt;
                return writeFile(_target, text, locked);
            };
            const Replaced replaced = takeInReplacedFile(locked);
            if (replaced == Replaced::BeingWritten) {
                if (!_waiting && !again)
                    report("Another program is writing " + _target.end.string() +
                           ": the game takes in what it holds once it has not changed for " +
                           std::to_string(static_cast<int>(SETTLE_TIME / 1000)) + " s, at most " +
                           std::to_string(static_cast<int>(SETTLE_LIMIT / 1000)) +
                           " s from now, and keeps its own in memory until then");
                _waiting = std::move(text);
                return true;
            }
            if (takeInOtherCopies() || replaced == Replaced::TakenIn) {
                text = toJson(_properties) + "\n";
                checkSize();
            }
            // A file that was there and has gone is written again, though it held just this.
            if (text == _storedText && FileIdentity::of(_target.end).exists()) {
                // Taken in whole, the file is what the game holds, and stays where it is.
                if (_rescue == Rescue::Copy && _rescueTail == AsideTail::Whole) {
                    report(_rescueReason);
                    forgetRescue();
                }
            } else if (!setAside(locked, text.size()) || !writeOver()) {
                if (!again)
                    report(
                        "The folder of " + _file.string() +
                        " is locked by another program: it is saved as soon as that lets go. If that lasts, "
                        "close the backup or sync program that holds it");
                _waiting = std::move(text);
            } else {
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
                if (!_target.displaced.empty() && _target.displacedWhileOpen)
                    report("Another program was writing " + _target.end.string() +
                           " in place as the game saved it: what it writes is kept as " +
                           _target.displaced.string() +
                           ", and the game's own is saved. To have what that holds once the program is done, "
                           "close the game and put it back as " +
                           _target.end.string());
                else if (!_target.displaced.empty())
                    report("Another program put a file in place of " + _target.end.string() +
                           " while the game saved it: that file is kept as " + _target.displaced.string() +
                           ", and the game's own is saved. To have what that file holds instead, close the "
                           "game and put it back as " +
                           _target.end.string());
            }
            // A flush with nothing to write leaves a failure as it was: what is held can come back to what
            // the file holds while it lasts, as a setting toggled twice on a full drive.
            _error.clear();
        }
        return true;
    } catch (const std::runtime_error& error) {
        undoKeptForSave();
        // Said once for as long as it lasts.
        if (_error == error.what())
            return false;
        _error = error.what();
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

bool LocalStore::anotherCopyHasLeftAFile() const {
    const FileIdentity found = FileIdentity::of(_otherCopyName);
    if (!found.exists())
        return false;
    const auto seen = _otherCopies.find(_otherCopyName);
    // Where the first is as it was, a later one is looked for by the save itself.
    return seen == _otherCopies.end() || !(seen->second == found) ||
           isPresent(otherCopyName(_file, static_cast<int>(_otherCopies.size()) + 1));
}

bool LocalStore::takeInOtherCopies() {
    // Without the first, no other is looked for.
    if (!FileIdentity::of(_otherCopyName).exists())
        return false;
    bool taken = false;
    scanNames([&](int number) { return otherCopyName(_file, number); },
              [&](const fs::path& name) {
                  const FileIdentity found = FileIdentity::of(name);
                  FileIdentity& seen = _otherCopies[name];
                  if (seen == found)
                      return false;
                  seen = found;
                  try {
                      const Value theirs = readProperties(name, seen).json.value;
                      for (const auto& [key, value] : theirs.map()) {
                          const auto merge = _merges.find(key);
                          if (merge != _merges.end() && merge->second) {
                              if (Value merged = merge->second(value); !merged.isNull())
                                  _properties.set(key, std::move(merged));
                          } else if (!_properties.has(key)) {
                              _properties.set(key, value);
                          }
                      }
                      taken = true;
                      // Kept aside once it is saved, so that a later start does not take it in again: the
                      // games in it that have been played on since would come back as games of their own.
                      _takenIn.emplace_back(name, seen);
                  } catch (const std::runtime_error& error) {
                      report("Another copy of the game ran on these stores at the same time and kept what it "
                             "could not "
                             "save in " +
                             name.string() + ", which cannot be taken in: " + error.what() +
                             ". It is left as it is: mend it and start the game again, or remove it");
                  }
                  return false;
              });
    return taken;
}

bool LocalStore::keepForAnotherCopy(const std::string& text) {
    if (text == _storedText || text == _ownCopyText) {
        _error.clear();
        return true;
    }
    // A file of that name that this process has not written is another's, and is never written over.
    const bool ours = !_ownCopy.empty() && FileIdentity::of(_ownCopy) == _otherCopies[_ownCopy];
    if (!ours) {
        _ownCopy = otherCopyName(_file, scanNames([&](int number) { return otherCopyName(_file, number); },
                                                  [](const fs::path&) { return false; }));
    }
    try {
        writeFile(_ownCopy, text, LockedFolder::Ignore);
        _ownCopyText = text;
        _otherCopies[_ownCopy] = FileIdentity::of(_ownCopy);
        if (!ours)
            report(
                "What this copy holds of " + _file.string() + " is kept in " + _ownCopy.string() +
                " instead, which the other copy takes in at its next save, or the next copy to start does");
        _error.clear();
        return true;
    } catch (const std::runtime_error& error) {
        _ownCopy.clear();
        // Said once for as long as it lasts.
        if (_error != error.what())
            report("Not saved: " + std::string(error.what()) +
                   ". What this copy holds is lost when it ends: close it and go on in the other");
        _error = error.what();
        return false;
    }
}

void LocalStore::keepTakenInAside() {
    for (const auto& [name, identity] : std::exchange(_takenIn, {})) {
        const std::string said =
            "Another copy of the game ran on these stores at the same time and kept what "
            "it could not save in " +
            name.string() + ". This copy has taken that in beside its own and saved it into " +
            _file.string();
        // Written again since it was read, it is taken in again at the next save.
        if (!(FileIdentity::of(name) == identity))
            continue;
        const fs::path aside = freeAsideName(_file);
        std::error_code failed;
        fs::rename(name, aside, failed);
        if (!failed) {
            _otherCopies.erase(name);
            report(said + ". The file it kept is kept as " + aside.string() +
                   ": once you have looked, it may be "
                   "removed");
        } else {
            report(said + "; then " + name.string() + " may be removed");
        }
    }
}

void LocalStore::forgetRescue() {
    _rescue = Rescue::None;
    _rescueReason.clear();
    _rescueTail = AsideTail::Values;
    _rescueSettled = true;
}

void LocalStore::undoKeptForSave() {
    _asideLine.clear();
    auto kept = std::exchange(_keptForSave, std::nullopt);
    if (!kept)
        return;
    // A second name of the file that still has the store's name would be one file under two names, of
    // which the player would be told to keep one: it goes, and the next save keeps the file aside again.
    if (!kept->made.empty())
        fileCalls().unlink(kept->made.c_str());
    _target.keptAside = {};
    _rescue = kept->rescue;
    _rescueReason = std::move(kept->reason);
    _rescueTail = kept->tail;
    _rescueSettled = kept->settled;
    if (const FileIdentity now = FileIdentity::of(_target.end); now.isSameFileAs(_identity))
        _identity = now;
}

LocalStore::Replaced LocalStore::takeInReplacedFile(LockedFolder locked) {
    findEnd(_target);
    const FileIdentity now = FileIdentity::of(_target.end);
    if (now == _identity && !changedWithinItsTimes())
        return Replaced::No;
    // A file that did not read, and is as it was when last looked at, is not read again at every frame.
    if (_settling && _settling->seen == now && !hasSettled(now, locked))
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
        settled = hasSettled(now, locked);
        if (!settled && applicationClock().elapsedTime() - _settling->since < SETTLE_LIMIT) {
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

bool LocalStore::hasSettled(const FileIdentity& now, LockedFolder locked) const {
    if (locked == LockedFolder::Ignore)
        return true;
    // The file's time of modification is the system's clock when it was written, whatever the game's is.
    const auto sinceWritten =
        std::chrono::system_clock::now().time_since_epoch() - std::chrono::nanoseconds(now.modified);
    return std::chrono::abs(sinceWritten) >= std::chrono::milliseconds(static_cast<int>(SETTLE_TIME)) ||
           applicationClock().elapsedTime() - _settling->since >= SETTLE_LIMIT;
}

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

void LocalStore::setMerge(std::string_view property, Merge merge) {
    _merges.insert_or_assign(std::string(property), std::move(merge));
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

bool LocalStore::setAside(LockedFolder locked, std::size_t textSize) {
    if (_rescue != Rescue::None && isPresent(_file)) {
        if (_rescue == Rescue::Move) {
            moveAside(_file, _rescueReason);
            _identity = {};
        } else {
            fs::path end = _file;
            try {
                end = endOfLinks(_file);
            } catch (const Error&) {
            }
            const FileIdentity kept = FileIdentity::of(end);
            // What is kept holds its room from now on: each later save must still find room for its new file
            // beside the store's own.
            const fs::path folder = fs::absolute(end).parent_path();
            const std::uintmax_t needed = 2 * textSize + ROOM_MARGIN;
            const bool roomShort = roomIn(folder) < needed;
            if (roomShort && _rescueTail == AsideTail::Whole) {
                // All of it is in the game's own: nothing is lost where it is not kept, once that is saved.
                _keptForSave = KeptForSave{{}, _rescue, _rescueReason, _rescueTail, _rescueSettled};
                _asideLine =
                    _rescueReason + ". There is too little room on the drive to keep that file aside as well";
                forgetRescue();
                return true;
            }
            const std::string roomNote = roomShort ? ". Little room is left on that drive for later saves: "
                                                     "move the files kept aside there elsewhere"
                                                   : "";
            const auto keptAside =
                copyAsideOnce(_file, locked, _rescueReason, _rescueTail, _rescueSettled, roomNote);
            if (!keptAside)
                return false;
            _keptForSave = KeptForSave{keptAside->made, _rescue, _rescueReason, _rescueTail, _rescueSettled};
            _asideLine = keptAside->line;
            if (keptAside->linked) {
                _target.keptAside = kept;
                // A second name changes the file's time of change, and nothing else of it.
                if (const FileIdentity now = FileIdentity::of(end); now.isSameFileAs(_identity))
                    _identity = now;
            }
        }
    }
    forgetRescue();
    return true;
}

void LocalStore::trySetAside() {
    // A copy that may not write keeps the file as it is, set aside or not; so does one that would have to
    // wait for another program, until its next save. What happened to the file is said now all the same.
    const auto sayWhy = [&](const std::string& then) {
        if (!_rescueReason.empty() && _rescue == Rescue::Move)
            report(std::exchange(_rescueReason, {}) + then);
    };
    if (_lock && _lock->whyNotHeld()) {
        sayWhy(". It stays as it is until the game may write there, and is then kept aside");
        return;
    }
    try {
        setAside(LockedFolder::Refuse, _storedText.size());
        // No save follows that could fail: what was kept is said now.
        _keptForSave.reset();
        if (!_asideLine.empty())
            report(std::exchange(_asideLine, {}));
    } catch (const std::runtime_error& error) {
        sayWhy("");
        report("Cannot keep " + _file.string() + " aside: " + error.what() +
               ". It stays as it is, and nothing is saved over it until it can be kept aside");
    }
}

} // namespace platform
