#pragma once

#include <exception>
#include <string>

/// The message of the error that `action` raises, or "no error".
template <class Action>
std::string errorOf(Action action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}
