// Runtime/Particles/ParticleCollisionEvents.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class ParticleSystem;

// One particle's hit on a collider, in world space.
struct ParticleCollisionEvent {
    Vector3f intersection;
    Vector3f normal;
    Vector3f velocity;
    int32_t colliderInstanceID;
    // The collider's rigid body, or the collider when it has none: the sort key and the target.
    int32_t targetInstanceID;
};
static_assert(sizeof(ParticleCollisionEvent) == 44, "eleven words");

// A system's collision events, double-buffered: the update fills the current half, the frame's
// end swaps and dispatches the other.
class CollisionEventBuffer {
public:
    void Add(const ParticleCollisionEvent& event) { m_Events[m_Current].push_back(event); }
    // By target, ascending.
    void SortCurrent();
    // The other half becomes current and is emptied.
    void Swap();
    void Clear();
    const DynamicArray<ParticleCollisionEvent>& GetCurrent() const { return m_Events[m_Current]; }
    const DynamicArray<ParticleCollisionEvent>& GetPrevious() const { return m_Events[1 - m_Current]; }

private:
    DynamicArray<ParticleCollisionEvent> m_Events[2] = {DynamicArray<ParticleCollisionEvent>(kMemParticles),
                                                        DynamicArray<ParticleCollisionEvent>(kMemParticles)};
    int32_t m_Current = 0;
};

// A message pair to send once the walk over the systems is over: both game objects by id.
struct ParticleCollisionPair {
    int32_t systemGameObject;
    int32_t targetGameObject;
};

// Appends one pair per distinct target of the swapped-out half whose object is loaded and has a
// game object, in the events' order.
void CollectParticleCollisionMessages(const CollisionEventBuffer& events, int32_t systemGameObject,
                                      std::vector<ParticleCollisionPair>& out);
// "OnParticleCollision" to the system's game object about the target's, then the other way round;
// each pair's game objects are looked up again, so a handler may destroy either.
void SendParticleCollisionMessages(const std::vector<ParticleCollisionPair>& messages);

} // namespace Orvex
