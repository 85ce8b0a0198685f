#include "Platform/AppFramework/EglContext.h"

#include "Runtime/Testing/ConsoleCapture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace Orvex {
namespace {

std::array<uint8_t, 4> ClearAndReadPixel(float red, float green, float blue) {
    glClearColor(red, green, blue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::array<uint8_t, 4> pixel{};
    glReadPixels(3, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

class EglContextTest : public testing::Test {
protected:
    void TearDown() override {
        EglContext::ClearCurrent();
        EglContext::SetClientVersion3Refused(false);
    }
};

TEST_F(EglContextTest, ContextsOfBothVersionsClearTheirPbuffer) {
    struct Case {
        int version;
        float red, green, blue;
        std::array<uint8_t, 4> expected;
    };
    const Case cases[] = {
        {3, 1.0f, 0.0f, 0.0f, {255, 0, 0, 255}},
        {2, 0.0f, 1.0f, 0.0f, {0, 255, 0, 255}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<EglContext> context = EglContext::CreateOffscreen(c.version, 8, 4);
        ASSERT_NE(context, nullptr) << c.version;
        EXPECT_EQ(context->GetClientMajorVersion(), c.version);
        ASSERT_TRUE(context->MakeCurrent());
        EXPECT_EQ(ClearAndReadPixel(c.red, c.green, c.blue), c.expected) << c.version;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_TRUE(context->SwapBuffers());
    }
}

TEST_F(EglContextTest, RefusedVersion3LeavesVersion2Working) {
    EglContext::SetClientVersion3Refused(true);
    ConsoleCapture console;
    EXPECT_EQ(EglContext::CreateOffscreen(3, 4, 4), nullptr);
    EXPECT_EQ(console.GetText(), "");
    std::unique_ptr<EglContext> context = EglContext::CreateOffscreen(2, 4, 4);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->MakeCurrent());
    EXPECT_EQ(ClearAndReadPixel(0.0f, 0.0f, 1.0f), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    EglContext::SetClientVersion3Refused(false);
    EXPECT_NE(EglContext::CreateOffscreen(3, 4, 4), nullptr);
}

TEST_F(EglContextTest, SharedContextSeesTheOthersTextures) {
    std::unique_ptr<EglContext> first = EglContext::CreateOffscreen(3, 4, 4);
    ASSERT_NE(first, nullptr);
    std::unique_ptr<EglContext> second = EglContext::CreateOffscreen(3, 4, 4, first.get());
    std::unique_ptr<EglContext> apart = EglContext::CreateOffscreen(3, 4, 4);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(apart, nullptr);
    ASSERT_TRUE(first->MakeCurrent());
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glFinish();
    ASSERT_TRUE(second->MakeCurrent());
    EXPECT_TRUE(glIsTexture(texture));
    ASSERT_TRUE(apart->MakeCurrent());
    EXPECT_FALSE(glIsTexture(texture));
}

TEST_F(EglContextTest, RefusesUnknownVersionsAndEmptyPbuffers) {
    ConsoleCapture console;
    EXPECT_EQ(EglContext::CreateOffscreen(1, 4, 4), nullptr);
    EXPECT_EQ(EglContext::CreateOffscreen(4, 4, 4), nullptr);
    EXPECT_EQ(EglContext::CreateOffscreen(3, 0, 4), nullptr);
    EXPECT_EQ(EglContext::CreateOffscreen(3, 4, -1), nullptr);
    EXPECT_NE(console.GetText().find("No OpenGL ES context of major version 4 is made"), std::string::npos);
    EXPECT_NE(console.GetText().find("An EGL pbuffer of 4 by -1 pixels cannot be made"), std::string::npos);
}

} // namespace
} // namespace Orvex
