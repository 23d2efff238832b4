#include "platform/storage/LocalStore.h"

#include "platform/storage/LocalStoreParts.h"
#include "platform/storage/StoreLock.h"
#include "platform/system/Environment.h"

#include <limits>
#include <sys/statvfs.h>
#include <utility>

namespace platform {

using namespace localStore;

namespace localStore {

bool holdsMergeMarks(const fs::path& file) {
    try {
        const std::string text = readFile(file);
        return text.starts_with("<<<<<<< ") || text.find("\n<<<<<<< ") != std::string::npos;
    } catch (const Error&) {
        return false;
    }
}

Room roomIn(const fs::path& folder, std::size_t size) {
    struct statvfs drive {};
    if (statvfs(folder.c_str(), &drive) != 0)
        return Room::Enough;
    if (drive.f_files > 0 && drive.f_favail == 0)
        return Room::NoFileEntries;
    return std::uintmax_t{drive.f_bavail} * drive.f_frsize < size ? Room::Short : Room::Enough;
}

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

} // namespace localStore

namespace {

/// What the player can do with a file kept aside.
std::string keptAs(const fs::path& copy, const fs::path& file) {
    return copy.string() + ": to have what it holds, close the game, mend that file and put it back as " +
           file.string();
}

/// How to have what a file kept aside holds, where a program may still have been writing it.
std::string onceWhole(const fs::path& file) {
    return ". To have what it holds once it is whole, close the game and put it back as " + file.string();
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

} // namespace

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

void LocalStore::copyAside() {
    if (_rescue == Rescue::None)
        _rescue = Rescue::Copy;
    trySetAside();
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
