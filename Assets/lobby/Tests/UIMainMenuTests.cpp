// The lobby's menu as a player presses it: the screen each button opens, the gate that lets one
// through, the league's question without a season, the friend button without invitations, a
// screen that has no prefab, the more group's fold and layout, the locked forms' refusals, and the
// options and the board that open over the lobby.
#include "Assets/data/FriendDataManager.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/lobby/UIMainTimeLine.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Components/LobbySender.h"
#include "Assets/net/Components/LobbySenderExchange.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Assets/shop/ShopUIManager.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "OrvexEngine/Api/PlayerPrefs.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace {

using C = UIMain;

// Enough frames for a button's delay and the screen change after it.
constexpr int kChangeFrames = 20;

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A bare screen for the pair, below an inactive holder, as its bundle would give it: the loader
// puts its copy under the UI camera.
void AddScreen(const OrvexEngine::GameObject& holder, const char* bundle, const char* prefab) {
    const OrvexEngine::GameObject screen{OrvexEngine::String(prefab)};
    screen.transform().SetParent(holder.transform());
    const std::string path = "prefabs/" + Lower(bundle) + "/" + Lower(prefab);
    static_cast<Orvex::ResourceManager*>(Orvex::GetManagerPtrFromContext(Orvex::kResourceManagerSlot))
        ->AddResource(Orvex::EngineString(path.c_str()), Orvex::PPtr<Orvex::Object>(OrvexEngine::Object(screen).GetInstanceID()));
}

// What the test put under the main scene's camera goes before the scene does.
void DropScreens(const LobbyScene& scene) {
    const OrvexEngine::GameObject camera = scene.Find(LoadMenuManager::kCameraPath);
    for (int32_t child = camera ? camera.transform().childCount() - 1 : -1; child >= 0; --child) {
        const OrvexEngine::GameObject screen = camera.transform().GetChild(child).gameObject();
        const std::string name = Orvex::ManagedStringToUTF8(screen.name());
        if (name != "Main(Clone)" && name.ends_with("(Clone)"))
            OrvexEngine::Object::DestroyImmediate(screen);
    }
}

// The opening sequence over: the main event polling that the league summary's answer sent is
// answered (its opening loads the chat panel), no request is on its way and the lobby takes input.
bool Opened(LobbyScene& scene) {
    const OrvexEngine::GameObject object = scene.Find("LobbySender");
    LobbySender* sender = object ? object.GetComponent<LobbySender>() : nullptr;
    const UIMain* lobby = scene.Screen();
    return lobby != nullptr && lobby->goTimeline && lobby->goTimeline.GetComponent<UIMainTimeLine>() != nullptr &&
           sender != nullptr && !sender->isBusy && !sender->Exchange().IsPending() && lobby->enableClick;
}

OrvexEngine::GameObject NewHolder() {
    const OrvexEngine::GameObject holder{OrvexEngine::String("ScreenPrefabs")};
    holder.SetActive(false);
    return holder;
}

class UIMainMenuTest : public testing::Test {
protected:
    void TearDown() override {
        DropScreens(m_Scene);
        GameManager::isEnableInviteFriend = false;
    }
    // The lobby shown with its gate open, as the first polling answer leaves it.
    UIMain& Show() {
        m_Scene.Start();
        EXPECT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Screen() != nullptr && m_Scene.Probe().Shown<&C::labelPlayerCoin>(); }))
            << "the lobby never shows";
        UIMain& lobby = *m_Scene.Screen();
        lobby.enableClick = true;
        return lobby;
    }
    // The lobby shown and its opening sequence over, which leaves its gate open.
    UIMain& ShowOpened() {
        m_Scene.Start();
        EXPECT_TRUE(m_Scene.RunUntil([&] { return Opened(m_Scene); })) << "the lobby never opens";
        return *m_Scene.Screen();
    }
    void AddScreen(const char* bundle, const char* prefab) { Game::AddScreen(m_PrefabHolder, bundle, prefab); }
    // The screens the menu loaded under the UI camera.
    std::vector<std::string> Loaded() const {
        std::vector<std::string> names;
        const OrvexEngine::GameObject camera = m_Scene.Find(LoadMenuManager::kCameraPath);
        for (int32_t child = 0; camera && child < camera.transform().childCount(); ++child) {
            const std::string name =
                Orvex::ManagedStringToUTF8(camera.transform().GetChild(child).gameObject().name());
            if (name != "Main(Clone)" && name.ends_with("(Clone)"))
                names.push_back(name);
        }
        return names;
    }
    PopupUIManager& Popup() { return *m_Scene.Screen()->popupUIManager; }

    LobbyScene m_Scene;
    const OrvexEngine::GameObject m_PrefabHolder = NewHolder();
};

