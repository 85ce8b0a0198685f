// Runtime/ScriptBindings/Tests/GameCenterTestEnvironment.cpp
#include "Runtime/ScriptBindings/Tests/GameCenterTestEnvironment.h"

#include "OrvexEngine/EngineAssembly.h"
#include "OrvexEngine/Interop/GameCenterCalls.h"
#include "OrvexEngine/SocialPlatformClasses.h"
#include "Platform/GameServices/GameService.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedField.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ScriptBindings/TextureBindings.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Platform/Device/PlatformServices.h"
#include "Runtime/ScriptBindings/DebugBindings.h"
#include "Runtime/ScriptBindings/GameCenterBindings.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>

namespace Orvex {
namespace {

// Starts the scripting runtime for the test files that need it, defines a small script class as a
// callback target, and supplies the helpers the tests drive the platform with. A delegate from
// ProbeCallback leads to one of the probe's static methods, which write to one global record that
// the tests read back. The environment's SetUp has to run before the class look-ups, since they go
// through the domain it starts. After that, DeliverFrames moves results from the service to the
// probe.
constexpr const char* kSocialNamespace = "OrvexEngine.SocialPlatforms";
constexpr const char* kGameCenterNamespace = "OrvexEngine.SocialPlatforms.GameCenter";

ProbeRecord g_Probe;
// Filled in when the test assembly is registered; ProbeCallback relies on that having happened.
ManagedClass* g_ProbeClass = nullptr;

// Takes the same internal call as the scripts do, found by its full signature. The binding is
// static, so it is built once, on first use.
ManagedObject* ReadUserImage() {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserImage()");
    return binding.Get<GameCenterCalls::Internal_UserImage>()();
}

// Profiles of the array still without an image when the callback ran.
int MissingImages(ManagedArray* profiles) {
    int missing = 0;
    // A null array counts as having no profiles, so it gives 0.
    const int32_t length = profiles != nullptr ? ManagedArrayGetLength(profiles) : 0;
    for (int32_t index = 0; index < length; ++index) {
        auto* profile =
            *static_cast<UserProfileLayout**>(ManagedArrayElementAddress(profiles, index, sizeof(void*)));
        // An empty slot counts as missing too: of three profiles, one null and one without an
        // image give 2.
        missing += profile == nullptr || profile->m_Image == nullptr ? 1 : 0;
    }
    return missing;
}

struct Probe {
    static void OnBool(bool value) {
        g_Probe.bools.push_back(value ? 1 : 0);
        g_Probe.threads.push_back(std::this_thread::get_id());
        // Read while the callback runs, not afterwards, so the record shows what a script would
        // have seen at that moment.
        g_Probe.lastImageSeen = ReadUserImage();
        g_Probe.missingImages.push_back(
            MissingImages(reinterpret_cast<ManagedArray*>(*PlatformStatic("s_friends"))));
    }
    static void OnArray(ManagedArray* array) {
        ++g_Probe.arrayCount;
        g_Probe.lastArray = array;
        // The elements are read as user profiles, so the class is checked first. Arrays of
        // anything else, and null, record a 0, which keeps one entry per callback.
        g_Probe.missingImages.push_back(array != nullptr && array->m_Class->GetElementClass() ==
                                                                GetSocialPlatformClasses().userProfile
                                            ? MissingImages(array)
                                            : 0);
        g_Probe.threads.push_back(std::this_thread::get_id());
    }
};

void DefineProbe(ManagedImage& image) {
    g_ProbeClass = image.DefineClass<ManagedObject>("GameCenterTests", "Probe", GetCoreClass(kCoreObject),
                                                    kManagedTypePublic);
    constexpr uint32_t kStatic = kManagedMethodPublic | kManagedMethodStatic;
    DefineManagedMethod<&Probe::OnBool>(*g_ProbeClass, "OnBool", kStatic, GetCoreType(kCoreVoid),
                                        {GetCoreType(kCoreBoolean)});
    // The parameter is declared as a plain object, so this one method can serve callbacks with
    // different array types.
    DefineManagedMethod<&Probe::OnArray>(*g_ProbeClass, "OnArray", kStatic, GetCoreType(kCoreVoid),
                                         {GetCoreType(kCoreObject)});
}

// The scripting manager's class look-ups, over the engine assembly alone.
ScriptingClass* FindEngineAssemblyClass(const char*, const char* nameSpace, const char* name) {
    // The assembly name is ignored; the look-up goes straight to the engine assembly.
    return reinterpret_cast<ScriptingClass*>(EngineClass(nameSpace, name));
}
ScriptingClass* FindEngineClass(const char* name, bool) {
    return reinterpret_cast<ScriptingClass*>(EngineClass("OrvexEngine", name));
}

void RecordLog(const char* message, const char*, LogType) {
    // Copies the text, so the record does not depend on how long the caller's buffer lives.
    g_Probe.logs.emplace_back(message);
}

class GameCenterEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // Recorded before anything else, on the thread that later runs the tests and delivers the
        // callbacks.
        Thread::SetMainThreadID();
        InstallDebugInternalCalls();
        InstallGameCenterInternalCalls();
        // Player photos are script-made textures.
        InstallTextureInternalCalls();
        RegisterTextureClassCallbacks();
        RegisterTexture2DClassCallbacks();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        StartScriptingRuntime();
        RegisterEngineAssembly();
        // Needs the domain that StartScriptingRuntime made. DefineProbe is passed as the function
        // that fills the image with its class.
        ManagedRuntime::GetDomain()->RegisterImage("GameCenterTests", "GameCenterTests.dll", &DefineProbe);
        ScriptingManagerHooks hooks;
        hooks.findClass = &FindEngineAssemblyClass;
        hooks.getEngineClass = &FindEngineClass;
        SetScriptingManagerHooks(hooks);
        SetLogEntryHook(&RecordLog);
    }
    void TearDown() override {
        // The service goes first, before the textures that its photos were turned into are
        // destroyed.
        GameService::Disable();
        DynamicArray<int32_t> textures;
        // The identifiers are gathered first and the objects destroyed afterwards, so the search
        // does not run over a set that is changing.
        Object::FindAllObjectIDsOfType(Texture::kClassID, &textures, false);
        for (int32_t id : textures)
            DestroySingleObject(ResolvePPtr(id));
        // The hooks point at functions in this file that write to its globals, so they are taken
        // out at the end.
        SetLogEntryHook(nullptr);
        SetScriptingManagerHooks({});
        RemoveScriptingRuntimeHooks();
    }
};

