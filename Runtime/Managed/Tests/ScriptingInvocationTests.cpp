// Runtime/Managed/Tests/ScriptingInvocationTests.cpp
#include "Runtime/Managed/ScriptingInvocation.h"

#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/Tests/ScriptingInvocationTestImage.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Checks how a script method is found, given arguments, called and its outcome reported. A test
// looks up a probe method, wraps it in an invocation record, adds arguments and compares the boxed
// result, the values the probe recorded and the console text. Some records are used for several
// calls, and arguments added to a record accumulate. The last recorded probe call is shared by the
// tests, so those that rely on it set or overwrite it themselves.
ScriptingMethod* ProbeMethod(const char* name) {
    return FindMethod(ClassOf(Classes().probe), name, 0);
}

// A boxed value lies directly behind the object header. Neither null nor the boxed type is
// checked, so the call must have returned an int.
int32_t UnboxInt32(ScriptingObject* boxed) {
    int32_t value = 0;
    std::memcpy(&value, reinterpret_cast<char*>(boxed) + kManagedObjectHeaderSize, sizeof(value));
    return value;
}

std::string ToText(ManagedString* string) {
    std::string text;
    ScriptingStringToUTF8(text, reinterpret_cast<ScriptingString*>(string));
    return text;
}

// Every logged script exception names the file text of an exception without source location.
int CountLoggedExceptions(const std::string& console) {
    int count = 0;
    // The search resumes one character after each hit, so every occurrence is counted and the loop
    // ends at npos.
    for (size_t at = console.find("Line: -1"); at != std::string::npos; at = console.find("Line: -1", at + 1))
        ++count;
    return count;
}

TEST(ScriptingArguments, PassEachKindToTheMethodAsItsParameter) {
    ScriptingObject* object = ScriptingObjectNew(ClassOf(Classes().probe));
    ScriptingInvocation invocation(ProbeMethod("Combine"));
    ScriptingArguments& arguments = invocation.Arguments();
    // The order of the Add calls is the parameter order of Combine: flag, number, scale, text,
    // object.
    arguments.AddBoolean(true);
    arguments.AddInt(-41);
    arguments.AddFloat(2.5f);
    arguments.AddString("h\xC3\xA9llo");
    arguments.AddObject(object);
    ASSERT_TRUE(invocation.Check());
    // Combine answers number + 1, so -41 comes back as -40.
    EXPECT_EQ(UnboxInt32(invocation.InvokeDefault()), -40);
    const ProbeCall& call = LastProbeCall();
    EXPECT_TRUE(call.flag);
    EXPECT_EQ(call.number, -41);
    EXPECT_EQ(call.scale, 2.5f);
    // The text went in as UTF-8 and arrived as a managed string, so it is converted back for the
    // comparison.
    EXPECT_EQ(ToText(call.text), "h\xC3\xA9llo");
    // The same object must arrive, not a copy.
    EXPECT_EQ(reinterpret_cast<ScriptingObject*>(call.object), object);
    const ScriptingArguments::Kind kinds[] = {
        ScriptingArguments::kArgumentBoolean, ScriptingArguments::kArgumentInt,
        ScriptingArguments::kArgumentFloat, ScriptingArguments::kArgumentString,
        ScriptingArguments::kArgumentObject};
    for (int32_t index = 0; index < 5; ++index)
        EXPECT_EQ(arguments.GetKind(index), kinds[index]) << index;
}

TEST(ScriptingArguments, NullTextAndNullObjectPassNullReferences) {
    ScriptingInvocation invocation(ProbeMethod("Combine"));
    invocation.Arguments().AddBoolean(false);
    invocation.Arguments().AddInt(0);
    invocation.Arguments().AddFloat(0.0f);
    invocation.Arguments().AddString(nullptr);
    invocation.Arguments().AddObject(nullptr);
    // Plants a non-null text, so that finding null afterwards proves that the call passed a null
    // reference and did not just leave an old one.
    LastProbeCall().text = reinterpret_cast<ManagedString*>(ScriptingStringNew("stale"));
    EXPECT_EQ(UnboxInt32(invocation.InvokeDefault()), 1);
    EXPECT_EQ(LastProbeCall().text, nullptr);
    EXPECT_EQ(LastProbeCall().object, nullptr);
}

