// Runtime/ObjectModel/Transform.h
// Position, rotation and scale of a game object relative to its parent, and the scene hierarchy:
// game objects form trees only through their transforms. World matrices are cached per transform.
#pragma once
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/LazyObjectRef.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

class MessageRecord;
struct MessagePayload;

// What changed; the integer argument of "OnTransformChanged".
enum TransformChangeMask : uint32_t {
    kChangedPosition = 0x1,
    kChangedRotation = 0x2,
    kChangedScale = 0x8,
    kChangedParent = 0x20,
    kChangedLoaded = 0x40,
    kChangedSiblingOrder = 0x80,
    kChangedByAncestor = 0x100,
    // A scale change also moves and turns whatever hangs below it.
    kChangedTRS = kChangedPosition | kChangedRotation | kChangedScale,
};

// A bit set classifying a scale vector or a chain of them.
enum TransformScaleType : uint8_t {
    kScaleNone = 0,
    kScaleUniform = 1,
    kScaleNonUniform = 2,
    kScaleMirrored = 4,
};

// Of one scale vector, with the tolerance 1e-4; a uniform negative scale is non-uniform and mirrored.
uint8_t ClassifyScale(const Vector3f& scale);

class Transform : public Component {
public:
    static constexpr int32_t kClassID = 4;
    // The most ancestors a transform has. Real scenes nest a few hundred levels at most. The
    // consistency check cuts a loaded chain at this depth, which keeps every walk over a loaded file
    // linear in its size times this bound (a transform's after-load step walks all below it); walks
    // up the parent chain stop here too, so a cycle not yet cut ends them.
    static constexpr int32_t kMaxHierarchyDepth = 1 << 10;

    enum SetParentOption : uint32_t {
        kKeepWorldTransform = 0x1,
        kSkipParentNotifications = 0x8,
    };

    // The renderers' view of the world matrix (CalculateWorldMatrixSplitScale).
    struct SplitWorldMatrix {
        Matrix4x4f world;
        Matrix4x4f scale;
        float uniformScale;
        uint8_t scaleType;
    };

    Transform(MemLabelId label, ObjectCreationMode mode);

