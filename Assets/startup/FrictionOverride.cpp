// Assets/startup/FrictionOverride.cpp
#include "Assets/startup/FrictionOverride.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/PhysicMaterial.h"

namespace Game {

// Swaps the collider's dynamic friction for a replacement in a coroutine that Start launches,
// waits out the delay, then writes back the value it had read beforehand.
void FrictionOverride::Construct() {
    replacementFriction = 1.0f;
    frictionDelay = 1.0f;
}

void FrictionOverride::Start() {
    Game::StartCoroutine<&FrictionOverride::OverrideFriction>(*this);
}

Orvex::ManagedCoroutine FrictionOverride::OverrideFriction() {
    const OrvexEngine::ScriptBehaviour self(this);
    const OrvexEngine::PhysicMaterial material = self.collider().material();
    // Must be read before the overwrite, because the restore after the wait uses it; a serialized
    // baseFriction is replaced here.
    baseFriction = material.dynamicFriction();
    material.dynamicFriction(replacementFriction);
    co_yield WaitForSeconds(frictionDelay);
    material.dynamicFriction(baseFriction);
    // The handle names this component, not its game object, so the collider stays in place.
    OrvexEngine::Object::Destroy(self);
}

ORVEX_SCRIPT_CLASS(FrictionOverride) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "FrictionOverride")
        .Constructor<&Self::Construct>()
        ORVEX_SERIALIZED_FIELD(baseFriction)
        ORVEX_SERIALIZED_FIELD(replacementFriction)
        ORVEX_SERIALIZED_FIELD(frictionDelay)
        ORVEX_METHOD(OverrideFriction);
}

} // namespace Game