TEST(ScriptingArguments, AnEleventhArgumentIsReportedAndDropped) {
    ConsoleCapture console;
    ScriptingArguments arguments;
    // Adds 0 to 10. The first ten fill the block and the last one is dropped.
    for (int32_t value = 0; value < 11; ++value)
        arguments.AddInt(value);
    EXPECT_EQ(arguments.GetCount(), 10);
    EXPECT_NE(console.GetText().find("at most 10 arguments"), std::string::npos);
    // The last slot still holds the tenth value, 9, so the surplus 10 did not overwrite it.
    EXPECT_EQ(*static_cast<int32_t*>(arguments.InArray()[9]), 9);
}

TEST(ScriptingArguments, ConvertedCallsBoxValuesAndRefuseStructs) {
    ScriptingArguments arguments;
    arguments.AddInt(21);
    ScriptingObject* exception = nullptr;
    // Twice is static, so a null object is fine as the target, and 21 comes back boxed as 42.
    EXPECT_EQ(
        UnboxInt32(ScriptingInvokeMethodWithArgs(ProbeMethod("Twice"), nullptr, arguments, &exception, true)),
        42);
    EXPECT_EQ(exception, nullptr);
    ConsoleCapture console;
    ScriptingArguments structs;
    ProbePointData point{1, 2};
    // A struct is passed as a bare pointer without its class, so the converted call cannot box it
    // and reports it instead.
    structs.AddStruct(&point);
    EXPECT_EQ(ScriptingInvokeMethodWithArgs(ProbeMethod("Twice"), nullptr, structs, &exception, true),
              nullptr);
    EXPECT_NE(console.GetText().find("is a struct"), std::string::npos);
}

TEST(ScriptingInvocation, ThrowingMethodReturnsNullKeepsTheExceptionAndLogsItOnce) {
    ConsoleCapture console;
    ScriptingInvocationNoArgs invocation(ProbeMethod("Throw"));
    invocation.SetLogContext(-2);
    ScriptingObject* exception = nullptr;
    EXPECT_EQ(invocation.Invoke(&exception), nullptr);
    ASSERT_NE(exception, nullptr);
    // The caller's slot and the record hold the same exception object.
    EXPECT_EQ(invocation.GetException(), exception);
    EXPECT_STREQ(ScriptingClassGetName(ScriptingObjectGetClass(exception)), "ArgumentException");
    EXPECT_EQ(CountLoggedExceptions(console.GetText()), 1);
}

TEST(ScriptingInvocation, ClearedLogFlagLogsNothingAndSuccessClearsTheException) {
    ConsoleCapture console;
    ScriptingInvocationNoArgs invocation(ProbeMethod("Throw"));
    // Only the console output is switched off; the exception is still kept in the record.
    invocation.SetLogException(false);
    EXPECT_EQ(invocation.InvokeDefault(), nullptr);
    EXPECT_NE(invocation.GetException(), nullptr);
    EXPECT_EQ(CountLoggedExceptions(console.GetText()), 0);
    ScriptingObject* probe = ScriptingObjectNew(ClassOf(Classes().probe));
    // Writes the field through the native layout, which the managed class was defined with.
    reinterpret_cast<Probe*>(probe)->m_Value = 7;
    ScriptingInvocation getValue(ProbeMethod("GetValue"));
    // GetValue is an instance method, so the record needs a target before the call.
    getValue.SetObject(probe);
    EXPECT_EQ(UnboxInt32(getValue.InvokeDefault()), 7);
    EXPECT_EQ(getValue.GetException(), nullptr);
}

TEST(ScriptingInvocation, ReturningBoolAnswersTheBoxedValueAndFalseAfterAnException) {
    struct Case {
        int32_t number;
        bool expected;
    };
    for (const Case c : {Case{5, true}, Case{-5, false}}) {
        // A new record for each case, because a second AddInt on the same one would make two
        // arguments.
        ScriptingInvocation invocation(ProbeMethod("IsPositive"));
        invocation.Arguments().AddInt(c.number);
        EXPECT_EQ(invocation.InvokeReturningBool(), c.expected) << c.number;
    }
    ScriptingInvocationNoArgs throwing(ProbeMethod("Throw"));
    throwing.SetLogException(false);
    ScriptingObject* exception = nullptr;
    EXPECT_FALSE(throwing.InvokeReturningBool(&exception));
    EXPECT_NE(exception, nullptr);
    // A boxed int is no boolean, whatever its first byte.
    ScriptingInvocation notBoolean(ProbeMethod("Twice"));
    // Twice answers 2, a boxed int with a nonzero first byte, and the result is still false
    // because its class is not boolean.
    notBoolean.Arguments().AddInt(1);
    EXPECT_FALSE(notBoolean.InvokeReturningBool());
}

