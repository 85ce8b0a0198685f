// Runtime/Platform/Screen/LowerResBlitTexture.h
#pragma once
// The texture through which the shell copies a rendering made at a lower resolution onto the
// system's buffer. The device texture belongs to the shell's rendering surface, which sets it and
// the size on each use; this object owns no texture data.
#include "Runtime/Graphics/Texture.h"

#include <cstdint>

namespace Orvex {

class LowerResBlitTexture : public Texture {
public:
    // The screen manager's object hides flags 13: kept from the scene, never saved.
    static constexpr uint32_t kHideFlags = 13;

    LowerResBlitTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {}

    // Made from code (reset, then awoken) with the hide flags set.
    static LowerResBlitTexture* CreateHidden();

    int32_t GetDimension() const override { return kDimension2D; }
    int32_t GetDataWidth() const override { return m_Width; }
    int32_t GetDataHeight() const override { return m_Height; }
    bool HasMipMaps() const override { return false; }
    void UploadToGfxDevice() override {}
    void UnloadFromGfxDevice() override {}
    uint32_t GetRuntimeMemorySize() const override { return 0; }

    void SetSize(int32_t width, int32_t height) {
        m_Width = width;
        m_Height = height;
    }

private:
    int32_t m_Width = 0;
    int32_t m_Height = 0;
};

} // namespace Orvex
