// Runtime/Managed/InternalCalls.cpp
#include "Runtime/Managed/InternalCalls.h"

#include "Runtime/Managed/ScriptingWrappers.h"

#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/EngineModuleTable.h"

#include <array>
#include <cstring>
#include <iterator>

namespace Orvex {
namespace {

constexpr const char* kRootDomainName = "Orvex Root Domain";

// The scripting API's classes in registration order, with their number of calls (731 in all).
constexpr InternalCallClass kInternalCallClasses[] = {
    {"Animation", 9},
    {"AnimationCurve", 3},
    {"AnimationEvent", 19},
    {"AnimationInfo", 1},
    {"AnimationState", 6},
    {"Animator", 9},
    {"Application", 14},
    {"AssetBundle", 3},
    {"AssetBundleCreateRequest", 2},
    {"AsyncOperation", 3},
    {"AudioClip", 1},
    {"AudioListener", 1},
    {"AudioSource", 13},
    {"Behaviour", 3},
    {"BitStream", 4},
    {"Bounds", 3},
    {"BoxCollider", 4},
    {"Caching", 3},
    {"Camera", 35},
    {"Canvas", 13},
    {"CanvasGroup", 3},
    {"CanvasRenderer", 8},
    {"Collider", 6},
    {"Collider2D", 1},
    {"Component", 19},
    {"Coroutine", 1},
    {"CrashReport", 3},
    {"Debug", 5},
    {"Display", 5},
    {"Event", 11},
    {"Font", 7},
    {"GameObject", 27},
    {"Gizmos", 3},
    {"GL", 7},
    {"Gradient", 2},
    {"Graphics", 3},
    {"GUI", 11},
    {"GUIClip", 3},
    {"GUILayer", 1},
    {"GUILayoutUtility", 2},
    {"GUIStyle", 24},
    {"GUIStyleState", 5},
    {"GUIText", 6},
    {"GUITexture", 4},
    {"GUIUtility", 7},
    {"Input", 17},
    {"iPhoneSettings", 1},
    {"LayerMask", 2},
    {"Light", 7},
    {"Material", 17},
    {"Mathf", 2},
    {"Matrix4x4", 7},
    {"Mesh", 12},
    {"MeshCollider", 1},
    {"MeshFilter", 3},
    {"ScriptBehaviour", 11},
    {"Network", 9},
    {"NetworkPlayer", 5},
    {"NetworkView", 2},
    {"NetworkViewID", 4},
    {"Object", 11},
    {"ParticleEmitter", 4},
    {"ParticleSystem", 4},
    {"PhysicMaterial", 9},
    {"Physics", 4},
    {"Physics2D", 3},
    {"PlayerPrefs", 9},
    {"QualitySettings", 4},
    {"Quaternion", 6},
    {"Random", 3},
    {"RectOffset", 13},
    {"RectTransform", 11},
    {"RectTransformUtility", 3},
    {"Renderer", 9},
    {"RenderTexture", 12},
    {"Resources", 6},
    {"Rigidbody", 11},
    {"Screen", 5},
    {"ScriptableObject", 3},
    {"Shader", 3},
    {"SocialPlatforms.GameCenter.GameCenterPlatform", 18},
    {"SocialPlatforms.GameCenter.GcLeaderboard", 4},
    {"Sprite", 5},
    {"SpriteRenderer", 1},
    {"Sprites.DataUtility", 4},
    {"SystemInfo", 8},
    {"Terrain", 49},
    {"TerrainCollider", 1},
    {"TerrainData", 1},
    {"TextAsset", 2},
    {"TextGenerator", 14},
    {"TextMesh", 1},
    {"Texture", 3},
    {"Texture2D", 6},
    {"Time", 10},
    {"TouchScreenKeyboard", 9},
    {"Transform", 30},
    {"Vector3", 1},
    {"WWW", 8},
};

constexpr size_t kInternalCallClassCount = std::size(kInternalCallClasses);

// Runs parallel to the class table: slot i holds the registration of class i, so "Animator", sixth
// in the table, uses slot 5. Constant initialization leaves the slots null before dynamic
// initializers run, so a registration installed from one of those is not wiped later.
constinit std::array<InternalCallClassRegistration, kInternalCallClassCount> g_ClassRegistrations{};

} // namespace

void RegisterInternalCall(const char* name, ManagedInternalCall function) {
    // The template overload in the header ends here too, after casting its typed function to the
    // untyped entry.
    GetManagedInternalCallTable().Add(name, function);
}

std::span<const InternalCallClass> GetInternalCallClasses() {
    // The span views a constant array with static storage, so callers may keep it for the whole
    // run.
    return kInternalCallClasses;
}

// Finds the class by an exact, case-sensitive search and stores into the slot of the same index. A
// second call for a class replaces the first, and a null registration empties the slot. Nothing
// runs here, so a registration installed after RegisterAllInternalCalls has no effect until that
// runs again.
bool SetInternalCallClassRegistration(const char* className, InternalCallClassRegistration registration) {
    for (size_t index = 0; index < kInternalCallClassCount; ++index) {
        if (std::strcmp(kInternalCallClasses[index].name, className) == 0) {
            g_ClassRegistrations[index] = registration;
            return true;
        }
    }
    // Reached only when no name matched; no slot has been changed by then.
    ReportErrorFormat(0, "No scripting class '%s' registers internal calls.", className);
    return false;
}

void RegisterAllInternalCalls() {
    // Walking the slots by index makes the order that of the class table, whatever order the
    // registrations were installed in.
    for (InternalCallClassRegistration registration : g_ClassRegistrations) {
        // A class whose registration was not installed keeps a null slot and is passed over
        // without a report; the call counts in the table are not checked against what a
        // registration adds.
        if (registration != nullptr)
            registration();
    }
}

void RegisterEngineInternalCalls() {
    // The scripting API goes first, so where a module registers a name that is already present,
    // the module's function is the one that stays.
    RegisterAllInternalCalls();
    RegisterModuleScriptBindings();
}

void StartScriptingRuntime() {
    // Names go into the table before the runtime starts, so the first managed code to run can
    // already find its native functions.
    RegisterEngineInternalCalls();
    ManagedRuntime::Initialize(kRootDomainName);
    // Engine objects link to their managed objects, and engine threads attach, through the runtime.
    InstallScriptingRuntimeHooks();
    // Needs the stored command line, and follows Initialize because the arguments are handed to
    // the running runtime.
    ManagedRuntime::SetArguments(GetArgumentCount(), GetArguments());
}

bool ScriptingSetDataDirectory(const char* path) {
    ManagedRuntime::SetDataDirectory(path);
    return true;
}

} // namespace Orvex
