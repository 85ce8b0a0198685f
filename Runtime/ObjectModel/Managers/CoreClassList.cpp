#include "Runtime/ObjectModel/Managers/CoreClassList.h"

#include "Runtime/ObjectModel/ClassRegistration.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <utility>

namespace Orvex {

// The wrappers of the object model's own classes; each class's own source defines its wrapper.
ORVEX_DECLARE_CLASS(Behaviour)
ORVEX_DECLARE_CLASS(EditorExtension)
ORVEX_DECLARE_CLASS(Component)
ORVEX_DECLARE_CLASS(GameObject)
ORVEX_DECLARE_CLASS(Transform)
ORVEX_DECLARE_CLASS(GameManager)
ORVEX_DECLARE_CLASS(GlobalGameManager)
ORVEX_DECLARE_CLASS(LevelGameManager)
ORVEX_DECLARE_CLASS(NamedObject)
ORVEX_DECLARE_CLASS(PlayerSettings)
ORVEX_DECLARE_CLASS(PreloadData)
ORVEX_DECLARE_CLASS(TimeManager)
ORVEX_DECLARE_CLASS(QualitySettings)
ORVEX_DECLARE_CLASS(TagManager)
ORVEX_DECLARE_CLASS(BuildSettings)
ORVEX_DECLARE_CLASS(DelayedCallManager)
ORVEX_DECLARE_CLASS(TextAsset)

namespace {

// A class known here by ID, name, base and abstractness, without factory: a class of an area above
// the object model, or one whose area is not built yet. An area that builds one of these classes
// registers its wrapper before the list, which then leaves that class to it.
struct ListedClass {
    int32_t classID;
    const char* name;
    int32_t baseClassID;
    bool isAbstract;
};

constexpr ListedClass kCoreClasses[] = {
    {12, "ParticleAnimator", 2, false},
    {13, "InputManager", 6, false},
    {15, "EllipsoidParticleEmitter", 88, false},
    {17, "Pipeline", 2, false},
    {20, "Camera", 8, false},
    {21, "Material", 130, false},
    {23, "MeshRenderer", 25, false},
    {25, "Renderer", 2, true},
    {26, "ParticleRenderer", 25, false},
    {27, "Texture", 130, true},
    {28, "Texture2D", 27, false},
    {29, "SceneSettings", 3, false},
    {30, "GraphicsSettings", 6, false},
    {33, "MeshFilter", 2, false},
    {41, "OcclusionPortal", 2, false},
    {43, "Mesh", 130, false},
    {45, "Skybox", 8, false},
    {48, "Shader", 49, false},
    {72, "ComputeShader", 130, false},
    {76, "WorldParticleCollider", 2, false},
    {84, "RenderTexture", 27, false},
    {87, "MeshParticleEmitter", 88, false},
    {88, "ParticleEmitter", 2, true},
    {89, "Cubemap", 28, false},
    {92, "GUILayer", 8, false},
    {94, "ScriptMapper", 6, false},
    {96, "TrailRenderer", 25, false},
    {102, "TextMesh", 2, false},
    {104, "RenderSettings", 3, false},
    {108, "Light", 8, false},
    {109, "CGProgram", 49, false},
    {114, "ScriptBehaviour", 8, false},
    {115, "ScriptAsset", 49, false},
    {116, "ScriptAssemblyManager", 6, false},
    {117, "Texture3D", 27, false},
    {119, "Projector", 8, false},
    {120, "LineRenderer", 25, false},
    {121, "Flare", 130, false},
    {122, "Halo", 8, false},
    {123, "LensFlare", 8, false},
    {124, "FlareLayer", 8, false},
    {125, "HaloLayer", 8, false},
    {127, "HaloManager", 3, false},
    {128, "Font", 130, false},
    {131, "GUITexture", 133, false},
    {132, "GUIText", 133, false},
    {133, "GUIElement", 8, true},
    {137, "SkinnedMeshRenderer", 25, false},
    {142, "AssetBundle", 130, false},
    {147, "ResourceManager", 6, false},
    {148, "NetworkView", 8, false},
    {149, "NetworkManager", 6, false},
    {155, "MasterServerInterface", 6, false},
    {157, "LightmapSettings", 3, false},
    {171, "SparseTexture", 27, false},
    {182, "WindZone", 8, false},
    {184, "SubstanceArchive", 130, false},
    {185, "ProceduralMaterial", 21, false},
    {186, "ProceduralTexture", 27, false},
    {192, "OcclusionArea", 2, false},
    {197, "LightProbes", 130, false},
    {198, "ParticleSystem", 2, false},
    {199, "ParticleSystemRenderer", 25, false},
    {205, "LODGroup", 2, false},
    {212, "SpriteRenderer", 25, false},
    {213, "Sprite", 130, false},
    {220, "LightProbeGroup", 8, false},
};

// The built-in modules' classes, each list in the order in which its module registers them.
constexpr ListedClass kNavigationClasses[] = {
    {126, "NavMeshLayers", 6, false},
    {194, "NavMesh", 130, false},
    {195, "NavMeshAgent", 8, false},
    {196, "NavMeshSettings", 3, false},
    {191, "OffMeshLink", 8, false},
    {208, "NavMeshObstacle", 8, false},
};

constexpr ListedClass kAnimationClasses[] = {
    {111, "Animation", 8, false},
    {74, "AnimationClip", 207, false},
    {93, "RuntimeAnimatorController", 130, true},
    {91, "AnimatorController", 93, false},
    {95, "Animator", 8, false},
    {90, "Avatar", 130, false},
    {207, "Motion", 130, true},
    {221, "AnimatorOverrideController", 93, false},
};

constexpr ListedClass kPhysicsClasses[] = {
    {54, "Rigidbody", 2, false},
    {55, "PhysicsManager", 6, false},
    {56, "Collider", 2, true},
    {57, "Joint", 2, true},
    {59, "HingeJoint", 57, false},
    {64, "MeshCollider", 56, false},
    {65, "BoxCollider", 56, false},
    {75, "ConstantForce", 8, false},
    {134, "PhysicMaterial", 130, false},
    {135, "SphereCollider", 56, false},
    {136, "CapsuleCollider", 56, false},
    {138, "FixedJoint", 57, false},
    {140, "RaycastCollider", 56, false},
    {143, "CharacterController", 56, false},
    {144, "CharacterJoint", 57, false},
    {145, "SpringJoint", 57, false},
    {146, "WheelCollider", 56, false},
    {153, "ConfigurableJoint", 57, false},
    {183, "Cloth", 8, true},
    {160, "InteractiveCloth", 183, false},
    {161, "ClothRenderer", 25, false},
    {163, "SkinnedCloth", 183, false},
    {154, "TerrainCollider", 56, false},
};

constexpr ListedClass kTerrainClasses[] = {
    {156, "TerrainData", 130, false},
    {193, "Tree", 2, false},
};

constexpr ListedClass kPhysics2DClasses[] = {
    {19, "Physics2DSettings", 6, false},
    {50, "Rigidbody2D", 2, false},
    {53, "Collider2D", 8, true},
    {58, "CircleCollider2D", 53, false},
    {60, "PolygonCollider2D", 69, false},
    {69, "PolygonColliderBase2D", 53, true},
    {61, "BoxCollider2D", 53, false},
    {68, "EdgeCollider2D", 53, false},
    {230, "Joint2D", 8, true},
    {229, "AnchoredJoint2D", 230, true},
    {231, "SpringJoint2D", 229, false},
    {232, "DistanceJoint2D", 229, false},
    {233, "HingeJoint2D", 229, false},
    {234, "SliderJoint2D", 229, false},
    {235, "WheelJoint2D", 229, false},
    {62, "PhysicsMaterial2D", 130, false},
};

constexpr ListedClass kAudioClasses[] = {
    {11, "AudioManager", 6, false},
    {81, "AudioListener", 180, false},
    {82, "AudioSource", 180, false},
    {83, "AudioClip", 130, false},
    {180, "AudioBehaviour", 8, true},
    {164, "AudioReverbFilter", 181, false},
    {165, "AudioHighPassFilter", 181, false},
    {166, "AudioChorusFilter", 181, false},
    {167, "AudioReverbZone", 8, false},
    {168, "AudioEchoFilter", 181, false},
    {169, "AudioLowPassFilter", 181, false},
    {170, "AudioDistortionFilter", 181, false},
    {181, "AudioFilter", 8, true},
    {158, "WebCamTexture", 27, false},
};

constexpr ListedClass kUIClasses[] = {
    {222, "CanvasRenderer", 2, false},
    {225, "CanvasGroup", 8, false},
    {224, "RectTransform", 4, false},
    {223, "Canvas", 8, false},
};

template <const auto& List, size_t Index>
void RegisterListedClass() {
    const ListedClass& listed = List[Index];
    RegisterClassAfterBase(listed.classID, listed.baseClassID, listed.name, 0, nullptr, listed.isAbstract);
}

template <const auto& List, size_t Index>
void RegisterListedClassUnlessBuilt(std::span<const BuiltModuleClass> built) {
    for (const BuiltModuleClass& builtClass : built) {
        if (builtClass.classID == List[Index].classID)
            return builtClass.registerCallbacks();
    }
    const ClassCallback registered = GetRegisteredClassCallback(List[Index].classID);
    if (registered == nullptr || registered == &RegisterListedClass<List, Index>)
        RegisterClassCallbacks(List[Index].classID, &RegisterListedClass<List, Index>, nullptr, nullptr,
                               nullptr);
}

template <const auto& List, size_t... Indices>
void RegisterListedClassCallbacks(std::span<const BuiltModuleClass> built, std::index_sequence<Indices...>) {
    (RegisterListedClassUnlessBuilt<List, Indices>(built), ...);
}

template <const auto& List>
void RegisterListedClassCallbacks(std::span<const BuiltModuleClass> built = {}) {
    RegisterListedClassCallbacks<List>(built, std::make_index_sequence<std::size(List)>());
}

} // namespace

void RegisterAllClasses() {
    RegisterEditorExtensionClassCallbacks();
    RegisterGameObjectClassCallbacks();
    RegisterComponentClassCallbacks();
    RegisterBehaviourClassCallbacks();
    RegisterTransformClassCallbacks();
    RegisterGameManagerClassCallbacks();
    RegisterLevelGameManagerClassCallbacks();
    RegisterGlobalGameManagerClassCallbacks();
    RegisterNamedObjectClassCallbacks();
    RegisterPreloadDataClassCallbacks();
    RegisterTimeManagerClassCallbacks();
    RegisterQualitySettingsClassCallbacks();
    RegisterTagManagerClassCallbacks();
    RegisterBuildSettingsClassCallbacks();
    RegisterDelayedCallManagerClassCallbacks();
    RegisterPlayerSettingsClassCallbacks();
    RegisterTextAssetClassCallbacks();
    RegisterListedClassCallbacks<kCoreClasses>();
    RegisterModuleClasses(nullptr);
}

void RegisterModuleClassList(BuiltinEngineModule module, std::span<const BuiltModuleClass> built) {
    switch (module) {
    case kNavigationModule:
        return RegisterListedClassCallbacks<kNavigationClasses>(built);
    case kAnimationModule:
        return RegisterListedClassCallbacks<kAnimationClasses>(built);
    case kPhysicsModule:
        return RegisterListedClassCallbacks<kPhysicsClasses>(built);
    case kTerrainModule:
        return RegisterListedClassCallbacks<kTerrainClasses>(built);
    case kPhysics2DModule:
        return RegisterListedClassCallbacks<kPhysics2DClasses>(built);
    case kAudioModule:
        return RegisterListedClassCallbacks<kAudioClasses>(built);
    case kUIModule:
        return RegisterListedClassCallbacks<kUIClasses>(built);
    case kBuiltinEngineModuleCount:
        return;
    }
}

} // namespace Orvex
