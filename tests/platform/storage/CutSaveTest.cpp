#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/LocalStore.h"

#include "harness/TemporaryFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

/// Counts the calls of a save and cuts it at one of them: that call fails with an error, or the process ends
/// right after it, as a power cut ends it. Without the exchange, the drive can neither swap two names nor
/// give a file a second one, as exFAT and many FUSE drives.
struct Cut {
    static inline int calls = 0;
    static inline int at = 0;
    static inline int error = 0;
    static inline bool withoutExchange = false;
    /// Where set, only the calls of this name are counted: "create" is an open that makes a file.
    static inline std::string_view only;

    /// Whether the call now made is to fail.
    static bool failsNow(std::string_view name) {
        if (!only.empty() && name != only)
            return false;
        if (++calls != at || error == 0)
            return false;
        errno = error;
        return true;
    }
    template <class Result>
    static Result after(Result result) {
        if (calls == at && error == 0)
            std::_Exit(0);
        return result;
    }

    static int open(const char* path, int flags, mode_t mode) {
        return failsNow((flags & O_CREAT) != 0 ? "create" : "open")
                   ? -1
                   : after(systemFileCalls().open(path, flags, mode));
    }
    static ssize_t write(int descriptor, const void* bytes, std::size_t count) {
        return failsNow("write") ? -1 : after(systemFileCalls().write(descriptor, bytes, count));
    }
    static int fsync(int descriptor) {
        return failsNow("fsync") ? -1 : after(systemFileCalls().fsync(descriptor));
    }
    static int rename(const char* from, const char* to) {
        return failsNow("rename") ? -1 : after(systemFileCalls().rename(from, to));
    }
    static int renameat2(const char* from, const char* to, unsigned flags) {
        if (failsNow("renameat2"))
            return -1;
        if (withoutExchange) {
            errno = EINVAL;
            return after(-1);
        }
        return after(systemFileCalls().renameat2(from, to, flags));
    }
    static int link(const char* file, const char* name) {
        if (failsNow("link"))
            return -1;
        if (withoutExchange) {
            errno = EPERM;
            return after(-1);
        }
        return after(systemFileCalls().link(file, name));
    }
    static int unlink(const char* path) {
        return failsNow("unlink") ? -1 : after(systemFileCalls().unlink(path));
    }
    static int rmdir(const char* path) {
        return failsNow("rmdir") ? -1 : after(systemFileCalls().rmdir(path));
    }

    /// Cuts the `at`th call from now on, with `error` or else by ending the process.
    Cut(bool withoutExchange, int at, int error = 0, std::string_view only = {}) {
        Cut::withoutExchange = withoutExchange;
        Cut::only = only;
        Cut::at = at;
        Cut::error = error;
        calls = 0;
        fileCalls() = {.open = open,
                       .write = write,
                       .fsync = fsync,
                       .rename = rename,
                       .renameat2 = renameat2,
                       .link = link,
                       .unlink = unlink,
                       .rmdir = rmdir};
    }
    Cut(const Cut&) = delete;
    ~Cut() { fileCalls() = systemFileCalls(); }
};

std::size_t gamesIn(const LocalStore& store) {
    return store.get("games").isArray() ? store.get("games").array().size() : 0;
}

/// Whether a text names a file, and not only another whose name goes on from its own, as ".corrupt.2" does.
bool isNamedIn(std::string_view text, std::string_view name) {
    const auto isLetter = [](char letter) { return std::isalnum(static_cast<unsigned char>(letter)) != 0; };
    const auto goesOn = [&](std::string_view rest) {
        return !rest.empty() &&
               (isLetter(rest[0]) || (rest.size() > 1 && rest[0] == '.' && isLetter(rest[1])));
    };
    for (auto at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
        if (!goesOn(text.substr(at + name.size())))
            return true;
    }
    return false;
}

struct CutSaveTest : testing::Test {
    TemporaryFolder folder;
    fs::path file = folder.path() / "profile.json";

