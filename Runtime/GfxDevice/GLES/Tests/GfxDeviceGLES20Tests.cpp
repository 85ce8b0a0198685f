#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GLES/DynamicGLES2VBO.h"
#include "Runtime/GfxDevice/GLES/GLES2VBO.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/RenderSurfaceBase.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESCallCounter.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxImageServices.h"
#include "Runtime/GfxDevice/GpuProgramFactory.h"
#include "Runtime/GfxDevice/GpuProgramOutput.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// GL leaves the output untouched when it rejects a name, so -1 comes back then and cannot be
// mistaken for 0 or GL_FALSE.
GLint GetInteger(GLenum name) {
    GLint value = -1;
    GL().getIntegerv(name, &value);
    return value;
}

// Every glEnable and glDisable while it lives, as (capability, enabled) pairs.
class CapabilityLog {
public:
    // Saves the current entries and puts recording ones in front that still forward to GL, so
    // behaviour is unchanged while logging. One log may live at a time: a second would save the
    // first one's recorder as the real entry, and the recorder would then call itself without end.
    CapabilityLog() {
        Calls().clear();
        s_Enable = GL().enable;
        s_Disable = GL().disable;
        // The entry is a plain function pointer, so the lambda cannot capture anything. That is
        // why the log and the saved entries are static.
        GL().enable = [](GLenum capability) {
            Calls().push_back({capability, true});
            s_Enable(capability);
        };
        GL().disable = [](GLenum capability) {
            Calls().push_back({capability, false});
            s_Disable(capability);
        };
    }
    // A copy would restore the entries a second time, possibly after a later log had installed its
    // own.
    CapabilityLog(const CapabilityLog&) = delete;
    CapabilityLog& operator=(const CapabilityLog&) = delete;
    ~CapabilityLog() {
        GL().enable = s_Enable;
        GL().disable = s_Disable;
    }
    struct Call {
        GLenum capability;
        bool enabled;
        // Lets a test compare the whole log with an expected vector, which checks the order and
        // the absence of extra calls as well as the values.
        bool operator==(const Call&) const = default;
    };
    // The vector outlives the log object and is emptied by the next constructor. A test may also
    // clear it midway to look at one step alone.
    static std::vector<Call>& Calls() {
        static std::vector<Call> calls;
        return calls;
    }

private:
    // The real entries, valid from the constructor on; the recorders forward through them and the
    // destructor writes them back.
    static inline PFNGLENABLEPROC s_Enable = nullptr;
    static inline PFNGLDISABLEPROC s_Disable = nullptr;
};

// GL calls a state setter might make, counted together.
struct StateCalls {
    // Each counter is tied to one entry by its member pointer. Because of the CapabilityLog
    // member, two StateCalls must not overlap, which is why several tests close one in its own
    // block before making the next.
    GLESCallCounter<&GLESEntryPoints::blendFuncSeparate> blendFunc;
    GLESCallCounter<&GLESEntryPoints::blendEquationSeparate> blendEquation;
    GLESCallCounter<&GLESEntryPoints::colorMask> colorMask;
    GLESCallCounter<&GLESEntryPoints::depthFunc> depthFunc;
    GLESCallCounter<&GLESEntryPoints::depthMask> depthMask;
    GLESCallCounter<&GLESEntryPoints::stencilFuncSeparate> stencilFunc;
    GLESCallCounter<&GLESEntryPoints::stencilMask> stencilMask;
    GLESCallCounter<&GLESEntryPoints::polygonOffset> polygonOffset;
    GLESCallCounter<&GLESEntryPoints::cullFace> cullFace;
    GLESCallCounter<&GLESEntryPoints::frontFace> frontFace;
    CapabilityLog capabilities;

    // Adds enables and disables to the counted entries, so a total of 0 means that none of these
    // setters and no capability switch reached GL. GL queries made by the test itself do not add
    // to it.
    int Total() const {
        return blendFunc.Count() + blendEquation.Count() + colorMask.Count() + depthFunc.Count() +
               depthMask.Count() + stencilFunc.Count() + stencilMask.Count() + polygonOffset.Count() +
               cullFace.Count() + frontFace.Count() + static_cast<int>(CapabilityLog::Calls().size());
    }
};

class GfxDeviceGLES20Test : public GLESTestContextTest {
protected:
    // Gives every test a fresh device, created while framebuffer 0 is bound. The assertions are
    // fatal, so a test body does not run with a null device.
    void SetUp() override {
        GLESTestContextTest::SetUp();
        GL().bindFramebuffer(GL_FRAMEBUFFER, 0);
        m_Device = CreateGfxDeviceGLES(2, GLESDeviceContextHooks());
        ASSERT_NE(m_Device, nullptr);
        m_Device20 = dynamic_cast<GfxDeviceGLES20*>(m_Device.get());
        ASSERT_NE(m_Device20, nullptr);
    }

    // Owns the device; resetting it leaves m_Device20 dangling.
    std::unique_ptr<GfxDeviceGLES> m_Device;
    // The same object as m_Device under its concrete type, for calls such as
    // ApplyPendingRenderTarget and IsTargetBound. It owns nothing.
    GfxDeviceGLES20* m_Device20 = nullptr;
};

// Makes a second device while the fixture's own is alive, so the state block check also shows that
// the newest device becomes the current one. GL itself starts with depth writes on and a
// counter-clockwise front face, so the values expected here must have been set by the device.
TEST_F(GfxDeviceGLES20Test, StartsWithDepthOffAndTheClockwiseFrontFace) {
    ConsoleCapture console;
    auto device = CreateGfxDeviceGLES(1, GLESDeviceContextHooks());
    ASSERT_NE(device, nullptr);
    EXPECT_NE(console.GetText().find("Creating OpenGLES2.0 graphics device\n"), std::string::npos);
    EXPECT_EQ(device->GetRenderer(), 8);
    EXPECT_TRUE(device->UsesOpenGLTextureCoords());
    EXPECT_EQ(GetGLESCaps().maxVertexAttribs, GetInteger(GL_MAX_VERTEX_ATTRIBS));
    EXPECT_EQ(GetGfxDeviceCaps().shaderLevel, 30);
    EXPECT_EQ(GL().isEnabled(GL_DEPTH_TEST), GL_FALSE);
    EXPECT_EQ(GetInteger(GL_DEPTH_WRITEMASK), GL_FALSE);
    EXPECT_EQ(GetInteger(GL_FRONT_FACE), GL_CW);
    // States are shared by description: creating one with equal fields returns the existing
    // object. Comparing pointers is therefore enough to tell which state the device holds, and
    // other tests rely on the same rule.
    EXPECT_EQ(device->GetDepthState(), device->CreateDepthState(DepthState{false, kFuncDisabled}));
    EXPECT_EQ(device->GetFogParams().mode, -1);
    EXPECT_EQ(GetCurrentGLES2StateBlock(), &static_cast<GfxDeviceGLES20*>(device.get())->GetStateBlock());
}

