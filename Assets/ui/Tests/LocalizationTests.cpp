// Assets/ui/Tests/LocalizationTests.cpp
// The language texts' line format and look-ups, language switches read from a label's text and
// the stored preference, and the one live instance in the scenes.
#include "Assets/ui/Localization.h"
#include "Assets/ui/Tests/SceneTexts.h"
#include "Assets/ui/Tests/UITestScreen.h"
#include "Assets/ui/UILocalize.h"
#include "OrvexEngine/Api/PlayerPrefs.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Platform/Preferences/PlayerPrefsStore.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace Game::UITests {
namespace {

using Dictionary = Localization::Dictionary;

// Checks parsing on literal bytes first, with no scene, by comparing whole dictionaries. The
// switch tests then share a fixture with one label keyed "GARAGE", whose text differs in each
// stored language, so the label shows which one was loaded. They also read the preference and
// languageIndex, since a switch may change some of these and leave the rest. The last test stands
// outside the fixture and follows the recorded instance as it is made, doubled, destroyed and
// found again.
TEST(LocalizationText, LinesSplitAtTheirFirstEqualsAndSkipCommentsAndControlBytes) {
    const Dictionary parsed = Localization::Parse("A = b = c\r\n"
                                                  "//c=1\n"
                                                  " //d=1\n"
                                                  "\n\n\t\tTab\t=\tindented \n"
                                                  "=nokey\n"
                                                  "notext=\n"
                                                  "noequals\n"
                                                  "Lines = one\\ntwo\n"
                                                  "A=again\n"
                                                  "Last=no break");
    const Dictionary expected = {{"A", "again"},      {"//d", "1"},           {"Tab", "indented"},
                                 {"Lines", "one\ntwo"}, {"Last", "no break"}};
    EXPECT_EQ(parsed, expected);
    // Parsed alone because the "A=again" line above overwrites this value in the larger text.
    EXPECT_EQ(Localization::Parse("A = b = c").at("A"), "b = c");
    EXPECT_TRUE(Localization::Parse("\r\n\t").empty());
    EXPECT_EQ(Localization::Parse("K=\xED\x95\x9C").at("K"), "\xED\x95\x9C") << "bytes past ASCII kept";
}

// A label localised by key on the test screen, over a preference store of its own.
class LocalizationSwitch : public ::testing::Test {
protected:
    // The store is installed in the body, after every member is built, so making the live instance
    // in the m_Texts initialiser happens before this store is in place.
    LocalizationSwitch() : m_Store(m_Folder.Path("prefs.plist")) {
        Orvex::InstallModuleInterface<Orvex::PlayerPrefs>(&m_Store);
        m_Label = m_Screen.AddLabel(m_Screen.m_Panel, "", true);
        OrvexEngine::ScriptBehaviour(m_Label).GetComponent<UILocalize>()->key = OrvexEngine::String("GARAGE");
        // Pirate has a stored text but is neither in the offered list nor among the names IndexOf
        // knows, which lets a test load a language without an index.
        m_Texts.InitLoadTextAsset({"English", "German"}, {{"English", "GARAGE = Garage\n"},
                                                          {"German", "GARAGE = Werkstatt\n"},
                                                          {"Pirate", "GARAGE = Hold\n"}});
    }
    // The body runs before the members go, so the live texts are destroyed while the screen still
    // exists, and the store is uninstalled before it is destroyed itself.
    ~LocalizationSwitch() override {
        DestroyLiveTexts();
        Orvex::InstallModuleInterface<Orvex::PlayerPrefs>(nullptr);
    }

    std::string LabelText() const { return Orvex::ManagedStringToUTF8(m_Label->text); }
    // The default "none" stands for a missing preference, so a deleted key can be told from a
    // stored name.
    std::string Preference() const {
        return Orvex::ManagedStringToUTF8(OrvexEngine::PlayerPrefs::GetString("Language", "none"));
    }
    void SetLabelText(const char* text) { m_Label->text = Orvex::ManagedStringFromUTF8(text); }

