#pragma once

#include <memory>
#include <utility>

namespace kiv {

/// The state behind a process-wide manager: made on first use, and dropped by the manager's `shutdown`
/// so that the next application in this process starts afresh.
template <class State>
class Service {
public:
    State* get() {
        if (!_state)
            _state = std::make_shared<State>();
        return _state.get();
    }
    State* operator->() { return get(); }

    void reset() { std::exchange(_state, nullptr); }

private:
    std::shared_ptr<State> _state;
};

} // namespace kiv
