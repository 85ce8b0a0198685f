// Game/DemoPicture.h
#pragma once
// The demo's picture: a PNG file of the game's data decoded into a 2D texture the first time it is
// needed, sampled nearest so that each of its texels shows as a panel. A file that cannot be read
// or decoded shows the decoder's placeholder instead; a line says which.
#include <cstdint>
#include <string>

namespace Orvex {

class GfxDevice;
class Texture2D;

class DemoPicture {
public:
    // The data folder's picture.
    static constexpr const char* kFileName = "DemoPicture.png";

    explicit DemoPicture(std::string path);
    ~DemoPicture();
    DemoPicture(const DemoPicture&) = delete;
    DemoPicture& operator=(const DemoPicture&) = delete;

    // The texture's ID on the device, decoded and uploaded on first need and uploaded again for a
    // new device; 0 when no texture can be made.
    int32_t TextureIDFor(GfxDevice& device);
    // Lets the texture go, unless the engine already has; the next need decodes the file again.
    void Release();

private:
    // Null once the engine's clean-up has destroyed it.
    Texture2D* GetTexture() const;
    bool Decode();

    std::string m_Path;
    int32_t m_TextureInstanceID = 0;
    GfxDevice* m_Device = nullptr;
};

} // namespace Orvex