// Each case builds a framebuffer with a different depth attachment and has the device query it
// while it is bound. No attachment gives code 0, 16 bits give 1 and 24 bits give 2.
TEST_F(GfxDeviceGLES20Test, BackBufferDepthFormatFollowsTheDepthBits) {
    struct Case {
        GLenum depthFormat;
        int32_t code;
    };
    // A format of 0 stands for a framebuffer without a depth attachment.
    const Case cases[] = {{0, 0}, {GL_DEPTH_COMPONENT16, 1}, {GL_DEPTH24_STENCIL8, 2}};
    for (const Case& c : cases) {
        GLESTestScreenBuffers buffers = CreateScreenBuffers(8, 8);
        GLuint depth = 0;
        GL().bindFramebuffer(GL_FRAMEBUFFER, buffers.framebuffer);
        if (c.depthFormat != 0) {
            GL().genRenderbuffers(1, &depth);
            GL().bindRenderbuffer(GL_RENDERBUFFER, depth);
            GL().renderbufferStorage(GL_RENDERBUFFER, c.depthFormat, 8, 8);
            GL().framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        }
        m_Device20->QueryBackBufferDepthFormat();
        EXPECT_EQ(m_Device20->GetBackBufferDepthFormat(), c.code) << c.depthFormat;
        GL().bindFramebuffer(GL_FRAMEBUFFER, 0);
        GL().deleteFramebuffers(1, &buffers.framebuffer);
        GL().deleteRenderbuffers(1, &buffers.renderbuffer);
        // In the first case the name is still 0, which GL ignores on deletion, so no branch is
        // needed.
        GL().deleteRenderbuffers(1, &depth);
    }
}