// Runs during static initialisation, before main. The two file names say which tests need this
// environment.
testing::Environment* const g_Environment = FileEnvironments::Add(
    new GameCenterEnvironment, {"SocialPlatformTests.cpp", "GameCenterBridgeTests.cpp"});

} // namespace

ProbeRecord& GetProbe() {
    return g_Probe;
}

void ResetProbe() {
    // Assigns to the same object, so a reference from GetProbe() stays valid. Vector contents are
    // dropped, the count returns to 0 and the object pointers to null.
    g_Probe = ProbeRecord{};
}

ManagedClass* EngineClass(const char* nameSpace, const char* name) {
    return ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass(nameSpace, name);
}

ManagedClass* PlatformClass() {
    return EngineClass(kGameCenterNamespace, "GameCenterPlatform");
}

ManagedObject* ProbeCallback(const char* callbackClass) {
    ManagedClass* klass = EngineClass(kSocialNamespace, callbackClass);
    // Any name other than "BooleanCallback" is taken to deliver an array: "UserProfilesCallback",
    // for example, leads to OnArray. The probe's methods are static, so the delegate has no
    // target.
    const bool isBool = std::string(callbackClass) == "BooleanCallback";
    return ManagedDelegate::New(klass, nullptr,
                                g_ProbeClass->FindMethod(isBool ? "OnBool" : "OnArray", 1, 0));
}

ManagedObject** PlatformStatic(const char* name) {
    // Returns the field's slot and not its value, so dereferencing it reads what the platform
    // holds at that time.
    return static_cast<ManagedObject**>(PlatformClass()->GetField(name)->GetStaticAddress());
}

ManagedObject* NewPlatform() {
    return ManagedHeap::NewObject(PlatformClass());
}

std::string EnableGameService(const std::string& contents, const std::vector<std::string>& images) {
    static std::atomic<int> counter{0};
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char folderTemplate[] = "/tmp/orvex-gameservice-XXXXXX";
    const std::string folder = mkdtemp(folderTemplate);
    // A PNG signature and header is enough for the service: it hands the bytes over as they are.
    static const unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const std::string& name : images)
        std::ofstream(folder + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(kPng), sizeof(kPng));
    const std::string path = folder + "/service" + std::to_string(counter++) + ".txt";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before Enable reads it.
    std::ofstream(path) << contents;
    std::string error;
    // A refusal fails the test with the service's own message, but the path is still returned.
    EXPECT_TRUE(GameService::Enable(path, error)) << error;
    return path;
}

void DeliverFrames(int frames) {
    PlatformServices platform;
    for (int frame = 0; frame < frames; ++frame) {
        // After Disable there is no service to drain, but queued results are still delivered.
        if (GameService* service = GameService::Get())
            service->Drain();
        // Delivers after the drain, so work that just finished can arrive in the same frame. With
        // one result a frame, three results need DeliverFrames(3).
        platform.DeliverQueuedGameCenterCallback();
    }
}

} // namespace Orvex