// A press reaches the control under the finger: with the player's league locked, its lock stands
// where its button would and takes the press, and the probe names it.
TEST_F(UIMainMenuTest, ALockedLeaguesPressIsTakenByItsLock) {
    Show();
    const ScreenProbe probe = m_Scene.Probe();
    EXPECT_FALSE(probe.PressButton<&C::onLeagueGoButtonClicked>());
    EXPECT_TRUE(probe.TakenBy().ends_with("/PanelBot/League_lock/Button")) << probe.TakenBy();
}

TEST_F(UIMainMenuTest, GarageThenLeagueLoadsOnlyTheGarage) {
    AddScreen("UIDualGarage", "DualGarage");
    AddScreen("UILeague", "League");
    AddScreen("UILeague", "LeagueAmateur");
    // The player's league open, so that its button, not its lock, stands under the second press.
    PlayerDataManager::get_instance()->game_league_progress = 1;
    UIMain& lobby = Show();
    LeagueManager::GetState()->UpdateLeagueProgress(1);
    const ScreenProbe probe = m_Scene.Probe();
    ASSERT_TRUE(probe.PressButton<&C::onGarageButtonClicked>());
    ASSERT_TRUE(probe.PressButton<&C::onLeagueGoButtonClicked>());
    m_Scene.RunFrames(kChangeFrames);
    EXPECT_EQ(Loaded(), std::vector<std::string>{"DualGarage(Clone)"});
    EXPECT_TRUE(GameManager::isGarageMode);
    EXPECT_EQ(GameManager::mDefaultPath, GameManager::DEFAULT_PATH_MAIN);
    EXPECT_FALSE(lobby.enableClick) << "the lobby is being replaced";
    EXPECT_EQ(PopupReading::Handlers(Popup().pushSinglePopupBtn), 0) << "the lobby gave up its subscriptions";
}

TEST_F(UIMainMenuTest, LeagueAndClanScreensFollowTheSeasonAndTheClan) {
    struct Case {
        int32_t leagueProgress;
        int32_t clanMission;
        bool clan;
        const char* loaded;
    };
    const Case cases[] = {
        {1, -1, false, "League(Clone)"},
        {2, -1, false, "LeagueAmateur(Clone)"},
        {1, -1, true, "NonClanner(Clone)"},
        {1, 0, true, "Clanner(Clone)"},
    };
    for (const Case& c : cases) {
        LobbyScene scene;
        const OrvexEngine::GameObject holder = NewHolder();
        for (const char* prefab : {"League", "LeagueAmateur"})
            Game::AddScreen(holder, "UILeague", prefab);
        for (const char* prefab : {"Clanner", "NonClanner"})
            Game::AddScreen(holder, "UIClan", prefab);
        PlayerDataManager::get_instance()->game_league_progress = 1;
        scene.Start();
        ASSERT_TRUE(scene.RunUntil([&] { return Opened(scene); }));
        scene.Screen()->max_clan_mission_no = c.clanMission;
        LeagueManager::GetState()->UpdateLeagueProgress(c.leagueProgress);
        const ScreenProbe probe = scene.Probe();
        ASSERT_TRUE(c.clan ? probe.PressButton<&C::OnClanClick>() : probe.PressButton<&C::onLeagueGoButtonClicked>());
        scene.RunFrames(kChangeFrames);
        const OrvexEngine::GameObject camera = scene.Find(LoadMenuManager::kCameraPath);
        EXPECT_TRUE(camera.transform().Find(c.loaded)) << c.loaded;
        DropScreens(scene);
    }
}

