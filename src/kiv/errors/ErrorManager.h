#pragma once

#include "kiv/Prelude.h"
#include "platform/system/UncaughtErrorEvent.h"

namespace kiv {

/// An exception as an object that a `Value` can hold.
struct ErrorObject final : Object {
    explicit ErrorObject(const std::exception& error);

    std::string message;
    /// The number of a `std::system_error`, else 0.
    int errorID = 0;
};

/// Offers errors that no code caught to a list of listeners.
class ErrorManager {
public:
    /// Answers true when it has handled the error. The pointer is the listener's identity.
    using ErrorHandler = std::function<bool(const Value& error, int code)>;
    using Listener = std::shared_ptr<const ErrorHandler>;

    ErrorManager() = delete;

    /// Hooks into the running application.
    static void initialize();
    /// Unhooks, and forgets the listeners.
    static void shutdown();

    /// A listener that is added twice is called twice.
    static void addListener(Listener listener);
    /// Removes the first occurrence.
    static void removeListener(const Listener& listener);

    /// Calls every listener; true when any handled the error. Without a positive code, an `ErrorObject`
    /// goes by its own number.
    static bool handleError(const Value& error, int code = 0);
    /// Lets the application carry on when a listener handled the error.
    static void onUncaughtError(UncaughtErrorEvent& event);
};

} // namespace kiv
