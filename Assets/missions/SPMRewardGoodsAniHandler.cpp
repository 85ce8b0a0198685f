// Assets/missions/SPMRewardGoodsAniHandler.cpp
#include "Assets/missions/SPMRewardGoodsAniHandler.h"

#include "Assets/kit/ScriptRegistration.h"

namespace Game {

// Registers the goods' handler with the script runtime, so that its inline Play and Stop can be
// called by name.
ORVEX_SCRIPT_CLASS(SPMRewardGoodsAniHandler) {
    DefineScriptClass<Self, MissionAnimationHandler>(image, nameSpace, "SPMRewardGoodsAniHandler")
        ORVEX_METHOD(Play)
        ORVEX_METHOD(Stop);
}

} // namespace Game
