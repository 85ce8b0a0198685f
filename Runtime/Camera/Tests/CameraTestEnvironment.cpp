/*
 * Builds the world that the camera tests run in: engine classes registered once per program, a
 * recording device, a 200 by 100 window and small factories for objects, cameras, lights, textures
 * and materials. SetUp installs the device and the render loop before any object is made, and
 * TearDown undoes this in the order that destruction needs. What the factories make ends up in
 * m_Objects, either directly or as a component of a game object listed there. Script components
 * pass the render messages they hear to one shared function, which a test sets through
 * ScriptReaction.
 */
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareLayer.h"
#include "Runtime/Camera/LensFlare.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightProbeGroup.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecord.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Renderers/BatchRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/SubShader.h"

#include <memory>
#include <mutex>
#include <string>

namespace Orvex {

// Each class declared here has its class callbacks registered by name in
// RegisterCameraTestClasses.
ORVEX_DECLARE_CLASS(Shader)
ORVEX_DECLARE_CLASS(Halo)
ORVEX_DECLARE_CLASS(HaloLayer)
ORVEX_DECLARE_CLASS(HaloManager)
ORVEX_DECLARE_CLASS(Material)
ORVEX_DECLARE_CLASS(Mesh)
ORVEX_DECLARE_CLASS(Renderer)
ORVEX_DECLARE_CLASS(MeshFilter)
ORVEX_DECLARE_CLASS(SkinnedMeshRenderer)
ORVEX_DECLARE_CLASS(MeshRenderer)
ORVEX_DECLARE_CLASS(LODGroup)
ORVEX_DECLARE_CLASS(Skybox)
ORVEX_DECLARE_CLASS(SceneSettings)
ORVEX_DECLARE_CLASS(WindZone)
ORVEX_DECLARE_CLASS(Projector)
ORVEX_DECLARE_CLASS(OcclusionArea)
ORVEX_DECLARE_CLASS(OcclusionPortal)

namespace {

// Hears the render messages as a script component with those methods would.
class RenderMessageScript : public Component {
public:
    // An ID no engine or test class takes: the player tests' scene-settings manager is 228.
    static constexpr int32_t kClassID = 187;
    using Component::Component;
    int32_t GetClassID() const override { return kClassID; }
};

// One slot serves every script component in the program. While it is empty, messages are heard and
// dropped.
std::function<void(const char*)> s_ScriptReaction;

// The message is a template argument, so each message gets a handler of its own that knows its
// name without reading the payload. The object is ignored, so a reaction learns which message came
// but not who heard it.
template <const MessageRecord& kMessage>
void HearRenderMessage(Object*, int32_t, const MessagePayload&) {
    // Calling an empty std::function throws, and messages also arrive in tests that set no
    // reaction.
    if (s_ScriptReaction)
        s_ScriptReaction(kMessage.GetName());
}

ORVEX_IMPLEMENT_CLASS(RenderMessageScript, RenderMessageScript::kClassID, Component::kClassID)

} // namespace

// Each fixture's SetUp calls this; the once flag makes every call after the first do nothing, so
// no class or handler is entered twice.
void RegisterCameraTestClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterTextureClassCallbacks();
        RegisterRenderTextureClassCallbacks();
        RegisterCameraClassCallbacks();
        RegisterShaderClassCallbacks();
        RegisterMaterialClassCallbacks();
        RegisterScriptMapperClassCallbacks();
        RegisterFlareClassCallbacks();
        RegisterFlareLayerClassCallbacks();
        RegisterLensFlareClassCallbacks();
        RegisterLightClassCallbacks();
        RegisterLightmapSettingsClassCallbacks();
        RegisterLightProbesClassCallbacks();
        RegisterLightProbeGroupClassCallbacks();
        RegisterTexture2DClassCallbacks();
        RegisterCubemapClassCallbacks();
        RegisterRenderMessageScriptClassCallbacks();
        RegisterMeshClassCallbacks();
        RegisterRendererClassCallbacks();
        RegisterMeshFilterClassCallbacks();
        RegisterMeshRendererClassCallbacks();
        RegisterSkinnedMeshRendererClassCallbacks();
        RegisterLODGroupClassCallbacks();
        RegisterRenderSettingsClassCallbacks();
        RegisterSkyboxClassCallbacks();
        RegisterSceneSettingsClassCallbacks();
        RegisterWindZoneClassCallbacks();
        RegisterProjectorClassCallbacks();
        RegisterHaloClassCallbacks();
        RegisterHaloLayerClassCallbacks();
        RegisterHaloManagerClassCallbacks();
        RegisterOcclusionAreaClassCallbacks();
        RegisterOcclusionPortalClassCallbacks();
        // The order matters from here: the callbacks above are entered first, then the classes are
        // registered and initialized, and the message table is there before the handlers below go
        // into it.
        RegisterAllClasses();
        Object::InitializeAllClasses();
        EnsureMessageHandlerTable();
        Object::CallInitializeClassCallbacks();
        // The test renderers are of the mesh kind without being mesh renderers: they draw one by one
        // unless a test enters a batch function of its own.
        BatchRenderer::SetBatchFunction(kRendererMesh, nullptr);
        // Handlers are entered under this class ID, for the four render messages a test can react
        // to, and all before FinalizeMessageHandlers closes the set.
        const int32_t script = RenderMessageScript::kClassID;
        RegisterMessageHandler(script, kOnWillRenderObject, &HearRenderMessage<kOnWillRenderObject>);
        RegisterMessageHandler(script, kOnPreCull, &HearRenderMessage<kOnPreCull>);
        RegisterMessageHandler(script, kOnPreRender, &HearRenderMessage<kOnPreRender>);
        RegisterMessageHandler(script, kOnPostRender, &HearRenderMessage<kOnPostRender>);
        FinalizeMessageHandlers();
    });
}

