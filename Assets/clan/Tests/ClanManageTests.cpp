// Assets/clan/Tests/ClanManageTests.cpp
// The clan management pop-up as a member reaches it from the clan main screen, against the loopback
// peer: an unchanged close sends nothing and gives the screen its presses back; a plain member's
// leave, kept through its warning, is sent on closing and leads to the lobby without a clan; the
// master's break-up reloads the clan main screen, whose management then offers the cancel; a cancel
// while a change is out waits for its answer; the welcome takes punctuation and refuses what is none
// of its kinds.
#include "Assets/clan/Tests/ClanScene.h"
#include "Assets/clan/UIClanManage.h"
#include "Assets/clan/UIClanner.h"
#include "Assets/data/ClanManager.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Tools/ContentBuilder/GameContent/ClanPopupPrefabs.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"
#include "Tools/GameServer/ClanAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using Kind = Orvex::ClanAnswers::Kind;

size_t Requests(ClanScene& scene, Kind kind) {
    size_t count = 0;
    for (const auto& request : scene.Peer().Clan().GetRequests())
        count += request.kind == kind;
    return count;
}

size_t Edits(ClanScene& scene) {
    return Requests(scene, Kind::kEditClan);
}

// The clan main screen up with the management pop-up opened over it by its button.
UIClanManage* OpenManage(ClanScene& scene) {
    EXPECT_TRUE(scene.ShowLobby(true));
    scene.Lobby().AddScreenPrefab("prefabs/uiclan/clanmanage", &Orvex::AddClanManagePrefab);
    EXPECT_TRUE(scene.PressClan());
    UIClanner* clanner = scene.Find<UIClanner>("Clanner");
    if (clanner == nullptr || !scene.Lobby().RunUntil([&] { return clanner->enableClick; }))
        return nullptr;
    if (!LobbyScene::Click(OrvexEngine::ScriptBehaviour(clanner).gameObject(), "Bottom/Manage"))
        return nullptr;
    UIClanManage* manage = nullptr;
    scene.Lobby().RunUntil([&] {
        manage = scene.Find<UIClanManage>("ClanManage");
        return manage != nullptr && manage->enableClick;
    });
    return manage;
}

TEST(ClanManage, AnUnchangedCloseSendsNothingAndTheMainScreenTakesPressesAgain) {
    ClanScene scene;
    UIClanManage* manage = OpenManage(scene);
    ASSERT_NE(manage, nullptr) << "the management pop-up never opened";
    EXPECT_EQ(manage->uiClanner, scene.Find<UIClanner>("Clanner"));
    const OrvexEngine::ScriptBehaviour shown(manage);
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(manage).gameObject(), "Panel/Close"));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return !shown && scene.Find<UIClanner>("Clanner")->enableClick; }));
    EXPECT_EQ(Edits(scene), 0u);
}

TEST(ClanManage, APlainMembersLeaveKeptThroughTheWarningLeadsToTheLobbyWithoutAClan) {
    ClanScene scene;
    UIClanManage* manage = OpenManage(scene);
    ASSERT_NE(manage, nullptr) << "the management pop-up never opened";
    ASSERT_TRUE(manage->trLeave.gameObject().activeSelf()) << "a plain member sees no leave choice";
    manage->toggleLeave->OnClick();
    PopupUIManager& popup = *scene.Lobby().Find("Panel-Popup").GetComponent<PopupUIManager>();
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return PopupReading::ChooseShown(popup); }));
    ASSERT_TRUE(scene.Lobby().PressPopup(PopupUIScreen::kRightButton));
    EXPECT_TRUE(manage->toggleLeave->get_value()) << "OK dropped the choice";
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(manage).gameObject(), "Panel/Close"));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.Lobby().Screen() != nullptr; })) << "the lobby never came";
    EXPECT_FALSE(ClanManager::GetState()->mHasClan);
    EXPECT_EQ(Edits(scene), 1u);
    EXPECT_FALSE(scene.Peer().Clan().GetClan().has_value()) << "the peer keeps the player in the clan";
}

TEST(ClanManage, TheMastersBreakUpReloadsTheClanMainScreenWhichThenOffersTheCancel) {
    ClanScene scene;
    scene.Peer().Clan().SetAuthority(0);
    UIClanManage* manage = OpenManage(scene);
    ASSERT_NE(manage, nullptr) << "the management pop-up never opened";
    ASSERT_TRUE(manage->trBreakUp.gameObject().activeSelf()) << "the master sees no break-up choice";
    ASSERT_FALSE(manage->trCancleBreakUp.gameObject().activeSelf());
    const OrvexEngine::ScriptBehaviour before(scene.Find<UIClanner>("Clanner"));
    UITools::FindChildComponent<UIToggle>(manage->trBreakUp.gameObject(), "Yes")->OnClick();
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(manage).gameObject(), "Panel/Close"));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return !before; })) << "the clan main screen was not reloaded";
    ASSERT_TRUE(scene.WaitFor("Clanner"));
    EXPECT_EQ(Edits(scene), 1u);
    EXPECT_TRUE(ClanManager::GetState()->mHasClan);
    UIClanner* clanner = scene.Find<UIClanner>("Clanner");
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return clanner->enableClick; }));
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(clanner).gameObject(), "Bottom/Manage"));
    UIClanManage* again = nullptr;
    ASSERT_TRUE(scene.Lobby().RunUntil([&] {
        again = scene.Find<UIClanManage>("ClanManage");
        return again != nullptr && again->enableClick;
    }));
    EXPECT_TRUE(again->trCancleBreakUp.gameObject().activeSelf());
    EXPECT_FALSE(again->trBreakUp.gameObject().activeSelf());
}

