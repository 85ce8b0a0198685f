// Assets/net/Components/Tests/CommonEngineCallsTests.cpp
// The game's shared helpers that go through the engine assembly: the prefixed log lines, the
// preference pass-through and the game's own Debug, on the real engine with its internal calls.
#include "Assets/net/Common/CryptoManager.h"
#include "Assets/net/Common/Debug.h"
#include "Assets/net/Common/Logger.h"
#include "Assets/net/Common/Util.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Platform/Preferences/PlayerPrefsStore.h"
#include "Runtime/ScriptBindings/DebugBindings.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace Orvex::CommonTests {
namespace {

using Game::Common::Logger;

LogType g_LastType = LogType::Assert;
void RecordType(const char*, const char*, LogType type) {
    g_LastType = type;
}

TEST(CommonEngineCalls, LoggerPrefixesItsLinesAndErrorsGoAsErrors) {
    struct Case {
        void (*write)(std::string_view);
        const char* line;
        LogType type;
    };
    const Case cases[] = {{&Logger::Debug, "[Debug] step", LogType::Log},
                          {&Logger::Info, "[Info] step", LogType::Log},
                          {&Logger::Warn, "[Warn] step", LogType::Log},
                          {&Logger::Error, "[Error] step", LogType::Error}};
    SetLogEntryHook(&RecordType);
    for (const Case& c : cases) {
        ConsoleCapture console;
        c.write("step");
        EXPECT_EQ(console.GetText().rfind(c.line, 0), 0u) << console.GetText();
        EXPECT_EQ(g_LastType, c.type) << c.line;
    }
    SetLogEntryHook(nullptr);
    ConsoleCapture console;
    EXPECT_EQ(Game::Common::Util::MessageReceiveTime(1425513600 + 3723), "2015-03-05 01:02");
    EXPECT_EQ(console.GetText().rfind("2015-03-05 01:02:03", 0), 0u) << console.GetText();
}

// A replacement that stops at its bound says so in an error line, through the engine.
TEST(CommonEngineCalls, ReplaceAllRepeatsPassesUntilNoOldTokenIsLeft) {
    struct Case {
        const char* text;
        const char* oldToken;
        const char* newToken;
        const char* result;
    };
    const Case cases[] = {
        {"a.b.c", ".", "--", "a--b--c"},
        {"aaab", "ab", "b", "b"},      // each pass makes a new "ab"
        {"abc", "", "x", "abc"},       // an empty token would match everywhere for ever
        {"abc", "b", "bb", "abc"},     // the new text brings the old token back
        {"aab", "ab", "bbaa", "aab"},  // grows by every pass: stopped at the bound
        {"abc", "z", "y", "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Game::Common::Util::replaceAll(c.text, c.oldToken, c.newToken), c.result) << c.text << " " << c.oldToken;
}

TEST(CommonEngineCalls, CryptoManagerIsThePlayerPreferences) {
    TemporaryFolder folder;
    PlayerPrefsStore store(folder.Path("prefs.plist"));
    InstallModuleInterface<PlayerPrefs>(&store);
    using Game::CryptoManager;
    CryptoManager::SetInt("runs", 3);
    CryptoManager::SetString("name", "abc");
    CryptoManager::SetFloat("ratio", 1.5f);
    EXPECT_EQ(CryptoManager::GetInt("runs"), 3);
    EXPECT_EQ(store.GetInt("runs", 0), 3) << "stored as it was given";
    EXPECT_EQ(CryptoManager::GetInt("absent", 9), 9);
    EXPECT_EQ(CryptoManager::GetString("name"), "abc");
    EXPECT_EQ(CryptoManager::GetString("absent", "none"), "none");
    EXPECT_EQ(CryptoManager::GetFloat("ratio"), 1.5f);
    EXPECT_EQ(CryptoManager::GetFloat("absent", 2.5f), 2.5f);
    EXPECT_TRUE(CryptoManager::HasKey("runs"));
    CryptoManager::DeleteKey("runs");
    EXPECT_FALSE(CryptoManager::HasKey("runs"));
    CryptoManager::Save();
    InstallModuleInterface<PlayerPrefs>(nullptr);
}

TEST(CommonEngineCalls, GameDebugReadsTheEnginesFlags) {
    EXPECT_EQ(Game::Debug::GetIsDebugBuild(), Debug_get_isDebugBuild());
    Game::Debug::SetDeveloperConsoleVisible(true);
    EXPECT_EQ(Game::Debug::GetDeveloperConsoleVisible(), Debug_get_developerConsoleVisible());
}

} // namespace
} // namespace Orvex::CommonTests
