// Both devices' cached render state: the state objects, front face, scissor and clearing, each
// GL call made only where the state block shows a change.
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/BuiltinParamValues.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESEnums.h"
#include "Runtime/GfxDevice/GLES/GLESVertexAttributes.h"
#include "Runtime/GfxDevice/GLES/ImmediateModeGLES.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"

#include <algorithm>
#include <iterator>

namespace Orvex {

namespace {

bool IsMinMax(uint32_t operation) {
    return operation == GL_MIN_EXT || operation == GL_MAX_EXT;
}

} // namespace

// Cached values describe one GL context, so a switch to another one discards them. With no current
// context nothing is reset, and returning to the remembered context costs only the comparison.
void GfxDeviceGLES::FollowCurrentContext() {
    const void* current = GetCurrentGLESContext();
    if (current == nullptr || current == m_StateContext)
        return;
    m_State.uniformBuffers.ForgetBoundSlots();
    InvalidateState();
}

// Brings cache and GL back to an agreed starting point. It records the current context first, so a
// following FollowCurrentContext in the same context does nothing.
void GfxDeviceGLES::InvalidateState() {
    m_StateContext = GetCurrentGLESContext();
    FogParams unknownFog;
    // The value -1 in each field stands for fog that is not known, rather than for any real
    // setting.
    unknownFog.mode = -1;
    std::fill(std::begin(unknownFog.color), std::end(unknownFog.color), -1.0f);
    unknownFog.start = unknownFog.end = unknownFog.density = -1.0f;
    StoreFog(unknownFog);
    m_State.Invalidate();
    ApplyFrontFace();
    DisableAllVertexAttributes(GetGLESCaps().maxVertexAttribs);
    // Depth is given a definite state instead of an unknown one: test off and writes off, both in
    // the cache and in GL. SetDepthState compares with this object, so the GL calls below must
    // match it, or a later change could be skipped.
    const DepthState* noDepth = CreateDepthState(DepthState{false, kFuncDisabled});
    m_State.currentDepthState = noDepth;
    StoreDepthState(noDepth);
    GL().depthFunc(GL_NEVER);
    GL().disable(GL_DEPTH_TEST);
    GL().depthMask(GL_FALSE);
    ResetBuiltinValues();
    m_Immediate->Reset();
}

// Material slots and the current color start at one, the other slots at a default vector, so
// nothing set before the invalidation carries over.
void GfxDeviceGLES::ResetBuiltinValues() {
    BuiltinParamValues& values = GetBuiltinParamValues();
    const ShaderVector4 one{1.0f, 1.0f, 1.0f, 1.0f};
    for (int32_t index = 0; index < kBuiltinMaterialCount; ++index)
        values.GetVector(kBuiltinMaterialFirst + index) = one;
    values.GetVector(kBuiltinAlphaReference) = ShaderVector4{};
    values.GetVector(kBuiltinFogColor) = ShaderVector4{};
    values.GetVector(kBuiltinFogParams) = ShaderVector4{};
    values.GetVector(kBuiltinCurrentColor) = one;
    for (int32_t index = 0; index < kBuiltinTexEnvColorCount; ++index)
        values.GetVector(kBuiltinTexEnvColorFirst + index) = ShaderVector4{};
}

// Without a hook the context counts as usable and only the cache is reset. If the hook fails, the
// method returns false and leaves the cache alone.
bool GfxDeviceGLES::HandleInvalidState() {
    bool recreated = false;
    const GLESDeviceContextHooks& hooks = GetHooks();
    if (hooks.handleInvalidState != nullptr && !hooks.handleInvalidState(&recreated))
        return false;
    // Resources are reloaded before the cache is reset, so bindings changed by the reload are not
    // mistaken for known state.
    if (recreated)
        ReloadResources();
    InvalidateState();
    return true;
}

void GfxDeviceGLES::ApplyColorMask(int32_t mask) {
    if (mask == m_State.colorMask)
        return;
    // Bit 8 is red, 4 green, 2 blue and 1 alpha, so a mask of 14 writes color but keeps the alpha
    // in the target.
    GL().colorMask((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0);
    m_State.colorMask = mask;
}

void GfxDeviceGLES::ApplyBlending(bool blending, const uint32_t (&factors)[4],
                                  const uint32_t (&operations)[2]) {
    // Turning blending off keeps the cached factors and operations, because GL keeps them too.
    // Turning it on again with the same values then needs only the enable call.
    if (!blending) {
        if (m_State.blendEnabled != 0) {
            GL().disable(GL_BLEND);
            m_State.blendEnabled = 0;
        }
        return;
    }
    int32_t* cachedFactors[4] = {&m_State.blendSrc, &m_State.blendDst, &m_State.blendSrcAlpha,
                                 &m_State.blendDstAlpha};
    bool factorsDiffer = false;
    for (int32_t index = 0; index < 4; ++index)
        factorsDiffer |= *cachedFactors[index] != static_cast<int32_t>(factors[index]);
    if (factorsDiffer) {
        GL().blendFuncSeparate(factors[0], factors[1], factors[2], factors[3]);
        for (int32_t index = 0; index < 4; ++index)
            *cachedFactors[index] = static_cast<int32_t>(factors[index]);
    }
    const bool operationsDiffer = m_State.blendOp != static_cast<int32_t>(operations[0]) ||
                                  m_State.blendOpAlpha != static_cast<int32_t>(operations[1]);
    // Without min/max support such an equation is neither sent nor cached. GL keeps its previous
    // equation and the cache still describes it, while factors and the enable flag are handled as
    // usual.
    const bool unsupported =
        !GetGfxDeviceCaps().hasBlendMinMax && (IsMinMax(operations[0]) || IsMinMax(operations[1]));
    if (operationsDiffer && !unsupported) {
        GL().blendEquationSeparate(operations[0], operations[1]);
        m_State.blendOp = static_cast<int32_t>(operations[0]);
        m_State.blendOpAlpha = static_cast<int32_t>(operations[1]);
    }
    if (m_State.blendEnabled != 1) {
        GL().enable(GL_BLEND);
        m_State.blendEnabled = 1;
    }
}

void GfxDeviceGLES::ApplyAlphaTest(int32_t function, float reference) {
    const GLESCaps& caps = GetGLESCaps();
    if (caps.hasAlphaTestQCOM && (function != m_State.alphaFunc || reference != m_State.alphaRef)) {
        if (function != kFuncDisabled) {
            GL().ext.alphaFunc(ToGLCompareFunction(function), reference);
            GL().enable(kGLAlphaTestQCOM);
        } else {
            GL().disable(kGLAlphaTestQCOM);
        }
    }
    // Recorded even when the extension is absent, so the state block holds the requested test
    // although no GL call was made.
    m_State.alphaFunc = function;
    m_State.alphaRef = reference;
}

void GfxDeviceGLES::SetDepthState(const DepthState* state) {
    const DepthState* previous = m_State.currentDepthState;
    if (state == previous)
        return;
    m_State.currentDepthState = state;
    StoreDepthState(state);
    // A null state is recorded but leaves GL untouched. The next real state then finds no previous
    // one and sends both its function and its write flag.
    if (state == nullptr)
        return;
    if (previous == nullptr || state->depthFunc != previous->depthFunc)
        ApplyDepthFunction(previous != nullptr ? previous->depthFunc : -1, state->depthFunc);
    if (previous == nullptr || state->depthWrite != previous->depthWrite)
        GL().depthMask(state->depthWrite ? GL_TRUE : GL_FALSE);
}

void GfxDeviceGLES::ApplyDepthFunction(int32_t previous, int32_t function) {
    if (function == kFuncDisabled) {
        GL().disable(GL_DEPTH_TEST);
        return;
    }
    // The enable call is needed only when the test was off or, with -1, unknown. Going from one
    // active function to another sends just the function.
    if (previous == kFuncDisabled || previous < 0)
        GL().enable(GL_DEPTH_TEST);
    GL().depthFunc(ToGLCompareFunction(function));
}

// The reference is compared as well as the object, since the same state with a new reference must
// be sent again. A null state changes no GL setting and keeps the old reference.
void GfxDeviceGLES::SetStencilState(const StencilState* state, int32_t stencilReference) {
    if (state == m_State.currentStencilState && stencilReference == m_State.stencilRef)
        return;
    m_State.currentStencilState = state;
    StoreStencilState(state);
    if (state == nullptr)
        return;
    ApplyStencilToGL(*state, stencilReference);
    m_State.stencilRef = stencilReference;
}

// Compares values rather than the state pointer, so two different objects with the same cull mode
// and bias cause no GL calls.
void GfxDeviceGLES::SetRasterState(const RasterState* state) {
    m_State.currentRasterState = state;
    StoreRasterState(state);
    if (state == nullptr)
        return;
    if (state->cullMode != m_State.cullMode) {
        ApplyCullModeToGL(state->cullMode);
        m_State.cullMode = state->cullMode;
    }
    const float factor = state->slopeScaledDepthBias;
    const float units = state->depthBias;
    if (factor != m_State.polygonOffsetFactor || units != m_State.polygonOffsetUnits) {
        ApplyDepthBiasToGL(factor, units);
        m_State.polygonOffsetFactor = factor;
        m_State.polygonOffsetUnits = units;
    }
}

void GfxDeviceGLES::SetUserBackfaceFlip(bool enable) {
    if (enable == m_State.userBackfaceFlip)
        return;
    m_State.userBackfaceFlip = enable;
    ApplyFrontFace();
}

void GfxDeviceGLES::SetFrontFaceFlip(bool flip) {
    if (flip == m_State.frontFaceFlip)
        return;
    m_State.frontFaceFlip = flip;
    ApplyFrontFace();
}

// Both flips decide the winding together, so a change to either one sends the pair.
void GfxDeviceGLES::ApplyFrontFace() {
    ApplyFrontFaceToGL(m_State.frontFaceFlip, m_State.userBackfaceFlip);
}

void GfxDeviceGLES::Clear(uint32_t flags, const ColorRGBAf& color, float depth, int32_t stencil) {
    GLbitfield bits = 0;
    // The pending target has to be applied first, because the color check below and the clear
    // itself act on the active target.
    ApplyPendingRenderTarget();
    if ((flags & kClearColor) != 0 && ActiveTargetHasColor()) {
        // The GL color mask also limits clears, so with a mask of 14 the alpha would keep its old
        // contents. The blend state is forgotten because the mask in GL may no longer be the one
        // it was set with.
        if (m_State.colorMask != 15) {
            GL().colorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            m_State.colorMask = 15;
            m_State.currentBlendState = nullptr;
        }
        GL().clearColor(color.r, color.g, color.b, color.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if ((flags & kClearDepth) != 0) {
        // A depth clear writes nothing while the depth mask is off. The cache gets a matching
        // state with writes on and the test off, so a following state without depth writes is seen
        // as different and turns the mask off again.
        const DepthState* clearing = CreateDepthState(DepthState{true, kFuncDisabled});
        m_State.currentDepthState = clearing;
        StoreDepthState(clearing);
        GL().depthFunc(GL_NEVER);
        GL().disable(GL_DEPTH_TEST);
        GL().depthMask(GL_TRUE);
        GL().clearDepthf(depth);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if ((flags & kClearStencil) != 0) {
        // Forgetting the state and reference makes the next non-null SetStencilState send
        // everything again, as the test and write mask are changed directly below. The mask of 255
        // lets the clear reach all 8 stencil bits.
        m_State.currentStencilState = nullptr;
        m_State.stencilRef = -1;
        GL().disable(GL_STENCIL_TEST);
        GL().stencilMask(255);
        GL().clearStencil(stencil);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    GL().clear(bits);
}

// The stored scissor setting is updated on every call, while GL is told only if the cached flag is
// not already 0.
void GfxDeviceGLES::DisableScissor() {
    StoreScissorDisabled();
    if (m_State.scissorOn != 0) {
        GL().disable(GL_SCISSOR_TEST);
        m_State.scissorOn = 0;
    }
}

} // namespace Orvex
