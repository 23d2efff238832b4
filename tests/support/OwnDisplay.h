#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct _XDisplay;

namespace platform {

/// A process started from a list of words, with some variables of its own. It is ended with the test, and
/// with this process however that ends, which would otherwise leave it holding the output of the tests.
class Process {
public:
    /// `files` are opened by this process and become the given numbers in the new one.
    Process(std::vector<std::string> words, const std::map<std::string, std::string>& variables,
            bool ownGroup = false, const std::vector<std::pair<int, int>>& files = {});
    Process(const Process&) = delete;
    ~Process();

    pid_t id() const { return _id; }

    /// Its status once it has ended within the time, or nothing.
    std::optional<int> waitFor(std::chrono::steady_clock::duration limit);

private:
    bool _ownGroup;
    pid_t _id = 0;
    std::optional<int> _status;
};

class VirtualDisplay;

/// Whether a byte comes on the descriptor within the time.
bool arrives(int descriptor, std::chrono::milliseconds limit);

/// Expects the process to end by itself within five seconds, as the game ends where it was not asked to: with
/// the code of a failure, never by a signal.
void expectEndsUnasked(Process& process);

/// A copy of this program that runs the current test alone, with the variable `role` set and the variables
/// given. The rest as for `Process`.
Process copyOfThisTest(const char* role, std::map<std::string, std::string> variables, bool ownGroup = false,
                       const std::vector<std::pair<int, int>>& files = {});

/// A copy of this program that runs the current test alone, with the variable `role` set, its stores under
/// `dataFolder`, its windows on the display and no sound. The rest as for `Process`.
Process copyOfThisTest(const char* role, const std::filesystem::path& dataFolder,
                       const VirtualDisplay& display, bool ownGroup = false,
                       const std::vector<std::pair<int, int>>& files = {});

/// A display of its own, on the first free number, which the tests watch and act on as other programs would.
class VirtualDisplay {
public:
    /// With the server's arguments, such as one that leaves out an extension.
    explicit VirtualDisplay(const std::vector<std::string>& arguments = {});
    VirtualDisplay(const VirtualDisplay&) = delete;
    ~VirtualDisplay();

    /// Empty when the server could not be started.
    const std::string& name() const { return _name; }

    /// Whether a window with the title is shown, or with `shown` false is not, within the time. It looks
    /// again whenever a window comes, goes or is named.
    bool showsWindowWithin(const std::string& title, std::chrono::steady_clock::duration limit,
                           bool shown = true);
    /// Destroys the shown window with the title, as a script or a window tool may. False when none is shown.
    bool destroyWindow(const std::string& title);
    /// Ends the server under its clients, as a crash or a logout does. Nothing can be shown afterwards.
    void end();

private:
    /// The shown window with the title, or 0.
    unsigned long findWindow(const std::string& title);

    /// Ended last, once nothing reads from it.
    std::optional<Process> _server;
    std::string _name;
    _XDisplay* _display = nullptr;
};

} // namespace platform
