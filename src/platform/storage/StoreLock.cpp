#include "platform/storage/StoreLock.h"

#include "platform/core/Error.h"
#include "platform/storage/Files.h"
#include "platform/system/Clock.h"
#include "platform/system/Environment.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

namespace {

/// What a path is, for a line about it.
const char* kindOf(const struct stat& status) {
    if (S_ISLNK(status.st_mode))
        return "a link";
    if (S_ISDIR(status.st_mode))
        return "a folder";
    if (S_ISFIFO(status.st_mode))
        return "a named pipe";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return "a device";
    return "no regular file";
}

/// Takes away a name that is no regular file, or gives why not. Another copy may have put its own lock file
/// in its place since it was looked at, so the name is moved aside first and only what was seen is removed;
/// another's lock goes back, where it is found taken. A folder that is not empty is never removed.
std::optional<std::string> removeStale(const fs::path& file, const struct stat& status) {
    if (S_ISDIR(status.st_mode)) {
        if (rmdir(file.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
    } else {
        const fs::path aside = fs::path(file).concat(".stale." + std::to_string(getpid()));
        if (rename(file.c_str(), aside.c_str()) == 0) {
            if (FileIdentity::of(aside).isNameOf(FileIdentity::of(status)))
                unlink(aside.c_str());
            else
                renameat2(AT_FDCWD, aside.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE);
            return std::nullopt;
        }
        if (errno == ENOENT)
            return std::nullopt;
    }
    return file.string() + " is " + kindOf(status) +
           ", which no copy of the game makes, and it cannot be removed: " + std::strerror(errno) +
           ". Nothing is saved. Remove " + file.string() + ", and start again";
}

/// The descriptor of the lock's file, which is a regular file in the folder itself, or -1 with the cause in
/// `errno`, or in `stale` where something else had its name and could not be taken away.
int openLockFile(const fs::path& file, std::optional<std::string>& stale) {
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    // Nothing is followed out of the folder, and were it a pipe, a blocking open could wait for ever.
    constexpr int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    for (int attempt = 0; attempt < 8; ++attempt) {
        // A copy of the game makes only regular files: anything else of the name is nobody's lock. It is
        // looked at before it is opened, since opening a device can have effects of its own.
        struct stat status {};
        if (lstat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
            if ((stale = removeStale(file, status)))
                return -1;
            const int made = open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | flags, 0666);
            if (made >= 0 || errno != EEXIST)
                return made;
            continue;
        }
        int descriptor = open(file.c_str(), O_RDWR | O_CREAT | flags, 0666);
        if (descriptor < 0 && (errno == EACCES || errno == EPERM)) {
            // A lock can be held through a file that this user may only read.
            const int cause = errno;
            descriptor = open(file.c_str(), O_RDONLY | flags);
            if (descriptor < 0 && errno == ENOENT)
                errno = cause;
        }
        if (descriptor < 0) {
            // Replaced meanwhile by what is no regular file: looked at again.
            if (errno == ELOOP || errno == EISDIR || errno == ENXIO)
                continue;
            return -1;
        }
        if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode))
            return descriptor;
        close(descriptor);
    }
    errno = EAGAIN;
    return -1;
}

bool isSameFile(int descriptor, const fs::path& file) {
    return FileIdentity::ofOpen(descriptor).isNameOf(FileIdentity::followingLinks(file));
}

/// Why a folder cannot be made and what to do: the first part of its path that is there and is no folder, or
/// the system's reason.
std::string whyNoFolder(const fs::path& folder, const std::error_code& cause) {
    // Saving resumes by itself once the folder can be made; only another folder needs a new start.
    constexpr const char* elsewhere =
        ", and the game saves again at its next save; or set XDG_DATA_HOME to a folder of your own and start "
        "again";
    std::error_code ignored;
    for (fs::path part = folder; part.has_relative_path(); part = part.parent_path()) {
        const auto status = fs::symlink_status(part, ignored);
        if (!fs::exists(status))
            continue;
        if (fs::is_symlink(status) && !fs::exists(fs::status(part, ignored)))
            return part.string() + " is a link to " + fs::read_symlink(part, ignored).string() +
                   ", which is not there. Nothing is saved until it is: mount that drive" + elsewhere;
        if (!fs::is_directory(fs::status(part, ignored)))
            return part.string() +
                   " is a file, not a folder. Nothing is saved until it is one: move that file away" +
                   elsewhere;
        break;
    }
    const std::string what = cause ? cause.message() : std::string(std::strerror(ENOTDIR));
    switch (cause.value()) {
    case EIO:
    case ENOTCONN:
    case ENODEV:
    case ENXIO:
    case ESTALE:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ETIMEDOUT:
    case ENOMEDIUM:
        return what +
               ": its drive cannot be reached. Nothing is saved until it can: mount it again, and the game "
               "saves again at its next save";
    case EROFS:
        return what + ". Nothing is saved until it can be made: mount that drive so that it may be written" +
               elsewhere;
    default:
        return what + ". Nothing is saved until it can be made: let this user make it" + elsewhere;
    }
}

