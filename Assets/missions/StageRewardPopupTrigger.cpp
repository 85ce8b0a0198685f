// Assets/missions/StageRewardPopupTrigger.cpp
#include "Assets/missions/StageRewardPopupTrigger.h"

#include "Assets/kit/ScriptRegistration.h"

namespace Game {

// Registers the component's script class with the engine and lists stageNo and rewardCarNo as the
// fields its serialized data carries.
ORVEX_SCRIPT_CLASS(StageRewardPopupTrigger) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "StageRewardPopupTrigger")
        ORVEX_SERIALIZED_FIELD(stageNo)
        ORVEX_SERIALIZED_FIELD(rewardCarNo);
}

} // namespace Game
