// Script components start, stop and await coroutines, call their methods later by name, and answer
// through the attribute helpers what native code asks of their classes, all through the engine
// assembly's ScriptBehaviour, Coroutine, AttributeHelperEngine and SetupCoroutine.
#include "Runtime/ScriptBindings/ScriptBehaviourBindings.h"

#include "OrvexEngine/AttributeClasses.h"
#include "OrvexEngine/EngineAssembly.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedField.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Loading/UnloadUnusedAssetsOperation.h"
#include "Runtime/Managed/Coroutine.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/EngineCoroutineWaits.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/ScriptBindings/Tests/FrameManagers.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace Orvex {
namespace BehaviourBindingsTests {

// Outside the anonymous namespace: the frames of its coroutines, which have external linkage,
// hold pointers to it.
struct Walker : ScriptBehaviourLayout {
    // Neither field has an initialiser. Tests expect ticks to be 1 after a single Tick, so they
    // rely on a fresh instance starting at zero.
    int32_t ticks;
    // DefineWalker does not expose this one as a managed field, so tests read it through the C++
    // pointer that Instance() returns.
    float taken;

    ManagedCoroutine EndAtOnce();
    ManagedCoroutine YieldOnce();
    ManagedCoroutine YieldForever();
    // Yields the given object once and then records "resumed <id>", so the id tells which of
    // several waiting routines went on.
    ManagedCoroutine Await(ManagedObject* awaited, int32_t id);
    void Tick() { ++ticks; }
    void TakeFloat(float value) { taken = value; }
    // Each answers what it was given, as a double.
    static double TakeDouble(double value) { return value; }
    static double TakeLong(int64_t value) { return static_cast<double>(value); }
    static double TakeShort(int16_t value) { return value; }
};

namespace {

// The same string registers the image, names it to the assembly manager and opens it in
// ScriptClass. If one of them differed, the script classes would not be found.
constexpr const char* kScriptsFile = "BehaviourScripts.dll";
constexpr uint32_t kMethod = kManagedMethodPublic | kManagedMethodHideBySignature;

// The coroutine bodies append here and the fixture's constructor clears it, so counts and order
// belong to one test.
std::vector<std::string> g_Steps;

struct LoggedMessage {
    std::string text;
    int32_t instanceID;
};
// Filled by RecordMessage while the fixture's log hook is installed, in the order the messages
// were logged.
std::vector<LoggedMessage> g_Messages;

// The parameter list has to fit the log's preprocess hook. The text and the instance ID are
// copied, and the strings passed by reference are left as they came.
void RecordMessage(const char* message, std::string&, std::string&, int32_t, std::string&, int32_t&, uint32_t,
                   int32_t instanceID) {
    g_Messages.push_back({message, instanceID});
}

ManagedImage& EngineImage() {
    return *ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
}

ManagedClass* EngineClass(const char* name, const char* nameSpace = "OrvexEngine") {
    return EngineImage().FindClass(nameSpace, name);
}

// Looks in the namespace "Game", which DefineWalker and DefineScript use for their classes.
ManagedClass* ScriptClass(const char* name) {
    return ManagedRuntime::GetDomain()->OpenAssembly(kScriptsFile)->FindClass("Game", name);
}

ManagedObject* TypeOf(ManagedClass* klass) {
    return GetCoreSystemType(klass);
}

// The method of that name whose parameters are exactly these types, as the compiler picks an overload.
const ManagedMethod* Overload(const ManagedClass& klass, const char* name,
                              std::initializer_list<const ManagedType*> types) {
    // Starts at the class itself and goes up through its parents, so a method of a derived class
    // is found before one it hides or overrides.
    for (const ManagedClass* current = &klass; current != nullptr; current = current->GetParent()) {
        for (const ManagedMethod* method : current->GetMethods()) {
            if (std::strcmp(method->GetName(), name) != 0 ||
                method->GetParamCount() != static_cast<int32_t>(types.size()))
                continue;
            // The parameter count already matched above, so the index stays within the method's
            // parameters. Types are compared by pointer, so callers must pass the runtime's own
            // type objects, such as those from GetCoreType or GetType.
            int32_t index = 0;
            bool same = true;
            for (const ManagedType* type : types)
                same = same && method->GetParamType(index++) == type;
            if (same)
                return method;
        }
    }
    // Records a failure with the method's name but does not stop the test. The null goes on to
    // Call, which then skips the invocation.
    ADD_FAILURE() << name;
    return nullptr;
}

// Arguments follow the invoker's convention: a value type is passed as the address of its value, a
// reference type as the object pointer itself. Await, for example, takes {awaited, &first}. A null
// method runs nothing and gives back a default ScriptResult.
ScriptResult Call(const ManagedMethod* method, ManagedObject* target,
                  std::initializer_list<void*> arguments) {
    // The elements of an initializer_list are const, while Invoke takes a plain pointer to the
    // argument array, so the pointers are copied first.
    std::vector<void*> pointers(arguments);
    ScriptResult result;
    if (method != nullptr)
        result.value = method->Invoke(target, pointers.data(), &result.exception);
    return result;
}

// A new object of the class with the constructor of that parameter count run on it.
ManagedObject* Construct(ManagedClass* klass, std::initializer_list<void*> arguments) {
    // Allocation and construction are separate steps: the object comes from the heap first, then
    // ".ctor" is called on it like any other method. The constructor is chosen by argument count
    // alone, so this does not tell apart two constructors with the same count.
    ManagedObject* object = ManagedHeap::NewObject(klass);
    const ScriptResult made =
        Call(klass->FindMethod(".ctor", static_cast<int32_t>(arguments.size()), 0), object, arguments);
    EXPECT_EQ(made.exception, nullptr);
    return object;
}

// Builds a real RequireComponent object holding the component's type and attaches that object. A
// second call on the same class adds a second attribute, which is how Twice comes to require two
// components.
void RequireOn(ManagedClass& klass, const char* componentClass) {
    klass.AddAttributeObject(
        Construct(EngineClass("RequireComponent"), {TypeOf(EngineClass(componentClass))}));
}

// Uses the layout of ScriptBehaviour unchanged, so such a class adds no native fields and differs
// from the others by name, parent and attributes.
ManagedClass* DefineScript(ManagedImage& image, const char* name, ManagedClass* parent) {
    return image.DefineClass<ScriptBehaviourLayout>("Game", name, parent, kManagedTypePublic);
}

// The managed signatures are written by hand next to the C++ methods. When a Walker method changes
// its parameters or result, its entry here has to change with it, because the overload lookup and
// the argument passing go by these types.
void DefineWalker(ManagedImage& image, ManagedClass* base) {
    using W = Walker;
    const ManagedType* enumerator = GetCoreType(kCoreEnumerator);
    const ManagedType* none = GetCoreType(kCoreVoid);
    ManagedClass* walker = image.DefineClass<W>("Game", "Walker", base, kManagedTypePublic);
    walker->AddField("ticks", &W::ticks, GetCoreType(kCoreInt32), kManagedFieldPublic);
    DefineManagedMethod<&W::EndAtOnce>(*walker, "EndAtOnce", kMethod, enumerator, {});
    DefineManagedMethod<&W::YieldOnce>(*walker, "YieldOnce", kMethod, enumerator, {});
    DefineManagedMethod<&W::YieldForever>(*walker, "YieldForever", kMethod, enumerator, {});
    DefineManagedMethod<&W::Await>(*walker, "Await", kMethod, enumerator,
                                   {GetCoreType(kCoreObject), GetCoreType(kCoreInt32)});
    DefineManagedMethod<&W::Tick>(*walker, "Tick", kMethod, none, {});
    // Private on purpose of the lookup by name: InvokeMember is expected to reach it although it
    // is not public.
    DefineManagedMethod<&W::TakeFloat>(*walker, "TakeFloat",
                                       kManagedMethodPrivate | kManagedMethodHideBySignature, none,
                                       {GetCoreType(kCoreSingle)});
    const ManagedType* real = GetCoreType(kCoreDouble);
    DefineManagedMethod<&W::TakeDouble>(*walker, "TakeDouble", kMethod, real, {real});
    DefineManagedMethod<&W::TakeLong>(*walker, "TakeLong", kMethod, real, {GetCoreType(kCoreInt64)});
    DefineManagedMethod<&W::TakeShort>(*walker, "TakeShort", kMethod, real, {GetCoreType(kCoreInt16)});
}

// Classes that differ only in where their attributes sit.
void DefineAttributedScripts(ManagedImage& image, ManagedClass* base) {
    // One attribute on a class directly under ScriptBehaviour. GetRequiredComponents answers this
    // case with three slots, the unused ones null.
    RequireOn(*DefineScript(image, "Needy", base), "Transform");
    ManagedClass* twice = DefineScript(image, "Twice", base);
    RequireOn(*twice, "Rigidbody");
    RequireOn(*twice, "Transform");
    // The inner call runs first and defines Middle, which has no attribute. Grandchild therefore
    // carries its attribute two levels below ScriptBehaviour.
    RequireOn(*DefineScript(image, "Grandchild", DefineScript(image, "Middle", base)), "Transform");

    ManagedClass* disallow = EngineClass("DisallowMultipleComponent");
    // Basic and its child Both each carry the attribute, so the answer for Both shows which of the
    // two wins. Alone and its parent Plain cover the attribute sitting on the lower class only.
    ManagedClass* basic = DefineScript(image, "Basic", base);
    basic->AddAttribute(disallow);
    ManagedClass* both = DefineScript(image, "Both", basic);
    both->AddAttribute(disallow);
    ManagedClass* alone = DefineScript(image, "Alone", DefineScript(image, "Plain", base));
    alone->AddAttribute(disallow);

    // EditorChild gets no attribute of its own, so a positive answer for it has to come from
    // EditorBase.
    ManagedClass* editor = DefineScript(image, "EditorBase", base);
    editor->AddAttribute(EngineClass("ExecuteInEditMode"));
    DefineScript(image, "EditorChild", editor);
}

// Looks up engine classes while it builds the image, so the engine assembly must be open or able
// to open by the time this runs.
void DefineScriptImage(ManagedImage& image) {
    ManagedClass* base = EngineClass("ScriptBehaviour");
    DefineWalker(image, base);
    DefineAttributedScripts(image, base);
}

class ScriptImageEnvironment : public testing::Environment {
public:
    void SetUp() override {
        ManagedRuntime::GetDomain()->RegisterImage("BehaviourScripts", kScriptsFile, &DefineScriptImage);
    }
};

// Both environments are added by initialisers at namespace scope, so before main runs. Within one
// source file these go from top to bottom, which adds the scene environment before the script
// image's.
testing::Environment* const g_SceneEnvironment =
    FileEnvironments::Add(new EngineSceneEnvironment, {"BehaviourBindingsTests.cpp"});
testing::Environment* const g_ScriptEnvironment =
    FileEnvironments::Add(new ScriptImageEnvironment, {"BehaviourBindingsTests.cpp"});

size_t Count(const std::vector<std::string>& steps, const std::string& step) {
    return static_cast<size_t>(std::count(steps.begin(), steps.end(), step));
}

// The engine's classes with a script component of class Walker on the active game object "Walker",
// under real delayed calls and time.
class BehaviourBindingsTest : public testing::Test {
protected:
    // The order matters. The scripting manager is put in the context before it loads the
    // assemblies, the loaded assemblies supply the Walker class, and the behaviour managers exist
    // before NewScript activates a game object.
    BehaviourBindingsTest() : m_Manager(kMemManager, kCreateObjectDefault) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        names.emplace_back(kScriptsFile);
        m_Manager.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Manager);
        m_Manager.OnLoaded(0);
        CreateBehaviourManagers();
        m_Script = NewScript("Walker", true);
        m_Behaviour = EngineClass("ScriptBehaviour");
        // Cleared after the script is made and just before the hook goes in, so whatever the setup
        // logs or runs does not count towards a test.
        g_Steps.clear();
        g_Messages.clear();
        SetLogPreprocessHook(&RecordMessage);
    }
    // Takes things down in the reverse direction: the log hook first, then the coroutine handles,
    // then the game objects with their scripts, and only then the managers. The scripting manager
    // leaves the context last, after the objects whose class it loaded.
    ~BehaviourBindingsTest() override {
        SetLogPreprocessHook(nullptr);
        const ManagedMethod* release = EngineClass("Coroutine")->FindMethod("ReleaseCoroutine", 0, 0);
        for (ManagedObject* handle : m_Handles)
            EXPECT_EQ(Call(release, handle, {}).exception, nullptr);
        for (GameObject* gameObject : m_GameObjects)
            DestroyObjectHighLevel(gameObject, true);
        DestroyBehaviourManagers();
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }

