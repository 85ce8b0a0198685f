/*
 * Shared fixture code for tests that draw a scene on the OpenGL ES 2.0 device and compare the
 * pixels read back. A test either lets StartScene do the whole set-up or, like the cubes' tests,
 * takes the steps itself and undoes them before calling this TearDown. SetUpBackBuffer fixes the
 * size that ReadBack later relies on. Level objects are passed around as instance IDs, from
 * LoadLevelFile to DestroyLevelObjects.
 */
#include "Classes/Tests/DemoRenderLoopTest.h"

#include "Classes/Orvex/GLESDeviceContext.h"
#include "Classes/RenderingApiSelection.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GLES/RenderSurfaceBase.h"
#include "Runtime/GfxDevice/GfxImageServices.h"
#include "Runtime/GfxDevice/GpuProgramFactory.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/Graphics/TextureModule.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"

#include <vector>

namespace Orvex {

void DemoRenderLoopTest::SetUpBackBuffer(int32_t size, bool withDepth) {
    // ReadBack takes its buffer size and row length from this, so it must match the back buffer
    // made below.
    m_Size = size;
    // As the main program installs the shader system and the shell the device, so that
    // programs are made for it and go through the shader system.
    ShaderLang::InstallShaderLangServices();
    InstallGfxDeviceGLES(GLESDeviceContextHooks());
    SetUpMainBackBuffer(size, withDepth);
}

void DemoRenderLoopTest::SetUpPicture() {
    RegisterTextureClasses();
    InstallTextureModule();
}

void DemoRenderLoopTest::StartScene() {
    SetUpWithAPI(apiOpenGLES2);
    SetUpBackBuffer();
    RegisterCameraTestClasses();
    ShaderLang::InitializeShaderLang();
    InstallModuleInterface<RenderLoopServices>(&m_Loop);
    // Tells TearDown to stop the scene; StopScene clears it, so a scene stopped early is not
    // stopped twice.
    m_SceneStarted = true;
    m_Loop.SetWindowRect(Rectf{0.0f, 0.0f, kBackBufferSize, kBackBufferSize});
}

void DemoRenderLoopTest::StopScene() {
    // TearDown releases the program again after this, so ReleaseProgram has to stand repeated
    // calls.
    m_Loop.ReleaseProgram();
    InstallModuleInterface<RenderLoopServices>(nullptr);
    ShaderLang::CleanupShaderLang();
    SetGlobalKeywordSet(0);
    m_SceneStarted = false;
}

void DemoRenderLoopTest::TearDown() {
    if (m_SceneStarted)
        StopScene();
    // The shader's passes let their device objects go through the device that made them.
    m_Loop.ReleaseProgram();
    InstallModuleInterface<GfxImageServices>(nullptr);
    TearDownMainBackBuffer();
    SetGpuProgramConstructor(GpuProgramFamily::GLSLES, nullptr);
    GLESTestEnvironment::TearDown();
}

// Copies the whole back buffer on each call and picks one pixel from tightly packed rows of four
// bytes a pixel: at size 64, (20, 8) starts at byte (8 * 64 + 20) * 4 = 2128. The coordinates are
// not checked and must lie below m_Size.
DemoPixel DemoRenderLoopTest::ReadBack(int32_t x, int32_t y) {
    std::vector<uint8_t> pixels(static_cast<size_t>(m_Size * m_Size * 4), 0);
    GfxImageTarget image{pixels.data(), m_Size, m_Size, m_Size * 4};
    EXPECT_TRUE(GetDevice().ReadbackImage(image, 0, 0, m_Size, m_Size, 0, 0));
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(m_Size) + static_cast<size_t>(x)) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

// Probes path IDs from 1 upward until one has no class, so a file's IDs must run without gaps. No
// objects or a failed load gives an empty list, which callers have to check.
std::vector<int32_t> DemoRenderLoopTest::LoadLevelFile(PathNamePersistentManager& persistent, const char* path) {
    std::vector<int32_t> pathIDs;
    while (persistent.GetSerializedClassID(path, static_cast<int32_t>(pathIDs.size()) + 1) >= 0)
        pathIDs.push_back(static_cast<int32_t>(pathIDs.size()) + 1);
    std::vector<int32_t> instanceIDs(pathIDs.size(), 0);
    if (pathIDs.empty() || persistent.LoadObjectsOfFile(path, pathIDs.data(), instanceIDs.data(),
                                                        static_cast<int32_t>(pathIDs.size()), true, nullptr) != 0)
        return {};
    persistent.IntegrateAllLoadedObjects();
    return instanceIDs;
}

// Game objects go first and take their components along; assets wait until no component can still
// use them. Each ID is looked up afresh, so one whose object has already gone is skipped.
void DemoRenderLoopTest::DestroyLevelObjects(const std::vector<int32_t>& instanceIDs) {
    std::vector<Object*> assets;
    for (int32_t id : instanceIDs) {
        Object* object = InstanceIDToObjectThreadSafe(id);
        if (auto* gameObject = dynamic_cast<GameObject*>(object))
            DestroyObjectHighLevel(gameObject, true);
        else if (object != nullptr && dynamic_cast<Component*>(object) == nullptr)
            assets.push_back(object);
    }
    for (Object* asset : assets)
        DestroySingleObject(asset);
}

// Allows each channel to be off by one: an expected 128 passes for 127 to 129.
void ExpectDemoPixelNear(const DemoPixel& actual, const DemoPixel& expected, const char* where) {
    for (size_t channel = 0; channel < 4; ++channel)
        EXPECT_NEAR(actual[channel], expected[channel], 1) << where << ", channel " << channel;
}

} // namespace Orvex
