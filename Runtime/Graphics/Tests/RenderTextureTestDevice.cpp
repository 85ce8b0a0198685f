/*
 * Shared set-up for render texture tests: it registers the classes once, installs a recording
 * device with fixed capabilities and undoes both device and capabilities afterwards. Textures from
 * Make belong to the fixture, which destroys them in TearDown.
 */
#include "Runtime/Graphics/Tests/RenderTextureTestDevice.h"

#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Object.h"

#include <mutex>

namespace Orvex {

void RegisterRenderTextureTestClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterTextureClassCallbacks();
        RegisterRenderTextureClassCallbacks();
        RegisterAllClasses();
        Object::InitializeAllClasses();
    });
}

void RenderTextureTest::SetUp() {
    RegisterRenderTextureTestClasses();
    m_Device.HandOutRenderSurfaces();
    SetGfxDevice(&m_Device);
    // Saved before the overrides below, since the capabilities are global and outlive the test.
    m_SavedCaps = GetGfxDeviceCaps();
    GfxDeviceCapsValues& caps = GetGfxDeviceCaps();
    caps.maxRenderTextureSize = 2048;
    caps.supportsRenderTextureFormat[0] = true;
    caps.hasRenderTargetMipmaps = true;
    caps.npotRenderTextures = 2;
}

void RenderTextureTest::TearDown() {
    // No texture may still be active when the loop destroys it, and the device stays installed
    // until they are gone.
    RenderTexture::SetActive(nullptr);
    for (int32_t id : m_Made)
        DestroySingleObject(ResolvePPtr(id));
    static_cast<GfxDeviceCapsValues&>(GetGfxDeviceCaps()) = m_SavedCaps;
    SetGfxDevice(nullptr);
}

// Sets only the size; the caller must not destroy the texture or keep the reference beyond the
// test.
RenderTexture& RenderTextureTest::Make(int32_t width, int32_t height) {
    auto* texture = ProduceTextureObject<RenderTexture>(4, kMemBaseObject);
    texture->SetWidth(width);
    texture->SetHeight(height);
    m_Made.push_back(texture->GetInstanceID());
    return *texture;
}

// Keeps the order in which the device received the calls.
std::vector<std::string> RenderTextureTest::CallsStartingWith(const char* prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : m_Device.GetCalls())
        if (call.rfind(prefix, 0) == 0)
            found.push_back(call);
    return found;
}

} // namespace Orvex
