#pragma once

#include <cstring>
#include <functional>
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

/// What would come of some work, for results that are plain data.
template <class Work, class Result = std::invoke_result_t<Work>>
requires std::is_trivially_copyable_v<Result> Result tryOut(const Work& work) {
    Fork fork([&] {
        const Result result = work();
        return std::string(reinterpret_cast<const char*>(&result), sizeof result);
    });
    Result result;
    std::memcpy(&result, fork.result().data(), sizeof result);
    return result;
}

} // namespace routes
