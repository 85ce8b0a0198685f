// Assets/clan/UIClanAniEventReceiver.cpp
#include "Assets/clan/UIClanAniEventReceiver.h"

#include "Assets/kit/ScriptRegistration.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {

// Follows the receiver's parent to the tint when the animation event fires and switches on its box
// collider, ending without effect if a link of that chain is absent.
void UIClanAniEventReceiver::OnAniEnd() {
    const OrvexEngine::Transform parent = OrvexEngine::ScriptBehaviour(this).transform().parent();
    const OrvexEngine::Transform tint = parent ? parent.Find(Orvex::ManagedStringFromUTF8(kTintPath)) : OrvexEngine::Transform();
    // A receiver with no parent leaves the tint empty as well, so this one test covers both
    // missing cases.
    if (!tint)
        return;
    if (const OrvexEngine::BoxCollider collider = tint.gameObject().GetComponent<OrvexEngine::BoxCollider>())
        collider.enabled(true);
}

ORVEX_SCRIPT_CLASS(UIClanAniEventReceiver) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIClanAniEventReceiver")
        ORVEX_METHOD(OnAniEnd);
}

} // namespace Game
