// OrvexEngine/Interop/ApplicationMembers.h
#pragma once
// The bodies of OrvexEngine.Application's methods: what the engine assembly registers for each, and
// what compiled game code calls directly.
#include "OrvexEngine/Interop/ApplicationCalls.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

#include <cstdint>

namespace Orvex {

// Forwards script-visible application calls to the engine and hands log messages to a script
// delegate. Nearly every method keeps its own static binding, made from the call's full managed
// name, and passes its arguments through unchanged with the signature taken from ApplicationCalls.
// The shorter level-loading and authorization methods fill in fixed arguments and go through the
// full forms, so those calls are each bound in one place. CallLogCallback alone works the other
// way, invoking managed code through the shared s_LogCallback field.
struct ApplicationMembers {
    // Application.s_LogCallback, a static field the collector scans; no member of the library assigns it.
    static inline ManagedObject* s_LogCallback = nullptr;

    // The binding is a function-local static, so it is built on the first call and reused
    // afterwards. The name string and the ApplicationCalls type given to Get describe the same
    // call and have to change together.
    static void Quit() {
        static ManagedInternalCallBinding binding("OrvexEngine.Application::Quit()");
        binding.Get<ApplicationCalls::Quit>()();
    }
    static ManagedString* GetLoadedLevelName() {
        static ManagedInternalCallBinding binding("OrvexEngine.Application::get_loadedLevelName()");
        return binding.Get<ApplicationCalls::get_loadedLevelName>()();
    }
    // The other two loading methods end here with index -1 and additive false, leaving the name to
    // pick the level. The result is null when the level is not in the build, so a caller must test
    // it before use.
    static NativePointerLayout* LoadLevelAsyncFull(ManagedString* monoLevelName, int32_t index, bool additive,
                                                   bool mustCompleteNextFrame) {
        // The two literals join into one name with no space between them; the parameter list has
        // to follow the order of the arguments passed below.
        static ManagedInternalCallBinding binding("OrvexEngine.Application::LoadLevelAsync(System.String,"
                                                  "System.Int32,System.Boolean,System.Boolean)");
        return binding.Get<ApplicationCalls::LoadLevelAsync>()(monoLevelName, index, additive,
                                                               mustCompleteNextFrame);
    }
    // The operation is dropped: its wrapper releases it when finalized.
    static void LoadLevel(ManagedString* name) { LoadLevelAsyncFull(name, -1, false, true); }
    // Differs from LoadLevel in passing false for mustCompleteNextFrame and in handing the
    // operation back to the caller.
    static NativePointerLayout* LoadLevelAsync(ManagedString* levelName) {
        return LoadLevelAsyncFull(levelName, -1, false, false);
    }
    static bool GetIsPlaying() {
        static ManagedInternalCallBinding binding("OrvexEngine.Application::get_isPlaying()");
        return binding.Get<ApplicationCalls::get_isPlaying>()();
    }
    static bool GetIsEditor() {
        static ManagedInternalCallBinding binding("OrvexEngine.Application::get_isEditor()");
        return binding.Get<ApplicationCalls::get_isEditor>()();
    }
    static int32_t GetPlatform() {
        static ManagedInternalCallBinding binding("OrvexEngine.Application::get_platform()");
        return binding.Get<ApplicationCalls::get_platform>()();
    }
    static ManagedString* GetDataPath() {
        static ManagedInternalCallBinding binding("OrvexEngine.Application::get_dataPath()");
        return binding.Get<ApplicationCalls::get_dataPath>()();
    }
    static ManagedString* GetPersistentDataPath() {
        static ManagedInternalCallBinding binding("OrvexEngine.Application::get_persistentDataPath()");
        return binding.Get<ApplicationCalls::get_persistentDataPath>()();
    }
    static void OpenURL(ManagedString* url) {
        static ManagedInternalCallBinding binding("OrvexEngine.Application::OpenURL(System.String)");
        binding.Get<ApplicationCalls::OpenURL>()(url);
    }
    static int32_t GetTargetFrameRate() {
        static ManagedInternalCallBinding binding("OrvexEngine.Application::get_targetFrameRate()");
        return binding.Get<ApplicationCalls::get_targetFrameRate>()();
    }
    static void SetTargetFrameRate(int32_t value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Application::set_targetFrameRate(System.Int32)");
        binding.Get<ApplicationCalls::set_targetFrameRate>()(value);
    }
    static int32_t GetInternetReachability() {
        static ManagedInternalCallBinding binding("OrvexEngine.Application::get_internetReachability()");
        return binding.Get<ApplicationCalls::get_internetReachability>()();
    }
    static void ReplyRemembered(bool reply, bool remember) {
        static ManagedInternalCallBinding binding("OrvexEngine.Application::ReplyToUserAuthorizationRequest("
                                                  "System.Boolean,System.Boolean)");
        binding.Get<ApplicationCalls::ReplyToUserAuthorizationRequest>()(reply, remember);
    }
    // The one-argument form answers with remember set to false.
    static void Reply(bool reply) { ReplyRemembered(reply, false); }
    static int32_t GetRequestMode() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Application::GetUserAuthorizationRequestMode_Internal()");
        return binding.Get<ApplicationCalls::GetUserAuthorizationRequestMode_Internal>()();
    }
    static void CallLogCallback(ManagedString* logString, ManagedString* stackTrace, int32_t type) {
        // The cast is unchecked, so the field may hold only a delegate or null. With null the
        // message is dropped without an error.
        const auto* callback = static_cast<const ManagedDelegate*>(s_LogCallback);
        if (callback == nullptr)
            return;
        // References go in as the object pointers themselves, while the integer goes in as the
        // address of its value. That address is of this call's own parameter, which stays valid
        // until Invoke returns.
        void* arguments[] = {logString, stackTrace, &type};
        ManagedObject* exception = nullptr;
        // An exception thrown by the handler comes back through the second argument and is raised
        // again below, so it reaches whoever called CallLogCallback.
        callback->Invoke(arguments, &exception);
        if (exception != nullptr)
            RaiseManagedException(static_cast<ManagedException*>(exception));
    }
};

} // namespace Orvex
