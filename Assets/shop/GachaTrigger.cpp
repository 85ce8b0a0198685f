// Assets/shop/GachaTrigger.cpp
#include "Assets/shop/GachaTrigger.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/shop/GachaUIManager.h"
#include "Assets/startup/EffectName.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "OrvexEngine/Api/GameObject.h"

namespace Game {

// Turns a tap on a shop slot into a SelectCardInShop call on the gacha screen, passing the slot's
// index, card, price and buy flag. The screen pointer is static, so one successful lookup serves
// all slots. Start and SelectCardItem both go through FindScreen, so a tap finds the screen
// whichever of them runs first.
void GachaTrigger::Start() {
    FindScreen();
}

void GachaTrigger::FindScreen() {
    // The static pointer can outlive the scene it was found in, so a null test alone is not
    // enough. The ScriptBehaviour conversion asks whether the object behind it still exists, and a
    // dead one leads to a new search.
    if (gachaUIManager != nullptr && OrvexEngine::ScriptBehaviour(gachaUIManager))
        return;
    const OrvexEngine::GameObject screen = OrvexEngine::GameObject::Find("Gacha(Clone)");
    // When no screen is found the pointer goes back to null instead of keeping the dead object,
    // and SelectCardItem relies on that for its own null test.
    gachaUIManager = screen ? screen.GetComponent<GachaUIManager>() : nullptr;
}

// A tap may come before the slot's first frame has started it.
void GachaTrigger::SelectCardItem() {
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::SELECT_CARD);
    // The sound has already played at this point, so a tap on an empty slot is heard but selects
    // nothing.
    if (selectedCarNo == 0)
        return;
    FindScreen();
    if (gachaUIManager != nullptr)
        gachaUIManager->SelectCardInShop(index, selectedCarNo, cardPrice, isEnableBuy);
}

ORVEX_SCRIPT_CLASS(GachaTrigger) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "GachaTrigger")
        ORVEX_FIELD(selectedCarNo)
        ORVEX_FIELD(index)
        ORVEX_FIELD(cardPrice)
        ORVEX_FIELD(isEnableBuy)
        ORVEX_METHOD(SelectCardItem);
}

} // namespace Game
