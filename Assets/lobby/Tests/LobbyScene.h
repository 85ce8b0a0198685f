// Assets/lobby/Tests/LobbyScene.h
#pragma once
// The main scene with the lobby as the game ships it, for the lobby's tests: the scene's objects
// (UI camera, loading cover, "Panel-Popup", "Panel-Shop", the menu managers, the request-error
// pop-up) and the "UIMain"/"Main" prefab are made in-process by the content builder's own code, on
// the engine's scripts with the game's assemblies, under the kit's stepped clock (one step a frame).
// The connectors and the lobby sender log in to the loopback game-server peer as its known player
// when the lobby's first request goes out.
//
//     LobbyScene scene;
//     scene.Player().coins = 12345;            // seeded before the screen starts
//     scene.Start();                           // the main menu loads "UIMain"/"Main"
//     ASSERT_TRUE(scene.RunUntil([&] { return scene.Screen() != nullptr; }));
//     EXPECT_EQ(scene.Probe().Text<&UIMain::labelPlayerCoin>(), "12,345");
//
// The scene's fingers touch through its own physics, input manager and 640 x 480 window (Touch()),
// made before any collider: a press lands on whatever control stands at the widget's place.
//
// With UseHub the hub's bridge is signed in at the hub service on loopback, its main queue turned
// each frame, and Hub() answers what the service was asked.
//
// Frames never wait on time: RunUntil runs frames until its condition holds, at most its cap. Texts
// are the keys themselves unless a test puts texts in (Texts: {"ERROR_CODE", "code {0}"}). The
// peer's families are the test's to seed through Peer() before they are asked.
#include "Assets/kit/GameClock.h"
#include "Assets/lobby/UIMain.h"
#include "Assets/lobby/UIMainScreen.h"
#include "Assets/net/Components/Tests/LobbyPeers.h"
#include "Assets/ui/Tests/ScreenProbe.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvex {
class Application;
class DemoContent;
class GameObject;
class HubServer;
class ManualRefreshClock;
class ResourceManager;
class RunLoop;
class UserDefaultsStore;
} // namespace Orvex

namespace Game {

class KitScene;
struct UIMainTimeLine;
enum TIP : int32_t;
namespace UITests {
class UITouchScreen;
}

// What the player's data holds when the screen starts.
struct LobbyPlayer {
    int32_t level = 1;
    int32_t coins = 0;
    int32_t stars = 0;
    std::string nickname = "Racer";
    int32_t tutorial = 0;
    // 0 keeps the clan and the cup locked for the player.
    int32_t clanProgress = 1;
    int32_t cupProgress = 1;
    // The store review answered before: from the review's level (5) on, the prompt stands over a
    // lobby that opens without a daily reward, and takes every press until it is answered.
    bool reviewed = false;
    // The screens whose first visit's help the player has read: none shows over them.
    std::vector<TIP> tipsSeen;
    // Properties of the game configuration, such as clan_open_lv (20073).
    std::vector<std::pair<int16_t, int32_t>> config;
};

class LobbyScene : protected Orvex::LobbyPeers {
public:
    LobbyScene();
    ~LobbyScene();
    LobbyScene(const LobbyScene&) = delete;
    LobbyScene& operator=(const LobbyScene&) = delete;

    LobbyPlayer& Player() { return m_Player; }
    // Before Start: the bridge initialized and signed in at a hub service of the scene's own.
    void UseHub();
    Orvex::HubServer& Hub() { return *m_Hub; }
    // The requests the hub service received for that path.
    size_t HubRequests(const std::string& path) const;
    // The player seeded, then the main scene made: the main menu loads the lobby from the next frame.
    void Start();
    // The lobby shown again within the scene: the screen goes and the main menu loads it anew.
    void ShowAgain();
    // The main scene loaded again, as after a race: its objects go with the screen, new ones are
    // made, and their main menu loads the lobby.
    void ReloadMainScene();

    void RunFrames(int count);
    // Frames until the condition holds; true then. Against the real peers a count of frames is a
    // clock, so the wait has no bound of its own: the test run's limit ends one that never ends.
    bool RunUntil(const std::function<bool()>& condition);
    // The kit's game clock, which each frame moves on by one step.
    SteppedClock& Clock();

    // The lobby's controller once the main menu has shown it; null before and after.
    UIMain* Screen() const;
    // Probes over the shown screen; the screen must be shown.
    ScreenProbe Probe() const;
    OrvexEngine::GameObject Find(const char* name) const;
    // After the lobby shows: the chat panel made as the opening sequence makes it and slid in by a
    // press on its handle; null, with the failure, when it does not open.
    UIMainTimeLine* OpenChat();
    // The chat panel's part at the path below it, or none.
    OrvexEngine::GameObject ChatPart(const std::string& path) const;
    // After Start: another screen's prefab built beside the lobby's, under the resource the main
    // menu loads it by ("prefabs/uimission/mission").
    void AddScreenPrefab(const char* resource, Orvex::GameObject* (*build)(Orvex::DemoContent&));
    // After Start: a bare panel of that name standing for a screen another area builds, under the
    // resource it is loaded by.
    void AddStandIn(const char* resource, const char* name);
    // The lobby's prefab as built, below an inactive holder; none before Start.
    OrvexEngine::GameObject Prefab() const;
    // A new active object with components of the classes of that assembly and namespace, woken in
    // this order.
    Orvex::ScriptBehaviourLayout* AddObject(const char* name, std::initializer_list<const char*> classNames,
                                            const char* assemblyName, const char* nameSpace = "");

    // The game-server peer's lobby listener, whose families a test seeds.
    Orvex::LobbyListener& Peer() { return *m_Lobby; }
    // A finger down and up over the control at the path below the object (a button, an event
    // trigger or a button message), as a player presses it; false, with a failure naming the path
    // and what took the press, when no control is there or another control (a pop-up over it) or
    // none (it is hidden or the input gate is shut) takes the press.
    static bool Click(const OrvexEngine::GameObject& under, const char* path);
    // The same over that object's control, such as a row a screen made from its template.
    static bool Click(const OrvexEngine::GameObject& object);
    // The common pop-up's button at the path below "Panel-Popup" pressed the same way, and the
    // frames run until its effect has raised its event.
    bool PressPopup(const char* path);
    // The physics, input and window the scene's fingers touch through.
    UITests::UITouchScreen& Touch() { return *m_Touch; }
    // Texts for the keys given, until the scene goes; a key without one reads as itself.
    void Texts(std::initializer_list<std::pair<std::string_view, std::string_view>> texts);

private:
    void Seed();

    LobbyPlayer m_Player;
    // Before any collider is made, and gone after the scene's.
    std::shared_ptr<UITests::UITouchScreen> m_Touch;
    std::unique_ptr<Orvex::ResourceManager> m_Resources;
    std::unique_ptr<KitScene> m_Scene;
    std::unique_ptr<Orvex::DemoContent> m_Prefabs;
    std::unique_ptr<Orvex::DemoContent> m_MainScene;
    Orvex::GameObject* m_PrefabHolder = nullptr;
    Orvex::GameObject* m_Prefab = nullptr;
    std::unique_ptr<Orvex::HubServer> m_Hub;
    std::unique_ptr<Orvex::RunLoop> m_Loop;
    std::unique_ptr<Orvex::ManualRefreshClock> m_HubClock;
    std::unique_ptr<Orvex::Application> m_App;
    std::unique_ptr<Orvex::UserDefaultsStore> m_Defaults;
};

} // namespace Game
