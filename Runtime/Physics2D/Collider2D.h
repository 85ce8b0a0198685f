// Runtime/Physics2D/Collider2D.h
#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Meshes/Vector2f.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;

namespace Orvex {

class PhysicsMaterial2D;
class Rigidbody2D;

// The base of the 2D colliders. A collider turns its kind's shape, given in its own transform's
// space, into fixtures on the body it belongs to: its own or the nearest ancestor's Rigidbody2D,
// else the ground body. Fixtures are never edited: any change of geometry or owner rebuilds them.
class Collider2D : public Behaviour {
public:
    static constexpr int32_t kClassID = 53;

    Collider2D(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~Collider2D() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void Reset() override;
    void Deactivate(int32_t deactivateMode) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // The kind's fixtures, when there are none; the callers destroy the old ones first.
    virtual void CreateFixtures(const Rigidbody2D* exclude) = 0;
    // A set change flag keeps the contacts so that one still touching after a rebuild goes on.
    void DestroyFixtures(bool change);
    // Bit 0 of the flags marks a change to be reported as such.
    void RecreateFixtures(uint32_t changeFlags, const Rigidbody2D* exclude);

    Rigidbody2D* GetAttachedRigidbody() const;
    bool ContainsPoint(const Vector2f& point) const;
    const std::vector<b2Fixture*>& GetFixtures() const { return m_Fixtures; }

    bool GetIsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger) { m_IsTrigger = trigger; }
    PPtr<PhysicsMaterial2D> GetMaterial() const { return m_Material; }
    void SetMaterial(PPtr<PhysicsMaterial2D> material) { m_Material = material; }

    void TransformChanged(uint32_t mask);
    void LayersChanged();

    static void InitializeClass();

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

protected:
    // The body the fixtures go on and the matrix from collider space into that body's space; no body
    // while the 2D world is down.
    void FindBodyAndRelativeMatrix(b2Body*& body, Matrix4x4f& matrix, const Rigidbody2D* exclude) const;
    // One fixture from the definition's shape, or one for each of the shapes when given.
    void AttachFixtures(b2FixtureDef& definition, b2Body& body, const std::vector<b2Shape*>* shapes);
    bool IsActiveInHierarchy() const;
    // The object's renderer or mesh bounds in its local space; false without either.
    bool GetLocalBounds(AABB& bounds) const;

private:
    PPtr<PhysicsMaterial2D> m_Material;
    bool m_IsTrigger = false;
    std::vector<b2Fixture*> m_Fixtures;
};

ORVEX_DECLARE_CLASS(Collider2D)

} // namespace Orvex
