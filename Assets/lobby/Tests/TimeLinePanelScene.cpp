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
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/UIDragScrollView.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIProgressBar.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UIToggle.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/PlayerPrefs.h"
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Platform/Notifications/ScriptMessageQueue.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"

#include <nlohmann/json.hpp>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using OrvexEngine::Transform;

class LobbyEnvironment : public Orvex::EngineSceneEnvironment {
public:
    void SetUp() override {
        EngineSceneEnvironment::SetUp();
        // The start-up's assemblies first: registering them again would define the widget kit's anew.
        RegisterStartupScripts();
        RegisterLobbyScripts();
    }
};

testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new LobbyEnvironment);
testing::Environment* const g_Loopback = testing::AddGlobalTestEnvironment(new Orvex::LoopbackWithoutProxy);

// The entry templates' backgrounds tell the two apart on screen.
constexpr const char* kOtherBackground = "dialog";
constexpr const char* kOwnBackground = "button";
constexpr int32_t kEntryHeight = 60;

// The object at the path below the root, made with the parents it lacks, active.
GameObject At(const GameObject& root, const std::string& path) {
    GameObject at = root;
    for (size_t begin = 0; begin < path.size();) {
        const size_t end = std::min(path.find('/', begin), path.size());
        const std::string name = path.substr(begin, end - begin);
        const Transform found = at.transform().Find(OrvexEngine::String(name));
        if (found) {
            at = found.gameObject();
        } else {
            const GameObject made{OrvexEngine::String(name)};
            made.transform().SetParent(at.transform(), false);
            at = made;
        }
        begin = end + 1;
    }
    return at;
}

template <typename Layout>
Layout* Add(const GameObject& object) {
    Layout* added = object.AddComponent<Layout>();
    EXPECT_NE(added, nullptr) << Orvex::ManagedStringToUTF8(object.name());
    return added;
}

void AddBox(const GameObject& object) {
    object.AddComponent<OrvexEngine::BoxCollider>();
}

GameObject AddTemplate(const GameObject& root, const char* path, const char* background) {
    const GameObject entry = At(root, path);
    UISprite* bg = Add<UISprite>(At(entry, "Bg"));
    bg->spriteName = Orvex::ManagedStringFromUTF8(background);
    bg->height = kEntryHeight;
    for (const char* label : {"Bg/msg", "Bg/nickname", "ago"})
        Add<UILabel>(At(entry, label))->fontSize = 20;
    Add<UISprite>(At(entry, "Bg/Icon"));
    entry.SetActive(false);
    return entry;
}

} // namespace

void TimeLinePanelScene::SetUp() {
    ASSERT_TRUE(m_Hub.IsRunning());
    ASSERT_TRUE(m_Second.IsRunning());
    std::string error;
    ASSERT_TRUE(m_Chat.Start({.servicePrefix = "abcd", .allowRegistration = true}, error)) << error;
    Orvex::GetScriptMessageQueue().DeliverAll();
    for (Orvex::HubServer* hub : {&m_Hub, &m_Second}) {
        hub->SetClient(kClientId, "secret");
        hub->SetChatDomain("localhost", m_Chat.GetPort());
    }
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
    m_Scene.AddObject(kHubCallbackObject, {"MirvenAPICallbackMgr"}, "", kStartupAssemblyName);
    VUXMirvenHubListener* listener = VUXMirvenHubListener::get_instance();
    ASSERT_NE(listener, nullptr);
    listener->Init();
    OrvexEngine::PlayerPrefs::DeleteKey("NewClanTimeStamp");
    OrvexEngine::PlayerPrefs::DeleteKey("NewLeagueTimeStamp");
}

