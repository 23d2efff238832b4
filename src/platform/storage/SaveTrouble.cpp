#include "platform/storage/SaveTrouble.h"

#include "platform/storage/LocalStore.h"
#include "platform/storage/StoreLock.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

/// Room beyond what the stores would write that a drive must have before it counts as other than full: a save
/// writes its new file beside the old one, and a drive never quite fills to its last block.
constexpr std::uintmax_t SPARE_ROOM = 64 << 10;
/// The file through which the folder is locked.
constexpr const char* LOCK_NAME = "running.lock";

const char* adviceFor(SaveTroubleKind kind) {
    switch (kind) {
    case SaveTroubleKind::DriveFull:
        return "The drive is full: make room on it.";
    case SaveTroubleKind::NoFreeFiles:
        return "The drive can hold no more files: remove some.";
    case SaveTroubleKind::ReadOnly:
        return "The drive is read-only: make it writable.";
    case SaveTroubleKind::FolderGone:
        return "The save folder is gone: put it back.";
    case SaveTroubleKind::Unreachable:
        return "The drive cannot be reached: connect it again.";
    case SaveTroubleKind::NotAllowed:
        return "This user may not write the save folder.";
    case SaveTroubleKind::LockNotHeld:
        return "The drive cannot lock the save folder: move it to another.";
    case SaveTroubleKind::AnotherCopy:
        return "Another copy of the game has the saves: go on there.";
    case SaveTroubleKind::Unknown:
        break;
    }
    return "The drive refuses to write.";
}

SaveTrouble trouble(SaveTroubleKind kind, std::string_view error) {
    return {kind, adviceFor(kind), std::string(error)};
}

bool mentions(std::string_view error, int cause) {
    return error.find(std::strerror(cause)) != std::string_view::npos;
}

bool isUnreachable(int cause) {
    return cause == EIO || cause == ENOTCONN || cause == ESTALE || cause == ENODEV || cause == ENXIO ||
           cause == EHOSTDOWN || cause == EHOSTUNREACH || cause == ETIMEDOUT;
}

/// What the folder itself shows, or nothing where it looks as though it could be written.
std::optional<SaveTroubleKind> lookAt(const fs::path& folder, std::uintmax_t needed) {
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return SaveTroubleKind::FolderGone;
        if (errno == EACCES)
            return SaveTroubleKind::NotAllowed;
        return SaveTroubleKind::Unreachable;
    }
    if (!S_ISDIR(status.st_mode))
        return SaveTroubleKind::FolderGone;
    struct statvfs drive {};
    if (statvfs(folder.c_str(), &drive) != 0)
        return SaveTroubleKind::Unreachable;
    if ((drive.f_flag & ST_RDONLY) != 0)
        return SaveTroubleKind::ReadOnly;
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        if (errno == EROFS)
            return SaveTroubleKind::ReadOnly;
        if (errno == EACCES || errno == EPERM)
            return SaveTroubleKind::NotAllowed;
        if (isUnreachable(errno))
            return SaveTroubleKind::Unreachable;
    }
    // Some drives, such as btrfs, have no count of files at all and give 0 for both.
    if (drive.f_files > 0 && drive.f_favail == 0)
        return SaveTroubleKind::NoFreeFiles;
    if (std::uintmax_t{drive.f_bavail} * drive.f_frsize < needed + SPARE_ROOM)
        return SaveTroubleKind::DriveFull;
    return std::nullopt;
}

} // namespace