TEST_F(UIMainMenuTest, LeagueWithoutASeasonAsksBeforeTheAmateurLeague) {
    AddScreen("UILeague", "LeagueAmateur");
    // The player has raced in the league: the opening shows its button, not its locked form.
    PlayerDataManager::get_instance()->game_league_progress = 1;
    UIMain& lobby = ShowOpened();
    LeagueManager::GetState()->UpdateLeagueProgress(0);
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::onLeagueGoButtonClicked>());
    m_Scene.RunFrames(kChangeFrames);
    PopupUIManager& popup = Popup();
    ASSERT_TRUE(PopupReading::ChooseShown(popup));
    EXPECT_EQ(popup.mCurPopupType, Common::PopupType::POPUP_GO_AMA_LEAGUE);
    EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kChooseTitle), "TITLE_LEAGUE");
    EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kChooseDesc), "MUI_LEAGUEJOIN_AMA");
    EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kLeftCaption), "CANCEL");
    EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kRightCaption), "OK");
    EXPECT_TRUE(Loaded().empty()) << "nothing loads before the answer";
    EXPECT_FALSE(lobby.enableClick);
    ASSERT_TRUE(m_Scene.PressPopup(PopupUIScreen::kRightButton));
    m_Scene.RunFrames(kChangeFrames);
    EXPECT_EQ(Loaded(), std::vector<std::string>{"LeagueAmateur(Clone)"});
}

// While the notice shows, a press on the lobby's Garage beside it opens nothing; once it is closed,
// the lobby takes presses again.
TEST_F(UIMainMenuTest, FriendButtonWithoutInvitationsTellsThePlayerAndLeavesTheLobbyUsable) {
    GameManager::isEnableInviteFriend = true;
    AddScreen("UIDualGarage", "DualGarage");
    UIMain& lobby = Show();
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::OnFriendButtonClicked>());
    PopupUIManager& popup = Popup();
    ASSERT_TRUE(PopupReading::SingleShown(popup));
    EXPECT_EQ(popup.mCurPopupType, Common::PopupType::POPUP_ERROR);
    EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kSingleDesc), "LABEL_SUPPORT_NOT_YET");
    EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kNormalCaption), "OK");
    EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kSingleCloseMark), "X") << "a close button a player sees";
    EXPECT_TRUE(lobby.enableClick);
    // A press at the Garage's place beside the notice is taken by nothing behind it.
    EXPECT_FALSE(m_Scene.Probe().PressButton<&C::onGarageButtonClicked>());
    m_Scene.RunFrames(kChangeFrames);
    EXPECT_TRUE(Loaded().empty()) << "a press beside the notice reached the lobby";
    // The player closes the pop-up, which stands over the lobby, and then takes the garage.
    ASSERT_TRUE(PopupReading::Probe(popup).PressButton<&PopupUIManager::ClickSingleBtn>());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return !PopupReading::SingleShown(popup); }));
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::onGarageButtonClicked>());
    m_Scene.RunFrames(kChangeFrames);
    EXPECT_EQ(Loaded(), std::vector<std::string>{"DualGarage(Clone)"});
}

TEST_F(UIMainMenuTest, FriendButtonWithAnInvitationChannelClearsItsNewMarkAndOpensTheFriends) {
    GameManager::isEnableInviteFriend = true;
    AddScreen("UIFriend", "Friend");
    m_Scene.AddObject("GameSettings", {"GameSettings"}, kStartupAssemblyName);
    Show();
    FriendDataManager::instance().inviteChannelList = {1};
    GameSettings* settings = GameSettings::GetInstance();
    ASSERT_NE(settings, nullptr);
    settings->isShowFriendNewBtn = true;
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::OnFriendButtonClicked>());
    m_Scene.RunFrames(kChangeFrames);
    EXPECT_EQ(Loaded(), std::vector<std::string>{"Friend(Clone)"});
    EXPECT_FALSE(settings->isShowFriendNewBtn);
    EXPECT_EQ(OrvexEngine::PlayerPrefs::GetInt(OrvexEngine::String("FriendNew"), 1), 0);
}

TEST_F(UIMainMenuTest, ScreenWithoutAPrefabLeavesTheLobbyUsable) {
    AddScreen("UIDualGarage", "DualGarage");
    UIMain& lobby = Show();
    const Orvex::ConsoleCapture console;
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::onCupButtonClicked>());
    m_Scene.RunFrames(kChangeFrames);
    EXPECT_TRUE(Loaded().empty());
    const OrvexEngine::GameObject cover = m_Scene.Find(LoadMenuManager::kCoverPath);
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover.GetComponent<UIPanel>()->depth, LoadMenuManager::kCoverDownDepth);
    EXPECT_TRUE(BackKeyEventHandler::isEnableBackKey);
    EXPECT_TRUE(lobby.enableClick);
    EXPECT_NE(console.GetText().find("UICup/UIChallengeCup"), std::string::npos) << console.GetText();
    EXPECT_EQ(PopupReading::Handlers(Popup().pushSinglePopupBtn), 1) << "the lobby keeps hearing its pop-ups";
    EXPECT_NE(UIMain::shopUIManager->shopCloseButtnClicked, nullptr) << "and the shop";
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::onGarageButtonClicked>());
    m_Scene.RunFrames(kChangeFrames);
    EXPECT_EQ(Loaded(), std::vector<std::string>{"DualGarage(Clone)"});
}

