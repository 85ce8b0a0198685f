// Assets/race_ui/hud/UIRaceCountdownHandler.h
#pragma once
// The start lights and the shrinking digits 3, 2, 1 and Go on the HUD, a step a second of game
// time once started; it only shows, the race controller releases the cars.
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <array>
#include <cstdint>

namespace Game {

struct UIRaceCountdownHandler : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject displayRaceCountdown1GO;
    OrvexEngine::GameObject displayRaceCountdown2GO;
    OrvexEngine::GameObject displayRaceCountdown3GO;
    OrvexEngine::GameObject displayRaceCountdownGo;
    OrvexEngine::GameObject displayRaceCountdownLightsGO;
    OrvexEngine::GameObject displayRaceCountdownGreenLight1GO;
    OrvexEngine::GameObject displayRaceCountdownGreenLight2GO;
    OrvexEngine::GameObject displayRaceCountdownGreenLight3GO;
    OrvexEngine::GameObject displayRaceCountdownGreenLight4GO;
    OrvexEngine::GameObject displayRaceCountdownGreenLight5GO;
    OrvexEngine::GameObject displayRaceCountdownRedLight1GO;
    OrvexEngine::GameObject displayRaceCountdownRedLight2GO;
    OrvexEngine::GameObject displayRaceCountdownRedLight3GO;
    OrvexEngine::GameObject displayRaceCountdownRedLight4GO;
    OrvexEngine::GameObject displayRaceCountdownRedLight5GO;
    // Below -1 the handler is idle.
    int32_t currentCount;
    float currentSubSecond;

    // The digits, the word, the lights' frame, the green and then the red lights, in that order.
    std::array<OrvexEngine::GameObject*, 15> Parts() {
        return {&displayRaceCountdown1GO, &displayRaceCountdown2GO, &displayRaceCountdown3GO,
                &displayRaceCountdownGo, &displayRaceCountdownLightsGO, &displayRaceCountdownGreenLight1GO,
                &displayRaceCountdownGreenLight2GO, &displayRaceCountdownGreenLight3GO,
                &displayRaceCountdownGreenLight4GO, &displayRaceCountdownGreenLight5GO,
                &displayRaceCountdownRedLight1GO, &displayRaceCountdownRedLight2GO,
                &displayRaceCountdownRedLight3GO, &displayRaceCountdownRedLight4GO,
                &displayRaceCountdownRedLight5GO};
    }

    void Start();
    void StartCountdown();
    void Update();

private:
    void ShowStep(int32_t oldCount);
};

} // namespace Game