/// Why no stores can be kept in the folder, or nothing when they can.
std::optional<std::string> folderFailure(const fs::path& folder) {
    std::error_code cause;
    fs::create_directories(folder, cause);
    std::error_code ignored;
    if (!cause && fs::is_directory(folder, ignored))
        return std::nullopt;
    return "The data folder " + folder.string() + " cannot be made: " + whyNoFolder(folder, cause);
}

/// Why a lock could not be taken, as the system gave it, and what to do. None of these is another copy, which
/// would hold the file rather than keep it from being opened or locked.
std::string failureOf(const fs::path& file, int cause) {
    const std::string folder = file.parent_path().string();
    std::string what;
    switch (cause) {
    case EACCES:
    case EPERM:
        what = "This user may not write " + folder +
               ". Give it back to this user (as with chown and chmod u+rwx " + folder + ")";
        break;
    case EROFS:
        what = "The drive of " + folder + " may only be read. Mount it so that it may be written";
        break;
    case EIO:
    case ENOTCONN:
    case ENODEV:
    case ENXIO:
    case ESTALE:
        what = "The drive of " + folder + " cannot be reached. Mount it again";
        break;
    default:
        what = "Mend that";
        break;
    }
    return "Cannot lock " + file.string() + ": " + std::strerror(cause) +
           ". Nothing is saved until it can be. " + what + ", and the game saves again at its next save";
}

} // namespace

fs::path storeFolderFollowingLinks(const fs::path& folder) {
    std::error_code failed;
    fs::path found = fs::weakly_canonical(fs::absolute(folder, failed), failed);
    // Where the links cannot be followed, the stores say why as they are used.
    return failed ? folder : found;
}

StoreLock::StoreLock(const fs::path& folder) : _folder(folder), _file(folder / "running.lock") {
    if (!takeInFolder())
        throw Error("Another copy is already running with the stores in " + folder.string() +
                    ". Go on playing in that one, or close it and start again");
    if (_failure)
        report(*_failure);
}

bool StoreLock::takeInFolder() {
    _failure = folderFailure(_folder);
    return _failure || take();
}

StoreLock::~StoreLock() {
    if (_descriptor >= 0)
        close(_descriptor);
}

std::optional<std::string> StoreLock::whyNotHeld() {
    if (_takenByAnother)
        return _failure;
    if (_descriptor >= 0 && isSameFile(_descriptor, _file)) {
        if (_failure) {
            report("The stores in " + _folder.string() +
                   " can be written again, and the game saves into them");
            _failure.reset();
        }
        return std::nullopt;
    }
    // A folder that has just gone is not made again at once: another may be on its way to its place.
    if (struct stat folder{}; _descriptor >= 0 && lstat(_folder.c_str(), &folder) != 0 && errno == ENOENT) {
        const double now = applicationClock().elapsedTime();
        if (!_folderGoneSince)
            _folderGoneSince = now;
        if (now - *_folderGoneSince < FOLDER_WAIT)
            return "The data folder " + _folder.string() + " has gone, and the game waits a moment for it";
    }
    _folderGoneSince.reset();
    std::optional<std::string> before = std::exchange(_failure, std::nullopt);
    if (!takeInFolder()) {
        _takenByAnother = true;
        _failure =
            "Another copy has taken " + _file.string() +
            " since this one started, so this one saves nothing more into these stores, not to write "
            "over its records: what it saves from now on is kept in files of its own beside them. Close "
            "this copy and go on in the other";
    }
    // Said once, as it arises: a failure that stays as it was is not said again.
    if (_failure && _failure != before)
        report(*_failure);
    else if (!_failure && before)
        report("The stores in " + _folder.string() + " can be written again, and the game saves into them");
    return _failure;
}

void StoreLock::stopWaitingForFolder() {
    if (_folderGoneSince)
        _folderGoneSince = applicationClock().elapsedTime() - FOLDER_WAIT;
}

void StoreLock::keep() {
    if (_folderGoneSince || (!_failure && _descriptor >= 0 && !isSameFile(_descriptor, _file)))
        whyNotHeld();
}

bool StoreLock::take() {
    // Where the file is replaced between opening and locking it, what was locked is not the lock's file.
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::optional<std::string> stale;
        const int descriptor = openLockFile(_file, stale);
        if (descriptor < 0) {
            _failure = stale ? *stale : failureOf(_file, errno);
            return true;
        }
        if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int cause = errno;
            close(descriptor);
            if (cause == EWOULDBLOCK)
                return false;
            _failure = failureOf(_file, cause);
            return true;
        }
        if (isSameFile(descriptor, _file)) {
            if (_descriptor >= 0)
                close(_descriptor);
            _descriptor = descriptor;
            return true;
        }
        close(descriptor);
    }
    _failure = failureOf(_file, EAGAIN);
    return true;
}

} // namespace platform