TEST_F(UIMainMenuTest, ChatPanelIsTornDownWhenAScreenReplacesTheLobbyAndKeptWhenNoneComes) {
    for (const bool screenFound : {true, false}) {
        LobbyScene scene;
        const OrvexEngine::GameObject holder = NewHolder();
        if (screenFound)
            Game::AddScreen(holder, "UIDualGarage", "DualGarage");
        scene.Start();
        ASSERT_TRUE(scene.RunUntil([&] { return Opened(scene); }));
        const UIMainTimeLine& panel = *scene.Screen()->goTimeline.GetComponent<UIMainTimeLine>();
        ASSERT_FALSE(panel.m_TornDown);
        ASSERT_TRUE(scene.Probe().PressButton<&C::onGarageButtonClicked>());
        scene.RunFrames(kChangeFrames);
        EXPECT_EQ(panel.m_TornDown, screenFound) << (screenFound ? "the lobby is left" : "the lobby stays");
        DropScreens(scene);
    }
}

TEST_F(UIMainMenuTest, MoreGroupFoldsOnEachPressAndKeepsItsLayoutForTheInviteSetting) {
    struct Case {
        bool invites;
        float practiceY;
        float backgroundY;
    };
    for (const Case& c : {Case{true, 6.4f, -114.0f}, Case{false, -78.52f, -200.0f}}) {
        LobbyScene scene;
        GameManager::isEnableInviteFriend = c.invites;
        scene.Start();
        ASSERT_TRUE(scene.RunUntil([&] { return scene.Screen() != nullptr && scene.Probe().Shown<&C::labelPlayerCoin>(); }));
        scene.Screen()->enableClick = true;
        const ScreenProbe probe = scene.Probe();
        ASSERT_TRUE(probe.PressButton<&C::OnMoreButtonClicked>());
        EXPECT_TRUE(probe.Shown<&C::m_goMoreButtonGroup>()) << c.invites;
        EXPECT_EQ(probe.Shown<&C::m_goSubCollectionButton>(), c.invites);
        EXPECT_FALSE(probe.Shown<&C::m_goEventButton>());
        EXPECT_FLOAT_EQ(probe.Find<&C::m_goPracticeButton>().transform().localPosition().y, c.practiceY);
        EXPECT_FLOAT_EQ(scene.Screen()->m_trMoreGroupBg.localPosition().x, -2.66f);
        EXPECT_FLOAT_EQ(scene.Screen()->m_trMoreGroupBg.localPosition().y, c.backgroundY);
        EXPECT_TRUE(scene.Screen()->enableClick) << "the group takes no gate";
        ASSERT_TRUE(probe.PressButton<&C::OnMoreButtonClicked>());
        EXPECT_FALSE(probe.Shown<&C::m_goMoreButtonGroup>());
    }
}

TEST_F(UIMainMenuTest, LockedFormsNameTheirRefusal) {
    struct Case {
        OrvexEngine::GameObject UIMain::*open;
        OrvexEngine::GameObject UIMain::*locked;
        bool (*press)(const ScreenProbe& probe);
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {&UIMain::goLeagueButton, &UIMain::m_goLeagueLockButton, [](const ScreenProbe& p) { return p.Press<&C::m_goLeagueLockButton>(); },
         "TITLE_LEAGUE", "MSG_MAIN_LEAGUECLS"},
        {&UIMain::goChallengeCup, &UIMain::m_goChallengeCupLockButton,
         [](const ScreenProbe& p) { return p.Press<&C::m_goChallengeCupLockButton>(); }, "TITLE_CHALLENGE_CUP",
         "MSG_MAIN_CUPCLS"},
        {&UIMain::m_goClanButton, &UIMain::m_goClanButtonLock, [](const ScreenProbe& p) { return p.Press<&C::m_goClanButtonLock>(); },
         "CLAN_CLAN", "MSG_MAIN_CLANCLS"},
    };
    UIMain& lobby = Show();
    PopupUIManager& popup = Popup();
    for (const Case& c : cases) {
        lobby.enableClick = true;
        popup.singlePopup.SetActive(false);
        // As the set-up shows it while the player's progress keeps it closed.
        (lobby.*c.open).SetActive(false);
        (lobby.*c.locked).SetActive(true);
        ASSERT_TRUE(c.press(m_Scene.Probe()));
        ASSERT_TRUE(PopupReading::SingleShown(popup)) << c.title;
        EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kSingleTitle), c.title);
        EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kSingleDesc), c.text);
        EXPECT_EQ(popup.mCurPopupType, Common::PopupType::POPUP_ERROR);
        EXPECT_FALSE(lobby.enableClick);
        (lobby.*c.locked).SetActive(false);
    }
    // A form whose parent names no refusal gives the input back.
    lobby.enableClick = true;
    popup.singlePopup.SetActive(false);
    lobby.LockedButtonClicked(lobby.m_goMissionButton);
    EXPECT_FALSE(PopupReading::SingleShown(popup));
    EXPECT_TRUE(lobby.enableClick);
}

