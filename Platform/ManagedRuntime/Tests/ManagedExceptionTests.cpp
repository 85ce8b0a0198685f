// Platform/ManagedRuntime/Tests/ManagedExceptionTests.cpp
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedGCHandleTable.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedScriptFrame.h"
#include "Platform/ManagedRuntime/ManagedScriptFrameStack.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/Tests/ManagedFlowTestImage.h"
#include "Platform/ManagedRuntime/Tests/ManagedTestImages.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

// Checks how exceptions leave script methods: managed raises, native throws and null raises should
// all end up in the caller's slot as managed exceptions, with nothing propagating out of Invoke.
// InvokeForException runs a method of the flow script by name and hands back what landed in the
// slot; TextOf and ExpectFrames then compare its message and its recorded script frames. Further
// tests cover constructors, the release of handles after a throw, and the classes that exception
// creation refuses. Names, files and lines expected here must match those registered by the flow
// test image.
std::u16string TextOf(ManagedString* string) {
    if (string == nullptr)
        return u"(null)";
    const uint16_t* units = ManagedStringGetChars(string);
    return std::u16string(units, units + string->m_Length);
}

// One expected frame. The texts are compared by content, so the pointers need not be those the
// runtime holds.
struct FrameText {
    const char* method;
    const char* file;
    int32_t line;
};

// Expects the frames innermost first, the raising method at index 0 and its callers after it. A
// failed ASSERT returns from this helper alone; the calling test carries on.
void ExpectFrames(const ManagedException* exception, std::initializer_list<FrameText> expected) {
    ASSERT_EQ(exception->GetScriptFrameCount(), static_cast<int32_t>(expected.size()));
    int32_t index = 0;
    for (const FrameText& frame : expected) {
        const ManagedScriptFrame* actual = exception->GetScriptFrame(index++);
        ASSERT_NE(actual, nullptr);
        EXPECT_STREQ(actual->m_Method->GetName(), frame.method);
        EXPECT_STREQ(actual->m_File, frame.file);
        EXPECT_EQ(actual->m_Line, frame.line);
    }
    // After the loop the index equals the frame count, so this asks for the frame one past the
    // last, which has to be null and not a stale entry.
    EXPECT_EQ(exception->GetScriptFrame(index), nullptr);
}

// Invokes the script's parameterless method of the name with a slot that starts out filled, so a
// slot left alone shows.
ManagedException* InvokeForException(const char* name) {
    const TestFlowClasses& flow = GetTestFlowClasses();
    ManagedObject* script = ManagedHeap::NewObject(flow.script);
    const ManagedMethod* method = flow.script->FindMethod(name, 0, 0);
    ManagedObject* slot = script;
    EXPECT_EQ(method->Invoke(script, nullptr, &slot), nullptr) << name;
    // An exception that unwinds through frames must still pop them; a depth above 0 here would
    // leak frames into the traces of later tests.
    EXPECT_EQ(ManagedScriptFrameStack::GetDepth(), 0) << name;
    EXPECT_TRUE(ManagedException::IsException(slot)) << name;
    // A function that returns a value cannot use ASSERT macros, so a wrong slot is reported above
    // and turned into null, which callers have to check before they read the exception.
    return ManagedException::IsException(slot) ? static_cast<ManagedException*>(slot) : nullptr;
}

TEST(ManagedException, RaisedExceptionReachesTheSlotWithTheFramesItPassed) {
    ManagedException* exception = InvokeForException("CallFail");
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(exception->m_Class, GetCoreClass(kCoreArgumentException));
    EXPECT_EQ(TextOf(exception->m_Message), u"bad argument");
    EXPECT_EQ(exception->m_InnerException, nullptr);
    // CallFail calls Fail directly, yet both frames appear because CallFail pushes the one for
    // Fail by hand.
    ExpectFrames(exception, {{"Fail", "Fail.cs", 7}, {"CallFail", "CallFail.cs", 3}});
}

TEST(ManagedException, NativeExceptionsBecomeSystemException) {
    struct Case {
        const char* method;
        std::u16string message;
        int32_t line;
    };
    const Case cases[] = {
        {"ThrowOutOfRange", u"index 5 past 3", 11},
        {"ThrowInteger", u"A native exception of unknown type was thrown", 12},
        // The e-acute is decoded; 0xFF starts no UTF-8 sequence.
        {"ThrowNonASCII", u"caf\u00E9 \uFFFD!", 13},
    };
    for (const Case& c : cases) {
        ManagedException* exception = InvokeForException(c.method);
        ASSERT_NE(exception, nullptr) << c.method;
        EXPECT_EQ(exception->m_Class, GetCoreClass(kCoreException)) << c.method;
        EXPECT_EQ(TextOf(exception->m_Message), c.message) << c.method;
        // The native throw happens in the invoked method itself, so a single frame is expected,
        // carrying the location registered for that method.
        ExpectFrames(exception, {{c.method, "Native.cs", c.line}});
    }
}

TEST(ManagedException, RaisingNullRaisesNullReferenceException) {
    ManagedException* exception = InvokeForException("RaiseNull");
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(exception->m_Class, GetCoreClass(kCoreNullReferenceException));
    // TextOf would give "(null)" for a missing message, so this tells an empty string object from
    // no string at all.
    EXPECT_EQ(TextOf(exception->m_Message), u"");
}

