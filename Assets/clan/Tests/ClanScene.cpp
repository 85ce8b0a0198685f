// Assets/clan/Tests/ClanScene.cpp
#include "Assets/clan/Tests/ClanScene.h"

#include "Assets/clan/UINonClanner.h"
#include "Assets/data/RecordClasses.h"
#include "Assets/data/RequestClosure.h"
#include "Assets/lobby/Tests/BackKeyBehind.h"
#include "Assets/lobby/UIMain.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/ui_common/UIHelp.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Assets/protocol/account/gc_ls_player_ping_test_ans.h"
#include "Assets/protocol/account/gc_ls_player_ping_test_req.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/ClanPrefabs.h"
#include "Tools/GameServer/LobbyEventAnswers.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

constexpr int32_t kClanOpenLevelKey = 20073;
// Serves as both the player's level and the configured opening level, so the player stands exactly
// on the threshold.
constexpr int32_t kClanOpenLevel = 10;

// A screen counts as filled once it takes clicks. Null covers a screen that is absent as well as
// one still loading, which lets WaitFor poll it every frame.
ClanScreenLayout* FilledScreen(const LobbyScene& lobby, const char* asset) {
    const OrvexEngine::GameObject object = lobby.Find((std::string(asset) + "(Clone)").c_str());
    ClanScreenLayout* screen = object ? object.GetComponent<ClanScreenLayout>() : nullptr;
    return screen != nullptr && screen->enableClick ? screen : nullptr;
}

PopupUIManager* Popup(const LobbyScene& lobby) {
    const OrvexEngine::GameObject object = lobby.Find("Panel-Popup");
    return object ? object.GetComponent<PopupUIManager>() : nullptr;
}

} // namespace

ClanScene::ClanScene() {
    // A returning player of the screen's level: the store review answered and the screen's first
    // help read long ago, so that nothing stands over the buttons a test presses.
    m_Lobby.Player().reviewed = true;
    m_Lobby.Player().tipsSeen = {TIP::CLAN};
}

ClanScene::~ClanScene() {
    // The screens the panel loader made go before the built content they stand under.
    for (const std::string& name : Screens())
        if (name != "Main(Clone)")
            if (const OrvexEngine::GameObject screen = m_Lobby.Find(name.c_str()))
                OrvexEngine::Object::DestroyImmediate(screen);
    // Set only when ShowLobby made the handler itself; one that already existed is not this
    // scene's to destroy.
    if (m_Keys != nullptr)
        OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(m_Keys).gameObject());
}

bool ClanScene::ShowLobby(bool member) {
    // The level, the config and the news must be set before Start, as the lobby is filled from
    // what the peer serves when it comes up.
    m_Lobby.Player().level = kClanOpenLevel;
    m_Lobby.Player().config.push_back({kClanOpenLevelKey, kClanOpenLevel});
    Orvex::LobbyEventAnswers::News news;
    // Membership is told through this number: 0 for a member, -1 for a player without a clan.
    // PressClan later reads it back from the lobby's screen to know which clan screen to expect.
    news.maxClanMissionNo = member ? 0 : -1;
    m_ClanMission = news.maxClanMissionNo;
    Peer().Events().SetNews(news);
    if (BackKeyEventHandler::GetInstance() == nullptr) {
        BackKeyEventHandler::isEnableBackKey = true;
        m_Keys = OrvexEngine::GameObject(Orvex::ManagedStringFromUTF8("BackKey")).AddComponent<BackKeyEventHandler>();
    }
    m_Lobby.Start();
    m_Lobby.AddScreenPrefab("prefabs/uiclan/nonclanner", &Orvex::AddNonClannerPrefab);
    m_Lobby.AddScreenPrefab("prefabs/uiclan/clanner", &Orvex::AddClannerPrefab);
    m_Lobby.AddScreenPrefab("prefabs/uiclan/clandailyrewardpopup", &Orvex::AddClanDailyRewardPrefab);
    m_Lobby.AddScreenPrefab("prefabs/uiclan/clancreate", &Orvex::AddClanCreatePrefab);
    m_Lobby.AddScreenPrefab("prefabs/uiclan/clanranking", &Orvex::AddClanRankingPrefab);
    m_Lobby.AddScreenPrefab("prefabs/uiclan/clanrecommend", &Orvex::AddClanRecommendPrefab);
    // Taking clicks is not enough: the lobby must also have taken in the news. Otherwise PressClan
    // could read an old mission number and wait for the wrong screen.
    if (!m_Lobby.RunUntil([this] {
            return m_Lobby.Screen() != nullptr && m_Lobby.Screen()->enableClick &&
                   m_Lobby.Screen()->max_clan_mission_no == m_ClanMission;
        })) {
        ADD_FAILURE() << "the lobby never takes a press";
        return false;
    }
    return true;
}

