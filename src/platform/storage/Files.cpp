#include "platform/storage/Files.h"

#include "platform/core/Hook.h"
#include "platform/system/Environment.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

int systemOpen(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

int systemRenameat2(const char* from, const char* to, unsigned flags) {
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
}

constexpr FileCalls SYSTEM_CALLS{.open = systemOpen,
                                 .write = ::write,
                                 .fsync = ::fsync,
                                 .rename = ::rename,
                                 .renameat2 = systemRenameat2,
                                 .link = ::link,
                                 .unlink = ::unlink,
                                 .rmdir = ::rmdir};

FileCalls calls = SYSTEM_CALLS;

/// Repeats a call that a signal cut short, as a slow or network drive lets happen.
template <class Call>
auto uninterrupted(Call call) {
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR)
            return result;
    }
}

/// Turns the failure of a system call into an error.
template <class Result>
Result checked(Result result) {
    if (result < 0)
        throw Error(std::strerror(errno));
    return result;
}

/// Whether an open of a file failed for want of permission rather than for what the file is.
bool isRefusal(int cause) {
    return cause == EACCES || cause == EPERM;
}

int openChecked(const fs::path& path, int flags) {
    const int descriptor = uninterrupted([&] { return calls.open(path.c_str(), flags | O_CLOEXEC, 0666); });
    if (descriptor < 0 && isRefusal(errno))
        throw FileRefusedError(std::strerror(errno));
    return checked(descriptor);
}

class OpenFile {
public:
    OpenFile(const fs::path& path, int flags) : _descriptor(openChecked(path, flags)) {}
    OpenFile(const OpenFile&) = delete;
    ~OpenFile() { close(_descriptor); }

    int descriptor() const { return _descriptor; }

private:
    int _descriptor;
};

constexpr const char* NOT_A_REGULAR_FILE = "Not a regular file";

/// The resolution of times that the tests make every file system seem to have; 1 ns is the real one.
std::atomic<std::int64_t> timeResolution{1};

FileIdentity identityOf(const struct stat& status) {
    const std::int64_t resolution = timeResolution.load(std::memory_order_relaxed);
    const auto time = [&](const timespec& stamp) {
        const std::int64_t nanoseconds = std::int64_t{stamp.tv_sec} * 1'000'000'000 + stamp.tv_nsec;
        return nanoseconds - nanoseconds % resolution;
    };
    return {.device = status.st_dev,
            .inode = status.st_ino,
            .size = status.st_size,
            .changed = time(status.st_ctim),
            .modified = time(status.st_mtim)};
}

std::string readAll(const fs::path& path, FileIdentity* identity) {
    // Opening a device can have effects of its own, so its kind is checked first.
    struct stat status {};
    if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        throw FileRefusedError(NOT_A_REGULAR_FILE);
    // Were it swapped for a pipe meanwhile, opening that would otherwise wait for a writer.
    const OpenFile file(path, O_RDONLY | O_NONBLOCK);
    checked(fstat(file.descriptor(), &status));
    if (!S_ISREG(status.st_mode))
        throw FileRefusedError(NOT_A_REGULAR_FILE);
    if (identity)
        *identity = identityOf(status);

    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t size = 0;
    while (const auto count = checked(read(file.descriptor(), bytes.data() + size, bytes.size() - size)))
        size += static_cast<std::size_t>(count);
    bytes.resize(size);
    return bytes;
}

