// Particles drawn by their renderer through the device's dynamic buffer on the real OpenGL ES
// driver, and the pixels read back.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2TestContext.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/Tests/ParticleTestScene.h"
#include "Runtime/Platform/Tests/DriverBufferDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvex {
namespace {

// Two tests place one red and one green particle by hand, render them through the modern and the
// legacy particle renderer, and check pixels of the 8 x 8 target. The fixture builds the
// surroundings a renderer reads from global state: a GL program, the installed device, the render
// loop interface, a window rectangle and a current camera. A test then fills its particle storage
// directly, calls Render with the fixture's channel bindings and reads the framebuffer. No
// simulation step runs in between, so the pixels depend on the written positions, sizes and
// colours.
constexpr GLESTestPixel kParticleRed = {255, 0, 0, 255};
constexpr GLESTestPixel kParticleGreen = {0, 255, 0, 255};
// Opaque black, expected wherever no quad lands, so a pixel with this value shows that a quad did
// not spill over.
constexpr GLESTestPixel kParticleBackground = {0, 0, 0, 255};

using DriverParticleDevice = DriverBufferDevice<RecordingGfxDevice>;

// The pass-through program draws the camera-space positions as clip coordinates: the camera looks
// down +z, so a particle at world (x, y, 0.5) lands at clip (x, y) in the 8 x 8 target.
class ParticleRendererGLESTest : public ParticleTest {
protected:
    // A failed ASSERT leaves SetUp early and skips the test body, but TearDown still runs, so it
    // has to cope with a null m_Device and a zero m_Program.
    void SetUp() override {
        ParticleTest::SetUp();
        m_Program = StartColorPassThroughDrawing();
        ASSERT_NE(m_Program, 0u);
        m_Device = std::make_unique<DriverParticleDevice>();
        // The global holds a plain pointer while m_Device keeps ownership, so the device must stay
        // alive until TearDown has unregistered it.
        SetGfxDevice(m_Device.get());
        InstallModuleInterface<RenderLoopServices>(&GetRenderManager());
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 8.0f, 8.0f});
        GameObject& cameraObject = MakeObject(Vector3f(0, 0, 0));
        std::string error;
        auto* camera = static_cast<Camera*>(cameraObject.ProduceAndAttachComponent(Camera::kClassID, error));
        ASSERT_NE(camera, nullptr) << error;
        cameraObject.Activate();
        GetRenderManager().SetCurrentCamera(camera);
        Matrix4x4f view;
        // Negating z turns the world z of 0.5 into -0.5 in camera space, in front of a camera that
        // follows the OpenGL convention; x and y pass unchanged.
        view.SetScale(Vector3f(1, 1, -1));
        m_Device->SetViewMatrix(view);
        m_Bindings.Bind(kShaderChannelVertex, 1);
        m_Bindings.Bind(kShaderChannelColor, 2);
    }
    void TearDown() override {
        GetRenderManager().SetCurrentCamera(nullptr);
        ParticleTest::TearDown();
        GetRenderManager().SetWindowRect(Rectf{});
        InstallModuleInterface<RenderLoopServices>(nullptr);
        // The global pointer is cleared before the device is destroyed, so nothing can reach a
        // freed device through it.
        SetGfxDevice(nullptr);
        m_Device.reset();
        // GL puts off deleting a program that is still current, so it is unbound first and the
        // deletion takes effect at once.
        GL().useProgram(0);
        GL().deleteProgram(m_Program);
    }

    std::unique_ptr<DriverParticleDevice> m_Device;
    uint32_t m_Program = 0;
    VertexChannelBindings m_Bindings;
};