    // The name goes to the game object; the script's class is Walker whatever the name. The class
    // is set before the component is attached, and activation comes last. With active false the
    // object is left inactive, which the refusal test needs. The fixture destroys the game object
    // at the end of the test.
    ScriptBehaviour* NewScript(const char* name, bool active) {
        auto* gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->SetName(name);
        auto* script = static_cast<ScriptBehaviour*>(
            Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        script->SetClass(reinterpret_cast<ScriptingClass*>(ScriptClass("Walker")), nullptr);
        gameObject->AttachComponent(*script);
        if (active)
            gameObject->Activate();
        m_GameObjects.push_back(gameObject);
        return script;
    }

    // The cast holds because the image defines the managed class with Walker as its layout. With
    // no argument this is the instance of the fixture's own script.
    Walker* Instance(ScriptBehaviour* script = nullptr) const {
        return reinterpret_cast<Walker*>((script != nullptr ? script : m_Script)->GetInstance());
    }
    // The method is called on the fixture's own instance and found by argument count. The result
    // is just the enumerator; it has to be handed to Start to run as a coroutine.
    ManagedObject* Enumerator(const char* name, std::initializer_list<void*> arguments = {}) const {
        const ScriptResult made =
            Call(ScriptClass("Walker")->FindMethod(name, static_cast<int32_t>(arguments.size()), 0),
                 Instance(), arguments);
        EXPECT_EQ(made.exception, nullptr);
        return made.value;
    }
    // Methods are picked by exact parameter types because several share a name and a count:
    // StartCoroutine takes either an enumerator or a string as its one parameter. Without a target
    // the call goes to the fixture's own instance.
    ScriptResult Behaviour(const char* name, std::initializer_list<const ManagedType*> types,
                           std::initializer_list<void*> arguments, ManagedObject* target = nullptr) const {
        return Call(Overload(*m_Behaviour, name, types), target != nullptr ? target : Instance(), arguments);
    }
    // The handles are released as their finalizers would, so that no record outlives the test.
    ScriptResult Start(ManagedObject* routine) {
        return Held(Behaviour("StartCoroutine", {GetCoreType(kCoreEnumerator)}, {routine}));
    }
    ScriptResult StartByName(const char* name) {
        return Held(Behaviour("StartCoroutine", {GetCoreType(kCoreString)}, {ManagedStringFromUTF8(name)}));
    }
    // A null value means that no coroutine is left running, as when the routine ended at once or
    // was refused, so there is no handle to release.
    ScriptResult Held(const ScriptResult& started) {
        if (started.value != nullptr)
            m_Handles.push_back(started.value);
        return started;
    }

    // Time moves on first, so the delayed calls are checked against the new frame's time. Both
    // passes are run, so a routine that yielded null or a call that has come due is picked up
    // within one RunFrame.
    void RunFrame() {
        m_Frame.GetTime().Update();
        m_Frame.GetDelayedCalls().Update(DelayedCallManager::kRunFixedStep);
        m_Frame.GetDelayedCalls().Update(DelayedCallManager::kRunAfterUpdate);
    }

    // The whole text has to match, so a message with anything added or missing is not counted.
    size_t CountMessages(const std::string& text) const {
        return static_cast<size_t>(
            std::count_if(g_Messages.begin(), g_Messages.end(),
                          [&](const LoggedMessage& message) { return message.text == text; }));
    }

    ScriptAssemblyManager m_Manager;
    // Members are constructed in this order, so time and delayed calls exist before the
    // constructor's body runs. They are destroyed in reverse, before m_Manager but after the
    // destructor's body.
    FrameManagers m_Frame;
    std::vector<GameObject*> m_GameObjects;
    ScriptBehaviour* m_Script = nullptr;
    ManagedClass* m_Behaviour = nullptr;
    std::vector<ManagedObject*> m_Handles;
};

} // namespace

