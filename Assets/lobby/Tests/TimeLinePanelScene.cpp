// Assets/lobby/Tests/TimeLinePanelScene.cpp
#include "Assets/lobby/Tests/TimeLinePanelScene.h"

#include "Assets/clan/UIClanTimeLineTable.h"
#include "Assets/data/ClanManager.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/hub/MirvenAPICallbackMgr.h"
#include "Assets/hub/MirvenChattingHelper.h"
#include "Assets/hub/MirvenHubBridge.h"
#include "Assets/hub/MirvenHubEntryPoints.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/VUXMirvenHubListener.h"
#include "Assets/lobby/UIMainTimeLineScreen.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/protocol/league/game_league_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIToggle.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "OrvexEngine/Api/PlayerPrefs.h"
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Platform/Notifications/ScriptMessageQueue.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyTimeLinePrefab.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <nlohmann/json.hpp>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using OrvexEngine::Transform;

// The engine, the game's assemblies and loopback without a proxy are LobbyScene.cpp's environments',
// for the whole program.

} // namespace

// Runs the chat panel against two hub servers and a chat server started for the test, with the
// game's own listener and managers between them. The set-up points process-wide settings, stores,
// timers and the main loop at the fixture's members, and the tear-down takes them back. A test
// signs in or only initializes, opens the panel, then moves everything on by frames: hub answers,
// queued messages and scripts advance in no other way. Community data is written to both hubs
// alike, so the two hold the same clan.
void TimeLinePanelScene::SetUp() {
    ASSERT_TRUE(m_Hub.IsRunning());
    ASSERT_TRUE(m_Second.IsRunning());
    std::string error;
    // The public service holds one global room, as the local runs' chat server does.
    ASSERT_TRUE(m_Chat.Start({.servicePrefix = "abcd", .allowRegistration = true, .publicRooms = {"00_0000001"}}, error))
        << error;
    // The message queue is shared by the whole process: leftovers are delivered now, before this
    // scene has its callback object, so they cannot reach this test's listener.
    Orvex::GetScriptMessageQueue().DeliverAll();
    // The chat server has to be running by now, because its port is known only once it has
    // started. Both hubs hand out the same client and the same chat address.
    for (Orvex::HubServer* hub : {&m_Hub, &m_Second}) {
        hub->SetClient(kClientId, "secret");
        hub->SetChatDomain("localhost", m_Chat.GetPort());
    }
    // One trust anchor setting serves both base URLs, so its file holds the two hubs' certificates
    // one after the other.
    Orvex::WriteTestFile(m_Folder.Path("hub.pem"), m_Hub.GetCertificatePEM() + m_Second.GetCertificatePEM());
    Orvex::WriteTestFile(m_Folder.Path("chat.pem"), m_Chat.GetCertificatePEM());
    Mirven::MirvenSettings::Settings().Install({{Mirven::MirvenSettings::kApiBaseUrl, m_Hub.GetURL("")},
                                                {Mirven::MirvenSettings::kSecondApiBaseUrl, m_Second.GetURL("")},
                                                {Mirven::MirvenSettings::kTrustAnchorFile, m_Folder.Path("hub.pem")},
                                                {Mirven::MirvenSettings::kChatPasswordConstant, "q"},
                                                {Mirven::MirvenSettings::kChatTrustAnchorFile, m_Folder.Path("chat.pem")}});
    Mirven::MVProperties::setStore(&m_Defaults);
    Orvex::DispatchQueue::SetMainRunLoop(&m_Loop);
    Orvex::SetApplicationHomeOverride(m_Folder.Path("home"));
    Mirven::ChattingManager::setScheduler(m_Timers.Scheduler());
    Mirven::MVAuth::setTimerScheduler(m_Timers.Scheduler());
    UIGlyphSource::Install(&m_Font);
    // Hub messages are addressed by object name: the same name goes to _mv_initialize and to
    // HubMessage, so the object must be in the scene before either is used.
    m_Scene.AddObject(kHubCallbackObject, {"MirvenAPICallbackMgr"}, "", kStartupAssemblyName);
    VUXMirvenHubListener* listener = VUXMirvenHubListener::get_instance();
    ASSERT_NE(listener, nullptr);
    listener->Init();
    // Saved preferences outlast a single test; without this, time stamps left by an earlier one
    // would still be there when the panel opens.
    OrvexEngine::PlayerPrefs::DeleteKey("NewClanTimeStamp");
    OrvexEngine::PlayerPrefs::DeleteKey("NewLeagueTimeStamp");
}