TEST_F(ParticleRendererGLESTest, TheDrawnFrameShowsEachParticleWhereItIs) {
    // With playOnAwake off the system does not start by itself, which leaves the buffer to the two
    // particles written below.
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) { s.GetSettings().playOnAwake = false; });
    auto* renderer = static_cast<ParticleSystemRenderer*>(
        system.GetGameObject()->QueryComponentDerivedFrom(ParticleSystemRenderer::kClassID));
    ASSERT_NE(renderer, nullptr);
    ParticleBuffer& particles = system.GetParticles();
    // Attributes lie in parallel arrays, so the count has to be set before any index is written.
    ASSERT_TRUE(particles.SetCount(2));
    const Vector3f positions[2] = {Vector3f(-0.5f, 0, 0.5f), Vector3f(0.5f, 0, 0.5f)};
    // Red is the low byte: 0xFF0000FF reads back as {255, 0, 0, 255} and 0xFF00FF00 as {0, 255, 0,
    // 255}.
    const uint32_t colors[2] = {0xFF0000FFu, 0xFF00FF00u};
    for (size_t i = 0; i < 2; ++i) {
        particles.position[i] = positions[i];
        particles.velocity[i] = particles.animatedVelocity[i] = Vector3f(0, 0, 0);
        particles.rotation[i] = 0.0f;
        particles.size[i] = 0.5f;
        particles.color[i] = ColorRGBA32(colors[i]);
        particles.randomSeed[i] = static_cast<uint32_t>(i);
        particles.lifetime[i] = particles.startLifetime[i] = 5.0f;
    }
    renderer->Render(0, m_Bindings);

    // Each quad covers clip x within 0.25 of its particle and y from -0.25 to 0.25.
    EXPECT_EQ(ReadFramebufferPixel(1, 4), kParticleRed);
    EXPECT_EQ(ReadFramebufferPixel(2, 3), kParticleRed);
    EXPECT_EQ(ReadFramebufferPixel(6, 4), kParticleGreen);
    EXPECT_EQ(ReadFramebufferPixel(5, 3), kParticleGreen);
    // Column 4 is centred at 0.125, in the gap between the quads, which ends where the green one
    // begins at 0.25.
    EXPECT_EQ(ReadFramebufferPixel(4, 4), kParticleBackground);
    EXPECT_EQ(ReadFramebufferPixel(1, 0), kParticleBackground);
    EXPECT_EQ(ReadFramebufferPixel(6, 7), kParticleBackground);
}

TEST_F(ParticleRendererGLESTest, LegacyParticlesAreDrawnWhereTheyAreInOneChunk) {
    GameObject& gameObject = MakeObject(Vector3f(0, 0, 0));
    auto& emitter = Attach<EllipsoidParticleEmitter>(gameObject);
    // Emission is turned off before the object is activated, so the two particles pushed below are
    // the ones drawn.
    emitter.SetEmit(false);
    auto& renderer = Attach<ParticleRenderer>(gameObject);
    gameObject.Activate();
    // No limit from the viewport: the quads keep their size.
    renderer.SetMaxParticleSize(100.0f);
    // The positions are meant as world coordinates, the same ones the other test uses, so the same
    // pixels can be expected.
    emitter.GetInfo().useWorldSpace = true;
    const Vector3f positions[2] = {Vector3f(-0.5f, 0, 0.5f), Vector3f(0.5f, 0, 0.5f)};
    const uint32_t colors[2] = {0xFF0000FFu, 0xFF00FF00u};
    for (size_t i = 0; i < 2; ++i) {
        // Value initialisation zeroes the fields not set here, so no velocity or rotation from
        // stale memory can shift a quad.
        Particle p{};
        p.position = positions[i];
        p.size = 0.5f;
        p.energy = p.startEnergy = 5.0f;
        p.color = ColorRGBA32(colors[i]);
        emitter.GetParticles().push_back(p);
    }
    renderer.Render(0, m_Bindings);

    EXPECT_EQ(ReadFramebufferPixel(1, 4), kParticleRed);
    EXPECT_EQ(ReadFramebufferPixel(2, 3), kParticleRed);
    EXPECT_EQ(ReadFramebufferPixel(6, 4), kParticleGreen);
    EXPECT_EQ(ReadFramebufferPixel(5, 3), kParticleGreen);
    EXPECT_EQ(ReadFramebufferPixel(4, 4), kParticleBackground);
    EXPECT_EQ(ReadFramebufferPixel(1, 0), kParticleBackground);
}

} // namespace
} // namespace Orvex
