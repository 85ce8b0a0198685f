// Runtime/Graphics/Cubemap.h
#pragma once
// A Texture2D whose storage holds six square power-of-two faces, each with its mip chain, uploaded
// to the device in one call, always clamped; the global mip limit does not apply to it. It keeps
// the textures its faces were made from as references that travel with the asset.
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <vector>

namespace Orvex {

class Cubemap : public Texture2D {
public:
    static constexpr int32_t kClassID = 89;
    static constexpr int32_t kDimensionCube = 4;
    static constexpr int32_t kFaceCount = 6;

    Cubemap(MemLabelId label, ObjectCreationMode mode);

    int32_t GetClassID() const override { return kClassID; }
    int32_t GetDimension() const override { return kDimensionCube; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // Faces must be square powers of two; the image count is always six.
    bool InitTexture(int32_t width, int32_t height, int32_t format, uint32_t flags, int32_t imageCount,
                     intptr_t nativeTexture = 0) override;
    // A cube whose device faces are not six square images (a damaged file) is reported and skipped,
    // as the device would read six faces from a smaller buffer.
    void UploadTexture(bool forceCreate) override;
    void RebuildMipMap() override;

    const std::vector<PPtr<Texture2D>>& GetSourceTextures() const { return m_SourceTextures; }

private:
    template <class TransferFunction>
    void TransferSourceTextures(TransferFunction& transfer);

    std::vector<PPtr<Texture2D>> m_SourceTextures;
};

// A new cube with a fresh instance ID, reset and awakened in the mode.
Cubemap* NewCubemapObject(int32_t awakeMode, MemLabelId label);

ORVEX_DECLARE_CLASS(Cubemap)

} // namespace Orvex
