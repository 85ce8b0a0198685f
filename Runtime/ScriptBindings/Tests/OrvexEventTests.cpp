// Serializable events call their persistent calls, found by method name and argument mode on the
// stored target, then the listeners scripts added, with the event's argument or a stored one; nested
// and raising invocations leave the next invocation whole.
#include "OrvexEngine/InvokableCallClasses.h"
#include "OrvexEngine/OrvexEventClasses.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedList.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/Tests/GameObjectTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace OrvexEventTests {
namespace {

// Defines a small managed image of listener scripts, static handlers and a float event type, then
// fires events and checks what was called. Listener and handler methods append a line of text to
// one shared list, so a single comparison checks which calls ran, in what order and with which
// argument. The fixture loads the image, clears that list and puts a new event in g_Event before
// each test body runs. Tests then write persistent calls straight into the event's stored list, or
// add delegates as runtime listeners, and invoke it inside a script scope that hands back a raised
// exception as a result.
constexpr const char* kEventImage = "EventScripts.dll";
constexpr uint32_t kScriptMethod = kManagedMethodPublic | kManagedMethodHideBySignature;

// A process-wide list, because the static handlers have no instance to record into. It outlives a
// test, so the fixture constructor clears it.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// %g drops trailing zeros, which the expected strings rely on: 0.5f gives "0.5" and 1.0f gives
// "1". It prints at most six significant digits, so 32 bytes are enough.
std::string FloatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Sits one class above Listener so that the method look-up has to climb to find these two. Hidden
// is registered as private and should be found; Static has no instance and should be refused.
struct ListenerBase : ScriptBehaviourLayout {
    void Hidden() { Heard().push_back("Hidden"); }
    static void Static() { Heard().push_back("Static"); }
};

// Addresses of the listeners that ran, used only for comparison and never dereferenced. Only
// OnFloat and OnInt record here, so a test that checks targets must use those two.
std::vector<const void*>& Hearers() {
    static std::vector<const void*> hearers;
    return hearers;
}

struct Listener : ListenerBase {
    void OnFloat(float value) {
        Heard().push_back("OnFloat " + FloatText(value));
        Hearers().push_back(this);
    }
    void OnInt(int32_t value) {
        Heard().push_back("OnInt " + std::to_string(value));
        Hearers().push_back(this);
    }
    void OnVoid() { Heard().push_back("OnVoid"); }
    // The native parameter is the general object layout, but the method is registered as taking a
    // Transform. That registered type decides whether a stored object is passed on or arrives as
    // null.
    void OnObject(EngineObjectLayout* value) {
        Heard().push_back(value == nullptr ? "OnObject null" : "OnObject");
    }
};

// A script whose serialized event is made as its field initialiser makes it.
struct Clicker : ScriptBehaviourLayout {
    // Null until Construct runs. It is registered as a public field of a serializable type, which
    // lets the copy test carry the event through serialization.
    OrvexEventLayout* m_OnChanged;

