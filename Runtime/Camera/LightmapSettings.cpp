/*
 * Streams the scene's lightmap settings, merges another level's lightmaps into them and keeps a
 * flat cache of device texture ids. The cache is a snapshot of the lightmap list: loading and
 * appending both rebuild it, and any new code that changes the list must do the same. The level
 * functions accept any object and check its class at run time, and the free functions at the end
 * reach the current scene's settings through the manager context.
 */
#include "Runtime/Camera/LightmapSettings.h"

#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/Texture2DReferenceTransfer.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>

namespace Orvex {

namespace {

// The id is copied, so a texture that changes its id later is not noticed until the next rebuild.
int32_t TextureIDOf(const PPtr<Texture>& reference) {
    const Texture* texture = PPtr<Texture>::Resolve(reference.GetInstanceID());
    return texture != nullptr ? static_cast<int32_t>(texture->GetTextureID()) : 0;
}

void ReportLightmapLimit(int32_t offered, int32_t fitting) {
    const std::string message = Format(
        "Can't append %i lightmaps, since that would exceed the %i lightmaps limit. Appending only %i "
        "lightmaps. Objects that use lightmaps past that limit won't get proper lightmaps.",
        offered, LightmapSettings::kMaxLightmaps, fitting);
    ReportLogMessage(message.c_str(), 0, "", 0, kLogError, 0, 0);
}

} // namespace

template <class TransferFunction>
void LightmapData::Transfer(TransferFunction& transfer) {
    // Two references are stored per entry; the third id slot in the cache has no stored
    // counterpart.
    TransferTexture2DReference(transfer, m_Lightmap, "m_Lightmap");
    TransferTexture2DReference(transfer, m_IndirectLightmap, "m_IndirectLightmap");
}

template <class TransferFunction>
void LightmapSettings::TransferFields(TransferFunction& transfer) {
    LevelGameManager::Transfer(transfer);
    transfer.Transfer(m_LightProbes, "m_LightProbes");
    transfer.Transfer(m_Lightmaps, "m_Lightmaps");
    transfer.Transfer(m_LightmapsMode, "m_LightmapsMode");
    transfer.Transfer(m_BakedColorSpace, "m_BakedColorSpace");
    transfer.Transfer(m_UseDualLightmapsInForward, "m_UseDualLightmapsInForward");
    // The bool comes last, and the stream is aligned after it for whatever is transferred next.
    transfer.Align();
}

void LightmapSettings::TransferWrite(BinaryTransferWriter& transfer) {
    TransferFields(transfer);
}

void LightmapSettings::TransferRead(BinaryTransferReader& transfer) {
    // The id cache is not part of the data and is untouched here; OnLoaded builds it from the
    // references just read.
    TransferFields(transfer);
}

void LightmapSettings::TransferRemap(RemapPPtrTransfer& transfer) {
    // Goes through every field, because both the probes and the lightmap entries hold references.
    TransferFields(transfer);
}

void LightmapSettings::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "LightmapSettings", this, kMetaNone);
    TransferFields(transfer);
    transfer.EndField();
}

void LightmapSettings::OnLoaded(int32_t awakeMode) {
    LevelGameManager::OnLoaded(awakeMode);
    RebuildLightmapTextureIDs();
}

LightProbes* LightmapSettings::GetLightProbes() const {
    // Only an instance id is held, so the object is looked up at each call and is not owned.
    return PPtr<LightProbes>::Resolve(m_LightProbes.GetInstanceID());
}

void LightmapSettings::SetLightProbes(const LightProbes* probes) {
    m_LightProbes = PPtr<LightProbes>(probes != nullptr ? probes->GetInstanceID() : 0);
}

void LightmapSettings::RebuildLightmapTextureIDs() {
    const int32_t count = static_cast<int32_t>(m_Lightmaps.size());
    // The trailing parentheses zero the array, and the loop writes only the first two of three
    // slots, so the third stays 0. Entry 2 occupies slots 6 to 8. The old array is freed, so
    // pointers from GetLightmapTextureIDs do not survive a rebuild.
    m_TextureIDs.reset(count > 0 ? new int32_t[static_cast<size_t>(count) * kTextureIDsPerLightmap]() : nullptr);
    m_TextureIDCount = count;
    for (int32_t i = 0; i < count; ++i) {
        m_TextureIDs[i * kTextureIDsPerLightmap] = TextureIDOf(m_Lightmaps[i].m_Lightmap);
        m_TextureIDs[i * kTextureIDsPerLightmap + 1] = TextureIDOf(m_Lightmaps[i].m_IndirectLightmap);
    }
}

void LightmapSettings::AppendLightmaps(const std::vector<LightmapData>& entries) {
    const size_t current = m_Lightmaps.size();
    // A list that was read can already exceed the limit, and the unsigned subtraction would then
    // wrap to a huge room.
    const size_t room = current < kMaxLightmaps ? kMaxLightmaps - current : 0;
    size_t count = entries.size();
    // With 250 held and 10 offered, room is 4: the error is reported and the first 4 entries take
    // indices 250 to 253.
    if (count > room) {
        ReportLightmapLimit(static_cast<int32_t>(count), static_cast<int32_t>(room));
        count = room;
    }
    if (count == 0)
        return;
    m_Lightmaps.insert(m_Lightmaps.end(), entries.begin(), entries.begin() + static_cast<ptrdiff_t>(count));
    RebuildLightmapTextureIDs();
}

int32_t LightmapSettings::GetLevelLightmapsMode(Object& settings) {
    const auto* lightmaps = dynamic_cast<const LightmapSettings*>(&settings);
    // The 0 for another class is also the value of kSingleLightmaps, so callers cannot tell the
    // two apart.
    return lightmaps != nullptr ? lightmaps->GetLightmapsMode() : 0;
}

int32_t LightmapSettings::GetLevelLightmapCount(Object& settings) {
    const auto* lightmaps = dynamic_cast<const LightmapSettings*>(&settings);
    return lightmaps != nullptr ? static_cast<int32_t>(lightmaps->GetLightmaps().size()) : 0;
}

void LightmapSettings::AppendLevelLightmaps(Object& current, Object& loaded) {
    auto* target = dynamic_cast<LightmapSettings*>(&current);
    const auto* source = dynamic_cast<const LightmapSettings*>(&loaded);
    // Appending an object to itself would hand insert iterators into the vector it is growing,
    // which is undefined. Only lightmaps are merged; the target keeps its own probes, mode and
    // colour space.
    if (target != nullptr && source != nullptr && target != source)
        target->AppendLightmaps(source->GetLightmaps());
}

LightmapSettings* GetLightmapSettings() {
    // dynamic_cast passes a null pointer through, so an empty slot and an object of another class
    // both give null.
    return dynamic_cast<LightmapSettings*>(GetManagerPtrFromContext(kLightmapSettingsSlot));
}

LightProbes* GetLightProbes() {
    const LightmapSettings* settings = GetLightmapSettings();
    return settings != nullptr ? settings->GetLightProbes() : nullptr;
}

ORVEX_IMPLEMENT_CLASS(LightmapSettings, LightmapSettings::kClassID, LevelGameManager::kClassID)

} // namespace Orvex
