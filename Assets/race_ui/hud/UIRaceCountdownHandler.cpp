/*
 * Runs the start countdown as a one-second clock that swaps the numbers and the red and green
 * lights. StartCountdown sets the count to 4, Update lowers it each second and passes the old
 * value to ShowStep, and the number now showing shrinks as its second runs out. A count of -2
 * means idle, which is where Start leaves it and where a finished countdown ends.
 */
#include "Assets/race_ui/hud/UIRaceCountdownHandler.h"

#include "OrvexEngine/Api/Time.h"
#include "OrvexEngine/Api/Transform.h"

#include <initializer_list>

namespace Game {
namespace {

// Objects that are not set are skipped, so a HUD lacking some of the parts still counts down.
void SetActive(std::initializer_list<OrvexEngine::GameObject> objects, bool active) {
    for (const OrvexEngine::GameObject& object : objects)
        if (object)
            object.SetActive(active);
}

void Scale(const OrvexEngine::GameObject& object, float factor) {
    if (object)
        object.transform().localScale({factor, factor, 1.0f});
}

} // namespace

void UIRaceCountdownHandler::Start() {
    currentCount = -2;
    for (const OrvexEngine::GameObject* part : Parts())
        if (*part)
            part->SetActive(false);
}

void UIRaceCountdownHandler::StartCountdown() {
    // The first second shows the light unit with no lamp lit; the 3 appears when the count drops
    // from 4. Hiding every number and lamp also lets a running countdown begin anew.
    currentCount = 4;
    currentSubSecond = 1.0f;
    SetActive({displayRaceCountdown3GO, displayRaceCountdown2GO, displayRaceCountdown1GO, displayRaceCountdownGo,
               displayRaceCountdownGreenLight1GO, displayRaceCountdownGreenLight2GO, displayRaceCountdownGreenLight3GO,
               displayRaceCountdownGreenLight4GO, displayRaceCountdownGreenLight5GO, displayRaceCountdownRedLight1GO,
               displayRaceCountdownRedLight2GO, displayRaceCountdownRedLight3GO, displayRaceCountdownRedLight4GO,
               displayRaceCountdownRedLight5GO},
              false);
    SetActive({displayRaceCountdownLightsGO}, true);
    Scale(displayRaceCountdown3GO, 1.5f);
}

void UIRaceCountdownHandler::Update() {
    // -1 still passes: everything is hidden five seconds after the start, and one more tick takes
    // the count from -1 to -2, where the clock stops.
    if (currentCount < -1)
        return;
    currentSubSecond -= OrvexEngine::Time::deltaTime();
    if (currentSubSecond <= 0.0f) {
        // Adding a second instead of setting one keeps the overshoot: 0.02 left less a frame of
        // 0.05 gives -0.03, then 0.97. At most one step is taken per call.
        currentSubSecond += 1.0f;
        const int32_t oldCount = currentCount--;
        ShowStep(oldCount);
    }
    // Shrinks from 1.5 towards 0 within each second. The count is already lowered here, so a
    // number shown by ShowStep in this call is scaled before the call ends.
    const float factor = currentSubSecond * 1.5f;
    switch (currentCount) {
    case 3: Scale(displayRaceCountdown3GO, factor); break;
    case 2: Scale(displayRaceCountdown2GO, factor); break;
    case 1: Scale(displayRaceCountdown1GO, factor); break;
    case 0: Scale(displayRaceCountdownGo, factor); break;
    default: break;
    }
}

// Takes the count before it was lowered, so 4 shows the 3 and 1 shows the go sign. The red lamps
// go from five to the middle three, then the centre one, then none as all five green ones light.
void UIRaceCountdownHandler::ShowStep(int32_t oldCount) {
    switch (oldCount) {
    case 4:
        SetActive({displayRaceCountdown3GO}, true);
        SetActive({displayRaceCountdown2GO, displayRaceCountdown1GO, displayRaceCountdownGo}, false);
        SetActive({displayRaceCountdownRedLight1GO, displayRaceCountdownRedLight2GO, displayRaceCountdownRedLight3GO,
                   displayRaceCountdownRedLight4GO, displayRaceCountdownRedLight5GO},
                  true);
        break;
    case 3:
        SetActive({displayRaceCountdown2GO}, true);
        SetActive({displayRaceCountdown3GO, displayRaceCountdown1GO, displayRaceCountdownGo}, false);
        SetActive({displayRaceCountdownRedLight1GO, displayRaceCountdownRedLight5GO}, false);
        SetActive({displayRaceCountdownRedLight2GO, displayRaceCountdownRedLight3GO, displayRaceCountdownRedLight4GO},
                  true);
        break;
    case 2:
        SetActive({displayRaceCountdown1GO}, true);
        SetActive({displayRaceCountdown3GO, displayRaceCountdown2GO, displayRaceCountdownGo}, false);
        // Lamps 1 and 5 went out in the step before. Each step switches off only what its
        // predecessor left lit, so the steps must run in order.
        SetActive({displayRaceCountdownRedLight2GO, displayRaceCountdownRedLight4GO}, false);
        SetActive({displayRaceCountdownRedLight3GO}, true);
        break;
    case 1:
        SetActive({displayRaceCountdownGo}, true);
        SetActive({displayRaceCountdown3GO, displayRaceCountdown2GO, displayRaceCountdown1GO}, false);
        SetActive({displayRaceCountdownRedLight3GO}, false);
        SetActive({displayRaceCountdownGreenLight1GO, displayRaceCountdownGreenLight2GO,
                   displayRaceCountdownGreenLight3GO, displayRaceCountdownGreenLight4GO,
                   displayRaceCountdownGreenLight5GO},
                  true);
        break;
    case 0:
        SetActive({displayRaceCountdown3GO, displayRaceCountdown2GO, displayRaceCountdown1GO, displayRaceCountdownGo,
                   displayRaceCountdownLightsGO, displayRaceCountdownGreenLight1GO, displayRaceCountdownGreenLight2GO,
                   displayRaceCountdownGreenLight3GO, displayRaceCountdownGreenLight4GO,
                   displayRaceCountdownGreenLight5GO, displayRaceCountdownRedLight1GO,
                   displayRaceCountdownRedLight2GO, displayRaceCountdownRedLight3GO,
                   displayRaceCountdownRedLight4GO, displayRaceCountdownRedLight5GO},
                  false);
        break;
    default: break;
    }
}

} // namespace Game