/// Whether a regular file at the temporary name may hold something that is nobody else's: a save cut short
/// leaves the new content there, or, once exchanged, what had the file's name. Only an empty one, or one that
/// holds just what the file does, is shown to be redundant.
bool mayHoldSomeonesContent(const fs::path& path, const fs::path& file, const struct stat& status) {
    if (!S_ISREG(status.st_mode) || status.st_nlink > 1 || status.st_size == 0)
        return false;
    struct stat named {};
    if (lstat(file.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_size != status.st_size)
        return true;
    try {
        std::string buffer;
        return !FileIdentity::holds(file, readFile(path), buffer);
    } catch (const Error&) {
        return true;
    }
}

/// Takes away whatever has the temporary file's name: a link goes, not what it leads to, and a hard link
/// leaves the file's other names as they are. A file that may hold someone's content is kept aside instead.
void clearAway(const fs::path& path, const fs::path& file) {
    if (struct stat status{};
        lstat(path.c_str(), &status) == 0 && mayHoldSomeonesContent(path, file, status)) {
        const fs::path aside = freeAsideName(file);
        checked(calls.rename(path.c_str(), aside.c_str()));
        report("A file " + path.string() +
               " was where the game writes a save before it puts it in place: a save cut short, or another "
               "program, left it there. It is kept as " +
               aside.string() + ": to have what it holds, close the game and put it back as " +
               file.string());
        return;
    }
    if (calls.unlink(path.c_str()) == 0 || errno == ENOENT)
        return;
    const int cause = errno;
    if (cause != EISDIR && cause != EPERM)
        throw Error(std::strerror(cause));
    if (calls.rmdir(path.c_str()) == 0)
        return;
    if (errno == ENOTDIR)
        throw Error(std::strerror(cause));
    // A folder that holds anything may be someone's: it is set aside whole.
    if (errno != ENOTEMPTY && errno != EEXIST)
        throw Error(std::strerror(errno));
    const fs::path aside = freeAsideName(path);
    checked(calls.rename(path.c_str(), aside.c_str()));
    report("A folder " + path.string() +
           " held something where the game writes a file before it puts it in place. It is kept as " +
           aside.string() +
           ". None of the game's own files are in it: look through it, then move it or remove it");
}

FileIdentity writeAndSync(const fs::path& path, const fs::path& file, std::string_view bytes) {
    clearAway(path, file);
    // Made anew, so that it is a regular file of this process's own: were anything put under its name
    // meanwhile, the open fails rather than write through it or wait on it.
    const OpenFile made(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK);
    struct stat status {};
    checked(fstat(made.descriptor(), &status));
    if (!S_ISREG(status.st_mode))
        throw Error(NOT_A_REGULAR_FILE);
    while (!bytes.empty()) {
        bytes.remove_prefix(checked(
            uninterrupted([&] { return calls.write(made.descriptor(), bytes.data(), bytes.size()); })));
    }
    checked(uninterrupted([&] { return calls.fsync(made.descriptor()); }));
    checked(fstat(made.descriptor(), &status));
    return identityOf(status);
}

/// Raised where another program took the temporary file away before it was put in place: it is written again.
class TemporaryGone final : public Error {
public:
    TemporaryGone() : Error(std::strerror(ENOENT)) {}
};

/// Runs a step on a file; its failure names that file.
template <class Step>
void onFile(const fs::path& file, Step step) {
    try {
        step();
    } catch (const TemporaryGone&) {
        throw;
    } catch (const Error& cause) {
        throw Error("Cannot write " + file.string() + ": " + cause.what());
    }
}

/// Takes the folder's lock, waiting for it if asked to. False when another process holds it, and this one is
/// to write nothing.
bool takeTurn(const OpenFile& folder, LockedFolder locked) {
    if (locked == LockedFolder::Wait) {
        flock(folder.descriptor(), LOCK_EX);
        return true;
    }
    const bool held = flock(folder.descriptor(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
    return held || locked == LockedFolder::Ignore;
}

Hook<const fs::path&, bool>& replaceHook() {
    static Hook<const fs::path&, bool> hook;
    return hook;
}

/// Whether a file that has the expected identity holds what is expected: where its times are coarse, as on
/// FAT, an edit in place within them keeps them, and only the bytes tell.
bool holdsExpected(WriteTarget& target, const fs::path& path, const FileIdentity& moved) {
    return !moved.hasCoarseTimes() || !target.expectedBytes ||
           FileIdentity::holds(path, *target.expectedBytes, target.buffer);
}

/// Whether another process has a regular file open for writing, as far as the system can tell: a read lease
/// is refused on such a file. Where leases are not to be had, as for a file of another owner or on some file
/// systems, it cannot tell, and says no.
bool isOpenForWriting(const fs::path& path, const struct stat& status) {
    if (!S_ISREG(status.st_mode))
        return false;
    const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // Were the lease broken by an open in the moment that it is held, the signal is one ignored by default,
    // rather than SIGIO, which would end the process.
    fcntl(descriptor, F_SETSIG, SIGURG);
    bool open = false;
    if (fcntl(descriptor, F_SETLEASE, F_RDLCK) == 0)
        fcntl(descriptor, F_SETLEASE, F_UNLCK);
    else
        open = errno == EAGAIN;
    close(descriptor);
    return open;
}

/// Whether what came out from under the file's name, now at `path`, is the writer's own to remove: the file
/// that the caller keeps aside under another name, or the expected one, unchanged and open to no other
/// writer.
bool mayRemoveDisplaced(WriteTarget& target, const fs::path& path, const struct stat& status,
                        const FileIdentity& expected) {
    const FileIdentity moved = identityOf(status);
    const FileIdentity& kept = target.keptAside;
    if (moved.isNameOf(kept))
        return true;
    // A program may have opened the file to write it in place and not yet written: what it writes then goes
    // into what is kept.
    target.displacedWhileOpen = isOpenForWriting(path, status);
    return !target.displacedWhileOpen && moved.isSameFileAs(expected) && holdsExpected(target, path, moved);
}

/// Puts the temporary file in the file's place, and whatever had the file's name under the temporary one.
/// False where the file system cannot exchange two files.
bool exchange(const fs::path& temporary, const fs::path& path) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (calls.renameat2(temporary.c_str(), path.c_str(), RENAME_EXCHANGE) == 0)
            return true;
        if (errno == ENOENT) {
            if (!isPresent(temporary))
                throw TemporaryGone();
            if (calls.renameat2(temporary.c_str(), path.c_str(), RENAME_NOREPLACE) == 0)
                return true;
            // Put there meanwhile: it is exchanged, and so kept, on the next turn.
            if (errno == EEXIST)
                continue;
            if (errno == ENOENT && !isPresent(temporary))
                throw TemporaryGone();
        }
        if (errno == EINVAL)
            return false;
        throw Error(std::strerror(errno));
    }
    throw Error(std::strerror(EAGAIN));
}

/// Moves what another program left at the held name out of the way, under a name kept aside, with a line.
void keepHeldAside(const fs::path& held, const fs::path& path) {
    if (!isPresent(held))
        return;
    const fs::path aside = freeAsideName(path);
    checked(calls.rename(held.c_str(), aside.c_str()));
    report(
        "A file " + held.string() +
        " was where the game holds a file while it saves it: a save cut short, or another program, left it "
        "there. It is kept as " +
        aside.string() + ": to have what it holds, close the game and put it back as " + path.string());
}

/// Replaces the file with the temporary one, unless another than the expected file has taken its name since
/// it was looked at: that one is then kept aside, never written over. `temporaryIsOurs` turns false where
/// that other file could be neither kept aside nor put back, and so still has the temporary name.
void putInPlace(WriteTarget& target, const FileIdentity& expected, bool& temporaryIsOurs) {
    const fs::path& path = target.end;
    const fs::path& temporary = target.temporary;
    if (!exchange(temporary, path)) {
        // Without an exchange, what has the name is first moved under a name of its own, which a program
        // still writing it goes on writing, and looked at there once the new file is in place: only a file
        // put under the name between the two renames is written over. A stop in between leaves the old
        // content at the held name and the new at the temporary one, where the next start finds them.
        const fs::path held = heldName(path);
        keepHeldAside(held, path);
        const bool holding = calls.rename(path.c_str(), held.c_str()) == 0;
        if (!holding && errno != ENOENT)
            throw Error(std::strerror(errno));
        if (calls.rename(temporary.c_str(), path.c_str()) != 0) {
            const int cause = errno;
            // Put back as it was, so that the file keeps its name whatever the new content met.
            if (holding)
                calls.rename(held.c_str(), path.c_str());
            if (cause == ENOENT && !isPresent(temporary))
                throw TemporaryGone();
            throw Error(std::strerror(cause));
        }
        struct stat status {};
        if (!holding || lstat(held.c_str(), &status) != 0)
            return;
        if (mayRemoveDisplaced(target, held, status, expected)) {
            calls.unlink(held.c_str());
            return;
        }
        // Where it cannot be moved on, the next start finds it at the held name and keeps it aside.
        target.displaced = freeAsideName(path);
        if (calls.rename(held.c_str(), target.displaced.c_str()) != 0)
            target.displaced = held;
        return;
    }
    struct stat status {};
    if (lstat(temporary.c_str(), &status) != 0)
        return;
    if (mayRemoveDisplaced(target, temporary, status, expected)) {
        calls.unlink(temporary.c_str());
        return;
    }
    target.displaced = freeAsideName(path);
    if (calls.rename(temporary.c_str(), target.displaced.c_str()) != 0) {
        // Put back, so that the failed write, which removes the temporary file, does not remove that one.
        const int cause = errno;
        target.displaced.clear();
        if (calls.renameat2(temporary.c_str(), path.c_str(), RENAME_EXCHANGE) != 0) {
            temporaryIsOurs = false;
            throw Error(std::string(std::strerror(cause)) +
                        ". Another file that was put in its place is kept as " + temporary.string() +
                        ": move it away before the game saves again");
        }
        throw Error(std::strerror(cause));
    }
}

} // namespace