// The answer of a change still decides where the player goes, so a cancel meanwhile does nothing.
TEST(ClanManage, ACancelWhileAChangeIsOutWaitsForItsAnswerWhichReloadsTheMainScreen) {
    ClanScene scene;
    scene.Peer().Clan().SetAuthority(0);
    UIClanManage* manage = OpenManage(scene);
    ASSERT_NE(manage, nullptr) << "the management pop-up never opened";
    const OrvexEngine::ScriptBehaviour shown(manage);
    const OrvexEngine::ScriptBehaviour before(scene.Find<UIClanner>("Clanner"));
    const bool wasPublic = manage->togglePublic->get_value();
    (wasPublic ? manage->togglePrivate : manage->togglePublic)->OnClick();
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(manage).gameObject(), "Panel/Close"));
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(manage).gameObject(), "Panel/Cancel"));
    scene.Lobby().RunFrames(1);
    EXPECT_TRUE(shown) << "the cancel closed the pop-up under its change";
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return !shown; }));
    EXPECT_EQ(Edits(scene), 1u);
    EXPECT_EQ(ClanManager::GetState()->mClanPublic, wasPublic ? 0 : 1);
    UIClanner* clanner = scene.Find<UIClanner>("Clanner");
    ASSERT_NE(clanner, nullptr);
    EXPECT_TRUE(before) << "the main screen is the same one, asked again";
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return clanner->enableClick; })) << "the main screen takes no presses";
}

// The main screen still listens on the pop-up after its own failed fill; the refusals the
// management pop-up meets are that pop-up's alone: a plain one asks the main screen nothing, the
// season's end loads it once, and neither screen leaves a handler on the pop-up behind.
TEST(ClanManage, ItsRefusalsAreItsOwnAndNoScreenLeavesAHandlerBehind) {
    ClanScene scene;
    const ServedEnglishTexts english;
    scene.Lobby().Texts({{"ERROR_CODE", "Error {0}"}});
    scene.Peer().Clan().SetAuthority(0);
    ASSERT_TRUE(scene.ShowLobby(true));
    scene.Lobby().AddScreenPrefab("prefabs/uiclan/clanmanage", &Orvex::AddClanManagePrefab);
    ASSERT_TRUE(scene.PressClan());
    ASSERT_TRUE(scene.CloseHelp());
    UIClanner* clanner = scene.Find<UIClanner>("Clanner");
    scene.Peer().Clan().FailNext(Kind::kPlayerClan, 9999);
    clanner->Refill();
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.PopupShown(); }));
    ASSERT_TRUE(scene.PressPopupOk());
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return clanner->enableClick; }));
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(clanner).gameObject(), "Bottom/Manage"));
    UIClanManage* manage = nullptr;
    ASSERT_TRUE(scene.Lobby().RunUntil([&] {
        manage = scene.Find<UIClanManage>("ClanManage");
        return manage != nullptr && manage->enableClick;
    }));
    (manage->togglePublic->get_value() ? manage->togglePrivate : manage->togglePublic)->OnClick();
    // The refill after the failed one may still be on its way.
    ASSERT_TRUE(scene.PeerHeardAllBefore());
    const size_t before = Requests(scene, Kind::kPlayerClan);
    for (const int16_t refusal : {int16_t{9999}, int16_t{23513}}) {
        scene.Peer().Clan().FailNext(Kind::kEditClan, refusal);
        ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(manage).gameObject(), "Panel/Close"));
        ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.PopupShown(); })) << refusal;
        if (refusal == 23513)
            break;
        EXPECT_EQ(scene.PopupText(), "Error 9999");
        ASSERT_TRUE(scene.PressPopupOk());
        ASSERT_TRUE(scene.Lobby().RunUntil([&] { return manage->enableClick; }));
        // The main screen would have asked again in its answer to the OK, before this ping.
        ASSERT_TRUE(scene.PeerHeardAllBefore());
        EXPECT_EQ(Requests(scene, Kind::kPlayerClan), before) << "the main screen acted on the pop-up's refusal";
    }
    EXPECT_EQ(scene.PopupText(), english.Of("CLAN_CLANBATTLE_PHASECHANGE2"));
    ASSERT_TRUE(scene.PressPopupOk());
    ASSERT_TRUE(scene.WaitFor("Clanner"));
    scene.Lobby().RunFrames(30);
    ASSERT_TRUE(scene.PeerHeardAllBefore());
    EXPECT_EQ(Requests(scene, Kind::kPlayerClan), before + 1) << "the main screen was loaded more than once";
    EXPECT_EQ(scene.Screens(), std::vector<std::string>{"Clanner(Clone)"});
    const PopupUIManager& popup = *scene.Lobby().Find("Panel-Popup").GetComponent<PopupUIManager>();
    EXPECT_EQ(PopupReading::Handlers(popup.pushSinglePopupBtn), 0) << "a screen gone still hears the pop-up";
    EXPECT_EQ(PopupReading::Handlers(popup.pushPopupCloseBtn), 0);
}

TEST(ClanManage, TheWelcomeTakesLettersSpacesAndPunctuationAndRefusesTheRest) {
    struct Case {
        char16_t unit;
        bool taken;
    };
    const Case cases[] = {{u'a', true}, {u'7', true}, {u' ', true}, {u'!', true}, {u'\u3001', true}, {u'$', true},
                          {u'|', true}, {u'\u2603', false}, {0xD83D, false}};
    for (const Case& c : cases)
        EXPECT_EQ(UIClanManage::WelcomeUnit(c.unit) != 0, c.taken) << static_cast<int>(c.unit);
}

} // namespace
} // namespace Game
