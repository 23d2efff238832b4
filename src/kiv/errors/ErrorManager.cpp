/*
 * Routes uncaught application errors, and errors passed in directly, to a shared list of
 * listeners. The list and the application subscription live in one service object, so `shutdown`
 * drops both with a single reset. An uncaught exception is first wrapped in a shared object and
 * then takes the same path through `handleError`, whose answer decides whether the event's default
 * is prevented.
 */
#include "kiv/errors/ErrorManager.h"

#include "kiv/Service.h"
#include "kiv/collections/VectorUtility.h"
#include "platform/system/Application.h"

#include <system_error>

namespace kiv {
namespace {

struct ErrorHook {
    std::vector<ErrorManager::Listener> listeners;
    Subscription subscription;
};

Service<ErrorHook> service;

} // namespace

ErrorObject::ErrorObject(const std::exception& error) : message(error.what()) {
    if (const auto* systemError = as<const std::system_error>(&error))
        errorID = systemError->code().value();
}

void ErrorManager::initialize() {
    service->subscription =
        Application::current().subscribe(UncaughtErrorEvent::UNCAUGHT_ERROR, &ErrorManager::onUncaughtError);
}

void ErrorManager::shutdown() {
    service.reset();
}

void ErrorManager::addListener(Listener listener) {
    service->listeners.push_back(std::move(listener));
}

void ErrorManager::removeListener(const Listener& listener) {
    VectorUtility::remove(service->listeners, listener);
}

bool ErrorManager::handleError(const Value& error, int code) {
    // With code 0 and an object whose `errorID` is 5, the listeners get 5. A passed code of 7
    // stays 7.
    if (const auto object = error.object<ErrorObject>(); object && code <= 0)
        code = object->errorID;

    // A copy, because a listener may change the list.
    const auto listeners = service->listeners;
    bool handled = false;
    // `|=` does not short-circuit, so listeners after the one that handled the error are still
    // called.
    for (const Listener& listener : listeners)
        handled |= (*listener)(error, code);
    return handled;
}

void ErrorManager::onUncaughtError(UncaughtErrorEvent& event) {
    if (handleError(std::make_shared<ErrorObject>(event.error)))
        event.preventDefault();
}

} // namespace kiv
