// Runtime/ScriptBindings/ApplicationBindings.cpp
#include "Runtime/ScriptBindings/ApplicationBindings.h"

#include "OrvexEngine/Interop/ApplicationCalls.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Loading/PreloadLevelOperation.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/Platform/Device/PlatformQueries.h"
#include "Runtime/Platform/Device/PlatformShims.h"
#include "Runtime/Platform/Device/Reachability.h"
#include "Runtime/Platform/Device/UserAuthorizationState.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/ScriptBindings/TargetFrameRateServices.h"

#include <string>

namespace Orvex {
namespace {

// The length is passed explicitly, so the text does not end at an embedded null character, and an
// empty text is passed with length 0.
ManagedString* NewString(const std::string& text) {
    return AsManaged(ScriptingStringNewLength(text.data(), text.size()));
}

// The script's AsyncOperation takes over the caller's reference; without the scripting manager's
// class there is nothing to hold it, and it is dropped.
NativePointerLayout* WrapOperation(AsyncOperation* operation) {
    // The manager is tested before its class table is read, so a missing manager and a missing
    // class both end as a null class.
    const ScriptingManager* scripting = GetScriptingManagerPtr();
    ScriptingClass* klass = scripting != nullptr ? scripting->GetCommonClasses().asyncOperation : nullptr;
    auto* wrapper =
        klass != nullptr ? reinterpret_cast<NativePointerLayout*>(ScriptingObjectNew(klass)) : nullptr;
    // One test covers every way to end up without a wrapper: no manager, no class, or no object
    // made. The caller's reference has no owner left in these cases and would leak without the
    // release.
    if (wrapper == nullptr) {
        operation->Release();
        return nullptr;
    }
    // The reference moves into the wrapper without being counted again, so a caller must not
    // release the operation after this function returns.
    wrapper->m_Ptr = operation;
    return wrapper;
}

} // namespace

void Application_Quit() {
    // Quitting is only a flag on the input manager. Without a manager the request is dropped
    // silently.
    if (InputManager* input = GetInputManager())
        input->SetShouldQuit(true);
}

// The name is filled in through an out parameter and goes to the runtime by data and size, without
// passing through NewString.
ManagedString* Application_get_loadedLevelName() {
    EngineString name;
    GetLoadedLevelName(name);
    return AsManaged(ScriptingStringNewLength(name.data(), name.size()));
}

// Works in three steps: the resolver turns the name or index into paths and a build index, the
// load is created from them, and the operation is wrapped for the script.
NativePointerLayout* Application_LoadLevelAsync(ManagedString* monoLevelName, int32_t index, bool additive,
                                                bool mustCompleteNextFrame) {
    EngineString levelPath;
    EngineString assetPath;
    // Starts at -1 and is handed to the resolver together with the two paths; whatever it holds
    // after a successful resolve is what the load receives.
    int32_t buildIndex = -1;
    // A level that cannot be resolved leaves here before any operation exists, so there is nothing
    // to release on this path.
    if (!ResolveLevelToLoad(ManagedStringToUTF8(monoLevelName).c_str(), index, levelPath, assetPath,
                            buildIndex))
        return nullptr;
    const int32_t mode =
        additive ? PreloadLevelOperation::kAdditiveLevel : PreloadLevelOperation::kReplaceLevel;
    // LoadLevel runs before WrapOperation, as its argument. A null result from this line therefore
    // means that no wrapper could be made, not that the load was never created.
    return WrapOperation(PreloadLevelOperation::LoadLevel(levelPath.c_str(), assetPath.c_str(), buildIndex,
                                                          mode, mustCompleteNextFrame));
}

// Reads the world's playing state instead of answering a constant, so it is true only once
// something has called SetWorldPlaying(true), as the benchmark engine does at the end of its
// start.
bool Application_get_isPlaying() {
    return IsWorldPlaying();
}

// A constant: scripts that branch on it take their player path here.
bool Application_get_isEditor() {
    return false;
}

int32_t Application_get_platform() {
    return GetRuntimePlatform();
}

ManagedString* Application_get_dataPath() {
    return NewString(GetDataPath());
}

// Answers the documents folder, a different place from the data path above; both are looked up
// again on each call and not kept here.
ManagedString* Application_get_persistentDataPath() {
    return NewString(GetDocumentsFolder());
}

void Application_OpenURL(ManagedString* url) {
    OpenURLInSystem(ManagedStringToUTF8(url));
}

// The getter and the setter both go through TargetFrameRateServices. Nothing is cached or limited
// in this layer, so a zero or negative rate reaches the service unchanged.
int32_t Application_get_targetFrameRate() {
    return GetModuleInterface<TargetFrameRateServices>().GetTargetFrameRate();
}

void Application_set_targetFrameRate(int32_t value) {
    GetModuleInterface<TargetFrameRateServices>().SetTargetFrameRate(value);
}

int32_t Application_get_internetReachability() {
    return GetInternetReachability();
}

// Answers the dialog whose pending request GetUserAuthorizationRequestMode_Internal reports; both
// reach it through GetUserAuthorizationDialog.
void Application_ReplyToUserAuthorizationRequest(bool reply, bool remember) {
    GetUserAuthorizationDialog().ReplyToRequest(reply, remember);
}

// Reads the dialog's field directly, so asking for the mode does not change the request.
int32_t Application_GetUserAuthorizationRequestMode_Internal() {
    return GetUserAuthorizationDialog().requested;
}

// The text names must match the managed class letter for letter, including the get_ and set_
// prefixes of property accessors and the _Internal suffix. A body that is added above but not
// listed here stays unknown to scripts.
void RegisterApplicationInternalCalls() {
    using C = ApplicationCalls;
    RegisterInternalCall<C::Quit>("OrvexEngine.Application::Quit", &Application_Quit);
    RegisterInternalCall<C::get_loadedLevelName>("OrvexEngine.Application::get_loadedLevelName",
                                                 &Application_get_loadedLevelName);
    RegisterInternalCall<C::LoadLevelAsync>("OrvexEngine.Application::LoadLevelAsync",
                                            &Application_LoadLevelAsync);
    RegisterInternalCall<C::get_isPlaying>("OrvexEngine.Application::get_isPlaying",
                                           &Application_get_isPlaying);
    RegisterInternalCall<C::get_isEditor>("OrvexEngine.Application::get_isEditor", &Application_get_isEditor);
    RegisterInternalCall<C::get_platform>("OrvexEngine.Application::get_platform", &Application_get_platform);
    RegisterInternalCall<C::get_dataPath>("OrvexEngine.Application::get_dataPath", &Application_get_dataPath);
    RegisterInternalCall<C::get_persistentDataPath>("OrvexEngine.Application::get_persistentDataPath",
                                                    &Application_get_persistentDataPath);
    RegisterInternalCall<C::OpenURL>("OrvexEngine.Application::OpenURL", &Application_OpenURL);
    RegisterInternalCall<C::get_targetFrameRate>("OrvexEngine.Application::get_targetFrameRate",
                                                 &Application_get_targetFrameRate);
    RegisterInternalCall<C::set_targetFrameRate>("OrvexEngine.Application::set_targetFrameRate",
                                                 &Application_set_targetFrameRate);
    RegisterInternalCall<C::get_internetReachability>("OrvexEngine.Application::get_internetReachability",
                                                      &Application_get_internetReachability);
    RegisterInternalCall<C::ReplyToUserAuthorizationRequest>(
        "OrvexEngine.Application::ReplyToUserAuthorizationRequest",
        &Application_ReplyToUserAuthorizationRequest);
    RegisterInternalCall<C::GetUserAuthorizationRequestMode_Internal>(
        "OrvexEngine.Application::GetUserAuthorizationRequestMode_Internal",
        &Application_GetUserAuthorizationRequestMode_Internal);
}

// The key is the bare class name, while the calls registered under it carry the OrvexEngine
// prefix.
void InstallApplicationInternalCalls() {
    SetInternalCallClassRegistration("Application", &RegisterApplicationInternalCalls);
}

} // namespace Orvex