// Returns the slot itself, so a test assigns its function to the result. The assignment lasts
// until TearDown empties it.
std::function<void(const char*)>& ScriptReaction() {
    return s_ScriptReaction;
}

// The component belongs to its game object and is not put in m_Objects; it goes when the object
// goes.
Component& CameraTest::AddScript(GameObject& gameObject) {
    std::string error;
    Component* script = gameObject.ProduceAndAttachComponent(RenderMessageScript::kClassID, error);
    EXPECT_NE(script, nullptr) << error;
    // The interest is worked out again after the attach, so that it takes in the messages of the
    // new component.
    gameObject.RecomputeMessageInterest();
    return *script;
}

// Runs before each test. The device is current and the render manager is installed before a test
// can make its first camera, and the window's 2 to 1 shape is what gives new cameras an aspect of
// 2.
void CameraTest::SetUp() {
    RegisterCameraTestClasses();
    // The test renderers draw one by one, as at registration, whatever a renderer test entered.
    BatchRenderer::SetBatchFunction(kRendererMesh, nullptr);
    m_Device = std::make_unique<RecordingGfxDevice>();
    SetGfxDevice(m_Device.get());
    InstallModuleInterface<RenderLoopServices>(&GetRenderManager());
    GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 200.0f, 100.0f});
}

// The reaction goes first, because destroying objects may send messages and the function may refer
// to locals of a test that has ended. The objects go while the device and render loop are still
// installed.
void CameraTest::TearDown() {
    s_ScriptReaction = nullptr;
    // Reverse order destroys users before what they use: MakeMaterialOver lists the shader and
    // then the material, so the material goes first.
    for (auto object = m_Objects.rbegin(); object != m_Objects.rend(); ++object)
        DestroyObjectHighLevel(*object, true);
    m_Objects.clear();
    GetRenderManager().SetCurrentCamera(nullptr);
    // Resetting only changes the settings; applying the fog afterwards makes the reset visible to
    // shader services, so no fog leaks into the next test.
    GetRenderSettings().Reset();
    GetRenderSettings().ApplyFog();
    GetRenderManager().SetWindowRect(Rectf{});
    InstallModuleInterface<RenderLoopServices>(nullptr);
    // The global pointer is cleared before the device is freed, so it never points to a dead
    // device.
    SetGfxDevice(nullptr);
    m_Device.reset();
}