SaveTrouble examineSaveTrouble(const fs::path& folder, std::string_view error, StoreLock* lock,
                               std::uintmax_t needed) {
    if (const auto kind = lookAt(folder, needed))
        return trouble(*kind, error);
    if (lock && lock->whyNotHeld()) {
        if (lock->isTakenByAnother())
            return trouble(SaveTroubleKind::AnotherCopy, error);
        // Most often something else has the lock's name, which the game does not clear away.
        struct stat status {};
        if (lstat((folder / LOCK_NAME).c_str(), &status) == 0 && !S_ISREG(status.st_mode))
            return {SaveTroubleKind::LockNotHeld,
                    "Remove " + std::string(LOCK_NAME) + " from the save folder.", std::string(error)};
        return trouble(SaveTroubleKind::LockNotHeld, error);
    }
    // The folder looks well, but the failure itself may say more: a quota, or a drive that answers a look
    // from what it keeps in memory.
    if (mentions(error, ENOSPC) || mentions(error, EDQUOT))
        return trouble(SaveTroubleKind::DriveFull, error);
    if (mentions(error, EROFS))
        return trouble(SaveTroubleKind::ReadOnly, error);
    for (const int cause : {EIO, ENOTCONN, ESTALE, EHOSTDOWN})
        if (mentions(error, cause))
            return trouble(SaveTroubleKind::Unreachable, error);
    return trouble(SaveTroubleKind::Unknown, error);
}

std::string unsavedAtEnd(const std::vector<fs::path>& files, const SaveTrouble& trouble) {
    std::string names;
    for (std::size_t index = 0; index < files.size(); ++index)
        names += (index == 0 ? "" : index + 1 == files.size() ? " and " : ", ") + files[index].string();
    return "Not saved as the game ends: " + names + (files.size() == 1 ? " keeps" : " keep") +
           " what the last save that worked wrote, and what changed since is lost. " + trouble.advice +
           " Then the game can save again. (" + trouble.cause + ")";
}

namespace {

bool anyFailing(const SaveWatch::Stores& stores) {
    return std::ranges::any_of(stores, [](const auto& entry) { return !entry.second->error().empty(); });
}

} // namespace

bool SaveWatch::update(const Stores& stores, double time) {
    const bool failing = anyFailing(stores);
    if (!failing && !_trouble) {
        _resting = false;
        return false;
    }
    // A failure that is new is looked at at once; one that is known, every few seconds.
    if ((_trouble || _resting) && time < _nextTry)
        return false;
    _nextTry = time + RETRY_INTERVAL;
    bool failed = false;
    for (const auto& [name, store] : stores) {
        if (!store->error().empty())
            failed |= !store->flush();
    }
    // A store that has nothing left to write lets its failure go, or keeps one that forbids it to write at
    // all: then the folder alone tells whether saving works, and the trouble stays while it shows one.
    std::optional<SaveTrouble> now;
    const bool stillFailing = failed || anyFailing(stores);
    if (stillFailing || _trouble) {
        // What the failure said counts only while it is still so.
        SaveTrouble seen = examine(stores, failed);
        if (failed)
            now = std::move(seen);
        else if (seen.kind != SaveTroubleKind::Unknown)
            now = _trouble && _trouble->kind == seen.kind ? _trouble : std::move(seen);
        else
            _resting = stillFailing;
    }
    if (now == _trouble)
        return false;
    _trouble = std::move(now);
    return true;
}

std::vector<fs::path> SaveWatch::unsavedFiles(const Stores& stores) const {
    std::vector<fs::path> files;
    for (const auto& [name, store] : stores) {
        // A store lets its failure go once what it holds is in its file: one that still has one holds more.
        if (!store->error().empty())
            files.push_back(store->file());
    }
    return files;
}

SaveTrouble SaveWatch::examine(const Stores& stores, bool byTheFailure) const {
    std::string error;
    std::uintmax_t needed = 0;
    for (const auto& [name, store] : stores) {
        if (store->error().empty())
            continue;
        if (error.empty())
            error = store->error();
        needed += store->sizeWithout({});
    }
    if (byTheFailure)
        return examineSaveTrouble(_folder, error, _lock, needed);
    SaveTrouble seen = examineSaveTrouble(_folder, {}, _lock, needed);
    seen.cause = std::move(error);
    return seen;
}

} // namespace platform
