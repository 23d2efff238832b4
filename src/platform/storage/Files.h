#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "platform/core/Error.h"

struct stat;

namespace platform {

/// A file that is there but that this process may not use as a file of its own: one it has no permission for,
/// or something other than a regular file at the end of its links, such as a device or a pipe. It is no
/// damage, and is best left as it is.
class FileRefusedError final : public Error {
public:
    using Error::Error;
};

/// What a write does when another process holds the file's folder locked.
enum class LockedFolder {
    /// It waits for its turn.
    Wait,
    /// It writes nothing and gives false.
    Refuse,
    /// It writes all the same.
    Ignore,
};

/// What tells a file from another that has taken its name since: a file replaced, restored from a backup or
/// edited by another program differs in its inode, size or time of change, even where its bytes are the same.
/// The identity of no file is the default one.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;
    std::int64_t changed = 0;
    std::int64_t modified = 0;

    /// Of the file at the path itself, not at the end of its links. It allocates nothing.
    static FileIdentity of(const std::filesystem::path& path);
    /// Of the file at the end of the path's links. It allocates nothing.
    static FileIdentity followingLinks(const std::filesystem::path& path);
    /// Of an open file.
    static FileIdentity ofOpen(int descriptor);
    static FileIdentity of(const struct stat& status);
    bool exists() const { return size >= 0; }
    /// Whether both are names of one file, whatever has been written to it since.
    bool isNameOf(const FileIdentity& other) const {
        return exists() && other.exists() && device == other.device && inode == other.inode;
    }
    /// Whether this is the file `earlier` written no more since: a rename or a second name changes its time
    /// of change, but not its inode, its size or its time of modification, which an edit in place sets.
    bool isSameFileAs(const FileIdentity& earlier) const {
        return isNameOf(earlier) && size == earlier.size && modified == earlier.modified;
    }
    /// Whether its times are whole seconds, as on FAT and exFAT, where a file written again within the same
    /// second or two keeps them, and its size and inode, unless the bytes differ in length.
    bool hasCoarseTimes() const;
    /// Whether the file at a path holds just these bytes, read into `buffer`, which allocates nothing where
    /// it holds room for one byte more. A file that cannot be opened is taken to hold them, as a write says
    /// why.
    static bool holds(const std::filesystem::path& path, std::string_view bytes, std::string& buffer);
    bool operator==(const FileIdentity&) const = default;
};

/// The system calls by which a save changes the folder of a file, kept in one table so that a test can make
/// any of them fail, or end the process right after one, and see what a save cut there leaves. Each behaves
/// as the system's own, `renameat2` on paths as seen from the working folder.
struct FileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int descriptor, const void* bytes, std::size_t count);
    int (*fsync)(int descriptor);
    int (*rename)(const char* from, const char* to);
    int (*renameat2)(const char* from, const char* to, unsigned flags);
    int (*link)(const char* file, const char* name);
    int (*unlink)(const char* path);
    int (*rmdir)(const char* path);
};
/// The calls in use. Only tests change them, and they put the system's own back.
FileCalls& fileCalls();
/// The system's own calls.
const FileCalls& systemFileCalls();

/// For tests: makes the times of every file seem as coarse as on a file system that keeps them only to this
/// resolution, such as FAT's 2 s. Given 1, the real ones are seen again.
void setTimeResolution(std::int64_t nanoseconds);

/// The name under which the `number`th file is kept aside: the file's name with ".corrupt", then with
/// ".corrupt.2" and so on.
std::filesystem::path asideName(const std::filesystem::path& file, int number);
/// The first of those names that nothing has yet, not even a dangling link.
std::filesystem::path freeAsideName(const std::filesystem::path& file);
/// Walks numbered names, the `number`th as `nameOf` gives it, from the first for as long as something has
/// each name, even a dangling link, until `visit` gives true. The number where it stopped, or that of the
/// first name that is free.
int scanNames(const std::function<std::filesystem::path(int number)>& nameOf,
              const std::function<bool(const std::filesystem::path& name)>& visit);
/// The same over the names kept aside beside a file.
int scanAsideNames(const std::filesystem::path& file,
                   const std::function<bool(const std::filesystem::path& name)>& visit);

/// Where a save writes a file's new content before it puts it in place: the file's name with ".tmp".
std::filesystem::path temporaryName(const std::filesystem::path& file);
/// Where a save holds what had the file's name while it puts the new content in place, on a drive that cannot
/// exchange two names: the file's name with ".old.tmp". A stop between the two renames leaves the old content
/// there and the new at the temporary name, where the next start finds both.
std::filesystem::path heldName(const std::filesystem::path& file);