// Covers two levels of skipping. The same state with the same reference does nothing at all, while
// a changed reference walks through the state again and finds each GL value already in place.
// Factor 5 becomes GL_SRC_ALPHA and factor 10 becomes GL_ONE_MINUS_SRC_ALPHA.
TEST_F(GfxDeviceGLES20Test, ReSettingABlendStateMakesNoGLCallUntilTheStateIsInvalidated) {
    BlendState description;
    description.srcColor = 5;
    description.dstColor = 10;
    const BlendState* alphaBlend = m_Device->CreateBlendState(description);
    EXPECT_EQ(m_Device->CreateBlendState(description), alphaBlend);
    m_Device->SetBlendState(alphaBlend, 0.5f);
    EXPECT_EQ(GL().isEnabled(GL_BLEND), GL_TRUE);
    EXPECT_EQ(GetInteger(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(GetInteger(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
    {
        StateCalls calls;
        m_Device->SetBlendState(alphaBlend, 0.5f);
        EXPECT_EQ(calls.Total(), 0);
        // A new reference re-runs the sequence, whose GL calls the caches then skip.
        m_Device->SetBlendState(alphaBlend, 0.25f);
        EXPECT_EQ(calls.Total(), 0);
    }
    // Makes the device forget what it believes GL holds. GL's real values have not changed, yet
    // the next set must send them all again, because after a context change the cached values
    // would be wrong.
    m_Device->InvalidateState();
    // Created after the invalidation, so the counts cover the set below and nothing before it.
    StateCalls calls;
    m_Device->SetBlendState(alphaBlend, 0.25f);
    EXPECT_EQ(calls.blendFunc.Count(), 1);
    EXPECT_EQ(calls.blendEquation.Count(), 1);
    EXPECT_EQ(calls.colorMask.Count(), 1);
    EXPECT_EQ(CapabilityLog::Calls(), (std::vector<CapabilityLog::Call>{{GL_BLEND, true}}));
}

// Compares two answers from the shell's hook. When it reports a usable but recreated context, the
// cached state is dropped and the blend function is sent again; when it reports the context as
// unusable, the cache stays and the repeated set sends nothing.
TEST_F(GfxDeviceGLES20Test, RecoveringTheContextInvalidatesTheState) {
    struct Shell {
        // Returns whether the context can be used and tells through the pointer that it was made
        // anew, which is what calls for the invalidation.
        static bool Usable(bool* recreated) {
            *recreated = true;
            return true;
        }
        static bool Lost(bool*) { return false; }
    };
    BlendState description;
    description.srcColor = 5;
    for (auto check : {&Shell::Usable, &Shell::Lost}) {
        // The hooks are handed over at creation, so each answer needs a device of its own, and the
        // state set on it comes from that same device.
        GLESDeviceContextHooks hooks;
        hooks.handleInvalidState = check;
        auto device = CreateGfxDeviceGLES(2, hooks);
        const BlendState* own = device->CreateBlendState(description);
        device->SetBlendState(own, 0.0f);
        const bool usable = check == &Shell::Usable;
        EXPECT_EQ(device->HandleInvalidState(), usable);
        // Starts counting after the recovery, so the first set above and the recovery itself are
        // left out.
        GLESCallCounter<&GLESEntryPoints::blendFuncSeparate> blendFunc;
        device->SetBlendState(own, 0.0f);
        EXPECT_EQ(blendFunc.Count(), usable ? 1 : 0);
    }
}

// With factors one and zero the destination contributes nothing, so blending can be off even
// though both operations were changed. The first state turns blending on, so that the final
// GL_FALSE comes from the second set and not from the starting state.
TEST_F(GfxDeviceGLES20Test, OneZeroFactorsTurnBlendingOffWhateverTheOperation) {
    BlendState blended;
    blended.srcColor = 5;
    m_Device->SetBlendState(m_Device->CreateBlendState(blended), 0.0f);
    BlendState opaque;
    opaque.colorOp = 1;
    opaque.alphaOp = 2;
    m_Device->SetBlendState(m_Device->CreateBlendState(opaque), 0.0f);
    EXPECT_EQ(GL().isEnabled(GL_BLEND), GL_FALSE);
}

// Sets a subtracting state and then a maximum one, with the extension reported absent and then
// present. Without it the equation is left as it was, so GL_FUNC_SUBTRACT from the first set
// remains; with it the second set changes the equation to GL_MAX_EXT.
TEST_F(GfxDeviceGLES20Test, MinAndMaxNeedTheBlendMinMaxExtension) {
    GfxDeviceCaps& caps = GetGfxDeviceCaps();
    const bool hadMinMax = caps.hasBlendMinMax;
    BlendState subtract;
    subtract.srcColor = 5;
    subtract.colorOp = 1;
    BlendState maximum = subtract;
    maximum.colorOp = 4;
    for (bool hasMinMax : {false, true}) {
        caps.hasBlendMinMax = hasMinMax;
        // The previous pass left its values in the caches; dropping them makes both sets below
        // start from unknown state.
        m_Device->InvalidateState();
        m_Device->SetBlendState(m_Device->CreateBlendState(subtract), 0.0f);
        m_Device->SetBlendState(m_Device->CreateBlendState(maximum), 0.0f);
        EXPECT_EQ(GetInteger(GL_BLEND_EQUATION_RGB), hasMinMax ? GL_MAX_EXT : GL_FUNC_SUBTRACT) << hasMinMax;
    }
    // The caps are shared with later tests. EXPECT does not leave the function on failure, so this
    // line is reached either way.
    caps.hasBlendMinMax = hadMinMax;
}

// Source factors 11 and 40 are both beyond the factor table, where the lookup falls back to
// GL_ONE, and operation 9 falls back to GL_FUNC_ADD. State objects are still matched on the raw
// description, so 11 and 40 make two objects although their colour factors end up the same in GL.
TEST_F(GfxDeviceGLES20Test, OutOfRangeBlendValuesMapToTheNeutralEntryAndKeepTheirOwnObject) {
    BlendState first;
    first.srcColor = 11;
    first.dstColor = 0;
    first.srcAlpha = 5;
    first.colorOp = 9;
    BlendState second = first;
    second.srcColor = 40;
    const BlendState* firstState = m_Device->CreateBlendState(first);
    EXPECT_NE(m_Device->CreateBlendState(second), firstState);
    m_Device->SetBlendState(firstState, 0.0f);
    EXPECT_EQ(GetInteger(GL_BLEND_SRC_RGB), GL_ONE);
    // The alpha factor is looked up on its own: 5 is in range and keeps its meaning beside an
    // out-of-range colour factor.
    EXPECT_EQ(GetInteger(GL_BLEND_SRC_ALPHA), GL_SRC_ALPHA);
    EXPECT_EQ(GetInteger(GL_BLEND_EQUATION_RGB), GL_FUNC_ADD);
}

// With both caps set, a greater-than test against 0.005 is treated as no alpha test: no function
// is sent and the capability is switched off. The same state object with reference 0.5 does send
// GL_GREATER and enables it, so the decision is made when the state is set and depends on the
// reference.
TEST_F(GfxDeviceGLES20Test, TinyGreaterAlphaTestIsDroppedWithTheQCOMExtension) {
    GLESCaps& caps = GetGLESCaps();
    const GLESCaps saved = caps;
    caps.hasAlphaTestQCOM = true;
    caps.dropTinyGreaterAlphaTest = true;
    // Replaces the extension's entry with a recorder that does not forward. Its storage is static
    // because the entry is a plain function pointer.
    struct AlphaCalls {
        static std::vector<std::pair<GLenum, float>>& Calls() {
            static std::vector<std::pair<GLenum, float>> calls;
            return calls;
        }
        static void Record(GLenum function, GLclampf reference) { Calls().push_back({function, reference}); }
    };
    // The static list survives the test body, so a repeated run in the same process would
    // otherwise start with old entries.
    AlphaCalls::Calls().clear();
    GL().ext.alphaFunc = &AlphaCalls::Record;
    BlendState greater;
    greater.alphaTest = kFuncGreater;
    const BlendState* state = m_Device->CreateBlendState(greater);
    {
        CapabilityLog log;
        m_Device->SetBlendState(state, 0.005f);
        EXPECT_TRUE(AlphaCalls::Calls().empty());
        const std::vector<CapabilityLog::Call> off = {{GL_BLEND, false}, {0x0BC0, false}};
        EXPECT_EQ(CapabilityLog::Calls(), off);
        // Empties the log so that the next comparison holds the second set's calls alone. GL_BLEND
        // is then missing from it, since blending is already known to be off.
        CapabilityLog::Calls().clear();
        m_Device->SetBlendState(state, 0.5f);
        ASSERT_EQ(AlphaCalls::Calls().size(), 1u);
        EXPECT_EQ(AlphaCalls::Calls()[0], (std::pair<GLenum, float>{GL_GREATER, 0.5f}));
        EXPECT_EQ(CapabilityLog::Calls(), (std::vector<CapabilityLog::Call>{{0x0BC0, true}}));
    }
    GL().ext.alphaFunc = nullptr;
    caps = saved;
    // Mesa has no alpha test: its capability is an invalid enum there.
    while (GetGLError() != GL_NO_ERROR) {
    }
}

// The two LEqual states differ only in depth writing, so moving from one to the other must cost
// exactly one depthMask call, with no depth function or enable sent again. A disabled comparison
// then switches the depth test off.
TEST_F(GfxDeviceGLES20Test, DepthStatesIssueOnlyWhatChanged) {
    const DepthState* writing = m_Device->CreateDepthState(DepthState{true, kFuncLEqual});
    const DepthState* notWriting = m_Device->CreateDepthState(DepthState{false, kFuncLEqual});
    m_Device->SetDepthState(writing);
    EXPECT_EQ(GL().isEnabled(GL_DEPTH_TEST), GL_TRUE);
    EXPECT_EQ(GetInteger(GL_DEPTH_FUNC), GL_LEQUAL);
    StateCalls calls;
    m_Device->SetDepthState(notWriting);
    EXPECT_EQ(calls.depthMask.Count(), 1);
    EXPECT_EQ(calls.Total(), 1);
    m_Device->SetDepthState(m_Device->CreateDepthState(DepthState{false, kFuncDisabled}));
    EXPECT_EQ(GL().isEnabled(GL_DEPTH_TEST), GL_FALSE);
}

// Gives the two faces different settings so that a mixed-up face would show. In the operation
// table 2 is GL_REPLACE and 5 is GL_INVERT.
TEST_F(GfxDeviceGLES20Test, StencilStatesSetBothFacesAndSkipRepeats) {
    StencilState description;
    description.enabled = true;
    description.readMask = 0x0F;
    description.writeMask = 0xF0;
    description.frontCompare = kFuncEqual;
    description.frontPass = 2;
    description.backCompare = kFuncNotEqual;
    description.backFail = 5;
    description.backDepthFail = 12;
    const StencilState* state = m_Device->CreateStencilState(description);
    // Captures the message logged for the out-of-range operation below.
    ConsoleCapture console;
    m_Device->SetStencilState(state, 3);
    EXPECT_EQ(GL().isEnabled(GL_STENCIL_TEST), GL_TRUE);
    EXPECT_EQ(GetInteger(GL_STENCIL_FUNC), GL_EQUAL);
    EXPECT_EQ(GetInteger(GL_STENCIL_VALUE_MASK), 0x0F);
    EXPECT_EQ(GetInteger(GL_STENCIL_WRITEMASK), 0xF0);
    EXPECT_EQ(GetInteger(GL_STENCIL_PASS_DEPTH_PASS), GL_REPLACE);
    // Back-face values can differ from the front only where the context has two-sided stencil, so
    // they are checked just there.
    if (GetGLESCaps().hasTwoSidedStencil) {
        EXPECT_EQ(GetInteger(GL_STENCIL_BACK_FUNC), GL_NOTEQUAL);
        EXPECT_EQ(GetInteger(GL_STENCIL_BACK_FAIL), GL_INVERT);
        // Operation 12 is outside the table: kept, logged.
        EXPECT_EQ(GetInteger(GL_STENCIL_BACK_PASS_DEPTH_FAIL), GL_KEEP);
    }
    StateCalls calls;
    m_Device->SetStencilState(state, 3);
    EXPECT_EQ(calls.Total(), 0);
    // A null state is accepted and makes none of the counted GL calls.
    m_Device->SetStencilState(nullptr, 3);
    EXPECT_EQ(calls.Total(), 0);
}

// On a new device the first set sends everything, even a zero polygon offset, because nothing is
// cached yet. Cull mode 1 gives GL_FRONT and mode 0 disables culling.
TEST_F(GfxDeviceGLES20Test, RasterStatesCullAndOffsetOnlyOnChange) {
    RasterState description;
    description.cullMode = 1;
    description.depthBias = 0.0f;
    description.slopeScaledDepthBias = 0.0f;
    const RasterState* state = m_Device->CreateRasterState(description);
    {
        StateCalls calls;
        m_Device->SetRasterState(state);
        EXPECT_EQ(calls.polygonOffset.Count(), 1);
        EXPECT_EQ(CapabilityLog::Calls(),
                  (std::vector<CapabilityLog::Call>{{GL_CULL_FACE, true}, {GL_POLYGON_OFFSET_FILL, false}}));
        EXPECT_EQ(GetInteger(GL_CULL_FACE_MODE), GL_FRONT);
        // The first set has already made calls, so the repeat is measured against this total and
        // not against 0.
        const int before = calls.Total();
        m_Device->SetRasterState(state);
        EXPECT_EQ(calls.Total(), before);
    }
    // The description can be changed and reused for a second state; the new values make a
    // different object.
    description.depthBias = 2.0f;
    description.slopeScaledDepthBias = 1.5f;
    description.cullMode = 0;
    m_Device->SetRasterState(m_Device->CreateRasterState(description));
    EXPECT_EQ(GL().isEnabled(GL_CULL_FACE), GL_FALSE);
    EXPECT_EQ(GL().isEnabled(GL_POLYGON_OFFSET_FILL), GL_TRUE);
    GLfloat units = 0.0f;
    GL().getFloatv(GL_POLYGON_OFFSET_UNITS, &units);
    EXPECT_EQ(units, 2.0f);
}

// The two flips cancel each other: the front face is clockwise when they are equal and
// counter-clockwise when they differ. For example, a transform flip alone gives GL_CCW, and adding
// the user flip brings back GL_CW.
TEST_F(GfxDeviceGLES20Test, FrontFaceIsClockwiseWhenBothFlipsAgree) {
    struct Case {
        bool transformFlip;
        bool userFlip;
        GLint frontFace;
    };
    const Case cases[] = {
        {false, false, GL_CW}, {true, false, GL_CCW}, {true, true, GL_CW}, {false, true, GL_CCW}};
    for (const Case& c : cases) {
        m_Device20->SetFrontFaceFlip(c.transformFlip);
        m_Device->SetUserBackfaceFlip(c.userFlip);
        EXPECT_EQ(GetInteger(GL_FRONT_FACE), c.frontFace) << c.transformFlip << c.userFlip;
    }
    // The last case left the user flip on, so setting it again must not reach GL.
    GLESCallCounter<&GLESEntryPoints::frontFace> frontFace;
    m_Device->SetUserBackfaceFlip(true);
    EXPECT_EQ(frontFace.Count(), 0);
}

// GL clears obey the write masks, so the device has to open the mask of what it clears, and this
// checks that it opens no other. A depth clear leaves the blend state and colour mask alone.
TEST_F(GfxDeviceGLES20Test, ClearTouchesOnlyWhatItClears) {
    BlendState masked;
    masked.writeMask = 8;
    const BlendState* maskedState = m_Device->CreateBlendState(masked);
    m_Device->SetBlendState(maskedState, 0.0f);
    {
        StateCalls calls;
        GLESCallCounter<&GLESEntryPoints::clear> clear;
        m_Device20->Clear(GfxDeviceGLES20::kClearDepth, ColorRGBAf(0, 0, 0, 0), 0.5f, 0);
        EXPECT_EQ(calls.colorMask.Count(), 0);
        EXPECT_EQ(m_Device->GetBlendState(), maskedState);
        // Depth writes must be on for a depth clear to have an effect. The device does this by
        // moving to the shared state that writes without testing, and it stays in that state
        // afterwards.
        EXPECT_EQ(m_Device->GetDepthState(), m_Device->CreateDepthState(DepthState{true, kFuncDisabled}));
        EXPECT_EQ(GetInteger(GL_DEPTH_WRITEMASK), GL_TRUE);
        // No flags are given, yet the device still calls glClear, which brings the count to 2.
        m_Device20->Clear(0, ColorRGBAf(0, 0, 0, 0), 1.0f, 0);
        EXPECT_EQ(clear.Count(), 2);
    }
    m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f), 1.0f, 0);
    EXPECT_EQ(ReadFramebufferPixel(3, 3), (GLESTestPixel{0, 255, 0, 255}));
    // The full mask was restored for the clear, so the masked state is applied again.
    StateCalls calls;
    m_Device->SetBlendState(maskedState, 0.0f);
    EXPECT_EQ(calls.colorMask.Count(), 1);
}

// The caps table is indexed by render texture format, and entry 2 is the half-float one. Flipping
// it shows that the HDR choice is read from the table at each call and falls back to the default
// format when the entry is false.
TEST_F(GfxDeviceGLES20Test, HDRFormatIsHalfFloatOnlyWhenItWasProbed) {
    bool* formats = GetGfxDeviceCaps().supportsRenderTextureFormat;
    const bool halfFloat = formats[2];
    for (bool supported : {false, true}) {
        formats[2] = supported;
        EXPECT_EQ(m_Device->GetDefaultHDRRTFormat(), supported ? 2 : m_Device->GetDefaultRTFormat());
    }
    formats[2] = halfFloat;
    // The test context's 8-bit channels.
    EXPECT_EQ(m_Device->GetDefaultRTFormat(), 0);
}

} // namespace
} // namespace Orvex

