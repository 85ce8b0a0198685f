#include "Assets/race/track/ForceRespawn.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {

void ForceRespawn::OnTriggerEnter(OrvexEngine::Collider other) {
    if (!other)
        return;
    if (const OrvexEngine::Transform parent = other.transform().parent())
        parent.BroadcastMessage("ResetCar", OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

} // namespace Game