void TimeLinePanelScene::TearDown() {
    // The panel's parent is the screen OpenPanel made and kept no other hold on, so destroying the
    // parent removes both. A test that opened no panel skips this.
    if (m_Panel != nullptr)
        OrvexEngine::Object::DestroyImmediate(
            OrvexEngine::ScriptBehaviour(m_Panel).transform().parent().gameObject());
    m_Prefabs.reset();
    m_Other.Close();
    Mirven::ChattingManager::sharedInstance().logoutWithHandler(nullptr);
    // Lets the work that the logout left on the main loop run while the loop, the timers and the
    // hub client are still in place.
    m_Loop.RunUntilIdle();
    if (ClanManager* clans = ClanManager::get_instance()) {
        // The manager is a singleton, so these flags could otherwise carry over into the next
        // test.
        clans->timeLineInitialized = clans->timeLineInitializing = false;
        clans->Finalize();
    }
    if (LeagueManager* leagues = LeagueManager::get_instance())
        leagues->Finalize();
    AuthConnector::playerID = 0;
    // From here the process-wide pointers to this fixture's members are cleared: glyphs, timers,
    // run loop and defaults store. The members die after the tear-down, and a pointer left set
    // would dangle.
    UIGlyphSource::Install(nullptr);
    Mirven::MVAuth::setTimerScheduler(nullptr);
    Mirven::ChattingManager::setScheduler(nullptr);
    MirvenHubBridge::destroyInstance();
    Orvex::SetApplicationHomeOverride("");
    Orvex::DispatchQueue::SetMainRunLoop(nullptr);
    Mirven::MVProperties::setStore(nullptr);
    Mirven::MirvenSettings::Settings().Clear();
    // Messages posted during the tear-down are delivered here instead of waiting for the next
    // test.
    Orvex::GetScriptMessageQueue().DeliverAll();
}

void TimeLinePanelScene::Initialize() {
    _mv_setEnabled("timelinechat", 1);
    _mv_initialize(kClientId, "secret", "APPLE", kHubCallbackObject, "1.0.0", 1);
    // The auth object appears some frames after the call; SignIn dereferences it without a check
    // and relies on this wait.
    ASSERT_TRUE(FramesUntil([] { return Mirven::MVAuth::sharedAuth() != nullptr; }));
}

void TimeLinePanelScene::SignIn() {
    Initialize();
    _mv_login_v2();
    ASSERT_TRUE(FramesUntil([] { return Mirven::MVAuth::sharedAuth()->getUserId().has_value(); }));
    // The chat connects separately from the login, so a known user id does not yet mean that chat
    // messages can flow.
    ASSERT_TRUE(FramesUntil([] { return Mirven::ChattingManager::sharedInstance().isXmppConnected(); }));
    m_UserId = *Mirven::MVAuth::sharedAuth()->getUserId();
    // The conversion throws unless the hub's user id begins with a decimal number.
    AuthConnector::playerID = std::stoll(m_UserId);
    m_Hub.Community().AddClanMember(kClanId, m_UserId);
    m_Second.Community().AddClanMember(kClanId, m_UserId);
}

// Writes the league straight into the manager with no server exchange. The info object is a fresh
// one holding just the league number, so properties set earlier are gone.
void TimeLinePanelScene::JoinLeagueGroup(int32_t leagueNo, int32_t classNo, int32_t groupNo) {
    LeagueState& league = LeagueManager::get_instance()->State();
    league.m_leagueProgress = 1;
    league.m_leagueInfo = std::make_shared<brask::protocol::game_league_info>();
    league.m_leagueInfo->SetPropTable(brask::prop::league_no, leagueNo);
    league.m_classNo = classNo;
    league.m_leagueGroupNo = groupNo;
}