// The co_return makes this a coroutine even though it never yields, so its one step is also its
// end.
ManagedCoroutine Walker::EndAtOnce() {
    g_Steps.push_back("ended");
    co_return;
}

ManagedCoroutine Walker::YieldOnce() {
    g_Steps.push_back("once");
    co_yield nullptr;
    g_Steps.push_back("once done");
}

// Never ends by itself, so its record stays in use until the coroutine is stopped or its object
// goes away.
ManagedCoroutine Walker::YieldForever() {
    for (;;)
        co_yield nullptr;
}

ManagedCoroutine Walker::Await(ManagedObject* awaited, int32_t id) {
    co_yield awaited;
    g_Steps.push_back("resumed " + std::to_string(id));
}

namespace {

// No frame is run before the steps are compared, so both "ended" entries must come from inside the
// StartCoroutine calls themselves.
TEST_F(BehaviourBindingsTest, RoutineEndingWithoutAYieldRunsInTheCallAndReturnsNull) {
    const ScriptResult byEnumerator = Start(Enumerator("EndAtOnce"));
    EXPECT_EQ(byEnumerator.exception, nullptr);
    EXPECT_EQ(byEnumerator.value, nullptr);
    const ScriptResult byName = StartByName("EndAtOnce");
    EXPECT_EQ(byName.exception, nullptr);
    EXPECT_EQ(byName.value, nullptr);
    EXPECT_EQ(g_Steps, (std::vector<std::string>{"ended", "ended"}));

    // One that yields is still running: its handle is a Coroutine, itself a yield instruction.
    const ScriptResult running = Start(Enumerator("YieldOnce"));
    // Has to be an ASSERT, because the next lines read through the handle.
    ASSERT_NE(running.value, nullptr);
    EXPECT_EQ(running.value->m_Class, EngineClass("Coroutine"));
    EXPECT_TRUE(running.value->m_Class->IsSubclassOf(EngineClass("YieldInstruction")));
    RunFrame();
    EXPECT_EQ(Count(g_Steps, "once done"), 1u);
}

// YieldOnce finishes in a later frame and lets the first waiter go on. The second was turned away
// with a message when it yielded the same handle, so it is still waiting after four frames.
TEST_F(BehaviourBindingsTest, SecondCoroutineWaitingOnOneNeverResumes) {
    ManagedObject* awaited = Start(Enumerator("YieldOnce")).value;
    ASSERT_NE(awaited, nullptr);
    int32_t first = 1;
    int32_t second = 2;
    EXPECT_NE(Start(Enumerator("Await", {awaited, &first})).value, nullptr);
    Start(Enumerator("Await", {awaited, &second}));
    EXPECT_EQ(CountMessages("Another coroutine is already waiting for this coroutine!\n"
                            "Currently only one coroutine can wait for another coroutine!"),
              1u);
    for (int frame = 0; frame < 4; ++frame)
        RunFrame();
    EXPECT_EQ(Count(g_Steps, "once done"), 1u);
    EXPECT_EQ(Count(g_Steps, "resumed 1"), 1u);
    EXPECT_EQ(Count(g_Steps, "resumed 2"), 0u);
}

TEST_F(BehaviourBindingsTest, CoroutineYieldingAnOperationResumesOnceItIsDone) {
    // The registry is given the address of this local, so it has to be uninstalled before the test
    // returns.
    EngineCoroutineWaits waits;
    InstallModuleInterface<CoroutineWaitServices>(&waits);
    UnloadUnusedAssetsOperation::SetCollectionFunction(nullptr);
    const ScriptResult unload =
        Call(EngineClass("Resources")->FindMethod("UnloadUnusedAssets", 0, 0), nullptr, {});
    ASSERT_NE(unload.value, nullptr);
    int32_t id = 1;
    Start(Enumerator("Await", {unload.value, &id}));
    // Two frames pass without a resume, which shows that passing frames are not enough: the
    // routine waits for the operation itself.
    RunFrame();
    RunFrame();
    EXPECT_EQ(Count(g_Steps, "resumed 1"), 0u);
    // The completion is delivered by the main thread's next update of the loading queue.
    GetPreloadManager().FinishAllOperations();
    GetPreloadManager().UpdateOnMainThread(false);
    EXPECT_EQ(Count(g_Steps, "resumed 1"), 1u);

    // One a script made has no native operation to wait for: the routine goes on next frame.
    ManagedObject* made = ManagedHeap::NewObject(EngineClass("AsyncOperation"));
    // The variable can be reused because Await took the id by value; the first routine still holds
    // its 1.
    id = 2;
    Start(Enumerator("Await", {made, &id}));
    RunFrame();
    EXPECT_EQ(Count(g_Steps, "resumed 2"), 1u);
    // Runs the finalizer by hand, so the handle's hold on the native operation ends inside the
    // test and not at some later collection.
    Call(EngineClass("AsyncOperation")->FindMethod("Finalize", 0, 0), unload.value, {});
    InstallModuleInterface<CoroutineWaitServices>(nullptr);
}

TEST_F(BehaviourBindingsTest, StoppingByNameLeavesACoroutineStartedFromItsEnumerator) {
    Start(Enumerator("YieldOnce"));
    ASSERT_NE(StartByName("YieldOnce").value, nullptr);
    // Two routines with the same body are running, one started by each way. Had the stop taken
    // both, "once done" would be counted 0 times, and 2 times had it taken neither.
    Behaviour("StopCoroutine", {GetCoreType(kCoreString)}, {ManagedStringFromUTF8("YieldOnce")});
    RunFrame();
    EXPECT_EQ(Count(g_Steps, "once done"), 1u);
}

TEST_F(BehaviourBindingsTest, NullArgumentsAndInactiveObjectsAreRefused) {
    const ManagedType* enumerator = GetCoreType(kCoreEnumerator);
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* coroutine = EngineClass("Coroutine")->GetType();
    struct Case {
        const char* name;
        const ManagedType* type;
    };
    // These calls throw on a null argument, unlike the start on an inactive object further down,
    // which logs a message and returns null without an exception.
    const Case cases[] = {{"StartCoroutine", enumerator},
                          {"StartCoroutine_Auto", enumerator},
                          {"StartCoroutine", string},
                          {"StopCoroutine", enumerator},
                          {"StopCoroutine", coroutine}};
    for (const Case& c : cases) {
        const ScriptResult result = Behaviour(c.name, {c.type}, {nullptr});
        EXPECT_EQ(result.ExceptionClass(), "NullReferenceException") << c.name;
        EXPECT_EQ(result.ExceptionMessage(), "(null)") << c.name;
    }

    ScriptBehaviour* idle = NewScript("Idle", false);
    const ScriptResult inactive =
        Behaviour("StartCoroutine", {string}, {ManagedStringFromUTF8("YieldOnce")}, Instance(idle));
    EXPECT_EQ(inactive.exception, nullptr);
    EXPECT_EQ(inactive.value, nullptr);
    EXPECT_EQ(
        CountMessages(
            "Coroutine 'YieldOnce' couldn't be started because the the game object 'Idle' is inactive!"),
        1u);
    // Checked at the end so that it covers every call above: none of them ran any part of a
    // coroutine's body.
    EXPECT_TRUE(g_Steps.empty());
}

TEST_F(BehaviourBindingsTest, DelayedCallsByNameRunUntilCancelled) {
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* single = GetCoreType(kCoreSingle);
    ManagedObject* tick = ManagedStringFromUTF8("Tick");
    float now = 0.0f;
    float rate = 0.001f;
    // A delay of zero still goes through the delayed calls, so the tick is counted after the next
    // frame.
    Behaviour("Invoke", {string, single}, {tick, &now});
    RunFrame();
    EXPECT_EQ(Instance()->ticks, 1);

    Behaviour("InvokeRepeating", {string, single, single}, {tick, &now, &rate});
    RunFrame();
    // A lower bound, because how many repeats at 0.001 seconds fall into the frame depends on the
    // time that really passed. The count was 1 before, so 2 means at least one repeating call ran.
    EXPECT_GE(Instance()->ticks, 2);
    Behaviour("CancelInvoke", {string}, {tick});
    // Read after the cancel and compared with itself two frames later, so the test does not depend
    // on how many repeats came before.
    const int32_t cancelledAt = Instance()->ticks;
    RunFrame();
    RunFrame();
    EXPECT_EQ(Instance()->ticks, cancelledAt);

    // A tenth of the 0.00001 named in the message, so the call is refused, whereas the rate of
    // 0.001 used above is accepted.
    float tooFast = 0.000001f;
    const ScriptResult refused =
        Behaviour("InvokeRepeating", {string, single, single}, {tick, &now, &tooFast});
    EXPECT_EQ(refused.ExceptionClass(), "OrvexException");
    EXPECT_EQ(refused.ExceptionMessage(), "Invoke repeat rate has to be larger than 0.00001F)");
}

TEST_F(BehaviourBindingsTest, UseGUILayoutOnlyStoresTheFlag) {
    EXPECT_TRUE(m_Script->GetUseGUILayout());
    bool off = false;
    // Sets the flag through the managed property and reads it back through the native script, so
    // both sides must share the same state.
    Behaviour("set_useGUILayout", {GetCoreType(kCoreBoolean)}, {&off});
    EXPECT_FALSE(m_Script->GetUseGUILayout());
}

TEST_F(BehaviourBindingsTest, ScriptMadeObjectsOnlyKeepTheirConstructorArguments) {
    float seconds = 2.5f;
    auto* wait = static_cast<WaitForSecondsLayout*>(Construct(EngineClass("WaitForSeconds"), {&seconds}));
    EXPECT_EQ(wait->m_Seconds, 2.5f);
    for (const char* name :
         {"WaitForSeconds", "WaitForFixedUpdate", "WaitForEndOfFrame", "Coroutine", "AsyncOperation"})
        EXPECT_EQ(EngineClass(name)->GetParent(), EngineClass("YieldInstruction")) << name;

    // A behaviour made with new has no engine object behind it.
    ManagedObject* made = Construct(m_Behaviour, {});
    // The pointer is not null, yet the engine's equality operator has to call the object equal to
    // null.
    EXPECT_TRUE(
        Call(EngineClass("Object")->FindMethod("op_Equality", 2, 0), nullptr, {made, nullptr}).As<bool>());
}

// Uninstrumented, so that no unwritten redzone next to the scratch array keeps an old word.
__attribute__((noinline, no_sanitize("address"))) void ClearStackBelow() {
    // The array is volatile because nothing reads it, and the writes could otherwise be dropped.
    // They overwrite stack that finished calls have left behind, where an old copy of the handle
    // could still keep it alive.
    volatile char scratch[65536];
    for (size_t index = 0; index < sizeof(scratch); ++index)
        scratch[index] = 0;
}

// The handle exists only in this frame.
__attribute__((noinline)) Coroutine* StartUnheld(ManagedObject* routine, const ManagedMethod* start,
                                                 ManagedObject* target) {
    // Invokes the method directly and not through Start, since m_Handles would keep the pointer
    // and the destructor would release the handle again. Only the native record is returned, and
    // it is read while the handle is still in use here.
    ManagedObject* exception = nullptr;
    void* arguments[] = {routine};
    ManagedObject* handle = start->Invoke(target, arguments, &exception);
    return handle != nullptr ? GetWrappedCoroutine(reinterpret_cast<ScriptingObject*>(handle)) : nullptr;
}

TEST_F(BehaviourBindingsTest, FinalizedHandleLetsGoOfTheRunningRecordAtTheSafePoint) {
    Coroutine* record =
        StartUnheld(Enumerator("YieldForever"),
                    Overload(*m_Behaviour, "StartCoroutine", {GetCoreType(kCoreEnumerator)}), Instance());
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->heldByWrapper);
    // One collection may still find the handle reachable, so the loop tries up to 20 times and
    // stops once the wrapper has let go. The stack is cleared before each attempt.
    for (int attempt = 0; attempt < 20 && record->heldByWrapper; ++attempt) {
        ClearStackBelow();
        ManagedHeap::Collect();
        // Only the safe point runs finalizers.
        EXPECT_TRUE(record->heldByWrapper);
        ManagedHeap::RunPendingFinalizers();
    }
    EXPECT_FALSE(record->heldByWrapper);
    // Still running, so the record lives on; the stop frees it, as nothing holds it any more.
    EXPECT_TRUE(record->IsInList());
    // The record must not be touched after this call.
    Behaviour("StopAllCoroutines", {}, {});
}