    /// A store of many saved games, and a setting that each save toggles.
    void makeStore() {
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        ValueArray games;
        for (int game = 0; game < 120; ++game)
            games.push_back(ValueMap{{"id", std::to_string(game)}, {"deaths", game}});
        LocalStore store(file);
        store.set("games", games);
        store.set("muted", false);
        ASSERT_TRUE(store.flush());
    }

    /// Sets in a process of its own what each save toggles and saves it, with `before` done between the
    /// store's start and the save, cut after its `at`th call; what that process says goes to `lines`. Whether
    /// the cut came before the save had ended.
    bool isCut(bool withoutExchange, int at, const fs::path& lines,
               const std::function<void()>& before = {}) {
        const pid_t saver = fork();
        if (saver == 0) {
            dup2(::open(lines.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), STDERR_FILENO);
            LocalStore store(file);
            store.set("muted", true);
            if (before)
                before();
            const Cut cut(withoutExchange, at);
            store.flush();
            // The save ended before the cut.
            std::_Exit(2);
        }
        int status = 0;
        waitpid(saver, &status, 0);
        EXPECT_TRUE(WIFEXITED(status))
            << (withoutExchange ? "without" : "with") << " the exchange, call " << at;
        return WIFEXITED(status) && WEXITSTATUS(status) != 2;
    }

    /// The names in the folder beside the store's own, which none of the lines said.
    std::vector<std::string> unsaid(const std::string& said) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            if (entry.path() != file && !isNamedIn(said, entry.path().string()))
                names.push_back(entry.path().filename().string());
        }
        return names;
    }
};

TEST_F(CutSaveTest, ASaveCutAfterAnyCallLeavesTheOldRecordOrTheNewAndNothingUnsaid) {
    for (const bool withoutExchange : {false, true}) {
        const char* path = withoutExchange ? "without the exchange" : "with the exchange";
        int newRecords = 0;
        int at = 1;
        for (;; ++at) {
            makeStore();
            if (!isCut(withoutExchange, at, "/dev/null"))
                break;

            testing::internal::CaptureStderr();
            {
                LocalStore store(file);
                EXPECT_EQ(gamesIn(store), 120u) << path << ", call " << at;
                ASSERT_TRUE((store.get("muted").kind() == Value::Kind::Flag)) << path << ", call " << at;
                newRecords += store.get("muted") == Value(true);
                store.set("volume", 1);
                EXPECT_TRUE(store.flush()) << path << ", call " << at;
            }
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_THAT(unsaid(said), testing::IsEmpty()) << path << ", call " << at << ": " << said;
            EXPECT_LE(std::ranges::count(said, '\n'), 2) << path << ", call " << at << ": " << said;
        }
        // Every call was cut at once: past the first few, the new record is found.
        EXPECT_GT(at, 6) << path;
        EXPECT_GT(newRecords, 0) << path;
    }
}

TEST_F(CutSaveTest, ACallThatFailsLeavesTheFileAsItWasAndTheNextSaveWritesWhatIsHeld) {
    for (const bool withoutExchange : {false, true}) {
        for (const int error : {EINTR, ENOSPC, EDQUOT, EIO, EXDEV}) {
            const char* path = withoutExchange ? "without the exchange" : "with the exchange";
            for (int at = 1;; ++at) {
                makeStore();
                LocalStore store(file);
                store.set("muted", true);
                testing::internal::CaptureStderr();
                bool saved = false;
                int calls = 0;
                {
                    const Cut cut(withoutExchange, at, error);
                    saved = store.flush();
                    calls = Cut::calls;
                }
                // What failed is said, the file holds one whole record, and a save where the call goes
                // through writes what is held.
                if (!saved) {
                    EXPECT_THAT(store.error(), testing::HasSubstr(std::strerror(error)))
                        << path << ", call " << at << " fails with " << std::strerror(error);
                }
                EXPECT_EQ(gamesIn(LocalStore(file)), 120u) << path << ", call " << at;
                store.set("volume", 1);
                EXPECT_TRUE(store.flush()) << path << ", call " << at;
                const std::string said = testing::internal::GetCapturedStderr();
                EXPECT_EQ(LocalStore(file).get("muted"), Value(true)) << path << ", call " << at;
                EXPECT_THAT(unsaid(said), testing::IsEmpty())
                    << path << ", call " << at << " fails with " << std::strerror(error) << ": " << said;
                if (calls < at)
                    break;
            }
        }
    }
}

