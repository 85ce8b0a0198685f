// Assets/race_ui/hud/Tests/HudTestScene.h
#pragma once
// The in-race display on an object of its own, its widgets built in code below it, with the game's
// settings over a real preference store, the race record the race manager's door hands out and a
// race controller that records what the display asks of it; frames under the kit's stepped clock.
#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceData.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/race_ui/hud/RaceControlDoor.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/startup/GameSettings.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Platform/Preferences/PlayerPrefsStore.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <memory>
#include <string>
#include <vector>

namespace Game {

class RecordedRace : public IRaceControl {
public:
    bool ready = false;
    bool paused = false;
    float cameraAngleY = 0.0f;
    float startTime = 0.0f;
    std::vector<std::string> calls;
    std::vector<float> steerSpeeds;

    bool pauseReady() override { return ready; }
    bool isGamePaused() override { return paused; }
    void PauseGame(bool pause) override;
    void pauseStartSound() override { calls.push_back("pauseStartSound"); }
    void ChangeStartSoundVolume() override { calls.push_back("ChangeStartSoundVolume"); }
    void StartRaceCountDown() override { calls.push_back("StartRaceCountDown"); }
    float raceStartTime() override { return startTime; }
    float mainCameraAngleY() override { return cameraAngleY; }
    void postRaceCountdownFinished() override { calls.push_back("postRaceCountdownFinished"); }
    void StopFixedUpdate() override { calls.push_back("StopFixedUpdate"); }
    void SetCarSteerSpeed(float speed) override { steerSpeeds.push_back(speed); }
};

class HeldRaceRecord : public IRaceManager {
public:
    std::shared_ptr<RaceData> race = std::make_shared<RaceData>(8);
    int32_t ghostResets = 0;
    std::shared_ptr<RaceData> raceData() override { return race; }
    void ResetGhostCar() override { ++ghostResets; }
};

class FixedScreen : public Orvex::ScreenManager {
public:
    int32_t GetWidth() const override { return 1136; }
    int32_t GetHeight() const override { return 640; }
    float GetDPI() const override { return 326.0f; }
    void SetSleepTimeout(int32_t) override {}
};

class HudTestScene {
public:
    HudTestScene();
    ~HudTestScene();
    HudTestScene(const HudTestScene&) = delete;
    HudTestScene& operator=(const HudTestScene&) = delete;

    // A new object below `parent` (the scene's root when none), gone with the scene.
    OrvexEngine::GameObject Add(const char* name, OrvexEngine::GameObject parent = {});
    template <typename Widget>
    Widget* AddWidget(const char* name, OrvexEngine::GameObject parent) {
        return Add(name, parent).AddComponent<Widget>();
    }
    // The common pop-up "Panel-Popup" with its one-button pop-up's title, message and button text,
    // closed.
    PopupUIManager* AddPopup();
    // The pop-up's one button pressed, as its asset binds it, and the frames run until its effect
    // has raised the event.
    void PressPopupOk(PopupUIManager& popup);
    // The display with its widgets, awoken; `before` runs on it while it is still asleep.
    GameUIHandler& Display(void (*before)(HudTestScene&, GameUIHandler&) = nullptr);

    KitScene& Scene() { return m_Scene; }
    GameSettings& Settings() { return *m_Settings; }
    RaceData& Race() { return *m_Held.race; }
    HeldRaceRecord& Held() { return m_Held; }
    RecordedRace& Controller() { return m_Race; }
    Orvex::InputManager& Input() { return m_Input; }
    Orvex::PlayerPrefsStore& Store() { return m_Store; }
    OrvexEngine::GameObject Hud() const { return m_Hud; }

private:
    // The panel with its next button and six rows "1" to "6", hidden.
    void AddMissionRankPanel(GameUIHandler& hud, OrvexEngine::GameObject root);

    Orvex::TemporaryFolder m_Folder;
    Orvex::PlayerPrefsStore m_Store;
    FixedScreen m_Screen;
    Orvex::InputManager m_Input;
    RecordedRace m_Race;
    HeldRaceRecord m_Held;
    KitScene m_Scene;
    GameSettings* m_Settings = nullptr;
    OrvexEngine::GameObject m_Hud;
    std::vector<OrvexEngine::GameObject> m_Objects;
};

// The text of the label, "" for none.
std::string TextOf(const UILabel* label);

} // namespace Game
