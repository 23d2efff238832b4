#include "support/Allocations.h"

// AddressSanitizer's own hooks. Replacing `operator new` instead would switch off some of its checks.
extern "C" int __sanitizer_install_malloc_and_free_hooks( // NOLINT
    void (*onAllocate)(const volatile void*, std::size_t), void (*onFree)(const volatile void*));
extern "C" std::size_t __sanitizer_get_current_allocated_bytes(); // NOLINT

namespace {

thread_local std::size_t count = 0;

[[maybe_unused]] const int installed = __sanitizer_install_malloc_and_free_hooks(
    [](const volatile void*, std::size_t) { ++count; }, [](const volatile void*) {});

} // namespace

std::size_t allocationCount() {
    return count;
}

std::size_t heapInUse() {
    return __sanitizer_get_current_allocated_bytes();
}
