/*
 * Turns engine enumeration numbers into GL constants. The comparison, stencil and blend converters
 * share Lookup, which checks the range, logs a bad value and answers the fallback its caller
 * passes in. The texture and attribute converters log nothing: a value they don't know falls to a
 * default or to -1. Apart from the report flags, nothing is kept between calls.
 */
#include "Runtime/GfxDevice/GLES/GLESEnums.h"

#include "Runtime/Core/Utilities/Log.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <iterator>

namespace Orvex {

namespace {

// The engine's value is the index, so the order is fixed: 4 gives GL_LEQUAL. Both 0 and 8 give
// GL_ALWAYS.
const GLenum kCompareFunctions[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                    GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
const GLenum kStencilOperations[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                     GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
const GLenum kBlendFactors[] = {GL_ZERO,
                                GL_ONE,
                                GL_DST_COLOR,
                                GL_SRC_COLOR,
                                GL_ONE_MINUS_DST_COLOR,
                                GL_SRC_ALPHA,
                                GL_ONE_MINUS_SRC_COLOR,
                                GL_DST_ALPHA,
                                GL_ONE_MINUS_DST_ALPHA,
                                GL_SRC_ALPHA_SATURATE,
                                GL_ONE_MINUS_SRC_ALPHA};
const GLenum kBlendOperations[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN_EXT,
                                   GL_MAX_EXT};
// Channel 3 has no location, so the channels after it sit one below their number: 4 goes to 3 and
// 11 to 10.
const int32_t kAttributeLocations[] = {0, 1, 2, -1, 3, 4, 5, 6, 7, 8, 9, 10};

// One report per table for the process: a broken description tends to arrive every frame.
template <class Entry, size_t Count>
Entry Lookup(const Entry (&table)[Count], int32_t value, Entry fallback, bool& reported, const char* what) {
    if (value >= 0 && value < static_cast<int32_t>(Count))
        return table[value];
    // The flag is a static of the calling converter, so a bad source factor and a bad destination
    // factor are each reported once, though both read kBlendFactors.
    if (!reported) {
        reported = true;
        ReportErrorFormat(0, "Invalid %s %d for OpenGL ES", what, value);
    }
    return fallback;
}

} // namespace

uint32_t ToGLCompareFunction(int32_t function) {
    static bool reported = false;
    // The cast lets Entry deduce to GLenum from both arguments; the bare macro is an int and would
    // conflict with the table's type.
    return Lookup(kCompareFunctions, function, static_cast<GLenum>(GL_ALWAYS), reported, "compare function");
}

uint32_t ToGLStencilOperation(int32_t operation) {
    static bool reported = false;
    return Lookup(kStencilOperations, operation, static_cast<GLenum>(GL_KEEP), reported, "stencil operation");
}

uint32_t ToGLBlendSourceFactor(int32_t factor) {
    static bool reported = false;
    return Lookup(kBlendFactors, factor, static_cast<GLenum>(GL_ONE), reported, "blend factor");
}

uint32_t ToGLBlendDestinationFactor(int32_t factor) {
    static bool reported = false;
    return Lookup(kBlendFactors, factor, static_cast<GLenum>(GL_ZERO), reported, "blend factor");
}

uint32_t ToGLBlendOperation(int32_t operation) {
    static bool reported = false;
    return Lookup(kBlendOperations, operation, static_cast<GLenum>(GL_FUNC_ADD), reported, "blend operation");
}

int32_t ToGLTextureTarget(int32_t dimension) {
    switch (dimension) {
    case 2:
        return GL_TEXTURE_2D;
    case 4:
        return GL_TEXTURE_CUBE_MAP;
    case 0:
    case 5:
        return 0;
    default:
        return -1;
    }
}

uint32_t ToGLMinFilter(int32_t filterMode, bool hasMipMaps) {
    // A mipmap filter on a texture without its mip chain would leave it incomplete in GL, so the
    // mip variants are kept from it.
    if (!hasMipMaps)
        return filterMode == 0 ? GL_NEAREST : GL_LINEAR;
    switch (filterMode) {
    case 0:
        return GL_NEAREST_MIPMAP_NEAREST;
    case 1:
        // Linear within the nearest level; blending between two levels starts with the default
        // case, which takes 2 and above.
        return GL_LINEAR_MIPMAP_NEAREST;
    default:
        return GL_LINEAR_MIPMAP_LINEAR;
    }
}

uint32_t ToGLWrapMode(int32_t wrapMode) {
    return wrapMode == 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

int32_t ToGLAttributeLocation(int32_t channel) {
    if (channel < 0 || channel >= static_cast<int32_t>(std::size(kAttributeLocations)))
        return -1;
    return kAttributeLocations[channel];
}

} // namespace Orvex
