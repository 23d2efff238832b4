/*
 * Finds out whether the Wayland compositor can be used, and whether a window's connection to it
 * has broken. The question goes over a short-lived connection: the registry's listener notes a
 * seat, and a sync callback marks the end of the answers. Both write into one `Answers`, which
 * must live until the connection is closed.
 */
#include "platform/system/Compositor.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <wayland-client.h>
// Last, for the names that it defines.
#include <SDL_syswm.h>

namespace platform {

namespace {

/// A compositor that has not answered in this time is taken not to.
constexpr auto ANSWER_WAIT = std::chrono::seconds(3);

struct Answers {
    bool seat = false;
    bool done = false;
};

void onGlobal(void* answers, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
    if (std::strcmp(interface, wl_seat_interface.name) == 0)
        static_cast<Answers*>(answers)->seat = true;
}

void onGlobalRemoved(void*, wl_registry*, std::uint32_t) {}

void onDone(void* answers, wl_callback*, std::uint32_t) {
    static_cast<Answers*>(answers)->done = true;
}

constexpr wl_registry_listener REGISTRY_LISTENER{.global = onGlobal, .global_remove = onGlobalRemoved};
constexpr wl_callback_listener DONE_LISTENER{.done = onDone};

/// Reads what the compositor sends until it has answered everything asked before, or the time is over.
void awaitAnswers(wl_display* display, const Answers& answers) {
    const auto end = std::chrono::steady_clock::now() + ANSWER_WAIT;
    // Dispatching may itself set `done`, so it is tested again before the loop waits for more.
    while (!answers.done && wl_display_dispatch_pending(display) >= 0 && !answers.done) {
        // Non-zero means that events are already queued; they must be dispatched before a read can
        // be prepared.
        if (wl_display_prepare_read(display) != 0)
            continue;
        wl_display_flush(display);
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd ready{.fd = wl_display_get_fd(display), .events = POLLIN, .revents = 0};
        // A negative timeout would make `poll` wait for ever, so time that has run out is caught
        // first. A prepared read must be either read or cancelled, and an interrupted `poll` with
        // time left goes round again.
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            wl_display_cancel_read(display);
            if (std::chrono::steady_clock::now() >= end)
                return;
            continue;
        }
        if (wl_display_read_events(display) != 0)
            return;
    }
}

} // namespace

Compositor askCompositor() {
    if (std::getenv("WAYLAND_SOCKET"))
        return Compositor::Unknown;
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return Compositor::Unknown;
    Answers answers;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &REGISTRY_LISTENER, &answers);
    // Requested after the registry, so the globals are announced before `done` arrives, and a seat
    // not seen by then is not there.
    wl_callback* done = wl_display_sync(display);
    wl_callback_add_listener(done, &DONE_LISTENER, &answers);
    awaitAnswers(display, answers);
    wl_callback_destroy(done);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answers.done)
        return Compositor::Silent;
    return answers.seat ? Compositor::Usable : Compositor::WithoutSeat;
}

std::string compositorName() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    return name && *name ? name : "wayland-0";
}

bool hasLostCompositor(SDL_Window* window) {
    SDL_SysWMinfo info{};
    // SDL checks this version before it fills in the rest, so it must be set before the call.
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_WAYLAND &&
           info.info.wl.display && wl_display_get_error(info.info.wl.display) != 0;
}

} // namespace platform
