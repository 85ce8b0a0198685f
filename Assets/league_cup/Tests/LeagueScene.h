// Assets/league_cup/Tests/LeagueScene.h
#pragma once
// The league screen as a player reaches it: the lobby's main scene on the loopback peer, whose
// league the test seeds (its races and the summary the screen asks for), the league's definition
// fetched as the lobby does, and the lobby's league button pressed.
//
//     LeagueScene scene;
//     scene.Summary().standings = {{scene.PlayerNo(), 30, 61000}, ...};
//     ASSERT_TRUE(scene.Open());              // the summary shown, the gate open
//     EXPECT_EQ(scene.StandingText(1, "RankSuffix"), "ST");
#include "Assets/league_cup/Tests/ScreenIdle.h"
#include "Assets/league_cup/UILeague.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/ui/UIScripts.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/GameServer/LeagueAnswers.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Game {

class LeagueScene {
public:
    using Summary = Orvex::LeagueAnswers::Summary;

    LeagueScene();
    ~LeagueScene();

    // Half an hour more than the whole hours asked, so that the seconds a test takes keep the hour.
    static constexpr int32_t HoursLeft(int32_t hours) { return hours * 3600 + 1800; }
    // A group of six in class 2, 30 hours left: the player fourth with a race time, the sixth
    // without points; rank rewards of 10 trophies and 100 coins a rank.
    static Summary GroupOfSix(int64_t player);
    // A screen's prefab as the league asks for it: a panel of that name standing for the screen.
    template <const char* Name>
    static Orvex::GameObject* AddStandIn(Orvex::DemoContent& prefabs) {
        Orvex::GameObject* root = prefabs.AddGameObject(Name);
        Orvex::ScriptBehaviour* panel = prefabs.AddScript(*root, kUIAssemblyName, "", "UIPanel");
        if (panel == nullptr)
            return nullptr;
        root->SetActive(true);
        panel->SetEnabled(true);
        return root;
    }

    LobbyScene& Lobby() { return m_Lobby; }
    Summary& Seeded() { return m_Summary; }
    std::map<int16_t, Orvex::LeagueAnswers::Race>& Races() { return m_Races; }
    int32_t& LeagueNo() { return m_LeagueNo; }
    // The signed-in player's number as the peer knows it, for the seeded rows.
    int64_t PlayerNo() const;

    // The lobby up, the league fetched and the button pressed: true once the summary has been
    // shown. Presentations the summary starts may still be running.
    bool Open() { return ShowLobby() && PressLeague(); }
    bool ShowLobby();
    // The summary given to the peer and the league fetched as the lobby does; then the button.
    bool PressLeague() { return Prepare() && ClickLeague() && WaitShown(); }
    bool Prepare();
    bool ClickLeague();
    // The class of the league counts as presented already, so the summary opens no ladder.
    void MarkClassShown();
    // The screen's summary, shown and its loading over; false when it never is.
    bool WaitShown();

    UILeague* Screen() const;
    ScreenProbe Probe() const;
    // A standings row's or a track rank row's part, and a track tile's.
    OrvexEngine::GameObject Standing(int32_t rank, const char* part = "") const;
    OrvexEngine::GameObject TrackRankRow(int32_t rank, const char* part = "") const;
    OrvexEngine::GameObject Tile(int32_t raceNo, const char* part = "") const;
    // A finger's press on the screen's control at the path, on a tile, on a row, through the lobby
    // scene's touch; false, with the failure, when the control does not take it.
    bool Click(const char* path);
    bool ClickTile(int32_t raceNo);
    static bool Tap(const OrvexEngine::GameObject& object);
    // The players whose profiles the rows' taps asked the peer for, in order.
    static std::vector<int64_t> ProfilesAsked(LobbyScene& lobby);
    // Frames run until the screen's gate is open again.
    bool RunUntilOpen();

private:
    LobbyScene m_Lobby;
    Summary m_Summary;
    std::map<int16_t, Orvex::LeagueAnswers::Race> m_Races;
    int32_t m_LeagueNo = 7;
};

// A label's text, a sprite's name, or empty for none.
std::string TextOf(const OrvexEngine::GameObject& object);
std::string SpriteOf(const OrvexEngine::GameObject& object);
bool ShownInHierarchy(const OrvexEngine::GameObject& object);

} // namespace Game
