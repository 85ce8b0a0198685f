/*
 * Keeps one texture made from an image file and hands out its ID for whichever device asks.
 * TextureIDFor drives it all: it looks the texture up, decodes the file if there is none, and
 * uploads when the device differs from the last one. The texture is held by instance ID, not by
 * pointer, so each use looks it up again and notices when the engine has destroyed it.
 */
#include "Game/DemoPicture.h"

#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Graphics/LoadImageIntoTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"

#include <utility>

namespace Orvex {

namespace {

constexpr int32_t kFormatRGBA32 = 4;
constexpr int32_t kFilterNearest = 0;
// The size until the picture gives its own.
constexpr int32_t kPlaceholderEdge = 2;

} // namespace

DemoPicture::DemoPicture(std::string path) : m_Path(std::move(path)) {}

DemoPicture::~DemoPicture() {
    Release();
}

int32_t DemoPicture::TextureIDFor(GfxDevice& device) {
    Texture2D* texture = GetTexture();
    if (texture == nullptr) {
        if (!Decode())
            return 0;
        texture = GetTexture();
    }
    // The pixels stay readable, so that a new device gets them too.
    if (m_Device != &device) {
        texture->UploadTexture(true);
        m_Device = &device;
    }
    return static_cast<int32_t>(texture->GetTextureID());
}

void DemoPicture::Release() {
    if (Texture2D* texture = GetTexture())
        DestroySingleObject(texture);
    m_TextureInstanceID = 0;
    m_Device = nullptr;
}

Texture2D* DemoPicture::GetTexture() const {
    return m_TextureInstanceID != 0 ? dynamic_cast<Texture2D*>(InstanceIDToObjectThreadSafe(m_TextureInstanceID))
                                    : nullptr;
}

bool DemoPicture::Decode() {
    Object* made = Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault);
    auto* texture = dynamic_cast<Texture2D*>(made);
    if (texture == nullptr) {
        // The cast also fails for an object of another class, which still has to be destroyed
        // here.
        if (made != nullptr)
            DestroySingleObject(made);
        PrintfConsole("Demo picture: no texture can be made for %s\n", m_Path.c_str());
        return false;
    }
    texture->Reset();
    // Without a mip chain, so that the picture is uploaded at the size it has.
    texture->InitTexture(kPlaceholderEdge, kPlaceholderEdge, kFormatRGBA32, 0, 1);
    texture->SetFilterMode(kFilterNearest);
    texture->OnLoaded(Texture2D::kAwakeFromCode);
    std::string bytes;
    const bool read = ReadFileToString(bytes, m_Path);
    // The content decides the format, not the file's name: JPEG is tried only after PNG fails, and
    // neither when the read failed.
    const bool decoded = read && (DecodePNGIntoTexture(*texture, bytes.data(), bytes.size()) ||
                                  DecodeJPEGIntoTexture(*texture, bytes.data(), bytes.size()));
    // Either way it is uploaded on the device that asks for it.
    if (!decoded && !LoadImageIntoTexture(*texture, nullptr, 0, false, false)) {
        DestroySingleObject(texture);
        return false;
    }
    if (decoded)
        PrintfConsole("Demo picture: %s, %d x %d\n", m_Path.c_str(), texture->GetDataWidth(),
                      texture->GetDataHeight());
    else
        PrintfConsole("Demo picture: %s %s; the placeholder shows instead\n", m_Path.c_str(),
                      read ? "does not decode" : "cannot be read");
    // Set for the placeholder too, so a bad file is not read again on each call while that texture
    // lives.
    m_TextureInstanceID = texture->GetInstanceID();
    // No device matches null, so TextureIDFor uploads the new texture even on the device that had
    // the destroyed one.
    m_Device = nullptr;
    return true;
}

} // namespace Orvex