namespace Orvex {
namespace {

// The shell's back buffer: a 16 x 8 RGBA8 renderbuffer with a depth renderbuffer in its framebuffer,
// wrapped as the device's back-buffer surfaces.
class GfxDeviceGLES20TargetTest : public GfxDeviceGLES20Test {
protected:
    // Builds the framebuffer first, then wraps its renderbuffers as surfaces and hands them to the
    // device. Framebuffer 0 is bound again in between, so a test that later finds the screen
    // framebuffer bound knows the device bound it.
    void SetUp() override {
        GfxDeviceGLES20Test::SetUp();
        m_Screen = CreateScreenBuffers(16, 8);
        GL().genRenderbuffers(1, &m_Depth);
        GL().bindRenderbuffer(GL_RENDERBUFFER, m_Depth);
        GL().renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, 16, 8);
        GL().bindFramebuffer(GL_FRAMEBUFFER, m_Screen.framebuffer);
        GL().framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
        GL().bindFramebuffer(GL_FRAMEBUFFER, 0);
        m_BackColor = m_Device->CreateColorSurface(nullptr, 0, m_Screen.renderbuffer, 16, 8, true, 1, true);
        m_BackDepth = m_Device->CreateDepthSurface(nullptr, 0, m_Depth, 16, 8, false, 1, true);
        // Ties the surface pair to the shell's existing framebuffer, so that selecting this pair
        // binds that one and the device does not generate its own.
        m_Device->RegisterFramebuffer(m_BackColor, m_BackDepth, m_Screen.framebuffer);
        m_Device->SetBackBufferColorDepthSurface(m_BackColor, m_BackDepth);
    }
    // The device goes first, while the GL objects its surfaces wrap still exist. The names belong
    // to the fixture, which deletes them afterwards.
    void TearDown() override {
        m_Device.reset();
        GL().deleteFramebuffers(1, &m_Screen.framebuffer);
        GL().deleteRenderbuffers(1, &m_Screen.renderbuffer);
        GL().deleteRenderbuffers(1, &m_Depth);
    }

    // A render texture of the device with its depth.
    RenderSurfaceHandle MakeRenderTexture(int32_t width, int32_t height) {
        // The 1 is the sample count and the 2 asks for a flat texture, where the cube test passes
        // 4. The last two arguments are the format and the mipmap flags.
        return m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), width, height, 1, 0, 2, 0, 0);
    }
    // Besides filling the target, the clear makes the device bind whatever target is pending, so
    // tests use it as their draw. Depth and stencil values are passed but not applied, since only
    // the colour flag is set.
    void ClearTo(const ColorRGBAf& color) { m_Device20->Clear(GfxDeviceGLES20::kClearColor, color, 1.0f, 0); }

    GLESTestScreenBuffers m_Screen;
    GLuint m_Depth = 0;
    RenderSurfaceHandle m_BackColor = nullptr;
    RenderSurfaceHandle m_BackDepth = nullptr;
};

