// Runtime/Procedural/ProceduralTexture.cpp
#include "Runtime/Procedural/ProceduralTexture.h"

#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Procedural/ProceduralLog.h"
#include "Runtime/Procedural/ProceduralMaterial.h"
#include "Runtime/Procedural/ProceduralObjectLock.h"
#include "Runtime/Procedural/SubstanceSystem.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"

#include <algorithm>

namespace Orvex {

namespace {

constexpr uint32_t kCreateDeviceTexture = 1;
constexpr int32_t kLightmapUsage = 3;
constexpr int32_t kNormalMapUsage = 4;
constexpr int32_t kCloneAwakeMode = 4;

} // namespace

// Settings 1 and 3 share the default and give RGBA32. SetFormatSetting and TransferFields turn
// values outside 0 to 3 into 0, so those end up as 33.
int32_t GetProceduralOutputFormat(int32_t formatSetting) {
    switch (formatSetting) {
    case 0: return 33;
    case 2: return 32;
    default: return ProceduralTexture::kFormatRGBA32;
    }
}

ProceduralTexture::ProceduralTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {
    // The ID is taken once and used by every upload and delete. Unload removes the device texture
    // but not the ID, so a later upload appears under the same number.
    SetTextureID(static_cast<uint32_t>(GfxDevice::CreateTextureID()));
}

ProceduralTexture::~ProceduralTexture() {
    // The owner is looked up by ID if it was not set, so that it is known when
    // RemoveTextureMaterial gets this texture. The ID may belong to another kind of object, hence
    // the class test before the cast.
    if (m_OwnerMaterial == nullptr) {
        Object* object = FindObjectInIDMapLocked(m_SubstanceMaterial.GetInstanceID());
        if (object != nullptr && Object::IsDerivedFrom(object->GetClassID(), ProceduralMaterial::kClassID))
            m_OwnerMaterial = static_cast<ProceduralMaterial*>(object);
    }
    if (SubstanceSystem* system = GetSubstanceSystem()) {
        // Lives only for this block: the lookup above runs before the lock is given up, and it is
        // held again before Unload.
        ObjectIDMapUnlockedScope unlocked;
        system->RemoveTextureMaterial(*this);
    }
    Unload();
}

ProceduralTexture* ProceduralTexture::Create(int32_t awakeMode, MemLabelId label) {
    return ProduceTextureObject<ProceduralTexture>(awakeMode, label);
}

ProceduralTexture* ProceduralTexture::Clone(const ProceduralTexture& source, ProceduralMaterial* material) {
    ProceduralTexture* texture = Create(kCloneAwakeMode, kMemBaseObject);
    if (texture == nullptr)
        return nullptr;
    // The clone is tied to its material twice, by ID for the stored reference and by pointer for
    // direct use. Without a material they are 0 and null.
    texture->m_SubstanceMaterial = PPtr<ProceduralMaterial>(material != nullptr ? material->GetInstanceID() : 0);
    texture->m_OwnerMaterial = material;
    texture->m_SubstanceTextureUID = source.m_SubstanceTextureUID;
    texture->m_Type = source.m_Type;
    texture->m_AlphaSource = source.m_AlphaSource;
    texture->m_AlphaSourceUID = source.m_AlphaSourceUID;
    texture->m_AlphaSourceIsGrayscale = source.m_AlphaSourceIsGrayscale;
    texture->m_Mipmaps = source.m_Mipmaps;
    texture->m_Format = source.m_Format;
    texture->m_TextureFormat = source.m_TextureFormat;
    // Together with kBindToMaterial this lets the first generated upload find the material slots
    // that still show the source, and put the clone there. Baked pixels and their parameters are
    // not copied.
    texture->m_SourceTextureID = source.GetTextureID();
    texture->SetName(source.GetName());
    texture->m_TextureFlags |= kBindToMaterial;
    texture->SetUsageMode(source.GetUsageMode());
    texture->SetStoredColorSpace(source.GetStoredColorSpace());
    return texture;
}

void ProceduralTexture::OnLoaded(int32_t awakeMode) {
    // The material this returns is dropped; m_OwnerMaterial is not set here.
    if ((awakeMode & 2) == 0)
        PPtr<ProceduralMaterial>::Resolve(m_SubstanceMaterial.GetInstanceID());
    if (m_BakedParameters.width != 0 && !m_BakedData.empty()) {
        // Baked pixels may replace a placeholder, but not a generated texture that is already in
        // place.
        if (m_UploadState == kNothing || m_UploadState == kPlaceholder)
            UploadBakedData();
    } else if (m_UploadState == kNothing) {
        UploadPlaceholder();
    }
    // Can run after the upload, because baked pixels go up in their own stored format and not in
    // m_TextureFormat.
    UpdateFormat();
}

void ProceduralTexture::UpdateFormat() {
    m_TextureFormat = GetProceduralOutputFormat(m_Format);
    // A stored usage of 3 is replaced by 4 here, after each load and each change of the format
    // setting.
    if (GetUsageMode() == kLightmapUsage)
        SetUsageModeNoApply(kNormalMapUsage);
}

void ProceduralTexture::SetFormatSetting(int32_t format) {
    // Anything outside 0 to 3 becomes 0, the same rule TransferFields applies to stored values.
    m_Format = format >= 0 && format <= 3 ? format : 0;
    UpdateFormat();
}

int32_t ProceduralTexture::GetUploadColorSpace() const {
    return GetActiveTextureColorSpace();
}

void ProceduralTexture::UploadPlaceholder() {
    static const uint8_t kPlaceholderTexel[4] = {0xFF, 0x00, 0x00, 0xFF};
    // Must come first: Unload resets the flag and the state that are set below, and does nothing
    // if no texture is up.
    Unload();
    GetGfxDevice().UploadTexture2D(static_cast<TextureID>(GetTextureID()), kDimension2D, kPlaceholderTexel, 4, 1, 1,
                                   kFormatARGB32, 1, kCreateDeviceTexture, 0, GetUsageMode(), 0);
    m_TextureFlags |= kUploaded;
    m_UploadState = kPlaceholder;
    GetSettings().Apply(static_cast<int32_t>(GetTextureID()), kDimension2D, false, 0);
}

bool ProceduralTexture::UploadBakedData() {
    // The checks run left to right, so the size is calculated only for a known format and sane
    // dimensions. For 256 by 256 RGBA32 with one level, 262144 bytes are needed; more are
    // accepted, one fewer is not.
    const TextureParameters& baked = m_BakedParameters;
    const int32_t maxSize = GetGfxDeviceCaps().maxTextureSize;
    // The stored parameters size the device's read of the stored bytes: they must describe no more
    // than there is.
    const bool valid = IsValidTextureFormat(baked.textureFormat) && baked.width > 0 && baked.height > 0 &&
                       baked.width <= maxSize && baked.height <= maxSize && baked.mipLevels > 0 &&
                       baked.mipLevels <= CalculateMipMapCount3D(baked.width, baked.height, 1) &&
                       static_cast<int64_t>(m_BakedData.size()) >=
                           CalculateMipMapsSize(baked.width, baked.height, baked.textureFormat, baked.mipLevels);
    if (!valid) {
        ReportProceduralError("Procedural texture baked data does not match its parameters", GetInstanceID());
        UploadPlaceholder();
        return false;
    }
    // Reached only with valid data, so a mismatch goes through the placeholder path and the old
    // texture is deleted once.
    Unload();
    const int32_t colorSpace = GetUploadColorSpace();
    GetGfxDevice().UploadTexture2D(static_cast<TextureID>(GetTextureID()), kDimension2D, m_BakedData.data(),
                                   static_cast<int32_t>(m_BakedData.size()), baked.width, baked.height,
                                   baked.textureFormat, baked.mipLevels, kCreateDeviceTexture, 0, GetUsageMode(),
                                   colorSpace);
    m_TextureFlags |= kUploaded;
    m_UploadState = kBaked;
    GetSettings().Apply(static_cast<int32_t>(GetTextureID()), kDimension2D, baked.mipLevels != 1, colorSpace);
    // Remembered so that a generated image of the same size, levels and format can update this
    // device texture in place.
    m_Uploaded = baked;
    // The parameters stay when the pixels go. Reupload tells from them that the texture has baked
    // data which can be read again.
    m_BakedData.clear();
    return true;
}

void ProceduralTexture::UploadGeneratedData(SubstanceImage& image) {
    // A take-output that failed leaves a record without pixels; there is nothing to upload.
    if (image.buffer == nullptr || image.width == 0 || image.height == 0)
        return;
    // 0 stands for the full chain. The real count is written back to the caller's record, so later
    // users of that record see the number that was uploaded.
    int32_t mips = image.mipmapCount;
    if (mips == 0) {
        mips = CalculateMipMapCount3D(image.width, image.height, 1);
        image.mipmapCount = static_cast<uint8_t>(mips);
    }
    uint32_t flags = 0;
    // A change of size, level count or format needs a new device texture. Otherwise flags stays 0
    // and the pixels go into the existing one.
    if (image.width != m_Uploaded.width || image.height != m_Uploaded.height || mips != m_Uploaded.mipLevels ||
        m_TextureFormat != m_Uploaded.textureFormat) {
        Unload();
        flags = kCreateDeviceTexture;
    }
    const int64_t size = CalculateMipMapsSize(image.width, image.height, m_TextureFormat, mips);
    const int32_t colorSpace = GetUploadColorSpace();
    GetGfxDevice().UploadTexture2D(static_cast<TextureID>(GetTextureID()), kDimension2D,
                                   static_cast<const uint8_t*>(image.buffer), static_cast<int32_t>(size), image.width,
                                   image.height, m_TextureFormat, mips, flags,
                                   std::min(GetGlobalMipLimit(), mips - 1), GetUsageMode(), colorSpace);
    m_TextureFlags |= kUploaded;
    m_Uploaded = {image.width, image.height, mips, m_TextureFormat};
    if (m_OwnerMaterial != nullptr && m_OwnerMaterial->HasFlag(ProceduralMaterial::kReadable) &&
        (m_TextureFormat == kFormatRGBA32 || m_TextureFormat == kFormatARGB32)) {
        const auto* pixels = static_cast<const uint8_t*>(image.buffer);
        m_BakedData.assign(pixels, pixels + size_t(image.width) * image.height * 4);
        m_BakedParameters = m_Uploaded;
    }
    // Set by Clone and cleared by the first bind, so later uploads leave the material's slots
    // alone.
    if ((m_TextureFlags & kBindToMaterial) != 0)
        BindToMaterial();
    GetSettings().Apply(static_cast<int32_t>(GetTextureID()), kDimension2D, mips != 1, colorSpace);
    m_UploadState = kGenerated;
}

void ProceduralTexture::Unload() {
    // The flag makes repeated calls harmless: the second one finds it cleared and deletes nothing.
    if ((m_TextureFlags & kUploaded) == 0)
        return;
    GetGfxDevice().DeleteTexture(static_cast<TextureID>(GetTextureID()));
    m_TextureFlags &= ~kUploaded;
    // Back to kNothing, the state in which OnLoaded uploads again.
    m_UploadState = kNothing;
}

void ProceduralTexture::Reupload() {
    // Width 0 means there were no baked pixels, so there is nothing to bring back.
    if (m_BakedParameters.width == 0)
        return;
    if (!m_BakedData.empty()) {
        UploadBakedData();
        return;
    }
    // The last upload emptied the baked pixels: the asset still holds them, and reading it again
    // uploads them as a load does. The manager reports an object it does not find on disk.
    PersistentManager* manager = GetPersistentManagerPtr();
    if (manager == nullptr) {
        ReportProceduralError("Procedural texture cannot read its baked data again without asset files",
                              GetInstanceID());
        return;
    }
    manager->ReloadFromDisk(*this);
}

void ProceduralTexture::ResetUploadState() {
    // No image with pixels has width 0, so the next generated upload is sure to differ and to
    // create its device texture.
    m_Uploaded = {0, 0, 0, kNoFormat};
}

void ProceduralTexture::BindToMaterial() {
    // Cleared before the owner is checked, so binding is tried once even if there is no material
    // to bind to.
    m_TextureFlags &= ~kBindToMaterial;
    if (m_OwnerMaterial == nullptr)
        return;
    ShaderLang::PropertySheet* sheet = m_OwnerMaterial->GetPropertySheet();
    if (sheet == nullptr) {
        // The texture returned is not used. The call is made for its effect on the material, and
        // the sheet is asked for again afterwards.
        m_OwnerMaterial->GetTexture(0);
        sheet = m_OwnerMaterial->GetPropertySheet();
    }
    if (sheet == nullptr)
        return;
    // The names are gathered first because SetTexture works on the same material whose textures
    // the loop is walking.
    std::vector<int32_t> names;
    // Compares device IDs. If the source has 41 and this clone 57, each slot showing 41 is noted
    // and then given the clone; other slots stay as they are.
    for (const auto& [name, property] : sheet->GetTextures())
        if (property.texEnv != nullptr && static_cast<uint32_t>(property.texEnv->GetTextureID()) == m_SourceTextureID)
            names.push_back(name);
    for (int32_t name : names)
        m_OwnerMaterial->SetTexture(name, this);
}

// Writing, reading and the type tree all run through this one body, so they agree on names and
// order. Moving a line changes the stored layout for all three.
template <class TransferFunction>
void ProceduralTexture::TransferFields(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_SubstanceMaterial, "m_SubstanceMaterial");
    transfer.Transfer(m_SubstanceTextureUID, "m_SubstanceTextureUID");
    transfer.Transfer(m_Type, "Type");
    transfer.Transfer(m_AlphaSource, "AlphaSource");
    transfer.Transfer(m_AlphaSourceUID, "m_AlphaSourceUID");
    transfer.Transfer(m_AlphaSourceIsGrayscale, "AlphaSourceIsGrayscale");
    // Brings the stream back to its alignment after the flag, before the next integer.
    transfer.Align();
    transfer.Transfer(m_Mipmaps, "m_Mipmaps");
    transfer.Transfer(m_Format, "Format");
    // Stored data may hold any number, so it is brought into range before UpdateFormat uses it.
    if (m_Format < 0 || m_Format > 3)
        m_Format = 0;
    transfer.Transfer(GetSettings(), "m_TextureSettings");
    transfer.Transfer(m_BakedData, "m_BakedData");
    // The pixel array can have any length, so the stream is aligned again before the parameters.
    transfer.Align();
    transfer.Transfer(m_BakedParameters, "m_BakedParameters");
    // Usage and colour space are reached through accessors, so each passes through a local. A read
    // puts the new value back, and a write puts back the value it had.
    int32_t usage = GetUsageMode();
    transfer.Transfer(usage, "m_LightmapFormat");
    SetUsageModeNoApply(usage);
    int32_t colorSpace = GetStoredColorSpace();
    transfer.Transfer(colorSpace, "m_ColorSpace");
    SetStoredColorSpaceNoApply(colorSpace);
}

void ProceduralTexture::TransferWrite(BinaryTransferWriter& transfer) {
    TransferFields(transfer);
}

void ProceduralTexture::TransferRead(BinaryTransferReader& transfer) {
    TransferFields(transfer);
}

void ProceduralTexture::TransferRemap(RemapPPtrTransfer& transfer) {
    // Of the fields TransferFields handles itself, only this one is a reference to another object,
    // so it alone needs remapping.
    transfer.Transfer(m_SubstanceMaterial, "m_SubstanceMaterial");
}

void ProceduralTexture::TransferTypeTree(TypeTreeTransfer& transfer) {
    // The fields are wrapped in one root node named after the class; BeginField and EndField must
    // stay paired around them.
    transfer.BeginField("Base", GetClassName(), this, kMetaNone);
    TransferFields(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(ProceduralTexture, ProceduralTexture::kClassID, Texture::kClassID)

} // namespace Orvex