// Meant for one call per test: m_Panel keeps the latest panel, and TearDown destroys that one's
// screen alone.
UIMainTimeLine& TimeLinePanelScene::OpenPanel(int32_t clanNo) {
    m_Prefabs = std::make_unique<Orvex::DemoContent>();
    // Below an inactive holder the prefab stays an asset: only its copy wakes.
    Orvex::GameObject* holder = m_Prefabs->AddGameObject("Prefabs");
    Orvex::GameObject* prefab = Orvex::AddLobbyTimeLinePrefab(*m_Prefabs);
    EXPECT_NE(prefab, nullptr) << "the chat panel's prefab is not built";
    prefab->GetTransformComponent()->SetParent(holder->GetTransformComponent());
    const GameObject screen{OrvexEngine::String("Main(Clone)")};
    const GameObject copy = UITools::AddChild(screen, Orvex::DemoData::HandleOf<GameObject>(*prefab));
    m_Panel = copy.GetComponent<UIMainTimeLine>();
    // The copy has already woken inside AddChild, so the clan number is there for the first frame
    // but not for the waking itself.
    m_Panel->clanNo = clanNo;
    return *m_Panel;
}

// The order lets a message posted during the loop's turn reach its object before the scripts step
// in the same frame.
void TimeLinePanelScene::Frame(double seconds) {
    m_Loop.RunOneTurn(10);
    Orvex::GetScriptMessageQueue().DeliverAll();
    m_Scene.RunFrame(seconds);
}

void TimeLinePanelScene::Frames(int count) {
    for (int frame = 0; frame < count; ++frame)
        Frame();
}

// The condition is tested before the first frame, so one that already holds costs no frame.
bool TimeLinePanelScene::FramesUntil(const std::function<bool()>& done) {
    while (!done())
        Frame();
    return true;
}

// An entry without a message label still adds "(none)", so the result has as many texts as the
// table has entries.
std::vector<std::string> TimeLinePanelScene::Texts(const Transform& grid) {
    std::vector<std::string> texts;
    UIClanTimeLineTable* table = grid.gameObject().GetComponent<UIClanTimeLineTable>();
    ListOf<Transform>* children = table->get_children();
    for (int32_t index = 0; index < UIList::Count(children); ++index)
        texts.push_back(PartText(UIList::At(children, index), "Bg/msg"));
    return texts;
}

std::string TimeLinePanelScene::PartText(const Transform& entry, const char* path) {
    const Transform part = entry.Find(OrvexEngine::String(path));
    UILabel* label = part ? part.gameObject().GetComponent<UILabel>() : nullptr;
    return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : "(none)";
}

// Needs an open panel. An unknown path gives an empty object, which Shown reports as not shown.
GameObject TimeLinePanelScene::ChatBase(const char* path) const {
    const Transform found = m_Panel->goChatBase.transform().Find(OrvexEngine::String(path));
    return found ? found.gameObject() : GameObject();
}

void TimeLinePanelScene::SelectTab(const char* tab) {
    // Calls the toggle's handler directly, with no hit test, so it works even if something covers
    // the tab. The joined path lives until the whole statement ends, which keeps c_str valid
    // during the search.
    ChatBase((std::string("base_top/Tab/") + tab).c_str()).GetComponent<UIToggle>()->OnClick();
}

void TimeLinePanelScene::HubMessage(const char* method, const std::string& body) {
    // The handler has not run when this returns; run a frame before checking its effect.
    OrvexSendMessage(kHubCallbackObject, method, body.c_str());
}

void TimeLinePanelScene::PostArticle(const std::string& userId, const std::string& nickname,
                                     const std::string& message, int64_t createTime) {
    // The message text is stored under "title", and the ordered JSON keeps the keys in the order
    // written here.
    const nlohmann::ordered_json article = {{"nick_name", nickname}, {"user_id", userId}, {"title", message}};
    for (Orvex::HubServer* hub : {&m_Hub, &m_Second})
        hub->Community().AddArticle(kClanId, article, createTime);
}

} // namespace Game