void TimeLinePanelScene::TearDown() {
    m_Other.Close();
    Mirven::ChattingManager::sharedInstance().logoutWithHandler(nullptr);
    m_Loop.RunUntilIdle();
    if (ClanManager* clans = ClanManager::get_instance()) {
        clans->timeLineInitialized = clans->timeLineInitializing = false;
        clans->Finalize();
    }
    if (LeagueManager* leagues = LeagueManager::get_instance())
        leagues->Finalize();
    AuthConnector::playerID = 0;
    UIGlyphSource::Install(nullptr);
    Mirven::MVAuth::setTimerScheduler(nullptr);
    Mirven::ChattingManager::setScheduler(nullptr);
    MirvenHubBridge::destroyInstance();
    Orvex::SetApplicationHomeOverride("");
    Orvex::DispatchQueue::SetMainRunLoop(nullptr);
    Mirven::MVProperties::setStore(nullptr);
    Mirven::MirvenSettings::Settings().Clear();
    Orvex::GetScriptMessageQueue().DeliverAll();
}

void TimeLinePanelScene::Initialize() {
    _mv_setEnabled("timelinechat", 1);
    _mv_initialize(kClientId, "secret", "APPLE", kHubCallbackObject, "1.0.0", 1);
    ASSERT_TRUE(FramesUntil([] { return Mirven::MVAuth::sharedAuth() != nullptr; }));
}

void TimeLinePanelScene::SignIn() {
    Initialize();
    _mv_login_v2();
    ASSERT_TRUE(FramesUntil([] { return Mirven::MVAuth::sharedAuth()->getUserId().has_value(); }));
    ASSERT_TRUE(FramesUntil([] { return Mirven::ChattingManager::sharedInstance().isXmppConnected(); }));
    m_UserId = *Mirven::MVAuth::sharedAuth()->getUserId();
    AuthConnector::playerID = std::stoll(m_UserId);
    m_Hub.Community().AddClanMember(kClanId, m_UserId);
    m_Second.Community().AddClanMember(kClanId, m_UserId);
}

void TimeLinePanelScene::JoinLeagueGroup(int32_t leagueNo, int32_t classNo, int32_t groupNo) {
    LeagueState& league = LeagueManager::get_instance()->State();
    league.m_leagueProgress = 1;
    league.m_leagueInfo = std::make_shared<brask::protocol::game_league_info>();
    league.m_leagueInfo->SetPropTable(brask::prop::league_no, leagueNo);
    league.m_classNo = classNo;
    league.m_leagueGroupNo = groupNo;
}

