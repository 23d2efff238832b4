#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/system/Environment.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>
#include <sys/stat.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

/// Whether a path is a regular file of one name: another name of it keeps its content in any case.
bool isSingleFile(const fs::path& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1;
}

/// Whether a file holds a whole store, as a save writes it.
bool readsAsStore(const fs::path& path) {
    try {
        return parseJson(readFile(path)).isMap();
    } catch (const Error&) {
        return false;
    }
}

/// Whether a file left by a save holds nothing that the file itself lacks.
bool holdsNothingMore(const fs::path& left, const fs::path& file) {
    try {
        const std::string bytes = readFile(left);
        std::string buffer;
        return bytes.empty() || (isPresent(file) && FileIdentity::holds(file, bytes, buffer));
    } catch (const Error&) {
        return false;
    }
}

void renameOrSay(const fs::path& from, const fs::path& to) {
    if (fileCalls().rename(from.c_str(), to.c_str()) != 0)
        throw Error("Cannot rename " + from.string() + " to " + to.string() + ": " + std::strerror(errno));
}

/// Takes away each name kept aside that is a second name of the file itself, as a save cut short leaves
/// one where it kept the file aside before it put its own in place: all that it holds is read at the start.
void forgetSecondNames(const fs::path& file) {
    const FileIdentity identity = FileIdentity::of(file);
    if (!identity.exists())
        return;
    scanAsideNames(file, [&](const fs::path& kept) {
        if (FileIdentity::of(kept).isNameOf(identity))
            fileCalls().unlink(kept.c_str());
        return false;
    });
}

} // namespace

void takeBackCutSave(const fs::path& file) {
    fs::path end;
    try {
        end = endOfLinks(file);
    } catch (const Error&) {
        return;
    }
    // Where a drive has no second names, a file is kept aside by a copy, written first beside the name that
    // it is to have.
    const fs::path left[] = {temporaryName(end), heldName(end), temporaryName(freeAsideName(end))};
    forgetSecondNames(end);
    if (std::ranges::none_of(left, isSingleFile))
        return;
    try {
        if (!isPresent(end)) {
            // The new content is synced before the old leaves the name, so a whole one is the newest. A copy
            // kept aside is of a file that still had the name.
            for (const fs::path& candidate : std::span(left).first(2)) {
                if (isSingleFile(candidate) && readsAsStore(candidate)) {
                    renameOrSay(candidate, end);
                    report("A save of " + end.string() +
                           " was cut short before its new file took the name: it is "
                           "taken back from " +
                           candidate.string());
                    break;
                }
            }
        }
        for (const fs::path& candidate : left) {
            if (!isSingleFile(candidate))
                continue;
            if (holdsNothingMore(candidate, end)) {
                fileCalls().unlink(candidate.c_str());
                continue;
            }
            const fs::path aside = freeAsideName(end);
            renameOrSay(candidate, aside);
            report("A save of " + end.string() + " was cut short and left " + candidate.string() +
                   (readsAsStore(aside)
                        ? ", which holds an earlier record or a file put in its place as it saved"
                        : ", which holds part of a record") +
                   ". It is kept as " + aside.string() +
                   ": to have what it holds instead, close the game and put it back as " + end.string());
        }
    } catch (const std::exception& error) {
        report(std::string(error.what()) + ". Whatever a save cut short left beside " + end.string() +
               " stays as it is: close the game and move it away");
    }
}

} // namespace platform
