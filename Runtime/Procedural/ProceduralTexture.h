// Runtime/Procedural/ProceduralTexture.h
#pragma once
// A texture that receives one output of a procedural material: a one-texel placeholder until it
// has baked pixels from its asset or, better, generated ones from its material's queue.
#include "Runtime/Graphics/Texture.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>
#include <vector>

namespace Orvex {

// Holds the state of one material output as a texture and tells the graphics side the size of what
// was last uploaded. Pixels arrive either as baked bytes stored with the asset or through
// UploadGeneratedData, and a placeholder stands in until then. The output is found through 64-bit
// UIDs that pack a package UID and a linked UID, with a second pair naming the source of the alpha
// channel. Two links lead to a material: a PPtr and a plain pointer to the owner in memory.
class ProceduralMaterial;
struct SubstanceImage;

class ProceduralTexture : public Texture {
public:
    static constexpr int32_t kClassID = 186;

    enum UploadState : int32_t { kNothing = 0, kPlaceholder = 1, kBaked = 3, kGenerated = 4 };
    enum TextureFlags : uint32_t { kUploaded = 0x2, kBindToMaterial = 0x4 };
    // The format a fresh TextureParameters carries, so a texture that has uploaded nothing still
    // has a defined value in m_Uploaded.
    static constexpr int32_t kNoFormat = 60;
    static constexpr int32_t kFormatRGBA32 = 4;
    static constexpr int32_t kFormatARGB32 = 5;

    // Describes a block of pixels. The class keeps two: one for the baked bytes and one for
    // whatever was uploaded last.
    struct TextureParameters {
        static const char* GetTypeString() { return "TextureParameters"; }
        int32_t width = 0;
        int32_t height = 0;
        int32_t mipLevels = 0;
        int32_t textureFormat = kNoFormat;

        // The same function serves each kind of transfer, so the order and the names of the fields
        // are the stored layout and must change together.
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer) {
            transfer.Transfer(width, "width");
            transfer.Transfer(height, "height");
            transfer.Transfer(mipLevels, "mipLevels");
            transfer.Transfer(textureFormat, "textureFormat");
        }
    };

    ProceduralTexture(MemLabelId label, ObjectCreationMode mode);
    ~ProceduralTexture() override;

    static ProceduralTexture* Create(int32_t awakeMode, MemLabelId label);
    // A texture taking the same output for the material (null for none), with a placeholder.
    static ProceduralTexture* Clone(const ProceduralTexture& source, ProceduralMaterial* material);

    void OnLoaded(int32_t awakeMode) override;
    void OnLoadedThreaded() override { UpdateFormat(); }
    bool IsSpecialDependencyClass() const override { return false; }
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    int32_t GetDimension() const override { return kDimension2D; }
    // Size and mip count come from the last upload, not from the baked parameters, so they are 0
    // until something has been uploaded.
    int32_t GetDataWidth() const override { return m_Uploaded.width; }
    int32_t GetDataHeight() const override { return m_Uploaded.height; }
    bool HasMipMaps() const override { return m_Uploaded.mipLevels != 1; }
    int32_t CountMipmaps() const { return m_Uploaded.mipLevels; }
    void UploadToGfxDevice() override { Reupload(); }
    void UnloadFromGfxDevice() override { Unload(); }

    // Uploads the generated image (whose mip count 0 becomes the full chain's); the caller frees
    // its pixels. An image without pixels or edges leaves the texture as it was.
    void UploadGeneratedData(SubstanceImage& image);
    void ResetUploadState();
    void UpdateFormat();

    ProceduralMaterial* GetOwnerMaterial() const { return m_OwnerMaterial; }
    // The first owner stays: a later call with another material has no effect until
    // ClearOwnerMaterial has run. Clones that share the texture therefore cannot take it over.
    void SetOwnerMaterial(ProceduralMaterial* material) {
        if (m_OwnerMaterial == nullptr)
            m_OwnerMaterial = material;
    }
    // Forgets the owner, as its destruction does.
    void ClearOwnerMaterial() { m_OwnerMaterial = nullptr; }
    // Changes only the PPtr, from an instance ID; the owner pointer in memory is left as it is.
    void SetSubstanceMaterial(int32_t instanceID) { m_SubstanceMaterial = PPtr<ProceduralMaterial>(instanceID); }