TEST(ManagedException, ReturningInvocationClearsTheSlotAndLeavesNoHandle) {
    const TestFlowClasses& flow = GetTestFlowClasses();
    ManagedObject* script = ManagedHeap::NewObject(flow.script);
    // Counted relative to a starting value, because other tests and the runtime may hold handles
    // of their own.
    const uint32_t handlesBefore = GetManagedGCHandleTable().GetUsedCount();
    // The carriers of these throws hold handles only while they are in flight.
    InvokeForException("CallFail");
    InvokeForException("RaiseNull");
    EXPECT_EQ(GetManagedGCHandleTable().GetUsedCount(), handlesBefore);

    // Filled on purpose, as in InvokeForException: success has to write null into the slot.
    ManagedObject* slot = script;
    ManagedObject* result = flow.script->FindMethod("Succeed", 0, 0)->Invoke(script, nullptr, &slot);
    EXPECT_EQ(slot, nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*static_cast<int32_t*>(ManagedObjectGetData(result)), 3);
    // Without a slot the exception is dropped, and still nothing propagates.
    EXPECT_EQ(flow.fail->Invoke(script, nullptr, nullptr), nullptr);
}

TEST(ManagedException, ConstructorExceptionReachesTheSlot) {
    const TestFlowClasses& flow = GetTestFlowClasses();
    // NewObject allocates without running a constructor, which lets the test run the failing one
    // separately and watch its slot.
    ManagedObject* object = ManagedHeap::NewObject(flow.failingConstruction);
    ManagedObject* slot = nullptr;
    flow.failingConstruction->RunDefaultConstructor(object, &slot);
    ASSERT_TRUE(ManagedException::IsException(slot));
    auto* exception = static_cast<ManagedException*>(slot);
    EXPECT_EQ(exception->m_Class, GetCoreClass(kCoreNullReferenceException));
    EXPECT_EQ(TextOf(exception->m_Message), u"not built");
    ASSERT_EQ(exception->GetScriptFrameCount(), 1);
    // Just the method name is compared: this constructor is registered without a source location.
    EXPECT_STREQ(exception->GetScriptFrame(0)->m_Method->GetName(), ".ctor");
}

TEST(ManagedException, ManagedConstructorsRecordTheCallersFrames) {
    const TestFlowClasses& flow = GetTestFlowClasses();
    // Stands in for a script caller. The frame takes its method from callFail but its file and
    // line from these arguments, so "Outer.cs" 5 is expected below instead of the registered
    // "CallFail.cs" 3.
    ManagedScriptFrameStack::Scope outer(flow.callFail, "Outer.cs", 5);
    auto* exception =
        static_cast<ManagedException*>(ManagedHeap::NewObject(GetCoreClass(kCoreArgumentException)));
    const uint16_t units[] = {'w', 'h', 'y'};
    ManagedObject* message = ManagedHeap::NewString(units, 3);
    ManagedObject* slot = nullptr;
    // The search stays within the class itself, so a one-parameter constructor inherited from a
    // parent cannot be picked instead.
    GetCoreClass(kCoreArgumentException)
        ->FindMethod(".ctor", 1, kMethodSearchNoParents)
        ->InvokeWithObjects(exception, &message, 1, &slot);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(TextOf(exception->m_Message), u"why");
    // Only the caller's frame is recorded; the exception's own constructor, though it was invoked
    // too, does not show up in the trace.
    ExpectFrames(exception, {{"CallFail", "Outer.cs", 5}});
}

TEST(ManagedException, RefusesClassesThatAreNotExceptions) {
    const TestImageClasses& c = GetTestClasses();
    EXPECT_EQ(ManagedException::New(c.player, nullptr, nullptr), nullptr);
    EXPECT_EQ(ManagedException::New(nullptr, nullptr, nullptr), nullptr);
    // The first lookup names a class that does not exist, the second one that exists but is no
    // exception; both give null.
    EXPECT_EQ(ManagedException::NewFromName(c.scriptImage, "Game", "Missing", nullptr), nullptr);
    EXPECT_EQ(ManagedException::NewFromName(c.scriptImage, "Game", "Player", nullptr), nullptr);
    EXPECT_FALSE(ManagedException::IsException(nullptr));
    EXPECT_FALSE(ManagedException::IsException(ManagedHeap::NewObject(c.player)));

    ManagedImage* corlib = GetCoreClass(kCoreObject)->GetImage();
    ManagedException* inner = ManagedException::NewCore(kCoreIndexOutOfRangeException, "inner");
    ManagedException* found =
        ManagedException::NewFromName(corlib, "System", "MissingMethodException", nullptr);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_Class, GetCoreClass(kCoreMissingMethodException));
    ManagedException* outer = ManagedException::New(GetCoreClass(kCoreException), nullptr, inner);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->m_InnerException, inner);
    // No script frame is on the stack when this exception is built from native code, and it is
    // never raised, so its trace stays empty.
    EXPECT_EQ(outer->GetScriptFrameCount(), 0);
}

} // namespace
} // namespace Orvex