bool ClanScene::PressClan() {
    // Needs a standing lobby screen, so call it only after ShowLobby has returned true.
    const OrvexEngine::GameObject lobby = OrvexEngine::ScriptBehaviour(m_Lobby.Screen()).gameObject();
    if (!LobbyScene::Click(lobby, "PanelBot/Clan")) {
        ADD_FAILURE() << "the clan button takes no press";
        return false;
    }
    const char* asset = m_Lobby.Screen()->max_clan_mission_no >= 0 ? "Clanner" : "NonClanner";
    return WaitFor(asset);
}

bool ClanScene::WaitFor(const char* asset) {
    const std::string shownName = std::string(asset) + "(Clone)";
    const bool stands = m_Lobby.RunUntil([&] {
        if (FilledScreen(m_Lobby, asset) == nullptr)
            return false;
        // The screen before it is gone; the screen's own pop-ups may stand beside it.
        for (const std::string& name : Screens())
            if (name != shownName && !name.ends_with("Popup(Clone)"))
                return false;
        return true;
    });
    if (!stands) {
        // The names left under the camera go into the failure, which tells a screen that never
        // came from one that came while another stayed.
        std::string shown;
        for (const std::string& name : Screens())
            shown += " " + name;
        ADD_FAILURE() << asset << " does not stand filled alone; under the camera:" << shown;
    }
    return stands;
}

std::string ClanScene::PopupText() const {
    const PopupUIManager* popup = Popup(m_Lobby);
    return popup != nullptr ? PopupReading::Text(*popup, PopupUIScreen::kSingleDesc) : std::string("(no pop-up)");
}

bool ClanScene::PopupShown() const {
    const PopupUIManager* popup = Popup(m_Lobby);
    return popup != nullptr && PopupReading::SingleShown(*popup);
}

bool ClanScene::PressPopupOk() {
    return m_Lobby.PressPopup(PopupUIScreen::kNormalButton);
}

// Looks only at the camera's direct children and keeps the clones, which is how loaded screens are
// told from built content. A missing camera gives an empty list, so the destructor may call this
// at any time.
std::vector<std::string> ClanScene::Screens() const {
    std::vector<std::string> names;
    const OrvexEngine::GameObject camera = m_Lobby.Find(LoadMenuManager::kCameraPath);
    if (!camera)
        return names;
    const OrvexEngine::Transform under = camera.transform();
    for (int32_t child = 0; child < under.childCount(); ++child) {
        const std::string name = Orvex::ManagedStringToUTF8(under.GetChild(child).name());
        if (name.find("(Clone)") != std::string::npos)
            names.push_back(name);
    }
    return names;
}

// Sends a ping behind the requests already sent and waits for its answer. This works as a marker
// because the peer takes requests in order; the ping's own result is ignored.
bool ClanScene::PeerHeardAllBefore() {
    using Ping = RequestClosure<brask::protocol::gc_ls_player_ping_test_req, brask::protocol::gc_ls_player_ping_test_ans>;
    // Shared with the callback by value, so an answer that comes after the wait has given up still
    // writes to a live bool.
    const auto answered = std::make_shared<bool>(false);
    Ping::SendPlayer({}, nullptr, [answered](int32_t) { *answered = true; });
    return m_Lobby.RunUntil([answered] { return *answered; });
}

