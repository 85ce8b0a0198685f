// OrvexEngine/EngineAssembly.cpp
#include "OrvexEngine/EngineAssembly.h"

#include "OrvexEngine/AnimationClass.h"
#include "OrvexEngine/AnimationCurveClass.h"
#include "OrvexEngine/AnimatorClasses.h"
#include "OrvexEngine/ApplicationClasses.h"
#include "OrvexEngine/AssetBundleClasses.h"
#include "OrvexEngine/AttributeClasses.h"
#include "OrvexEngine/AudioClasses.h"
#include "OrvexEngine/BoneWeightClass.h"
#include "OrvexEngine/CameraClass.h"
#include "OrvexEngine/ColliderClasses.h"
#include "OrvexEngine/Collision2DClasses.h"
#include "OrvexEngine/CollisionClasses.h"
#include "OrvexEngine/ColorClasses.h"
#include "OrvexEngine/ComponentClass.h"
#include "OrvexEngine/ControllerColliderHitClass.h"
#include "OrvexEngine/DateTimeClass.h"
#include "OrvexEngine/DeclaredClasses.h"
#include "OrvexEngine/DisplayClass.h"
#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/CanvasClass.h"
#include "OrvexEngine/CanvasGroupClass.h"
#include "OrvexEngine/CanvasRendererClass.h"
#include "OrvexEngine/RectTransformClass.h"
#include "OrvexEngine/OrvexEventClasses.h"
#include "OrvexEngine/RectTransformUtilityClass.h"
#include "OrvexEngine/FontClass.h"
#include "OrvexEngine/GLClasses.h"
#include "OrvexEngine/GUILayerClasses.h"
#include "OrvexEngine/GUILayoutUtilityClass.h"
#include "OrvexEngine/GUIClass.h"
#include "OrvexEngine/EventClass.h"
#include "OrvexEngine/GUIStyleClasses.h"
#include "OrvexEngine/GUITextClass.h"
#include "OrvexEngine/GUITextureClass.h"
#include "OrvexEngine/GameCenterClasses.h"
#include "OrvexEngine/GameObjectClass.h"
#include "OrvexEngine/GeometryClasses.h"
#include "OrvexEngine/GradientClass.h"
#include "OrvexEngine/InputClasses.h"
#include "OrvexEngine/Interop/GUIUtilityMembers.h"
#include "OrvexEngine/LightClass.h"
#include "OrvexEngine/ParticleEmitterClass.h"
#include "OrvexEngine/ParticleSystemClass.h"
#include "OrvexEngine/MaterialClass.h"
#include "OrvexEngine/MathfClass.h"
#include "OrvexEngine/Matrix4x4Class.h"
#include "OrvexEngine/LayerMaskClass.h"
#include "OrvexEngine/MeshClass.h"
#include "OrvexEngine/MeshFilterClass.h"
#include "OrvexEngine/ObjectClass.h"
#include "OrvexEngine/ParticleClass.h"
#include "OrvexEngine/PhysicMaterialClass.h"
#include "OrvexEngine/Physics2DClass.h"
#include "OrvexEngine/PhysicsClass.h"
#include "OrvexEngine/QuaternionClass.h"
#include "OrvexEngine/RandomClass.h"
#include "OrvexEngine/RendererClass.h"
#include "OrvexEngine/ResourcesClasses.h"
#include "OrvexEngine/RigidbodyClass.h"
#include "OrvexEngine/ScreenClasses.h"
#include "OrvexEngine/ScriptableObjectClasses.h"
#include "OrvexEngine/SendMouseEventsClass.h"
#include "OrvexEngine/ShaderClass.h"
#include "OrvexEngine/SocialPlatformClasses.h"
#include "OrvexEngine/SpriteClasses.h"
#include "OrvexEngine/StackTraceClasses.h"
#include "OrvexEngine/SystemInfoClass.h"
#include "OrvexEngine/CrashReportClass.h"
#include "OrvexEngine/TextEditorClass.h"
#include "OrvexEngine/UserAuthorizationDialogClass.h"
#include "OrvexEngine/TextGeneratorClass.h"
#include "OrvexEngine/SpriteRendererClass.h"
#include "OrvexEngine/TerrainClasses.h"
#include "OrvexEngine/TextMeshClass.h"
#include "OrvexEngine/TextureClasses.h"
#include "OrvexEngine/NetworkClasses.h"
#include "OrvexEngine/TimeClasses.h"
#include "OrvexEngine/TouchScreenKeyboardClass.h"
#include "OrvexEngine/TransformClass.h"
#include "OrvexEngine/VectorClasses.h"
#include "OrvexEngine/WWWClasses.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

