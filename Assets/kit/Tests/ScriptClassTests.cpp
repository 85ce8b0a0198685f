// Assets/kit/Tests/ScriptClassTests.cpp
// A game class declared once: its fields' managed types are deduced, its messages run in the
// engine's frames, and what the compiler cannot see is reported when it is defined.
#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/kit/Tests/TestScripts.h"
#include "Assets/kit/ValueDefinition.h"
#include "OrvexEngine/Api/Color.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedField.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Managed/ScriptFieldStoredName.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string>

namespace Game::KitTests {
namespace ScriptClassTests {
namespace {

using namespace Orvex;

// Checks what defining a class from its C++ layout yields: managed field and method types,
// messages that run, references the collector can follow, and reports of definitions that do not
// add up. Tests of valid classes look them up in the shared kit assembly through TestClass. Tests
// of refusals, renames and definition order build a local ManagedImage instead, so their classes
// stay apart from the kit's. Where a report matters, a ConsoleCapture is made before the
// definition and its text is compared afterwards.
ManagedClass* TestClass(const char* name) {
    return ManagedRuntime::GetDomain()
        ->OpenAssembly(kKitTestAssemblyName)
        ->FindClass(kKitTestNamespace, name);
}

// NewFullName hands over a buffer that the caller must free, so the text is copied out first.
std::string FullName(const ManagedType* type) {
    char* name = type->m_Class->NewFullName();
    std::string text = name;
    free(name);
    return text;
}

TEST(ScriptClass, FieldsTakeTheManagedTypeOfTheirMember) {
    struct Case {
        const char* field;
        const char* type;
    };
    const Case cases[] = {
        {"awakes", "System.Int32"},  {"speed", "System.Single"},          {"flag", "System.Boolean"},
        {"label", "System.String"},  {"target", "OrvexEngine.Transform"}, {"offset", "OrvexEngine.Vector3"},
        {"scale", "KitTests.Scale"}, {"values", "System.Int32[]"},
    };
    ManagedClass* counter = TestClass("Counter");
    ASSERT_NE(counter, nullptr);
    for (const Case& c : cases) {
        const ManagedField* field = counter->GetField(c.field);
        ASSERT_NE(field, nullptr) << c.field;
        EXPECT_EQ(FullName(field->GetType()), c.type) << c.field;
    }
    EXPECT_EQ(counter->GetParent()->GetName(), std::string("ScriptBehaviour"));
    // The label, scale and values members are pointers to managed objects, so the collector has to
    // look inside a Counter.
    EXPECT_TRUE(counter->HasReferences());
    // A NativeHandle appears on the managed side as a plain pointer-sized integer, not as an
    // object reference.
    EXPECT_EQ(TestClass("Holder")->GetField("state")->GetType(), GetCoreType(kCoreIntPtr));
}

TEST(ScriptClass, MethodsTakeTheirScriptSideNameAndDeducedSignature) {
    ManagedClass* counter = TestClass("Counter");
    const ManagedMethod* add = counter->FindMethod("AddAwakes", 1, 0);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->GetReturnType(), GetCoreType(kCoreInt32));
    EXPECT_EQ(add->GetParamType(0), GetCoreType(kCoreInt32));
    // Poller::Start is a coroutine, and its ManagedCoroutine result is deduced as the enumerator
    // type.
    EXPECT_EQ(TestClass("Poller")->FindMethod("Start", 0, 0)->GetReturnType(), GetCoreType(kCoreEnumerator));
}

TEST(ScriptClass, MessagesAndNamedMethodsRunInTheEnginesFrames) {
    KitScene scene;
    auto* counter = reinterpret_cast<Counter*>(scene.AddObject("Counted", {"Counter"}));
    ASSERT_NE(counter, nullptr);
    // Awake has already run when AddObject returns, whereas Start and Update wait for frames:
    // three frames give one start and three updates.
    EXPECT_EQ(counter->awakes, 1);
    scene.RunFrames(3);
    EXPECT_EQ(counter->starts, 1);
    EXPECT_EQ(counter->updates, 3);
    OrvexEngine::GameObject::Find("Counted").SendMessage("Bump");
    // Bump adds to updates as well, so the count goes from 3 to 4 with no further frame run.
    EXPECT_EQ(counter->updates, 4);
    // The generic query takes the game layout and answers the component itself.
    EXPECT_EQ(OrvexEngine::GameObject::Find("Counted").GetComponent<Counter>(), counter);
    EXPECT_EQ(OrvexEngine::GameObject::Find("Counted").GetComponent<Holder>(), nullptr);
}

// The test first declares only shown, which leaves the eight bytes of hidden, 40 to 48, as the
// reported gap. An undeclared reference is one the collector would not know of.
struct HidesAReference : ScriptBehaviourLayout {
    int32_t shown;
    ManagedObject* hidden;
};

struct OnAnotherParent : Counter {
    int32_t more;
};

// Must stay without a class: RefusesAParentLayoutNoClassWasDefinedWith depends on no definition
// having recorded one for it.
struct Undefined : ScriptBehaviourLayout {
    int32_t value;
};
struct OnUndefinedParent : Undefined {
    int32_t more;
};

TEST(ScriptClass, ReportsAWordOfTheLayoutNoFieldDeclares) {
    ManagedImage image("KitRefusals", "KitRefusals.dll");
    ConsoleCapture console;
    DefineClass<HidesAReference, ScriptBehaviourLayout>(image, "Refusals", "HidesAReference")
        .Field<&HidesAReference::shown>("shown");
    // The report is there as soon as the defining statement ends, without a call to Complete.
    EXPECT_NE(console.GetText().find("HidesAReference leaves bytes 40 to 48 of its layout undeclared"),
              std::string::npos)
        << console.GetText();
    console.Clear();
    // The same layout is defined again under another name, now with both members, to show that
    // full coverage logs nothing.
    DefineClass<HidesAReference, ScriptBehaviourLayout>(image, "Refusals", "Declared")
        .Field<&HidesAReference::shown>("shown")
        .Field<&HidesAReference::hidden>("hidden");
    EXPECT_EQ(console.GetText(), "");
}

// Offsets in a value's report count from the value itself: shown takes bytes 0 to 4, alignment
// puts hidden at 8, and the gap is reported as 8 to 16. The padding from 4 to 8 is not part of it.
struct HidesAReferenceInside {
    int32_t shown;
    ManagedObject* hidden;
};

struct HoldsAPair : ScriptBehaviourLayout {
    int32_t shown;
    HeldPair pair;
};

// A value's own undeclared word is reported as a layout's is; a layout declaring a value it holds
// is covered by it and holds references through it.
TEST(ScriptClass, ADeclaredValueCoversTheLayoutThatHoldsIt) {
    ManagedImage image("KitRefusals", "KitRefusals.dll");
    ConsoleCapture console;
    DefineValue<HidesAReferenceInside>(image, "Refusals", "HidesAReferenceInside")
        .Field<&HidesAReferenceInside::shown>("shown");
    EXPECT_NE(console.GetText().find("HidesAReferenceInside leaves bytes 8 to 16 of its layout undeclared"),
              std::string::npos)
        << console.GetText();
    console.Clear();
    DefineClass<HoldsAPair, ScriptBehaviourLayout>(image, "Refusals", "HoldsAPair")
        .Field<&HoldsAPair::shown>("shown")
        .Field<&HoldsAPair::pair>("pair");
    EXPECT_EQ(console.GetText(), "");
    const ManagedField* pair = TestClass("PairHolder")->GetField("pair");
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(FullName(pair->GetType()), "KitTests.HeldPair");
    const ManagedField* scale = pair->GetType()->m_Class->GetField("scale");
    ASSERT_NE(scale, nullptr);
    // A value's field offsets include the object header, as if the value were boxed. With tracked
    // taking the first eight bytes, scale is at the header size plus 8.
    EXPECT_EQ(scale->GetOffset(), kManagedObjectHeaderSize + offsetof(HeldPair, scale));
    EXPECT_TRUE(TestClass("PairHolder")->HasReferences());
}

// Kept out of line so that the new references live in a frame that is gone before the collection.
// Left in the test's own frame, they could keep the objects alive and hide a field the collector
// does not follow.
[[gnu::noinline]] void HoldInsideTheValue(PairHolder& holder) {
    holder.pair.tracked = NewTracked(7);
    holder.pair.scale = MakeDelegate<Scale>([](int32_t value) { return value * 3; });
}

TEST(ScriptClass, ReferencesInsideADeclaredValueSurviveCollections) {
    KitScene scene;
    auto* holder = reinterpret_cast<PairHolder*>(scene.AddObject("Pair", {"PairHolder"}));
    ASSERT_NE(holder, nullptr);
    HoldInsideTheValue(*holder);
    // The counter is shared by the whole process, so the test compares it with its value before
    // the collections instead of with zero.
    const int32_t finalizedHeld = Tracked::s_FinalizedHeld.load();
    CollectFully();
    EXPECT_EQ(Tracked::s_FinalizedHeld.load(), finalizedHeld);
    // Memory freed by mistake would probably have been reused by now, so the contents are checked
    // too: the delegate must still turn 2 into 6, and the object must keep its class and its id of
    // 7.
    ASSERT_NE(holder->pair.scale, nullptr);
    EXPECT_EQ(holder->pair.scale->Invoke(2), 6);
    EXPECT_EQ(holder->pair.tracked->m_Class, ManagedTypeArgument<Tracked>::s_Class);
    EXPECT_EQ(holder->pair.tracked->id, 7);
    // Garbage once the scene goes, which other tests' counts must not take for a held object.
    holder->pair.tracked->id = -1;
}

TEST(ScriptClass, RefusesAParentLayoutNoClassWasDefinedWith) {
    ManagedImage image("KitRefusals", "KitRefusals.dll");
    ConsoleCapture console;
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments. A refused definition yields a null class.
    EXPECT_EQ((DefineClass<OnUndefinedParent, Undefined>(image, "Refusals", "Orphan").GetClass()), nullptr);
    EXPECT_NE(console.GetText().find("Orphan derives from a layout no class was defined with"),
              std::string::npos);
    // A game layout's own class is its recorded one.
    ManagedClass* child = DefineClass<OnAnotherParent, Counter>(image, "Refusals", "Child")
                              .Field<&OnAnotherParent::more>("more")
                              .GetClass();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetParent(), TestClass("Counter"));
}

// Covers three cases: current has no former name, moved was once stored under the present name of
// current, and twice has two former names.
struct Renamed : ScriptBehaviourLayout {
    int32_t current;
    int32_t moved;
    int32_t twice;
};
struct RenamedChild : Renamed {
    int32_t own;
};

// Data stored under a field's earlier names reaches it; a field's current name wins over another
// field's former one, and a subclass finds the names its parents' fields were stored under.
TEST(ScriptClass, FieldsTakeDataStoredUnderTheirFormerNames) {
    ManagedImage image("KitRenames", "KitRenames.dll");
    // FormerlySerializedAs applies to the field declared just before it and can be repeated, so
    // both m_Old and older lead to m_Twice. Moving one of these calls in the chain would attach
    // the name to another field.
    ManagedClass* parent = DefineClass<Renamed, ScriptBehaviourLayout>(image, "Renames", "Renamed")
                               .SerializedField<&Renamed::current>("m_Current")
                               .SerializedField<&Renamed::moved>("m_Moved")
                               .FormerlySerializedAs("m_Current")
                               .SerializedField<&Renamed::twice>("m_Twice")
                               .FormerlySerializedAs("m_Old")
                               .FormerlySerializedAs("older")
                               .GetClass();
    ManagedClass* child = DefineClass<RenamedChild, Renamed>(image, "Renames", "RenamedChild")
                              .SerializedField<&RenamedChild::own>("m_Own")
                              .FormerlySerializedAs("m_Mine")
                              .GetClass();
    ASSERT_NE(child, nullptr);
    // The stored name m_Current matches both the present name of current and the former name of
    // moved, and must resolve to the former field. Most rows go through the child to fields of its
    // parent, and m_Gone matches nothing.
    const struct {
        const char* stored;
        const char* field;
    } cases[] = {{"m_Current", "m_Current"}, {"m_Moved", "m_Moved"}, {"m_Old", "m_Twice"},
                 {"older", "m_Twice"},       {"m_Mine", "m_Own"},    {"m_Gone", nullptr}};
    for (const auto& c : cases) {
        const ManagedField* expected = c.field != nullptr ? child->GetField(c.field) : nullptr;
        EXPECT_EQ(FindFieldForStoredName(*child, c.stored), expected) << c.stored;
    }
    // The lookup goes from a class up to its parents, never down, so the parent does not know a
    // name declared by its child.
    EXPECT_EQ(FindFieldForStoredName(*parent, "m_Mine"), nullptr);
}

// Early holds and passes only a pointer to Late, so this forward declaration is enough for the
// layout to compile.
struct Late;
struct Early : ScriptBehaviourLayout {
    Late* late;
    OrvexEngine::Color tint;
    void Meet(Late* met) { late = met; }
};
struct Late : ScriptBehaviourLayout {
    int32_t value;
};
// No definition may ever be given for this layout, or the missing class that PointsNowhere has to
// report would exist.
struct NeverDefined : ScriptBehaviourLayout {
    int32_t value;
};
struct PointsNowhere : ScriptBehaviourLayout {
    NeverDefined* nowhere;
};

// A field or method may name a class its image defines after its own: both are defined once the
// image's classes all are, under their names and with their stored names.
TEST(ScriptClass, MembersMayNameAClassDefinedLaterInTheirImage) {
    ManagedImage image("KitOrder", "KitOrder.dll");
    ConsoleCapture console;
    ManagedClass* early = DefineClass<Early, ScriptBehaviourLayout>(image, "Order", "Early")
                              .SerializedField<&Early::late>("m_Late")
                              .FormerlySerializedAs("late")
                              .Field<&Early::tint>("tint")
                              .Method<&Early::Meet>("Meet")
                              .GetClass();
    ManagedClass* late = DefineClass<Late, ScriptBehaviourLayout>(image, "Order", "Late")
                             .Field<&Late::value>("value")
                             .GetClass();
    // The class itself exists before the image is complete; only members that name a later class
    // have to wait.
    ASSERT_NE(early, nullptr);
    // Complete marks the point where all classes are defined, so the waiting field and method can
    // be resolved against Late.
    image.Complete();
    EXPECT_EQ(console.GetText(), "");
    const ManagedField* field = early->GetField("m_Late");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetType(), late->GetType());
    EXPECT_EQ(FindFieldForStoredName(*early, "late"), field);
    EXPECT_EQ(FullName(early->GetField("tint")->GetType()), "OrvexEngine.Color");
    const ManagedMethod* meet = early->FindMethod("Meet", 1, 0);
    ASSERT_NE(meet, nullptr);
    EXPECT_EQ(meet->GetParamType(0), late->GetType());
}

TEST(ScriptClass, ReportsAFieldWhoseClassItsImageNeverDefines) {
    ManagedImage image("KitOrder", "KitOrder.dll");
    ConsoleCapture console;
    ManagedClass* pointer = DefineClass<PointsNowhere, ScriptBehaviourLayout>(image, "Order", "PointsNowhere")
                                .Field<&PointsNowhere::nowhere>("nowhere")
                                .GetClass();
    // Nothing is logged yet, since a later definition could still supply the class. Only Complete
    // can tell that none will.
    EXPECT_EQ(console.GetText(), "");
    image.Complete();
    EXPECT_NE(console.GetText().find("PointsNowhere declares nowhere with a type that has no managed class yet"),
              std::string::npos)
        << console.GetText();
    // The class is kept, but the field that could not be resolved is left out of it.
    EXPECT_EQ(pointer->GetField("nowhere"), nullptr);
}

} // namespace
} // namespace ScriptClassTests
} // namespace Game::KitTests