    void Construct();
};

// Runtime listeners: a test sets what each does.
OrvexEventLayout* g_Event = nullptr;
// The delegate RemovesItself takes out. The fixture does not reset it, so a test using that
// handler must set it before invoking.
ManagedDelegate* g_First = nullptr;
// Counts entries into First and Raises, so that only the first entry in a test nests or raises. It
// is never decremented; the fixture sets it back to 0.
int g_Depth = 0;

struct Handlers : ManagedObject {
    static void First(float value) {
        Heard().push_back("first " + FloatText(value));
        // The outer call sees 0 and invokes the event again; the nested call sees 1 and returns.
        // Without the counter the recursion would not end.
        if (g_Depth++ == 0)
            g_Event->InvokeOne(&value);
    }
    static void RemovesItself(float) {
        Heard().push_back("removes itself");
        // Runs while the event is still walking its listeners, so the list changes in the middle
        // of an invocation.
        g_Event->RemoveListenerOne(g_First);
    }
    static void Raises(float) {
        Heard().push_back("raises");
        // Raises on the first entry only, so a second invocation in the same test gets past this
        // handler and shows whether the event recovered.
        if (g_Depth++ == 0)
            RaiseManagedException(ManagedException::NewCore(kCoreInvalidCastException, "listener"));
    }
    static void Second(float value) { Heard().push_back("second " + FloatText(value)); }
};

// Order matters here: each class is defined before it is used as a parent or a field type, so
// ListenerBase precedes Listener and FloatEvent precedes Clicker.
void DefineEventImage(ManagedImage& image) {
    ManagedImage& engine = *ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
    const ManagedType* none = GetCoreType(kCoreVoid);
    ManagedClass* base = image.DefineClass<ListenerBase>(
        "Game", "ListenerBase", engine.FindClass("OrvexEngine", "ScriptBehaviour"), kManagedTypePublic);
    DefineManagedMethod<&ListenerBase::Hidden>(*base, "Hidden", kManagedMethodPrivate, none, {});
    DefineManagedMethod<&ListenerBase::Static>(*base, "Static", kScriptMethod, none, {});
    ManagedClass* listener = image.DefineClass<Listener>("Game", "Listener", base, kManagedTypePublic);
    DefineManagedMethod<&Listener::OnFloat>(*listener, "OnFloat", kScriptMethod, none,
                                            {GetCoreType(kCoreSingle)});
    DefineManagedMethod<&Listener::OnInt>(*listener, "OnInt", kScriptMethod, none, {GetCoreType(kCoreInt32)});
    DefineManagedMethod<&Listener::OnVoid>(*listener, "OnVoid", kScriptMethod, none, {});
    DefineManagedMethod<&Listener::OnObject>(*listener, "OnObject", kScriptMethod, none,
                                             {engine.FindClass("OrvexEngine", "Transform")->GetType()});
    ManagedClass* handlers =
        image.DefineClass<Handlers>("Game", "Handlers", GetCoreClass(kCoreObject), kManagedTypePublic);
    const ManagedType* single = GetCoreType(kCoreSingle);
    DefineManagedMethod<&Handlers::First>(*handlers, "First", kScriptMethod, none, {single});
    DefineManagedMethod<&Handlers::RemovesItself>(*handlers, "RemovesItself", kScriptMethod, none, {single});
    DefineManagedMethod<&Handlers::Raises>(*handlers, "Raises", kScriptMethod, none, {single});
    DefineManagedMethod<&Handlers::Second>(*handlers, "Second", kScriptMethod, none, {single});
    // The parent is the generic event closed over Single, which makes the event's one argument a
    // float. Modes that forward the event's own argument therefore look for a float parameter.
    ManagedClass* floatEvent = image.DefineClass<OrvexEventLayout>(
        "Game", "FloatEvent", GetGenericOrvexEventClass()->MakeGenericInstance(GetCoreClass(kCoreSingle)),
        kManagedTypePublic | kManagedTypeSerializable);
    // A derived event's own constructor runs its base's, as the runtime runs only the class's own.
    constexpr uint32_t kConstructor =
        kScriptMethod | kManagedMethodSpecialName | kManagedMethodRuntimeSpecialName;
    DefineManagedMethod<&OrvexEventLayout::ConstructOne>(*floatEvent, ".ctor", kConstructor, none, {});
    ManagedClass* clicker = image.DefineClass<Clicker>(
        "Game", "Clicker", engine.FindClass("OrvexEngine", "ScriptBehaviour"), kManagedTypePublic);
    clicker->AddField("m_OnChanged", &Clicker::m_OnChanged, floatEvent->GetType(), kManagedFieldPublic);
    DefineManagedMethod<&Clicker::Construct>(*clicker, ".ctor", kConstructor, none, {});
}

void Clicker::Construct() {
    ManagedClass* klass =
        ManagedRuntime::GetDomain()->OpenAssembly(kEventImage)->FindClass("Game", "FloatEvent");
    // Allocating the object and constructing it are separate steps, so ConstructOne has to follow
    // before the event is used.
    m_OnChanged = static_cast<OrvexEventLayout*>(ManagedHeap::NewObject(klass));
    m_OnChanged->ConstructOne();
}

class OrvexEventTest : public GameObjectTestScene {
protected:
    // The function-local static makes registration happen once per process, even if the suite is
    // set up again. It runs before the first fixture constructor, which names this image among
    // those to load.
    static void SetUpTestSuite() {
        static const bool registered =
            ManagedRuntime::GetDomain()->RegisterImage("EventScripts", kEventImage, &DefineEventImage);
        (void)registered;
    }

