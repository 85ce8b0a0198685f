// Runtime/Particles/Modules/CollisionModule.h
#pragma once
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Orvex {

class CollisionEventBuffer;
class ParticleBuffer;
class Transform;
class VoxelPlaneCache;
struct ParticleSystemRuntimeState;
struct ParticleSystemSettings;

// Particle collisions with up to six planes given by transforms (type 0), or with the world
// through one batched segment cast a frame (any other type).
class CollisionModule : public ParticleSystemModule {
public:
    static constexpr int kMaxPlanes = 6;
    // The plane cache is emptied once it holds more entries than this.
    static constexpr size_t kMaxCachedPlanes = 65536;

    // Removes particle index from the buffer the way the system kills a particle.
    using KillFunction = void (*)(void* owner, size_t index);
    // Told of particle index right after its response to a hit, before it may die.
    using CollidedFunction = void (*)(void* owner, size_t index);

    CollisionModule();
    ~CollisionModule();
    static const char* GetTypeString() { return "CollisionModule"; }

    void CheckConsistency();
    // Main thread, before the update: the resolving planes in simulation space.
    void PreparePlanes(const ParticleSystemSettings& settings, ParticleSystemRuntimeState& state) const;
    static void FreePlanes(ParticleSystemRuntimeState& state);
    // Collides the particles from first on; the dying ones go through kill. World hits on colliders
    // are recorded into events when given; collided hears of every hit when given.
    void Update(const ParticleSystemSettings& settings, ParticleSystemRuntimeState& state, ParticleBuffer& particles,
                size_t first, float dt, KillFunction kill, void* owner, CollisionEventBuffer* events = nullptr,
                CollidedFunction collided = nullptr);
    size_t GetCachedPlaneCount() const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        static constexpr const char* kPlaneNames[kMaxPlanes] = {"plane0", "plane1", "plane2", "plane3", "plane4", "plane5"};
        TransferBase(transfer);
        transfer.Transfer(m_Type, "type");
        for (int i = 0; i < kMaxPlanes; ++i)
            transfer.Transfer(m_Planes[i], kPlaneNames[i]);
        transfer.Transfer(m_Dampen, "dampen");
        transfer.Transfer(m_Bounce, "bounce");
        transfer.Transfer(m_EnergyLossOnCollision, "energyLossOnCollision");
        transfer.Transfer(m_MinKillSpeed, "minKillSpeed");
        transfer.Transfer(m_ParticleRadius, "particleRadius");
        transfer.Align();
        transfer.Transfer(m_CollidesWith, "collidesWith");
        transfer.Transfer(m_Quality, "quality");
        transfer.Align();
        transfer.Transfer(m_VoxelSize, "voxelSize");
        transfer.Transfer(m_CollisionMessages, "collisionMessages");
    }

    int32_t m_Type = 0;
    PPtr<Transform> m_Planes[kMaxPlanes];
    float m_Dampen = 0.0f;
    float m_Bounce = 1.0f;
    float m_EnergyLossOnCollision = 0.0f;
    float m_MinKillSpeed = 0.0f;
    float m_ParticleRadius = 0.01f;
    // The layer mask, stored as a bit field of one word.
    struct BitField {
        uint32_t m_Bits = 0xFFFFFFFFu;
        static const char* GetTypeString() { return "BitField"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer) {
            transfer.Transfer(m_Bits, "m_Bits");
        }
    } m_CollidesWith;
    int32_t m_Quality = 0;
    float m_VoxelSize = 0.5f;
    bool m_CollisionMessages = false;

private:
    struct Hit;
    void CollidePlanes(const ParticleSystemRuntimeState& state, ParticleBuffer& particles, size_t first, KillFunction kill,
                       void* owner, CollidedFunction collided) const;
    void CollideWorld(const ParticleSystemSettings& settings, ParticleSystemRuntimeState& state,
                      ParticleBuffer& particles, size_t first, float dt, KillFunction kill, void* owner,
                      CollisionEventBuffer* events, CollidedFunction collided);

    std::unique_ptr<VoxelPlaneCache> m_PlaneCache;
};

} // namespace Orvex
