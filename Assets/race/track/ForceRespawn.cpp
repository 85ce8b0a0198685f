/*
 * Turns a collider's entry into a message broadcast from its parent, and can switch off all active
 * zones together.
 */
#include "Assets/race/track/ForceRespawn.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {

void ForceRespawn::OnTriggerEnter(OrvexEngine::Collider other) {
    if (!other)
        return;
    // A collider without a parent sends nothing.
    if (const OrvexEngine::Transform parent = other.transform().parent())
        parent.BroadcastMessage("ResetCar", OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

void ForceRespawn::DeactivateAll() {
    // The search returns active objects only, so zones that are already off are not visited.
    auto* zones = reinterpret_cast<ArrayOf<ForceRespawn*>*>(OrvexEngine::Object::FindObjectsOfType<ForceRespawn>());
    if (zones == nullptr)
        return;
    for (ForceRespawn* zone : *zones)
        OrvexEngine::ScriptBehaviour(zone).gameObject().SetActive(false);
}

} // namespace Game
