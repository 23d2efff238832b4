#pragma once

#include <atomic>
#include <functional>
#include <memory>

namespace platform {

/// A function that tests set, at any time and from any thread, to watch or slow the code where it is
/// called. While none is set, a call costs one atomic load.
template <typename... Arguments>
class Hook {
public:
    using Function = std::function<void(Arguments...)>;

    /// A call under way on another thread ends with the function it began with.
    void set(Function function) {
        _function.store(function ? std::make_shared<const Function>(std::move(function)) : nullptr);
        _isSet = _function.load() != nullptr;
    }

    void operator()(Arguments... arguments) const {
        if (!_isSet.load(std::memory_order_relaxed))
            return;
        if (const auto function = _function.load())
            (*function)(arguments...);
    }

private:
    std::atomic<bool> _isSet = false;
    std::atomic<std::shared_ptr<const Function>> _function;
};

} // namespace platform
