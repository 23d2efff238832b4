#pragma once

#include "platform/core/Value.h"
#include "platform/storage/Files.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

enum class LockedFolder;
class StoreLock;
namespace localStore {
enum class FileState : int;
}

/// How the line about a file kept aside ends: with what to do to have its values, once a file that does not
/// read is whole, or that it may be removed, where all of it was taken in.
enum class AsideTail { Values, Damaged, Whole };

/// Named properties that outlive the application, kept as one JSON file.
/// A damaged file is set aside as `<name>.json.corrupt`, and the store starts empty. Behind a symbolic link
/// it is the link's target that is set aside under its own name and then written, and a link to no file yet
/// is an empty store whose first save makes that file. A file that this process may not read, or that is no
/// regular file at the end of its links, is no damage: it is named on standard error, left as it is, and the
/// store starts empty and saves nothing.
/// Before it writes, and at each flush even where nothing changed, a store makes sure that the file is still
/// the one that it last read or wrote; where times are coarse, it compares the bytes too. When another
/// program or the player has put another in its place, what that holds is taken in first: each property that
/// this process has not changed since takes the file's value, a property with a merge of its own is merged,
/// and the rest keep this process's values. That file is then kept aside, as for a damaged one, under a
/// second name where the drive has them, so that a program still writing it finishes there; and a file
/// removed is written again.
class LocalStore final : public virtual Object {
public:
    /// The largest file that is read or written, in bytes: room for some 90,000 saved games.
    static constexpr std::uintmax_t MAX_FILE_SIZE = std::uintmax_t{1} << 25;
    /// How many times its size a file may take in memory while it is read, the file itself included. Where
    /// its values would take more, it is damaged.
    static constexpr std::size_t MAX_READ_COST = 10;
    /// How long a file put in place of the store's own that does not read must have been left unchanged
    /// before it is taken as it is, and how long a save waits for that at most, in milliseconds. Meanwhile
    /// the game's own stays in memory, and `isWaiting`.
    static constexpr double SETTLE_TIME = 3000;
    static constexpr double SETTLE_LIMIT = 30000;

    /// The running application's one store of this name. It is flushed when the application ends.
    static std::shared_ptr<LocalStore> open(std::string_view name);

    /// Writes only while `lock`, when there is one, is held.
    explicit LocalStore(std::filesystem::path file, StoreLock* lock = nullptr);

    bool empty() const { return _properties.map().empty(); }
    bool has(std::string_view property) const { return _properties.has(property); }
    /// Null for a missing property.
    const Value& get(std::string_view property) const { return _properties[property]; }
    void set(std::string_view property, Value value) { _properties.set(property, std::move(value)); }
    void erase(std::string_view property) { _properties.map().erase(property); }

    /// Writes the store if it has changed. On failure, such as a store beyond the largest size, it says why
    /// on standard error and in `error`, and returns false; the properties stay in memory and the file stays
    /// as it was. While another program holds the folder locked, nothing waits: what is to be written is kept
    /// for `finishWaiting`.
    bool flush();
    /// Makes ready ahead of need what `setAndFlush` of this property and value writes, while the properties
    /// stay as they are now. Each `flush` makes it ready again, until `setAndFlush`.
    void prepareSet(std::string_view property, Value value);
    /// As `set` and then `flush`. Made ready by `prepareSet`, and with nothing changed since, it allocates
    /// nothing while the file is no link and the flush succeeds.
    bool setAndFlush(std::string_view property, Value value);
    /// Why the last flush failed.
    const std::string& error() const { return _error; }
    /// Whether a flush is kept until the folder is free.
    bool isWaiting() const { return _waiting.has_value(); }
    /// Writes what a flush kept, unless the folder is still locked and `locked` says to wait no longer.
    bool finishWaiting(LockedFolder locked);
    /// How long the store's file would be with the property left out.
    std::size_t sizeWithout(std::string_view property) const;

    /// How a property is taken in from a file that was put in place of the store's own: given the file's
    /// value, it gives the value to write, or null to write none. It is called within a flush, and must be
    /// unset before whatever it uses goes.
    using Merge = std::function<Value(const Value& theirs)>;
    void setMerge(std::string_view property, Merge merge);

    const std::filesystem::path& file() const { return _file; }

