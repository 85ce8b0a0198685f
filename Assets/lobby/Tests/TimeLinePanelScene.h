// Assets/lobby/Tests/TimeLinePanelScene.h
#pragma once
// The lobby's chat panel against the project's hub service and a Prosody of its own on loopback:
// the hub client signed in with its chat, the game's hub listener and chat helper answering, the
// panel a copy of the prefab the content builder makes, and frames run by the engine's script steps under the
// kit's stepped clock. The chat's and the timeline's timers run on a clock the test moves.
#include "Assets/clan/ClanScripts.h"
#include "Assets/data/DataScripts.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/lobby/LobbyScripts.h"
#include "Assets/lobby/UIMainTimeLine.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/race_ui/hud/RaceHudDisplayScripts.h"
#include "Assets/race_ui/results/ResultScripts.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/Tests/GridGlyphSource.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "MirvenHub/xmpp/Tests/ChatFixture.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/ManualRefreshClock.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/AppFramework/UserDefaultsStore.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Tools/ChatServer/ProsodyServer.h"
#include "Tools/HubServer/HubServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
class DemoContent;
} // namespace Orvex

namespace Game {

class TimeLinePanelScene : public testing::Test {
protected:
    static constexpr const char* kClientId = "abcd1234";
    static constexpr const char* kClanId = "77";

    void SetUp() override;
    void TearDown() override;

    // The hub client made, without signing in: its chat is not logged in.
    void Initialize();
    // Signed in, its chat too, and a member of the clan kClanId; the local player's id is the hub's.
    void SignIn();
    // The player's league group, as the league manager holds it.
    static void JoinLeagueGroup(int32_t leagueNo, int32_t classNo, int32_t groupNo);
    // A copy of the panel's prefab under a screen of its own, with the clan, before its first frame.
    UIMainTimeLine& OpenPanel(int32_t clanNo);

    // One frame: a turn of the main loop, the queued messages delivered, the scripts' step.
    void Frame(double seconds = KitScene::kFrameSeconds);
    void Frames(int count);
    // Frames until done holds; true then. Against the real peers a count of frames is a clock, so
    // the wait has no bound of its own: the test run's limit ends one that never ends.
    bool FramesUntil(const std::function<bool()>& done);

    // What a list shows: its entries' texts in the table's order.
    static std::vector<std::string> Texts(const OrvexEngine::Transform& grid);
    static std::string PartText(const OrvexEngine::Transform& entry, const char* path);
    static bool Shown(const OrvexEngine::GameObject& object) { return object && object.activeInHierarchy(); }
    OrvexEngine::GameObject ChatBase(const char* path) const;
    // A tap on the tab's toggle.
    void SelectTab(const char* tab);
    // A hub message to the game's hub answers object, delivered with the frame's others.
    static void HubMessage(const char* method, const std::string& body);
    // An article of another member of the clan, as the hub stores a posted one.
    void PostArticle(const std::string& userId, const std::string& nickname, const std::string& message,
                     int64_t createTime);

    Orvex::TemporaryFolder m_Folder;
    Orvex::HubServer m_Hub;
    Orvex::HubServer m_Second;
    Orvex::ProsodyServer m_Chat;
    Mirven::ChatClock m_Timers;
    Mirven::OtherDevice m_Other;
    Orvex::RunLoop m_Loop;
    Orvex::ManualRefreshClock m_Clock;
    Orvex::Application m_App{m_Loop, m_Clock};
    Orvex::UserDefaultsStore m_Defaults{m_Folder.Path("defaults.plist")};
    UITests::GridGlyphSource m_Font;
    KitScene m_Scene{kLobbyAssemblyName,
                     "",
                     {Tovrel::Components::kNetAssemblyName, kUIAssemblyName, kDataAssemblyName, kStartupAssemblyName,
                      kRaceHudDisplaysAssemblyName, kRaceResultsAssemblyName, kUICommonAssemblyName, kShopAssemblyName,
                      kClanAssemblyName}};
    std::unique_ptr<Orvex::DemoContent> m_Prefabs;
    UIMainTimeLine* m_Panel = nullptr;
    std::string m_UserId;
};

} // namespace Game