/// Sets right what a save of a file that was cut short, as by a kill or a power cut, left beside it: where
/// the file's name has nothing, the content that the save had made, or else the old, takes it back; whatever
/// else is left that may hold anything is kept aside under a `.corrupt` name with a line, and only what holds
/// nothing beyond the file itself is removed, or a name kept aside that is a second name of the file itself.
/// For a start, while no save of the file runs.
void takeBackCutSave(const std::filesystem::path& file);

/// Whether a name is one word of letters, digits, "_" and "-", and so cannot lead out of a folder.
bool isPlainName(std::string_view name);

/// The file at the end of a chain of symbolic links, which may not exist yet; a path that is no link is its
/// own end. A loop, or a link that cannot be read, is an `Error`.
std::filesystem::path endOfLinks(std::filesystem::path path);

/// The bytes of a regular file. Failure is an `Error` that names the file and the cause, and a
/// `FileRefusedError` where the file is not for this process to read. Nothing else is opened. `identity`,
/// when given, is set to that of the file read.
std::string readFile(const std::filesystem::path& file, FileIdentity* identity = nullptr);

/// Replaces a regular file, making its folder if need be; a symbolic link stays, and its target is replaced.
/// Whenever the process or the machine stops, the file has either its old content or the new. The new content
/// goes first into a temporary file beside it, of the file's name and ".tmp": whatever has that name already,
/// left by an earlier write or put there by anyone, is taken away first (a folder that is not empty is set
/// aside), so that nothing is written through it and no open waits on it. The writes of
/// one folder take turns with other processes that lock it. Failure is an `Error` that names the file that
/// failed, which may be the temporary one beside it, and the cause; what is not a regular file is never
/// replaced. False when the folder was locked and nothing was written.
bool writeFile(const std::filesystem::path& file, std::string_view bytes,
               LockedFolder locked = LockedFolder::Wait);

/// What `linkFile` did.
enum class Linked {
    /// The file has the second name.
    Yes,
    /// Another process holds the folder locked, and nothing was done.
    FolderLocked,
    /// The file system has no second names for a file, or the name was taken meanwhile.
    No,
};

/// Gives a file a second name in the same folder, taking turns with other processes as `writeFile` does. What
/// is kept under that name is the file itself: a program still writing it writes there too.
Linked linkFile(const std::filesystem::path& file, const std::filesystem::path& name, LockedFolder locked);

/// Where `writeFile` puts a file's new content. Kept by a caller that writes one file often, it spares each
/// write the work of finding that again, and with it every allocation while the file is no link.
struct WriteTarget {
    explicit WriteTarget(std::filesystem::path file) : file(std::move(file)) {}

    std::filesystem::path file;
    /// Found on the first write, and again whenever the file is a link.
    std::filesystem::path end;
    std::filesystem::path folder;
    std::filesystem::path temporary;
    /// The identity of the file as the last write left it.
    FileIdentity written;
    /// When set, the file that a write may replace: the one that its caller last read or wrote, or none.
    /// Another found in its place as the new content goes in is not lost but kept aside, at `displaced`.
    std::optional<FileIdentity> expected;
    /// Where the last write kept a file that had been put in place of the expected one, or that another
    /// program held open to write; empty if none was.
    std::filesystem::path displaced;
    /// Whether the file kept at `displaced` was open for writing by another program.
    bool displacedWhileOpen = false;
    /// A file that the caller has kept aside under another name, which it still has: where that comes out
    /// of the exchange, edited since or not, only its temporary name goes.
    FileIdentity keptAside;
    /// What the expected file holds, where its times are too coarse to tell an edit in place; it must live
    /// as long as the write. None where that is not known, and the identity alone then tells.
    std::optional<std::string_view> expectedBytes;
    /// Where those are compared; kept, so that a write allocates nothing for it.
    std::string buffer;
};

/// Whether anything has the name, even a link that leads nowhere.
bool isPresent(const std::filesystem::path& path);

/// Finds again where a link leads, as each write does; a file that is no link, and was found to be none
/// before, is where it was. Failure is an `Error` that names the file.
void findEnd(WriteTarget& target);
/// As `writeFile(target.file, bytes, locked)`.
bool writeFile(WriteTarget& target, std::string_view bytes, LockedFolder locked = LockedFolder::Wait);

/// For tests, which change the folder at those moments: called with the file's path when its new content is
/// written and synced beside it, just before it is put in place, and again with `placed` just after.
void setReplaceHook(std::function<void(const std::filesystem::path& file, bool placed)> hook);

} // namespace platform
