// Runtime/Renderers/WindZone.h
#pragma once
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/BehaviourListNode.h"
#include "Runtime/ObjectModel/ClassRegistration.h"

#include <cstdint>

namespace Orvex {

struct AABB;

// Wind on a box: the wind vector and the turbulence.
struct WindForce {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
};

// Wind blowing along the zone's forward axis everywhere (directional), or outward from the zone
// within its radius (spherical), with a slow pulse. Enabled zones on active objects sit in one
// global list, in the order they joined.
class WindZone : public Behaviour {
public:
    static constexpr int32_t kClassID = 182;
    enum Mode : int32_t { kDirectional = 0, kSpherical = 1 };

    WindZone(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode), m_Node(this) {}

    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // This zone's wind on the box at time t.
    WindForce ComputeForce(const AABB& box, float time) const;

    int32_t GetMode() const { return m_Mode; }
    void SetMode(int32_t mode) { m_Mode = mode; }
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }
    float GetWindMain() const { return m_WindMain; }
    void SetWindMain(float strength) { m_WindMain = strength; }
    float GetWindTurbulence() const { return m_WindTurbulence; }
    void SetWindTurbulence(float turbulence) { m_WindTurbulence = turbulence; }
    float GetWindPulseMagnitude() const { return m_WindPulseMagnitude; }
    void SetWindPulseMagnitude(float magnitude) { m_WindPulseMagnitude = magnitude; }
    float GetWindPulseFrequency() const { return m_WindPulseFrequency; }
    void SetWindPulseFrequency(float frequency) { m_WindPulseFrequency = frequency; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    int32_t m_Mode = kDirectional;
    float m_Radius = 20.0f;
    float m_WindMain = 1.0f;
    float m_WindTurbulence = 1.0f;
    float m_WindPulseMagnitude = 0.5f;
    float m_WindPulseFrequency = 0.01f;
    BehaviourListNode m_Node;
};

// The active zones' list head; walk from its successor.
BehaviourListNode& GetWindZoneList();
// The summed wind of every active zone on the box, at the time since the level loaded.
WindForce ComputeWindForce(const AABB& box);

ORVEX_DECLARE_CLASS(WindZone)

} // namespace Orvex
