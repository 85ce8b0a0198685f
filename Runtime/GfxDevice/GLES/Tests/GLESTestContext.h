// Runtime/GfxDevice/GLES/Tests/GLESTestContext.h
#pragma once
// One ES 2 and one ES 3 context for the whole test binary, each made on first use and made
// current by the tests that use it; each case meets them in GL's initial state, whatever an earlier
// case left.
#include "Runtime/GfxDevice/GLES/GLESCaps.h"

#include <gtest/gtest.h>

namespace Orvex {

class EglContext;

EglContext* GetGLESTestContext();
EglContext* GetGLES3TestContext();

// Each case starts from the driver caps no device has filled: a device an earlier case made leaves
// its own (uniform blocks, a 3.0 device's buffers).
class GLESTestContextTest : public testing::Test {
protected:
    void SetUp() override {
        GetGLESCaps() = GLESCaps();
        ASSERT_NE(GetGLESTestContext(), nullptr);
    }
};

class GLES3TestContextTest : public testing::Test {
protected:
    void SetUp() override {
        GetGLESCaps() = GLESCaps();
        ASSERT_NE(GetGLES3TestContext(), nullptr);
    }
};

} // namespace Orvex
