/*
 * Hosts script components on one game object in a small playing world and steps that world by
 * hand. The constructor loads the assemblies, attaches the scripts and activates the object;
 * RunFrame then moves a clock of its own and runs the behaviours and delayed calls. Results come
 * back through a managed delegate bound to a static probe method, which writes a global record,
 * and the waiting methods run frames until that record shows a call. Because the record is global,
 * only one scene can be in use at a time.
 */
#include "Assets/net/Components/Tests/ConnectorScene.h"

#include "Assets/net/Components/Connector.h"
#include "Assets/net/Components/ConnectorEvents.h"
#include "Assets/net/Components/NetDelegates.h"
#include "Assets/net/Components/NetScripts.h"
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

#include <cmath>
#include <string_view>
#include <thread>

namespace Orvex {
namespace {

using Tovrel::Wave::Connector;

ConnectorScene::Reported g_Reported;
// Set only when the scene's first class is Connector; it lets the probe look at the link at the
// moment of the report.
Connector* g_Connector = nullptr;
const ManagedMethod* g_Record = nullptr;

struct ConnectProbe : ManagedObject {
    // The link is sampled inside the callback, since later frames could change it. A second call
    // overwrites the values of the first and shows only in the count.
    static void Record(bool connected, int16_t code) {
        ++g_Reported.calls;
        g_Reported.connected = connected;
        g_Reported.code = code;
        g_Reported.linkOpenedBefore =
            g_Connector != nullptr && g_Connector->GetLink() != nullptr && g_Connector->Events().IsOpened();
    }
};

// g_Record is null until this has run, so the probe image has to be defined before a result
// callback is made.
void DefineProbeImage(ManagedImage& image) {
    ManagedClass* probe =
        image.DefineClass<ConnectProbe>("Probe", "ConnectProbe", GetCoreClass(kCoreObject), kManagedTypePublic);
    // The declared return and parameter types must match Record's own (void, bool, int16_t),
    // because the delegate calls it through this description.
    g_Record = DefineManagedMethod<&ConnectProbe::Record>(
        *probe, "Record", kManagedMethodPublic, GetCoreClass(kCoreVoid)->GetType(),
        {GetCoreClass(kCoreBoolean)->GetType(), GetCoreClass(kCoreInt16)->GetType()});
}

ManagedClass* NetClass(const char* nameSpace, const char* name) {
    return ManagedRuntime::GetDomain()->OpenAssembly(Tovrel::Components::kNetAssemblyName)->FindClass(nameSpace, name);
}

} // namespace

// Has to run before the first scene is built, whose constructor loads the net assembly by name and
// looks its classes up there.
void RegisterConnectorSceneImages() {
    Tovrel::Components::RegisterNetScripts();
    ManagedRuntime::GetDomain()->RegisterImage("ConnectProbe", "ConnectProbe.dll", &DefineProbeImage);
}

// The class list must not be empty, as its first entry is read at the end. The scripts keep the
// list's order, which is the index that Instance takes.
ConnectorScene::ConnectorScene(const std::vector<std::pair<const char*, const char*>>& classes, double frameSeconds,
                               std::initializer_list<const char*> usedAssemblies)
    : m_FrameSeconds(frameSeconds), m_Manager(kMemManager, kCreateObjectDefault) {
    ScriptAssemblyManager::AssemblyNameList names;
    names.emplace_back("OrvexEngine.dll");
    names.emplace_back(Tovrel::Components::kNetAssemblyName);
    for (const char* used : usedAssemblies)
        names.emplace_back(used);
    m_Manager.SetAssemblyNames(names);
    // The manager is put in the context before it loads, and the behaviour managers and the object
    // follow, since they depend on it.
    SetManagerInContext(kScriptingManagerSlot, &m_Manager);
    m_Manager.OnLoaded(0);
    CreateBehaviourManagers();
    SetWorldPlaying(true);
    m_GameObject =
        static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_GameObject->SetName("Connection");
    for (const auto& [nameSpace, className] : classes) {
        auto* script = static_cast<ScriptBehaviour*>(
            Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        script->SetClass(reinterpret_cast<ScriptingClass*>(NetClass(nameSpace, className)), nullptr);
        m_GameObject->AttachComponent(*script);
        m_Scripts.push_back(script);
    }
    // Done only after all scripts are attached, so that they become active together.
    m_GameObject->Activate();
    // Also drops whatever was reported while the object was being activated.
    g_Reported = {};
    g_Connector = std::string_view(classes.front().second) == "Connector" ? &Component() : nullptr;
}

ConnectorScene::~ConnectorScene() {
    DestroyObjectHighLevel(m_GameObject, true);
    // The coroutine handles that the components dropped go with their finalizers; a handle that a
    // finished coroutine's frame still held is found only by the next collection.
    do
        ManagedHeap::Collect();
    while (ManagedHeap::RunPendingFinalizers() > 0);
    SetWorldPlaying(false);
    // The script assets made for classes added by type.
    for (const PPtr<ScriptAsset>& script : m_Manager.GetScripts())
        DestroyObjectHighLevel(PPtr<ScriptAsset>::Resolve(script.GetInstanceID()), true);
    // Only after the object and the script assets are gone. The context entry is cleared next,
    // because m_Manager is a member and dies with this scene.
    DestroyBehaviourManagers();
    SetManagerInContext(kScriptingManagerSlot, nullptr);
    g_Connector = nullptr;
}

// The cast is unchecked: this is valid only when the scene's first class is Connector.
Connector& ConnectorScene::Component() const {
    return *reinterpret_cast<Connector*>(Instance());
}

// An index past the attached scripts throws out of at() instead of reading beyond the list.
void* ConnectorScene::Instance(size_t index) const {
    return m_Scripts.at(index)->GetInstance();
}

// The target is null because Record is static. The delegate class must take the same bool and
// int16_t parameters.
ManagedDelegate* ConnectorScene::NewResultCallbackOf(ManagedClass* delegateClass) const {
    return ManagedDelegate::New(delegateClass, nullptr, g_Record);
}

void ConnectorScene::StartConnect(uint16_t port, int32_t timeout) {
    auto* result = NewResultCallback<Tovrel::Wave::ConnectResult>();
    ManagedObject* routine =
        Component().Connect(ManagedStringFromUTF8("127.0.0.1"), port, timeout, result).ToManagedObject();
    Component().StartCoroutine(routine);
    StartClock();
}

void ConnectorScene::StartClock() {
    m_Started = m_Frame.GetTime().GetCurTime();
}

// Sleeps one frame's length after each frame, so game time does not run ahead of the real sockets
// being waited for.
std::chrono::milliseconds ConnectorScene::RunUntilReported() {
    return FramesUntilReported(m_FrameSeconds);
}

// Runs the frames without sleeping, for waits that depend on game time alone.
std::chrono::milliseconds ConnectorScene::CountUntilReported() {
    return FramesUntilReported(0.0);
}

// Returns only once a report has come. If one is already recorded, no frame runs, so the record
// has to be cleared before a new start.
std::chrono::milliseconds ConnectorScene::FramesUntilReported(double realSecondsPerFrame) {
    while (g_Reported.calls == 0) {
        RunFrame();
        if (realSecondsPerFrame > 0.0)
            std::this_thread::sleep_for(std::chrono::duration<double>(realSecondsPerFrame));
    }
    const double took = m_Frame.GetTime().GetCurTime() - m_Started;
    // Rounded, not truncated: a sum of frame times such as 0.29999 s gives 300 ms and not 299.
    return std::chrono::milliseconds(std::llround(took * 1000.0));
}

// The condition is tested before the first frame, so none runs if it already holds. The sleep
// gives other threads and sockets time to make progress.
bool ConnectorScene::RunFramesUntil(const std::function<bool()>& done) {
    while (!done()) {
        RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

void ConnectorScene::RunFrame() {
    // The clock moves first, because the time manager's update takes the frame's time from it and
    // the behaviours and delayed calls then run at that time.
    m_Clock.Step(m_FrameSeconds);
    m_Frame.GetTime().Update();
    // Starts the components added since the last frame.
    GetBehaviourManager()->Update();
    // Delayed calls run by phase, in the order fixed step, after update, end of frame, and after
    // the behaviours, so a call queued during the behaviours' update can still run in this frame.
    m_Frame.GetDelayedCalls().Update(DelayedCallManager::kRunFixedStep);
    m_Frame.GetDelayedCalls().Update(DelayedCallManager::kRunAfterUpdate);
    m_Frame.GetDelayedCalls().Update(DelayedCallManager::kRunEndOfFrame);
}

double ConnectorScene::Now() const {
    return m_Clock.GetSeconds();
}

const ConnectorScene::Reported& ConnectorScene::GetReported() const {
    return g_Reported;
}

void ConnectorScene::ClearReported() {
    g_Reported = {};
}

} // namespace Orvex
