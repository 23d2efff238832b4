#pragma once

#include "platform/events/Event.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LocalStore;
class StoreLock;

/// What stands in the way of saving, as a look at the store folder tells it.
enum class SaveTroubleKind {
    DriveFull,
    /// The drive has room, but no more files can be made on it.
    NoFreeFiles,
    ReadOnly,
    /// The folder is not there, or something other than a folder has its name.
    FolderGone,
    /// The folder cannot be looked at, as on a network drive that has dropped.
    Unreachable,
    /// This user may not write into the folder.
    NotAllowed,
    /// The folder's lock cannot be taken, so this copy cannot know that it writes alone.
    LockNotHeld,
    /// Another copy of the game has the folder, and what this one holds cannot be kept beside it either.
    AnotherCopy,
    /// Nothing in the folder explains the failure.
    Unknown,
};

/// Why the stores cannot be saved, said for the player.
struct SaveTrouble {
    SaveTroubleKind kind = SaveTroubleKind::Unknown;
    /// What to do, in a few words, for the screen.
    std::string advice;
    /// The failure as the store said it.
    std::string cause;

    bool operator==(const SaveTrouble&) const = default;
};

/// Sent by the application when saving stops or starts working again, or its trouble changes.
inline constexpr EventType<Event> SAVE_TROUBLE_CHANGED{"saveTroubleChanged"};

/// Looks at the folder of stores that failed to save with `error`. `needed` is about the bytes that they
/// would write. The lock, where there is one, is asked whether it is held, which tries to take it again.
SaveTrouble examineSaveTrouble(const std::filesystem::path& folder, std::string_view error, StoreLock* lock,
                               std::uintmax_t needed);

/// What is said at the end, on standard error and in a message window, when `files` could not be written.
std::string unsavedAtEnd(const std::vector<std::filesystem::path>& files, const SaveTrouble& trouble);

/// Follows whether the stores of a folder can be saved. A failed flush of any of them, by whoever made it,
/// is seen in the next `update`; from then on the failed stores are flushed again every few seconds, so that
/// the trouble goes, and what is held is written, once the drive is mended.
class SaveWatch {
public:
    using Stores = std::map<std::string, std::shared_ptr<LocalStore>, std::less<>>;

    /// How often, in milliseconds, stores that failed are flushed again.
    static constexpr double RETRY_INTERVAL = 2000;

    SaveWatch(std::filesystem::path folder, StoreLock* lock) : _folder(std::move(folder)), _lock(lock) {}

    /// For every frame, with the application's time in milliseconds. Whether the trouble changed. While all
    /// is saved it allocates nothing.
    bool update(const Stores& stores, double time);
    /// Nothing while saving works.
    const std::optional<SaveTrouble>& trouble() const { return _trouble; }

    /// For the end, once the stores have been flushed a last time: what they could not write.
    std::vector<std::filesystem::path> unsavedFiles(const Stores& stores) const;
    /// Looks at the folder of the stores that failed; `byTheFailure` lets what they said count where the
    /// folder itself shows nothing.
    SaveTrouble examine(const Stores& stores, bool byTheFailure = true) const;

private:
    std::filesystem::path _folder;
    StoreLock* _lock;
    std::optional<SaveTrouble> _trouble;
    /// When the failed stores are next flushed again.
    double _nextTry = 0;
    /// While a store keeps a failure that forbids it to write though it has nothing to write, it is not
    /// looked at again before `_nextTry`.
    bool _resting = false;
};

} // namespace platform
