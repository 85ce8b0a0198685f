// Runtime/Physics2D/Physics2DManager.h
#pragma once
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Physics2D/ColliderPair2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

#include <sparsehash/dense_hash_set>

#include <cstdint>
#include <vector>

namespace Orvex {

class Collider2D;

// The bookkeeping of the live 2D bodies: rings by hierarchy depth, so that write-back reaches
// parents before children without sorting, the bodies that interpolate, and the ignored collider
// pairs. Steps the world once a fixed step and interpolates once a frame.
class Physics2DManager : public IPhysics2D {
public:
    static constexpr int32_t kDepthRingCount = 64;

    Physics2DManager();
    ~Physics2DManager() override;

    void Step();
    void Interpolate();

    void AddRigidbody(Rigidbody2D& body);
    void RemoveRigidbody(Rigidbody2D& body);

    bool IsCollisionIgnored(Collider2D* a, Collider2D* b) const;
    void ForgetIgnoredCollisions(const Collider2D* collider);

    // Switches the colliders' transform-changed handlers by their classes' bits; off while the
    // module writes physics poses, so moved bodies do not rebuild their own colliders.
    void SetColliderTransformMessages(bool on);
    bool GetColliderTransformMessages() const { return m_ColliderTransformMessages; }

private:
    void StorePreviousPoses();
    void WriteBackPoses();
    void WriteBackPose(Rigidbody2D& body);
    void ReportContacts();

    google::dense_hash_set<ColliderPair2D, ColliderPair2DHash> m_IgnoredPairs;
    BodyLink2D m_DepthRings[kDepthRingCount];
    BodyLink2D m_InterpolationList;
    std::vector<int32_t> m_ColliderClasses;
    bool m_ColliderTransformMessages = true;
    bool m_ListsDirty = true;
};

} // namespace Orvex