TEST_F(BehaviourBindingsTest, PrintWritesWhatDebugLogWrites) {
    const ManagedClass* debug = EngineClass("Debug");
    ASSERT_NE(debug, nullptr);
    ASSERT_NE(debug->FindMethod("Log", 1, 0), nullptr);
    int32_t five = 5;
    ManagedObject* boxed = ManagedHeap::BoxPrimitive(kManagedElementI4, &five);
    ASSERT_EQ(Call(debug->FindMethod("Log", 1, 0), nullptr, {boxed}).exception, nullptr);
    ASSERT_EQ(Behaviour("print", {GetCoreType(kCoreObject)}, {boxed}).exception, nullptr);
    // The count has to be exact before the entries are indexed. It also means that nothing else
    // may log between the fixture's setup and this point.
    ASSERT_EQ(g_Messages.size(), 2u);
    EXPECT_EQ(g_Messages[0].text, g_Messages[1].text);
    EXPECT_EQ(g_Messages[0].instanceID, g_Messages[1].instanceID);
}

// What the attribute helpers answer for a class, as types' class names ("null" for a null entry).
std::vector<std::string> Names(ManagedObject* types) {
    // A null array gives an empty list, so a caller that must tell null from an empty array has to
    // look at the result itself, as the Walker check does.
    std::vector<std::string> names;
    auto* array = static_cast<ManagedArray*>(types);
    for (int32_t index = 0; array != nullptr && index < ManagedArrayGetLength(array); ++index) {
        ManagedObject* type = *static_cast<ManagedObject**>(
            ManagedArrayElementAddress(array, static_cast<size_t>(index), sizeof(void*)));
        names.push_back(type != nullptr ? CoreSystemTypeToClass(type)->GetName() : "null");
    }
    return names;
}

