/*
 * Registers the engine's classes in two stages: each built-in module first gets a registration
 * function, then the core classes are registered one by one. The last core call leads through the
 * script host's classes and the core class list to the module table, where the functions set in
 * the first stage come into play. There each module hands over its table of numbers and class
 * wrappers, and the audio and animation modules add a step of their own. No state is kept here;
 * the tables are compile-time constants.
 */
#include "Runtime/Loading/EngineClassList.h"

#include "Runtime/Animation/RendererAnimationBindings.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Managed/ScriptHostClassList.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/EngineModuleTable.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"

#include <cstdint>
#include <span>
#include <utility>

namespace Orvex {

// Each class's own source defines its wrapper.
ORVEX_DECLARE_CLASS(Texture)
ORVEX_DECLARE_CLASS(Texture2D)
ORVEX_DECLARE_CLASS(Cubemap)
ORVEX_DECLARE_CLASS(RenderTexture)
ORVEX_DECLARE_CLASS(Sprite)
ORVEX_DECLARE_CLASS(SparseTexture)
ORVEX_DECLARE_CLASS(Texture3D)
ORVEX_DECLARE_CLASS(Camera)
ORVEX_DECLARE_CLASS(Flare)
ORVEX_DECLARE_CLASS(FlareLayer)
ORVEX_DECLARE_CLASS(LensFlare)
ORVEX_DECLARE_CLASS(Light)
ORVEX_DECLARE_CLASS(Pipeline)
ORVEX_DECLARE_CLASS(Renderer)
ORVEX_DECLARE_CLASS(MeshRenderer)
ORVEX_DECLARE_CLASS(SkinnedMeshRenderer)
ORVEX_DECLARE_CLASS(SpriteRenderer)
ORVEX_DECLARE_CLASS(LineRenderer)
ORVEX_DECLARE_CLASS(TrailRenderer)
ORVEX_DECLARE_CLASS(Halo)
ORVEX_DECLARE_CLASS(HaloLayer)
ORVEX_DECLARE_CLASS(HaloManager)
ORVEX_DECLARE_CLASS(ComputeShader)
ORVEX_DECLARE_CLASS(MeshFilter)
ORVEX_DECLARE_CLASS(LODGroup)
ORVEX_DECLARE_CLASS(RenderSettings)
ORVEX_DECLARE_CLASS(SceneSettings)
ORVEX_DECLARE_CLASS(Skybox)
ORVEX_DECLARE_CLASS(WindZone)
ORVEX_DECLARE_CLASS(Projector)
ORVEX_DECLARE_CLASS(OcclusionArea)
ORVEX_DECLARE_CLASS(OcclusionPortal)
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
ORVEX_DECLARE_CLASS(Font)
ORVEX_DECLARE_CLASS(TextMesh)
ORVEX_DECLARE_CLASS(ScriptMapper)
ORVEX_DECLARE_CLASS(NetworkManager)
ORVEX_DECLARE_CLASS(NetworkView)
ORVEX_DECLARE_CLASS(MasterServerInterface)
ORVEX_DECLARE_CLASS(InputManager)
ORVEX_DECLARE_CLASS(ResourceManager)
ORVEX_DECLARE_CLASS(NavMeshLayers)
ORVEX_DECLARE_CLASS(NavMesh)
ORVEX_DECLARE_CLASS(NavMeshAgent)
ORVEX_DECLARE_CLASS(NavMeshSettings)
ORVEX_DECLARE_CLASS(OffMeshLink)
ORVEX_DECLARE_CLASS(NavMeshObstacle)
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
ORVEX_DECLARE_CLASS(Cloth)
ORVEX_DECLARE_CLASS(InteractiveCloth)
ORVEX_DECLARE_CLASS(SkinnedCloth)
ORVEX_DECLARE_CLASS(ClothRenderer)
ORVEX_DECLARE_CLASS(Joint)
ORVEX_DECLARE_CLASS(FixedJoint)
ORVEX_DECLARE_CLASS(HingeJoint)
ORVEX_DECLARE_CLASS(SpringJoint)
ORVEX_DECLARE_CLASS(CharacterJoint)
ORVEX_DECLARE_CLASS(ConfigurableJoint)
ORVEX_DECLARE_CLASS(TerrainCollider)
ORVEX_DECLARE_CLASS(TerrainData)
ORVEX_DECLARE_CLASS(Tree)
ORVEX_DECLARE_CLASS(CharacterController)
ORVEX_DECLARE_CLASS(Physics2DSettings)
ORVEX_DECLARE_CLASS(PhysicsMaterial2D)
ORVEX_DECLARE_CLASS(Rigidbody2D)
ORVEX_DECLARE_CLASS(Collider2D)
ORVEX_DECLARE_CLASS(BoxCollider2D)
ORVEX_DECLARE_CLASS(CircleCollider2D)
ORVEX_DECLARE_CLASS(EdgeCollider2D)
ORVEX_DECLARE_CLASS(PolygonColliderBase2D)
ORVEX_DECLARE_CLASS(PolygonCollider2D)
ORVEX_DECLARE_CLASS(Joint2D)
ORVEX_DECLARE_CLASS(AnchoredJoint2D)
ORVEX_DECLARE_CLASS(SpringJoint2D)
ORVEX_DECLARE_CLASS(DistanceJoint2D)
ORVEX_DECLARE_CLASS(HingeJoint2D)
ORVEX_DECLARE_CLASS(SliderJoint2D)
ORVEX_DECLARE_CLASS(WheelJoint2D)
ORVEX_DECLARE_CLASS(AudioManager)
ORVEX_DECLARE_CLASS(AudioFilter)
ORVEX_DECLARE_CLASS(AudioReverbFilter)
ORVEX_DECLARE_CLASS(AudioHighPassFilter)
ORVEX_DECLARE_CLASS(AudioChorusFilter)
ORVEX_DECLARE_CLASS(AudioEchoFilter)
ORVEX_DECLARE_CLASS(AudioLowPassFilter)
ORVEX_DECLARE_CLASS(AudioDistortionFilter)
ORVEX_DECLARE_CLASS(AudioReverbZone)
ORVEX_DECLARE_CLASS(WebCamTexture)
ORVEX_DECLARE_CLASS(AudioListener)
ORVEX_DECLARE_CLASS(AudioSource)
ORVEX_DECLARE_CLASS(AudioClip)
ORVEX_DECLARE_CLASS(AudioBehaviour)
ORVEX_DECLARE_CLASS(Motion)
ORVEX_DECLARE_CLASS(AnimationClip)
ORVEX_DECLARE_CLASS(Animation)
ORVEX_DECLARE_CLASS(Avatar)
ORVEX_DECLARE_CLASS(RuntimeAnimatorController)
ORVEX_DECLARE_CLASS(Animator)
ORVEX_DECLARE_CLASS(AnimatorController)
ORVEX_DECLARE_CLASS(AnimatorOverrideController)
ORVEX_DECLARE_CLASS(ParticleSystem)
ORVEX_DECLARE_CLASS(ParticleSystemRenderer)
ORVEX_DECLARE_CLASS(ParticleEmitter)
ORVEX_DECLARE_CLASS(EllipsoidParticleEmitter)
ORVEX_DECLARE_CLASS(MeshParticleEmitter)
ORVEX_DECLARE_CLASS(ParticleAnimator)
ORVEX_DECLARE_CLASS(ParticleRenderer)
ORVEX_DECLARE_CLASS(WorldParticleCollider)
ORVEX_DECLARE_CLASS(SubstanceArchive)
ORVEX_DECLARE_CLASS(ProceduralMaterial)
ORVEX_DECLARE_CLASS(ProceduralTexture)

namespace {

// Calls the wrappers of the classes that belong to none of the module tables below. A new class of
// this kind needs a declaration above and a call here; the declaration alone registers nothing.
// The call must stand before RegisterScriptHostClasses, because that one runs on into the module
// table, and anything placed after it would be registered later than the modules' classes.
void RegisterEngineCoreClasses() {
    RegisterTextureClassCallbacks();
    RegisterTexture2DClassCallbacks();
    RegisterCubemapClassCallbacks();
    RegisterRenderTextureClassCallbacks();
    RegisterSpriteClassCallbacks();
    RegisterTexture3DClassCallbacks();
    RegisterSparseTextureClassCallbacks();
    RegisterCameraClassCallbacks();
    RegisterFlareClassCallbacks();
    RegisterFlareLayerClassCallbacks();
    RegisterLensFlareClassCallbacks();
    RegisterLightClassCallbacks();
    RegisterPipelineClassCallbacks();
    // Not every class named as a renderer is in this run: the particle renderers follow further
    // down, ClothRenderer comes in through the physics table and CanvasRenderer through the UI
    // table.
    RegisterRendererClassCallbacks();
    RegisterMeshRendererClassCallbacks();
    RegisterSkinnedMeshRendererClassCallbacks();
    RegisterSpriteRendererClassCallbacks();
    RegisterLineRendererClassCallbacks();
    RegisterTrailRendererClassCallbacks();
    RegisterHaloClassCallbacks();
    RegisterHaloLayerClassCallbacks();
    RegisterHaloManagerClassCallbacks();
    RegisterComputeShaderClassCallbacks();
    RegisterMeshFilterClassCallbacks();
    RegisterLODGroupClassCallbacks();
    RegisterRenderSettingsClassCallbacks();
    RegisterSceneSettingsClassCallbacks();
    RegisterSkyboxClassCallbacks();
    RegisterWindZoneClassCallbacks();
    RegisterProjectorClassCallbacks();
    RegisterOcclusionAreaClassCallbacks();
    RegisterOcclusionPortalClassCallbacks();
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
    RegisterFontClassCallbacks();
    RegisterTextMeshClassCallbacks();
    RegisterScriptMapperClassCallbacks();
    RegisterNetworkManagerClassCallbacks();
    RegisterNetworkViewClassCallbacks();
    RegisterMasterServerInterfaceClassCallbacks();
    RegisterInputManagerClassCallbacks();
    RegisterResourceManagerClassCallbacks();
    // The particle and procedural material classes have no module table here, so these direct
    // calls are what registers them from this list.
    RegisterParticleSystemClassCallbacks();
    RegisterParticleSystemRendererClassCallbacks();
    RegisterParticleEmitterClassCallbacks();
    RegisterEllipsoidParticleEmitterClassCallbacks();
    RegisterMeshParticleEmitterClassCallbacks();
    RegisterParticleAnimatorClassCallbacks();
    RegisterParticleRendererClassCallbacks();
    RegisterWorldParticleColliderClassCallbacks();
    RegisterSubstanceArchiveClassCallbacks();
    RegisterProceduralMaterialClassCallbacks();
    RegisterProceduralTextureClassCallbacks();
    // The script host's wrappers, then the core class list, which ends with the module table.
    RegisterScriptHostClasses();
}

// The built module classes with their wrappers; the other classes of each module are known by
// their records alone.
constexpr BuiltModuleClass kNavigationBuilt[] = {{126, &RegisterNavMeshLayersClassCallbacks},
                                                 {194, &RegisterNavMeshClassCallbacks},
                                                 {195, &RegisterNavMeshAgentClassCallbacks},
                                                 {196, &RegisterNavMeshSettingsClassCallbacks},
                                                 {191, &RegisterOffMeshLinkClassCallbacks},
                                                 {208, &RegisterNavMeshObstacleClassCallbacks}};
// The numbers do not show which module a class belongs to: 57 and 59 are here, while 58 and 60 are
// in the 2D table. What decides is the table a row stands in, so a row in the wrong table would be
// handed over under the wrong module. TerrainCollider and the cloth classes, ClothRenderer
// included, belong to this one.
constexpr BuiltModuleClass kPhysicsBuilt[] = {
    {54, &RegisterRigidbodyClassCallbacks},         {55, &RegisterPhysicsManagerClassCallbacks},
    {56, &RegisterColliderClassCallbacks},          {57, &RegisterJointClassCallbacks},
    {59, &RegisterHingeJointClassCallbacks},        {64, &RegisterMeshColliderClassCallbacks},
    {65, &RegisterBoxColliderClassCallbacks},       {75, &RegisterConstantForceClassCallbacks},
    {134, &RegisterPhysicMaterialClassCallbacks},   {135, &RegisterSphereColliderClassCallbacks},
    {136, &RegisterCapsuleColliderClassCallbacks},  {138, &RegisterFixedJointClassCallbacks},
    {140, &RegisterRaycastColliderClassCallbacks},  {143, &RegisterCharacterControllerClassCallbacks},
    {144, &RegisterCharacterJointClassCallbacks},   {145, &RegisterSpringJointClassCallbacks},
    {146, &RegisterWheelColliderClassCallbacks},    {153, &RegisterConfigurableJointClassCallbacks},
    {154, &RegisterTerrainColliderClassCallbacks},   {160, &RegisterInteractiveClothClassCallbacks},
    {161, &RegisterClothRendererClassCallbacks},
    {163, &RegisterSkinnedClothClassCallbacks},
    {183, &RegisterClothClassCallbacks},
};
// Holds just the terrain's data and trees; the terrain's collider, 154, is handed over with the
// physics module, so a change to the terrain classes may touch both tables.
constexpr BuiltModuleClass kTerrainBuilt[] = {{156, &RegisterTerrainDataClassCallbacks},
                                              {193, &RegisterTreeClassCallbacks}};
// The 2D classes fall into two number ranges, 19 to 69 and 229 to 235, and the first range
// interleaves with the 3D physics numbers. Check both tables before adding a row, so that one
// number does not end up with two wrappers.
constexpr BuiltModuleClass kPhysics2DBuilt[] = {
    {19, &RegisterPhysics2DSettingsClassCallbacks}, {50, &RegisterRigidbody2DClassCallbacks},
    {53, &RegisterCollider2DClassCallbacks},        {58, &RegisterCircleCollider2DClassCallbacks},
    {60, &RegisterPolygonCollider2DClassCallbacks}, {61, &RegisterBoxCollider2DClassCallbacks},
    {62, &RegisterPhysicsMaterial2DClassCallbacks}, {68, &RegisterEdgeCollider2DClassCallbacks},
    {69, &RegisterPolygonColliderBase2DClassCallbacks}, {229, &RegisterAnchoredJoint2DClassCallbacks},
    {230, &RegisterJoint2DClassCallbacks},          {231, &RegisterSpringJoint2DClassCallbacks},
    {232, &RegisterDistanceJoint2DClassCallbacks},  {233, &RegisterHingeJoint2DClassCallbacks},
    {234, &RegisterSliderJoint2DClassCallbacks},    {235, &RegisterWheelJoint2DClassCallbacks},
};
// The rows are not in ascending order: 180 comes before 164, and 167 and 158 stand last. Code that
// reads this table must not assume a sorted one, as a binary search would. WebCamTexture is
// registered here with the audio classes, not with the other textures in the core list.
constexpr BuiltModuleClass kAudioBuilt[] = {
    {11, &RegisterAudioManagerClassCallbacks}, {81, &RegisterAudioListenerClassCallbacks},
    {82, &RegisterAudioSourceClassCallbacks},  {83, &RegisterAudioClipClassCallbacks},
    {180, &RegisterAudioBehaviourClassCallbacks}, {164, &RegisterAudioReverbFilterClassCallbacks},
    {165, &RegisterAudioHighPassFilterClassCallbacks}, {166, &RegisterAudioChorusFilterClassCallbacks},
    {168, &RegisterAudioEchoFilterClassCallbacks}, {169, &RegisterAudioLowPassFilterClassCallbacks},
    {170, &RegisterAudioDistortionFilterClassCallbacks}, {181, &RegisterAudioFilterClassCallbacks},
    {167, &RegisterAudioReverbZoneClassCallbacks}, {158, &RegisterWebCamTextureClassCallbacks},
};

// AnimatorController, RuntimeAnimatorController and AnimatorOverrideController are three separate
// rows, each with its own wrapper. The bindings between animation and renderers are not a row;
// they are added in RegisterBuiltinModuleClasses once this table has been handed over.
constexpr BuiltModuleClass kAnimationBuilt[] = {
    {74, &RegisterAnimationClipClassCallbacks},
    {90, &RegisterAvatarClassCallbacks},
    {91, &RegisterAnimatorControllerClassCallbacks},
    {93, &RegisterRuntimeAnimatorControllerClassCallbacks},
    {95, &RegisterAnimatorClassCallbacks},
    {111, &RegisterAnimationClassCallbacks},
    {207, &RegisterMotionClassCallbacks},
    {221, &RegisterAnimatorOverrideControllerClassCallbacks},
};

// These wrappers live in the UI namespace and come from the UI headers included above, which is
// why they are qualified and have no ORVEX_DECLARE_CLASS line here. This table is unsorted as
// well, with 225 before 224 and 223.
constexpr BuiltModuleClass kUIBuilt[] = {
    {222, &UI::RegisterCanvasRendererClassCallbacks},
    {225, &UI::RegisterCanvasGroupClassCallbacks},
    {224, &UI::RegisterRectTransformClassCallbacks},
    {223, &UI::RegisterCanvasClassCallbacks},
};

// Picks a module's table by enumerator, so the result does not depend on the enumerators' numeric
// values. The span takes its length from the array, so a row added to a table needs no count
// changed elsewhere. It points at arrays of static storage and therefore stays valid after the
// return.
constexpr std::span<const BuiltModuleClass> BuiltClassesOf(BuiltinEngineModule module) {
    switch (module) {
    case kAnimationModule:
        return kAnimationBuilt;
    case kNavigationModule:
        return kNavigationBuilt;
    case kPhysicsModule:
        return kPhysicsBuilt;
    case kTerrainModule:
        return kTerrainBuilt;
    case kPhysics2DModule:
        return kPhysics2DBuilt;
    case kAudioModule:
        return kAudioBuilt;
    case kUIModule:
        return kUIBuilt;
    // A module without a case gets an empty span: it still compiles and is still passed to
    // RegisterModuleClassList, but with no wrappers. A new built-in module therefore needs its own
    // case as well as its table.
    default:
        return {};
    }
}

// One function is generated for each module, since a plain function pointer cannot carry the
// module along. The unnamed pointer argument is there for the callback's signature and is not
// used. As an example, kAnimationModule hands over kAnimationBuilt, in which the row numbered 95
// leads to the wrapper of Animator.
template <BuiltinEngineModule Module>
void RegisterBuiltinModuleClasses(void*) {
    RegisterModuleClassList(Module, BuiltClassesOf(Module));
    // The audio module's classes come first; then the engine reaches audio through its interface.
    if constexpr (Module == kAudioModule)
        InstallAudioModule();
    // Decided at compile time, so the functions of the other modules contain no trace of this
    // call. It follows the class list above, which means the animation classes have been handed
    // over before the bindings are registered.
    if constexpr (Module == kAnimationModule)
        RegisterRendererAnimationBindings();
}

// The modules' script bindings are registered with all the other internal calls.
template <BuiltinEngineModule Module>
void RegisterBuiltinModule() {
    // Passes on the address of the class function and does not call it here; the null second entry
    // leaves that callback out.
    RegisterEngineModule({&RegisterBuiltinModuleClasses<Module>, nullptr});
}

// Expands to one SetBuiltinModuleRegistration call for each number in the sequence, run from left
// to right by the comma fold. A count of 3 would give the modules 0, 1 and 2, so the built-in
// modules must be numbered from 0 without gaps. Each call stores the address of a different
// RegisterBuiltinModule instance; no class is registered at this point.
template <int32_t... Modules>
void InstallBuiltinModules(std::integer_sequence<int32_t, Modules...>) {
    (SetBuiltinModuleRegistration(static_cast<BuiltinEngineModule>(Modules),
                                  &RegisterBuiltinModule<static_cast<BuiltinEngineModule>(Modules)>),
     ...);
}

} // namespace

// The order of the two calls matters. The second one reaches the module table before it returns,
// so a registration function set after it would come too late for that walk and the module's
// classes would be left out.
void RegisterEngineClasses() {
    // The module table fills once, at the end of the core list, from these.
    InstallBuiltinModules(std::make_integer_sequence<int32_t, kBuiltinEngineModuleCount>());
    RegisterEngineCoreClasses();
}

} // namespace Orvex
