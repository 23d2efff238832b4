#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

/// The folder that holds the stores for this run: the given one, with every symbolic link on its way followed
/// now. A link changed later to lead elsewhere, as to another player's stores, then takes nothing of this run
/// there, while a folder restored or put in place under the name found now is taken in.
std::filesystem::path storeFolderFollowingLinks(const std::filesystem::path& folder);

/// Keeps the stores of a folder to one running copy of the program, which holds this while it runs.
/// The system lets go of it when the process ends, however it ends, so a copy that was killed blocks nothing.
class StoreLock {
public:
    /// An `Error` when another process holds the lock. A lock that cannot be made at all, as in a folder that
    /// may not be written, is said on standard error with what to do, and the stores are then not to be
    /// written.
    explicit StoreLock(const std::filesystem::path& folder);
    StoreLock(const StoreLock&) = delete;
    ~StoreLock();

    /// Why the stores may not be written, or nothing while this process may be sure that it is alone on them.
    /// That is while the file that it locked is still the lock's file; one that was removed is made and taken
    /// again. A lock that could not be taken for another reason than another copy, such as a folder that may
    /// not be written or a drive that is gone, is tried again, so that saving resumes once that is mended.
    /// Once another process has taken the lock, this one never writes into the stores again, since it would
    /// write over that one's records.
    std::optional<std::string> whyNotHeld();
    /// Whether another process has taken the lock since this one took it.
    bool isTakenByAnother() const { return _takenByAnother; }
    /// Whether the folder has gone since the lock was held, a moment ago: a restore in two steps, as
    /// `mv tolva tolva.old && cp -a backup tolva`, puts another in its place, which a folder made again
    /// meanwhile would take in one level down. Saves wait for it; after `FOLDER_WAIT` the folder is made.
    bool isFolderAway() const { return _folderGoneSince.has_value(); }
    /// In milliseconds of the application's clock.
    static constexpr double FOLDER_WAIT = 2000;
    /// Waits no longer for a folder that has gone, as when the program ends: the next look makes it again.
    void stopWaitingForFolder();
    /// Takes the lock again at once where its file was removed or replaced, so that no other copy starts in
    /// the meantime. For every frame: while the file is the one locked, it allocates nothing.
    void keep();

private:
    /// Opens and locks the file. False when another process holds it; where none can be locked, `_failure`
    /// says why.
    bool take();
    /// Makes the folder and takes the lock, setting `_failure` where that cannot be done. False when another
    /// process holds it.
    bool takeInFolder();

    std::filesystem::path _folder;
    std::filesystem::path _file;
    int _descriptor = -1;
    std::optional<std::string> _failure;
    bool _takenByAnother = false;
    /// When the folder was first found gone, while it is.
    std::optional<double> _folderGoneSince;
};

} // namespace platform