// With zero passes the sub-shader is simply empty. The sub-shader takes the raw pass pointers
// handed to it.
Material& CameraTest::MakePassMaterial(int passes, bool ignoreProjector) {
    auto subShader = std::make_unique<ShaderLang::SubShader>();
    for (int i = 0; i < passes; ++i)
        subShader->AddPass(new ShaderLang::Pass(ShaderLang::kPassNormal));
    // Both the tag's name and its value are stored as tag IDs, so each string goes through
    // GetShaderTagID.
    if (ignoreProjector)
        subShader->tags[ShaderLang::GetShaderTagID("IGNOREPROJECTOR")] = ShaderLang::GetShaderTagID("true");
    return MakeMaterialOver(std::move(subShader));
}

std::unique_ptr<ShaderLang::SubShader> MakeLightModeSubShader(std::initializer_list<const char*> lightModes) {
    auto subShader = std::make_unique<ShaderLang::SubShader>();
    for (const char* lightMode : lightModes) {
        auto* pass = new ShaderLang::Pass(ShaderLang::kPassNormal);
        pass->GetTags()[ShaderLang::GetShaderTagID("LIGHTMODE")] = ShaderLang::GetShaderTagID(lightMode);
        // The tag is written before this call, so that the light mode is worked out with the tag
        // in place.
        pass->UpdateLightMode();
        subShader->AddPass(pass);
    }
    return subShader;
}

// Ownership moves inward: the form takes the sub-shader and the shader takes the form. PostLoad
// runs once the sub-shader is in the form and before the shader receives it.
Shader* MakeShaderOver(std::unique_ptr<ShaderLang::SubShader> subShader, const char* name) {
    auto form = std::make_unique<ShaderLang::RuntimeShader>();
    form->subShaders.push_back(std::move(subShader));
    form->PostLoad();
    auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    shader->SetRuntimeShader(std::move(form), name);
    return shader;
}

Material& CameraTest::MakeLightModeMaterial(std::initializer_list<const char*> lightModes) {
    return MakeMaterialOver(MakeLightModeSubShader(lightModes));
}

// The shader is handed to the fixture before the material is made, which puts it earlier in
// m_Objects and so later in destruction.
Material& CameraTest::MakeMaterialOver(std::unique_ptr<ShaderLang::SubShader> subShader) {
    Shader* shader = MakeShaderOver(std::move(subShader), "Test/Passes");
    Own(*shader);
    Material* material = Material::CreateMaterial(*shader, 0);
    Own(*material);
    return *material;
}

// The transform is attached and placed before the object is activated. Components that other
// factories add afterwards therefore join an object that is already active and in position.
GameObject& CameraTest::MakeObject(const char* name, const Vector3f& position) {
    auto* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    std::string error;
    auto* transform =
        static_cast<Transform*>(gameObject->ProduceAndAttachComponent(Transform::kClassID, error));
    transform->SetPosition(position);
    m_Objects.push_back(gameObject);
    gameObject->Activate();
    return *gameObject;
}

// Only the game object is listed for destruction; the camera goes with it. As the object is
// already active, the camera takes on the window's aspect at once.
Camera& CameraTest::MakeCamera(const char* name, const Vector3f& position) {
    GameObject& gameObject = MakeObject(name, position);
    std::string error;
    auto* camera = static_cast<Camera*>(gameObject.ProduceAndAttachComponent(Camera::kClassID, error));
    EXPECT_NE(camera, nullptr) << error;
    return *camera;
}

RenderTexture& CameraTest::MakeRenderTexture(int width, int height) {
    auto* texture = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    texture->SetSize(width, height);
    Own(*texture);
    return *texture;
}

Light& CameraTest::MakeLight(const char* name, int32_t type, const Vector3f& position) {
    GameObject& gameObject = MakeObject(name, position);
    std::string error;
    auto* light = static_cast<Light*>(gameObject.ProduceAndAttachComponent(Light::kClassID, error));
    EXPECT_NE(light, nullptr) << error;
    light->SetType(type);
    return *light;
}

// A cube map is made through the same Texture2D interface; only the class ID and the image count
// differ, Cubemap::kFaceCount images instead of one.
Texture& CameraTest::MakeTexture(bool cube, int width, int height) {
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(cube ? Cubemap::kClassID : Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    texture->Reset();
    EXPECT_TRUE(texture->InitTexture(width, height, kTexFormatRGBA32, 0, cube ? Cubemap::kFaceCount : 1));
    Own(*texture);
    return *texture;
}

Transform& CameraTest::TransformOf(const Camera& camera) {
    return *camera.GetGameObject()->GetTransformComponent();
}

} // namespace Orvex
