// Test programs run with the runtime up, as the engine does: main thread recorded, memory built
// for it, start-up callbacks run; and torn down in reverse after the last test.
#include "Runtime/Core/RuntimeStartup.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    Orvex::RuntimeInitialize(false);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    Orvex::RuntimeCleanup();
    return result;
}
