/*
 * Keeps a scene's occlusion data with its renderer and portal references and offers them to the
 * renderer scene. The data is held as a loaded OcclusionTome but stored as raw bytes, so each
 * transfer passes a temporary byte array through one shared field list. Reading loads the data
 * from that array, writing fills the array from the data, and the other two transfers pass it
 * empty.
 */
#include "Runtime/Camera/SceneSettings.h"

#include "Platform/OcclusionKit/OcclusionTome.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Renderers/OcclusionPortal.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Renderers/RendererScene.h"

#include <cstring>

namespace Orvex {

namespace {

constexpr const char* kOutdatedDataWarning =
    "Loading deprecated Occlusion Culling is not supported. Please rebake the occlusion culling data.";

} // namespace

SceneSettings::~SceneSettings() {
    // The renderer scene lets go of the query and placeholders built over the data first.
    if (m_OcclusionData != nullptr && GetRendererScene().GetOcclusionData() == m_OcclusionData)
        GetRendererScene().RequestRebuild();
    // Another object may have been installed since OnLoaded; its registration must outlive this
    // one.
    if (FindModuleInterface<SceneOcclusion>() == this)
        InstallModuleInterface<SceneOcclusion>(nullptr);
    ReleaseOcclusionData();
}

void SceneSettings::OnLoaded(int32_t awakeMode) {
    LevelGameManager::OnLoaded(awakeMode);
    // Installed first, so that the rebuild is not requested while a former source is still
    // registered.
    InstallModuleInterface<SceneOcclusion>(this);
    GetRendererScene().RequestRebuild();
}

int32_t SceneSettings::GetRendererEntry(uint32_t entry) const {
    // An index past the end gives 0: with 3 entries, index 3 returns 0.
    return entry < m_PVSObjectsArray.size() ? m_PVSObjectsArray[entry].GetInstanceID() : 0;
}

int32_t SceneSettings::GetPortalEntry(uint32_t entry) const {
    return entry < m_PVSPortalsArray.size() ? m_PVSPortalsArray[entry].GetInstanceID() : 0;
}

void SceneSettings::ReleaseOcclusionData() {
    OcclusionTome::Release(m_OcclusionData);
    m_OcclusionData = nullptr;
}

void SceneSettings::LoadOcclusionData(const uint8_t* bytes, size_t size) {
    // Dropped before the size test, so empty input leaves no data instead of keeping the old.
    ReleaseOcclusionData();
    if (size == 0)
        return;
    bool outdated = false;
    m_OcclusionData = OcclusionTome::Load(bytes, size, outdated);
    if (outdated)
        ReportLogMessage(kOutdatedDataWarning, 0, "", 0, kLogWarning, 0, 0);
}

// The names and their order are the stored layout, shared by the four transfers below, so a change
// here reaches all of them.
template <class TransferFunction>
void SceneSettings::Transfer(TransferFunction& transfer, DynamicArray<uint8_t>& data) {
    LevelGameManager::Transfer(transfer);
    transfer.Transfer(data, "m_PVSData");
    // The byte array can have any length, so the stream is realigned before the references.
    transfer.Align();
    transfer.Transfer(m_PVSObjectsArray, "m_PVSObjectsArray");
    transfer.Transfer(m_PVSPortalsArray, "m_PVSPortalsArray");
}

void SceneSettings::TransferWrite(BinaryTransferWriter& transfer) {
    DynamicArray<uint8_t> data(kMemTempAlloc);
    const size_t size = m_OcclusionData != nullptr ? m_OcclusionData->GetDataSize() : 0;
    // Copies only once the array has grown to the full size; with no data held, the field is still
    // written, as an empty array.
    if (size != 0 && data.resize_uninitialized(size))
        std::memcpy(data.data(), m_OcclusionData->GetDataBytes(), size);
    Transfer(transfer, data);
}

void SceneSettings::TransferRead(BinaryTransferReader& transfer) {
    DynamicArray<uint8_t> data(kMemTempAlloc);
    Transfer(transfer, data);
    LoadOcclusionData(data.data(), data.size());
}

void SceneSettings::TransferRemap(RemapPPtrTransfer& transfer) {
    DynamicArray<uint8_t> none(kMemTempAlloc);
    // Remapping concerns the references alone, so the held data is neither copied nor reloaded.
    Transfer(transfer, none);
}

void SceneSettings::TransferTypeTree(TypeTreeTransfer& transfer) {
    DynamicArray<uint8_t> none(kMemTempAlloc);
    transfer.BeginField("Base", "SceneSettings", this, kMetaNone);
    Transfer(transfer, none);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(SceneSettings, SceneSettings::kClassID, LevelGameManager::kClassID, nullptr)

} // namespace Orvex