TEST(ScriptingInvocation, CheckCountsArgumentsAndAdjustingDropsTheSurplus) {
    ScriptingInvocation invocation(ProbeMethod("Twice"));
    // Twice takes one parameter and none has been added yet.
    EXPECT_FALSE(invocation.Check());
    // The checked call refuses the mismatch and answers null without running the method.
    EXPECT_EQ(invocation.InvokeChecked(), nullptr);
    invocation.Arguments().AddInt(4);
    EXPECT_TRUE(invocation.Check());
    invocation.Arguments().AddInt(100);
    EXPECT_FALSE(invocation.Check());
    // Cuts the two arguments down to the one parameter from the end, so 4 stays, 100 goes and the
    // result is 8.
    invocation.AdjustArgumentCount();
    EXPECT_TRUE(invocation.Check());
    EXPECT_EQ(UnboxInt32(invocation.InvokeChecked()), 8);
}

// A block that had to drop an argument never calls, even when the count it kept fits.
TEST(ScriptingInvocation, CheckFailsOnceAnArgumentWasDropped) {
    ConsoleCapture console;
    ScriptingInvocation full(ProbeMethod("SumTen"));
    for (int32_t value = 1; value <= 10; ++value)
        full.Arguments().AddInt(value);
    EXPECT_TRUE(full.Check());
    // 1 + 2 + ... + 10 = 55, so all ten slots arrived.
    EXPECT_EQ(UnboxInt32(full.InvokeChecked()), 55);
    full.Arguments().AddInt(11);
    // The count still equals the ten parameters, so the count alone could not explain why the
    // check below fails: the record remembers the drop.
    EXPECT_EQ(full.Arguments().GetCount(), 10);
    EXPECT_FALSE(full.Check());
    EXPECT_EQ(full.InvokeChecked(), nullptr);
}

// The parameter count is taken once, from the method the record was built with.
TEST(ScriptingInvocation, EveryConstructionFormCountsTheParametersOfItsMethod) {
    ScriptingInvocation byMethod(ProbeMethod("Twice"));
    // Twice is declared on Probe, so finding it through ProbeDerived shows that the search goes on
    // to the base.
    ScriptingInvocation byName("ScriptTest", "Game", "ProbeDerived", "Twice");
    ScriptingInvocation byClass(ClassOf(Classes().probe), "Twice");
    for (ScriptingInvocation* invocation : {&byMethod, &byName, &byClass}) {
        // Fails for lack of an argument, which proves that the parameter count is known in this
        // form of construction too.
        EXPECT_FALSE(invocation->Check());
        invocation->Arguments().AddInt(21);
        ASSERT_TRUE(invocation->Check());
        EXPECT_EQ(UnboxInt32(invocation->InvokeChecked()), 42);
    }
    ConsoleCapture console;
    ScriptingInvocationNoArgs withoutArguments("ScriptTest", "Game", "ProbeDerived", "Twice");
    EXPECT_EQ(withoutArguments.InvokeDefault(), nullptr);
    // The message names Probe, the declaring class, although the record was built with
    // ProbeDerived.
    EXPECT_NE(console.GetText().find("Probe.Twice takes 1 arguments but was called with 0"),
              std::string::npos);
    ScriptingInvocation missing("ScriptTest", "Game", "NoSuchClass", "Twice");
    // Without a class there is no method, and a record without a method never passes the check.
    EXPECT_FALSE(missing.Check());
}

TEST(ScriptingInvocation, TooFewArgumentsAreReportedAndNothingIsCalled) {
    ConsoleCapture console;
    // A marker that Combine would overwrite, so finding 99 afterwards shows that the method did
    // not run.
    LastProbeCall().number = 99;
    ScriptingInvocation invocation(ProbeMethod("Combine"));
    invocation.Arguments().AddBoolean(true);
    EXPECT_EQ(invocation.InvokeDefault(), nullptr);
    EXPECT_EQ(LastProbeCall().number, 99);
    EXPECT_NE(console.GetText().find("Probe.Combine takes 5 arguments but was called with 1"),
              std::string::npos);
    // A record without a method calls nothing, reports nothing and still clears the slot.
    ScriptingInvocationNoArgs nothing;
    // The console already holds the report from above, so silence is measured as unchanged length.
    const size_t reported = console.GetText().size();
    // Any non-null value will do: it is never dereferenced and only shows that Invoke resets the
    // slot.
    ScriptingObject* exception = reinterpret_cast<ScriptingObject*>(&console);
    EXPECT_EQ(nothing.Invoke(&exception), nullptr);
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(console.GetText().size(), reported);
}