    /// For a caller that cannot make sense of a property: keeps the file aside beside it, as for an
    /// unreadable one, by a second name or else a copy. No flush replaces the file before that has succeeded.
    void copyAside();

private:
    /// The hash of the file's bytes.
    std::size_t read();
    /// What a save found at the file's name.
    enum class Replaced {
        /// The file last read or written, or one that holds just that.
        No,
        /// Another, whose content was taken in: a copy of it is to be kept aside.
        TakenIn,
        /// Another that does not read and was written just now: a program may still be writing it.
        BeingWritten,
    };
    /// Whether the file is another than the one last read or written. What it holds is then taken in, once
    /// it has settled, and a copy of it is to be kept aside where anything of it would be lost.
    Replaced takeInReplacedFile(LockedFolder locked);
    /// Whether the file found, which does not read, has not been written for a while.
    static bool hasSettled(const FileIdentity& now);
    /// Whether a save waits for it to settle: one that may not wait, as at the end, or that has waited for
    /// long enough, takes it as it is.
    bool waitsToSettle(const FileIdentity& now, LockedFolder locked) const;
    /// Whether the file at the end of the links is not the one last read or written. It allocates nothing
    /// while the file is no link.
    bool fileHasMoved();
    /// Whether the file, with the identity last read or written, no longer holds what was: where its times
    /// are coarse, it may have been written again within them.
    bool changedWithinItsTimes();
    /// Whether a copy of the game that could not save into the store has left a file beside it that this
    /// process has not taken in. It allocates nothing while there is none.
    bool anotherCopyHasLeftAFile() const;
    /// Takes in what copies that could not save into the store left beside it: each property with a merge of
    /// its own is merged, and one that this process does not have is added. Whether anything was read.
    bool takeInOtherCopies();
    /// Once what `takeInOtherCopies` read is saved, says so and keeps each of those files aside.
    void keepTakenInAside();
    /// Where another process has taken the folder's lock, writes what this one holds into a file of its own
    /// beside the store, for the other or the next copy to take in. Whether that was written.
    bool keepForAnotherCopy(const std::string& text);
    /// Takes in the properties of a file put in place of the store's own; `before` are those last read or
    /// written. The keys of the file's values that are not kept, in its order.
    std::vector<std::string> merge(const Value& theirs, const Value& before);
    /// Decides by the state of the lock and that of the file what to do with the text, and does it. Says that
    /// the folder is locked unless it is `again`.
    bool save(std::string text, LockedFolder locked, bool again);
    localStore::FileState fileState(LockedFolder locked);
    /// Takes in what other copies left, and what was taken in of a file put in place of the store's own goes
    /// into the text, which is then written. False where another program holds the folder locked.
    bool write(std::string& text, LockedFolder locked);
    /// An `Error` where the text is larger than a store may be.
    void checkSize(const std::string& text) const;
    /// False when another program holds the folder locked, and the file is not yet set aside. `textSize` is
    /// that of what is to be written, which must still find room beside what is kept.
    bool setAside(LockedFolder locked, std::size_t textSize);
    /// Room beyond that of a save's new file that is kept free on the drive.
    static constexpr std::uintmax_t ROOM_MARGIN = 16 << 10;
    /// Sets the file aside now if this process may write and need not wait, and says why not if that failed.
    void trySetAside();
    /// Nothing more is to be kept aside of the file.
    void forgetRescue();
    /// Where the save for which the file was just kept aside fails: takes away the name made for it, so that
    /// no name and its kept-aside copy are one file, and has the next save keep it aside again.
    void undoKeptForSave();

    std::filesystem::path _file;
    WriteTarget _target{_file};
    StoreLock* _lock;
    Value _properties = ValueMap{};
    /// The properties as they were last read or written.
    std::string _storedText;
    /// Whether the file last read or written holds `_storedText` byte for byte. One that another program
    /// wrote may not, and where its times are coarse an edit in place is then told by its identity alone.
    bool _storedTextIsFile = true;
    /// The file, at the end of its links, as it was last read or written.
    FileIdentity _identity;
    std::map<std::string, Merge, std::less<>> _merges;
    /// What `prepareSet` made ready: the property's key, its value, a copy of the properties before, and
    /// the text of the properties with the set made.
    struct PreparedSet {
        std::string property;
        Value value;
        Value before;
        std::string text;
    };
    std::optional<PreparedSet> _prepared;
    /// What a flush could not write yet, for want of the folder's lock.
    std::optional<std::string> _waiting;
    /// Why nothing may be written over the file, when something forbids it.
    std::string _refusal;
    /// What must happen to the file before it may be replaced.
    enum class Rescue { None, Copy, Move } _rescue = Rescue::None;
    /// Why a copy is to be kept, where a file put in place of the store's own was not taken in whole.
    std::string _rescueReason;
    AsideTail _rescueTail = AsideTail::Values;
    /// Whether a file that does not read, to be kept aside, had settled.
    bool _rescueSettled = true;
    /// What the save under way kept aside, with what was to be kept before, to be undone if the save fails.
    struct KeptForSave {
        std::filesystem::path made;
        Rescue rescue;
        std::string reason;
        AsideTail tail;
        bool settled;
    };
    std::optional<KeptForSave> _keptForSave;
    /// What to say of it once the save has gone through.
    std::string _asideLine;
    /// A file that does not read, as first seen, and since when, by the application's clock, in milliseconds.
    struct Settling {
        FileIdentity seen;
        double since = 0;
    };
    std::optional<Settling> _settling;
    std::string _error;
    /// The failure of a save last said, which is not said again until a save has gone through.
    std::string _failureSaid;
    /// The first name under which a copy that could not save keeps its file beside the store.
    std::filesystem::path _otherCopyName;
    /// The files of other copies, as this process last took them in or wrote them.
    std::map<std::filesystem::path, FileIdentity> _otherCopies;
    /// Those taken in and not yet saved into the store.
    std::vector<std::pair<std::filesystem::path, FileIdentity>> _takenIn;
    /// Where this process keeps what it holds since another has taken the folder's lock.
    std::filesystem::path _ownCopy;
    std::string _ownCopyText;
    /// Where the file's bytes are read back to be compared; kept, so that a save allocates nothing for it.
    std::string _compareBuffer;
};

} // namespace platform
