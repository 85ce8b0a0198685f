// A halo drawn on the real ES 2.0 device on Mesa with the built-in halo shader the content builder
// writes and the render settings' generated falloff texture: the disc is brightest at its light
// and fades with the square of the distance to nothing at its size.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Halo.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureImageServices.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Loading/Tests/LoadedBuiltinResources.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Parser/ShaderLanguageServices.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Both sides of the square screen. With 32 columns the middle index is 16, so the scan across the
// disc further down reads columns 16 to 31.
constexpr int32_t kScreen = 32;

// Runs once per process, since SetUp calls it for every case and the class registry outlives each
// of them. The callbacks are registered before InitializeAllClasses so that it covers them all;
// the message handlers are finalised last, after the classes' own initialisers have run.
void RegisterHaloGLESClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterTextureClassCallbacks();
        RegisterTexture2DClassCallbacks();
        RegisterCubemapClassCallbacks();
        RegisterTexture3DClassCallbacks();
        RegisterRenderTextureClassCallbacks();
        RegisterShaderClassCallbacks();
        RegisterMaterialClassCallbacks();
        RegisterMeshClassCallbacks();
        RegisterCameraClassCallbacks();
        RegisterHaloClassCallbacks();
        RegisterHaloManagerClassCallbacks();
        RegisterRenderSettingsClassCallbacks();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        EnsureMessageHandlerTable();
        Object::CallInitializeClassCallbacks();
        FinalizeMessageHandlers();
    });
}

// Builds enough of the engine for one real camera render and takes it apart again. Objects made
// through Make or AddTo belong to the fixture, so a case does not destroy them itself.
class HaloFalloffGLES : public GLES2ScreenTest {
protected:
    void SetUp() override {
        GLESTestContextTest::SetUp();
        RegisterHaloGLESClasses();
        SetUpScreen(kScreen);
        ShaderLang::InstallShaderLangServices();
        ShaderLang::InitializeShaderLang();
        ShaderLang::ShaderLanguageServices::Install(true);
        TextureImageServices::Install();
        InstallModuleInterface<RenderLoopServices>(&GetRenderManager());
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, kScreen, kScreen});
        // The persistent manager and its path remap have to be in place before the built-in
        // resources are initialised: the remap points the library's name at the resource file that
        // the build names in ORVEX_BUILTIN_RESOURCES.
        SetPersistentManager(&m_Persistent);
        m_Persistent.SetPathRemap("library/orvex default resources", ORVEX_BUILTIN_RESOURCES);
        InitializeBuiltinResources();
        InitializeBuiltinTextures();
        // Both managers are made and put in their context slots before either OnLoaded runs, so a
        // lookup through the context during loading already finds them.
        m_Settings = Make<RenderSettings>();
        SetManagerInContext(kRenderSettingsSlot, m_Settings);
        m_Halos = Make<HaloManager>();
        SetManagerInContext(kHaloManagerSlot, m_Halos);
        m_Settings->OnLoaded(0);
        m_Halos->OnLoaded(4);
    }

    // The context slots are emptied before the managers are destroyed, so no lookup can return one
    // that is going away.
    void TearDown() override {
        HaloManager::CleanupMaterial();
        SetManagerInContext(kHaloManagerSlot, nullptr);
        SetManagerInContext(kRenderSettingsSlot, nullptr);
        GetRenderManager().SetCurrentCamera(nullptr);
        // Newest first: in the case below that is the camera's game object, the halo's, the halo
        // manager and then the render settings.
        for (auto object = m_Objects.rbegin(); object != m_Objects.rend(); ++object)
            DestroyObjectHighLevel(*object, true);
        // The built-in textures live for the program; engine clean-up destroys every object.
        DynamicArray<int32_t> textures;
        // The IDs are collected in full before the first texture is destroyed, so the loop never
        // walks a set that it is shrinking.
        Object::FindAllObjectIDsOfType(Texture::kClassID, &textures, false);
        for (int32_t id : textures)
            DestroySingleObject(ResolvePPtr(id));
        ForgetBuiltinTextures();
        DestroyLoadedBuiltinResources();
        SetPersistentManager(nullptr);
        GetRenderManager().SetWindowRect(Rectf{});
        InstallModuleInterface<RenderLoopServices>(nullptr);
        // The shader language is undone in the reverse of the order in SetUp, and the screen goes
        // last because the steps before it may still need the device.
        ShaderLang::ShaderLanguageServices::Install(false);
        ShaderLang::CleanupShaderLang();
        ShaderLang::RemoveShaderLangServices();
        TearDownScreen();
    }

    // Produces an object and records it for TearDown. T needs a kClassID that
    // RegisterHaloGLESClasses has registered, as the cast is not checked.
    template <class T>
    T* Make() {
        auto* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(object);
        return object;
    }

    // The Transform is attached first because the position is set through it, and the object is
    // activated only once it has its component. Only the game object is recorded in m_Objects, not
    // the component.
    template <class T>
    T& AddTo(const Vector3f& position) {
        auto* gameObject = Make<GameObject>();
        std::string error;
        gameObject->ProduceAndAttachComponent(Transform::kClassID, error);
        gameObject->GetTransformComponent()->SetPosition(position);
        auto* component = static_cast<T*>(gameObject->ProduceAndAttachComponent(T::kClassID, error));
        EXPECT_NE(component, nullptr) << error;
        gameObject->Activate();
        return *component;
    }

    PathNamePersistentManager m_Persistent;
    RenderSettings* m_Settings = nullptr;
    HaloManager* m_Halos = nullptr;
    // In order of creation, which TearDown relies on when it walks the list backwards.
    std::vector<Object*> m_Objects;
};

TEST_F(HaloFalloffGLES, TheDiscFadesFromItsLightToItsSizeInTheHalosColour) {
    Halo& halo = AddTo<Halo>(Vector3f(0, 0, 5));
    // The lowest byte is red and the highest alpha, so this is opaque red.
    halo.SetColor(ColorRGBA32(0xFF0000FFu));
    halo.SetSize(1);
    halo.OnLoaded(4);
    Camera& camera = AddTo<Camera>(Vector3f::zero);
    camera.SetClearFlags(Camera::kClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    camera.SetFar(50.0f);
    GetRenderManager().RenderCameras();
    // The halo lies on the camera's axis, so its centre projects to the corner shared by pixels 15
    // and 16. Pixel 16 is sampled half a pixel away from it, which is why the red may fall a
    // little short of 255.
    const GLESTestPixel centre = ReadFramebufferPixel(kScreen / 2, kScreen / 2);
    const GLESTestPixel corner = ReadFramebufferPixel(1, 1);
    EXPECT_GE(centre[0], 235) << "the light's own pixel, nearly all red";
    EXPECT_EQ(centre[1], 0);
    EXPECT_EQ(corner, (GLESTestPixel{0, 0, 0, 255})) << "beyond its size";
    // Across the disc the red falls off steadily towards its edge.
    int previous = 256;
    // The start value of 256 is above any byte, so the first column passes. Equal neighbours are
    // allowed, as the red stays level once it has reached nothing.
    for (int x = kScreen / 2; x < kScreen; ++x) {
        const int red = ReadFramebufferPixel(x, kScreen / 2)[0];
        EXPECT_LE(red, previous) << x;
        previous = red;
    }
    // Here previous holds the red of column 31. A disc of one flat colour would pass the loop
    // above but fails here: a centre of 240 needs an edge below 120.
    EXPECT_LT(previous, centre[0] / 2) << "dimmer towards the edge";
    EXPECT_EQ(GetGLError(), 0u);
}

} // namespace
} // namespace Orvex
