// Runtime/Camera/LightmapSettings.h
#pragma once
// The scene's baked lighting (manager-context slot 20): the lightmaps renderers index by their
// lightmap index, the lightmap mode and the light probes asset, with the lightmaps' device texture
// ids cached so that binding a lightmap resolves no references per draw.
#include "Runtime/Graphics/Texture.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {

class LightProbes;

// One lightmap entry; both references are to 2D textures.
struct LightmapData {
    PPtr<Texture> m_Lightmap;
    PPtr<Texture> m_IndirectLightmap;

    static const char* GetTypeString() { return "LightmapData"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

class LightmapSettings : public LevelGameManager {
public:
    static constexpr int32_t kClassID = 157;
    // Lightmap indices 254 and 255 mean no lightmap.
    static constexpr int32_t kMaxLightmaps = 254;
    static constexpr int32_t kTextureIDsPerLightmap = 3;
    enum LightmapsMode : int32_t { kSingleLightmaps = 0, kDualLightmaps = 1, kDirectionalLightmaps = 2, kRNM = 3 };

    LightmapSettings(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // Null when the reference is empty or does not resolve.
    LightProbes* GetLightProbes() const;
    void SetLightProbes(const LightProbes* probes);
    bool UsesDualLightmapsInForward() const {
        return m_LightmapsMode == kDualLightmaps && m_UseDualLightmapsInForward;
    }

    // Appends as many as fit under kMaxLightmaps (reporting those that do not), then rebuilds the
    // texture-id cache; appending nothing leaves the cache as it was.
    void AppendLightmaps(const std::vector<LightmapData>& entries);
    void RebuildLightmapTextureIDs();

    const std::vector<LightmapData>& GetLightmaps() const { return m_Lightmaps; }
    int32_t GetLightmapsMode() const { return m_LightmapsMode; }
    void SetLightmapsMode(int32_t mode) { m_LightmapsMode = mode; }
    void SetUseDualLightmapsInForward(bool use) { m_UseDualLightmapsInForward = use; }
    // Main, indirect and third texture id per entry, 0 for a reference that did not resolve.
    const int32_t* GetLightmapTextureIDs() const { return m_TextureIDs.get(); }
    int32_t GetTextureIDCacheCount() const { return m_TextureIDCount; }

    // The loader's view of any settings object: 0 and nothing appended for another class.
    static int32_t GetLevelLightmapsMode(Object& settings);
    static int32_t GetLevelLightmapCount(Object& settings);
    static void AppendLevelLightmaps(Object& current, Object& loaded);

private:
    template <class TransferFunction>
    void TransferFields(TransferFunction& transfer);

    std::unique_ptr<int32_t[]> m_TextureIDs;
    int32_t m_TextureIDCount = 0;
    PPtr<LightProbes> m_LightProbes;
    std::vector<LightmapData> m_Lightmaps;
    int32_t m_LightmapsMode = kDualLightmaps;
    int32_t m_BakedColorSpace = 0;
    bool m_UseDualLightmapsInForward = false;
};

// The current scene's settings; null while the scene has none.
LightmapSettings* GetLightmapSettings();
// The current scene's light probes; null when the scene has none.
LightProbes* GetLightProbes();

ORVEX_DECLARE_CLASS(LightmapSettings)

} // namespace Orvex