    // Images are loaded before the holder is made, because adding the Listener component needs its
    // script class. Shared records are cleared here too, since they would otherwise carry over
    // from the previous test.
    OrvexEventTest() {
        ScriptAssemblyManager::AssemblyNameList names;
        for (const char* name : {"OrvexEngine.dll", "GameObjectTestScripts.dll", kEventImage})
            names.emplace_back(name);
        m_Scripting.SetAssemblyNames(names);
        m_Scripting.LoadAssemblyImages();
        Heard().clear();
        Hearers().clear();
        g_Depth = 0;
        m_Holder = Make("Holder");
        GameObject* holder = m_Holder;
        m_Listener = static_cast<EngineObjectLayout*>(
            Call(WrapperOf(holder), "AddComponent", {GetCoreSystemType(Class("Listener"))}).value);
        m_Transform = static_cast<EngineObjectLayout*>(WrapperOf(holder->GetTransformComponent()));
        // A new event for each test, so listeners and stored calls never leak from one test into
        // another.
        g_Event = NewFloatEvent();
    }

    static ManagedClass* Class(const char* name) {
        return ManagedRuntime::GetDomain()->OpenAssembly(kEventImage)->FindClass("Game", name);
    }

    // Runs the class's own .ctor through its managed method, catching any exception in a local.
    // The check is an EXPECT because the fatal ASSERT form cannot be used in a function that
    // returns a value.
    static OrvexEventLayout* NewFloatEvent() {
        ManagedClass* klass = Class("FloatEvent");
        auto* event = static_cast<OrvexEventLayout*>(ManagedHeap::NewObject(klass));
        ManagedObject* exception = nullptr;
        klass->FindMethod(".ctor", 0, 0)->Invoke(event, nullptr, &exception);
        EXPECT_EQ(exception, nullptr);
        return event;
    }

    // The delegate's target is null because the Handlers methods are static. The look-up asks for
    // one parameter, so only the single-float handlers can be fetched this way.
    static ManagedDelegate* Handler(const char* name) {
        ManagedClass* action = GetGenericOrvexActionClass()->MakeGenericInstance(GetCoreClass(kCoreSingle));
        return ManagedDelegate::New(action, nullptr, Class("Handlers")->FindMethod(name, 1, 0));
    }

    // Appends to the stored list directly, always with m_Listener as the target. The call is
    // returned so that a test can still fill in its argument or state afterwards, as with
    // m_IntArgument = 7. Do this before the event's first invocation: later additions are ignored
    // until OnAfterDeserialize runs.
    PersistentCallLayout* AddPersistent(OrvexEventLayout& event, const char* method, int32_t mode) {
        auto* call = static_cast<PersistentCallLayout*>(ManagedHeap::NewObject(GetPersistentCallClass()));
        call->Construct();
        call->m_Target = m_Listener;
        call->m_MethodName = ManagedStringFromUTF8(method);
        call->m_Mode = mode;
        event.m_PersistentCalls->m_Calls->AddReference(call);
        return call;
    }

    // Raised managed exceptions come back in the result instead of leaving the test, so callers
    // must check it. The argument is passed by address and stays alive for the whole call.
    static ScriptResult Invoke(OrvexEventLayout& event, float value) {
        return RunScript([&] {
            event.InvokeOne(&value);
            return nullptr;
        });
    }

