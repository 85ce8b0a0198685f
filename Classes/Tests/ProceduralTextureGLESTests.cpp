// Procedural textures generated through the stand-in kit from a package of the content builder's
// format and integrated into the real OpenGL ES 2.0 device on Mesa, read back from the device.
#include "Classes/RenderingApiSelection.h"
#include "Classes/Tests/GLESTestEnvironment.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"
#include "Runtime/Graphics/TextureImageServices.h"
#include "Runtime/Procedural/Tests/ProceduralTestScene.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvex {
namespace {

class ProceduralTextureGLES : public GLESTestEnvironment {
protected:
    void SetUp() override {
        RegisterProceduralTestClasses();
        SetUpWithAPI(apiOpenGLES2);
        // The device converts the placeholder's ARGB texel through the textures' blitter.
        TextureImageServices::Install();
        m_Queue = std::make_unique<ProceduralTestQueue>(SubstanceSystem::WakeMode::kNoSemaphore);
    }
    void TearDown() override {
        m_Queue.reset();
        GLESTestEnvironment::TearDown();
    }
    GLESTestPixel Texel(const ProceduralTexture& texture, int x) const {
        return ReadTexturePixel(GetDevice().GetNativeTextureName(static_cast<TextureID>(texture.GetTextureID())), x, 0);
    }

    std::unique_ptr<ProceduralTestQueue> m_Queue;
};

TEST_F(ProceduralTextureGLES, TheDeviceHoldsThePlaceholderThenTheGeneratedPixels) {
    ProceduralMaterial& material = m_Queue->GetScene().MakeMaterial("Graph", 2, true);
    const ProceduralTexture& colour = *material.GetTextures()[0];
    const ProceduralTexture& gradient = *material.GetTextures()[1];
    // ARGB bytes FF 00 00 FF: opaque blue.
    EXPECT_EQ(Texel(colour, 0), (GLESTestPixel{0, 0, 255, 255}));
    SubstanceSystem& system = *GetSubstanceSystem();
    system.QueueForLinking(material);
    system.ProcessStep();
    system.Update(false);
    EXPECT_EQ(Texel(colour, 1), (GLESTestPixel{128, 20, 30, 40}));
    EXPECT_EQ(Texel(gradient, 0), (GLESTestPixel{0, 0, 0, 255}));
    EXPECT_EQ(Texel(gradient, 2), (GLESTestPixel{60, 40, 20, 255}));
    EXPECT_EQ(Texel(gradient, 3), (GLESTestPixel{90, 60, 30, 255}));
}

} // namespace
} // namespace Orvex
