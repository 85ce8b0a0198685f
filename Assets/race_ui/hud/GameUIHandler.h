// Assets/race_ui/hud/GameUIHandler.h
#pragma once
// The in-race display on "Hud/HUD_UI", in its least form: it takes the race's calls and keeps them
// in its log, shows the messages nowhere and runs its team-skill preparation as an empty
// coroutine. The display's own issue fills each call in place.
#include "Assets/kit/NativeHandle.h"
#include "Assets/race_ui/hud/HudCalls.h"
#include "OrvexEngine/Api/Color.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Game {

struct GameUIHandler : Orvex::ScriptBehaviourLayout {
    bool raceIsFinished;
    NativeHandle<HudCalls> m_Calls;

    HudCalls& Calls() { return m_Calls.Get(); }

    void InitialiseUI();
    void SetRank(int32_t rank);
    void InitialiseLapCounter(int32_t totalLaps);
    void SetRemainTime(float time);
    void HideRemainTime();
    void InitialiseMiniMap(int32_t map);
    void LinkCarToMiniMap(int32_t car, OrvexEngine::Transform tf, bool local);
    // The 0-based place.
    void UpdateRacePosition(int32_t place);
    void SetPlayerCount(int32_t current, int32_t total);
    void StartRaceCountdown();
    void ShowMessage(const std::string& message, float time, bool skippable = false,
                     std::optional<OrvexEngine::Color> color = std::nullopt);
    void LapComplete(int32_t lap, int32_t totalLaps);
    void OpenTutorial1();
    void ActiveMessaeWindow(bool active);
    void ActiveTeamSkill(bool active);
    Orvex::ManagedCoroutine PrepareManager();
    void PauseUI();
    void UnpauseUI();
    void SetControlScheme();
    // The race order by car number (each car's 0-based place); the finish sequence starts here.
    void RaceFinished(const std::vector<int32_t>& carToRank);

    void OnDestroy();

    // The player's driver: the wheel graphic's turn (the steering position, -1 .. 1) and the
    // buttons' states, and the mirrored layout.
    void UpdateControlsUI(float wheel, bool nitroDown, bool brakeDown);
    void SetFlip(bool flip);
};

} // namespace Game
