// Assets/startup/Tests/StartupScene.cpp
#include "Assets/startup/Tests/StartupScene.h"

#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/startup/WWWDownloader.h"
#include "Assets/ui/Tests/SceneTexts.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"

// As for the connectors' scenes: socket threads, the objects kept across loads and coroutine
// records that a conservative scan may hold live for the process.
extern "C" const char* __lsan_default_suppressions() {
    // The leak sanitizer looks this function up by its unmangled name, hence the C linkage. Each
    // line is a pattern matched against the functions in a leak's allocation stack.
    return "leak:Orvex::ManagedThread::Attach\nleak:Orvex::DontDestroyOnLoad\nleak:Orvex::CreateCoroutine\n";
}

namespace Game {
namespace {

using namespace Orvex;

// Both handles are null until DefineProbeImage has run, and the probe delegates are built from
// them. The image therefore has to be registered and defined before a probe is asked for.
const ManagedMethod* g_RecordText = nullptr;
const ManagedMethod* g_RecordDone = nullptr;

// The callbacks are static, so a delegate to them needs no target object. For the same reason they
// write to a shared list and not to a particular scene.
struct StartupProbe : ManagedObject {
    static void RecordText(ManagedString* text) {
        // A null text is recorded as a marker, which keeps it apart from an empty string and keeps
        // null out of the conversion.
        StartupScene::Received().push_back(text != nullptr ? ManagedStringToUTF8(text) : "<null>");
    }
    static void RecordDone() { StartupScene::Received().push_back("done"); }
};

// Passed to the domain as the function that fills the probe's image. The class has to exist before
// its methods can be defined on it, and their handles are kept for building delegates.
void DefineProbeImage(ManagedImage& image) {
    ManagedClass* probe = image.DefineClass<StartupProbe>("Probe", "StartupProbe", GetCoreClass(kCoreObject),
                                                          kManagedTypePublic);
    const ManagedType* none = GetCoreClass(kCoreVoid)->GetType();
    g_RecordText = DefineManagedMethod<&StartupProbe::RecordText>(
        *probe, "RecordText", kManagedMethodPublic, none, {GetCoreClass(kCoreString)->GetType()});
    g_RecordDone =
        DefineManagedMethod<&StartupProbe::RecordDone>(*probe, "RecordDone", kManagedMethodPublic, none, {});
}

// Looks in the empty namespace of an assembly opened by name, so the assembly must have been
// registered first.
ManagedClass* ClassOf(const char* assembly, const char* name) {
    return ManagedRuntime::GetDomain()->OpenAssembly(assembly)->FindClass("", name);
}

} // namespace

void RegisterStartupSceneImages() {
    Tovrel::Components::RegisterNetScripts();
    RegisterStartupScripts();
    ManagedRuntime::GetDomain()->RegisterImage("StartupProbe", "StartupProbe.dll", &DefineProbeImage);
}

std::vector<std::string>& StartupScene::Received() {
    // One list serves the whole process and outlives each scene, so the constructor empties it to
    // keep one test's results out of the next.
    static std::vector<std::string> received;
    return received;
}

// The order matters. The manager has its assembly names and its place in the context before it is
// told it is loaded, and the behaviour managers exist and the world is playing before the object
// with the scripts is activated.
StartupScene::StartupScene() : m_Manager(kMemManager, kCreateObjectDefault) {
    ScriptAssemblyManager::AssemblyNameList names;
    names.emplace_back("OrvexEngine.dll");
    names.emplace_back(Tovrel::Components::kNetAssemblyName);
    names.emplace_back(kStartupAssemblyName);
    m_Manager.SetAssemblyNames(names);
    SetManagerInContext(kScriptingManagerSlot, &m_Manager);
    m_Manager.OnLoaded(0);
    CreateBehaviourManagers();
    SetWorldPlaying(true);
    m_GameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_GameObject->SetName("Start-up");
    // The order here fixes the indices used later: Auth reads script 0 and Downloader script 1.
    const std::pair<const char*, const char*> classes[] = {
        {Tovrel::Components::kNetAssemblyName, "AuthConnector"}, {kStartupAssemblyName, "WWWDownloader"}};
    for (const auto& [assembly, className] : classes) {
        auto* script = static_cast<ScriptBehaviour*>(
            Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The script gets its class before it is attached, and the object is activated after the
        // loop, once both components are on it.
        script->SetClass(reinterpret_cast<ScriptingClass*>(ClassOf(assembly, className)), nullptr);
        m_GameObject->AttachComponent(*script);
        m_Scripts.push_back(script);
    }
    m_GameObject->Activate();
    // Clearing between activation and the first frame drops what an earlier scene or the
    // activation recorded, but keeps what the first frame records.
    Received().clear();
    RunFrame();
}

StartupScene::~StartupScene() {
    // The texts the start-up loaded go with their component, made on first use.
    DestroyLiveTexts();
    // The object goes first, while the managers its scripts may use are still in place. The script
    // assets, the behaviour managers and the context slot follow.
    DestroyObjectHighLevel(m_GameObject, true);
    // A finalizer can release further objects, so collection repeats until a pass runs none. If
    // the passes run 3, 1 and 0 finalizers, the heap is collected three times.
    do
        ManagedHeap::Collect();
    while (ManagedHeap::RunPendingFinalizers() > 0);
    SetWorldPlaying(false);
    for (const PPtr<ScriptAsset>& script : m_Manager.GetScripts())
        DestroyObjectHighLevel(PPtr<ScriptAsset>::Resolve(script.GetInstanceID()), true);
    DestroyBehaviourManagers();
    // The slot is emptied before the manager, a member of this scene, is destroyed, so the context
    // keeps no pointer to it.
    SetManagerInContext(kScriptingManagerSlot, nullptr);
}

AuthConnector& StartupScene::Auth() const {
    // The reference is to the script's managed instance and is good only while this scene lives.
    return *reinterpret_cast<AuthConnector*>(m_Scripts.at(0)->GetInstance());
}

WWWDownloader& StartupScene::Downloader() const {
    return *reinterpret_cast<WWWDownloader*>(m_Scripts.at(1)->GetInstance());
}

OnDownloadComplete* StartupScene::NewDownloadProbe() const {
    // The null target goes with a static method. The delegate passes its text to RecordText, which
    // appends it to the received list.
    return static_cast<OnDownloadComplete*>(
        ManagedDelegate::New(ManagedTypeArgument<OnDownloadComplete>::s_Class, nullptr, g_RecordText));
}

OnLanguageComplete* StartupScene::NewLanguageProbe() const {
    return static_cast<OnLanguageComplete*>(
        ManagedDelegate::New(ManagedTypeArgument<OnLanguageComplete>::s_Class, nullptr, g_RecordDone));
}

// Time moves first, so the scripts' Update sees the new frame's time. The delayed calls follow in
// three passes, with the end-of-frame ones last.
void StartupScene::RunFrame() {
    m_Frame.GetTime().Update();
    GetBehaviourManager()->Update();
    m_Frame.GetDelayedCalls().Update(DelayedCallManager::kRunFixedStep);
    m_Frame.GetDelayedCalls().Update(DelayedCallManager::kRunAfterUpdate);
    m_Frame.GetDelayedCalls().Update(DelayedCallManager::kRunEndOfFrame);
}

} // namespace Game
