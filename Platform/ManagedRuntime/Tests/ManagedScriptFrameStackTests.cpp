// Platform/ManagedRuntime/Tests/ManagedScriptFrameStackTests.cpp
#include "Platform/ManagedRuntime/ManagedScriptFrameStack.h"

#include "Platform/ManagedRuntime/Tests/ManagedFlowTestImage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Orvex {
namespace {

// Checks the stack of script frames that Scope objects push when built and take off when they end.
// Frames are read by index, with 0 the innermost, and each is compared with an expected method,
// file and line. The first test ends its scopes in the usual reverse order; the second ends an
// outer one early, to see which frames leave with it.
struct ExpectedFrame {
    const ManagedMethod* method;
    const char* file;
    int32_t line;
};

void ExpectFrame(const ManagedScriptFrame& actual, const ExpectedFrame& expected) {
    EXPECT_EQ(actual.m_Method, expected.method);
    // Building a std::string from a null pointer is undefined, so a missing file is compared as a
    // fixed word on both sides.
    EXPECT_EQ(std::string(actual.m_File != nullptr ? actual.m_File : "(none)"),
              std::string(expected.file != nullptr ? expected.file : "(none)"));
    EXPECT_EQ(actual.m_Line, expected.line);
}

TEST(ManagedScriptFrameStack, NestedScopesReadInnermostFirstAndANullMethodPushesNothing) {
    const TestFlowClasses& flow = GetTestFlowClasses();
    // The depths and indexes below count from an empty stack.
    ASSERT_EQ(ManagedScriptFrameStack::GetDepth(), 0);
    {
        ManagedScriptFrameStack::Scope outer(flow.callFail, "Outer.cs", 1);
        ManagedScriptFrameStack::Scope none(nullptr, "None.cs", 2);
        ManagedScriptFrameStack::Scope middle(flow.fail, "Middle.cs", 3);
        ManagedScriptFrameStack::Scope inner(flow.record, nullptr, 0);
        const ExpectedFrame expected[] = {
            {flow.record, nullptr, 0},
            {flow.fail, "Middle.cs", 3},
            {flow.callFail, "Outer.cs", 1},
        };
        // Four scopes are open but the depth is 3, since the one with a null method added no
        // frame.
        ASSERT_EQ(ManagedScriptFrameStack::GetDepth(), 3);
        for (int32_t index = 0; index < 3; ++index) {
            SCOPED_TRACE(index);
            ExpectFrame(ManagedScriptFrameStack::GetFrame(index), expected[index]);
        }
        ManagedScriptFrame copied[2] = {};
        // Skips the innermost frame and copies the two after it, so copied[0] matches index 1.
        ManagedScriptFrameStack::CopyFrames(1, 2, copied);
        ExpectFrame(copied[0], expected[1]);
        ExpectFrame(copied[1], expected[2]);
    }
    EXPECT_EQ(ManagedScriptFrameStack::GetDepth(), 0);
}

// A scope held across a co_yield ends out of order; the stack must never lead to a frame that ended.
TEST(ManagedScriptFrameStack, AScopeEndingBeforeTheOnesInsideItTakesThemOff) {
    const TestFlowClasses& flow = GetTestFlowClasses();
    ManagedScriptFrameStack::Scope outer(flow.callFail, "Outer.cs", 1);
    // Optionals let the test end these scopes in an order of its choosing; plain locals would
    // always end in reverse.
    std::optional<ManagedScriptFrameStack::Scope> held;
    std::optional<ManagedScriptFrameStack::Scope> inner;
    held.emplace(flow.fail, "Held.cs", 2);
    inner.emplace(flow.record, "Inner.cs", 3);

    // Takes off its own frame and the one above it, so the depth goes from 3 straight to 1.
    held.reset();
    ASSERT_EQ(ManagedScriptFrameStack::GetDepth(), 1);
    ExpectFrame(ManagedScriptFrameStack::GetFrame(0), {flow.callFail, "Outer.cs", 1});
    {
        ManagedScriptFrameStack::Scope later(flow.fail, "Later.cs", 4);
        // Already off the stack, the inner scope's end leaves the frames pushed since alone.
        inner.reset();
        ASSERT_EQ(ManagedScriptFrameStack::GetDepth(), 2);
        ExpectFrame(ManagedScriptFrameStack::GetFrame(0), {flow.fail, "Later.cs", 4});
        ExpectFrame(ManagedScriptFrameStack::GetFrame(1), {flow.callFail, "Outer.cs", 1});
    }
    EXPECT_EQ(ManagedScriptFrameStack::GetDepth(), 1);
}

} // namespace
} // namespace Orvex