    GameObject* m_Holder = nullptr;
    EngineObjectLayout* m_Listener = nullptr;
    EngineObjectLayout* m_Transform = nullptr;
};

TEST_F(OrvexEventTest, ACopiedComponentsEventCallsThePersistentCallsStoredWithItOnTheCopysTarget) {
    auto* clicker = static_cast<Clicker*>(
        Call(WrapperOf(m_Holder), "AddComponent", {GetCoreSystemType(Class("Clicker"))}).value);
    ASSERT_NE(clicker, nullptr);
    AddPersistent(*clicker->m_OnChanged, "OnFloat", kEventDefined);
    AddPersistent(*clicker->m_OnChanged, "OnInt", kInt)->m_Arguments->m_IntArgument = 7;

    // The copy is written and read back through the script-data serializer.
    ManagedObject* copy = CallStatic("Object", "Instantiate", {WrapperOf(m_Holder)}).value;
    ASSERT_NE(copy, nullptr);
    Adopt(copy);
    auto* copied =
        static_cast<Clicker*>(Call(copy, "GetComponent", {GetCoreSystemType(Class("Clicker"))}).value);
    ManagedObject* copiedListener = Call(copy, "GetComponent", {GetCoreSystemType(Class("Listener"))}).value;
    ASSERT_NE(copied, nullptr);
    // The copy must own a separate event; a shared one would still reach the original listener.
    ASSERT_NE(copied->m_OnChanged, clicker->m_OnChanged);
    ASSERT_EQ(copied->m_OnChanged->m_PersistentCalls->m_Calls->m_Size, 2);
    ASSERT_EQ(Invoke(*copied->m_OnChanged, 0.25f).exception, nullptr);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"OnFloat 0.25", "OnInt 7"}));
    // Both calls must reach the listener on the copy, which shows that the stored target was
    // redirected along with the copied object.
    EXPECT_EQ(Hearers(), (std::vector<const void*>{copiedListener, copiedListener}));
}

TEST_F(OrvexEventTest, PersistentCallsRunFirstWithTheEventsArgumentOrTheirStoredOne) {
    // Added before any persistent call, yet expected last: the order between the two kinds is
    // fixed, not the order of adding.
    g_Event->AddListenerOne(Handler("Second"));
    AddPersistent(*g_Event, "OnFloat", kEventDefined);
    AddPersistent(*g_Event, "OnInt", kInt)->m_Arguments->m_IntArgument = 7;
    AddPersistent(*g_Event, "OnVoid", kVoid);
    AddPersistent(*g_Event, "OnFloat", kCallOff)->m_CallState = kCallOff;
    // Listener has no method of this name. The call is skipped without raising, and the calls
    // around it still run.
    AddPersistent(*g_Event, "Missing", kVoid);
    ASSERT_EQ(Invoke(*g_Event, 0.5f).exception, nullptr);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"OnFloat 0.5", "OnInt 7", "OnVoid", "second 0.5"}));

    // Built once: a call stored later waits for the next load.
    AddPersistent(*g_Event, "OnVoid", kVoid);
    Heard().clear();
    ASSERT_EQ(Invoke(*g_Event, 1.0f).exception, nullptr);
    // Still three persistent calls plus the runtime listener; the newly stored OnVoid is not among
    // them.
    EXPECT_EQ(Heard().size(), 4u);
    // Makes the next invocation rebuild its persistent calls from the stored list, so OnVoid is
    // now heard twice. The runtime listener survives this and still comes last.
    g_Event->OnAfterDeserialize();
    Heard().clear();
    ASSERT_EQ(Invoke(*g_Event, 1.0f).exception, nullptr);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"OnFloat 1", "OnInt 7", "OnVoid", "OnVoid", "second 1"}));
}

