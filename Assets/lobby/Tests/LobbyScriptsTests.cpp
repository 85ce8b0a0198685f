// Assets/lobby/Tests/LobbyScriptsTests.cpp
// The lobby's image runs every script class registration of the area and of the shop it opens: the
// program links both libraries whole, so a class a list leaves out is still noted here.
#include "Assets/kit/ScriptRegistration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace {

TEST(LobbyScripts, ListEveryScriptClassOfTheArea) {
    EXPECT_EQ(UnlistedScriptClasses(), std::vector<std::string>{});
}

} // namespace
} // namespace Game