    void OnLoaded(int32_t awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    uint32_t GetMessageInterest() override;
    void MessageInterestChanged(uint32_t mask) override;

    // Defined for the four passes of the serializer.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Local state.
    const Vector3f& GetLocalPosition() const { return m_LocalPosition; }
    const Quaternionf& GetLocalRotation() const { return m_LocalRotation; }
    const Vector3f& GetLocalScale() const { return m_LocalScale; }
    uint8_t GetLocalScaleType() const { return m_LocalScaleType; }
    bool HasChanged() const { return m_HasChanged != 0; }
    void SetHasChanged(bool changed);
    // Advances whenever the changed flag is set on this transform, one above it or one below it, and
    // when a child leaves it: whoever watches a subtree's flags compares one count rather than
    // reading every flag.
    uint32_t GetHierarchyChangeCount() const { return m_HierarchyChangeCount; }
    bool HasCachedWorldMatrix() const { return m_HasCachedWorldMatrix != 0; }
    uint8_t GetPendingChangeMask() const { return m_PendingChangeMask; }

    void SetLocalPosition(const Vector3f& position);
    void SetLocalRotation(const Quaternionf& rotation);
    void SetLocalScale(const Vector3f& scale);
    void SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    void SetLocalEulerAngles(const Vector3f& degrees);
    Vector3f GetLocalEulerAngles() const;
    void RecalculateScaleType();
    // A clone's local values taken straight from its source, as an in-memory copy's write and read
    // would give them.
    void CopyClonedLocalValues(const Transform& source);

    // For code that writes many transforms in a row: values change only when they really differ,
    // and nothing is invalidated or announced until SendPendingTransformChanged.
    void SetLocalPositionDeferred(const Vector3f& position);
    void SetLocalRotationDeferred(const Quaternionf& rotation);
    void SetLocalScaleDeferred(const Vector3f& scale);
    void SendPendingTransformChanged();
    // The same marks, without comparing: for writers that store every value they are given.
    void StoreLocalPositionPending(const Vector3f& position);
    void StoreLocalRotationPending(const Quaternionf& rotation);
    void StoreLocalScalePending(const Vector3f& scale);

    // Notification. The walks down visit the subtree parent first, children in list order.
    void SendTransformChanged(uint32_t mask);
    void MarkHierarchyChanged();
    void SendBeforeParentChanged();
    void BroadcastMessageToHierarchy(const MessageRecord& message, const MessagePayload& payload);

    // Hierarchy.
    Transform* GetParent() const { return m_Father.Get(); }
    size_t GetChildrenCount() const { return m_Children.size(); }
    Transform* GetChild(size_t index) const { return m_Children[index].Get(); }
    // False when refused: a game object is being destroyed, a game object involved is changing its
    // activation (logged), or the parent would make a cycle (or its chain cannot be followed to a root).
    bool SetParent(Transform* parent, uint32_t options = kKeepWorldTransform);
    // Links a fresh copy, without a parent yet, as the last child of its parent's copy while a
    // hierarchy is cloned: nothing is told or recomputed, as each copy's loading marks its
    // hierarchy changed once every copy has its data.
    void AdoptClonedChild(Transform& child);
    // Room for this many children, so that adopting a clone's children grows the list once.
    void ReserveClonedChildren(size_t count) { m_Children.reserve(count); }
    // What a derived transform keeps across a re-parenting that keeps the world placement: taken
    // before the links change, given back once the world position and rotation are restored and
    // before the change is announced. Plain transforms keep nothing.
    struct ReparentState {
        Vector3f worldPosition;
        Rectf rect;
    };
    virtual void BeforeReparenting(ReparentState& /*state*/) {}
    virtual void AfterReparenting(const ReparentState& /*state*/) {}
    void RemoveFromParent(bool notify);
    void SetAsFirstSibling();
    void RemoveChild(Transform* child);
    // GetChildrenCount() when the child is not listed.
    size_t FindChildSlot(const Transform* child) const;
    bool IsChildOf(const Transform* other) const;
    int32_t GetHierarchyDepth() const;
    // By a path of child names ("a/b", "../c"); a path starting with "/" searches the scene.
    Transform* Find(const char* path);

    // World values, walked up from the local values on every call.
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    uint8_t GetPositionRotationAndScaleType(Vector3f& position, Quaternionf& rotation) const;
    Matrix3x3f GetWorldRotationAndScale() const;
    Matrix3x3f GetWorldScaleMatrix3x3() const;
    Vector3f GetWorldScaleLossy() const;
    Vector3f TransformPoint(const Vector3f& point) const;
    Vector3f InverseTransformPoint(const Vector3f& point) const;
    Vector3f TransformDirection(const Vector3f& direction) const;
    Vector3f InverseTransformDirection(const Vector3f& direction) const;

    // World setters; the ones without notification leave the announcement to the caller.
    void SetPosition(const Vector3f& position);
    void SetPositionWithoutNotification(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void SetRotationUnnormalized(const Quaternionf& rotation);
    void SetRotationWithoutNotification(const Quaternionf& rotation);
    void SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation);
    void SetPositionAndRotationWithoutNotification(const Vector3f& position, const Quaternionf& rotation);
    void SetLocalScaleFromWorldMatrix(const Matrix3x3f& rotationAndScale);
    void RotateAround(const Vector3f& worldAxis, float angle);
    void PlaceLocalPointAt(const Vector3f& worldTarget, const Vector3f& localPoint);
    Vector3f CalculatePositionPlacingLocalPointAt(const Vector3f& worldTarget,
                                                  const Vector3f& localPoint) const;

    // Matrices. CalculateWorldMatrix answers the combined scale type as well.
    Matrix4x4f CalculateWorldMatrix(uint8_t* scaleType = nullptr);
    Matrix4x4f GetLocalToWorldMatrix() { return CalculateWorldMatrix(); }
    Matrix4x4f GetWorldToLocalMatrix() const;
    Matrix4x4f GetLocalToWorldMatrixNoScale() const;
    Matrix4x4f GetWorldToLocalMatrixNoScale() const;
    Matrix4x4f GetWorldScaleMatrix(uint8_t* scaleType = nullptr);
    SplitWorldMatrix CalculateWorldMatrixSplitScale() const;
    // T·R·S, or T·R when the scale is classified none.
    Matrix4x4f CalculateLocalMatrix() const;
    // The type of this transform and its ancestors from an OR of theirs: the mirror bit by parity.
    uint8_t FinishScaleType(uint8_t combined) const;

private:
    friend void MergeTransformInto(Transform& from, Transform& into, bool copyLocalValues);

    // At most this many stale transforms are rebuilt by one world-matrix query.
    static constexpr int kMaxCachedChain = 31;

    // The raw OR of the chain's types; caches only this transform.
    Matrix4x4f CalculateWorldMatrixUncached(uint8_t& rawType);
    void StoreWorldMatrix(const Matrix4x4f& matrix, uint8_t combinedType);
    // This transform's part of SendTransformChanged; answers the mask its children receive.
    uint32_t AnnounceChange(uint32_t mask);
    // Advances the hierarchy change count of this transform and every one above it.
    void CountChangeUpward();
    void SendChangedMessages(uint32_t ownMask);
    // This transform or the ancestor that is target; null when the chain reaches its root without it;
    // the last transform reached when the walk stops at kMaxHierarchyDepth.
    const Transform* FindInParentChain(const Transform* target) const;
    void EraseFromParentList(Transform* parent);
    void RepairNonFiniteLocalValues();
    enum class ParentChain { kRooted, kCyclic, kTooDeep };
    ParentChain CheckParentChain() const;
    void RepairChildList();
    Transform* FindInChildren(const char* name, size_t nameLength, const char* rest);
    template <class TransferFunction>
    void TransferChildren(TransferFunction& transfer);
    void ReadChildrenFromResourceImage(BinaryTransferReader& transfer);

    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    Matrix4x4f m_CachedWorldMatrix{};
    uint8_t m_CachedTransformType = 0;
    uint8_t m_HasCachedWorldMatrix = 0;
    uint8_t m_HasChanged = 0;
    uint8_t m_PendingChangeMask = kChangedTRS;
    uint8_t m_LocalScaleType = 0;
    uint8_t m_WantsTransformChanged = 0;
    uint32_t m_HierarchyChangeCount = 0;
    DynamicArray<LazyObjectRef<Transform>> m_Children{kMemDynamicArray};
    LazyObjectRef<Transform> m_Father;
};

// The transform of an active game object found by path: a leading "/" accepts only roots as the
// first component; otherwise any active object of that name may start the path.
Transform* FindTransformByScenePath(const char* path);

ORVEX_DECLARE_CLASS(Transform)

} // namespace Orvex
