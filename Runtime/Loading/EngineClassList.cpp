#include "Runtime/Loading/EngineClassList.h"

#include "Runtime/Managed/ScriptHostClassList.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/EngineModuleTable.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"

#include <cstdint>

namespace Orvex {

// Each class's own source defines its wrapper.
ORVEX_DECLARE_CLASS(Texture)
ORVEX_DECLARE_CLASS(RenderTexture)
ORVEX_DECLARE_CLASS(Camera)
ORVEX_DECLARE_CLASS(Flare)
ORVEX_DECLARE_CLASS(Light)
ORVEX_DECLARE_CLASS(Pipeline)
ORVEX_DECLARE_CLASS(Renderer)
ORVEX_DECLARE_CLASS(MeshRenderer)
ORVEX_DECLARE_CLASS(MeshFilter)
ORVEX_DECLARE_CLASS(LightmapSettings)
ORVEX_DECLARE_CLASS(LightProbes)
ORVEX_DECLARE_CLASS(LightProbeGroup)
ORVEX_DECLARE_CLASS(Shader)
ORVEX_DECLARE_CLASS(CGProgram)
ORVEX_DECLARE_CLASS(Material)
ORVEX_DECLARE_CLASS(Mesh)
ORVEX_DECLARE_CLASS(GraphicsSettings)
ORVEX_DECLARE_CLASS(GUIElement)
ORVEX_DECLARE_CLASS(GUILayer)
ORVEX_DECLARE_CLASS(GUIText)
ORVEX_DECLARE_CLASS(GUITexture)
ORVEX_DECLARE_CLASS(ScriptMapper)
ORVEX_DECLARE_CLASS(NetworkManager)
ORVEX_DECLARE_CLASS(MasterServerInterface)
ORVEX_DECLARE_CLASS(InputManager)
ORVEX_DECLARE_CLASS(ResourceManager)
ORVEX_DECLARE_CLASS(NavMeshLayers)
ORVEX_DECLARE_CLASS(PhysicsManager)
ORVEX_DECLARE_CLASS(PhysicMaterial)
ORVEX_DECLARE_CLASS(Rigidbody)
ORVEX_DECLARE_CLASS(Collider)
ORVEX_DECLARE_CLASS(BoxCollider)
ORVEX_DECLARE_CLASS(SphereCollider)
ORVEX_DECLARE_CLASS(CapsuleCollider)
ORVEX_DECLARE_CLASS(RaycastCollider)
ORVEX_DECLARE_CLASS(ConstantForce)
ORVEX_DECLARE_CLASS(MeshCollider)
ORVEX_DECLARE_CLASS(WheelCollider)
ORVEX_DECLARE_CLASS(Joint)
ORVEX_DECLARE_CLASS(FixedJoint)
ORVEX_DECLARE_CLASS(HingeJoint)
ORVEX_DECLARE_CLASS(SpringJoint)
ORVEX_DECLARE_CLASS(CharacterJoint)
ORVEX_DECLARE_CLASS(ConfigurableJoint)
ORVEX_DECLARE_CLASS(CharacterController)
ORVEX_DECLARE_CLASS(Physics2DSettings)
ORVEX_DECLARE_CLASS(AudioManager)

void RegisterEngineCoreClasses() {
    RegisterTextureClassCallbacks();
    RegisterRenderTextureClassCallbacks();
    RegisterCameraClassCallbacks();
    RegisterFlareClassCallbacks();
    RegisterLightClassCallbacks();
    RegisterPipelineClassCallbacks();
    RegisterRendererClassCallbacks();
    RegisterMeshRendererClassCallbacks();
    RegisterMeshFilterClassCallbacks();
    RegisterLightmapSettingsClassCallbacks();
    RegisterLightProbesClassCallbacks();
    RegisterLightProbeGroupClassCallbacks();
    RegisterShaderClassCallbacks();
    RegisterCGProgramClassCallbacks();
    RegisterMaterialClassCallbacks();
    RegisterMeshClassCallbacks();
    RegisterGraphicsSettingsClassCallbacks();
    RegisterGUIElementClassCallbacks();
    RegisterGUILayerClassCallbacks();
    RegisterGUITextClassCallbacks();
    RegisterGUITextureClassCallbacks();
    RegisterScriptMapperClassCallbacks();
    RegisterNetworkManagerClassCallbacks();
    RegisterMasterServerInterfaceClassCallbacks();
    RegisterInputManagerClassCallbacks();
    RegisterResourceManagerClassCallbacks();
    // The script host's wrappers, then the core class list.
    RegisterScriptHostClasses();
}

void RegisterEngineModuleClasses(BuiltinEngineModule module) {
    switch (module) {
    case kNavigationModule:
        RegisterNavMeshLayersClassCallbacks();
        break;
    case kPhysicsModule:
        RegisterPhysicsManagerClassCallbacks();
        RegisterPhysicMaterialClassCallbacks();
        RegisterRigidbodyClassCallbacks();
        RegisterColliderClassCallbacks();
        RegisterBoxColliderClassCallbacks();
        RegisterSphereColliderClassCallbacks();
        RegisterCapsuleColliderClassCallbacks();
        RegisterRaycastColliderClassCallbacks();
        RegisterConstantForceClassCallbacks();
        RegisterMeshColliderClassCallbacks();
        RegisterWheelColliderClassCallbacks();
        RegisterJointClassCallbacks();
        RegisterFixedJointClassCallbacks();
        RegisterHingeJointClassCallbacks();
        RegisterSpringJointClassCallbacks();
        RegisterCharacterJointClassCallbacks();
        RegisterConfigurableJointClassCallbacks();
        RegisterCharacterControllerClassCallbacks();
        break;
    case kPhysics2DModule:
        RegisterPhysics2DSettingsClassCallbacks();
        break;
    case kAudioModule:
        RegisterAudioManagerClassCallbacks();
        break;
    default:
        break;
    }
    RegisterModuleClassList(module);
}

void RegisterEngineClasses() {
    RegisterEngineCoreClasses();
    for (int32_t module = 0; module < kBuiltinEngineModuleCount; ++module)
        RegisterEngineModuleClasses(static_cast<BuiltinEngineModule>(module));
}

} // namespace Orvex