// Switches back and forth four times without drawing. No framebuffer is bound during that time,
// and the clear that follows binds once, straight to the last target asked for.
TEST_F(GfxDeviceGLES20TargetTest, TargetsAreBoundOnlyWhenSomethingIsDrawn) {
    RenderSurfaceHandle texture = MakeRenderTexture(4, 2);
    m_Device->SetRenderTargets(texture, nullptr);
    ClearTo(ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    // Starts after the first clear, whose own bind is not part of the count.
    GLESCallCounter<&GLESEntryPoints::bindFramebuffer> binds;
    const uint32_t changes = m_Device->GetFrameStats().GetDraw().renderTargetChanges;
    m_Device->SetRenderTargets(m_BackColor, m_BackDepth);
    m_Device->SetRenderTargets(texture, nullptr);
    m_Device->SetRenderTargets(m_BackColor, m_BackDepth);
    m_Device->SetRenderTargets(texture, nullptr);
    EXPECT_EQ(binds.Count(), 0);
    // Each change counts when it is asked for, bound or not.
    EXPECT_EQ(m_Device->GetFrameStats().GetDraw().renderTargetChanges, changes + 4);
    EXPECT_FALSE(m_Device20->IsTargetBound());
    ClearTo(ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(binds.Count(), 1);
    // GetFramebuffer returns the name the device keeps for a colour and depth pair; the bound one
    // must be the texture's and not the back buffer's.
    EXPECT_EQ(GetBoundFramebuffer(), m_Device->GetFramebuffer(texture, nullptr));
    EXPECT_EQ(GetInteger(GL_VIEWPORT), 0);
    EXPECT_EQ(ReadFramebufferPixel(3, 1), (GLESTestPixel{0, 0, 255, 255}));
    // The active target again changes nothing, not even the binding state.
    m_Device->SetRenderTargets(texture, nullptr);
    EXPECT_TRUE(m_Device20->IsTargetBound());
    EXPECT_EQ(m_Device->GetFrameStats().GetDraw().renderTargetChanges, changes + 4);
}

// The back buffer is filled with red first, so black pixels can only come from the clear that
// BeginFrame asks for. That clear is deferred as well: it happens when the pending target is
// applied, even if nothing is drawn.
TEST_F(GfxDeviceGLES20TargetTest, EveryFrameStartsOnAClearedBackBuffer) {
    m_Device->SetRenderTargets(m_BackColor, m_BackDepth);
    ClearTo(ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    m_Device->BeginFrame();
    EXPECT_FALSE(m_Device20->IsTargetBound());
    m_Device20->ApplyPendingRenderTarget();
    EXPECT_EQ(GetBoundFramebuffer(), m_Screen.framebuffer);
    // The last pixel of the 16 x 8 buffer, which shows that the clear covers the whole surface.
    EXPECT_EQ(ReadFramebufferPixel(15, 7), (GLESTestPixel{0, 0, 0, 255}));
    GLfloat clearDepth = 0.0f;
    GL().getFloatv(GL_DEPTH_CLEAR_VALUE, &clearDepth);
    EXPECT_EQ(clearDepth, 1.0f);
    m_Device->EndFrame();

    // The shell handing over its back buffer anew asks for the same clear.
    ClearTo(ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    m_Device20->SetBackBufferSurfacesAndActivate(m_BackColor, m_BackDepth);
    m_Device20->ApplyPendingRenderTarget();
    EXPECT_EQ(GetBoundFramebuffer(), m_Screen.framebuffer);
    EXPECT_EQ(ReadFramebufferPixel(0, 0), (GLESTestPixel{0, 0, 0, 255}));
}

// The attachments each discard named, one list per call.
struct DiscardLog {
    static std::vector<std::vector<GLenum>>& Calls() {
        static std::vector<std::vector<GLenum>> calls;
        return calls;
    }
    // Copies the list, since the caller's array need not outlive the call.
    static void Record(GLenum, GLsizei count, const GLenum* attachments) {
        Calls().emplace_back(attachments, attachments + count);
    }
};

// Discarding means two things depending on the target. The active, drawn-to surface is marked to
// have its attachment dropped when it is left, while one that is not active has nothing to drop
// and is just marked to be cleared on its next use.
TEST_F(GfxDeviceGLES20TargetTest, DiscardedSurfacesAreDroppedOnLeavingAndClearedOnEntering) {
    GLESCaps& caps = GetGLESCaps();
    const bool hadDiscard = caps.hasDiscardFramebuffer;
    caps.hasDiscardFramebuffer = true;
    const auto savedDiscard = GL().ext.discardFramebuffer;
    // The recorder does not forward, so GL keeps the old contents and the black pixel at the end
    // has to come from the device's own clear.
    GL().ext.discardFramebuffer = &DiscardLog::Record;
    DiscardLog::Calls().clear();

    RenderSurfaceHandle first = MakeRenderTexture(4, 2);
    RenderSurfaceHandle second = MakeRenderTexture(4, 2);
    m_Device->SetRenderTargets(first, nullptr);
    ClearTo(ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
    m_Device->DiscardContents(second);
    EXPECT_FALSE(second->discardOnLeave);
    EXPECT_TRUE(second->clearOnEnter);
    m_Device->DiscardContents(first);
    EXPECT_TRUE(first->discardOnLeave);

    // The discard is sent during this call and not at the next draw. It acts on the bound
    // framebuffer, so it has to happen before the first surface's framebuffer is unbound.
    m_Device->SetRenderTargets(second, nullptr);
    ASSERT_EQ(DiscardLog::Calls().size(), 1u);
    // The target had no depth surface, so colour is the one attachment named.
    EXPECT_EQ(DiscardLog::Calls()[0], (std::vector<GLenum>{GL_COLOR_ATTACHMENT0}));
    ClearTo(ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f));
    m_Device->SetRenderTargets(first, nullptr);
    m_Device20->ApplyPendingRenderTarget();
    // Entering clears to opaque black.
    EXPECT_EQ(ReadFramebufferPixel(0, 0), (GLESTestPixel{0, 0, 0, 255}));

    GL().ext.discardFramebuffer = savedDiscard;
    caps.hasDiscardFramebuffer = hadDiscard;
}

// Destroying a target in use must not leave the device pointing at it. The device warns once,
// nulls the caller's handle and makes the back buffer the target, which the next clear shows by
// binding the screen framebuffer.
TEST_F(GfxDeviceGLES20TargetTest, DestroyingTheActiveRenderTextureFallsBackToTheBackBuffer) {
    RenderSurfaceHandle texture = MakeRenderTexture(4, 2);
    m_Device->SetRenderTargets(texture, nullptr);
    ClearTo(ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
    ConsoleCapture console;
    m_Device->DestroyRenderSurface(texture);
    EXPECT_EQ(texture, nullptr);
    const std::string text = console.GetText();
    const std::string warning =
        "RenderTexture warning: Destroying active render texture. Switching to main context.";
    EXPECT_NE(text.find(warning), std::string::npos) << text;
    // Searches again from one character past the first match, so a second copy of the warning
    // would be found.
    EXPECT_EQ(text.find(warning, text.find(warning) + 1), std::string::npos) << text;
    ClearTo(ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(GetBoundFramebuffer(), m_Screen.framebuffer);
    // Back-buffer surfaces are the shell's: destroying one leaves it.
    RenderSurfaceHandle back = m_BackColor;
    m_Device->DestroyRenderSurface(back);
    EXPECT_EQ(m_Device->GetBackBufferColorSurface(), m_BackColor);
}

// A reload stands for a lost context, whose framebuffer names are gone with it. Deleting them in
// the new context could hit unrelated objects that got the same names, so the device drops its
// records without a GL call. The framebuffer registered by the shell is kept.
TEST_F(GfxDeviceGLES20TargetTest, ReloadForgetsOwnFramebuffersWithoutDeletingThem) {
    RenderSurfaceHandle texture = MakeRenderTexture(4, 2);
    m_Device->SetRenderTargets(texture, nullptr);
    ClearTo(ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
    const uint32_t before = m_Device->GetFramebuffer(texture, nullptr);
    GLESCallCounter<&GLESEntryPoints::deleteFramebuffers> deletes;
    m_Device->ReloadResources();
    EXPECT_EQ(deletes.Count(), 0);
    EXPECT_EQ(m_Device->GetFramebuffer(texture, nullptr), 0u);
    EXPECT_EQ(m_Device->GetFramebuffer(m_BackColor, m_BackDepth), m_Screen.framebuffer);
    EXPECT_FALSE(m_Device20->IsTargetBound());
    // The texture is still the chosen target, so this draw makes a new framebuffer for it and
    // binds that.
    ClearTo(ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_NE(m_Device->GetFramebuffer(texture, nullptr), 0u);
    EXPECT_EQ(ReadFramebufferPixel(1, 1), (GLESTestPixel{0, 0, 255, 255}));
    // The context here survived, so the forgotten name is the test's to delete.
    GL().deleteFramebuffers(1, &before);
}

// Covers a refused and an accepted creation. A format whose caps entry is false gives a null
// handle, and a depth surface with stencil is backed by one packed object.
TEST_F(GfxDeviceGLES20TargetTest, RenderTexturesTakeTheProbedFormatsAndPackedDepth) {
    bool* formats = GetGfxDeviceCaps().supportsRenderTextureFormat;
    const bool rgb565 = formats[4];
    formats[4] = false;
    ConsoleCapture console;
    EXPECT_EQ(m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 4, 4, 1, 0, 2, 4, 0), nullptr);
    // Put back before the assertions below, which may end the test early.
    formats[4] = rgb565;

    ASSERT_TRUE(GetGLESCaps().hasPackedDepthStencil);
    RenderSurfaceHandle color = MakeRenderTexture(4, 4);
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(0, 4, 4, 1, 2, 2, 0);
    ASSERT_NE(depth, nullptr);
    m_Device->SetRenderTargets(color, depth);
    m_Device20->ApplyPendingRenderTarget();
    GLint depthName = 0;
    GLint stencilName = 0;
    // With packed storage the same object must be attached at both points, so the two names are
    // equal and not 0.
    GL().getFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                             GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &depthName);
    GL().getFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
                                             GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &stencilName);
    EXPECT_NE(depthName, 0);
    EXPECT_EQ(stencilName, depthName);
    EXPECT_EQ(GetInteger(GL_STENCIL_BITS), 8);
}

// Faces outside 0 to 5 are clamped: -1 becomes 0, the positive X face, and 7 becomes 5, the
// negative Z face. GL numbers the faces +X, -X, +Y, -Y, +Z, -Z, so 2 is positive Y.
TEST_F(GfxDeviceGLES20TargetTest, CubeTargetsRenderIntoTheirFaceClampedToTheSix) {
    RenderSurfaceHandle cube =
        m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 4, 4, 1, 0, 4, 0, 0);
    ASSERT_NE(cube, nullptr);
    struct Case {
        int32_t face;
        GLenum attached;
    };
    for (const Case& c : {Case{-1, GL_TEXTURE_CUBE_MAP_POSITIVE_X}, Case{2, GL_TEXTURE_CUBE_MAP_POSITIVE_Y},
                          Case{7, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z}}) {
        // The last two arguments are the mip level and the cube face.
        m_Device->SetRenderTargets(1, &cube, nullptr, 0, c.face);
        ClearTo(ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
        GLint face = 0;
        GL().getFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                                 GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_CUBE_MAP_FACE, &face);
        EXPECT_EQ(static_cast<GLenum>(face), c.attached) << c.face;
        EXPECT_EQ(ReadFramebufferPixel(3, 3), (GLESTestPixel{0, 255, 0, 255})) << c.face;
    }
}

// Both textures have a mip chain, but just one asks for it to be rebuilt. Each gets red in level 0
// and is then left for the back buffer, which is the moment the chain is generated. Rendering into
// level 1 afterwards makes that level readable, and it is red only for the rebuilt texture.
TEST_F(GfxDeviceGLES20TargetTest, MipmappedTexturesRebuildTheirChainWhenRenderingIntoThemEnds) {
    const uint32_t regenerate = RenderSurfaceBase::kMipmapped | RenderSurfaceBase::kRegenerateMipmaps;
    RenderSurfaceHandle kept = m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 4, 4, 1, 0, 2,
                                                                  0, RenderSurfaceBase::kMipmapped);
    RenderSurfaceHandle rebuilt =
        m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 4, 4, 1, 0, 2, 0, regenerate);
    for (RenderSurfaceHandle texture : {kept, rebuilt}) {
        m_Device->SetRenderTargets(texture, nullptr);
        ClearTo(ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
        GLESCallCounter<&GLESEntryPoints::generateMipmap> generated;
        m_Device->SetRenderTargets(m_BackColor, m_BackDepth);
        m_Device20->ApplyPendingRenderTarget();
        EXPECT_EQ(generated.Count(), texture == rebuilt ? 1 : 0);
        // Level 1 holds what level 0 was given only once the chain is rebuilt.
        m_Device->SetRenderTargets(1, &texture, nullptr, 1, 0);
        m_Device20->ApplyPendingRenderTarget();
        const GLESTestPixel red = {255, 0, 0, 255};
        EXPECT_EQ(ReadFramebufferPixel(0, 0) == red, texture == rebuilt);
    }
}

// The resolve extension, stood in for by 3.0's blit on Mesa, whose 2.0 devices have none: the
// test's multisampled targets are all 4 x 4.
class AppleMultisampleTest : public GfxDeviceGLES20TargetTest {
protected:
    // The caps and entries are overridden after the base has made its device and before the
    // multisampled surface is created, so that surface is made under the changed values. The
    // originals are saved first for TearDown.
    void SetUp() override {
        GfxDeviceGLES20TargetTest::SetUp();
        m_SavedCaps = GetGLESCaps();
        m_SavedEntries = GL().ext;
        GLESCaps& caps = GetGLESCaps();
        caps.hasAppleMultisample = caps.hasMultisampling = true;
        caps.maxSamples = 4;
        GL().ext.renderbufferStorageMultisample = GL().renderbufferStorageMultisample;
        // Like the extension's call, the blit goes from the read framebuffer to the draw
        // framebuffer, so the device must have bound both beforehand. Source and destination
        // rectangles are the same, as GL requires for a multisampled source.
        GL().ext.resolveMultisampleFramebuffer = [] {
            ++s_Resolves;
            GL().blitFramebuffer(0, 0, 4, 4, 0, 0, 4, 4, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        };
        s_Resolves = 0;
        // Asks for 8 samples, more than the limit of 4 set above, and passes 0 in place of a
        // texture ID.
        m_Multisampled = m_Device->CreateRenderColorSurface(0, 4, 4, 8, 0, 2, 0, 0);
        m_Texture = MakeRenderTexture(4, 4);
    }
    // The real caps and entries are back before the base destroys the device, and later tests see
    // them too.
    void TearDown() override {
        GetGLESCaps() = m_SavedCaps;
        GL().ext = m_SavedEntries;
        GfxDeviceGLES20TargetTest::TearDown();
    }
    // The multisampled target cleared to green, bound.
    void DrawGreen() {
        m_Device->SetRenderTargets(m_Multisampled, nullptr);
        ClearTo(ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
    }
    // Makes the texture the target and applies it, since a pixel can be read only from the bound
    // framebuffer. The texture stays the target, so a test has to call DrawGreen again to return
    // to the multisampled one.
    GLESTestPixel TexturePixel(int x, int y) {
        m_Device->SetRenderTargets(m_Texture, nullptr);
        m_Device20->ApplyPendingRenderTarget();
        return ReadFramebufferPixel(x, y);
    }

    static inline int s_Resolves = 0;
    GLESCaps m_SavedCaps;
    GLESExtensionEntries m_SavedEntries;
    RenderSurfaceHandle m_Multisampled = nullptr;
    RenderSurfaceHandle m_Texture = nullptr;
    const GLESTestPixel m_Green = {0, 255, 0, 255};
};

// The 8 samples asked for come out as 4, the limit. One valid resolve carries the green into the
// texture, which is read through its own framebuffer.
TEST_F(AppleMultisampleTest, SamplesAreClampedAndResolvedIntoTheTexture) {
    ASSERT_NE(m_Multisampled, nullptr);
    EXPECT_EQ(m_Multisampled->samples, 4);
    // Textures stay single-sampled without the render-to-texture extension.
    EXPECT_EQ(m_Texture->samples, 1);
    DrawGreen();
    m_Device->ResolveColorSurface(m_Multisampled, m_Texture);
    EXPECT_EQ(s_Resolves, 1);
    EXPECT_EQ(TexturePixel(2, 2), m_Green);

    ConsoleCapture console;
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(0, 4, 4, 1, 2, 1, 0);
    // Neither source can be resolved: one is a depth surface and the other has a single sample.
    // Both calls report an error and the resolve count stays at 1.
    m_Device->ResolveColorSurface(depth, m_Texture);
    m_Device->ResolveColorSurface(m_Texture, m_Texture);
    EXPECT_EQ(s_Resolves, 1);
    EXPECT_NE(console.GetText().find("RenderTexture: Resolving non-color surfaces."), std::string::npos);
    EXPECT_NE(console.GetText().find("RenderTexture: Resolving NULL buffers."), std::string::npos);
}

// A resolve covers the whole target. Grabbing all 4 x 4 pixels can therefore resolve straight into
// the destination, while the 2 x 2 part at (1, 1) is resolved into a temporary texture first and
// copied from there.
TEST_F(AppleMultisampleTest, GrabbingPartOfTheTargetGoesThroughATemporaryResolve) {
    struct Case {
        int32_t x, y, width, height;
        int temporaries;
    };
    for (const Case& c : {Case{0, 0, 4, 4, 0}, Case{1, 1, 2, 2, 1}}) {
        DrawGreen();
        GLESCallCounter<&GLESEntryPoints::genTextures> textures;
        m_Device->GrabIntoRenderTexture(m_Texture, nullptr, c.x, c.y, c.width, c.height);
        EXPECT_EQ(textures.Count(), c.temporaries) << c.width;
        // The grab binds other framebuffers on its way and must leave the multisampled one bound
        // again.
        EXPECT_EQ(GetBoundFramebuffer(), m_Device->GetFramebuffer(m_Multisampled, nullptr)) << c.width;
        EXPECT_EQ(TexturePixel(0, 0), m_Green) << c.width;
        // Blackens the texture so that green found in the next case cannot be left over from this
        // one.
        m_Device->SetRenderTargets(m_Texture, nullptr);
        ClearTo(ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    }
    EXPECT_EQ(s_Resolves, 2);

    DrawGreen();
    std::vector<GLESTestPixel> image(4);
    // A 2 x 2 image with 4 bytes for each pixel, hence rows of 8 bytes. Reading back from the
    // multisampled target must give the drawn colour too.
    GfxImageTarget target{image[0].data(), 2, 2, 8};
    EXPECT_TRUE(m_Device->ReadbackImage(target, 1, 1, 2, 2, 0, 0));
    EXPECT_EQ(image, std::vector<GLESTestPixel>(4, m_Green));
}

// The rectangle is cut against the 4 x 2 target and against the 3 x 3 image, and a cut on one side
// shifts the other by the same amount. In the third case a destination of -1 drops one column, so
// source column 1 lands in image pixel 0. If nothing remains, the call returns false and the image
// stays blue.
TEST_F(GfxDeviceGLES20TargetTest, ReadbackIsClippedToTheTargetAndTheImage) {
    RenderSurfaceHandle texture = MakeRenderTexture(4, 2);
    m_Device->SetRenderTargets(texture, nullptr);
    ClearTo(ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
    const GLESTestPixel blue = {0, 0, 255, 255};
    const GLESTestPixel green = {0, 255, 0, 255};
    struct Case {
        int32_t x, y, width, height, destX, destY;
        bool read;
        // Image pixels (of 3 x 3, bottom row first) that turn green.
        std::vector<int> greens;
    };
    // An image pixel's index is row times 3 plus column. In the first case the source loses column
    // -1 and the destination moves to column 1 of row 2, where two columns are left: pixels 7 and
    // 8.
    const std::vector<Case> cases = {
        // One column left of the target: the source starts at 0, the destination one further.
        {-1, 0, 4, 1, 0, 2, true, {7, 8}},
        // Past the target's top and the image's right.
        {2, 1, 5, 5, 1, 0, true, {1, 2}},
        // Left of the image: only the part inside it is written.
        {0, 0, 2, 1, -1, 0, true, {0}},
        {4, 0, 2, 2, 0, 0, false, {}},
        {0, 0, 2, 2, 3, 0, false, {}},
        {0, 0, 0, 2, 0, 0, false, {}},
    };
    for (const Case& c : cases) {
        std::vector<GLESTestPixel> image(9, blue);
        GfxImageTarget target{image[0].data(), 3, 3, 12};
        EXPECT_EQ(m_Device->ReadbackImage(target, c.x, c.y, c.width, c.height, c.destX, c.destY), c.read)
            << c.x << "," << c.y;
        for (int i = 0; i < 9; ++i) {
            const bool isGreen = std::find(c.greens.begin(), c.greens.end(), i) != c.greens.end();
            EXPECT_EQ(image[i], isGreen ? green : blue) << c.x << "," << c.y << " pixel " << i;
        }
    }
}

// Converts the readback's RGBA rows to RGB 5-6-5, as the texture area's blitter would.
class RGB565Blitter : public GfxImageServices {
public:
    // Takes just the one pair of formats the test needs and refuses others. Rows are stepped by
    // each layout's own rowBytes, so padded rows work.
    bool BlitImage(const GfxImageLayout& source, const uint8_t* from, const GfxImageLayout& destination,
                   uint8_t* to) override {
        if (source.format != 4 || destination.format != 7)
            return false;
        for (int32_t y = 0; y < source.height; ++y)
            for (int32_t x = 0; x < source.width; ++x) {
                const uint8_t* p = from + y * source.rowBytes + x * 4;
                // Keeps the top 5, 6 and 5 bits. Pure green gives 255 >> 2 = 63, shifted left by 5
                // to 2016, which is 0x07E0.
                const uint16_t packed =
                    static_cast<uint16_t>((p[0] >> 3) << 11 | (p[1] >> 2) << 5 | (p[2] >> 3));
                // The destination is a byte pointer with no promised alignment for a 16-bit store,
                // so the value is copied bytewise.
                std::memcpy(to + y * destination.rowBytes + x * 2, &packed, 2);
            }
        return true;
    }
};

TEST_F(GfxDeviceGLES20TargetTest, ReadbackFillsTheImageFormatsItTakes) {
    RenderSurfaceHandle texture = MakeRenderTexture(4, 2);
    m_Device->SetRenderTargets(texture, nullptr);
    ClearTo(ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
    // The fill value differs from anything a green clear would write, so an unwanted write would
    // show.
    std::vector<uint8_t> pixels(32, 0xEE);
    // Formats other than alpha, RGB, RGBA, ARGB and RGB 5-6-5 are refused, the image untouched.
    GfxImageTarget refused{pixels.data(), 4, 2, 16, 2};
    EXPECT_FALSE(m_Device->ReadbackImage(refused, 0, 0, 4, 2, 0, 0));
    EXPECT_EQ(pixels, std::vector<uint8_t>(32, 0xEE));
    // RGB 5-6-5 is not the driver's read form: it is converted by the texture area's blitter.
    GfxImageTarget rgb565{pixels.data(), 4, 2, 8, 7};
    // No blitter is installed yet, so the conversion cannot be done and the call returns false.
    EXPECT_FALSE(m_Device->ReadbackImage(rgb565, 0, 0, 4, 2, 0, 0));
    RGB565Blitter blitter;
    InstallModuleInterface<GfxImageServices>(&blitter);
    EXPECT_TRUE(m_Device->ReadbackImage(rgb565, 0, 0, 4, 2, 0, 0));
    // Taken out again before the local blitter goes out of scope, so the registry does not keep a
    // pointer to it.
    InstallModuleInterface<GfxImageServices>(nullptr);
    uint16_t first = 0;
    std::memcpy(&first, pixels.data(), 2);
    EXPECT_EQ(first, 0x07E0);
    // Whole RGBA rows are the driver's own form and go straight in.
    GfxImageTarget rgba{pixels.data(), 4, 2, 16};
    // The image has the full 4-pixel width and rows of 16 bytes, so one readPixels call can fill
    // it directly.
    GLESCallCounter<&GLESEntryPoints::readPixels> reads;
    EXPECT_TRUE(m_Device->ReadbackImage(rgba, 0, 0, 4, 2, 0, 0));
    EXPECT_EQ(reads.Count(), 1);
    // Byte 5 is the green channel of the second pixel: 1 x 4 + 1.
    EXPECT_EQ(pixels[5], 255);
}

// The texture has a name but no storage, so a framebuffer with it attached is incomplete. It is
// entered twice with the back buffer in between, and the report must still appear a single time.
TEST_F(GfxDeviceGLES20TargetTest, IncompleteFramebufferIsReportedOnceWithItsStatus) {
    GLuint empty = 0;
    GL().genTextures(1, &empty);
    RenderSurfaceHandle color = m_Device->CreateColorSurface(nullptr, empty, 0, 4, 4, true, 1, false);
    ConsoleCapture console;
    for (int frame = 0; frame < 2; ++frame) {
        m_Device->SetRenderTargets(color, nullptr);
        ClearTo(ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
        m_Device->SetRenderTargets(m_BackColor, m_BackDepth);
        m_Device20->ApplyPendingRenderTarget();
    }
    const std::string text = console.GetText();
    // The status is the driver's: Mesa calls an attachment without an image missing.
    const std::string report = "Framebuffer is not complete: GL_FRAMEBUFFER_INCOMPLETE_";
    EXPECT_NE(text.find(report), std::string::npos) << text;
    EXPECT_EQ(text.find(report, text.find(report) + 1), std::string::npos) << text;
    m_Device->DestroySurface(color);
    GL().deleteTextures(1, &empty);
    // Clearing an incomplete framebuffer raises GL errors, which stay recorded until they are
    // read.
    while (GetGLError() != GL_NO_ERROR) {
    }
}

} // namespace
} // namespace Orvex

namespace Orvex {
namespace {

// These calls belong to the common device interface but have no ES 2.0 counterpart here, so they
// return fixed answers: wireframe stays off and creators give null. The render target size is a
// true limit, with the maximum itself still accepted.
TEST_F(GfxDeviceGLES20Test, FeaturesOutsideES2AnswerTheirConstants) {
    const int32_t limit = GetGLESCaps().maxRenderBufferSize;
    EXPECT_TRUE(m_Device->IsRenderTargetSizeSupported(limit, 1));
    EXPECT_FALSE(m_Device->IsRenderTargetSizeSupported(limit + 1, 1));
    m_Device->SetWireframe(true);
    EXPECT_FALSE(m_Device->GetWireframe());
    EXPECT_EQ(m_Device->CreateGPUSkinningInfo(), nullptr);
    EXPECT_TRUE(m_Device->IsCombineModeSupported(0x1234));
    EXPECT_EQ(m_Device->CreateGpuProgramThreadable(nullptr, 0), nullptr);
    EXPECT_EQ(m_Device->RegisterNativeTextureThreadable(1, 5), 0);
    // Must return at once, since there is no real fence to wait for.
    m_Device->WaitOnCPUFence(m_Device->InsertCPUFence());
    EXPECT_EQ(m_Device->GetCurrentTargetWidth(), 0);
    GLESCallCounter<&GLESEntryPoints::genBuffers> buffers;
    m_Device->RegisterConstantBuffer(3, 64);
    // Registering a constant buffer creates no GL buffer.
    EXPECT_EQ(buffers.Count(), 0);

    const TextureID texture = m_Device->CreateTextureID();
    m_Device->RegisterNativeTexture(texture, 7);
    // A second registration under the same ID replaces the first name. Neither 7 nor 9 was
    // generated by this test; registering 0 below takes the made-up name away from the ID again.
    m_Device->RegisterNativeTexture(texture, 9);
    EXPECT_EQ(m_Device->GetNativeTextureName(texture), 9);
    m_Device->RegisterNativeTexture(texture, 0);
}

// Checks the concrete types behind the common buffer interfaces. The dynamic buffer is one object
// that the device hands out repeatedly, so the test does not delete it, whereas the created one
// goes back through DeleteVBO.
TEST_F(GfxDeviceGLES20Test, MakesTheES2BuffersAndKeepsThemListed) {
    VBO* buffer = m_Device->CreateVBO();
    ASSERT_NE(buffer, nullptr);
    EXPECT_NE(dynamic_cast<GLES2VBO*>(buffer), nullptr);
    DynamicVBO* dynamic = m_Device->GetDynamicVBO();
    EXPECT_NE(dynamic_cast<DynamicGLES2VBO*>(dynamic), nullptr);
    EXPECT_EQ(m_Device->GetDynamicVBO(), dynamic);
    // A lost context reaches the listed buffer: deleting it afterwards is still safe.
    m_Device->ReloadResources();
    m_Device->DeleteVBO(buffer);
}

} // namespace
} // namespace Orvex

namespace Orvex {
namespace {

// Installing enters a program constructor and the device factories in global tables; creating a
// program from GLSL text then yields this back end's class. One source string carries both stages,
// each in its own preprocessor section.
TEST_F(GfxDeviceGLES20Test, InstallingTheBackEndEntersItsGLSLPrograms) {
    InstallGfxDeviceGLES(GLESDeviceContextHooks());
    // The fixture's device serves as the global one while the program is created.
    SetRealGfxDevice(m_Device.get());
    GpuProgramOutput output;
    const std::unique_ptr<GpuProgram> made = CreateGpuProgram("!!GLES#ifdef VERTEX\n"
                                                              "attribute vec4 _glesVertex;\n"
                                                              "void main() { gl_Position = _glesVertex; }\n"
                                                              "#endif\n"
                                                              "#ifdef FRAGMENT\n"
                                                              "void main() { gl_FragColor = vec4(1.0); }\n"
                                                              "#endif\n",
                                                              output);
    // The global registrations are undone before the assertions, because a failing ASSERT returns
    // at once and would leave them in place for later tests.
    SetRealGfxDevice(nullptr);
    SetGpuProgramConstructor(GpuProgramFamily::GLSLES, nullptr);
    SetRealGfxDeviceFactory(kGfxRendererGLES20, nullptr);
    SetRealGfxDeviceFactory(kGfxRendererGLES30, nullptr);
    ASSERT_NE(dynamic_cast<GlslGpuProgramGLES*>(made.get()), nullptr);
    EXPECT_TRUE(made->IsSupported());
}

} // namespace
} // namespace Orvex
