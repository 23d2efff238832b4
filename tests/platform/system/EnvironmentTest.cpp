/*
 * Checks, in a child process, which folder userDataFolder falls back to when neither variable
 * names one, and the full message that goes with it.
 */
#include "platform/system/Environment.h"

#include "harness/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <pwd.h>
#include <unistd.h>

namespace platform {
namespace {

TEST(UserDataFolder, WithoutAHomeIsTheCurrentFolderAndSaysSoInFull) {
    if (getuid() != 0 && getpwuid(getuid()))
        GTEST_SKIP() << "Only a user with no entry in the password database, or one who may become one";
    const TemporaryFolder folder;
    const std::string expected = (folder.path() / ".local/share").string();
    // The environment, current folder and user id belong to a whole process, so they are changed
    // in the child. Status 2 marks a failed setup, 1 a wrong folder.
    EXPECT_EXIT(
        {
            unsetenv("XDG_DATA_HOME");
            unsetenv("HOME");
            uid_t stranger = 60'000;
            while (getpwuid(stranger))
                ++stranger;
            if (chdir(folder.path().c_str()) != 0 || (getuid() == 0 && setuid(stranger) != 0))
                std::_Exit(2);
            std::_Exit(userDataFolder() == expected ? 0 : 1);
        },
        testing::ExitedWithCode(0),
        "No home folder is known, so the data is kept under " + expected +
            ". To keep it elsewhere, set XDG_DATA_HOME to a folder of your own\n");
}

} // namespace
} // namespace platform
