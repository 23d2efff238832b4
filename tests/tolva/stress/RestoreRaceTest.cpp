#include "harness/TemporaryFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/LocalStore.h"
#include "tolva/stress/Amount.h"

#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <gmock/gmock.h>
#include <iostream>
#include <random>
#include <thread>
#include <unistd.h>

namespace tolva {
namespace {

namespace fs = std::filesystem;
using platform::LocalStore;
using platform::readFile;
using platform::TemporaryFolder;
using platform::Value;
using platform::ValueArray;

/// Whether any file of the store's name holds the text, taken in, kept aside or written whole.
bool isKeptAnywhere(const fs::path& folder, const std::string& text) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("profile.json") && entry.is_regular_file() &&
            readFile(entry.path()).find(text) != std::string::npos)
            return true;
    }
    return false;
}

/// Restores a backup while the store saves, each restore at a moment of its own within a save: by a rename
/// over the store, as rsync and sync programs do, or by writing in place, as cp does. Each restore waits
/// until the store has saved twice since the one before, so that one restore never hides another. The long
/// run of scripts/stress does 1,200 of each, in STRESS_FOLDER where that is given, as on a drive of another
/// file system.
TEST(Endurance, ARestoreTimedToASaveIsTakenInOrKeptAside) {
    const int restores = amount("STRESS_RESTORES", 40);
    const TemporaryFolder temporary;
    const char* given = std::getenv("STRESS_FOLDER");
    for (const bool inPlace : {false, true}) {
        const fs::path folder = (given ? fs::path(given) : temporary.path()) / (inPlace ? "cp" : "rename");
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path file = folder / "profile.json";
        LocalStore store(file);
        // As the saved games are merged by id.
        store.setMerge("games", [&](const Value& theirs) {
            ValueArray both = store.get("games").isArray() ? store.get("games").array() : ValueArray{};
            for (const Value& game : theirs.isArray() ? theirs.array() : ValueArray{}) {
                if (std::ranges::find(both, game) == both.end())
                    both.push_back(game);
            }
            return Value(both);
        });
        store.set("games", ValueArray{"running"});
        ASSERT_TRUE(store.flush());

        std::atomic<int> saves = 0;
        std::atomic<bool> done = false;
        std::thread restorer([&] {
            std::mt19937 random(inPlace ? 2 : 1);
            const fs::path backup = folder / "backup.json";
            for (int restore = 0; restore < restores; ++restore) {
                const std::string text = "{\"games\":[\"backup-" + std::to_string(restore) + "\"]}" +
                                         std::string(random() % 64, ' ');
                for (const int seen = saves; saves < seen + 2;)
                    std::this_thread::yield();
                // A moment of its own within the save that follows.
                for (volatile std::uint32_t spin = random() % 200'000; spin > 0;)
                    spin = spin - 1;
                if (inPlace) {
                    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                    EXPECT_EQ(write(descriptor, text.data(), text.size()), static_cast<ssize_t>(text.size()));
                    close(descriptor);
                } else {
                    const int descriptor = open(backup.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                    EXPECT_EQ(write(descriptor, text.data(), text.size()), static_cast<ssize_t>(text.size()));
                    close(descriptor);
                    EXPECT_EQ(rename(backup.c_str(), file.c_str()), 0);
                }
            }
            done = true;
        });
        testing::internal::CaptureStderr();
        for (int save = 0; !done; ++save) {
            store.set("saves", save);
            store.flush();
            ++saves;
        }
        restorer.join();
        store.set("saves", -1);
        store.flush();
        testing::internal::GetCapturedStderr();

        int lost = 0;
        for (int restore = 0; restore < restores; ++restore)
            lost += !isKeptAnywhere(folder, "\"backup-" + std::to_string(restore) + "\"");
        std::cout << (inPlace ? "written in place" : "renamed over") << ": " << lost << " of " << restores
                  << " restores lost\n";
        EXPECT_EQ(lost, 0) << (inPlace ? "written in place" : "renamed over");
        EXPECT_TRUE(isKeptAnywhere(folder, "\"running\"")) << (inPlace ? "written in place" : "renamed over");
        if (!given)
            fs::remove_all(folder);
    }
}

} // namespace
} // namespace tolva