UIHelp* ClanScene::Help() const {
    const OrvexEngine::GameObject root = m_Lobby.Find("UI Root");
    MainMenuManager* menus = root ? root.GetComponent<MainMenuManager>() : nullptr;
    return menus != nullptr && menus->uiHelp ? menus->uiHelp.GetComponent<UIHelp>() : nullptr;
}

// Gives the title number of the help on show, or -1 when there is none or it is inactive;
// CloseHelp and the back key check rely on that -1.
int32_t ClanScene::HelpShown() const {
    UIHelp* help = Help();
    return help != nullptr && OrvexEngine::ScriptBehaviour(help).gameObject().activeInHierarchy() ? help->mHelpTitle
                                                                                                   : -1;
}

bool ClanScene::CloseHelp() {
    // With no help open there is nothing to close and that counts as success, so a test may call
    // this without checking first.
    if (HelpShown() == -1)
        return true;
    return LobbyScene::Click(OrvexEngine::ScriptBehaviour(Help()).gameObject(), "Button_close") &&
           m_Lobby.RunUntil([this] { return HelpShown() == -1; });
}

bool ClanScene::PressBackKey() {
    BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance();
    if (keys == nullptr || !BackKeyEventHandler::isEnableBackKey)
        return false;
    // As the input does: the key is off until its handlers have run.
    BackKeyEventHandler::isEnableBackKey = false;
    Game::StartCoroutine<&BackKeyEventHandler::BackKeyEvent>(*keys);
    // The key was switched off before the coroutine started, so this wait cannot end early on the
    // old value; it ends when the key is switched on again.
    return m_Lobby.RunUntil([] { return BackKeyEventHandler::isEnableBackKey; });
}

bool ClanScene::BackKeyClosesTheHelpThenThePopup(const OrvexEngine::ScriptBehaviour& popup) {
    if (HelpShown() == -1) {
        ADD_FAILURE() << "the first visit shows no help over the pop-up";
        return false;
    }
    Orvex::InputManager& input = m_Lobby.Touch().GetInput();
    // The key is pressed three times in all. The first two must be heard by nothing behind, as the
    // help and then the pop-up take them; the third must get through once, which shows the key was
    // not left off.
    EXPECT_EQ(BackKeyHeardBehind(m_Lobby, input), 0);
    m_Lobby.RunFrames(kCloseFrames);
    EXPECT_EQ(HelpShown(), -1) << "the help stays";
    // The reference turns false once its object is destroyed, so this checks that the first press
    // closed the help alone.
    if (!popup) {
        ADD_FAILURE() << "the key over the help closed the pop-up behind it too";
        return false;
    }
    EXPECT_EQ(BackKeyHeardBehind(m_Lobby, input), 0);
    if (!m_Lobby.RunUntil([&] { return !popup; })) {
        ADD_FAILURE() << "the pop-up stays";
        return false;
    }
    EXPECT_EQ(BackKeyHeardBehind(m_Lobby, input), 1) << "the key stays off after the pop-up";
    // HasFailure looks at the whole test so far, so an earlier failure also makes this false even
    // when the key behaved.
    return !testing::Test::HasFailure();
}

bool ClanScene::OpensClanInfo(const ClanScreenLayout& screen, const std::function<void()>& press) {
    const auto card = [&] { return bool(m_Lobby.Find("ClanInfoPopup(Clone)")); };
    press();
    // A press ends in one of two ways: the card opens, or the screen takes clicks again without
    // it. Waiting for either keeps a press that opens nothing from running to the time limit.
    EXPECT_TRUE(m_Lobby.RunUntil([&] { return card() || screen.enableClick; })) << "the press never ended";
    // A few more frames let a card that comes just after the clicks return still be counted.
    m_Lobby.RunFrames(10);
    return card();
}

} // namespace Game
