// Assets/kit/Tests/KitScene.cpp
#include "Assets/kit/Tests/KitScene.h"

#include "Assets/kit/KitAssembly.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/Tests/DestroyAllGameObjects.h"

#include <gtest/gtest.h>

#include <vector>

namespace Game {

// The kit's own assembly is registered first; the definer is handed to the domain with the test
// image's name.
void RegisterKitTestImages(void (*define)(Orvex::ManagedImage& image)) {
    RegisterKitAssembly();
    Orvex::ManagedRuntime::GetDomain()->RegisterImage("Assembly-KitTests", kKitTestAssemblyName, define);
}

// The two names are kept as pointers, not copied, so the strings must outlive the scene; literals
// do.
KitScene::KitScene(const char* assemblyName, const char* classNamespace,
                   std::initializer_list<const char*> usedAssemblies)
    : m_AssemblyName(assemblyName), m_Namespace(classNamespace),
      m_Manager(Orvex::kMemManager, Orvex::kCreateObjectDefault) {
    // The load order is the engine's assembly, then the used ones in the order given, then the
    // scene's own, so that each class finds the assemblies it depends on already loaded.
    Orvex::ScriptAssemblyManager::AssemblyNameList names;
    names.emplace_back("OrvexEngine.dll");
    for (const char* used : usedAssemblies)
        names.emplace_back(used);
    names.emplace_back(assemblyName);
    m_Manager.SetAssemblyNames(names);
    Orvex::SetManagerInContext(Orvex::kScriptingManagerSlot, &m_Manager);
    m_Manager.OnLoaded(0);
    // Destroy queues through the delayed calls, as the player's start-up installs it.
    Orvex::DelayedCallManager::InitializeClass();
    Orvex::CreateBehaviourManagers();
    Orvex::SetWorldPlaying(true);
}

// Takes the scene down roughly in reverse: objects first, while the managers they belong to still
// stand, then script assets, the behaviour managers, the delayed calls and last the scripting
// manager's slot.
KitScene::~KitScene() {
    // Every object goes, those a test made itself too (managers kept across loads among them), so
    // that none holds a manager's slot in the next test of the process.
    Orvex::DestroyAllGameObjects();
    // Repeated until a round runs no finalizer, since what one round releases can make further
    // objects collectable.
    do
        Orvex::ManagedHeap::Collect();
    while (Orvex::ManagedHeap::RunPendingFinalizers() > 0);
    Orvex::SetWorldPlaying(false);
    // The list belongs to the scripting manager, so the assets are destroyed while that manager is
    // still in its slot.
    for (const Orvex::PPtr<Orvex::ScriptAsset>& script : m_Manager.GetScripts())
        Orvex::DestroyObjectHighLevel(Orvex::PPtr<Orvex::ScriptAsset>::Resolve(script.GetInstanceID()), true);
    Orvex::DestroyBehaviourManagers();
    Orvex::DelayedCallManager::CleanupClass();
    Orvex::SetManagerInContext(Orvex::kScriptingManagerSlot, nullptr);
}

Orvex::ScriptBehaviourLayout* KitScene::AddObject(const char* name, std::initializer_list<const char*> classNames,
                                                  const char* classNamespace, const char* assemblyName) {
    // With a transform, so that scene-path searches find it.
    const char* const engineComponents[] = {"Transform", nullptr};
    Orvex::GameObject* object = Orvex::CreateGameObjectWithHideFlags(name, false, 0, engineComponents);
    // The scripts are attached before the object is activated, so when the first one wakes its
    // siblings are already there to be found.
    Orvex::ScriptBehaviourLayout* first = AddScripts(*object, classNames, classNamespace, assemblyName);
    object->Activate();
    return first;
}

// Null for the namespace or the assembly means the scene's own. The image is looked up once, so
// all classes of one call come from the same assembly.
Orvex::ScriptBehaviourLayout* KitScene::AddScripts(Orvex::GameObject& object,
                                                   std::initializer_list<const char*> classNames,
                                                   const char* classNamespace, const char* assemblyName) {
    Orvex::ManagedImage* image =
        Orvex::ManagedRuntime::GetDomain()->OpenAssembly(assemblyName != nullptr ? assemblyName : m_AssemblyName);
    std::vector<Orvex::ScriptBehaviour*> scripts;
    for (const char* className : classNames) {
        Orvex::ManagedClass* klass =
            image->FindClass(classNamespace != nullptr ? classNamespace : m_Namespace, className);
        // The class name is printed on failure, which points at a misspelt or undefined class.
        EXPECT_NE(klass, nullptr) << className;
        auto* script = static_cast<Orvex::ScriptBehaviour*>(Orvex::Object::Produce(
            Orvex::ScriptBehaviour::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
        // The class is set before attaching, because attaching to an active object wakes the
        // script, and by then it must know its class.
        script->SetClass(reinterpret_cast<Orvex::ScriptingClass*>(klass), nullptr);
        object.AttachComponent(*script);
        scripts.push_back(script);
    }
    // An empty list answers null. Otherwise the first script's managed instance is answered, which
    // a test casts to its own class, as the manager tests do with Manager.
    return scripts.empty() ? nullptr
                           : reinterpret_cast<Orvex::ScriptBehaviourLayout*>(scripts.front()->GetInstance());
}

// The clock moves first, so that the time manager and then the scripts see the new time. Delayed
// calls follow the scripts' Update, so an object destroyed there is queued before the calls run in
// the same frame.
void KitScene::RunFrame(double seconds) {
    m_Clock.Step(seconds);
    m_Frame.GetTime().Update();
    Orvex::GetBehaviourManager()->Update();
    m_Frame.GetDelayedCalls().Update(Orvex::DelayedCallManager::kRunFixedStep);
    m_Frame.GetDelayedCalls().Update(Orvex::DelayedCallManager::kRunAfterUpdate);
    m_Frame.GetDelayedCalls().Update(Orvex::DelayedCallManager::kRunEndOfFrame);
}

// Fifty frames of the default 0.02 seconds move the clock on by one second; a count of zero or
// less runs none.
void KitScene::RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame)
        RunFrame();
}

} // namespace Game
