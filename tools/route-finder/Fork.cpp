/*
 * Runs work in a forked child, which sends its result or the text of its error through a pipe and
 * tells the two apart by its exit status. The parent reads until the pipe closes, then collects
 * the child; one never collected is killed by the destructor.
 */
#include "route-finder/Fork.h"

#include "platform/core/Error.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace routes {

using platform::Error;

namespace {

constexpr int WORK_FAILED = 1;

[[noreturn]] void runChild(const std::function<std::string()>& work, int pipe) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::string text;
    int status = 0;
    try {
        text = work();
    } catch (const std::exception& error) {
        text = error.what();
        status = WORK_FAILED;
    }
    for (std::string_view rest = text; !rest.empty();) {
        const ssize_t count = write(pipe, rest.data(), rest.size());
        if (count < 0)
            _exit(WORK_FAILED);
        rest.remove_prefix(count);
    }
    // Unlike exit(), this runs no exit handlers inherited from the parent.
    _exit(status);
}

} // namespace

Fork::Fork(const std::function<std::string()>& work) {
    int ends[2];
    if (pipe(ends) < 0)
        throw Error(std::string("Cannot open a pipe: ") + std::strerror(errno));
    _process = fork();
    if (_process == 0)
        runChild(work, ends[1]);
    // While the parent held this end open, its read() would never see the end of the text.
    close(ends[1]);
    _pipe = ends[0];
    if (_process < 0) {
        close(_pipe);
        throw Error("Cannot copy the process");
    }
}

Fork::~Fork() {
    close(_pipe);
    if (_process > 0) {
        kill(_process, SIGKILL);
        waitpid(_process, nullptr, 0);
    }
}

std::string Fork::result() {
    std::string text;
    std::array<char, 4096> buffer;
    // Reading precedes waiting, since a child with more text than the pipe holds cannot end until
    // it is read.
    for (ssize_t count = 0; (count = read(_pipe, buffer.data(), buffer.size())) > 0;)
        text.append(buffer.data(), count);

    int status = 0;
    // Clearing the ID keeps the destructor from signalling a process already collected.
    waitpid(std::exchange(_process, 0), &status, 0);
    if (WIFSIGNALED(status))
        throw Error(std::string("The game crashed: ") + strsignal(WTERMSIG(status)));
    if (WEXITSTATUS(status) != 0)
        throw Error(text);
    return text;
}

} // namespace routes
