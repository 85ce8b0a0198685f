// Runs with a main of its own: the shaders' names are first made in the death test's child.
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A process ended by exit() while it runs (Xlib's answer to a lost display) cleans the runtime up
// after the destructors of every static made since the clean-up was registered: the names made
// then must still be there to clear.
TEST(ShaderNamesAtExit, AreClearedByTheRuntimesCleanUpAtExit) {
    EXPECT_EXIT(
        {
            Orvex::RuntimeInitialize(true);
            ShaderLang::GetShaderTagID("LightMode");
            Orvex::ShaderKeywords::Create("FOG_ON");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
