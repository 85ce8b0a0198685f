// Runtime/Graphics/Texture.h
#pragma once
// The base of every texture: its name on the graphics device, the size of one texel, the UV
// scale and mip bias its sampling uses and the users told of their changes; each kind answers its
// shape and sizes and handles its own data.
#include "Runtime/Graphics/GLTextureSettings.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/NamedObject.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class TextureUser;

class Texture : public NamedObject {
public:
    static constexpr int32_t kClassID = 27;
    static constexpr int32_t kDimension2D = 2;

    Texture(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    // Users still in the list are detached, so none keeps a pointer to a destroyed texture.
    ~Texture() override;

    int32_t GetClassID() const override { return kClassID; }

    virtual int32_t GetDimension() const = 0;
    virtual int32_t GetDataWidth() const = 0;
    virtual int32_t GetDataHeight() const = 0;
    virtual bool HasMipMaps() const = 0;
    // The size of the texture on the device, which pads a kind the device cannot take at its own
    // size; by default the data size.
    virtual int32_t GetDeviceWidth() const { return GetDataWidth(); }
    virtual int32_t GetDeviceHeight() const { return GetDataHeight(); }
    // Whether the device holds the texture at its data size, so coordinates 0 to 1 cover the data.
    virtual bool UsesDataSizeOnDevice() const {
        return GetDeviceWidth() == GetDataWidth() && GetDeviceHeight() == GetDataHeight();
    }
    // Sends the texture's data to the device, and releases it there.
    virtual void UploadToGfxDevice() = 0;
    virtual void UnloadFromGfxDevice() = 0;
    // Hands the sampler settings to the device texture again and the mip bias to every user.
    virtual void ApplySettings();
    void CheckConsistency() override { m_TextureSettings.CheckConsistency(); }

    // 0 while the device has no texture for it.
    uint32_t GetTextureID() const { return m_TextureID; }
    void SetTextureID(uint32_t textureID) { m_TextureID = textureID; }
    float GetTexelSizeX() const { return m_TexelSizeX; }
    float GetTexelSizeY() const { return m_TexelSizeY; }
    void SetTexelSize(float x, float y) {
        m_TexelSizeX = x;
        m_TexelSizeY = y;
    }
    float GetUVScaleX() const { return m_UVScaleX; }
    float GetUVScaleY() const { return m_UVScaleY; }
    // Both tell every user of the new values.
    void SetUVScale(float x, float y);
    const GLTextureSettings& GetSettings() const { return m_TextureSettings; }
    GLTextureSettings& GetSettings() { return m_TextureSettings; }
    // The setters apply the settings again only when the value changes.
    float GetMipBias() const { return m_TextureSettings.m_MipBias; }
    void SetMipBias(float bias);
    int32_t GetFilterMode() const { return m_TextureSettings.m_FilterMode; }
    void SetFilterMode(int32_t mode);
    int32_t GetWrapMode() const { return m_TextureSettings.m_WrapMode; }
    void SetWrapMode(int32_t mode);
    // Handed to the device with every 2D upload; 6 selects the padded path.
    int32_t GetUsageMode() const { return m_UsageMode; }
    void SetUsageMode(int32_t mode);
    void SetUsageModeNoApply(int32_t mode) { m_UsageMode = mode; }
    // 1 when the texels are sRGB-encoded; the device sees it only in linear colour space.
    int32_t GetStoredColorSpace() const { return m_ColorSpace; }
    void SetStoredColorSpace(int32_t colorSpace);
    void SetStoredColorSpaceNoApply(int32_t colorSpace) { m_ColorSpace = colorSpace; }
    // The colour space the device receives: the stored one in linear colour space, else 0.
    int32_t GetActiveTextureColorSpace() const;

    // The number of top mip levels every texture skips; 0 at start. A change with reload set
    // uploads every texture again.
    static int32_t GetGlobalMipLimit();
    static void SetGlobalMipLimit(int32_t limit, bool reloadTextures = false);
    // Unloads and/or uploads every texture in memory, in instance-ID order; users are detached
    // with the unload. The device's reload after a lost context runs both.
    static void ReloadAll(bool unload, bool load);
    // The quality setting: 0 off, 1 each texture's own level, 2 at least 9; every texture applies
    // its settings again when the mode changes or forceApply is set.
    static void SetAnisotropicFiltering(int32_t mode, bool forceApply = false);
    static int32_t GetAnisotropicFiltering();
    // Fills the quality settings' anisotropy and mip-limit entries with the two above.
    static void ConnectQualitySettings();

    // A user joins at the end of the list; leaving moves the last user into its place.
    void AddUser(TextureUser& user);
    void RemoveUser(TextureUser& user);
    size_t GetUserCount() const { return m_Users.size(); }

private:
    void DetachUsers();

    uint32_t m_TextureID = 0;
    float m_TexelSizeX = 1.0f;
    float m_TexelSizeY = 1.0f;
    float m_UVScaleX = 1.0f;
    float m_UVScaleY = 1.0f;
    GLTextureSettings m_TextureSettings;
    int32_t m_UsageMode = 0;
    int32_t m_ColorSpace = 0;
    std::vector<TextureUser*> m_Users;
};

// A new texture of the class with a fresh instance ID, reset, then awakened in the mode.
template <class TextureClass>
TextureClass* ProduceTextureObject(int32_t awakeMode, MemLabelId label) {
    auto* texture =
        static_cast<TextureClass*>(Object::Produce(TextureClass::kClassID, 0, label, kCreateObjectDefault));
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->OnLoaded(awakeMode);
    return texture;
}

ORVEX_DECLARE_CLASS(Texture)

} // namespace Orvex
