// Assets/league_cup/Tests/CupScene.h
#pragma once
// The cup screen as a player reaches it: the lobby's main scene on the loopback peer, whose cup
// answers hold the classes the test seeds, with the cup managers of the start-up scene; the lobby's
// cup button opens the screen.
//
//     CupScene scene;
//     scene.Lobby().Player().level = 10;
//     scene.Cups().SetNotJoined(false, 1);
//     ASSERT_TRUE(scene.Open());              // the class list stands, taps open
//     EXPECT_EQ(scene.Triger(1)->m_state, CupClassScrollItemTriger::NOT_JOINED);
#include "Assets/league_cup/CupClassScrollItemManager.h"
#include "Assets/league_cup/CupClassScrollItemTriger.h"
#include "Assets/league_cup/UICupMain.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Tools/GameServer/CupAnswers.h"

#include <string>
#include <vector>

namespace Game {

class CupScene {
public:
    CupScene();
    ~CupScene();

    LobbyScene& Lobby() { return m_Lobby; }
    Orvex::CupAnswers& Cups() { return m_Lobby.Peer().Cups(); }
    // The lobby shown, then its cup button pressed: true once the screen's list stands with its
    // gate open (or its detail, when a class was left selected).
    bool Open() { return ShowLobby() && PressCup(); }
    bool ShowLobby();
    bool PressCup();
    // Frames run until the screen takes taps again.
    bool UntilOpen();

    UICupMain* Screen() const;
    ScreenProbe Probe() const;
    // The class list's item of the class; none when the list lacks it.
    OrvexEngine::GameObject ClassItem(int32_t classNo) const;
    CupClassScrollItemTriger* Triger(int32_t classNo) const;
    CupClassScrollItemManager* Item(int32_t classNo) const;
    // The function the object's button message sends; empty without one.
    static std::string MessageOf(const OrvexEngine::GameObject& object);
    // A finger's press on the object's control through the lobby scene's touch; false, with the
    // failure, when the control does not take it.
    static bool ClickMessage(const OrvexEngine::GameObject& object);
    // The cup peer's requests of that kind.
    size_t Requests(Orvex::CupAnswers::Kind kind);

private:
    LobbyScene m_Lobby;
};

} // namespace Game
