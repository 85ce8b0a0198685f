// Runtime/Graphics/Texture.h
#pragma once
// The base of every texture: its name on the graphics device, the size of one texel and the UV
// scale its sampling uses; each kind answers its shape and sizes and handles its own data.
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/NamedObject.h"

#include <cstdint>

namespace Orvex {

class Texture : public NamedObject {
public:
    static constexpr int32_t kClassID = 27;
    static constexpr int32_t kDimension2D = 2;

    Texture(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }

    virtual int32_t GetDimension() const = 0;
    virtual int32_t GetDataWidth() const = 0;
    virtual int32_t GetDataHeight() const = 0;
    virtual bool HasMipMaps() const = 0;
    // Sends the texture's data to the device, and releases it there.
    virtual void UploadToGfxDevice() = 0;
    virtual void UnloadFromGfxDevice() = 0;
    // Applies the filtering and wrap settings to the device texture again.
    virtual void ApplySettings() = 0;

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

private:
    uint32_t m_TextureID = 0;
    float m_TexelSizeX = 1.0f;
    float m_TexelSizeY = 1.0f;
    float m_UVScaleX = 1.0f;
    float m_UVScaleY = 1.0f;
};

ORVEX_DECLARE_CLASS(Texture)

} // namespace Orvex
