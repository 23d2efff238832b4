// Settings that the sanitizers ask the program for, so that they hold however it is started.

// NOLINTBEGIN(bugprone-reserved-identifier, readability-identifier-naming)
extern "C" {

/// The runtime of this compiler misreads the dynamic thread-local blocks that it follows through
/// `__tls_get_addr` under this C library, and the leak check at exit then crashes in its tracer.
const char* __asan_default_options() {
    return "detect_stack_use_after_return=1:check_initialization_order=1:intercept_tls_get_addr=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

const char* __lsan_default_options() {
    return "print_suppressions=0";
}

/// These libraries keep their caches until the process ends.
const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:libdbus\n";
}

/// Keeps graphics drivers loaded. Unloading one would make everything its globals refer to look leaked.
int dlclose(void*) {
    return 0;
}
}
// NOLINTEND(bugprone-reserved-identifier, readability-identifier-naming)
