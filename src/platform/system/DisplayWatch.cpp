#include "platform/system/DisplayWatch.h"

#include "platform/core/Error.h"
#include "platform/system/Environment.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>
// Last, for the names that it defines.
#include <X11/Xlib.h>

namespace platform {

namespace {

DisplayWatch* watching = nullptr;
std::thread::id savingThread;
XErrorHandler formerErrorHandler = nullptr;
XIOErrorHandler formerConnectionHandler = nullptr;

std::mutex refusalMutex;
std::optional<std::string> firstRefusal;
std::function<bool()> endSave;
/// While a trial runs, and what it was refused.
bool trying = false;
std::optional<std::string> trialRefusal;
/// Set once the end has begun, so that a failure within the save ends the process at once.
std::atomic<bool> ending = false;

/// Saves, says why the game ends and ends the process, leaving every thread and static as it is: threads that
/// draw, mix or load may still be using what a destructor or an exit handler would free.
[[noreturn]] void endNow(std::string line) {
    if (ending.exchange(true)) {
        report(line + " while the game saved, so it ends now");
        _exit(EXIT_FAILURE);
    }
    // A frame on another thread may be using what the save writes, so only the frame's own thread saves.
    const bool mayWrite = std::this_thread::get_id() == savingThread;
    bool saved = false;
    if (mayWrite && endSave) {
        try {
            saved = endSave();
        } catch (const std::exception& error) {
            report(error.what());
        }
        line += saved ? ", so the game ends; what it held is saved"
                      : ", so the game ends; not all that it held could be saved, as said above";
    } else {
        line += mayWrite ? ", so the game ends" : ", so the game ends without its last save";
    }
    report(line);
    _exit(EXIT_FAILURE);
}

int onRefusal(Display* display, XErrorEvent* error) {
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    // Those of the drawing's extensions are named after the core's own, as GLXBadDrawable is.
    const std::string_view name = text;
    std::string sentence;
    if (name.find("BadWindow") != name.npos || name.find("BadDrawable") != name.npos)
        sentence = "The game's window was destroyed by another program";
    else
        sentence = "The window system refused a request of the game (" + std::string(name) + ", request " +
                   std::to_string(error->request_code) + "." + std::to_string(error->minor_code) + ")";
    // Drawing on to a window that is gone is not carried on with: the driver may free what its own threads
    // still draw with.
    if (std::this_thread::get_id() == savingThread) {
        if (!trying)
            endNow(std::move(sentence));
        if (!trialRefusal)
            trialRefusal = std::move(sentence);
        return 0;
    }
    // Elsewhere it is left to the main loop, which asks after each frame.
    const std::scoped_lock lock(refusalMutex);
    if (!firstRefusal)
        firstRefusal = std::move(sentence);
    return 0;
}

/// Must not return: the library ends the process when it does.
[[noreturn]] int onBrokenConnection(Display* display) {
    const char* name = DisplayString(display);
    endNow("The connection to the display " + std::string(name ? name : "") + " was lost");
}

} // namespace

DisplayWatch::DisplayWatch() {
    if (watching)
        throw Error("The display is watched already");
    watching = this;
    savingThread = std::this_thread::get_id();
    firstRefusal.reset();
    ending = false;
    formerErrorHandler = XSetErrorHandler(onRefusal);
    formerConnectionHandler = XSetIOErrorHandler(onBrokenConnection);
}

DisplayWatch::~DisplayWatch() {
    XSetErrorHandler(formerErrorHandler);
    XSetIOErrorHandler(formerConnectionHandler);
    endSave = nullptr;
    watching = nullptr;
}

void DisplayWatch::setSave(std::function<bool()> save) {
    endSave = std::move(save);
}

DisplayTrial::DisplayTrial() {
    trying = true;
    trialRefusal.reset();
}

DisplayTrial::~DisplayTrial() {
    trying = false;
    trialRefusal.reset();
}

std::optional<std::string> DisplayTrial::refusal() const {
    return trialRefusal;
}

void DisplayWatch::endForLostDisplay(const std::string& name) const {
    endNow("The connection to the display " + name + " was lost");
}

void DisplayWatch::endForRefusal() const {
    std::unique_lock lock(refusalMutex);
    if (!firstRefusal)
        return;
    std::string refusal = std::move(*firstRefusal);
    lock.unlock();
    endNow(std::move(refusal));
}

} // namespace platform
