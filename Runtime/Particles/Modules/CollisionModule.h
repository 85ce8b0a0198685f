// Runtime/Particles/Modules/CollisionModule.h
#pragma once
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

#include <cstdint>

namespace Orvex {

class Transform;

// Particle collisions with planes or the world. Its settings are stored and kept; collisions are
// not simulated yet, so the system treats the module as off.
class CollisionModule : public ParticleSystemModule {
public:
    static constexpr int kMaxPlanes = 6;

    CollisionModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "CollisionModule"; }

    // What the simulation sees until collisions are simulated.
    bool IsSimulated() const { return false; }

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
};

} // namespace Orvex
