/*
 * Holds a transform's local position, rotation and scale and derives world values, matrices and
 * scale types by walking its ancestors. A notifying change runs down the subtree through
 * SendTransformChanged, which clears cached world matrices and sends messages, while
 * CountChangeUpward raises the ancestors' change counters. The deferred setters, the setters
 * without notification and reading from storage skip this, so an announcement has to follow them.
 * A link is held twice, as the child's father and in the parent's list; SetParent changes both,
 * and CheckConsistency repairs them after a read.
 */
#include "Runtime/ObjectModel/Transform.h"

#include "Runtime/Core/Math/VectorUnitKernels.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageRecord.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/TransformAncestors.h"
#include "Runtime/ObjectModel/TransformWalk.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <type_traits>

namespace Orvex {

namespace {

// Scale factors closer than this count as equal, or as 1.
constexpr float kScaleTolerance = 1e-4f;
constexpr float kMinRotationLength = 1e-5f;
constexpr float kMinScaleForInverse = 1e-5f;
// Compared with squared lengths: the difference that counts as no change is 1e-5.
constexpr float kDeferredSqrTolerance = 1e-10f;
// One unit above the float nearest to π/180 and one below the float nearest to 180/π.
const float kDegreesToRadians = std::bit_cast<float>(0x3C8EFA36u);
const float kRadiansToDegrees = std::bit_cast<float>(0x42652EE0u);
constexpr int kMaxFindDepth = 2000;

constexpr uint32_t kLocalValueMetaFlags = 0x800;
// Not passed with the field like the flag above, but added to the type tree node itself.
constexpr uint32_t kLocalValueNodeFlags = 0x200000;
constexpr uint32_t kChildrenMetaFlags = 0x10041;
constexpr uint32_t kFatherMetaFlags = 0x10001;

// Nested Find calls, process-wide: the hierarchy is main-thread data.
int s_FindDepth = 0;

// A quaternion that is too short, such as (0, 0, 0, 0), has no usable direction and becomes the
// identity. NaN passes the length test and stays NaN, so non-finite components must be removed
// beforehand.
Quaternionf NormalizeRotation(const Quaternionf& q) {
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length < kMinRotationLength)
        return Quaternionf::identity;
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

// Expects a rotation of unit length. Callers pass the conjugate to rotate backwards, which is the
// inverse only for unit quaternions.
Vector3f RotateVector(const Quaternionf& q, const Vector3f& v) {
    Matrix3x3f rotation;
    QuaternionToMatrix3x3(q, rotation);
    return rotation.MultiplyVector3(v);
}

// Gives 0 instead of a huge or infinite factor: 0.5 becomes 2, but 0 and 1e-5 become 0. An axis
// that was flattened stays flat in the inverse.
float SafeReciprocal(float value) {
    return std::fabs(value) <= kMinScaleForInverse ? 0.0f : 1.0f / value;
}

Vector3f SafeReciprocal(const Vector3f& v) {
    return {SafeReciprocal(v.x), SafeReciprocal(v.y), SafeReciprocal(v.z)};
}

// The chain rule: non-uniform wins over uniform; the mirror bit is the parity of mirrored scales.
uint8_t CombineScaleTypes(uint8_t accumulated, uint8_t type) {
    // Two scales that are both non-uniform and mirrored give non-uniform without the mirror bit:
    // the first part keeps all other bits, the second keeps the mirror bit only when exactly one
    // side has it. The uniform and non-uniform bits may both be set afterwards;
    // DropUniformUnderNonUniform settles that at the end of a walk.
    return static_cast<uint8_t>(((accumulated | type) & ~kScaleMirrored) ^
                                ((accumulated ^ type) & kScaleMirrored));
}

uint8_t DropUniformUnderNonUniform(uint8_t type) {
    return (type & kScaleNonUniform) != 0 ? static_cast<uint8_t>(type & ~kScaleUniform) : type;
}

Matrix3x3f RotationAndScale(const Quaternionf& q, const Vector3f& s) {
    Matrix3x3f m;
    QuaternionToMatrix3x3(q, m);
    // Scaling the columns gives rotation times scale, so the scale acts on a vector first.
    for (int row = 0; row < 3; ++row) {
        m.Get(row, 0) *= s.x;
        m.Get(row, 1) *= s.y;
        m.Get(row, 2) *= s.z;
    }
    return m;
}

Matrix4x4f Multiply(const Matrix4x4f& a, const Matrix4x4f& b) {
    Matrix4x4f out;
    MultiplyMatrices4x4(a, b, out);
    return out;
}

// Both residual-scale matrices: what is left of a world matrix once world position and rotation
// are taken out, without translation.
Matrix4x4f ResidualScale(const Vector3f& position, const Quaternionf& rotation, const Matrix4x4f& world) {
    Matrix4x4f inverse;
    inverse.SetTRInverse(position, rotation);
    Matrix4x4f residual = Multiply(inverse, world);
    // World translation and position should cancel. Clearing the rest removes rounding errors and
    // the small offset from near-unit scales, which the matrices drop but the position walk
    // applies.
    residual.m_Data[12] = residual.m_Data[13] = residual.m_Data[14] = 0.0f;
    return residual;
}

// Infinities and NaNs are the floats whose exponent bits are all set. Testing the bits does not
// depend on how the compiler treats floating-point comparisons.
bool IsFiniteBits(float value) {
    constexpr uint32_t kExponentBits = 0x7F800000u;
    return (std::bit_cast<uint32_t>(value) & kExponentBits) != kExponentBits;
}

void ZeroIfNonFinite(float& value) {
    if (!IsFiniteBits(value))
        value = 0.0f;
}

// Null in three cases: no transform, no game object, or an inactive one.
GameObject* ActiveOwner(Transform* transform) {
    GameObject* gameObject = transform != nullptr ? transform->GetGameObject() : nullptr;
    return gameObject != nullptr && gameObject->IsActive() ? gameObject : nullptr;
}

// Calls step on the root of the transform's chain first and then on each transform down to it: the
// order of the world-to-local computations. The chain is gathered first, in place when shallow.
template <class Step>
void WalkChainFromRoot(const Transform& transform, Step&& step) {
    constexpr size_t kInlineLinks = 32;
    const Transform* inlineLinks[kInlineLinks];
    DynamicArray<const Transform*> chain(kMemTempAlloc);
    // The array starts on the stack buffer with length 0, so a chain of up to 32 transforms, this
    // one included, fits without an allocation.
    chain.assign_external(inlineLinks, inlineLinks + kInlineLinks);
    chain.resize_uninitialized(0);
    chain.push_back(&transform);
    for (const Transform* ancestor : TransformAncestors(transform)) {
        if (!chain.push_back(ancestor))
            break;
    }
    // Gathered from the transform upwards, so counting down visits the topmost entry first and the
    // transform itself last.
    for (size_t i = chain.size(); i-- > 0;)
        step(*chain[i]);
}

} // namespace

// (2, 2, 2) is uniform, (1, 1, 1.00005) none and (1, 2, 1) non-uniform. Mirroring shows in the
// sign of the product: (-1, 1, 1) is mirrored, (-1, -1, 1) is not because two flips make a
// rotation.
uint8_t ClassifyScale(const Vector3f& s) {
    const bool uniform = std::fabs(s.x - s.y) < kScaleTolerance && std::fabs(s.y - s.z) < kScaleTolerance;
    if (uniform) {
        if (std::fabs(s.x - 1.0f) < kScaleTolerance)
            return kScaleNone;
        if (s.x >= 0.0f)
            return kScaleUniform;
        // Equal negative factors such as (-1, -1, -1) mirror, so they are classed as non-uniform;
        // the mirror bit is given only together with that one.
        return kScaleNonUniform | kScaleMirrored;
    }
    return s.x * s.y * s.z < 0.0f ? kScaleNonUniform | kScaleMirrored : kScaleNonUniform;
}

Transform::Transform(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

// ---------------------------------------------------------------------------------------------
// Virtual slots

void Transform::OnLoaded(int32_t awakeMode) {
    Component::OnLoaded(awakeMode);
    MarkHierarchyChanged();
    // With bit 0 of the mode set the load stays silent; the matrices below have been cleared all
    // the same.
    if ((awakeMode & 0x1) == 0) {
        RecalculateScaleType();
        SendTransformChanged(kChangedLoaded | kChangedTRS);
    }
}

void Transform::Reset() {
    m_LocalRotation = Quaternionf::identity;
    m_LocalPosition = Vector3f(0.0f, 0.0f, 0.0f);
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    RecalculateScaleType();
    // Done by hand because the announcement below is skipped for a transform without a game
    // object.
    m_HasCachedWorldMatrix = 0;
    m_HasChanged = 1;
    CountChangeUpward();
    if (GetGameObject() != nullptr)
        SendTransformChanged(kChangedTRS);
}

// Together with MessageInterestChanged this keeps m_WantsTransformChanged up to date, which lets
// SendChangedMessages skip transforms whose game object has no handler for the message.
uint32_t Transform::GetMessageInterest() {
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->WillHandleMessage(kOnTransformChanged)
               ? static_cast<uint32_t>(kInterestTransformChanged)
               : 0u;
}

void Transform::MessageInterestChanged(uint32_t mask) {
    m_WantsTransformChanged = (mask & kInterestTransformChanged) != 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Local state

void Transform::RecalculateScaleType() {
    m_LocalScaleType = ClassifyScale(m_LocalScale);
}

// Copies values only. Links, pending changes and the cached matrix stay as they are, and nothing
// is announced.
void Transform::CopyClonedLocalValues(const Transform& source) {
    m_LocalRotation = source.m_LocalRotation;
    m_LocalPosition = source.m_LocalPosition;
    m_LocalScale = source.m_LocalScale;
    RecalculateScaleType();
}

void Transform::SetLocalPosition(const Vector3f& position) {
    m_LocalPosition = position;
    SendTransformChanged(kChangedPosition);
}

void Transform::SetLocalRotation(const Quaternionf& rotation) {
    m_LocalRotation = NormalizeRotation(rotation);
    SendTransformChanged(kChangedRotation);
}

void Transform::SetLocalScale(const Vector3f& scale) {
    m_LocalScale = scale;
    // Must come before the announcement: a receiver may ask for a matrix, and CalculateLocalMatrix
    // uses the type to decide whether the scale is applied.
    RecalculateScaleType();
    SendTransformChanged(kChangedTRS);
}

void Transform::SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale) {
    m_LocalRotation = NormalizeRotation(rotation);
    m_LocalPosition = position;
    m_LocalScale = scale;
    RecalculateScaleType();
    SendTransformChanged(kChangedTRS);
}

void Transform::SetLocalEulerAngles(const Vector3f& degrees) {
    SetLocalRotation(EulerToQuaternion(degrees * kDegreesToRadians));
}

Vector3f Transform::GetLocalEulerAngles() const {
    // Normalized first because the deferred and unnormalized setters store a rotation as given.
    return QuaternionToEuler(NormalizeRotation(m_LocalRotation)) * kRadiansToDegrees;
}

void Transform::SetLocalPositionDeferred(const Vector3f& position) {
    // A step of 5e-6 has a squared length of 2.5e-11 and is ignored. The stored value then stays,
    // so later positions are measured from it and slow movement is not lost. The negated
    // comparison lets NaN through to be stored.
    if (!(SqrMagnitude(position - m_LocalPosition) < kDeferredSqrTolerance))
        StoreLocalPositionPending(position);
}

void Transform::SetLocalRotationDeferred(const Quaternionf& rotation) {
    const Quaternionf difference = rotation - m_LocalRotation;
    const Quaternionf sum = rotation + m_LocalRotation;
    // A quaternion and its negative are the same rotation, so a sum near zero means no change just
    // as a difference near zero does.
    if (!(Dot(difference, difference) < kDeferredSqrTolerance || Dot(sum, sum) < kDeferredSqrTolerance))
        StoreLocalRotationPending(rotation);
}

void Transform::SetLocalScaleDeferred(const Vector3f& scale) {
    if (!(SqrMagnitude(scale - m_LocalScale) < kDeferredSqrTolerance))
        StoreLocalScalePending(scale);
}

// Leaves cached world matrices alone, here and in the two functions below. They show the old
// values until SendPendingTransformChanged or another announcement reaches this transform.
void Transform::StoreLocalPositionPending(const Vector3f& position) {
    m_LocalPosition = position;
    m_PendingChangeMask |= kChangedPosition;
}

void Transform::StoreLocalRotationPending(const Quaternionf& rotation) {
    m_LocalRotation = rotation;
    m_PendingChangeMask |= kChangedRotation;
    // Under a mirrored chain a rotation changes the handedness the renderers see.
    if ((m_CachedTransformType & kScaleMirrored) != 0)
        m_PendingChangeMask |= kChangedScale;
}

void Transform::StoreLocalScalePending(const Vector3f& scale) {
    m_LocalScale = scale;
    m_PendingChangeMask |= kChangedScale;
    // Unlike the announcement this cannot wait: the type has to match the stored scale whenever a
    // matrix is built.
    RecalculateScaleType();
}

void Transform::SendPendingTransformChanged() {
    // Returning true goes on to the children, false leaves the branch. Leaving it loses nothing,
    // because AnnounceChange collects the pending mask of each transform that the announcement
    // visits.
    WalkTransformsDown(*this, [](Transform& transform) {
        if (transform.m_PendingChangeMask == 0)
            return true;
        // The announcement reaches the whole subtree.
        transform.SendTransformChanged(transform.m_PendingChangeMask);
        return false;
    });
}

// ---------------------------------------------------------------------------------------------
// Notification

void Transform::SendTransformChanged(uint32_t mask) {
    CountChangeUpward();
    // Each transform turns the mask it receives into the one for its children. A rotation at the
    // top arrives one level down as rotation, position and changed-by-ancestor.
    WalkTransformsDown(*this, mask, [](Transform& transform, uint32_t received, uint32_t& forChildren) {
        forChildren = transform.AnnounceChange(received);
        return true;
    });
}

uint32_t Transform::AnnounceChange(uint32_t mask) {
    const uint32_t pending = m_PendingChangeMask;
    // State is settled before any message goes out. A receiver that asks for this transform's
    // matrix gets a new one, and a deferred change made by a receiver sets a fresh pending mask
    // that is not wiped here.
    m_PendingChangeMask = 0;
    m_HasCachedWorldMatrix = 0;
    m_HasChanged = 1;
    ++m_HierarchyChangeCount;
    const uint32_t combined = pending | mask;
    // A transform that changed itself as well is not told the change came from above only.
    SendChangedMessages(pending != 0 ? combined & ~kChangedByAncestor : combined);
    // A child's world position depends on the rotation and scale above it, so position is added
    // whatever changed. This transform's own pending bits go down as well.
    return combined | kChangedByAncestor | kChangedPosition;
}

void Transform::SendChangedMessages(uint32_t ownMask) {
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return;
    if (m_WantsTransformChanged != 0)
        gameObject->SendMessage(kOnTransformChanged, MessagePayload::Int(static_cast<int32_t>(ownMask)));
    if ((ownMask & (kChangedParent | kChangedSiblingOrder)) != 0) {
        // The top of the moved subtree re-evaluates everything below it: an object below whose
        // state is known has its ancestors' known too, so the top's walk reaches it.
        if ((ownMask & kChangedByAncestor) == 0)
            gameObject->ReevaluateActivation();
        gameObject->SendMessage(kOnTransformParentChanged, MessagePayload());
    }
}

// The same bookkeeping as an announcement, but without messages. Pending masks stay set, so
// deferred changes are still announced later.
void Transform::MarkHierarchyChanged() {
    CountChangeUpward();
    WalkTransformsDown(*this, [](Transform& transform) {
        transform.m_HasCachedWorldMatrix = 0;
        transform.m_HasChanged = 1;
        ++transform.m_HierarchyChangeCount;
        return true;
    });
}

void Transform::SetHasChanged(bool changed) {
    m_HasChanged = changed ? 1 : 0;
    if (changed)
        CountChangeUpward();
}

// Lets a change inside a subtree be noticed at its top by comparing one counter. The walks down
// count the starting transform again, so one change can add more than 1; only a difference
// matters, not its size.
void Transform::CountChangeUpward() {
    ++m_HierarchyChangeCount;
    for (Transform* ancestor : TransformAncestors(*this))
        ++ancestor->m_HierarchyChangeCount;
}

void Transform::SendBeforeParentChanged() {
    BroadcastMessageToHierarchy(kOnBeforeTransformParentChanged, MessagePayload());
}

void Transform::BroadcastMessageToHierarchy(const MessageRecord& message, const MessagePayload& payload) {
    // Children added by a receiver are visited too.
    WalkTransformsDown(*this, [&message, &payload](Transform& transform) {
        // A transform without a game object gets no message, but its children are still visited.
        if (GameObject* gameObject = transform.GetGameObject())
            gameObject->SendMessage(message, payload);
        return true;
    });
}

// ---------------------------------------------------------------------------------------------
// Hierarchy

bool Transform::SetParent(Transform* parent, uint32_t options) {
    // The refusals come before the first message or change, so false means that the hierarchy is
    // as it was. Null for parent makes the transform a root.
    GameObject* gameObject = GetGameObject();
    GameObject* parentObject = parent != nullptr ? parent->GetGameObject() : nullptr;
    if ((gameObject != nullptr && gameObject->IsBeingDestroyed()) ||
        (parentObject != nullptr && parentObject->IsBeingDestroyed()))
        return false;
    Transform* oldParent = GetParent();
    GameObject* oldParentObject = oldParent != nullptr ? oldParent->GetGameObject() : nullptr;
    if ((oldParentObject != nullptr && oldParentObject->IsChangingActivation()) ||
        (parentObject != nullptr && parentObject->IsChangingActivation())) {
        ReportLogMessage("Cannot change GameObject hierarchy while activating or deactivating the parent.", 0,
                         "", 0, kLogError, GetInstanceID(), 0);
        return false;
    }
    // Non-null if the new parent is this transform or lies below it, which would close a loop. It
    // is also non-null if the parent's chain was not followed to a root, so such a parent is
    // refused too.
    if (parent != nullptr && parent->FindInParentChain(this) != nullptr)
        return false;

    const bool notify = (options & kSkipParentNotifications) == 0;
    if (notify)
        SendBeforeParentChanged();
    // World values are taken while the old links still stand; after the change the same calls
    // would go through the new parent.
    Vector3f worldPosition;
    Quaternionf worldRotation;
    GetPositionAndRotation(worldPosition, worldRotation);
    const Matrix3x3f worldRotationAndScale = GetWorldRotationAndScale();
    ReparentState kept;
    BeforeReparenting(kept);

    // The old link is removed before the new one is added. Setting the same parent again therefore
    // moves this transform to the end of the list instead of listing it twice.
    if (oldParent != nullptr) {
        EraseFromParentList(oldParent);
        oldParent->CountChangeUpward();
    }
    if (parent != nullptr)
        parent->m_Children.push_back(LazyObjectRef<Transform>(this));
    m_Father = parent;

    // Without notifications kKeepWorldTransform has no effect either: the local values stay and
    // the world values follow the new parent.
    if (notify) {
        if ((options & kKeepWorldTransform) != 0) {
            // Position and rotation come before the scale, because the scale is measured in the
            // frame that the new parent and the new local rotation make.
            SetPositionAndRotationWithoutNotification(worldPosition, worldRotation);
            SetLocalScaleFromWorldMatrix(worldRotationAndScale);
            AfterReparenting(kept);
            SendTransformChanged(kChangedParent);
        } else {
            // The local values now apply under another parent, so the world position, rotation and
            // scale are announced as changed too.
            SendTransformChanged(kChangedParent | kChangedTRS);
        }
        if (oldParentObject != nullptr)
            oldParentObject->SendMessage(kOnTransformChildrenChanged, MessagePayload());
        if (parentObject != nullptr)
            parentObject->SendMessage(kOnTransformChildrenChanged, MessagePayload());
    }
    // Needed for the silent path, where nothing so far has cleared the cached matrices of this
    // subtree.
    MarkHierarchyChanged();
    return true;
}

// Links both ends without checks, messages or clearing of caches. The child must not be in another
// parent's list, since it is not removed from there.
void Transform::AdoptClonedChild(Transform& child) {
    m_Children.push_back(LazyObjectRef<Transform>(&child));
    child.m_Father = this;
}

void Transform::EraseFromParentList(Transform* parent) {
    DynamicArray<LazyObjectRef<Transform>>& siblings = parent->m_Children;
    // Usually the last child leaves: the end is tested before the list is searched.
    if (!siblings.empty() && siblings.back().Get() == this) {
        siblings.erase(&siblings.back());
        return;
    }
    parent->RemoveChild(this);
}

void Transform::RemoveFromParent(bool notify) {
    Transform* parent = GetParent();
    if (parent == nullptr)
        return;
    const bool tell = notify && GetGameObject() != nullptr;
    if (tell)
        SendBeforeParentChanged();
    EraseFromParentList(parent);
    parent->CountChangeUpward();
    if (!tell)
        return;
    SendTransformChanged(kChangedParent);
    if (GameObject* parentObject = parent->GetGameObject())
        parentObject->SendMessage(kOnTransformChildrenChanged, MessagePayload());
}

void Transform::SetAsFirstSibling() {
    Transform* parent = GetParent();
    if (parent == nullptr || parent->m_Children.size() < 2 || parent->GetChild(0) == this)
        return;
    const size_t slot = parent->FindChildSlot(this);
    if (slot == parent->m_Children.size())
        return;
    DynamicArray<LazyObjectRef<Transform>>& siblings = parent->m_Children;
    // Shifts the entries ahead of this one by a slot, over its own: with x, y, this, z the slot is
    // 2, x and y move to 1 and 2, and this goes to 0. The references are moved as plain bytes.
    std::memmove(&siblings[1], &siblings[0], slot * sizeof(siblings[0]));
    siblings[0] = this;
    SendTransformChanged(kChangedSiblingOrder);
}

void Transform::RemoveChild(Transform* child) {
    const size_t slot = FindChildSlot(child);
    if (slot != m_Children.size())
        m_Children.erase(&m_Children[slot]);
}

// Answers the list's size when the child is not there. Do not pass null: an entry that cannot be
// resolved gives null as well and would match.
size_t Transform::FindChildSlot(const Transform* child) const {
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (GetChild(i) == child)
            return i;
    return m_Children.size();
}

// A transform counts as a child of itself. Comparing with other matters because FindInParentChain
// can also answer a different transform when its walk ends early.
bool Transform::IsChildOf(const Transform* other) const {
    return other != nullptr && FindInParentChain(other) == other;
}

const Transform* Transform::FindInParentChain(const Transform* target) const {
    if (this == target)
        return this;
    const Transform* last = this;
    for (const Transform* ancestor : TransformAncestors(*this)) {
        if (ancestor == target)
            return ancestor;
        last = ancestor;
    }
    // The walk has ended without finding the target. If the last transform still has a parent, the
    // walk stopped before a root and nothing is proven, so that transform is returned in place of
    // null.
    return last->GetParent() == nullptr ? nullptr : last;
}

int32_t Transform::GetHierarchyDepth() const {
    int32_t depth = 0;
    for ([[maybe_unused]] const Transform* ancestor : TransformAncestors(*this))
        ++depth;
    return depth;
}

// ---------------------------------------------------------------------------------------------
// Search

Transform* Transform::Find(const char* path) {
    // Find calls itself for each path segment. The guard's destructor undoes the count on every
    // return, and beyond 2000 nested calls the search answers null instead of using up the stack.
    struct DepthGuard {
        DepthGuard() { ++s_FindDepth; }
        ~DepthGuard() { --s_FindDepth; }
    } guard;
    if (s_FindDepth > kMaxFindDepth)
        return nullptr;
    // Also reached by a trailing slash: "arm/" finds the child arm and then searches it for the
    // empty rest.
    if (path[0] == '\0')
        return this;
    // The third character is tested so that a child whose name merely begins with two dots is
    // still found by name.
    if (path[0] == '.' && path[1] == '.' && (path[2] == '\0' || path[2] == '/')) {
        Transform* parent = GetParent();
        if (path[2] == '\0' || parent == nullptr)
            return parent;
        return parent->Find(path + 3);
    }
    if (path[0] == '/')
        return FindTransformByScenePath(path);
    const char* slash = std::strchr(path, '/');
    // For "arm/hand" the name has length 3 and the rest is "hand"; for "arm" the rest is null,
    // which ends the search at that child.
    const size_t length = slash != nullptr ? static_cast<size_t>(slash - path) : std::strlen(path);
    return FindInChildren(path, length, slash != nullptr ? slash + 1 : nullptr);
}

Transform* Transform::FindInChildren(const char* name, size_t nameLength, const char* rest) {
    for (size_t i = 0; i < m_Children.size(); ++i) {
        Transform* child = GetChild(i);
        GameObject* gameObject = child != nullptr ? child->GetGameObject() : nullptr;
        if (gameObject == nullptr)
            continue;
        const char* childName = gameObject->GetName();
        // The segment ends at a slash and not at a zero byte, so the lengths are compared first
        // and then just that many bytes.
        if (std::strlen(childName) != nameLength || std::memcmp(childName, name, nameLength) != 0)
            continue;
        if (rest == nullptr)
            return child;
        // Of two siblings with the same name the second is searched when the first fails.
        if (Transform* found = child->Find(rest))
            return found;
    }
    return nullptr;
}

Transform* FindTransformByScenePath(const char* path) {
    const bool rooted = path[0] == '/';
    if (rooted)
        ++path;
    ActiveGameObjectLists* lists = GetActiveGameObjectLists();
    if (path[0] == '\0' || lists == nullptr)
        return nullptr;
    // Tagged objects are searched before untagged ones. Each list is a ring that ends when the
    // walk is back at its head.
    ActiveGameObjectLists::Node* heads[] = {&lists->GetTaggedHead(), &lists->GetUntaggedHead()};
    for (ActiveGameObjectLists::Node* head : heads) {
        for (ActiveGameObjectLists::Node* node = head->next; node != head; node = node->next) {
            GameObject* candidate = node->owner;
            // A name may hold a "/" itself: it matches when the text begins with it and goes on
            // with a "/" or ends there.
            const char* name = candidate->GetName();
            const size_t length = std::strlen(name);
            if (std::strncmp(name, path, length) != 0 || (path[length] != '\0' && path[length] != '/'))
                continue;
            Transform* transform = candidate->GetTransformComponent();
            // A leading slash accepts only roots as the first name; without it the path may begin
            // at an object of any depth.
            if (transform == nullptr || (rooted && transform->GetParent() != nullptr))
                continue;
            // With a root named "a/b", the path "/a/b/c" matches three characters and leaves "c"
            // to search below it.
            const char* rest = path[length] == '/' ? path + length + 1 : path + length;
            if (rest[0] == '\0') {
                if (candidate->IsActive())
                    return transform;
                continue;
            }
            Transform* found = transform->Find(rest);
            // An inactive result does not end the search; a later object of the same name may
            // still lead to an active one.
            if (ActiveOwner(found) != nullptr)
                return found;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// World values

Vector3f Transform::GetPosition() const {
    // Each ancestor scales the point, rotates it and adds its own position. A child at (1, 0, 0)
    // under a parent at (1, 2, 3), with scale 2 and a quarter turn about z, goes through (2, 0, 0)
    // and (0, 2, 0) to (1, 4, 3). Cached matrices are not used.
    Vector3f p = m_LocalPosition;
    for (const Transform* a : TransformAncestors(*this))
        p = a->m_LocalPosition + RotateVector(a->m_LocalRotation, Scale(a->m_LocalScale, p));
    return p;
}

Quaternionf Transform::GetRotation() const {
    Quaternionf q = m_LocalRotation;
    // The ancestor goes on the left because its rotation is applied after those below it. Scales,
    // mirrored ones included, play no part.
    for (const Transform* a : TransformAncestors(*this))
        q = a->m_LocalRotation * q;
    return q;
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const {
    GetPositionRotationAndScaleType(position, rotation);
}

uint8_t Transform::GetPositionRotationAndScaleType(Vector3f& position, Quaternionf& rotation) const {
    // One walk gathers what GetPosition and GetRotation would each walk for, along with the
    // combined scale type.
    Vector3f p = m_LocalPosition;
    Quaternionf q = m_LocalRotation;
    uint8_t type = m_LocalScaleType;
    for (const Transform* a : TransformAncestors(*this)) {
        p = a->m_LocalPosition + RotateVector(a->m_LocalRotation, Scale(a->m_LocalScale, p));
        q = a->m_LocalRotation * q;
        type = CombineScaleTypes(type, a->m_LocalScaleType);
    }
    position = p;
    rotation = q;
    return DropUniformUnderNonUniform(type);
}

// Under a rotated non-uniform scale the product also contains shear, which cannot be split into
// one rotation and three factors.
Matrix3x3f Transform::GetWorldRotationAndScale() const {
    Matrix3x3f m = RotationAndScale(m_LocalRotation, m_LocalScale);
    for (const Transform* a : TransformAncestors(*this)) {
        Matrix3x3f above = RotationAndScale(a->m_LocalRotation, a->m_LocalScale);
        m = above.MultiplyBy(m);
    }
    return m;
}

// Taking the world rotation off the left leaves the scale as seen along the transform's own axes,
// shear included.
Matrix3x3f Transform::GetWorldScaleMatrix3x3() const {
    Matrix3x3f inverseRotation;
    QuaternionToMatrix3x3(Conjugate(GetRotation()), inverseRotation);
    return inverseRotation.MultiplyBy(GetWorldRotationAndScale());
}

Vector3f Transform::GetWorldScaleLossy() const {
    const Matrix3x3f m = GetWorldScaleMatrix3x3();
    // Only the diagonal is kept. Shear stands in the other elements and is lost.
    return {m.Get(0, 0), m.Get(1, 1), m.Get(2, 2)};
}

Vector3f Transform::TransformPoint(const Vector3f& point) const {
    Vector3f p = m_LocalPosition + RotateVector(m_LocalRotation, Scale(m_LocalScale, point));
    for (const Transform* a : TransformAncestors(*this))
        p = a->m_LocalPosition + RotateVector(a->m_LocalRotation, Scale(a->m_LocalScale, p));
    return p;
}

Vector3f Transform::InverseTransformPoint(const Vector3f& point) const {
    Vector3f p = point;
    // Undoes each level in reverse order, from the root down: subtract the position, rotate back,
    // divide by the scale. Scales within the tolerance of 1 are skipped, and along an axis with
    // scale 0 the result is 0.
    WalkChainFromRoot(*this, [&p](const Transform& t) {
        const Vector3f v = RotateVector(Conjugate(t.m_LocalRotation), p - t.m_LocalPosition);
        p = t.m_LocalScaleType == kScaleNone ? v : Scale(v, SafeReciprocal(t.m_LocalScale));
    });
    return p;
}

// Uses only the rotation, so the vector keeps its length and is not moved.
Vector3f Transform::TransformDirection(const Vector3f& direction) const {
    return RotateVector(GetRotation(), direction);
}

Vector3f Transform::InverseTransformDirection(const Vector3f& direction) const {
    return RotateVector(Conjugate(GetRotation()), direction);
}

// ---------------------------------------------------------------------------------------------
// World setters

void Transform::SetPosition(const Vector3f& position) {
    SetPositionWithoutNotification(position);
    SendTransformChanged(kChangedPosition);
}

void Transform::SetPositionWithoutNotification(const Vector3f& position) {
    const Transform* parent = GetParent();
    // Only the parent's chain matters here. If it flattens an axis, the local value on that axis
    // becomes 0 and the wanted position may not be reached.
    m_LocalPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
}

void Transform::SetRotation(const Quaternionf& rotation) {
    SetRotationWithoutNotification(rotation);
    // The product with the whole chain's conjugate picks up rounding errors; normalizing keeps
    // them from being stored.
    m_LocalRotation = NormalizeRotation(m_LocalRotation);
    SendTransformChanged(kChangedRotation);
}

void Transform::SetRotationUnnormalized(const Quaternionf& rotation) {
    SetRotationWithoutNotification(rotation);
    SendTransformChanged(kChangedRotation);
}

void Transform::SetRotationWithoutNotification(const Quaternionf& rotation) {
    const Transform* parent = GetParent();
    // World rotation is parent times local, so the parent's inverse on the left gives the local
    // one. The conjugate serves as inverse for unit rotations.
    m_LocalRotation = parent != nullptr ? Conjugate(parent->GetRotation()) * rotation : rotation;
}

void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation) {
    SetPositionAndRotationWithoutNotification(position, rotation);
    m_LocalRotation = NormalizeRotation(m_LocalRotation);
    SendTransformChanged(kChangedPosition | kChangedRotation);
}

// Neither announces the change nor clears cached matrices. SetParent uses it halfway through and
// sends one message for everything later.
void Transform::SetPositionAndRotationWithoutNotification(const Vector3f& position,
                                                          const Quaternionf& rotation) {
    SetPositionWithoutNotification(position);
    SetRotationWithoutNotification(rotation);
}

void Transform::SetLocalScaleFromWorldMatrix(const Matrix3x3f& rotationAndScale) {
    // With the own scale set to 1, the product below is the frame in which this scale acts. Its
    // inverse times the wanted matrix gives the scale: 2 above and 4 wanted leave 2. Only the
    // diagonal is used, so the result is exact only if no shear is left.
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    Matrix3x3f inverse = GetWorldRotationAndScale();
    // A singular frame leaves the zero matrix, so the scale becomes zero.
    inverse.Invert();
    const Matrix3x3f b = inverse.MultiplyBy(rotationAndScale);
    m_LocalScale = Vector3f(b.Get(0, 0), b.Get(1, 1), b.Get(2, 2));
    RecalculateScaleType();
}

void Transform::RotateAround(const Vector3f& worldAxis, float angle) {
    // The angle is in radians. The axis is brought into the transform's own space, and so the turn
    // is multiplied on the right of the local rotation.
    const Vector3f axis = InverseTransformDirection(worldAxis);
    const float sqrLength = Dot(axis, axis);
    // The limit applies to the squared length, so an axis shorter than about 0.003 is ignored,
    // without a message.
    if (sqrLength <= 1e-5f)
        return;
    const Vector3f unit = axis / std::sqrt(sqrLength);
    const float s = std::sin(angle * 0.5f);
    const Quaternionf turn(unit.x * s, unit.y * s, unit.z * s, std::cos(angle * 0.5f));
    const Quaternionf q = m_LocalRotation * turn;
    const float length = Magnitude(q);
    m_LocalRotation = Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
    SendTransformChanged(kChangedRotation);
}

void Transform::PlaceLocalPointAt(const Vector3f& worldTarget, const Vector3f& localPoint) {
    SetPosition(CalculatePositionPlacingLocalPointAt(worldTarget, localPoint));
}

Vector3f Transform::CalculatePositionPlacingLocalPointAt(const Vector3f& worldTarget,
                                                         const Vector3f& localPoint) const {
    // Moving a transform shifts its origin and the point alike, so their distance stays. With the
    // target (0, 0, 0), the point at (5, 5, 0) and the origin at (5, 3, 0), the new position is
    // (0, -2, 0).
    return worldTarget - TransformPoint(localPoint) + GetPosition();
}

// ---------------------------------------------------------------------------------------------
// Matrices

Matrix4x4f Transform::CalculateLocalMatrix() const {
    Matrix4x4f local;
    // A scale within the tolerance of 1 is left out altogether, so an unscaled chain yields
    // matrices free of small scale errors.
    if (m_LocalScaleType == kScaleNone)
        local.SetTR(m_LocalPosition, m_LocalRotation);
    else
        local.SetTRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    return local;
}

uint8_t Transform::FinishScaleType(uint8_t combined) const {
    // The combined type was gathered with a plain OR, so its mirror bit says that a mirror
    // occurred but not whether the number is odd. The chain is walked again to count the parity;
    // without the bit this walk is saved.
    if ((combined & kScaleMirrored) != 0) {
        uint8_t parity = m_LocalScaleType;
        for (const Transform* a : TransformAncestors(*this))
            parity = CombineScaleTypes(parity, a->m_LocalScaleType);
        combined = static_cast<uint8_t>((combined & ~kScaleMirrored) | parity);
    }
    return DropUniformUnderNonUniform(combined);
}

void Transform::StoreWorldMatrix(const Matrix4x4f& matrix, uint8_t combinedType) {
    m_CachedWorldMatrix = matrix;
    m_CachedTransformType = FinishScaleType(combinedType);
    m_HasCachedWorldMatrix = 1;
}

Matrix4x4f Transform::CalculateWorldMatrix(uint8_t* scaleType) {
    // The first cached ancestor can stand for the whole chain above it, even if transforms further
    // up have no matrix, because an announced change clears every matrix in its subtree.
    if (m_HasCachedWorldMatrix == 0) {
        Transform* stale[kMaxCachedChain];
        stale[0] = this;
        int count = 1;
        uint8_t accumulated = 0;
        const Transform* above = nullptr;
        for (Transform* t : TransformAncestors(*this)) {
            if (t->m_HasCachedWorldMatrix != 0) {
                above = t;
                break;
            }
            // The fixed array bounds the work kept on the stack. In a stale chain of 40, the
            // lowest 31 are gathered, the next one is computed by the walk below, and the top 8
            // stay without a matrix.
            if (count == kMaxCachedChain) {
                // A longer stale chain: its next transform is computed by a walk and anchors this one.
                t->CalculateWorldMatrixUncached(accumulated);
                above = t;
                break;
            }
            stale[count++] = t;
        }
        // Goes from the topmost gathered transform down to this one, so the matrix above is ready
        // at each step. Every transform on the way keeps its result, and a sibling's query can
        // start from there.
        for (int i = count - 1; i >= 0; --i) {
            Transform* y = stale[i];
            const Matrix4x4f local = y->CalculateLocalMatrix();
            if (above != nullptr) {
                accumulated |= y->m_LocalScaleType | above->m_CachedTransformType;
                y->StoreWorldMatrix(Multiply(above->m_CachedWorldMatrix, local), accumulated);
            } else {
                // Nothing above means that this is a root, whose local matrix is already its world
                // matrix.
                accumulated |= y->m_LocalScaleType;
                y->StoreWorldMatrix(local, accumulated);
            }
            above = y;
        }
    }
    if (scaleType != nullptr)
        *scaleType = m_CachedTransformType;
    return m_CachedWorldMatrix;
}

// Multiplies upwards and stores the result for this transform alone; the ancestors it passes stay
// stale. The type handed back for a fresh walk is the plain OR, which the caller goes on
// combining.
Matrix4x4f Transform::CalculateWorldMatrixUncached(uint8_t& rawType) {
    if (m_HasCachedWorldMatrix != 0) {
        rawType = m_CachedTransformType;
        return m_CachedWorldMatrix;
    }
    Matrix4x4f world = CalculateLocalMatrix();
    uint8_t type = m_LocalScaleType;
    for (const Transform* a : TransformAncestors(*this)) {
        if (a->m_HasCachedWorldMatrix != 0) {
            world = Multiply(a->m_CachedWorldMatrix, world);
            type |= a->m_CachedTransformType;
            break;
        }
        world = Multiply(a->CalculateLocalMatrix(), world);
        type |= a->m_LocalScaleType;
    }
    StoreWorldMatrix(world, type);
    rawType = type;
    return world;
}

Matrix4x4f Transform::GetWorldToLocalMatrix() const {
    Matrix4x4f toLocal;
    bool first = true;
    WalkChainFromRoot(*this, [&toLocal, &first](const Transform& t) {
        Matrix4x4f m;
        m.SetTRInverse(t.m_LocalPosition, t.m_LocalRotation);
        if (t.m_LocalScaleType != kScaleNone) {
            const Vector3f r = SafeReciprocal(t.m_LocalScale);
            // The inverse scale acts after the inverse rotation and translation, so it multiplies
            // whole rows, the translation column included.
            for (int column = 0; column < 4; ++column) {
                m.Get(0, column) *= r.x;
                m.Get(1, column) *= r.y;
                m.Get(2, column) *= r.z;
            }
        }
        // Each level's inverse goes on the left of those above it. The first step only assigns,
        // because toLocal holds no value before it.
        toLocal = first ? m : Multiply(m, toLocal);
        first = false;
    });
    return toLocal;
}

// The matrix itself has no scale, but the ancestors' scales still show in the position.
Matrix4x4f Transform::GetLocalToWorldMatrixNoScale() const {
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    Matrix4x4f m;
    m.SetTR(position, rotation);
    return m;
}

Matrix4x4f Transform::GetWorldToLocalMatrixNoScale() const {
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    Matrix4x4f m;
    m.SetTRInverse(position, rotation);
    return m;
}

Matrix4x4f Transform::GetWorldScaleMatrix(uint8_t* scaleType) {
    uint8_t type = 0;
    const Matrix4x4f world = CalculateWorldMatrix(&type);
    if (scaleType != nullptr)
        *scaleType = type;
    Matrix4x4f result;
    // The mirror bit need not be tested: it comes only with the non-uniform bit.
    if ((type & (kScaleUniform | kScaleNonUniform)) == 0)
        return result.SetIdentity();
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    return ResidualScale(position, rotation, world);
}

Transform::SplitWorldMatrix Transform::CalculateWorldMatrixSplitScale() const {
    SplitWorldMatrix split;
    split.uniformScale = m_LocalScale.x;
    split.world = CalculateLocalMatrix();
    uint8_t type = m_LocalScaleType;
    for (const Transform* a : TransformAncestors(*this)) {
        type = CombineScaleTypes(type, a->m_LocalScaleType);
        // The product of the x factors is the scale of the whole chain only if each scale is
        // uniform; otherwise it is replaced by 1 below.
        split.uniformScale *= a->m_LocalScale.x;
        split.world = Multiply(a->CalculateLocalMatrix(), split.world);
    }
    type = DropUniformUnderNonUniform(type);
    split.scaleType = type;
    if ((type & kScaleNonUniform) == 0) {
        // For a uniform chain the world matrix keeps its scale, and the factor merely reports it:
        // 2 over 1 gives 2.
        split.scale.SetIdentity();
        return split;
    }
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    // Must be taken from the full world matrix before the next line replaces that by position and
    // rotation alone.
    split.scale = ResidualScale(position, rotation, split.world);
    split.world.SetTR(position, rotation);
    split.uniformScale = 1.0f;
    return split;
}

// ---------------------------------------------------------------------------------------------
// Serialization and consistency

template <class TransferFunction, class T>
static void TransferLocalValue(TransferFunction& transfer, T& value, const char* name, const char* typeName) {
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>) {
        transfer.BeginField(name, typeName, &value, kLocalValueMetaFlags);
        // Added right after the field begins, while its node is the active one and before the
        // value's members are added below it.
        transfer.GetActiveNode().m_MetaFlag |= kLocalValueNodeFlags;
        value.Transfer(transfer);
        transfer.EndField();
    } else {
        transfer.Transfer(value, name, kLocalValueMetaFlags);
    }
}

// The order of these calls is the stored layout, so it must not change: game-object reference,
// rotation, position, scale, children, father. With two children that is 8 + 40 + 4 + 16 + 8 = 76
// bytes.
template <class TransferFunction>
void Transform::Transfer(TransferFunction& transfer) {
    Component::Transfer(transfer);
    TransferLocalValue(transfer, m_LocalRotation, "m_LocalRotation", "Quaternionf");
    TransferLocalValue(transfer, m_LocalPosition, "m_LocalPosition", "Vector3f");
    TransferLocalValue(transfer, m_LocalScale, "m_LocalScale", "Vector3f");
    if (transfer.IsReading())
        RecalculateScaleType();
    // A copy in memory ends here, so the target keeps the children and father it has.
    if ((transfer.GetFlags() & kTransferInMemoryCopy) != 0)
        return;
    TransferChildren(transfer);
    // The reference goes through a temporary that carries just the instance ID; it is stored back
    // only by a transfer that reads.
    PPtr<Transform> father(m_Father.GetInstanceID());
    transfer.Transfer(father, "m_Father", kFatherMetaFlags);
    if (transfer.IsReading())
        m_Father.SetInstanceID(father.GetInstanceID());
}

template <class TransferFunction>
void Transform::TransferChildren(TransferFunction& transfer) {
    if constexpr (std::is_same_v<TransferFunction, BinaryTransferReader>) {
        // With an active image the record holds a count and an offset instead of the references.
        if (transfer.GetCachedReader().HasActiveResourceImage()) {
            ReadChildrenFromResourceImage(transfer);
            return;
        }
    }
    DynamicArray<PPtr<Transform>> children(kMemTempAlloc);
    // The binary reader fills an empty list. The other transfers need the present IDs in it, to
    // write or to remap them.
    if constexpr (!std::is_same_v<TransferFunction, BinaryTransferReader>) {
        if (!children.resize_uninitialized(m_Children.size()))
            return;
        for (size_t i = 0; i < m_Children.size(); ++i)
            children[i] = PPtr<Transform>(m_Children[i].GetInstanceID());
    }
    transfer.Transfer(children, "m_Children", kChildrenMetaFlags);
    if (!transfer.IsReading())
        return;
    m_Children.clear();
    if (!m_Children.resize_uninitialized(children.size()))
        return;
    for (size_t i = 0; i < children.size(); ++i) {
        // The resized memory is uninitialized, so each entry is given a proper value before its ID
        // is set.
        m_Children[i] = LazyObjectRef<Transform>();
        m_Children[i].SetInstanceID(children[i].GetInstanceID());
    }
}

// The image holds the children as 32-bit reference words; in memory a reference is pointer-sized,
// so they are copied out and widened rather than viewed in place.
void Transform::ReadChildrenFromResourceImage(BinaryTransferReader& transfer) {
    CachedReader& reader = transfer.GetCachedReader();
    int32_t count = 0;
    uint32_t offset = 0;
    reader.ReadValue(count);
    reader.ReadValue(offset);
    m_Children.clear();
    const uint8_t* words = nullptr;
    // A count of zero or less fetches nothing and leaves the list empty.
    if (count > 0)
        words = reader.FetchResourceImageData(offset, static_cast<size_t>(count) * sizeof(uint32_t));
    // Switched off before the return below, so whatever is read next is taken from the record
    // itself even if the fetch failed.
    reader.SetActiveResourceImage(-1);
    if (words == nullptr || !m_Children.resize_uninitialized(static_cast<size_t>(count)))
        return;
    for (size_t i = 0; i < m_Children.size(); ++i) {
        int32_t word;
        // The offset comes from the record and need not be aligned, so each word is copied out.
        std::memcpy(&word, words + i * sizeof(word), sizeof(word));
        m_Children[i] = LazyObjectRef<Transform>();
        // The lowest bit of a stored word is not part of the ID: 0x1235 refers to the object
        // 0x1234.
        m_Children[i].SetInstanceID(word & ~1);
    }
}

void Transform::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}
void Transform::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}
void Transform::TransferRemap(RemapPPtrTransfer& transfer) {
    Transfer(transfer);
}
void Transform::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Transform", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

// The template is defined only in this file, so code elsewhere can link against these four
// instances alone.
template void Transform::Transfer(BinaryTransferWriter&);
template void Transform::Transfer(BinaryTransferReader&);
template void Transform::Transfer(RemapPPtrTransfer&);
template void Transform::Transfer(TypeTreeTransfer&);

void Transform::CheckConsistency() {
    Component::CheckConsistency();
    // Must precede the normalization: one NaN component would make the length NaN and spread to
    // all four.
    RepairNonFiniteLocalValues();
    m_LocalRotation = NormalizeRotation(m_LocalRotation);
    const ParentChain chain = CheckParentChain();
    if (chain != ParentChain::kRooted) {
        ReportLogMessage(chain == ParentChain::kCyclic
                             ? "CheckConsistency: Transform parent chain is cyclic; made the transform a root"
                             : "CheckConsistency: Transform parent chain is too deep; made the transform a root",
                         0, "", 0, kLogError, GetInstanceID(), 0);
        // Not null here, because a chain without any father is rooted. Both ends of the link are
        // removed.
        Transform* parent = GetParent();
        parent->RemoveChild(this);
        m_Father = nullptr;
    }
    Transform* parent = GetParent();
    // A father that does not list this transform gets it appended, without a message; its own
    // reference decides.
    if (parent != nullptr && parent->FindChildSlot(this) == parent->m_Children.size())
        parent->m_Children.push_back(LazyObjectRef<Transform>(this));
    RepairChildList();
}

void Transform::RepairNonFiniteLocalValues() {
    for (float* value :
         {&m_LocalRotation.x, &m_LocalRotation.y, &m_LocalRotation.z, &m_LocalRotation.w, &m_LocalPosition.x,
          &m_LocalPosition.y, &m_LocalPosition.z, &m_LocalScale.x, &m_LocalScale.y, &m_LocalScale.z})
        ZeroIfNonFinite(*value);
}

// A chain that comes back to this transform is a cycle. One that has not reached its root within
// the depth bound is too deep, or loops above this transform; either way it is cut here, and a loop
// above is cut again where it closes.
Transform::ParentChain Transform::CheckParentChain() const {
    int32_t depth = 0;
    for (const Transform* ancestor = GetParent(); ancestor != nullptr; ancestor = ancestor->GetParent()) {
        if (ancestor == this)
            return ParentChain::kCyclic;
        // Up to kMaxHierarchyDepth ancestors are accepted. With a -> b -> c -> b, the walk from a
        // does not come back to a and ends here, while the walk from b is found cyclic.
        if (depth++ == kMaxHierarchyDepth)
            return ParentChain::kTooDeep;
    }
    return ParentChain::kRooted;
}

void Transform::RepairChildList() {
    // The index moves on only past an entry that is kept; after an erasure the next entry has
    // taken its place.
    for (size_t i = 0; i < m_Children.size();) {
        Transform* child = GetChild(i);
        if (child == nullptr) {
            ReportLogMessage("CheckConsistency: Transform child can't be loaded", 0, "", 0, kLogError,
                             GetInstanceID(), 0);
            m_Children.erase(&m_Children[i]);
            continue;
        }
        // The child's own father decides: the listing here goes, and the child is not touched.
        if (child->GetParent() != this) {
            m_Children.erase(&m_Children[i]);
            ReportLogMessage("CheckConsistency: Transform child has another parent", 0, "", 0, kLogError,
                             child->GetInstanceID(), 0);
            continue;
        }
        bool removedDuplicate = false;
        // Only later entries need a look, since an earlier copy would have removed this one
        // already. For kept, x, kept, kept both extra copies go in one pass, which gives one
        // message.
        for (size_t j = i + 1; j < m_Children.size();) {
            if (GetChild(j) == child) {
                m_Children.erase(&m_Children[j]);
                removedDuplicate = true;
            } else {
                ++j;
            }
        }
        if (removedDuplicate)
            ReportLogMessage("CheckConsistency: Transform child is linked multiple times to parent; removed "
                             "extraneous links from parent",
                             0, "", 0, kLogError, child->GetInstanceID(), 0);
        ++i;
    }
}

ORVEX_IMPLEMENT_CLASS(Transform, Transform::kClassID, Component::kClassID)

} // namespace Orvex