#include <string>

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

ManagedClass* DefinePlainClass(ManagedImage& image, const char* name) {
    return DefineClass(image, name, GetCoreClass(kCoreObject));
}

ManagedClass* DefineNativePointerClass(ManagedImage& image, const char* name, uint32_t flags = kPublicClass) {
    ManagedClass* klass = DefineClass<NativePointerLayout>(image, name, GetCoreClass(kCoreObject), flags);
    klass->AddField("m_Ptr", &NativePointerLayout::m_Ptr, GetCoreType(kCoreIntPtr), kManagedFieldPrivate);
    return klass;
}

// Results of the layout box as this class.
template <typename Layout>
void DefineValueType(ManagedImage& image, const char* name) {
    ManagedValueClass<Layout>::s_Class = image.DefineValueType<Layout>(kNamespace, name, kSerializableClass);
}

ManagedClass* DefineObjectHierarchy(ManagedImage& image) {
    ManagedClass* object = DefineObjectClass(image);
    ManagedClass* component = DefineClass<EngineObjectLayout>(image, "Component", object);
    DefineClass<EngineObjectLayout>(image, "GameObject", object);
    DefineClass<EngineObjectLayout>(image, "Transform", component);
    ManagedClass* behaviour = DefineClass<EngineObjectLayout>(image, "Behaviour", component);
    DefineClass<EngineObjectLayout>(image, "ScriptableObject", object);
    ManagedClass* texture = DefineClass<EngineObjectLayout>(image, "Texture", object);
    DefineClass<EngineObjectLayout>(image, "Texture2D", texture);
    DefineClass<EngineObjectLayout>(image, "RenderTexture", texture);
    DefineClass<FontLayout>(image, "Font", object);
    return DefineClass<ScriptBehaviourLayout>(image, "ScriptBehaviour", behaviour);
}

void DefineValueTypes(ManagedImage& image) {
    DefineValueType<Vector2Layout>(image, "Vector2");
    DefineValueType<Vector3Layout>(image, "Vector3");
    DefineValueType<Vector4Layout>(image, "Vector4");
    DefineValueType<QuaternionLayout>(image, "Quaternion");
    DefineValueType<RectLayout>(image, "Rect");
    DefineValueType<Matrix4x4Layout>(image, "Matrix4x4");
    DefineValueType<BoundsLayout>(image, "Bounds");
    DefineValueType<ColorLayout>(image, "Color");
    DefineValueType<Color32Layout>(image, "Color32");
    DefineValueType<LayerMaskLayout>(image, "LayerMask");
}

void DefineSerializationClasses(ManagedImage& image) {
    ManagedClass* attribute = GetCoreClass(kCoreAttribute);
    DefineClass(image, "SerializeField", attribute);
    DefineClass(image, "SerializePrivateVariables", attribute);
    ManagedClass* receiver =
        image.DefineInterface(kNamespace, "ISerializationCallbackReceiver", kPublicClass);
    receiver->AddMethod("OnBeforeSerialize", kPublicMethod | kManagedMethodVirtual | kManagedMethodAbstract,
                        GetCoreType(kCoreVoid), nullptr, {});
    receiver->AddMethod("OnAfterDeserialize", kPublicMethod | kManagedMethodVirtual | kManagedMethodAbstract,
                        GetCoreType(kCoreVoid), nullptr, {});
    // Its native value comes with the scripting API's wrapper; the GUI's styles and offsets come
    // with the GUI's classes.
    DefineNativePointerClass(image, "AnimationCurve", kSerializableClass);
}