// A pop-up a press opens over the lobby goes with it, as the back key closes it, whether the lobby
// hides or a new lobby replaces it; the next press opens its own pop-up over the lobby then shown.
TEST_F(UIMainMenuTest, ThePopUpsItsPressesOpenCloseWithTheLobby) {
    struct Case {
        const char* name;
        void (*prepare)(UIMain& lobby);
        bool (*press)(const ScreenProbe& probe);
        bool replaced;
    };
    const Case cases[] = {
        {"friends' notice, lobby hidden", [](UIMain&) {},
         [](const ScreenProbe& p) { return p.PressButton<&C::OnFriendButtonClicked>(); }, false},
        {"clan's refusal, lobby replaced",
         [](UIMain& lobby) {
             lobby.m_goClanButton.SetActive(false);
             lobby.m_goClanButtonLock.SetActive(true);
         },
         [](const ScreenProbe& p) { return p.Press<&C::m_goClanButtonLock>(); }, true},
    };
    // Shown from the set-up on, as the friends' notice needs.
    GameManager::isEnableInviteFriend = true;
    Show();
    for (const Case& c : cases) {
        UIMain& lobby = *m_Scene.Screen();
        lobby.enableClick = true;
        c.prepare(lobby);
        ASSERT_TRUE(c.press(m_Scene.Probe())) << c.name;
        PopupUIManager& popup = Popup();
        ASSERT_TRUE(PopupReading::SingleShown(popup)) << c.name;
        if (c.replaced) {
            m_Scene.ShowAgain();
            ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Screen() != nullptr; })) << c.name;
        } else {
            OrvexEngine::ScriptBehaviour(&lobby).gameObject().SetActive(false);
        }
        m_Scene.RunFrames(kChangeFrames);
        EXPECT_FALSE(PopupReading::SingleShown(popup)) << c.name;
        EXPECT_TRUE(popup.m_enableClick && !popup.isOpenPopup) << c.name;
        if (!c.replaced)
            OrvexEngine::ScriptBehaviour(&lobby).gameObject().SetActive(true);
    }
}

TEST_F(UIMainMenuTest, OptionsAndBoardOpenOverTheLobbyAndGiveTheInputBack) {
    UIMain& lobby = Show();
    const OrvexEngine::GameObject options =
        m_Scene.Find(LoadMenuManager::kCameraPath).transform().Find("GameOptions").gameObject();
    ASSERT_FALSE(options.activeSelf());
    const ScreenProbe probe = m_Scene.Probe();
    ASSERT_TRUE(probe.PressButton<&C::OnMoreButtonClicked>());
    ASSERT_TRUE(probe.PressButton<&C::onOptionButtonClicked>());
    EXPECT_FALSE(lobby.enableClick);
    m_Scene.RunFrames(kChangeFrames);
    EXPECT_TRUE(options.activeSelf());
    EXPECT_FALSE(probe.Shown<&C::m_goMoreButtonGroup>());
    EXPECT_EQ(GameManager::mDefaultPath, GameManager::DEFAULT_PATH_MAIN);
    EXPECT_TRUE(lobby.enableClick);

    GameManager::isNewArticle = true;
    lobby.m_goBoardBtnBadge.SetActive(true);
    ASSERT_TRUE(probe.PressButton<&C::ShowArticlePage>());
    m_Scene.RunFrames(kChangeFrames);
    EXPECT_FALSE(GameManager::isNewArticle);
    EXPECT_FALSE(probe.Shown<&C::m_goBoardBtnBadge>());
    EXPECT_TRUE(lobby.enableClick);
    EXPECT_TRUE(Loaded().empty()) << "the lobby stays in place";
}

} // namespace
} // namespace Game
