/*
 * Gathers the script bindings into one installation step and offers a way to ask whether the
 * interfaces they provide are in place. InstallEngineInternalCalls runs the installer of each
 * binding area; those for script classes hand over a registration function under the class name,
 * which binds the native bodies later. Builders of script objects go into the module-interface
 * registry instead, where physics code finds them by interface type. GetScriptBindingDoors lists
 * such interfaces with a check for each, so the installation has to run before the checks can
 * succeed.
 */
#include "Runtime/ScriptBindings/EngineInternalCalls.h"

#include "Runtime/Core/Utilities/ModuleAreaDoors.h"
#include "Runtime/Dynamics/CollisionScriptBuilder.h"
#include "Runtime/Dynamics/ControllerHitScriptBuilder.h"
#include "Runtime/ScriptBindings/ApplicationBindings.h"
#include "Runtime/ScriptBindings/AssetBundleBindings.h"
#include "Runtime/ScriptBindings/AudioBindings.h"
#include "Runtime/ScriptBindings/BoundsBindings.h"
#include "Runtime/ScriptBindings/CameraBindings.h"
#include "Runtime/ScriptBindings/CanvasBindings.h"
#include "Runtime/ScriptBindings/CanvasGroupBindings.h"
#include "Runtime/ScriptBindings/CanvasRendererBindings.h"
#include "Runtime/ScriptBindings/CanvasScriptEventsBindings.h"
#include "Runtime/ScriptBindings/ColliderBindings.h"
#include "Runtime/ScriptBindings/CollisionBindings.h"
#include "Runtime/ScriptBindings/ControllerHitBindings.h"
#include "Runtime/ScriptBindings/ComponentBindings.h"
#include "Runtime/ScriptBindings/CrashReportBindings.h"
#include "Runtime/ScriptBindings/DebugBindings.h"
#include "Runtime/ScriptBindings/GUILayerBindings.h"
#include "Runtime/ScriptBindings/FontBindings.h"
#include "Runtime/ScriptBindings/FontServicesBindings.h"
#include "Runtime/ScriptBindings/GUITextBindings.h"
#include "Runtime/ScriptBindings/EventBindings.h"
#include "Runtime/ScriptBindings/GUIStyleBindings.h"
#include "Runtime/ScriptBindings/GUIUtilityBindings.h"
#include "Runtime/ScriptBindings/GUITextureBindings.h"
#include "Runtime/ScriptBindings/RendererBindings.h"
#include "Runtime/ScriptBindings/TextGeneratorBindings.h"
#include "Runtime/ScriptBindings/SpriteBindings.h"
#include "Runtime/ScriptBindings/TextureBindings.h"
#include "Runtime/ScriptBindings/MeshBindings.h"
#include "Runtime/ScriptBindings/MaterialBindings.h"
#include "Runtime/ScriptBindings/ShaderBindings.h"
#include "Runtime/ScriptBindings/LightBindings.h"
#include "Runtime/ScriptBindings/TerrainBindings.h"
#include "Runtime/ScriptBindings/RectTransformBindings.h"
#include "Runtime/ScriptBindings/RectTransformUtilityBindings.h"
#include "Runtime/ScriptBindings/ParticleEmitterBindings.h"
#include "Runtime/ScriptBindings/ParticleSystemBindings.h"
#include "Runtime/ScriptBindings/AnimationBindings.h"
#include "Runtime/ScriptBindings/AnimationCurveBindings.h"
#include "Runtime/ScriptBindings/AnimationEventBindings.h"
#include "Runtime/ScriptBindings/AnimatorScriptBindings.h"
#include "Runtime/ScriptBindings/AnimationStateBindings.h"
#include "Runtime/ScriptBindings/GameCenterBindings.h"
#include "Runtime/ScriptBindings/GameObjectBindings.h"
#include "Runtime/ScriptBindings/GradientBindings.h"
#include "Runtime/ScriptBindings/InputBindings.h"
#include "Runtime/ScriptBindings/KeyboardBindings.h"
#include "Runtime/ScriptBindings/MathfBindings.h"
#include "Runtime/ScriptBindings/Matrix4x4Bindings.h"
#include "Runtime/ScriptBindings/ObjectBindings.h"
#include "Runtime/ScriptBindings/PhysicMaterialBindings.h"
#include "Runtime/ScriptBindings/Collision2DBindings.h"
#include "Runtime/ScriptBindings/Physics2DBindings.h"
#include "Runtime/ScriptBindings/PlayerPrefsBindings.h"
#include "Runtime/ScriptBindings/PhysicsBindings.h"
#include "Runtime/ScriptBindings/QuaternionBindings.h"
#include "Runtime/ScriptBindings/RandomBindings.h"
#include "Runtime/ScriptBindings/ResourcesBindings.h"
#include "Runtime/ScriptBindings/RigidbodyBindings.h"
#include "Runtime/ScriptBindings/ScriptBehaviourBindings.h"
#include "Runtime/ScriptBindings/ScriptableObjectBindings.h"
#include "Runtime/ScriptBindings/GLBindings.h"
#include "Runtime/ScriptBindings/ScreenBindings.h"
#include "Runtime/ScriptBindings/SystemInfoBindings.h"
#include "Runtime/ScriptBindings/LayerMaskBindings.h"
#include "Runtime/ScriptBindings/SpriteRendererBindings.h"
#include "Runtime/ScriptBindings/TextMeshBindings.h"
#include "Runtime/ScriptBindings/TimeBindings.h"
#include "Runtime/Network/NetworkScriptServices.h"
#include "Runtime/ScriptBindings/NetworkBindings.h"
#include "Runtime/ScriptBindings/TransformBindings.h"
#include "Runtime/ScriptBindings/VectorBindings.h"
#include "Runtime/ScriptBindings/WWWBindings.h"