TEST_F(CutSaveTest, TheNextStartTakesBackANewRecordThatHadNotYetTakenTheName) {
    // As a save without the exchange leaves it when cut between its two renames.
    writeFile(temporaryName(file), R"({"games":[1,2],"muted":true})");
    writeFile(heldName(file), R"({"games":[1],"muted":false})");
    testing::internal::CaptureStderr();
    const LocalStore store(file);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.get("games").as<std::vector<int>>(), (std::vector{1, 2}));
    EXPECT_THAT(said,
                testing::HasSubstr("cut short before its new file took the name: it is taken back from " +
                                   temporaryName(file).string()));
    EXPECT_EQ(readFile(file.string() + ".corrupt"), R"({"games":[1],"muted":false})");
    EXPECT_THAT(said, testing::HasSubstr("It is kept as " + file.string() + ".corrupt"));
    EXPECT_FALSE(fs::exists(temporaryName(file)));
    EXPECT_FALSE(fs::exists(heldName(file)));
}

TEST_F(CutSaveTest, TheNextStartTakesBackWhatACopyThatCouldNotSaveIntoTheStoreWasWritingBesideIt) {
    // As a copy whose lock another took leaves its file when cut before that takes its name.
    const fs::path copied = file.string() + ".from-another-copy";
    writeFile(file, R"({"muted":false})");
    writeFile(temporaryName(copied), R"({"games":[9]})");
    testing::internal::CaptureStderr();
    {
        LocalStore store(file);
        store.set("muted", true);
        EXPECT_TRUE(store.flush());
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, testing::HasSubstr("it is taken back from " + temporaryName(copied).string()));
    EXPECT_FALSE(fs::exists(temporaryName(copied)));
    EXPECT_EQ(LocalStore(file).get("games").as<std::vector<int>>(), std::vector{9});
}

TEST_F(CutSaveTest, AFileLeftAtTheTemporaryNameIsKeptAsideUnlessItHoldsNothingMore) {
    const struct {
        const char* name;
        std::string left;
        bool kept;
    } cases[] = {
        // As what came out of an exchange, before a stop: a backup put at the name just then.
        {"a backup", R"({"games":[7]})", true},
        {"part of a record", R"({"games":[1,)", true},
        {"what the file holds", R"({"games":[1]})", false},
        {"nothing", "", false},
    };
    for (const auto& [name, left, kept] : cases) {
        fs::remove_all(folder.path());
        writeFile(file, R"({"games":[1]})");
        writeFile(temporaryName(file), left);
        testing::internal::CaptureStderr();
        LocalStore store(file);
        store.set("muted", true);
        EXPECT_TRUE(store.flush()) << name;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(fs::exists(temporaryName(file))) << name;
        EXPECT_EQ(fs::exists(file.string() + ".corrupt"), kept) << name;
        if (kept) {
            EXPECT_EQ(readFile(file.string() + ".corrupt"), left) << name;
            EXPECT_THAT(said, testing::HasSubstr("put it back as " + file.string())) << name;
        }
    }
}

