// Assets/race_ui/results/Tests/ResultScriptsTests.cpp
// The race results' image runs every script class registration of the area: the program links the
// area's whole library, so a class its list leaves out is still noted here.
#include "Assets/kit/ScriptRegistration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace {

TEST(ResultScripts, ListEveryScriptClassOfTheArea) {
    EXPECT_EQ(UnlistedScriptClasses(), std::vector<std::string>{});
}

} // namespace
} // namespace Game