namespace Orvex {

// Has to run before the managed runtime starts, since the class registrations must be in place by
// then. A new binding area needs its header included above and its installer called here; without
// the call its code still compiles, but its class is never given a registration.
void InstallEngineInternalCalls() {
    InstallApplicationInternalCalls();
    // Shows the usual path: this call only stores RegisterDebugInternalCalls under the name Debug.
    // When that function is run, it binds five script calls, Internal_Log among them, to their
    // native bodies.
    InstallDebugInternalCalls();
    InstallTimeInternalCalls();
    InstallNetworkInternalCalls();
    InstallPlayerPrefsInternalCalls();
    InstallSystemInfoInternalCalls();
    InstallLayerMaskInternalCalls();
    InstallScreenInternalCalls();
    InstallGLInternalCalls();
    InstallCrashReportInternalCalls();
    InstallGameCenterInternalCalls();
    InstallInputInternalCalls();
    InstallTouchScreenKeyboardInternalCalls();
    InstallObjectInternalCalls();
    InstallGameObjectInternalCalls();
    // Covers two script classes, Component and Behaviour, which is why Behaviour has no line of
    // its own.
    InstallComponentInternalCalls();
    InstallScriptBehaviourInternalCalls();
    InstallScriptableObjectInternalCalls();
    InstallResourcesInternalCalls();
    InstallAssetBundleInternalCalls();
    InstallTransformInternalCalls();
    InstallMathfInternalCalls();
    InstallRandomInternalCalls();
    InstallGradientInternalCalls();
    InstallVector3InternalCalls();
    InstallQuaternionInternalCalls();
    InstallMatrix4x4InternalCalls();
    InstallBoundsInternalCalls();
    InstallRigidbodyInternalCalls();
    InstallColliderInternalCalls();
    InstallPhysicMaterialInternalCalls();
    InstallPhysicsInternalCalls();
    InstallPhysics2DInternalCalls();
    InstallCameraInternalCalls();
    InstallGUILayerInternalCalls();
    InstallGUITextInternalCalls();
    InstallGUITextureInternalCalls();
    InstallGUIStyleInternalCalls();
    InstallEventInternalCalls();
    InstallGUIUtilityInternalCalls();
    InstallFontServices();
    InstallFontInternalCalls();
    InstallCanvasInternalCalls();
    InstallRectTransformInternalCalls();
    InstallRectTransformUtilityInternalCalls();
    InstallCanvasGroupInternalCalls();
    InstallCanvasRendererInternalCalls();
    InstallCanvasScriptEvents();
    InstallTextGeneratorInternalCalls();
    InstallTextureInternalCalls();
    InstallSpriteInternalCalls();
    InstallMeshInternalCalls();
    InstallShaderInternalCalls();
    InstallMaterialInternalCalls();
    InstallRendererInternalCalls();
    InstallLightInternalCalls();
    InstallTerrainInternalCalls();
    InstallAnimationInternalCalls();
    InstallAnimationStateInternalCalls();
    InstallAnimationEventInternalCalls();
    InstallAnimatorInternalCalls();
    InstallAudioInternalCalls();
    InstallParticleSystemInternalCalls();
    InstallParticleEmitterInternalCalls();
    InstallSpriteRendererInternalCalls();
    InstallTextMeshInternalCalls();
    InstallAnimationCurveInternalCalls();
    InstallWWWInternalCalls();
    // Collision and controller-hit objects carry no calls of their own; their builders are
    // installed with the calls.
    InstallCollisionScriptBuilder();
    // The 2D builder is separate from the 2D physics calls installed further up: those serve
    // scripts calling into the engine, while this one lets the engine make objects to hand to
    // scripts.
    InstallCollision2DScriptBuilder();
    // The builder is registered under its interface, ControllerHitScriptBuilder, and not under its
    // concrete class. The check in GetScriptBindingDoors asks for the same interface type, so the
    // two have to stay in step.
    InstallControllerHitScriptBuilder();
}

// Builds its tables on the first call and returns the same object from then on, so callers may
// keep the reference. It installs nothing itself and may be called before
// InstallEngineInternalCalls.
const ModuleAreaDoors& GetScriptBindingDoors() {
    // Each entry pairs a readable name with the address of a check, not with its result, so the
    // answer is that of the moment the check is run. The CollisionScriptBuilder entry, for
    // instance, reports the interface as installed once InstallCollisionScriptBuilder has run,
    // even if this table was built earlier. An interface added to the bindings needs its own row
    // to be covered.
    static const ModuleDoor doors[] = {
        {"CollisionScriptBuilder", &IsModuleInterfaceInstalled<CollisionScriptBuilder>},
        {"Collision2DScriptBuilder", &IsModuleInterfaceInstalled<Collision2DScriptBuilder>},
        {"ControllerHitScriptBuilder", &IsModuleInterfaceInstalled<ControllerHitScriptBuilder>},
        {"NetworkScriptServices", &IsModuleInterfaceInstalled<NetworkScriptServices>},
    };
    // The array above is static as well, so area can refer to its rows after the function has
    // returned; a plain local array would be gone by then.
    static const ModuleAreaDoors area{"the script bindings", doors};
    return area;
}

} // namespace Orvex