void DefineUtilityClasses(ManagedImage& image) {
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* none = GetCoreType(kCoreVoid);
    ManagedClass* gui = DefinePlainClass(image, "GUIUtility");
    DefineManagedMethod<&GUIUtilityMembers::BeginGUI>(*gui, "BeginGUI", kStaticMethod, none,
                                                      {integer, integer, integer});
    DefineManagedMethod<&GUIUtilityMembers::EndGUI>(*gui, "EndGUI", kStaticMethod, none, {integer});
    DefineGUIUtilityExit(image, *gui);
}

void DefineEngineAssembly(ManagedImage& image) {
    DefineValueTypes(image);
    DefineMathfClass(image);
    DefineVectorMembers(image);
    DefineQuaternionMembers(image);
    DefineMatrix4x4Members(image);
    DefineColorMembers(image);
    DefineGeometryClasses(image);
    DefineRandomClass(image);
    DefineGradientClasses(image);
    DefineObjectHierarchy(image);
    DefineTransformClass(image);
    DefineRectTransformClass(image);
    DefineRigidbodyClass(image);
    DefinePhysicMaterialClass(image);
    DefineColliderClasses(image);
    DefineCollisionClasses(image);
    DefineControllerColliderHitClass(image);
    DefinePhysicsClass(image);
    DefineBehaviourClasses(image);
    DefineScriptableObjectClasses(image);
    DefineResourcesClasses(image);
    DefineAssetBundleClasses(image);
    DefineAttributeClasses(image);
    DefineSerializationClasses(image);
    DefineAnimationCurveMembers(image);
    DefineParticleValueType(image);
    DefineBoneWeightValueType(image);
    DefineAnimatorClasses(image);
    DefineUtilityClasses(image);
    DeclareTableClasses(image);
    DefineCameraMembers(image);
    DefineGUILayerClasses(image);
    DefineGUITextureClass(image);
    DefineTextureClasses(image);
    DefineSpriteClasses(image);
    DefineShaderClass(image);
    DefineMaterialClass(image);
    DefineFontClass(image);
    DefineAudioClasses(image);
    DefineCanvasClass(image);
    DefineCanvasGroupClass(image);
    DefineRectTransformUtilityClass(image);
    DefineOrvexEventClasses(image);
    DefineGUITextClass(image);
    DefineGUIStyleClasses(image);
    DefineTextGeneratorClass(image);
    DefineCanvasRendererClass(image);
    DefineMeshClass(image);
    DefineMeshFilterClass(image);
    DefineMeshColliderClass(image);
    DefineRendererClasses(image);
    DefineSpriteRendererClass(image);
    DefineLightClass(image);
    DefineTerrainClasses(image);
    DefineAnimationClass(image);
    DefineTextMeshClass(image);
    DefineWWWClasses(image);
    DefinePhysics2DClass(image);
    DefineCollision2DClasses(image);
    DefineApplicationClasses(image);
    DefineDateTimeClass(image);
    DefineSocialPlatformClasses(image);
    DefineGameCenterClasses(image);
    DefineTimeClasses(image);
    DefineNetworkClasses(image);
    DefineGameObjectMembers(image);
    DefineComponentMembers(image);
    DefineParticleSystemClass(image);
    DefineParticleEmitterClass(image);
    DefineStackTraceClasses(image);
    DefineInputClasses(image);
    DefineEventClass(image);
    DefineGUILayoutEntryClasses(image);
    DefineGUILayoutUtilityClasses(image);
    DefineGUISkinClasses(image);
    DefineGUIClass(image);
    DefineTextEditorClass(image);
    DefineUserAuthorizationDialogClass(image);
    DefineDisplayClass(image);
    DefineTouchScreenKeyboardClass(image);
    DefineSystemInfoClass(image);
    DefineLayerMaskMembers(image);
    DefineCrashReportClass(image);
    DefineScreenClasses(image);
    DefineGLClasses(image);
    DefineSendMouseEventsClass(image);
}

} // namespace

void RegisterEngineAssembly() {
    ManagedRuntime::GetDomain()->RegisterImage("OrvexEngine", "OrvexEngine.dll", &DefineEngineAssembly);
}

} // namespace Orvex
