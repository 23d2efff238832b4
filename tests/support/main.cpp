#include <cstdlib>
#include <gmock/gmock.h>

int main(int argumentCount, char** arguments) {
    // Each test program draws little, and many run at once: the software rasteriser's worker threads would
    // only compete for the cores.
    setenv("LP_NUM_THREADS", "0", 0);
    // The thread that writes compiled shaders to the user's disk cache is another such thread, and a test has
    // no business filling that cache.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    testing::InitGoogleMock(&argumentCount, arguments);
    return RUN_ALL_TESTS();
}
