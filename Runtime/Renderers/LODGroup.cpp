/*
 * Ties renderers to the detail levels of a group and keeps the group's entry in the LOD manager up
 * to date. m_LODGroupIndex holds the state: -1 is unregistered, 0 is bound but disabled and
 * without a manager entry, and a higher value is the entry's index. Register obtains the index and
 * then writes it, with a mask of levels, into the scene nodes of the renderers; Cleanup undoes
 * both. While a manager entry exists, transform changes refresh its position and size. A renderer
 * belongs to one group at a time, and the first to bind it keeps it.
 */
#include "Runtime/Renderers/LODGroup.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecord.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/LODGroupManager.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Renderers/Vector3Transfer.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

constexpr uint32_t kEnabledMetaFlags = 1;
constexpr float kResetLevelHeights[] = {0.6f, 0.3f, 0.1f};

// The message carries the mask of what changed as a plain int.
void HandleLODGroupTransformChanged(Object* receiver, int32_t, const MessagePayload& payload) {
    static_cast<LODGroup*>(receiver)->OnTransformChanged(static_cast<uint32_t>(payload.GetInt()));
}

// A scene handle of -1 means the renderer has no node in the scene, so callers must expect null.
SceneNode* FindBoundSceneNode(const Renderer& renderer) {
    return renderer.GetSceneHandle() != -1 ? &GetRendererScene().GetNodeForUpdate(renderer.GetSceneHandle())
                                           : nullptr;
}

} // namespace

template <class TransferFunction>
void LODRenderer::Transfer(TransferFunction& transfer) {
    transfer.Transfer(renderer, "renderer");
}

template <class TransferFunction>
void LOD::Transfer(TransferFunction& transfer) {
    transfer.Transfer(screenRelativeHeight, "screenRelativeHeight");
    transfer.Transfer(renderers, "renderers");
}

LODGroup::~LODGroup() = default;

void LODGroup::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &HandleLODGroupTransformChanged, kMessageParameterInt);
}

void LODGroup::OnLoaded(int32_t awakeMode) {
    Component::OnLoaded(awakeMode);
    const GameObject* gameObject = GetGameObject();
    // Loading may happen again on a registered group, so old bindings go first. On an inactive
    // object the group is not registered again.
    Cleanup();
    if (gameObject != nullptr && gameObject->IsActive())
        Register();
    SyncWithManager();
}

void LODGroup::CheckConsistency() {
    Component::CheckConsistency();
    // Levels past the limit are dropped, since each level needs its own bit in the mask.
    if (m_LODs.size() > static_cast<size_t>(kMaxLODs))
        m_LODs.resize(static_cast<size_t>(kMaxLODs));
}

void LODGroup::Reset() {
    Component::Reset();
    m_LocalReferencePoint = Vector3f(0.0f, 0.0f, 0.0f);
    m_Size = 1.0f;
    m_ScreenRelativeTransitionHeight = 0.0f;
    m_LODs.clear();
}

// Appends three empty levels at heights 0.6, 0.3 and 0.1. It does not clear the list, so it counts
// on Reset having emptied it.
void LODGroup::ResetAfterAdd() {
    Component::ResetAfterAdd();
    for (const float height : kResetLevelHeights)
        m_LODs.push_back(LOD{height, {}});
}

void LODGroup::Deactivate(int32_t deactivateMode) {
    Cleanup();
    Component::Deactivate(deactivateMode);
}

// The index must be settled before BindRenderers, which copies it into every node. A disabled
// group still binds, with index 0, and so still claims its renderers.
void LODGroup::Register() {
    if (m_Enabled)
        GetLODGroupManager().AddLODGroup(*this, GetWorldReferencePoint(), GetWorldSize());
    else
        m_LODGroupIndex = 0;
    BindRenderers();
}

void LODGroup::Cleanup() {
    if (m_LODGroupIndex == -1)
        return;
    // Unbinding comes before the manager entry is removed, so no node is left naming an entry that
    // is gone.
    UnbindRenderers();
    if (m_LODGroupIndex != 0)
        GetLODGroupManager().RemoveLODGroup(*this);
    else
        m_LODGroupIndex = -1;
}

// Binds everything afresh, so nodes take up the current levels, enabled state and index. An
// unregistered group is left alone.
void LODGroup::SyncWithManager() {
    if (m_LODGroupIndex == -1)
        return;
    Cleanup();
    Register();
}

