// Runtime/Video/BaseVideoTexture.h
#pragma once
#include "Runtime/Graphics/Texture.h"

#include <cstdint>

namespace Orvex {

// The base of textures whose pixels come from a video source frame after frame: the video's size,
// a device texture at least that large, the frame in memory with a guard row and column that
// repeat its edge, and a play state. Every live one is in one list, which the audio module's
// video steps drive.
class BaseVideoTexture : public Texture {
public:
    static constexpr int32_t kFormatARGB32 = 5;

    BaseVideoTexture(MemLabelId label, ObjectCreationMode mode);
    ~BaseVideoTexture() override;

    uint32_t GetRuntimeMemorySize() const override;
    int32_t GetDimension() const override { return kDimension2D; }
    int32_t GetDataWidth() const override { return m_VideoWidth; }
    int32_t GetDataHeight() const override { return m_VideoHeight; }
    bool HasMipMaps() const override { return false; }
    void UploadToGfxDevice() override {}
    void UnloadFromGfxDevice() override {}

    // Sizes the video, the device texture and the frame in memory, and makes the device texture.
    virtual void InitVideoMemory(int32_t width, int32_t height);
    virtual void ReleaseVideoMemory();
    virtual uint32_t* GetImageBuffer() const { return m_Image; }
    // Brings the next frame to the device texture.
    virtual void Update() = 0;
    virtual void Play() { m_Playing = true; }
    virtual void Pause() { m_Playing = false; }
    virtual void Stop() { m_Playing = false; }
    virtual bool IsPlaying() const { return m_Playing; }
    virtual int32_t GetBufferTextureFormat() const { return kFormatARGB32; }
    // The change is allowed: the request comes back.
    virtual bool SetReadable(bool readable) { return readable; }

    // Repeats the picture's edge into the guard row and column and uploads the frame's rectangle.
    void UploadImage();
    int32_t GetTextureWidth() const { return m_TextureWidth; }
    int32_t GetTextureHeight() const { return m_TextureHeight; }
    int32_t GetBufferWidth() const { return m_BufferWidth; }
    int32_t GetBufferHeight() const { return m_BufferHeight; }
    bool IsUpdatedThisFrame() const { return m_UpdatedThisFrame; }

    // The list's steps: each frame, a level load and the player's quit.
    static void UpdateAll();
    static void PauseAll();
    static void StopAll();

protected:
    // The sampling every video texture uses.
    static constexpr int32_t kFilterBilinear = 1;
    static constexpr int32_t kWrapClamp = 1;

    // A frame of this size reached the device texture as it is; the first sizes texture and buffer.
    void SetFrameSize(int32_t width, int32_t height);

    bool m_Readable = true;
    bool m_UpdatedThisFrame = false;

private:
    void CreateDeviceTexture(bool uploadImage);
    void UploadWholeTexture(const uint32_t* pixels);
    bool AllocateImage();

    uint32_t* m_Image = nullptr;
    // The allocation, one spare row before the image.
    uint32_t* m_Allocation = nullptr;
    int32_t m_VideoWidth = 16, m_VideoHeight = 16;
    int32_t m_TextureWidth = 16, m_TextureHeight = 16;
    int32_t m_BufferWidth = 0, m_BufferHeight = 0;
    bool m_Playing = false;
};

} // namespace Orvex
