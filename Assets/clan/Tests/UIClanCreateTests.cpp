// Assets/clan/Tests/UIClanCreateTests.cpp
// The clan creation screen as a player without a clan reaches it from the no-clan screen: the
// checks made on the device, the coin shortage's choice, the server's refusals and a founding at the
// peer that lands on the clan main screen as its master.
#include "Assets/clan/Tests/ClanScene.h"
#include "Assets/clan/UIClanCreate.h"
#include "Assets/clan/UIClanCreateScreen.h"
#include "Assets/clan/UIClanner.h"
#include "Assets/clan/UINonClanner.h"
#include "Assets/data/ClanManager.h"
#include "Assets/ui/Tests/DrawnText.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"
#include "Tools/GameServer/ClanAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using Kind = Orvex::ClanAnswers::Kind;
// Key of the player's config entry that holds the founding cost; Open pairs it with the cost a
// test asks for.
constexpr int16_t kClanMakeCost = 22800;

// Tests call Open first, since the helpers below look up screens that stand only after it. The
// scene is a member, so each test gets a fresh lobby and peer.
class UIClanCreateTest : public testing::Test {
protected:
    // The no-clan screen's create button pressed: the creation screen stands filled.
    void Open(int32_t coins, int32_t cost) {
        // Everything up to the scene's Open is seeded before the lobby starts. The cost goes both
        // into the player's config and to the peer's clan answers, and the coins both into the
        // player and into the second slot of the shared balances, so that the device and the peer
        // reckon with the same numbers.
        m_Scene.Lobby().Player().config.push_back({kClanMakeCost, cost});
        m_Scene.Lobby().Texts({{"ERROR_CODE", "Error {0}"}, {"LABEL_CLANNAME_GUIDE", "Enter a name"}});
        m_Scene.Peer().Clan().SetNoClan();
        m_Scene.Peer().Clan().SetClanMakeCost(cost);
        m_Scene.Lobby().Player().coins = coins;
        m_Scene.Peer().ShareBalances({0, coins, 0, 0, 0, 0});
        ASSERT_TRUE(m_Scene.Open(false));
        // A first visit puts the help window in front, so it is closed before the create button is
        // pressed.
        ASSERT_TRUE(m_Scene.CloseHelp());
        ASSERT_TRUE(Click("NonClanner", "Panel/Button_create"));
        ASSERT_TRUE(m_Scene.WaitFor("ClanCreate"));
    }
    // Looked up anew on each call and dereferenced unchecked, so call it only while the creation
    // screen stands.
    UIClanCreate& Screen() { return *m_Scene.Find<UIClanCreate>("ClanCreate"); }
    // Finds the screen by its shared layout component, so one helper presses buttons on both the
    // no-clan and the creation screen; a missing screen gives false instead of a crash.
    bool Click(const char* asset, const char* path) {
        ClanScreenLayout* screen = m_Scene.Find<ClanScreenLayout>(asset);
        return screen != nullptr && LobbyScene::Click(OrvexEngine::ScriptBehaviour(screen).gameObject(), path);
    }
    // The field is emptied first because Insert adds to what is there; without that, a second case
    // in a loop would be joined to the first one's text.
    static void Type(UIInput* input, const char* text) {
        input->set_value(Orvex::ManagedStringFromUTF8(""));
        input->Insert(Orvex::ManagedStringFromUTF8(text));
    }
    // The create button pressed; the text of the one-button pop-up it opens.
    std::string CreateRefused() {
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value; after a failure the text is still read and returned.
        EXPECT_TRUE(Click("ClanCreate", UIClanCreateScreen::kCreate));
        EXPECT_TRUE(m_Scene.Lobby().RunUntil([&] { return m_Scene.PopupShown(); }));
        return m_Scene.PopupText();
    }
    // Picks the founding requests out of everything the peer has logged, in the order they came.
    // An empty result means that the peer has logged no founding.
    std::vector<Orvex::ClanAnswers::Request> Makes() {
        std::vector<Orvex::ClanAnswers::Request> makes;
        for (const Orvex::ClanAnswers::Request& request : m_Scene.Peer().Clan().GetRequests())
            if (request.kind == Kind::kMakeClan)
                makes.push_back(request);
        return makes;
    }