TEST_F(CutSaveTest, WhereTheSaveThatAFileWasKeptAsideForFailsNeitherItsSecondNameNorALineStays) {
    // As on a drive without free inodes: a second name takes none, the new file does.
    writeFile(file, R"({"muted":false})");
    LocalStore store(file);
    store.set("muted", true);
    const int writer = ::open(file.c_str(), O_WRONLY | O_TRUNC);
    const std::string backup = R"({"games":[7],"muted":false})";
    ASSERT_EQ(::write(writer, backup.data(), backup.size()), static_cast<ssize_t>(backup.size()));
    ::close(writer);
    testing::internal::CaptureStderr();
    {
        // The making of the new file, after the link that keeps the backup aside.
        const Cut cut(false, 1, ENOSPC, "create");
        EXPECT_FALSE(store.flush());
    }
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, testing::Not(testing::HasSubstr("nothing of either is lost")));
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt"));
    EXPECT_EQ(readFile(file), backup);

    testing::internal::CaptureStderr();
    EXPECT_TRUE(store.flush());
    said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(file.string() + ".corrupt"), backup);
    EXPECT_THAT(said, testing::HasSubstr("is kept as " + file.string() + ".corrupt"));
    const LocalStore again(file);
    EXPECT_EQ(again.get("muted"), Value(true));
    EXPECT_EQ(again.get("games").as<std::vector<int>>(), std::vector{7});
}

TEST_F(CutSaveTest, ANewFileThatAnotherProgramTakesAwayBeforeItIsInPlaceIsWrittenAgain) {
    // As `rsync --delete` removes what its source lacks, on both paths.
    for (const bool withoutExchange : {false, true}) {
        makeStore();
        LocalStore store(file);
        store.set("muted", true);
        int removals = 0;
        setReplaceHook([&](const fs::path&, bool placed) {
            if (!placed && removals++ < 2)
                fs::remove(temporaryName(file));
        });
        const Cut cut(withoutExchange, 0);
        EXPECT_TRUE(store.flush()) << store.error();
        setReplaceHook(nullptr);
        EXPECT_EQ(LocalStore(file).get("muted"), Value(true)) << withoutExchange;
        EXPECT_EQ(gamesIn(LocalStore(file)), 120u) << withoutExchange;
        EXPECT_FALSE(fs::exists(heldName(file))) << withoutExchange;
    }
}

TEST_F(CutSaveTest, ASaveThatKeepsAFilePutInItsPlaceAsideCutAfterAnyCallLosesNeitherAndLeavesNoHalfDoneName) {
    const std::string backup = R"({"games":[7],"muted":false,"backup":1})";
    // Beside the store's folder, which is made anew for each cut.
    const TemporaryFolder beside;
    const fs::path lines = beside.path() / "said by the cut";
    for (const bool withoutExchange : {false, true}) {
        const char* path = withoutExchange ? "without the exchange" : "with the exchange";
        for (int at = 1;; ++at) {
            makeStore();
            const auto putInPlace = [&] {
                writeFile(folder.path() / "backup", backup);
                fs::rename(folder.path() / "backup", file);
            };
            if (!isCut(withoutExchange, at, lines, putInPlace))
                break;

            std::string said = readFile(lines);
            testing::internal::CaptureStderr();
            {
                LocalStore store(file);
                const FileIdentity read = FileIdentity::of(file);
                bool backupKept = store.has("backup");
                for (const auto& entry : fs::directory_iterator(folder.path())) {
                    EXPECT_FALSE(entry.path() != file && FileIdentity::of(entry.path()).isNameOf(read))
                        << path << ", call " << at << ": " << entry.path()
                        << " is a second name of the store";
                    backupKept |= entry.path() != file && readFile(entry.path()) == backup;
                }
                EXPECT_TRUE(backupKept) << path << ", call " << at;
                store.set("volume", 1);
                EXPECT_TRUE(store.flush()) << path << ", call " << at;
            }
            said += testing::internal::GetCapturedStderr();
            // What is left is said, or is a whole copy of the file that was taken in, whose line the cut
            // came before.
            for (const std::string& name : unsaid(said)) {
                EXPECT_FALSE(name.ends_with(".tmp")) << path << ", call " << at << ": " << said;
                EXPECT_EQ(readFile(folder.path() / name), backup) << path << ", call " << at << ": " << name;
            }
        }
    }
}

} // namespace
} // namespace platform
