#include "Runtime/GfxDevice/GLES/GLESVertexAttributes.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"

namespace Orvex {

namespace {

constexpr int32_t kTargetPosition = 1;
constexpr int32_t kTargetColor = 2;
constexpr int32_t kTargetNormal = 3;
constexpr int32_t kTargetTexCoord0 = 5;
constexpr int32_t kTexCoordCount = 8;
constexpr int32_t kTexGenUnits = 8;

uint32_t g_EnabledVertexAttributes = 0;

// The target each missing channel's default wiring feeds, whatever the bindings route it to.
constexpr int32_t kDefaultTargetOfChannel[kVertexChannelCount] = {kTargetPosition,      kTargetNormal,
                                                                  kTargetColor,         kTargetTexCoord0,
                                                                  kTargetTexCoord0 + 1, kTargetTexCoord0 + 2};

GLuint LocationOfTarget(int32_t target) {
    switch (target) {
    case kTargetPosition:
        return 0;
    case kTargetColor:
        return 1;
    case kTargetNormal:
        return 2;
    default:
        return static_cast<GLuint>(target - 2);
    }
}

GLboolean IsNormalised(int32_t target, uint32_t type) {
    if (target == kTargetColor)
        return GL_TRUE;
    return target != kTargetPosition && type == GL_BYTE ? GL_TRUE : GL_FALSE;
}

void PointAttribute(GLuint location, const GLESVertexArrays& arrays, int32_t channel, GLboolean normalised) {
    GL().vertexAttribPointer(location, arrays.components[channel], arrays.types[channel], normalised,
                             static_cast<GLsizei>(arrays.strides[channel]), arrays.pointers[channel]);
}

// Units generating coordinates from a channel read it through their coordinate attribute.
void FeedTexGenUnits(GfxDevice& device, const GLESVertexArrays& arrays, int32_t channel, bool projected) {
    for (int32_t unit = 0; unit < kTexGenUnits; ++unit) {
        if (!(projected ? device.IsTextureProjected(unit) : device.IsTexGenEnabled(unit)))
            continue;
        const GLuint location = static_cast<GLuint>(unit + 3);
        GL().enableVertexAttribArray(location);
        PointAttribute(location, arrays, channel, GL_FALSE);
        g_EnabledVertexAttributes |= 1u << (kTargetTexCoord0 + unit);
    }
}

} // namespace

void SetupVertexAttributes(GfxDevice& device, const VertexChannelBindings& bindings,
                           const GLESVertexArrays& arrays, uint32_t missingChannels) {
    uint32_t mask = bindings.targetMask;
    for (int32_t channel = 0; channel < kVertexChannelCount; ++channel)
        if ((missingChannels & (1u << channel)) != 0)
            mask &= ~(1u << kDefaultTargetOfChannel[channel]);
    const uint32_t toEnable = mask & ~g_EnabledVertexAttributes;
    const uint32_t toDisable = g_EnabledVertexAttributes & ~mask;
    int32_t targets[3 + kTexCoordCount] = {kTargetPosition, kTargetColor, kTargetNormal};
    for (int32_t coordinate = 0; coordinate < kTexCoordCount; ++coordinate)
        targets[3 + coordinate] = kTargetTexCoord0 + coordinate;
    for (const int32_t target : targets) {
        const uint32_t bit = 1u << target;
        const GLuint location = LocationOfTarget(target);
        if ((mask & bit) == 0) {
            if ((toDisable & bit) != 0)
                GL().disableVertexAttribArray(location);
            continue;
        }
        if ((toEnable & bit) != 0)
            GL().enableVertexAttribArray(location);
        const int32_t channel = bindings.targetSources[target];
        if (channel >= 0 && channel < kVertexChannelCount)
            PointAttribute(location, arrays, channel, IsNormalised(target, arrays.types[channel]));
    }
    g_EnabledVertexAttributes = mask;
    if (device.AnyTexGenEnabled() && (bindings.sourceMask & (1u << kShaderChannelVertex)) != 0)
        FeedTexGenUnits(device, arrays, kShaderChannelVertex, false);
    if (device.AnyTextureProjected() && (bindings.sourceMask & (1u << kShaderChannelNormal)) != 0)
        FeedTexGenUnits(device, arrays, kShaderChannelNormal, true);
}

void DisableAllVertexAttributes(int32_t maxVertexAttribs) {
    for (int32_t location = 0; location < maxVertexAttribs; ++location)
        GL().disableVertexAttribArray(static_cast<GLuint>(location));
    g_EnabledVertexAttributes = 0;
}

uint32_t GetEnabledVertexAttributes() {
    return g_EnabledVertexAttributes;
}

} // namespace Orvex