TEST_F(OrvexEventTest, AnObjectCallPassesItsStoredObjectOnlyWhenTheParameterTakesIt) {
    PersistentCallLayout* call = AddPersistent(*g_Event, "OnObject", kObject);
    call->m_Arguments->m_ObjectArgument = m_Transform;
    // The stored type name selects the parameter type to look for. Transform matches the type
    // OnObject was registered with, so the method is found.
    call->m_Arguments->m_ObjectArgumentAssemblyTypeName =
        ManagedStringFromUTF8("OrvexEngine.Transform, OrvexEngine");
    // The listener itself is no transform, so it arrives as null.
    PersistentCallLayout* wrongType = AddPersistent(*g_Event, "OnObject", kObject);
    wrongType->m_Arguments->m_ObjectArgument = m_Listener;
    wrongType->m_Arguments->m_ObjectArgumentAssemblyTypeName =
        ManagedStringFromUTF8("OrvexEngine.Transform, OrvexEngine");
    // An unknown type name looks for a parameter of OrvexEngine.Object, which the listener lacks.
    AddPersistent(*g_Event, "OnObject", kObject)->m_Arguments->m_ObjectArgumentAssemblyTypeName =
        ManagedStringFromUTF8("Game.Nowhere, Game");
    ASSERT_EQ(Invoke(*g_Event, 0.0f).exception, nullptr);
    // Three stored calls leave two lines: the transform arrives, the listener becomes null, and
    // the third call finds no method and so is never made.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"OnObject", "OnObject null"}));
}

TEST_F(OrvexEventTest, TheLookUpWalksBaseClassesForInstanceMethodsOfTheModesParameter) {
    struct Case {
        const char* name;
        int32_t mode;
        bool found;
    };
    // Each row varies one condition. Hidden shows that private base methods count and Static that
    // static ones do not. OnInt with kFloat and OnFloat with kInt show that the parameter type
    // must match exactly, with no numeric conversion. kEventDefined wants the event's float, so
    // OnFloat fits and OnVoid does not. Mode 9 finds nothing, even for a method that exists.
    const Case cases[] = {
        {"Hidden", kVoid, true},          {"Static", kVoid, false}, {"OnInt", kInt, true},
        {"OnInt", kFloat, false},         {"OnFloat", kInt, false}, {"OnFloat", kEventDefined, true},
        {"OnVoid", kEventDefined, false}, {"OnVoid", 9, false},
    };
    for (const Case& c : cases) {
        MethodInfoLayout* found =
            g_Event->FindMethodByMode(ManagedStringFromUTF8(c.name), m_Listener, c.mode, nullptr);
        EXPECT_EQ(found != nullptr, c.found) << c.name << " in mode " << c.mode;
    }
    // The walk stops before the root class, which declares the finalizer.
    ASSERT_NE(GetCoreClass(kCoreObject)->FindMethod("Finalize", 0, 0), nullptr);
    // Handlers derives directly from the root class, so only Handlers itself is searched. The
    // check above proves that the finalizer exists, so null here comes from where the walk ends.
    EXPECT_EQ(OrvexEventBaseLayout::FindValidMethod(Class("Handlers"), "Finalize", {}), nullptr);
}

TEST_F(OrvexEventTest, AListenerRemovingItselfLeavesTheRestOfThatInvocation) {
    // Kept in the global because the handler needs the delegate to remove itself.
    g_First = Handler("RemovesItself");
    g_Event->AddListenerOne(g_First);
    g_Event->AddListenerOne(Handler("Second"));
    ASSERT_EQ(Invoke(*g_Event, 2.0f).exception, nullptr);
    ASSERT_EQ(Invoke(*g_Event, 3.0f).exception, nullptr);
    // The first invocation drops its own listener and must still reach Second with 2; losing an
    // entry mid-walk must not skip the one after it. The second invocation finds only Second and
    // passes 3.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"removes itself", "second 2", "second 3"}));
}

TEST_F(OrvexEventTest, ANestedInvocationWalksItsOwnCallsAndTheOuterWalkGoesOn) {
    g_Event->AddListenerOne(Handler("First"));
    g_Event->AddListenerOne(Handler("Second"));
    ASSERT_EQ(Invoke(*g_Event, 1.0f).exception, nullptr);
    // The outer First records and nests; the inner walk then runs First and Second in full;
    // finally the outer walk resumes at Second. Resuming from the inner walk's position would lose
    // the last line.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"first 1", "first 1", "second 1", "second 1"}));
}