void setTimeResolution(std::int64_t nanoseconds) {
    timeResolution.store(std::max<std::int64_t>(nanoseconds, 1), std::memory_order_relaxed);
}

bool FileIdentity::hasCoarseTimes() const {
    return exists() && modified % 1'000'000'000 == 0;
}

bool FileIdentity::holds(const std::filesystem::path& path, std::string_view bytes, std::string& buffer) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return true;
    // One more byte than expected, so that a longer file is seen.
    buffer.resize(bytes.size() + 1);
    std::size_t count = 0;
    for (ssize_t got = 0; count < buffer.size(); count += static_cast<std::size_t>(got)) {
        got = read(descriptor, buffer.data() + count, buffer.size() - count);
        if (got <= 0)
            break;
    }
    close(descriptor);
    return count == bytes.size() && std::string_view(buffer.data(), count) == bytes;
}

FileCalls& fileCalls() {
    return calls;
}

const FileCalls& systemFileCalls() {
    return SYSTEM_CALLS;
}

bool isPresent(const fs::path& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

fs::path temporaryName(const fs::path& file) {
    return fs::path(file).concat(".tmp");
}

fs::path heldName(const fs::path& file) {
    return fs::path(file).concat(".old.tmp");
}

void setReplaceHook(std::function<void(const fs::path& file, bool placed)> hook) {
    replaceHook().set(std::move(hook));
}

void findEnd(WriteTarget& target) {
    // A file that is not there yet is no link either.
    struct stat status {};
    if (!target.end.empty() && target.end == target.file &&
        (lstat(target.file.c_str(), &status) == 0 ? !S_ISLNK(status.st_mode) : errno == ENOENT))
        return;
    onFile(target.file, [&] {
        fs::path end = endOfLinks(target.file);
        fs::path folder = fs::absolute(end).parent_path();
        target.temporary = temporaryName(end);
        target.folder = std::move(folder);
        target.end = std::move(end);
    });
}

namespace {

bool replace(WriteTarget& target, std::string_view bytes, LockedFolder locked) {
    findEnd(target);
    const fs::path& path = target.end;
    const fs::path& folderPath = target.folder;
    onFile(target.file, [&] {
        std::error_code failure;
        fs::create_directories(folderPath, failure);
        if (failure)
            throw Error(failure.message());
    });

    // Two running copies of the program take turns with the temporary file, and so may other programs that
    // read the folder whole.
    std::optional<OpenFile> folder;
    onFile(folderPath, [&] { folder.emplace(folderPath, O_RDONLY | O_DIRECTORY); });
    if (!takeTurn(*folder, locked))
        return false;
    onFile(path, [&] {
        struct stat status {};
        if (lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
            throw Error(NOT_A_REGULAR_FILE);
    });

    const fs::path& temporary = target.temporary;
    target.displaced.clear();
    target.displacedWhileOpen = false;
    bool temporaryIsOurs = true;
    try {
        // Another program that takes the temporary file away, as a sync that removes what its source lacks,
        // has it written again.
        for (int attempt = 0;; ++attempt) {
            onFile(temporary, [&] { target.written = writeAndSync(temporary, path, bytes); });
            replaceHook()(path, false);
            try {
                onFile(path, [&] {
                    if (target.expected)
                        putInPlace(target, *target.expected, temporaryIsOurs);
                    else if (calls.rename(temporary.c_str(), path.c_str()) != 0) {
                        if (errno == ENOENT && !isPresent(temporary))
                            throw TemporaryGone();
                        throw Error(std::strerror(errno));
                    }
                });
                break;
            } catch (const TemporaryGone&) {
                if (attempt == 3)
                    throw Error("Cannot write " + temporary.string() + ": " + std::strerror(ENOENT) +
                                ": another program takes it away as soon as it is written");
            }
        }
        replaceHook()(path, true);
        // A rename changes the time of change of what is renamed. What has the name by now may be another's
        // already, or written in place by another program since: it is then not taken for the file written,
        // so that the next write finds it.
        struct stat status {};
        if (lstat(path.c_str(), &status) == 0 && identityOf(status).isSameFileAs(target.written))
            target.written = identityOf(status);
    } catch (const Error&) {
        if (temporaryIsOurs)
            calls.unlink(temporary.c_str());
        throw;
    }
    // Some file systems cannot sync a folder; the file is in place all the same.
    calls.fsync(folder->descriptor());
    return true;
}

} // namespace

FileIdentity FileIdentity::of(const fs::path& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? identityOf(status) : FileIdentity{};
}

FileIdentity FileIdentity::followingLinks(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? identityOf(status) : FileIdentity{};
}

FileIdentity FileIdentity::ofOpen(int descriptor) {
    struct stat status {};
    return fstat(descriptor, &status) == 0 ? identityOf(status) : FileIdentity{};
}

FileIdentity FileIdentity::of(const struct stat& status) {
    return identityOf(status);
}

fs::path asideName(const fs::path& file, int number) {
    return fs::path(file).concat(number == 1 ? ".corrupt" : ".corrupt." + std::to_string(number));
}

int scanNames(const std::function<fs::path(int number)>& nameOf,
              const std::function<bool(const fs::path&)>& visit) {
    int number = 1;
    for (fs::path name = nameOf(number); isPresent(name) && !visit(name); name = nameOf(++number)) {
    }
    return number;
}

int scanAsideNames(const fs::path& file, const std::function<bool(const fs::path& name)>& visit) {
    return scanNames([&](int number) { return asideName(file, number); }, visit);
}

fs::path freeAsideName(const fs::path& file) {
    return asideName(file, scanAsideNames(file, [](const fs::path&) { return false; }));
}

fs::path endOfLinks(fs::path path) {
    // As many links as the system follows in opening a file.
    for (int links = 0; links < 40; ++links) {
        std::error_code failure;
        if (!fs::is_symlink(fs::symlink_status(path, failure)))
            return path;
        const fs::path target = fs::read_symlink(path, failure);
        if (failure)
            throw Error(failure.message());
        path = path.parent_path() / target;
    }
    throw Error(std::strerror(ELOOP));
}

bool isPlainName(std::string_view name) {
    return !name.empty() && std::ranges::all_of(name, [](unsigned char letter) {
        return (letter < 128 && std::isalnum(letter)) || letter == '_' || letter == '-';
    });
}

std::string readFile(const fs::path& file, FileIdentity* identity) {
    try {
        return readAll(file, identity);
    } catch (const FileRefusedError& cause) {
        throw FileRefusedError("Cannot read " + file.string() + ": " + cause.what());
    } catch (const Error& cause) {
        throw Error("Cannot read " + file.string() + ": " + cause.what());
    }
}

Linked linkFile(const fs::path& file, const fs::path& name, LockedFolder locked) {
    std::optional<OpenFile> folder;
    const fs::path folderPath = fs::absolute(name).parent_path();
    onFile(folderPath, [&] { folder.emplace(folderPath, O_RDONLY | O_DIRECTORY); });
    if (!takeTurn(*folder, locked))
        return Linked::FolderLocked;
    if (calls.link(file.c_str(), name.c_str()) != 0)
        return Linked::No;
    calls.fsync(folder->descriptor());
    return Linked::Yes;
}

bool writeFile(const fs::path& file, std::string_view bytes, LockedFolder locked) {
    WriteTarget target(file);
    return replace(target, bytes, locked);
}

bool writeFile(WriteTarget& target, std::string_view bytes, LockedFolder locked) {
    return replace(target, bytes, locked);
}

} // namespace platform
