// Runtime/Graphics/Tests/RenderTextureTestDevice.h
#pragma once
// Render textures over the recording device: surfaces handed out (never drawn into), a 2048 render
// target limit, the classes registered once and every texture made destroyed after the test; the
// process's pool for tests of its callers.
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {

// The texture classes with render textures, registered once for the test program.
void RegisterRenderTextureTestClasses();

// The process's pool of temporary render textures for as long as it lives; a collection of age 0
// destroys every texture returned to it.
struct ScopedTemporaryPool {
    ScopedTemporaryPool() { CreateTemporaryRenderTexturePool(); }
    ~ScopedTemporaryPool() {
        GetTemporaryRenderTexturePool()->ReleaseAll();
        DestroyTemporaryRenderTexturePool();
    }
    ScopedTemporaryPool(const ScopedTemporaryPool&) = delete;
    ScopedTemporaryPool& operator=(const ScopedTemporaryPool&) = delete;
    TemporaryRenderTexturePool* operator->() { return GetTemporaryRenderTexturePool(); }
};

class RenderTextureTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    RenderTexture& Make(int32_t width, int32_t height);
    std::vector<std::string> CallsStartingWith(const char* prefix) const;

    RecordingGfxDevice m_Device;
    GfxDeviceCapsValues m_SavedCaps;
    std::vector<int32_t> m_Made;
};

} // namespace Orvex
