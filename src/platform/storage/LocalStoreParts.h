#pragma once

// What the parts of a local store share: reading its file, comparing values, and the names and room beside
// it.

#include "platform/storage/Files.h"
#include "platform/storage/Json.h"

#include <filesystem>
#include <string>

namespace platform::localStore {

namespace fs = std::filesystem;

/// What has the store's name, against the file that this process last read or wrote.
enum class FileState : int {
    Unchanged,
    /// Another file, or the same one written again.
    Replaced,
    Removed,
    /// Another that does not read and is being written: it is left until it settles.
    BeingWritten,
    /// The same file, with the same times, where times are coarse and its bytes differ.
    ChangedWithinCoarseTimes,
};

/// What room a drive has for a save's new file.
enum class Room { Enough, Short, NoFileEntries };

/// What a store's file held.
struct PropertiesRead {
    JsonReading json;
    /// Of its bytes, to tell whether the game would write them alike.
    std::size_t textHash = 0;
};

/// Of a text's bytes, to tell whether two texts are alike without keeping both.
std::size_t hashOf(std::string_view text);

/// The properties of a store's file, and its identity. Whatever keeps them from being read is an error, a
/// `FileRefusedError` where the file is not for this process to read.
PropertiesRead readProperties(const fs::path& file, FileIdentity& identity);

/// Equal, with the same keys in the same order at every depth, so that they are written alike. Numbers that
/// are equal are written alike whatever their kind, negative zero as zero.
bool writtenAlike(const Value& one, const Value& other);

/// Whether a file holds the marks that a merge leaves where it could not choose between two sides, as git
/// does: such a file never becomes whole of itself.
bool holdsMergeMarks(const fs::path& file);

/// Whether a drive has room for a new file of a size: bytes, and an inode for it. A drive that counts no
/// inodes at all, as many network and FUSE drives, is not short of them.
Room roomIn(const fs::path& folder, std::size_t size);

/// The files kept aside beside a store, with their sizes, for a line that says what to move to make room.
std::string keptFiles(const fs::path& file);

/// The name under which the `number`th copy of the game that could not save into the store keeps its file.
fs::path otherCopyName(const fs::path& file, int number);

} // namespace platform::localStore
