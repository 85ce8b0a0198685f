// Assets/shop/GachaTrigger.cpp
#include "Assets/shop/GachaTrigger.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/startup/EffectName.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "OrvexEngine/Api/GameObject.h"

namespace Game {

void GachaTrigger::Start() {
    FindScreen();
}

void GachaTrigger::FindScreen() {}

void GachaTrigger::SelectCardItem() {
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::SELECT_CARD);
}

ORVEX_SCRIPT_CLASS(GachaTrigger) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "GachaTrigger")
        ORVEX_FIELD(selectedCarNo) ORVEX_FIELD(index) ORVEX_FIELD(cardPrice) ORVEX_FIELD(isEnableBuy)
            ORVEX_METHOD(SelectCardItem);
}

} // namespace Game