// With a null class the helper is passed a null type, which lets a test ask what it answers for no
// class at all.
ScriptResult Helper(const char* method, ManagedClass* klass) {
    ManagedObject* type = klass != nullptr ? TypeOf(klass) : nullptr;
    return Call(EngineClass("AttributeHelperEngine")->FindMethod(method, 1, 0), nullptr, {type});
}

TEST_F(BehaviourBindingsTest, RequiredComponentsKeepTheThreeSlotsOnlyDirectlyUnderScriptBehaviour) {
    struct Case {
        const char* script;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"Needy", {"Transform", "null", "null"}},
        {"Twice", {"Rigidbody", "Transform"}},
        {"Grandchild", {"Transform"}},
    };
    for (const Case& c : cases) {
        const ScriptResult result = Helper("GetRequiredComponents", ScriptClass(c.script));
        ASSERT_EQ(result.exception, nullptr) << c.script;
        EXPECT_EQ(Names(result.value), c.expected) << c.script;
    }
    // Walker has no such attribute, and the answer is null and not an array of null slots.
    EXPECT_EQ(Helper("GetRequiredComponents", ScriptClass("Walker")).value, nullptr);
    EXPECT_EQ(Helper("GetRequiredComponents", nullptr).value, nullptr);
    // The engine asks through its common table.
    EXPECT_EQ(Names(reinterpret_cast<ManagedObject*>(ScriptBehaviour::GetRequiredComponents(
                  reinterpret_cast<ScriptingClass*>(ScriptClass("Needy"))))),
              (std::vector<std::string>{"Transform", "null", "null"}));
}

