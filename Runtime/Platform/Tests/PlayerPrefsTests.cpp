/*
 * Checks that the boolean preference helpers are built on the string getter and setter of the
 * installed PlayerPrefs module. A fixture installs an in-memory store, so a test can plant any
 * stored text, look at what was written and see which keys were read. The last test uses no
 * fixture and works with the module that is there when none has been installed, which relies on
 * the fixture clearing its own.
 */
#include "Runtime/ObjectModel/Managers/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Orvex {
namespace {

// Keeps strings in memory and remembers every key read.
class RecordingPrefs : public PlayerPrefs {
public:
    EngineString GetString(const char* key, const EngineString& defaultValue) const override {
        // The key is noted before the lookup, so reads of missing keys are recorded too.
        m_ReadKeys += std::string(key) + ";";
        const auto found = m_Strings.find(key);
        return found != m_Strings.end() ? found->second : defaultValue;
    }
    void SetString(const char* key, const EngineString& value) override { m_Strings[key] = value; }

    std::map<std::string, EngineString> m_Strings;
    // Mutable because the const GetString appends to it.
    mutable std::string m_ReadKeys;
};

class PrefBool : public ::testing::Test {
protected:
    void SetUp() override { InstallModuleInterface<PlayerPrefs>(&m_Prefs); }
    // Cleared before m_Prefs is destroyed with the fixture, so the module is not left pointing at
    // it.
    void TearDown() override { InstallModuleInterface<PlayerPrefs>(nullptr); }
    RecordingPrefs m_Prefs;
};

// The match is exact: a capital letter or a trailing space makes the text unknown, and an unknown
// text gives the default. "true" appears with both defaults to show that it is not read as a value
// itself.
TEST_F(PrefBool, ReadsOnlyYesAndNo) {
    struct Case {
        const char* stored;
        bool defaultValue;
        bool result;
    };
    const Case cases[] = {
        {"yes", false, true},  {"no", true, false}, {"true", false, false}, {"true", true, true},
        {"Yes", false, false}, {"NO", true, true},  {"", true, true},       {"yes ", false, false},
    };
    for (const Case& c : cases) {
        m_Prefs.m_Strings["switch"] = c.stored;
        EXPECT_EQ(GetPrefBool("switch", c.defaultValue), c.result) << c.stored << " " << c.defaultValue;
    }
}

TEST_F(PrefBool, MissingKeyGivesTheDefault) {
    EXPECT_TRUE(GetPrefBool("absent", true));
    EXPECT_FALSE(GetPrefBool("absent", false));
    // Two calls leave two entries, so each call reads the store once and does not remember an
    // earlier answer.
    EXPECT_EQ(m_Prefs.m_ReadKeys, "absent;absent;");
}

TEST_F(PrefBool, StoresYesOrNoTexts) {
    SetPrefBool("on", true);
    SetPrefBool("off", false);
    EXPECT_EQ(m_Prefs.m_Strings["on"], "yes");
    EXPECT_EQ(m_Prefs.m_Strings["off"], "no");
    // Writing again replaces the earlier text, and the read after it gives false although its
    // default is true.
    SetPrefBool("on", false);
    EXPECT_EQ(m_Prefs.m_Strings["on"], "no");
    EXPECT_FALSE(GetPrefBool("on", true));
}

// The base class can be called without a store: writes are dropped, so a read right after them
// still answers the default.
TEST(PlayerPrefsBase, StoresNothingAndAnswersDefaults) {
    PlayerPrefs& prefs = GetModuleInterface<PlayerPrefs>();
    prefs.SetString("key", "value");
    EXPECT_EQ(prefs.GetString("key", "fallback"), "fallback");
    SetPrefBool("switch", true);
    EXPECT_FALSE(GetPrefBool("switch", false));
}

} // namespace
} // namespace Orvex
