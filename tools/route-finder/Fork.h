#pragma once

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

namespace routes {

/// Work that runs in a copy of this process, and so leaves the game here as it is. Making the copy costs as
/// much as several hundred updates.
class Fork {
public:
    explicit Fork(const std::function<std::string()>& work);
    Fork(const Fork&) = delete;
    ~Fork();

    /// Becomes readable when the work has ended.
    int descriptor() const { return _pipe; }
    /// Waits for what the work returned. An error there is an error here.
    std::string result();

private:
    int _process = 0;
    int _pipe = -1;
};

/// A fork whose result is plain data. One that is destroyed before it was asked for its result is abandoned.
template <class Result>
requires std::is_trivially_copyable_v<Result>
class Trial {
public:
    explicit Trial(const std::function<Result()>& work)
        : _fork([&] {
              const Result result = work();
              return std::string(reinterpret_cast<const char*>(&result), sizeof result);
          }) {}

    /// Waits for it, the first time.
    const Result& result() {
        if (!_result)
            std::memcpy(&_result.emplace(), _fork.result().data(), sizeof(Result));
        return *_result;
    }

private:
    Fork _fork;
    std::optional<Result> _result;
};

/// What would come of some work.
template <class Work>
auto tryOut(const Work& work) {
    return Trial<std::invoke_result_t<Work>>(work).result();
}

} // namespace routes
