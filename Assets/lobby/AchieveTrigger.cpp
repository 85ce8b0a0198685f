// Assets/lobby/AchieveTrigger.cpp
#include "Assets/lobby/AchieveTrigger.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/lobby/AchieveUIManager.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

// Passes presses on to the achievement screen through one static pointer shared by all triggers.
// The first trigger to start finds the screen by its object's name; later ones see that it is
// alive and keep it. Until a screen is found, presses do nothing. Entries get their numbers from
// AchieveScrollList when they are built.
void AchieveTrigger::Start() {
    if (achieveUIManager != nullptr && OrvexEngine::ScriptBehaviour(achieveUIManager))
        return;
    const OrvexEngine::GameObject screen = OrvexEngine::GameObject::Find("Achievement(Clone)");
    achieveUIManager = screen ? screen.GetComponent<AchieveUIManager>() : nullptr;
}

void AchieveTrigger::SelectCategory() {
    if (achieveUIManager != nullptr)
        achieveUIManager->SelectCategory(selectedCategoryNo);
}

// No lock is tested here, because the screen itself ignores the call while its input is closed.
void AchieveTrigger::SelectItem() {
    if (achieveUIManager != nullptr)
        achieveUIManager->SelectItem(selectedItemNo, selectedIndex, selectedThreshold);
}

ORVEX_SCRIPT_CLASS(AchieveTrigger) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "AchieveTrigger")
        ORVEX_SERIALIZED_FIELD(selectedCategoryNo)
        ORVEX_SERIALIZED_FIELD(selectedItemNo)
        ORVEX_SERIALIZED_FIELD(selectedIndex)
        ORVEX_SERIALIZED_FIELD(selectedThreshold)
        ORVEX_METHOD(SelectCategory)
        ORVEX_METHOD(SelectItem);
}

} // namespace Game
