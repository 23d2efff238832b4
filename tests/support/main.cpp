#include <cstdlib>
#include <gmock/gmock.h>

int main(int argumentCount, char** arguments) {
    // The software rasteriser's worker threads can be caught mid-exit by the leak checker at the end, which
    // then fails the run. Each test program draws little, and many run at once.
    setenv("LP_NUM_THREADS", "0", 0);
    testing::InitGoogleMock(&argumentCount, arguments);
    return RUN_ALL_TESTS();
}
