// Assets/garage/Tests/GarageScene.h
#pragma once
// The garage as the game opens it, for the garage's tests: the lobby's main scene on the loopback
// game-server peer (LobbyScene), with the "UIDualGarage"/"DualGarage" prefab the content builder
// makes among the menu loader's resources. The garage opens from the lobby's garage button in
// garage mode, or, as a stage screen opens it, in race mode over the lobby:
//
//     GarageScene scene;
//     scene.Lobby().Player().coins = 1234567;
//     ASSERT_NE(scene.OpenFromLobby(), nullptr);
//     EXPECT_EQ(scene.Probe().Text<&GarageUIManager::labelPlayerCoin>(), "1,234,567");
//
//     scene.OpenInRace(GameManager::RACE_PRACTICE);   // a practice manager in the scene first
//
// Frames never wait on time: the waits run frames until their condition holds.
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/GarageUIScreen.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/Tests/ScreenProbe.h"

#include <functional>
#include <memory>

namespace Orvex {
class DemoContent;
class GameObject;
} // namespace Orvex

namespace Game {

class GarageScene {
public:
    GarageScene();
    ~GarageScene();
    GarageScene(const GarageScene&) = delete;
    GarageScene& operator=(const GarageScene&) = delete;

    // The lobby's scene, whose player and peer a test seeds before opening.
    LobbyScene& Lobby() { return m_Lobby; }

    // The lobby shown, then its garage button pressed: the garage in garage mode once it stands;
    // null, with the failure, when it does not. `prepare` runs just before the press.
    GarageUIManager* OpenFromLobby(const std::function<void()>& prepare = {});
    // Opened from the lobby, then its car list complete and the frames run that take a first press.
    GarageUIManager* OpenIdle();
    // The lobby shown, then the garage loaded over it in race mode, as a stage screen loads it:
    // the mission's stage manager, or a practice manager in the scene, then the mode and the load.
    // `prepare` runs just before the load, for what the test's mode needs beyond that.
    GarageUIManager* OpenInRace(GameManager::RaceMode mode, const std::function<void()>& prepare = {});

    // After a race: the screens go, the main scene loads again with new objects, its lobby shows,
    // and its garage button opens the garage anew.
    GarageUIManager* OpenAgainAfterTheMainSceneReloads();

    // The menu loader started on that screen over the shown lobby, as the lobby's own buttons start
    // it; `hideLobby` is the loader's flag that hides the screen it opens over.
    void LoadOverLobby(const char* bundle, const char* prefab, bool hideLobby);
    // A bare screen the menu loader finds for the pair, where the garage leaves for or opens over.
    void AddScreen(const char* bundle, const char* prefab);
    // Whether the menu loader put a copy of that prefab under the UI camera.
    bool Loaded(const char* prefab) const;

    // The garage under the UI camera, shown or hidden; null before and after.
    GarageUIManager* Screen() const;
    ScreenProbe Probe() const;
    // A button of the garage calling that method pressed, its click taken in the frames after.
    template <auto Method>
    bool PressButton() {
        const bool pressed = Probe().PressButton<Method>();
        RunFrames(2);
        return pressed;
    }
    // The bottom bar's card-list button pressed in the main view, and the grid complete.
    bool OpenCardList();
    // The card grid's item of that card; none when no item shows it.
    OrvexEngine::GameObject CardItem(int32_t cardNo) const;
    // A finger on the card grid's item of that card, as the player taps it; false, with the
    // failure, when no item shows the card or another control takes the press.
    bool PressCard(int32_t cardNo);
    // From the main view or the card list: the list opened, the card tapped and the card data's compound
    // button pressed; true once the compound screen shows that card as its base.
    bool OpenCompound(int32_t cardNo);
    // The place's pick button pressed, the picker's grid complete, the card tapped there (none
    // for 0) and the picker's OK pressed.
    bool PickCompoundCard(int32_t place, int32_t cardNo);
    // The tutorial's comment tapped at a player's pace until the guide says the step's text.
    bool TapTutorialTo(int32_t step);
    // The guide's text of the step done, the highlight it then waits on pressed; true once the
    // highlight has gone.
    bool PressTutorialHighlight(int32_t step, int32_t highlight);
    // A ping sent now over the garage's link, and the frames run until its answer: the peer has
    // then read every request sent before it, so one a case proves unsent would be among them.
    bool PeerHeardAllBefore();
    // The device's back key (Escape) pressed once the key may act, and the frames run until its
    // handlers have run and it may act again; false when the scene has no back key.
    bool PressBackKey();
    void RunFrames(int count) { m_Lobby.RunFrames(count); }
    bool RunUntil(const std::function<bool()>& condition) { return m_Lobby.RunUntil(condition); }

private:
    void ShowLobby();
    // What the menu loader put under the UI camera beside the lobby goes before the scene does.
    void DropScreens();
    GarageUIManager* WaitForGarage();

    LobbyScene m_Lobby;
    std::unique_ptr<Orvex::DemoContent> m_Prefabs;
    // Inactive, so that the prefabs below it stay assets.
    Orvex::GameObject* m_Holder = nullptr;
};

} // namespace Game