TEST_F(BehaviourBindingsTest, SingleInclusionAndEditModeLookAtEachClassUpToScriptBehaviour) {
    struct Case {
        const char* script;
        const char* disallowing;
    };
    // For Both, the attribute is on the class itself and on its parent, and the parent Basic is
    // expected: the search goes on past the first find and keeps the one nearest ScriptBehaviour.
    const Case cases[] = {{"Both", "Basic"}, {"Basic", "Basic"}, {"Alone", "Alone"}, {"Plain", ""}};
    for (const Case& c : cases) {
        const ScriptResult result =
            Helper("GetParentTypeDisallowingMultipleInclusion", ScriptClass(c.script));
        EXPECT_EQ(std::string(result.value != nullptr ? CoreSystemTypeToClass(result.value)->GetName() : ""),
                  c.disallowing)
            << c.script;
    }
    EXPECT_TRUE(Helper("CheckIsEditorScript", ScriptClass("EditorChild")).As<bool>());
    EXPECT_FALSE(Helper("CheckIsEditorScript", ScriptClass("Walker")).As<bool>());
}

TEST_F(BehaviourBindingsTest, InvokeMemberBindsByNameWideningNumbers) {
    const ManagedClass* setup = EngineClass("SetupCoroutine");
    const ManagedMethod* invokeMember = setup->FindMethod("InvokeMember", 3, 0);
    int32_t three = 3;
    ManagedObject* boxedThree = ManagedHeap::BoxPrimitive(kManagedElementI4, &three);
    // The boxed integer 3 has to be widened to the float parameter, and the private method has to
    // be found by its name.
    EXPECT_EQ(
        Call(invokeMember, nullptr, {Instance(), ManagedStringFromUTF8("TakeFloat"), boxedThree}).exception,
        nullptr);
    EXPECT_EQ(Instance()->taken, 3.0f);
    // A null variable stands for no argument, so the call binds to the method without parameters.
    EXPECT_EQ(Call(invokeMember, nullptr, {Instance(), ManagedStringFromUTF8("Tick"), nullptr}).exception,
              nullptr);
    EXPECT_EQ(Instance()->ticks, 1);

    struct Case {
        ManagedObject* target;
        const char* method;
        ManagedObject* variable;
        const char* exception;
    };
    // The text "3" is not turned into a number, so no TakeFloat fits and it counts as a missing
    // method, just like an unknown name. A null target is reported differently.
    const Case cases[] = {
        {Instance(), "TakeFloat", ManagedStringFromUTF8("3"), "MissingMethodException"},
        {Instance(), "NoSuchMethod", nullptr, "MissingMethodException"},
        {nullptr, "Tick", nullptr, "NullReferenceException"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Call(invokeMember, nullptr, {c.target, ManagedStringFromUTF8(c.method), c.variable})
                      .ExceptionClass(),
                  c.exception)
            << c.method;

    // Statics of a class: numbers widen as the language widens them, and never narrow.
    const auto box = [](ManagedElementType code, auto value) {
        // Boxes from the lambda's own copy, so the C++ type of the value must have the size the
        // element code names. That is why the callers spell out types such as int16_t{-5}.
        return ManagedHeap::BoxPrimitive(code, &value);
    };
    struct Widening {
        const char* method;
        ManagedObject* variable;
        double expected;
    };
    // The values show up a wrong sign or width. 0xFFFFFFFF read as signed would give -1, and the
    // byte 200 would give -56. 0.1f is compared with its own widened value, because that differs
    // from the double 0.1.
    const Widening widenings[] = {
        {"TakeDouble", box(kManagedElementI4, int32_t{7}), 7.0},
        {"TakeDouble", box(kManagedElementR4, 0.1f), static_cast<double>(0.1f)},
        {"TakeLong", box(kManagedElementU4, uint32_t{0xFFFFFFFF}), 4294967295.0},
        {"TakeLong", box(kManagedElementI2, int16_t{-5}), -5.0},
        {"TakeShort", box(kManagedElementU1, uint8_t{200}), 200.0},
    };
    const ManagedMethod* invokeStatic = setup->FindMethod("InvokeStatic", 3, 0);
    for (const Widening& c : widenings) {
        const ScriptResult result =
            Call(invokeStatic, nullptr,
                 {TypeOf(ScriptClass("Walker")), ManagedStringFromUTF8(c.method), c.variable});
        ASSERT_EQ(result.exception, nullptr) << c.method;
        EXPECT_EQ(result.As<double>(), c.expected) << c.method;
    }
    // The value 1 would fit into a short in both cases, but binding goes by the type and not by
    // the value, so both are refused.
    for (ManagedObject* narrowing : {box(kManagedElementI4, int32_t{1}), box(kManagedElementR8, 1.0)})
        EXPECT_EQ(Call(invokeStatic, nullptr,
                       {TypeOf(ScriptClass("Walker")), ManagedStringFromUTF8("TakeShort"), narrowing})
                      .ExceptionClass(),
                  "MissingMethodException");

    // Here the argument is a type object and not a number, and the class belongs to the engine, so
    // InvokeStatic must also pass references through unchanged.
    const ScriptResult editor =
        Call(invokeStatic, nullptr,
             {TypeOf(EngineClass("AttributeHelperEngine")), ManagedStringFromUTF8("CheckIsEditorScript"),
              TypeOf(ScriptClass("EditorChild"))});
    ASSERT_EQ(editor.exception, nullptr);
    EXPECT_TRUE(editor.As<bool>());
}

TEST_F(BehaviourBindingsTest, AttributesKeepTheirConstructorValues) {
    auto* menu = Construct(EngineClass("AddComponentMenu"), {ManagedStringFromUTF8("Game/Walker")});
    // Reads the field straight from the object's memory at the offset the class reports. The
    // constructor that takes only the menu's name must leave the ordering at 0.
    EXPECT_EQ(
        *reinterpret_cast<int32_t*>(reinterpret_cast<char*>(menu) +
                                    EngineClass("AddComponentMenu")->GetField("m_Ordering")->GetOffset()),
        0);

    ManagedClass* defaultValue = EngineClass("DefaultValueAttribute", "OrvexEngine.Internal");
    // A null text is passed on as a null reference, which gives an attribute whose value is null.
    const auto make = [&](const char* text) {
        return Construct(defaultValue, {text != nullptr ? ManagedStringFromUTF8(text) : nullptr});
    };
    const ManagedMethod* equals = defaultValue->FindMethod("Equals", 1, 0);
    const ManagedMethod* hash = defaultValue->FindMethod("GetHashCode", 0, 0);
    ManagedObject* first = make("1.5");
    ManagedObject* second = make("1.5");
    // The two are separate objects with separate strings, so equality has to compare the values.
    // Equal attributes must then also give equal hash codes.
    EXPECT_TRUE(Call(equals, first, {second}).As<bool>());
    EXPECT_EQ(Call(hash, first, {}).As<int32_t>(), Call(hash, second, {}).As<int32_t>());
    EXPECT_FALSE(Call(equals, first, {make("2")}).As<bool>());
    EXPECT_FALSE(Call(equals, first, {make(nullptr)}).As<bool>());
    EXPECT_TRUE(Call(equals, make(nullptr), {make(nullptr)}).As<bool>());
    // The argument is a plain string with the same text, which must not count as equal, because it
    // is not an attribute of this class.
    EXPECT_FALSE(Call(equals, first, {ManagedStringFromUTF8("1.5")}).As<bool>());

    ManagedClass* rule = EngineClass("TypeInferenceRuleAttribute", "OrvexEngineInternal");
    // Passed by address like any other value type. ToString is expected to give the name that
    // belongs to the number 2, not the digit.
    int32_t arrayOfFirst = 2;
    const ManagedMethod* text = rule->FindMethod("ToString", 0, 0);
    EXPECT_EQ(Call(text, Construct(rule, {&arrayOfFirst}), {}).Text(),
              "ArrayOfTypeReferencedByFirstArgument");
}

} // namespace
} // namespace BehaviourBindingsTests
} // namespace Orvex