    // Members are built in this order and destroyed in reverse: the folder must be there for the
    // store's path, and the screen must exist before m_Texts asks for the live instance.
    Orvex::TemporaryFolder m_Folder;
    Orvex::PlayerPrefsStore m_Store;
    UITestScreen m_Screen;
    UILabel* m_Label = nullptr;
    // The live instance, which the labels read.
    Localization& m_Texts = *Localization::instance();
};

TEST_F(LocalizationSwitch, ALookUpPrefersTheMobileVariantAndMissesReturnTheKey) {
    EXPECT_EQ(m_Texts.Get("TITLE"), "TITLE") << "nothing loaded yet";
    // Written straight into the dictionary, so no language becomes current and nothing is
    // broadcast. Only TITLE has a mobile variant; BACK has to fall through to its plain key.
    m_Texts.texts().mDictionary = {{"TITLE", "Title"}, {"TITLE Mobile", "Phone title"}, {"BACK", "Back"}};
    EXPECT_EQ(m_Texts.Get("TITLE"), "Phone title");
    EXPECT_EQ(Localization::Localize("BACK"), "Back");
    EXPECT_EQ(m_Texts.Get("ERROR_NONE"), "ERROR_NONE");
}

TEST_F(LocalizationSwitch, ANumberedKeyWithoutItsOwnTextTakesItsFamilysGenericTextWithTheNumber) {
    m_Texts.texts().mDictionary = {{"CAR_NAME_1011", "Pebble Runner"},
                                   {"CAR_NAME_UNKNOWN", "Car No. {0}"},
                                   {"SUI_TITLE_D_UNKNOWN", "Special mission {0}"}};
    struct Case { const char* key; const char* shown; };
    // The rows cover each way through the fallback: a key's own text beats the generic one, a
    // prefix may end with or without an underscore, and a key comes back unchanged when its
    // family, its number or its prefix is lacking.
    const Case cases[] = {
        {"CAR_NAME_1011", "Pebble Runner"},
        {"CAR_NAME_5551", "Car No. 5551"},
        {"SUI_TITLE_D9", "Special mission 9"},
        {"CREW_NAME_1312", "CREW_NAME_1312"},   // a family without a generic text
        {"CAR_NAME_", "CAR_NAME_"},             // no number
        {"1011", "1011"},                       // no family
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_Texts.Get(c.key), c.shown) << c.key;
}

TEST_F(LocalizationSwitch, AStoredLanguageLoadsRemembersItselfAndRelabels) {
    EXPECT_EQ(m_Texts.strLanguageList(), (std::vector<std::string>{"English", "German"}));
    EXPECT_FALSE(m_Texts.currentLanguage()) << "adding texts loads nothing";
    m_Texts.set_currentLanguage("German");
    EXPECT_EQ(LabelText(), "Werkstatt");
    EXPECT_EQ(Preference(), "German");
    // German is the sixth name in IndexOf's table, counted from 0.
    EXPECT_EQ(m_Texts.languageIndex, 5);
    EXPECT_EQ(Localization::Localize("GARAGE"), "Werkstatt");

    m_Texts.set_currentLanguage("Pirate");
    EXPECT_EQ(LabelText(), "Hold");
    EXPECT_EQ(m_Texts.languageIndex, 5) << "an unknown name keeps the index";

    // Set takes a finished dictionary, so "Custom" needs no stored text, yet it relabels and
    // writes the preference just as a load does.
    m_Texts.Set("Custom", {{"GARAGE", "Box"}});
    EXPECT_EQ(LabelText(), "Box");
    EXPECT_EQ(Preference(), "Custom");
    EXPECT_EQ(m_Texts.languageIndex, 5);
}

TEST_F(LocalizationSwitch, TheCurrentLanguageAgainWritesAndBroadcastsNothing) {
    m_Texts.set_currentLanguage("English");
    // The preference and the label are both altered behind the instance's back, so a second write
    // or broadcast would show by undoing them.
    m_Store.SetString("Language", "changed elsewhere");
    SetLabelText("stale");
    m_Texts.set_currentLanguage("English");
    EXPECT_EQ(LabelText(), "stale");
    EXPECT_EQ(Preference(), "changed elsewhere");
}

TEST_F(LocalizationSwitch, AnEmptyNameEmptiesTheTextsButKeepsTheLanguage) {
    m_Texts.set_currentLanguage("German");
    SetLabelText("stale");
    m_Texts.set_currentLanguage("");
    // The emptying branch clears the dictionary and deletes the preference but leaves mLanguage
    // and languageIndex alone.
    EXPECT_EQ(m_Texts.currentLanguage(), "German");
    EXPECT_EQ(m_Texts.languageIndex, 5);
    EXPECT_EQ(Preference(), "none");
    EXPECT_EQ(LabelText(), "stale") << "no broadcast";
    EXPECT_EQ(Localization::Localize("GARAGE"), "GARAGE");
}

TEST_F(LocalizationSwitch, ALanguageWithoutTextIsRememberedAndLoadsOnceAskedAgainAfterItArrives) {
    m_Texts.set_currentLanguage("Korean");
    EXPECT_EQ(Preference(), "Korean");
    EXPECT_FALSE(m_Texts.currentLanguage());
    // startingLanguage follows every request that differs from the current language, even one that
    // cannot be loaded yet.
    EXPECT_EQ(m_Texts.texts().startingLanguage, "Korean");

    // German arrives a second time with another text; the check at the end shows that the first
    // one was kept.
    m_Texts.InitLoadTextAsset({"Korean"}, {{"Korean", "GARAGE = Chago\n"}, {"German", "GARAGE = Neu\n"}});
    EXPECT_FALSE(m_Texts.currentLanguage()) << "arriving texts load nothing by themselves";
    // Gets past the same-name check because the earlier request left the current language null.
    m_Texts.set_currentLanguage("Korean");
    EXPECT_EQ(LabelText(), "Chago");
    EXPECT_EQ(m_Texts.languageIndex, 0);
    m_Texts.set_currentLanguage("German");
    EXPECT_EQ(LabelText(), "Werkstatt") << "a stored text is never replaced";
}

// The live instance is found or made on first use and kept across level loads; a second one placed
// in a scene removes itself; destroying the live one leaves none recorded until it is asked for.
TEST(LocalizationInstance, IsFoundOrMadeOnFirstUseAndASecondOneRemovesItself) {
    UITestScreen screen;
    // Starts from no recorded instance, whatever the screen or an earlier test has left alive.
    DestroyLiveTexts();
    EXPECT_FALSE(Localization::isActive());
    EXPECT_EQ(Localization::Localize("GARAGE"), "GARAGE");
    EXPECT_FALSE(Localization::isActive()) << "a look-up without texts makes no instance";
    Localization* made = Localization::instance();
    ASSERT_TRUE(Localization::isActive());
    // Taken as a handle now, since the test destroys the instance through its game object further
    // down.
    const OrvexEngine::GameObject holder = OrvexEngine::ScriptBehaviour(made).gameObject();
    EXPECT_EQ(Orvex::ManagedStringToUTF8(holder.name()), "_Localization");
    EXPECT_EQ(made->texts().startingLanguage, "English");
    EXPECT_EQ(made->languageIndex, 0);

    auto* second = screen.Add<Localization>("Second", {"Localization"}, nullptr, 0, 0);
    const OrvexEngine::GameObject secondObject = OrvexEngine::ScriptBehaviour(second).gameObject();
    // The duplicate's removal is checked only after a frame has run.
    screen.m_Scene.RunFrame();
    EXPECT_FALSE(secondObject) << "the duplicate goes with its game object";
    EXPECT_EQ(Localization::instance(), made);

    // Destroying the holder runs the component's OnDestroy, which gives up the recorded instance,
    // so isActive() is false at once without another frame.
    OrvexEngine::Object::DestroyImmediate(holder);
    EXPECT_FALSE(Localization::isActive());
    auto* placed = screen.Add<Localization>("Placed", {"Localization"}, nullptr, 0, 0);
    EXPECT_EQ(Localization::instance(), placed) << "the one in the scene is taken, not a new one";
    // Leaves no instance recorded when the test ends.
    OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(placed).gameObject());
    EXPECT_FALSE(Localization::isActive());
}

} // namespace
} // namespace Game::UITests
