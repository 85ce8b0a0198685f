// Platform/AppFramework/Tests/LocaleTests.cpp
#include "Platform/AppFramework/Locale.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Orvex {
namespace {

class LocaleTest : public testing::Test {
protected:
    // The machine's own locale must not leak into a result, so all four variables are unset before
    // each test.
    void SetUp() override {
        for (const char* name : kNames)
            unsetenv(name);
    }
    void TearDown() override { SetUp(); }
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
};

TEST_F(LocaleTest, ReadsLanguagesAndRegionFromTheEnvironment) {
    struct Case {
        const char* language; const char* all; const char* lang;
        std::vector<std::string> languages; std::string country;
    };
    // LC_ALL outranks LANG, so the third row yields "pt-BR" and "BR", with the encoding and
    // modifier cut off. LANGUAGE supplies only the languages: "fr:de_AT" beside en_GB gives fr and
    // de-AT, yet country GB. A LANG of "C" makes LANGUAGE count for nothing.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, {"en"}, ""},
        {nullptr, nullptr, "ko_KR.UTF-8", {"ko-KR"}, "KR"},
        {nullptr, "pt_BR.UTF-8@euro", "ko_KR.UTF-8", {"pt-BR"}, "BR"},
        {"fr:de_AT", nullptr, "en_GB.UTF-8", {"fr", "de-AT"}, "GB"},
        {"fr", nullptr, "C", {"en"}, ""},
    };
    for (const Case& c : cases) {
        // A null entry sets nothing, so without this the previous row's value would still be
        // there.
        SetUp();
        const std::pair<const char*, const char*> values[] = {{"LANGUAGE", c.language}, {"LC_ALL", c.all}, {"LANG", c.lang}};
        for (const auto& [name, value] : values) {
            if (value != nullptr)
                setenv(name, value, 1);
        }
        EXPECT_EQ(Locale::PreferredLanguages(), c.languages) << c.lang;
        EXPECT_EQ(Locale::CountryCode(), c.country) << c.lang;
    }
}

} // namespace
} // namespace Orvex
