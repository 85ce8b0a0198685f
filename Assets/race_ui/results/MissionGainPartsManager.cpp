// Assets/race_ui/results/MissionGainPartsManager.cpp
#include "Assets/race_ui/results/MissionGainPartsManager.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/race_ui/results/MissionResultHandler.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {
namespace {

// A null parent or a missing child is passed over, so a prefab without that child just goes
// without the change.
void ShowChild(const OrvexEngine::Transform& parent, const char* name, bool shown) {
    if (const OrvexEngine::Transform child = parent ? parent.Find(name) : OrvexEngine::Transform{})
        child.gameObject().SetActive(shown);
}

// Taps reach the panel through the collider on its Texture_bg child, so switching that collider
// switches the whole panel; without the child or the collider nothing happens.
void EnableTouch(const OrvexEngine::Transform& panel, bool enabled) {
    const OrvexEngine::Transform background = panel.Find("Texture_bg");
    if (const OrvexEngine::Collider collider =
            background ? background.gameObject().GetComponent<OrvexEngine::Collider>() : OrvexEngine::Collider{})
        collider.enabled(enabled);
}

} // namespace

void MissionGainPartsManager::Start() {
    const OrvexEngine::Transform panel = OrvexEngine::ScriptBehaviour(this).transform();
    // Off while the panel grows in, with the title held back too; OnTweenScaleFinished brings both
    // back.
    EnableTouch(panel, false);
    ShowChild(panel, "Label_title", false);
    ShowChild(panel, "Sprite_parts", true);
}

void MissionGainPartsManager::OnTweenScaleFinished() {
    const OrvexEngine::Transform panel = OrvexEngine::ScriptBehaviour(this).transform();
    EnableTouch(panel, true);
    ShowChild(panel, "Label_title", true);
    ShowChild(panel, "Sprite_parts", true);
    Game::StartCoroutine<&MissionGainPartsManager::ShowTouchMe>(*this);
}

Orvex::ManagedCoroutine MissionGainPartsManager::ShowTouchMe() {
    co_yield WaitForSeconds(0.3f);
    // The hint is a sibling of the panel, not a child, hence the lookup from the parent.
    ShowChild(OrvexEngine::ScriptBehaviour(this).transform().parent(), "Label_touch_me", true);
}

void MissionGainPartsManager::OnClick() {
    // The panel goes away first, even when no OK button is assigned and the rest is skipped.
    OrvexEngine::ScriptBehaviour(this).gameObject().SetActive(false);
    if (!goMissionResultOKButton)
        return;
    goMissionResultOKButton.SetActive(true);
    const OrvexEngine::Transform screen = goMissionResultOKButton.transform().parent();
    MissionResultHandler* result = screen ? screen.gameObject().GetComponent<MissionResultHandler>() : nullptr;
    // Without a handler on the button's parent, OK still shows, but the hint and the click flag
    // stay as they were.
    if (result == nullptr)
        return;
    ShowChild(screen, "Label_touch_me", false);
    result->set_clickEnable(true);
}

ORVEX_SCRIPT_CLASS(MissionGainPartsManager) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "MissionGainPartsManager")
        ORVEX_SERIALIZED_FIELD(goMissionResultOKButton)
        ORVEX_METHOD(OnTweenScaleFinished)
        ORVEX_METHOD(OnClick)
        ORVEX_METHOD(ShowTouchMe);
}

} // namespace Game