    // The low 32 bits hold the linked UID and the high 32 bits the package UID: 0x0000000A0000000B
    // gives linked 0xB and package 0xA.
    uint32_t GetLinkedUID() const { return static_cast<uint32_t>(m_SubstanceTextureUID); }
    uint32_t GetPackageUID() const { return static_cast<uint32_t>(m_SubstanceTextureUID >> 32); }
    // Replaces the low half and keeps the package UID: 0x0000000500000007 with uid 9 becomes
    // 0x0000000500000009.
    void SetLinkedUID(uint32_t uid) { m_SubstanceTextureUID = (m_SubstanceTextureUID & ~0xFFFFFFFFull) | uid; }
    // Unlike SetLinkedUID, this replaces both halves at once.
    void SetSubstanceTextureUID(uint64_t uid) { m_SubstanceTextureUID = uid; }
    uint32_t GetAlphaSourceLinkedUID() const { return static_cast<uint32_t>(m_AlphaSourceUID); }
    uint32_t GetAlphaSourcePackageUID() const { return static_cast<uint32_t>(m_AlphaSourceUID >> 32); }
    void SetAlphaSourceLinkedUID(uint32_t uid) { m_AlphaSourceUID = (m_AlphaSourceUID & ~0xFFFFFFFFull) | uid; }
    void SetAlphaSourcePackageUID(uint32_t uid) {
        // The widening must come before the shift, because shifting a 32-bit value by 32 is
        // undefined.
        m_AlphaSourceUID = (m_AlphaSourceUID & 0xFFFFFFFFull) | (uint64_t(uid) << 32);
    }
    uint32_t GetSelectedOutputUID() const { return m_SelectedOutputUID; }
    void SetSelectedOutputUID(uint32_t uid) { m_SelectedOutputUID = uid; }

    int32_t GetType() const { return m_Type; }
    void SetType(int32_t type) { m_Type = type; }
    int32_t GetAlphaSource() const { return m_AlphaSource; }
    void SetAlphaSource(int32_t source) { m_AlphaSource = source; }
    bool IsAlphaSourceGrayscale() const { return m_AlphaSourceIsGrayscale; }
    void SetAlphaSourceIsGrayscale(bool grayscale) { m_AlphaSourceIsGrayscale = grayscale; }
    int32_t GetMipmapSetting() const { return m_Mipmaps; }
    void SetMipmapSetting(int32_t mipmaps) { m_Mipmaps = mipmaps; }
    int32_t GetFormatSetting() const { return m_Format; }
    void SetFormatSetting(int32_t format);
    int32_t GetTextureFormat() const { return m_TextureFormat; }
    int32_t GetUploadState() const { return m_UploadState; }
    uint32_t GetTextureFlags() const { return m_TextureFlags; }
    const std::vector<uint8_t>& GetBakedData() const { return m_BakedData; }
    const TextureParameters& GetBakedParameters() const { return m_BakedParameters; }
    // Bytes and parameters are set together because the parameters must describe the bytes when
    // UploadBakedData reads them. Nothing is uploaded here.
    void SetBakedData(std::vector<uint8_t> data, const TextureParameters& parameters) {
        m_BakedData = std::move(data);
        m_BakedParameters = parameters;
    }

private:
    template <class TransferFunction>
    void TransferFields(TransferFunction& transfer);
    void UploadPlaceholder();
    // False, with an error and the placeholder, when the stored parameters cannot describe the bytes.
    bool UploadBakedData();
    void BindToMaterial();
    void Unload();
    void Reupload();
    int32_t GetUploadColorSpace() const;

    PPtr<ProceduralMaterial> m_SubstanceMaterial;
    // Not owned and not kept alive by this pointer, so it has to be cleared before the material
    // goes away.
    ProceduralMaterial* m_OwnerMaterial = nullptr;
    // Package UID in the high half, linked UID in the low half; m_AlphaSourceUID has the same
    // layout.
    uint64_t m_SubstanceTextureUID = 0;
    int32_t m_Type = 0;
    int32_t m_AlphaSource = 0;
    uint64_t m_AlphaSourceUID = 0;
    bool m_AlphaSourceIsGrayscale = true;
    int32_t m_Mipmaps = 0;
    uint32_t m_TextureFlags = 0;
    int32_t m_UploadState = kNothing;
    int32_t m_Format = 0;
    int32_t m_TextureFormat = 0;
    // What the device holds now, which can differ from m_BakedParameters once generated pixels
    // have replaced the baked ones.
    TextureParameters m_Uploaded{0, 0, 0, kNoFormat};
    std::vector<uint8_t> m_BakedData;
    TextureParameters m_BakedParameters;
    uint32_t m_SourceTextureID = 0;
    uint32_t m_SelectedOutputUID = 0;
};

ORVEX_DECLARE_CLASS(ProceduralTexture)

// The texture format of an output format setting: 0 PVRTC_RGBA4, 2 PVRTC_RGB4, else RGBA32.
int32_t GetProceduralOutputFormat(int32_t formatSetting);

} // namespace Orvex
