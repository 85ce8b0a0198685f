// Runtime/GfxDevice/GLES/Tests/GLESTestContext.h
#pragma once
// One ES 2 context for the whole test binary, made on first use and current for every test.
#include <gtest/gtest.h>

namespace Orvex {

class EglContext;

EglContext* GetGLESTestContext();

class GLESTestContextTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(GetGLESTestContext(), nullptr); }
};

} // namespace Orvex