UIMainTimeLine& TimeLinePanelScene::OpenPanel(int32_t clanNo) {
    const GameObject root{OrvexEngine::String("MainTimeLine(Clone)")};
    root.SetActive(false);
    Add<UIPanel>(root);
    m_Panel = Add<UIMainTimeLine>(root);
    UIMainTimeLine& panel = *m_Panel;
    const OrvexEngine::ScriptBehaviour self(m_Panel);
    panel.prefOtherMsg = AddTemplate(root, "Templates/OtherMsg", kOtherBackground);
    panel.prefMyMsg = AddTemplate(root, "Templates/MyMsg", kOwnBackground);
    At(root, "BgPanel").SetActive(false);
    panel.goChatBase = At(root, "chat_base");
    for (const char* tab : {"All", "Clan", "League"}) {
        const GameObject toggleObject = At(panel.goChatBase, std::string("base_top/Tab/") + tab);
        UIToggle* toggle = Add<UIToggle>(toggleObject);
        toggle->group = 1;
        toggle->startsActive = std::string(tab) == "All";
        EventDelegate::Add(toggle->onChange, self, (std::string("On") + tab + "Toggle").c_str());
        AddBox(toggleObject);
        Add<UILabel>(At(toggleObject, "Label"));
    }
    for (const char* mark : {"base_top/Tab/Clan/New", "base_top/Tab/League/New"})
        At(panel.goChatBase, mark).SetActive(false);
    const auto list = [&](const char* name, GameObject& scroll, Transform& grid) {
        scroll = At(panel.goChatBase, std::string("base_mid/") + name + "Scroll");
        UIPanel* clip = Add<UIPanel>(scroll);
        clip->clipping = true;
        clip->clipRange = {0, 0, 560, 480};
        UIScrollView* view = Add<UIScrollView>(scroll);
        view->movement = static_cast<int32_t>(UIScrollMovement::Vertical);
        view->verticalScrollBar = Add<UIProgressBar>(At(panel.goChatBase, std::string("base_mid/") + name + "ScrollBar"));
        grid = At(scroll, "Grid").transform();
        UIClanTimeLineTable* table = Add<UIClanTimeLineTable>(grid.gameObject());
        table->columns = 1;
        table->sorted = true;
        table->hideInactive = true;
    };
    list("All", panel.goAllScroll, panel.trAllGrid);
    list("Clan", panel.goClanScroll, panel.trClanGrid);
    list("League", panel.goLeagueScroll, panel.trLeagueGrid);
    At(panel.goChatBase, "base_mid/ClanInit").SetActive(false);
    At(panel.goChatBase, "base_mid/LeagueInit").SetActive(false);
    panel.goAllInit = At(panel.goChatBase, "base_mid/AllInit/Waiting");
    panel.goClanInit = At(panel.goChatBase, "base_mid/ClanInit/Waiting");
    panel.goSending = At(panel.goChatBase, "base_mid/ClanInit/Sending");
    panel.goLeagueInit = At(panel.goChatBase, "base_mid/LeagueInit/Waiting");
    for (const GameObject& mark : {panel.goAllInit, panel.goClanInit, panel.goSending, panel.goLeagueInit})
        mark.SetActive(false);
    Add<UIDragScrollView>(At(panel.goChatBase, "base_mid/base_bg"));
    for (const char* notice : {"base_mid/UnableClanChat", "base_mid/UnableLeagueChat"}) {
        const GameObject object = At(panel.goChatBase, notice);
        Add<UILabel>(object);
        object.SetActive(false);
    }
    const auto input = [&](const char* name, Transform& field) {
        const GameObject object = At(panel.goChatBase, std::string("base_txt/") + name + "Input");
        UIInput* typed = Add<UIInput>(object);
        typed->label = Add<UILabel>(object);
        EventDelegate::Add(typed->onSubmit, self, (std::string("On") + name + "Input").c_str());
        AddBox(object);
        field = object.transform();
    };
    input("All", panel.trAllInput);
    input("Clan", panel.trClanInput);
    input("League", panel.trLeagueInput);
    const GameObject handle = At(panel.goChatBase, "base_mid/base_side_R/Handle");
    AddBox(handle);
    Add<UISprite>(At(handle, "Arrow"));
    panel.clanNo = clanNo;
    root.SetActive(true);
    return panel;
}

void TimeLinePanelScene::Frame(double seconds) {
    m_Loop.RunOneTurn(10);
    Orvex::GetScriptMessageQueue().DeliverAll();
    m_Scene.RunFrame(seconds);
}

bool TimeLinePanelScene::FramesUntil(const std::function<bool()>& done, int frames) {
    for (int frame = 0; frame < frames && !done(); ++frame)
        Frame();
    return done();
}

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

GameObject TimeLinePanelScene::ChatBase(const char* path) const {
    const Transform found = m_Panel->goChatBase.transform().Find(OrvexEngine::String(path));
    return found ? found.gameObject() : GameObject();
}

void TimeLinePanelScene::SelectTab(const char* tab) {
    ChatBase((std::string("base_top/Tab/") + tab).c_str()).GetComponent<UIToggle>()->OnClick();
}

void TimeLinePanelScene::HubMessage(const char* method, const std::string& body) {
    OrvexSendMessage(kHubCallbackObject, method, body.c_str());
}

void TimeLinePanelScene::PostArticle(const std::string& userId, const std::string& nickname,
                                     const std::string& message, int64_t createTime) {
    const nlohmann::ordered_json article = {{"nick_name", nickname}, {"user_id", userId}, {"title", message}};
    for (Orvex::HubServer* hub : {&m_Hub, &m_Second})
        hub->Community().AddArticle(kClanId, article, createTime);
}

} // namespace Game