TEST_F(OrvexEventTest, ARaisingListenerEndsItsInvocationAndTheNextStartsAfresh) {
    g_Event->AddListenerOne(Handler("Raises"));
    g_Event->AddListenerOne(Handler("Second"));
    // The exception stops this walk, so Second hears nothing for the value 1.
    EXPECT_EQ(Invoke(*g_Event, 1.0f).ExceptionClass(), "InvalidCastException");
    ASSERT_EQ(Invoke(*g_Event, 2.0f).exception, nullptr);
    // Raises is entered twice but raises once. The second walk starts again at the first listener
    // and goes on to Second with 2.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"raises", "raises", "second 2"}));
}

TEST_F(OrvexEventTest, RemovingMatchesEveryCallOfThatTargetAndMethodOnly) {
    ManagedDelegate* second = Handler("Second");
    g_Event->AddListenerOne(second);
    // Adding the same delegate twice keeps both entries, so with First there are three runtime
    // calls.
    g_Event->AddListenerOne(second);
    g_Event->AddListenerOne(Handler("First"));
    ManagedObject* otherTarget = ManagedHeap::NewObject(Class("Handlers"));
    // The method is the same but the target is an instance, while the listeners' target is null.
    // Nothing matches, and the count stays at 3.
    g_Event->RemoveListener(otherTarget, MethodInfoLayout::New(second->m_Method));
    EXPECT_EQ(g_Event->m_Calls->m_RuntimeCalls->m_Size, 3);
    g_Event->RemoveListenerOne(second);
    // One removal takes out both entries for Second, leaving only First.
    EXPECT_EQ(g_Event->m_Calls->m_RuntimeCalls->m_Size, 1);
    EXPECT_EQ(RunScript([] {
                  g_Event->RemoveListenerOne(nullptr);
                  return nullptr;
              }).ExceptionClass(),
              "NullReferenceException");
}

TEST_F(OrvexEventTest, ATypedCallChecksItsArgumentArrayBeforeCallingAnything) {
    InvokableCallLayout* call =
        InvokableCallLayout::NewOneFromAction(GetCoreClass(kCoreSingle), Handler("Second"));
    // Each bad array runs in its own script scope, so one failure is captured before the next case
    // is tried.
    const auto invoke = [&](ManagedArray* args) {
        return RunScript([&] {
            call->Invoke(args);
            return nullptr;
        });
    };
    // The size is checked before the elements: both are empty here, yet the message is about the
    // length.
    ManagedArray* two = ManagedHeap::NewArray(GetCoreClass(kCoreObject), 2);
    EXPECT_EQ(invoke(two).ExceptionMessage(), "Passed argument 'args' is invalid size. Expected size is 1");
    ManagedArray* one = ManagedHeap::NewArray(GetCoreClass(kCoreObject), 1);
    // Boxed as an Int32. It is rejected by type, not converted to a float, though 3 could be
    // represented as one.
    const int32_t integer = 3;
    *static_cast<ManagedObject**>(ManagedArrayElementAddress(one, 0, sizeof(void*))) =
        ManagedHeap::BoxPrimitive(kManagedElementI4, &integer);
    EXPECT_EQ(invoke(one).ExceptionMessage(),
              "Passed argument 'args[0]' is of the wrong type. Type:System.Int32 Expected:System.Single");
    // A null element passes the type check but cannot become a float.
    *static_cast<ManagedObject**>(ManagedArrayElementAddress(one, 0, sizeof(void*))) = nullptr;
    EXPECT_EQ(invoke(one).ExceptionClass(), "NullReferenceException");
    EXPECT_EQ(invoke(nullptr).ExceptionClass(), "NullReferenceException");
    // None of the four failures got as far as calling Second.
    EXPECT_TRUE(Heard().empty());
}

TEST_F(OrvexEventTest, AnEventNamesItsTypeTwiceAndStoresItsQualifiedName) {
    EXPECT_EQ(ManagedStringToUTF8(g_Event->ToString()), "Game.FloatEvent Game.FloatEvent");
    // The part after the comma is the assembly name given at registration, without the .dll of the
    // image file. It is already stored once the constructor has run.
    EXPECT_EQ(ManagedStringToUTF8(g_Event->m_TypeName), "Game.FloatEvent, EventScripts");
}

} // namespace
} // namespace OrvexEventTests
} // namespace Orvex