    ClanScene m_Scene;
};

TEST_F(UIClanCreateTest, TheDeviceRefusesAnUntouchedSpacedOrLongNameAndSendsNothing) {
    // Coins well above the cost keep the shortage choice out of the way, so the name alone
    // decides.
    Open(5000, 1000);
    EXPECT_EQ(Orvex::ManagedStringToUTF8(Screen().labelClanName->text), "Enter a name") << "the input shows its guide";
    EXPECT_EQ(Orvex::ManagedStringToUTF8(Screen().labelCoin->text), "5,000");
    EXPECT_EQ(Orvex::ManagedStringToUTF8(Screen().labelClanMakeCostCoin->text), "1,000");
    struct Case {
        const char* typed;
        const char* refusal;
    };
    // The untouched case has to come first: once a later case has typed, the field no longer holds
    // its guide. A null entry skips the typing.
    const Case cases[] = {
        {nullptr, "CLAN_CLANMAKING_FAIL_DESC2"},
        {"ab cd", "CLAN_CLANMAKING_FAIL_DESC2"},
        {"abcdefghij", "CLAN_CLANMAKING_FAIL_DESC4"},
    };
    for (const Case& c : cases) {
        if (c.typed != nullptr)
            Type(Screen().inputName, c.typed);
        // The expected text is the key itself, since Open supplies only two texts and neither is
        // one of these refusals.
        EXPECT_EQ(CreateRefused(), c.refusal) << (c.typed != nullptr ? c.typed : "untouched");
        EXPECT_FALSE(Screen().enableClick);
        ASSERT_TRUE(m_Scene.PressPopupOk());
        EXPECT_TRUE(Screen().enableClick) << "OK gives input back";
    }
    EXPECT_TRUE(Makes().empty());
}

// Each toggle's caption stands in the middle of its box, right of its check mark.
TEST_F(UIClanCreateTest, TheTogglesCaptionsStandInTheirMiddleClearOfTheirMarks) {
    // Created ahead of Open so that the glyphs are in place when the screen's labels are made, and
    // kept until the test ends.
    UITests::InstalledGridGlyphs glyphs;
    Open(50000, 100);
    const OrvexEngine::GameObject screen = OrvexEngine::ScriptBehaviour(&Screen()).gameObject();
    for (const char* path : {"Panel/Public/Toggle_public", "Panel/Public/Toggle_private", "Panel/Battle/Toggle_attend",
                             "Panel/Battle/Toggle_absent"}) {
        const OrvexEngine::GameObject toggle = UITools::FindChild(screen, path);
        const UIRect caption = UITests::DrawnTextRect(toggle, "Label");
        ASSERT_FALSE(caption.IsEmpty()) << path;
        const auto box = toggle.transform().Find("Label").localPosition();
        // The middle of the drawn text is held against the label's own position, within one unit:
        // text drawn from 10 to 50 has its middle at 30.
        EXPECT_NEAR((caption.minX + caption.maxX) / 2, box.x, 1) << path;
        EXPECT_NEAR((caption.minY + caption.maxY) / 2, box.y, 1) << path;
        const OrvexEngine::Transform mark = toggle.transform().Find("Checkmark");
        const UIWidget* widget = mark.gameObject().GetComponent<UIWidget>();
        ASSERT_NE(widget, nullptr) << path;
        // The mark's right edge is its position plus half its width. The cast comes before the
        // division so that an odd width keeps its half: 25 gives 12.5, not 12.
        EXPECT_GE(caption.minX, mark.localPosition().x + static_cast<float>(widget->width) / 2) << path;
    }
}

TEST_F(UIClanCreateTest, TooFewCoinsOfferTheCrewSystemAndItsLeftButtonGivesInputBack) {
    const ServedEnglishTexts english;
    // One coin short of the cost, the closest amount that must still be refused. The name typed
    // next is valid, so the name check does not stop the press first.
    Open(999, 1000);
    Type(Screen().inputName, "abc");
    ASSERT_TRUE(Click("ClanCreate", UIClanCreateScreen::kCreate));
    PopupUIManager* popup = m_Scene.Lobby().Find("Panel-Popup").GetComponent<PopupUIManager>();
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return PopupReading::ChooseShown(*popup); }));
    EXPECT_EQ(popup->mCurPopupType, UIClanCreate::POPUP_INSUFFICIENT_COIN);
    EXPECT_EQ(PopupReading::Text(*popup, PopupUIScreen::kRightCaption), english.Of("CSUI_TITLE_CREW_SYSTEM"));
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kLeftButton));
    EXPECT_TRUE(Screen().enableClick);
    EXPECT_TRUE(Makes().empty());
}

