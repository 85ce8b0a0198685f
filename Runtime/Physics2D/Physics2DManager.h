// Runtime/Physics2D/Physics2DManager.h
#pragma once
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Meshes/Vector2f.h"
#include "Runtime/Physics2D/ColliderPair2D.h"
#include "Runtime/Physics2D/RaycastHit2DRecord.h"
#include "Runtime/Physics2D/SensorOverlaps2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

#include <sparsehash/dense_hash_set>

#include <cstdint>
#include <vector>

namespace Orvex {

class Collider2D;
struct Ray;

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
    // A collider going away leaves the sensor pairs it was in unreported.
    void ForgetSensorOverlaps(const Collider2D* collider);

    // Switches the colliders' transform-changed handlers by their classes' bits; off while the
    // module writes physics poses, so moved bodies do not rebuild their own colliders.
    void SetColliderTransformMessages(bool on);
    bool GetColliderTransformMessages() const { return m_ColliderTransformMessages; }

    // The queries. Hits come sorted along the ray; an infinite distance casts 100000 units and
    // gives fractions in world units. The capacity-taking forms write at most that many hits.
    int LinecastAll(const Vector2f& start, const Vector2f& end, int32_t layerMask, float minDepth, float maxDepth,
                    std::vector<RaycastHit2DRecord>& results) const;
    int Raycast(const Vector2f& origin, const Vector2f& direction, float distance, int32_t layerMask,
                float minDepth, float maxDepth, RaycastHit2DRecord* hits, int capacity) const;
    int RaycastAll(const Vector2f& origin, const Vector2f& direction, float distance, int32_t layerMask,
                   float minDepth, float maxDepth, std::vector<RaycastHit2DRecord>& results) const;
    // A 3D ray against the colliders, each at its transform's depth.
    int GetRayIntersection(const Ray& ray, float distance, int32_t layerMask, RaycastHit2DRecord* hits,
                           int capacity) const;
    int GetRayIntersectionAll(const Ray& ray, float distance, int32_t layerMask,
                              std::vector<RaycastHit2DRecord>& results) const;
    int OverlapPointAll(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth,
                        std::vector<Collider2D*>& results) const;

private:
    void StorePreviousPoses();
    void WriteBackPoses();
    void WriteBackPose(Rigidbody2D& body);
    void ReportContacts();

    google::dense_hash_set<ColliderPair2D, ColliderPair2DHash> m_IgnoredPairs;
    BodyLink2D m_DepthRings[kDepthRingCount];
    BodyLink2D m_InterpolationList;
    std::vector<int32_t> m_ColliderClasses;
    SensorOverlaps2D m_SensorOverlaps;
    bool m_ColliderTransformMessages = true;
    bool m_ListsDirty = true;
};

} // namespace Orvex
