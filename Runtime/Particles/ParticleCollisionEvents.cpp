/*
 * Turns the recorded particle hits into messages between game objects. Events have to be sorted
 * while their half is current and then swapped out, because collecting reads the previous half and
 * drops duplicates only when they are adjacent. Collecting yields plain id pairs, and sending
 * resolves them later, so no object pointer is held between the two steps.
 */
#include "Runtime/Particles/ParticleCollisionEvents.h"

#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <algorithm>

namespace Orvex {

// Events of the same target may end up in any order among themselves.
void CollisionEventBuffer::SortCurrent() {
    DynamicArray<ParticleCollisionEvent>& events = m_Events[m_Current];
    std::sort(events.begin(), events.end(), [](const ParticleCollisionEvent& a, const ParticleCollisionEvent& b) {
        return a.targetInstanceID < b.targetInstanceID;
    });
}

void CollisionEventBuffer::Swap() {
    m_Current = (m_Current + 1) % 2;
    m_Events[m_Current].clear();
}

void CollisionEventBuffer::Clear() {
    m_Events[0].clear();
    m_Events[1].clear();
}

void CollectParticleCollisionMessages(const CollisionEventBuffer& events, int32_t systemGameObject,
                                      std::vector<ParticleCollisionPair>& out) {
    // Targets 5, 5, 9 give two pairs. The comparison is by target id, so two targets on one game
    // object still give a pair each.
    int32_t last = -1;
    for (const ParticleCollisionEvent& event : events.GetPrevious()) {
        if (event.targetInstanceID == last)
            continue;
        const auto* target = dynamic_cast<const Component*>(FindObjectInIDMapLocked(event.targetInstanceID));
        const GameObject* targetObject = target != nullptr ? target->GetGameObject() : nullptr;
        if (targetObject == nullptr)
            continue;
        // Set only after a successful lookup; events of a target that is not loaded are each
        // looked up and skipped.
        last = event.targetInstanceID;
        out.push_back({systemGameObject, targetObject->GetInstanceID()});
    }
}

void SendParticleCollisionMessages(const std::vector<ParticleCollisionPair>& messages) {
    for (const ParticleCollisionPair& message : messages) {
        GameObject* system = PPtr<GameObject>::Resolve(message.systemGameObject);
        GameObject* target = PPtr<GameObject>::Resolve(message.targetGameObject);
        if (system == nullptr || target == nullptr)
            continue;
        system->SendMessage(kOnParticleCollision, MessagePayload::Address(GameObject::kClassID, target));
        // The first handler may have destroyed either object.
        system = PPtr<GameObject>::Resolve(message.systemGameObject);
        target = PPtr<GameObject>::Resolve(message.targetGameObject);
        if (system != nullptr && target != nullptr)
            target->SendMessage(kOnParticleCollision, MessagePayload::Address(GameObject::kClassID, system));
    }
}

} // namespace Orvex