// The first entry naming a renderer claims it and sets its mask; further entries of this group add
// bits. One listed in levels 0 and 2 gets 1, then 1 | 4 = 5. References that do not resolve are
// skipped, and a renderer owned by another group is left there with a warning.
void LODGroup::BindRenderers() {
    // Entries and masks hold eight levels.
    const size_t levels = std::min(m_LODs.size(), static_cast<size_t>(kMaxLODs));
    for (size_t level = 0; level < levels; ++level) {
        const uint32_t bit = 1u << level;
        for (const LODRenderer& entry : m_LODs[level].renderers) {
            Renderer* renderer = PPtr<Renderer>::Resolve(entry.renderer.GetInstanceID());
            if (renderer == nullptr)
                continue;
            LODGroup* owner = renderer->GetLODGroup();
            SceneNode* node = FindBoundSceneNode(*renderer);
            if (owner == nullptr) {
                renderer->SetLODGroup(this);
                if (node != nullptr) {
                    node->lodGroupIndex = static_cast<uint32_t>(m_LODGroupIndex);
                    // Assigned rather than combined, so no bits of an earlier binding survive.
                    node->lodMask = bit;
                }
                // Reached only on the first claim, so a renderer listed in several levels is
                // stored once.
                m_BoundRenderers.push_back(renderer);
            } else if (owner == this) {
                if (node != nullptr)
                    node->lodMask |= bit;
            } else {
                const std::string warning =
                    Format("Renderer '%s' is registered with more than one LODGroup ('%s' and '%s').",
                           renderer->GetName(), GetName(), owner->GetName());
                ReportLogMessage(warning.c_str(), 0, "", 0, kLogWarning, renderer->GetInstanceID(), 0);
            }
        }
    }
}

// Walks the renderers actually bound, not m_LODs, because the levels may have been edited since
// binding.
void LODGroup::UnbindRenderers() {
    for (Renderer* renderer : m_BoundRenderers) {
        renderer->SetLODGroup(nullptr);
        if (SceneNode* node = FindBoundSceneNode(*renderer)) {
            node->lodGroupIndex = 0;
            node->lodMask = 0;
        }
    }
    m_BoundRenderers.clear();
}

// Only forgets the pointer, so that UnbindRenderers will not touch this renderer later; its node
// and its own group pointer are left as they are. The last element fills the gap, as order does
// not matter here, and an unknown renderer is ignored.
void LODGroup::RemoveRenderer(Renderer& renderer) {
    const auto found = std::find(m_BoundRenderers.begin(), m_BoundRenderers.end(), &renderer);
    if (found == m_BoundRenderers.end())
        return;
    *found = m_BoundRenderers.back();
    m_BoundRenderers.pop_back();
}

// Works the mask out from the levels, without needing a scene node: a renderer in levels 1 and 2
// gets 2 | 4 = 6. One that is not listed gets mask 0 but still the group's index.
std::pair<int32_t, uint32_t> LODGroup::GetLODGroupIndexAndMask(const Renderer& renderer) const {
    uint32_t mask = 0;
    const size_t levels = std::min(m_LODs.size(), static_cast<size_t>(kMaxLODs));
    for (size_t level = 0; level < levels; ++level)
        for (const LODRenderer& entry : m_LODs[level].renderers)
            if (entry.renderer.GetInstanceID() == renderer.GetInstanceID())
                mask |= 1u << level;
    return {m_LODGroupIndex, mask};
}

Vector3f LODGroup::GetWorldReferencePoint() const {
    const GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    // Without a transform the local point is taken as the world point.
    return transform != nullptr ? transform->TransformPoint(m_LocalReferencePoint) : m_LocalReferencePoint;
}

float LODGroup::GetWorldSize() const {
    const GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    if (transform == nullptr)
        return m_Size;
    const Vector3f scale = transform->GetWorldScaleLossy();
    // The largest axis counts, and its sign is dropped so that mirroring cannot shrink the group:
    // size 1.5 under scale (2, -3, 1) gives 4.5.
    return m_Size * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

void LODGroup::OnTransformChanged(uint32_t changeMask) {
    // Indices -1 and 0 have no manager entry to update.
    if (m_LODGroupIndex < 1)
        return;
    LODGroupManager& manager = GetLODGroupManager();
    // Only scale alters the world size. Moving or turning the object can shift the reference point
    // alone, so the position update is enough for those.
    if ((changeMask & kChangedScale) != 0)
        manager.UpdateLODGroupParameters(m_LODGroupIndex, *this, GetWorldReferencePoint(), GetWorldSize());
    else
        manager.UpdateLODGroupPosition(m_LODGroupIndex, GetWorldReferencePoint());
}

// Reading, writing, remapping and the type tree all run through this one function, so they agree
// on the fields; their order here is the order of the stored data.
template <class TransferFunction>
void LODGroup::Transfer(TransferFunction& transfer) {
    Component::Transfer(transfer);
    TransferVector3f(transfer, m_LocalReferencePoint, "m_LocalReferencePoint");
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_ScreenRelativeTransitionHeight, "m_ScreenRelativeTransitionHeight");
    transfer.Transfer(m_LODs, "m_LODs");
    // No padding after it.
    transfer.Transfer(m_Enabled, "m_Enabled", kEnabledMetaFlags);
}

void LODGroup::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void LODGroup::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void LODGroup::TransferRemap(RemapPPtrTransfer& transfer) {
    Transfer(transfer);
}

void LODGroup::TransferTypeTree(TypeTreeTransfer& transfer) {
    // The type tree needs a root entry around the fields, which the other transfers do without.
    transfer.BeginField("Base", "LODGroup", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(LODGroup, LODGroup::kClassID, Component::kClassID, &LODGroup::InitializeClass)

} // namespace Orvex