TEST(ScriptingInvocation, InlineValueDataIsTargetedWithOrWithoutItsHeader) {
    ScriptingMethod* sum = FindMethod(ClassOf(Classes().point), "Sum", 0);
    ProbePointData inlineData{3, 4};
    ScriptingInvocationNoArgs invocation(sum);
    // False says that the pointer leads to the bare fields, with no object header in front.
    invocation.SetStructData(&inlineData, false);
    EXPECT_EQ(UnboxInt32(invocation.InvokeDefault()), 7);
    ProbePoint boxed{};
    boxed.m_Data = {10, 20};
    // True says that the pointer leads to a full object whose fields follow its header. The same
    // record is simply aimed at new data.
    invocation.SetStructData(&boxed, true);
    EXPECT_EQ(UnboxInt32(invocation.InvokeDefault()), 30);
}

TEST(ScriptingMethodLookup, OptionsSelectAmongTheClassAndItsBases) {
    ScriptingClass* derived = ClassOf(Classes().probeDerived);
    struct Case {
        const char* name;
        int32_t options;
        ScriptingClass* declaringClass;
        int32_t paramCount;
    };
    // The cases show the meaning of the bits: 1 leaves out static methods, 4 accepts only methods
    // without parameters, and 8 stays on the given class. With 0 the nearest GetValue wins, the
    // derived one with one parameter; 4 passes over it to the base's; 4 | 8 finds none, since the
    // derived class declares only the other. The last case shows that names are case sensitive.
    const Case cases[] = {
        {"GetValue", 0, derived, 1},
        {"GetValue", 4, ClassOf(Classes().probe), 0},
        {"GetValue", 4 | 8, nullptr, 0},
        {"Twice", 1, nullptr, 0},
        {"Twice", 0, ClassOf(Classes().probe), 1},
        {"Twice", 8, nullptr, 0},
        {"getvalue", 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        ScriptingMethod* method = FindMethod(derived, c.name, c.options);
        // A null declaring class marks a lookup that must fail. Moving on here keeps the null
        // method away from the getters below.
        if (c.declaringClass == nullptr) {
            EXPECT_EQ(method, nullptr) << c.name << " " << c.options;
            continue;
        }
        ASSERT_NE(method, nullptr) << c.name << " " << c.options;
        EXPECT_EQ(ScriptingMethodGetClass(method), c.declaringClass) << c.name << " " << c.options;
        EXPECT_EQ(ScriptingMethodGetParamCount(method), c.paramCount) << c.name << " " << c.options;
    }
    // A null class gives no method instead of a failure.
    EXPECT_EQ(FindMethod(nullptr, "GetValue", 0), nullptr);
}

TEST(ScriptingMethodLookup, CollectionListsTheClassThenEachBaseInDeclarationOrder) {
    struct Case {
        int32_t options;
        std::vector<std::string> expected;
    };
    // Bit 2 keeps only static methods, so together with 4 just Probe.Throw remains. Methods of the
    // core Object come last because it is the root of the chain, and its constructor ".ctor" gives
    // the double dot in the expected text.
    const Case cases[] = {
        {0, {"ProbeDerived.GetValue", "Probe.GetValue", "Probe.Combine", "Probe.IsPositive", "Probe.Twice",
             "Probe.SumTen", "Probe.Throw", "Object..ctor", "Object.Finalize"}},
        // The derived GetValue is static.
        {1, {"Probe.GetValue", "Object..ctor", "Object.Finalize"}},
        {2 | 4, {"Probe.Throw"}},
        {8, {"ProbeDerived.GetValue"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (ScriptingMethod* method : CollectMethods(ClassOf(Classes().probeDerived), c.options))
            names.push_back(std::string(ScriptingClassGetName(ScriptingMethodGetClass(method))) + "." +
                            ScriptingMethodGetName(method));
        // Compares the whole list, so a change in order fails as well as a missing or extra
        // method.
        EXPECT_EQ(names, c.expected) << c.options;
    }
}

TEST(ScriptingMethodLookup, NamedClassConstructionFindsTheMethodOrNothing) {
    ScriptingInvocationNoArgs found("ScriptTest", "Game", "ProbeDerived", "Twice");
    // An inherited method is the very same handle whether it is reached through the derived class
    // or through Probe.
    EXPECT_EQ(found.GetMethod(), ProbeMethod("Twice"));
    ScriptingInvocationNoArgs missing("ScriptTest", "Game", "NoSuchClass", "Twice");
    EXPECT_EQ(missing.GetMethod(), nullptr);
    ScriptingInvocationNoArgs byClass(ClassOf(Classes().probe), "Throw");
    EXPECT_EQ(byClass.GetMethod(), ProbeMethod("Throw"));
}

} // namespace
} // namespace Orvex
