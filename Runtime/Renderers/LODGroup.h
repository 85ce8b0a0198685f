// Runtime/Renderers/LODGroup.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Orvex {

class Renderer;

struct LODRenderer {
    PPtr<Renderer> renderer;

    static const char* GetTypeString() { return "LODRenderer"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// One level of detail: its renderers, used while the object's screen-relative height (scaled by
// the LOD bias) stays above the level's height.
struct LOD {
    float screenRelativeHeight = 0.0f;
    std::vector<LODRenderer> renderers;

    static const char* GetTypeString() { return "LOD"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// One object drawn at several levels of detail. While its game object is active the group holds
// an index in the LOD group manager (0 while disabled, which shows nothing) and claims its
// renderers, writing that index and a mask of the levels listing each one into their scene nodes;
// culling then draws a claimed renderer only in a level the camera selects.
class LODGroup : public Component {
public:
    static constexpr int32_t kClassID = 205;
    static constexpr int32_t kMaxLODs = 8;

    using Component::Component;
    ~LODGroup() override;

    static void InitializeClass();

    void OnLoaded(int32_t awakeMode) override;
    void CheckConsistency() override;
    // The defaults: no levels, size 1, the reference point at the origin.
    void Reset() override;
    // A group just added gets three empty levels.
    void ResetAfterAdd() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void Deactivate(int32_t deactivateMode) override;

    void Register();
    void Cleanup();
    void SyncWithManager();
    void BindRenderers();
    void UnbindRenderers();
    // The renderer is going: it leaves the bound array.
    void RemoveRenderer(Renderer& renderer);
    // The group's index and the levels listing the renderer, for a renderer joining the scene late.
    std::pair<int32_t, uint32_t> GetLODGroupIndexAndMask(const Renderer& renderer) const;
    Vector3f GetWorldReferencePoint() const;
    float GetWorldSize() const;
    void OnTransformChanged(uint32_t changeMask);

    const std::vector<LOD>& GetLODs() const { return m_LODs; }
    void SetLODs(std::vector<LOD> lods) { m_LODs = std::move(lods); }
    float GetScreenRelativeTransitionHeight() const { return m_ScreenRelativeTransitionHeight; }
    void SetScreenRelativeTransitionHeight(float height) { m_ScreenRelativeTransitionHeight = height; }
    const Vector3f& GetLocalReferencePoint() const { return m_LocalReferencePoint; }
    void SetLocalReferencePoint(const Vector3f& point) { m_LocalReferencePoint = point; }
    float GetSize() const { return m_Size; }
    void SetSize(float size) { m_Size = size; }
    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    // -1: not registered; 0: registered while disabled; 1 or more: the manager entry.
    int32_t GetLODGroupIndex() const { return m_LODGroupIndex; }
    void SetLODGroupIndex(int32_t index) { m_LODGroupIndex = index; }
    const std::vector<Renderer*>& GetBoundRenderers() const { return m_BoundRenderers; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    Vector3f m_LocalReferencePoint;
    float m_Size = 1.0f;
    std::vector<LOD> m_LODs;
    int32_t m_LODGroupIndex = -1;
    bool m_Enabled = true;
    float m_ScreenRelativeTransitionHeight = 0.0f;
    std::vector<Renderer*> m_BoundRenderers;
};

ORVEX_DECLARE_CLASS(LODGroup)

} // namespace Orvex