TEST_F(UIClanCreateTest, AFoundingGoesInUpperCaseAtLevelSevenAndLandsOnTheClanAsItsMaster) {
    Open(5000, 1000);
    // Nine letters is the longest name that passes, and the level 5 typed below lies under the
    // minimum, so one founding covers both limits.
    Type(Screen().inputName, "abcdefghi");
    Type(Screen().inputRank, "5");
    ASSERT_TRUE(Click("ClanCreate", UIClanCreateScreen::kCreate));
    EXPECT_EQ(Orvex::ManagedStringToUTF8(Screen().labelClanRank->text), "7") << "the level sent is shown";
    // Until the clan main screen takes over, the creation screen takes no second founding.
    bool reopened = false;
    // This handle turns false once the screen is destroyed. It is tested before Screen() in the
    // loop, which would otherwise dereference null after the hand-over.
    const OrvexEngine::GameObject creation = OrvexEngine::ScriptBehaviour(&Screen()).gameObject();
    m_Scene.Lobby().RunUntil([&] {
        // Keeps the first sighting, so input that came back for a single frame still fails the
        // test even if it was off again by the end.
        reopened = reopened || (creation && Screen().enableClick);
        return !creation;
    });
    EXPECT_FALSE(reopened) << "input came back during the hand-over";
    ASSERT_TRUE(m_Scene.WaitFor("Clanner"));
    const std::vector<Orvex::ClanAnswers::Request> makes = Makes();
    // Exactly one request: a second founding sent during the hand-over would show up here.
    ASSERT_EQ(makes.size(), 1u);
    EXPECT_EQ(makes[0].answered, 1) << makes[0].fault;
    const std::optional<Orvex::ClanAnswers::Entry> clan = m_Scene.Peer().Clan().GetClan();
    ASSERT_TRUE(clan.has_value());
    EXPECT_EQ(clan->texts.front().second, u"ABCDEFGHI");
    EXPECT_EQ(m_Scene.Peer().Clan().GetAuthority(), 0);
    // Authority 0 is checked at the peer and again in the client's own state, so the two must
    // agree on the founder's rank.
    EXPECT_EQ(ClanManager::GetState()->mClanAuthority, 0) << "the founder is the clan's master";
    // 5000 coins less the cost of 1000, read from the same slot that Open filled.
    EXPECT_EQ(m_Scene.Peer().Clan().GetBalances()[1], 4000);
}

TEST_F(UIClanCreateTest, ServerRefusalsShowTheirTextsAndGiveInputBack) {
    Open(5000, 1000);
    struct Case {
        int16_t result;
        const char* text;
    };
    // The first two codes have texts of their own. The last has none and falls back to the
    // ERROR_CODE format from Open, where {0} becomes the number: "Error 4242".
    const Case cases[] = {
        {23501, "CLAN_CLANMAKING_FAIL_DESC1"},
        {23503, "CLAN_INVITEMESSAGE_JOINFAIL_DESC5"},
        {4242, "Error 4242"},
    };
    for (const Case& c : cases) {
        // Set again on each pass, before the press, because it applies to the next founding
        // request only.
        m_Scene.Peer().Clan().FailNext(Kind::kMakeClan, c.result);
        Type(Screen().inputName, "abc");
        EXPECT_EQ(CreateRefused(), c.text) << c.result;
        PopupUIManager* popup = m_Scene.Lobby().Find("Panel-Popup").GetComponent<PopupUIManager>();
        EXPECT_EQ(popup->mCurPopupType, UIClanCreate::POPUP_ERROR);
        ASSERT_TRUE(m_Scene.PressPopupOk());
        // Input must be back before the next pass, which presses the same create button again.
        EXPECT_TRUE(Screen().enableClick);
    }
}

} // namespace
} // namespace Game
