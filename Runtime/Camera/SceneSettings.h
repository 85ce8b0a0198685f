// Runtime/Camera/SceneSettings.h
#pragma once
// The scene's occlusion settings (manager-context slot 17): the occlusion kit's data, stored as the
// bytes of "m_PVSData", with the renderers its static objects and the portals its gates stand for.
// Loading them installs them as the scene's occlusion source and has the renderer scene rebuild its
// static section before the next on-screen camera.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Renderers/SceneOcclusion.h"

#include <cstdint>

namespace Orvex {

class OcclusionPortal;
class Renderer;

class SceneSettings : public LevelGameManager, public SceneOcclusion {
public:
    static constexpr int32_t kClassID = 29;

    SceneSettings(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}
    ~SceneSettings() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    bool HasOcclusionData() const override { return m_OcclusionData != nullptr; }
    const OcclusionTome* GetOcclusionData() const override { return m_OcclusionData; }
    uint32_t GetRendererEntryCount() const override { return static_cast<uint32_t>(m_PVSObjectsArray.size()); }
    int32_t GetRendererEntry(uint32_t entry) const override;
    uint32_t GetPortalEntryCount() const override { return static_cast<uint32_t>(m_PVSPortalsArray.size()); }
    int32_t GetPortalEntry(uint32_t entry) const override;

    // The data from its stored bytes, replacing any held; outdated data is dropped with a warning.
    void LoadOcclusionData(const uint8_t* bytes, size_t size);
    DynamicArray<PPtr<Renderer>>& GetPVSObjects() { return m_PVSObjectsArray; }
    DynamicArray<PPtr<OcclusionPortal>>& GetPVSPortals() { return m_PVSPortalsArray; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, DynamicArray<uint8_t>& data);

private:
    void ReleaseOcclusionData();

    OcclusionTome* m_OcclusionData = nullptr;
    DynamicArray<PPtr<Renderer>> m_PVSObjectsArray;
    DynamicArray<PPtr<OcclusionPortal>> m_PVSPortalsArray;
};

ORVEX_DECLARE_CLASS(SceneSettings)

} // namespace Orvex
