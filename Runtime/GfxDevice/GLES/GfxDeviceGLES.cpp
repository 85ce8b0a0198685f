/*
 * Implements what the OpenGL ES 2.0 and 3.0 rendering devices share, with m_Level choosing where
 * they differ. InstallGfxDeviceGLES keeps the shell's hooks and registers the factories;
 * CreateGfxDeviceGLES then has the context set up, fills the caps and builds the device. Textures
 * map engine ids to GL names. Render surfaces are owned by m_Surfaces and reach GL through the
 * framebuffer cache, so a surface's framebuffers are forgotten before it is changed or freed.
 * Uploads put back the texture binding they disturb. GL work needs the context current on the
 * calling thread.
 */
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GLES/FramebufferCacheGLES30.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESEnums.h"
#include "Runtime/GfxDevice/GLES/ImmediateModeGLES.h"
#include "Runtime/GfxDevice/GLES/RenderSurfaceFormatsGLES30.h"
#include "Runtime/GfxDevice/GLES/GLExtensions.h"
#include "Runtime/GfxDevice/GLES/GLSLBinaryCache.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/RenderSurfaceBase.h"
#include "Runtime/GfxDevice/GLES/TextureFormatGLES30.h"
#include "Runtime/GfxDevice/GLES/TextureUploadGLES.h"
#include "Runtime/GfxDevice/GLES/TextureUploadGLES30.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceUpcalls.h"
#include "Runtime/GfxDevice/GfxImageServices.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/GfxDevice/GpuProgramFactory.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

namespace Orvex {

namespace {

// Corner positions from -1 to 1 become texture coordinates from 0 to 1 by * 0.5 + 0.5, so corner
// (-1, 1) samples (0, 1). The text is in the older GLSL ES 1.00 syntax, which 3.0 contexts accept
// as well, so one source serves both levels.
const char* const kBlitVertexShader = "attribute vec2 a_Position;\n"
                                      "varying vec2 v_UV;\n"
                                      "void main() {\n"
                                      "    v_UV = a_Position * 0.5 + 0.5;\n"
                                      "    gl_Position = vec4(a_Position, 0.0, 1.0);\n"
                                      "}\n";
const char* const kBlitFragmentShader = "precision mediump float;\n"
                                        "uniform sampler2D u_Texture;\n"
                                        "varying vec2 v_UV;\n"
                                        "void main() {\n"
                                        "    gl_FragColor = texture2D(u_Texture, v_UV);\n"
                                        "}\n";
// Bottom left, bottom right, top left, top right: in this order a strip of four vertices makes the
// two triangles that cover the whole viewport.
const GLfloat kFullTargetStrip[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};

// Answers 0 after a failed compile, with the shader already deleted and the failure reported.
// EnsureBlitProgram may pass that 0 on to deleteShader, which ignores it.
GLuint CompileShader(GLenum kind, const char* source) {
    GLuint shader = GL().createShader(kind);
    GL().shaderSource(shader, 1, &source, nullptr);
    GL().compileShader(shader);
    GLint compiled = GL_FALSE;
    GL().getShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        ReportError(0, "The device's blit shader did not compile");
        GL().deleteShader(shader);
        return 0;
    }
    return shader;
}

// Texture dimensions as the engine numbers them.
constexpr int32_t kTextureDimension2D = 2;
constexpr int32_t kTextureDimension3D = 3;
constexpr int32_t kTextureDimensionCube = 4;

// The face a cube surface renders into, clamped to the six; -1 for a 2D surface, which has none.
int32_t FaceOfSurface(const RenderSurfaceBase* surface, int32_t cubeFace) {
    // A null surface gives -1 too, as with a depth-only target. The result becomes part of the
    // framebuffer cache's key, so a 2D surface has the same key whatever cubeFace the caller
    // passes.
    return surface != nullptr && surface->dimension == kTextureDimensionCube ? std::clamp(cubeFace, 0, 5)
                                                                             : -1;
}

// Two targets are enough, since CreateRenderColorSurface refuses every dimension but 2D and cube.
GLenum TextureTargetOf(const RenderSurfaceBase& surface) {
    return surface.dimension == kTextureDimensionCube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
}

constexpr GLenum kGLTextureMaxLevelApple = 0x813D;

// Binds a texture on unit 0 for an upload, with byte-aligned rows; restores the active unit, its
// binding and the alignment.
class TextureBindingScope {
public:
    // The unit is switched before its binding is queried, because GL answers for the active unit.
    // Asked the other way round, the destructor would put another unit's texture on unit 0.
    TextureBindingScope(GLenum target, GLuint texture) : m_Target(target) {
        GL().getIntegerv(GL_ACTIVE_TEXTURE, &m_ActiveUnit);
        GL().activeTexture(GL_TEXTURE0);
        GL().getIntegerv(target == GL_TEXTURE_CUBE_MAP ? GL_TEXTURE_BINDING_CUBE_MAP
                         : target == GL_TEXTURE_3D   ? GL_TEXTURE_BINDING_3D
                                                     : GL_TEXTURE_BINDING_2D,
                         &m_Bound);
        GL().getIntegerv(GL_UNPACK_ALIGNMENT, &m_Alignment);
        GL().bindTexture(target, texture);
        // Upload rows follow each other without padding: an RGB row of 3 pixels has 9 bytes, and
        // at GL's default alignment of 4 it would step 12 and shear the image.
        GL().pixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    // A copy would restore the saved state a second time, at some later moment, over whatever had
    // been bound since.
    TextureBindingScope(const TextureBindingScope&) = delete;
    TextureBindingScope& operator=(const TextureBindingScope&) = delete;
    // Undone in reverse: the old texture is bound while unit 0 is still active, and the caller's
    // unit comes back last. Switching units first would bind the texture to the wrong one.
    ~TextureBindingScope() {
        GL().pixelStorei(GL_UNPACK_ALIGNMENT, m_Alignment);
        GL().bindTexture(m_Target, static_cast<GLuint>(m_Bound));
        GL().activeTexture(static_cast<GLenum>(m_ActiveUnit));
    }

private:
    GLenum m_Target;
    GLint m_ActiveUnit = GL_TEXTURE0;
    GLint m_Bound = 0;
    GLint m_Alignment = 4;
};

GLenum UploadTargetOf(int32_t dimension) {
    return dimension == kTextureDimensionCube ? GL_TEXTURE_CUBE_MAP
           : dimension == kTextureDimension3D ? GL_TEXTURE_3D
                                              : GL_TEXTURE_2D;
}

// Compares the size with the room left instead of adding x and width, which could overflow. With x
// at 10 and a limit of 64, a width of 54 fits and 55 does not. Empty rectangles and negative
// origins are refused.
bool FitsImage(int32_t x, int32_t y, int32_t width, int32_t height, int32_t limitWidth, int32_t limitHeight) {
    return width > 0 && height > 0 && x >= 0 && y >= 0 && width <= limitWidth - x &&
           height <= limitHeight - y;
}

// Multisampled storage goes through 3.0's own entry, or the extension the 2.0 caps chose; null
// when there is none.
PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC MultisampleStorageOf(GfxDeviceGLES::Level level) {
    return level == GfxDeviceGLES::Level::ES30 ? GetGLESEntryPoints().renderbufferStorageMultisample
                                               : GL().ext.renderbufferStorageMultisample;
}

// A count above 1 calls multisampleStorage without testing it for null, so callers take the count
// from StoredSamples, which answers 1 when there is no such entry. Storage calls act on the bound
// renderbuffer, hence the bind here and the restore at the end.
GLuint MakeRenderbuffer(GLenum format, int32_t width, int32_t height, int32_t samples,
                        PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC multisampleStorage) {
    GLint bound = 0;
    GL().getIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    GLuint name = 0;
    GL().genRenderbuffers(1, &name);
    GL().bindRenderbuffer(GL_RENDERBUFFER, name);
    if (samples > 1)
        multisampleStorage(GL_RENDERBUFFER, samples, format, width, height);
    else
        GL().renderbufferStorage(GL_RENDERBUFFER, format, width, height);
    GL().bindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(bound));
    return name;
}

// 3.0 depth renderbuffers always carry stencil. On 2.0 24-bit depth is packed with stencil where
// it has the extension, else 24-bit alone if it can be.
GLenum DepthRenderbufferFormat(bool es30, int32_t depthFormat) {
    if (es30)
        return GetDepthBufferInternalFormatGLES30(depthFormat);
    const GLESCaps& caps = GetGLESCaps();
    if (depthFormat == 2 && caps.hasPackedDepthStencil)
        return GL_DEPTH24_STENCIL8;
    if (depthFormat == 2 && caps.hasDepth24)
        return GL_DEPTH_COMPONENT24_OES;
    // A 2.0 request for 24 bits also ends here when neither extension is present.
    // CreateRenderDepthSurface therefore judges the precision by the format returned and not by
    // the one requested.
    return caps.hasNonLinearDepth ? GL_DEPTH_COMPONENT16_NONLINEAR_NV : GL_DEPTH_COMPONENT16;
}

// Bytes a pixel of the texture formats a readback fills: 8-bit alpha, RGB, RGBA, ARGB and RGB 5-6-5;
// 0 for every other format, which is refused.
int32_t ReadbackPixelBytes(int32_t format) {
    switch (format) {
    case 1:
        return 1;
    case 3:
        return 3;
    case 4:
    case 5:
        return 4;
    case 7:
        return 2;
    default:
        return 0;
    }
}

// The driver's own read format and type are the format's upload form.
bool ReadsNatively(int32_t format) {
    // GL answers these for the framebuffer currently bound for reading, so the result can change
    // with the render target and is asked again at each readback.
    GLint readFormat = 0;
    GLint readType = 0;
    GL().getIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &readFormat);
    GL().getIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &readType);
    const GLenum glFormat = TextureUploadGLES::GetGLFormat(format, 0);
    // A format without a GL form gives 0 and is never native, whatever the driver reports.
    return glFormat != 0 && static_cast<GLenum>(readFormat) == glFormat &&
           static_cast<GLenum>(readType) == TextureUploadGLES::GetGLType(format);
}

} // namespace

// The device's own textured-quad program and its vertex buffer, made by EnsureBlitProgram at the
// first blit and then kept.
struct GfxDeviceGLES::BlitProgram {
    // Where it was made: only there is the name surely its own when the device goes.
    const void* context = nullptr;
    GLuint program = 0;
    GLuint vertexBuffer = 0;
    GLint positionLocation = -1;
};

GfxDeviceGLES::GfxDeviceGLES(Level level, const GLESDeviceContextHooks& hooks)
    : m_Level(level), m_Hooks(hooks), m_FramebufferCache(std::make_unique<FramebufferCacheGLES30>(level == Level::ES30)) {
    InitCommonState();
    m_Renderer = level == Level::ES20 ? kGfxRendererGLES20 : kGfxRendererGLES30;
    m_PerFogModePrograms = true;
    m_UsesOpenGLTextureCoords = true;
}

GfxDeviceGLES::~GfxDeviceGLES() {
    // GetTemporaryColorSurface made these renderbuffers for the device's own use, so the device
    // deletes them when it goes.
    for (RenderSurfaceHandle temporary : m_TemporarySurfaces)
        GL().deleteRenderbuffers(1, &temporary->renderbufferName);
    // GL names are plain numbers: in another context the same number may be somebody else's
    // program. Unless the context that made the pair is current, both names are left alone.
    if (m_BlitProgram != nullptr && m_BlitProgram->context == GetCurrentGLESContext()) {
        GL().deleteProgram(m_BlitProgram->program);
        GL().deleteBuffers(1, &m_BlitProgram->vertexBuffer);
    }
}

// The shell may leave hooks null. Here a missing one counts as a valid state; in the three hook
// calls below it makes the call do nothing.
bool GfxDeviceGLES::IsValidState() {
    return m_Hooks.isValidState == nullptr || m_Hooks.isValidState();
}

void GfxDeviceGLES::AcquireThreadOwnership() {
    if (m_Hooks.acquireContext != nullptr)
        m_Hooks.acquireContext();
}

void GfxDeviceGLES::ReleaseThreadOwnership() {
    if (m_Hooks.releaseContext != nullptr)
        m_Hooks.releaseContext();
}

void GfxDeviceGLES::PresentFrame() {
    if (m_Hooks.presentFrameToAppShell != nullptr)
        m_Hooks.presentFrameToAppShell();
}

void GfxDeviceGLES::FinishRendering() {
    GL().finish();
}

void GfxDeviceGLES::ReloadResources() {
    if (m_Level == Level::ES20) {
        MarkAllVBOsLost();
        if (DynamicVBO* dynamic = GetDynamicVBO())
            dynamic->Recreate();
    } else {
        RecreateAllVBOs();
    }
    ReloadGraphicsResources(kGfxReloadAll);
    InvalidateState();
}

// Sends the whole stencil state without comparing it with what GL already has. Tests, operations
// and masks are set even when the stencil test is being turned off.
void GfxDeviceGLES::ApplyStencilToGL(const StencilState& state, int32_t reference) const {
    if (state.enabled)
        GL().enable(GL_STENCIL_TEST);
    else
        GL().disable(GL_STENCIL_TEST);
    struct Face {
        GLenum face;
        int32_t compare, fail, depthFail, pass;
    };
    const Face faces[] = {
        {GL_FRONT, state.frontCompare, state.frontFail, state.frontDepthFail, state.frontPass},
        {GL_BACK, state.backCompare, state.backFail, state.backDepthFail, state.backPass},
    };
    const bool twoSided = GetGLESCaps().hasTwoSidedStencil;
    for (const Face& face : faces) {
        // On 3.0 a disabled compare function becomes GL_NEVER; on 2.0 it goes through
        // ToGLCompareFunction like any other value.
        const GLenum compare =
            face.compare == kFuncDisabled && m_Level == Level::ES30 ? GL_NEVER : ToGLCompareFunction(face.compare);
        const GLenum fail = ToGLStencilOperation(face.fail);
        const GLenum depthFail = ToGLStencilOperation(face.depthFail);
        const GLenum pass = ToGLStencilOperation(face.pass);
        if (twoSided) {
            GL().stencilFuncSeparate(face.face, compare, reference, state.readMask);
            GL().stencilOpSeparate(face.face, fail, depthFail, pass);
        } else {
            // The plain calls set front and back together, so the front face's values serve for
            // both and the loop ends. Going on to the second entry would overwrite them with the
            // back face's.
            GL().stencilFunc(compare, reference, state.readMask);
            GL().stencilOp(fail, depthFail, pass);
            break;
        }
    }
    // One write mask serves both faces, since glStencilMask sets front and back together.
    GL().stencilMask(state.writeMask);
}

void GfxDeviceGLES::ApplyCullModeToGL(int32_t cullMode) {
    // Mode 0 culls nothing, 1 culls front faces and any other value culls back faces. glCullFace
    // just picks the side, so the test has to be enabled as well.
    if (cullMode == 0) {
        GL().disable(GL_CULL_FACE);
        return;
    }
    GL().cullFace(cullMode == 1 ? GL_FRONT : GL_BACK);
    GL().enable(GL_CULL_FACE);
}

// Polygon offset is on as soon as either value is non-zero: a slope of 0 with a constant of -1
// enables it, and two zeros turn it off.
void GfxDeviceGLES::ApplyDepthBiasToGL(float slopeScaledBias, float constantBias) {
    GL().polygonOffset(slopeScaledBias, constantBias);
    if (slopeScaledBias == 0.0f && constantBias == 0.0f)
        GL().disable(GL_POLYGON_OFFSET_FILL);
    else
        GL().enable(GL_POLYGON_OFFSET_FILL);
}

// A mirroring transform reverses the winding and so does the user's flip, so two reversals cancel
// out. With neither or both, front faces are clockwise; with exactly one they are
// counter-clockwise.
void GfxDeviceGLES::ApplyFrontFaceToGL(bool mirrored, bool userFlip) {
    GL().frontFace(mirrored == userFlip ? GL_CW : GL_CCW);
}

// The record and GL change together. A glViewport call made past this method would leave the
// stored viewport out of date.
void GfxDeviceGLES::SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    StoreViewport(x, y, width, height);
    GL().viewport(x, y, width, height);
}

// Buffers are looked up by name and size together, so a program that declares the same name with
// another size asks for a different entry. On 2.0 the call does nothing.
void GfxDeviceGLES::RegisterConstantBuffer(int32_t nameID, int32_t size) {
    if (m_Level == Level::ES30)
        m_State.uniformBuffers.FindOrCreate(nameID, size);
}

// Answers 0 for a pair that was not registered; nothing is created here.
uint32_t GfxDeviceGLES::GetConstantBuffer(int32_t nameID, int32_t size) const {
    const int32_t index = m_State.uniformBuffers.Find(nameID, size);
    return index < 0 ? 0 : m_State.uniformBuffers.GetGLBuffer(index);
}

// The GL name is generated at the first upload and registered under the engine's id, so later
// uploads to that id reuse it. Binding the name is left to the caller.
uint32_t GfxDeviceGLES::TextureForUpload(TextureID texture) {
    uint32_t name = GetNativeTexture(texture);
    if (name == 0) {
        GL().genTextures(1, &name);
        RegisterNativeTexture(texture, name);
    }
    return name;
}

void GfxDeviceGLES::UploadTexture2D(TextureID texture, int32_t dimension, const uint8_t* data,
                                    int32_t dataSize, int32_t width, int32_t height, int32_t format,
                                    int32_t mipCount, uint32_t, int32_t skipMipLevels, int32_t,
                                    int32_t colorSpace) {
    if (dimension != kTextureDimension2D) {
        ReportErrorFormat(0, "Incorrect texture dimension! (dimension = %d)", dimension);
        return;
    }
    FinishBeforeReupload(texture);
    TextureUploadGLES upload(format, colorSpace);
    if (!upload.IsValid())
        return;
    // The record of an earlier upload is dropped here, after the checks, so a call refused above
    // leaves the texture and its record as they were. The bytes of the new upload are recorded at
    // the end.
    ForgetTextureUpload(texture);
    TextureBindingScope scope(GL_TEXTURE_2D, TextureForUpload(texture));
    const TextureUploadGLES::Result result =
        upload.UploadLevels(GL_TEXTURE_2D, data, dataSize, width, height, mipCount, skipMipLevels,
                            GetGfxDeviceCaps().maxTextureSize, true);
    // The levels sent, rather than the source's count: a chain shortened by skipped or dropped
    // levels stays complete.
    if (GetGLESCaps().hasMipMaxLevel && result.glLevels > 0)
        GL().texParameteri(GL_TEXTURE_2D, kGLTextureMaxLevelApple, result.glLevels - 1);
    RecordTextureUpload(texture, result.sourceBytes);
}

void GfxDeviceGLES::UploadTextureCube(TextureID texture, const uint8_t* data, int32_t dataSize,
                                      int32_t faceDataSize, int32_t size, int32_t format, int32_t mipCount,
                                      uint32_t, int32_t colorSpace) {
    FinishBeforeReupload(texture);
    TextureUploadGLES upload(format, colorSpace);
    if (!upload.IsValid())
        return;
    // Divides instead of multiplying faceDataSize by six, which could overflow. 600 bytes hold six
    // faces of 100, while 599 / 6 gives 99 and is refused.
    if (data == nullptr || faceDataSize < 0 || dataSize / 6 < faceDataSize) {
        ReportErrorFormat(0, "Cube texture %d holds %d bytes, not six faces of %d", texture, dataSize,
                          faceDataSize);
        return;
    }
    ForgetTextureUpload(texture);
    TextureBindingScope scope(GL_TEXTURE_CUBE_MAP, TextureForUpload(texture));
    int64_t bytes = 0;
    // GL numbers the six face targets in a row from POSITIVE_X, and the data holds the faces in
    // that same order. Face 2 starts at 2 * faceDataSize and goes to POSITIVE_Y.
    for (int32_t face = 0; face < 6; ++face)
        bytes += upload
                     .UploadLevels(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face),
                                   data + static_cast<ptrdiff_t>(face) * faceDataSize, faceDataSize, size,
                                   size, mipCount, 0, std::numeric_limits<int32_t>::max(), false)
                     .sourceBytes;
    RecordTextureUpload(texture, bytes);
}

void GfxDeviceGLES::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int32_t dataSize,
                                           int32_t mipLevel, int32_t x, int32_t y, int32_t width,
                                           int32_t height, int32_t format, int32_t colorSpace) {
    FinishBeforeReupload(texture);
    TextureUploadGLES upload(format, colorSpace);
    const uint32_t name = GetNativeTexture(texture);
    // A partial upload needs storage from an earlier full one. A texture without a GL name is
    // therefore skipped, not given a name as TextureForUpload would do.
    if (!upload.IsValid() || name == 0)
        return;
    TextureBindingScope scope(GL_TEXTURE_2D, name);
    upload.UploadSubImage(data, dataSize, mipLevel, x, y, width, height);
}

// Applies to 2.0 alone. A GL name that already exists is what marks the upload as a repeat.
void GfxDeviceGLES::FinishBeforeReupload(TextureID texture) {
    if (m_Level == Level::ES20)
        TextureUploadGLES::FinishBeforeUpload(GetNativeTexture(texture) != 0);
}

void GfxDeviceGLES::UploadTexture3D(TextureID texture, const uint8_t* data, int32_t dataSize, int32_t width,
                                    int32_t height, int32_t depth, int32_t format, int32_t mipCount,
                                    uint32_t) {
    if (m_Level == Level::ES20) {
        ReportError(0, "3D textures are not supported by OpenGLES!");
        return;
    }
    // The first entry describes the caller's pixels and the second what GL receives. They differ
    // only for a format that has to be converted; then source sizes come from the first and the GL
    // call from the second.
    const TextureFormatGLES30& row = GetTextureFormatGLES30(format);
    const TextureFormatGLES30& target = row.kind == TextureFormatGLES30::kConverted
                                            ? GetTextureFormatGLES30(row.convertTo)
                                            : row;
    if (row.kind == TextureFormatGLES30::kConverted)
        TextureUploadGLES30::PrintConversionWarning(format, row.convertTo);
    ForgetTextureUpload(texture);
    TextureBindingScope scope(GL_TEXTURE_3D, TextureForUpload(texture));
    int64_t bytes = 0;
    // The error is reported and no level is sent, but the texture keeps its GL name and is
    // recorded with 0 bytes.
    if (row.kind == TextureFormatGLES30::kCompressed) {
        ReportError(0, "Compressed 3D textures are not supported!");
    } else {
        // Format 6 is sent as 16-bit halves: four of them a pixel.
        const auto rowBytes = [](int32_t w, int32_t code) {
            // The 64-bit product keeps the sizes from overflowing before they are compared with
            // dataSize: 2048 x 2048 x 512 pixels of 4 bytes come to 2^33 bytes, far past 32 bits.
            return int64_t{code == 6 ? 8 : GetBytesPerPixel(code)} * w;
        };
        std::vector<uint8_t> converted;
        int64_t offset = 0;
        for (int32_t level = 0; level < mipCount; ++level) {
            // Each level halves the one before but never drops under 1: a width of 20 gives 20,
            // 10, 5, 2, 1, 1. The shift stops at 31, because shifting a 32-bit value by 32 or more
            // is undefined.
            const int32_t w = std::max(1, width >> std::min(level, 31));
            const int32_t h = std::max(1, height >> std::min(level, 31));
            const int32_t d = std::max(1, depth >> std::min(level, 31));
            const int64_t sliceBytes = rowBytes(w, format) * h;
            const int64_t levelBytes = sliceBytes * d;
            // The caller's block ends there: never read past it.
            if (data == nullptr || offset + levelBytes > dataSize) {
                ReportErrorFormat(0, "3D texture %d holds %d bytes, too few for level %d", texture, dataSize,
                                  level);
                break;
            }
            const uint8_t* pixels = data + offset;
            if (row.kind == TextureFormatGLES30::kConverted) {
                const int64_t targetSlice = rowBytes(w, row.convertTo) * h;
                // Sized for this level and cleared, so where a conversion writes nothing GL gets
                // zeros and not bytes of the previous level.
                converted.assign(static_cast<size_t>(targetSlice * d), 0);
                const GfxImageLayout from{format, w, h, static_cast<int32_t>(rowBytes(w, format))};
                const GfxImageLayout to{row.convertTo, w, h, static_cast<int32_t>(rowBytes(w, row.convertTo))};
                bool convertedAll = true;
                // The &= does not stop at the first failure, so the remaining slices are still
                // converted. A level with a failed slice is reported and sent all the same.
                for (int32_t slice = 0; slice < d; ++slice)
                    convertedAll &= GetModuleInterface<GfxImageServices>().BlitImage(
                        from, pixels + slice * sliceBytes, to, converted.data() + slice * targetSlice);
                if (!convertedAll)
                    ReportErrorFormat(0, "Converting level %d failed!", level);
                pixels = converted.data();
            }
            GL().texImage3D(GL_TEXTURE_3D, level, static_cast<GLint>(target.internalFormat), w, h, d, 0,
                            target.format, target.type, pixels);
            offset += levelBytes;
            // Counts the caller's bytes, even where converted pixels of another size went to GL.
            bytes += levelBytes;
        }
    }
    // Levels count from 0, so a mipCount of 4 gives a maximum level of 3, and a count of 0 is
    // treated as 1. By default GL expects the chain to go on down to 1x1x1 before it samples with
    // mipmaps.
    GL().texParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAX_LEVEL, std::max(mipCount, 1) - 1);
    RecordTextureUpload(texture, bytes);
}

// Does nothing for a texture without a GL name, so the parameters have to be set after the first
// upload.
void GfxDeviceGLES::SetTextureParams(TextureID texture, int32_t dimension, int32_t filter, int32_t wrap,
                                     int32_t, bool hasMipMaps, int32_t) {
    const uint32_t name = GetNativeTexture(texture);
    if (name == 0)
        return;
    const GLenum target = UploadTargetOf(dimension);
    TextureBindingScope scope(target, name);
    const GLint magFilter = filter == 0 ? GL_NEAREST : GL_LINEAR;
    // A mipmap filter on a texture without mipmaps makes it incomplete, and it would sample as
    // black; the plain filter is kept in that case. With mipmaps, filter 0 takes the nearest pixel
    // and level, 1 is linear within one level, and higher values also blend two levels.
    GLint minFilter = magFilter;
    if (hasMipMaps)
        minFilter = filter == 0 ? GL_NEAREST_MIPMAP_NEAREST
                                : (filter == 1 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    const GLint wrapMode = wrap == 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    GL().texParameteri(target, GL_TEXTURE_MAG_FILTER, magFilter);
    GL().texParameteri(target, GL_TEXTURE_MIN_FILTER, minFilter);
    GL().texParameteri(target, GL_TEXTURE_WRAP_S, wrapMode);
    GL().texParameteri(target, GL_TEXTURE_WRAP_T, wrapMode);
    if (target == GL_TEXTURE_3D)
        GL().texParameteri(target, GL_TEXTURE_WRAP_R, wrapMode);
}

void GfxDeviceGLES::DeleteTexture(TextureID texture) {
    const GLuint name = GetNativeTexture(texture);
    if (name == 0)
        return;
    // The registration has to go with the texture: GL may hand the freed number out again, and the
    // engine's id would then name an unrelated texture.
    ForgetTextureUpload(texture);
    GL().deleteTextures(1, &name);
    RegisterNativeTexture(texture, 0);
}

uint32_t GfxDeviceGLES::GetNativeTexture(TextureID textureID) const {
    return static_cast<uint32_t>(GetNativeTextureNameBase(textureID));
}

// Draws the texture across the current viewport of the bound framebuffer. The program, array
// buffer and unit 0 texture are queried and put back here, while the fixed-function states come
// back through ReapplyStatesAfterBlit.
void GfxDeviceGLES::BlitTexture(TextureID textureID) {
    const uint32_t texture = GetNativeTexture(textureID);
    if (texture == 0) {
        ReportErrorFormat(0, "Texture %d has no OpenGL ES texture to blit", textureID);
        return;
    }
    if (!EnsureBlitProgram())
        return;
    GLint program = 0;
    GLint arrayBuffer = 0;
    GLint boundTexture = 0;
    GL().getIntegerv(GL_CURRENT_PROGRAM, &program);
    GL().getIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    // The unit is switched before its binding is queried, so the texture saved is the one on unit
    // 0. That unit stays active afterwards, which is why m_State.activeTexture is set to 0 at the
    // end.
    GL().activeTexture(GL_TEXTURE0);
    GL().getIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);

    // Left on, any of these could reject or alter pixels of the copy: a depth test against old
    // contents, blending with them, culling of the strip or a scissor rectangle.
    GL().disable(GL_DEPTH_TEST);
    GL().depthMask(GL_FALSE);
    GL().disable(GL_BLEND);
    GL().disable(GL_CULL_FACE);
    GL().disable(GL_SCISSOR_TEST);
    GL().useProgram(m_BlitProgram->program);
    GL().bindTexture(GL_TEXTURE_2D, texture);
    GL().bindBuffer(GL_ARRAY_BUFFER, m_BlitProgram->vertexBuffer);
    const GLuint position = static_cast<GLuint>(m_BlitProgram->positionLocation);
    GL().enableVertexAttribArray(position);
    // The null pointer is an offset of 0 into the buffer bound to GL_ARRAY_BUFFER, so the vertex
    // buffer has to be bound before this call.
    GL().vertexAttribPointer(position, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    GL().drawArrays(GL_TRIANGLE_STRIP, 0, 4);
    GL().disableVertexAttribArray(position);

    GL().bindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
    GL().bindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    GL().useProgram(static_cast<GLuint>(program));
    m_State.activeTexture = 0;
    ReapplyStatesAfterBlit();
}

void GfxDeviceGLES::ReapplyStatesAfterBlit() {
    // The blit changed GL behind the state block: what it turned off is issued again in full.
    const DepthState* depth = m_State.currentDepthState;
    // The record is emptied before the setter is called, so the same state does not look as if it
    // were already in force.
    m_State.currentDepthState = nullptr;
    SetDepthState(depth);
    const BlendState* blend = m_State.currentBlendState;
    const float alphaReference = m_State.alphaRef;
    m_State.currentBlendState = nullptr;
    // -1 is neither on nor off, so it matches no requested state; the cull mode below is reset in
    // the same way.
    m_State.blendEnabled = -1;
    SetBlendState(blend, alphaReference);
    m_State.cullMode = -1;
    SetRasterState(m_State.currentRasterState);
    // The record still says whether scissoring was on before the blit. When it was off, GL is
    // already in that state and nothing is sent.
    if (m_State.scissorOn == 1)
        GL().enable(GL_SCISSOR_TEST);
}

bool GfxDeviceGLES::EnsureBlitProgram() {
    // Programs live in a share group; a device moved to another group makes its program again.
    if (m_BlitProgram != nullptr && GL().isProgram(m_BlitProgram->program))
        return true;
    // The old record is dropped without any GL deletes, since its names mean nothing in the
    // context that is current now.
    m_BlitProgram.reset();
    const GLuint vertexShader = CompileShader(GL_VERTEX_SHADER, kBlitVertexShader);
    const GLuint fragmentShader = CompileShader(GL_FRAGMENT_SHADER, kBlitFragmentShader);
    GLuint program = 0;
    if (vertexShader != 0 && fragmentShader != 0) {
        program = GL().createProgram();
        GL().attachShader(program, vertexShader);
        GL().attachShader(program, fragmentShader);
        GL().linkProgram(program);
    }
    // A shader attached to a program lives on until the program lets it go, so it can be deleted
    // right after linking. A 0 from a failed compile is ignored by GL, which spares the failure
    // path a branch.
    GL().deleteShader(vertexShader);
    GL().deleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    if (program != 0)
        GL().getProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        ReportError(0, "The device's blit program did not link");
        GL().deleteProgram(program);
        return false;
    }
    m_BlitProgram = std::make_unique<BlitProgram>();
    m_BlitProgram->context = GetCurrentGLESContext();
    m_BlitProgram->program = program;
    m_BlitProgram->positionLocation = GL().getAttribLocation(program, "a_Position");
    // The corners never change, so the buffer is filled once here and merely bound at each blit.
    // The caller's array buffer is put back, because this runs before BlitTexture saves its own
    // copy.
    GLint arrayBuffer = 0;
    GL().getIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    GL().genBuffers(1, &m_BlitProgram->vertexBuffer);
    GL().bindBuffer(GL_ARRAY_BUFFER, m_BlitProgram->vertexBuffer);
    GL().bufferData(GL_ARRAY_BUFFER, sizeof(kFullTargetStrip), kFullTargetStrip, GL_STATIC_DRAW);
    GL().bindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
    return true;
}

// Wraps GL names that the caller already has. This path does not set ownsNames, and
// DestroyRenderSurface deletes GL names only where that is set.
RenderSurfaceHandle GfxDeviceGLES::CreateColorSurface(RenderSurfaceHandle existing, uint32_t glTexture,
                                                      uint32_t glRenderbuffer, uint32_t width,
                                                      uint32_t height, bool use32BitColor, int32_t samples,
                                                      bool backBuffer) {
    return MakeOrUpdateSurface(existing, true, glTexture, glRenderbuffer, width, height, use32BitColor,
                               samples, backBuffer);
}

RenderSurfaceHandle GfxDeviceGLES::CreateDepthSurface(RenderSurfaceHandle existing, uint32_t glTexture,
                                                      uint32_t glRenderbuffer, uint32_t width,
                                                      uint32_t height, bool use24BitDepth, int32_t samples,
                                                      bool backBuffer) {
    return MakeOrUpdateSurface(existing, false, glTexture, glRenderbuffer, width, height, use24BitDepth,
                               samples, backBuffer);
}

// Updates an existing surface in place, so handles held elsewhere keep their meaning, or makes a
// new one owned by m_Surfaces when the handle is null. Null comes back only when the existing
// surface belongs to another device.
RenderSurfaceHandle GfxDeviceGLES::MakeOrUpdateSurface(RenderSurfaceHandle existing, bool colorSurface,
                                                       uint32_t glTexture, uint32_t glRenderbuffer,
                                                       uint32_t width, uint32_t height, bool fullPrecision,
                                                       int32_t samples, bool backBuffer) {
    RenderSurfaceHandle surface = existing;
    if (surface != nullptr) {
        if (!OwnsSurface(surface)) {
            ReportError(0, "A render surface of another device cannot be updated");
            return nullptr;
        }
        // The device's own framebuffers hold the GL objects it had; the shell keeps its registered
        // ones attached to what it made.
        ForgetFramebuffersOf(surface, false);
    } else {
        m_Surfaces.push_back(std::make_unique<RenderSurfaceBase>());
        surface = m_Surfaces.back().get();
    }
    surface->colorSurface = colorSurface;
    surface->backBuffer = backBuffer;
    surface->textureName = glTexture;
    surface->renderbufferName = glRenderbuffer;
    surface->width = width;
    surface->height = height;
    surface->samples = samples;
    surface->fullPrecision = fullPrecision;
    // A first value derived from the precision alone. Callers that know the exact format write it
    // over this one afterwards.
    surface->internalFormat = colorSurface ? (fullPrecision ? GL_RGBA8 : GL_RGB565) : 0;
    return surface;
}

// With a texture id the surface renders into that texture; without one it gets a renderbuffer. A
// dimension, format or size that cannot be served is reported and answered with null before any GL
// object is made.
RenderSurfaceHandle GfxDeviceGLES::CreateRenderColorSurface(TextureID texture, int32_t width, int32_t height,
                                                            int32_t samples, int32_t, int32_t dimension,
                                                            int32_t colorFormat, uint32_t flags) {
    // A cube map is a texture: a renderbuffer has no faces.
    const bool cube = dimension == kTextureDimensionCube && texture != 0;
    if (dimension != kTextureDimension2D && !cube) {
        ReportErrorFormat(0, "Render textures of dimension %d are not supported on OpenGL ES", dimension);
        return nullptr;
    }
    // A depth or shadow-map texture lives in its depth surface; its colour surface holds nothing.
    constexpr int32_t kDepthFormat = 1;
    constexpr int32_t kShadowmapFormat = 3;
    if (texture == 0 && (flags & RenderSurfaceBase::kNoStorage) != 0 && width > 0 && height > 0 &&
        (colorFormat == kDepthFormat || colorFormat == kShadowmapFormat)) {
        // Neither a texture nor a renderbuffer: the surface carries just its size and flags.
        RenderSurfaceHandle surface = MakeOrUpdateSurface(nullptr, true, 0, 0, width, height, false, 1, false);
        surface->flags = flags;
        return surface;
    }
    const uint32_t internalFormat = ColorSurfaceFormat(colorFormat, flags);
    if (internalFormat == 0 || width <= 0 || height <= 0) {
        ReportErrorFormat(0, "Render texture format %d of %dx%d is not supported on OpenGL ES", colorFormat,
                          width, height);
        return nullptr;
    }
    // May be lower than requested. The surface records this count, so later checks such as the one
    // in GrabIntoRenderTexture see what was really allocated.
    const int32_t stored = StoredSamples(texture, samples);
    GLuint textureName = 0;
    GLuint renderbuffer = 0;
    uint32_t storage = internalFormat;
    if (texture != 0) {
        textureName = TextureForUpload(texture);
        AllocateSurfaceTexture(textureName, cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, internalFormat, width,
                               height, (flags & RenderSurfaceBase::kMipmapped) != 0);
    } else {
        // 2.0 has a 32-bit colour renderbuffer only by its extension.
        const bool full = m_Level == Level::ES30 || HasGLExtension("GL_OES_rgb8_rgba8");
        storage = full ? internalFormat : GL_RGB565;
        renderbuffer = MakeRenderbuffer(storage, width, height, stored, MultisampleStorageOf(m_Level));
    }
    // Precision follows the storage chosen: a 32-bit request that fell back to RGB565 is recorded
    // as not full precision.
    RenderSurfaceHandle surface = MakeOrUpdateSurface(nullptr, true, textureName, renderbuffer, width, height,
                                                      storage != GL_RGB565, stored, false);
    // Replaces the value MakeOrUpdateSurface derived from the precision; an sRGB surface would
    // otherwise be recorded as GL_RGBA8.
    surface->internalFormat = storage;
    // Hands the GL names to the surface: DestroyRenderSurface will delete them and clear the
    // registration of textureID.
    surface->ownsNames = true;
    surface->textureID = texture;
    surface->dimension = cube ? kTextureDimensionCube : kTextureDimension2D;
    surface->flags = flags;
    return surface;
}

// On 3.0 the sRGB flag overrides the requested format. An answer of 0 means the format cannot be
// rendered into, and the caller reports it.
uint32_t GfxDeviceGLES::ColorSurfaceFormat(int32_t colorFormat, uint32_t flags) const {
    if (m_Level == Level::ES30)
        return (flags & RenderSurfaceBase::kSRGB) != 0 ? GL_SRGB8_ALPHA8
                                                        : GetColorInternalFormatGLES30(colorFormat);
    // Render-texture formats 0 (ARGB32) and 7 (the default) are 32-bit here, 4 is RGB565; 2.0
    // renders only into the formats its probes passed.
    const bool known = colorFormat == 0 || colorFormat == 7 || colorFormat == 4;
    // The known test comes first, so the caps table is indexed with 0, 4 or 7 only.
    if (!known || !GetGfxDeviceCaps().supportsRenderTextureFormat[colorFormat])
        return 0;
    return colorFormat == 4 ? GL_RGB565 : GL_RGBA8;
}

void GfxDeviceGLES::AllocateSurfaceTexture(uint32_t textureName, uint32_t target, uint32_t internalFormat,
                                           int32_t width, int32_t height, bool mipmapped) {
    // 2.0 defines images by their unsized format.
    const TransferFormatGLES30 transfer = GetTransferFormatGLES30(internalFormat);
    const GLint stored = m_Level == Level::ES30 ? static_cast<GLint>(internalFormat)
                                                : static_cast<GLint>(transfer.format);
    TextureBindingScope scope(target, textureName);
    const bool cube = target == GL_TEXTURE_CUBE_MAP;
    // A cube map is complete only when its six faces have the same size and format, so all are
    // allocated together. The null pointer reserves storage without filling it.
    for (GLenum face = 0; face < (cube ? 6u : 1u); ++face)
        GL().texImage2D(cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : GL_TEXTURE_2D, 0, stored, width, height,
                        0, transfer.format, transfer.type, nullptr);
    // GL's default minifying filter expects mipmaps, and a texture without them would be
    // incomplete. Clamping is also what 2.0 demands of sizes that are not powers of two.
    GL().texParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    GL().texParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    GL().texParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The image is still empty; the call is made to give the texture its lower levels.
    // RegenerateMipmaps fills them again from level 0 when asked.
    if (mipmapped)
        GL().generateMipmap(target);
}

void GfxDeviceGLES::RegenerateMipmaps(const RenderSurfaceBase& surface) {
    const uint32_t both = RenderSurfaceBase::kMipmapped | RenderSurfaceBase::kRegenerateMipmaps;
    // Both flags are required: with kMipmapped alone the masked value is one bit and differs from
    // the pair, so nothing happens. A renderbuffer surface has no texture name and no levels to
    // fill.
    if ((surface.flags & both) != both || surface.textureName == 0)
        return;
    TextureBindingScope scope(TextureTargetOf(surface), surface.textureName);
    GL().generateMipmap(TextureTargetOf(surface));
}

// Picks between a depth texture, which shaders can sample, and a renderbuffer. The texture paths
// need a texture id, a non-zero format, a 2D target and fewer than 2 samples; on 2.0 the
// depth-texture extension as well.
RenderSurfaceHandle GfxDeviceGLES::CreateRenderDepthSurface(TextureID texture, int32_t width, int32_t height,
                                                            int32_t samples, int32_t dimension,
                                                            int32_t depthFormat, uint32_t flags) {
    if (depthFormat < 0 || depthFormat > 2 || width <= 0 || height <= 0) {
        ReportErrorFormat(0, "Depth format %d of %dx%d is not supported on OpenGL ES", depthFormat, width,
                          height);
        return nullptr;
    }
    // Format 0 skips the depth-texture path and makes no renderbuffer below, so the surface ends
    // up without storage.
    if (m_Level == Level::ES30 && (flags & RenderSurfaceBase::kNoStorage) != 0)
        depthFormat = 0;
    // 3.0 samples a depth texture itself; a shadow map compares against it.
    if (m_Level == Level::ES30 && depthFormat != 0 && texture != 0 && samples < 2 &&
        dimension == kTextureDimension2D)
        return CreateDepthTextureSurfaceGLES30(texture, width, height, depthFormat,
                                               (flags & RenderSurfaceBase::kShadowMap) != 0);
    if (m_Level != Level::ES30 && depthFormat != 0 && texture != 0 && samples < 2 &&
        dimension == kTextureDimension2D && GetGLESCaps().hasDepthTextures)
        return CreateDepthTextureSurface(texture, width, height);
    const GLenum format = DepthRenderbufferFormat(m_Level == Level::ES30, depthFormat);
    // Taken from the format that was chosen, since a 24-bit request may have fallen back to 16
    // bits.
    const bool bits24 = format != GL_DEPTH_COMPONENT16 && format != GL_DEPTH_COMPONENT16_NONLINEAR_NV;
    // The storage is a renderbuffer whatever texture id came in, so 0 is passed and the rules for
    // textures do not apply.
    const int32_t stored = StoredSamples(0, samples);
    const GLuint renderbuffer =
        depthFormat == 0 ? 0 : MakeRenderbuffer(format, width, height, stored, MultisampleStorageOf(m_Level));
    // With depth format 0 the renderbuffer name is 0, and the surface stands for a target without
    // depth.
    RenderSurfaceHandle surface =
        MakeOrUpdateSurface(nullptr, false, 0, renderbuffer, width, height, bits24, stored, false);
    surface->ownsNames = true;
    return surface;
}

RenderSurfaceHandle GfxDeviceGLES::CreateDepthTextureSurfaceGLES30(TextureID texture, int32_t width, int32_t height,
                                                                   int32_t depthFormat, bool shadowMap) {
    // A render texture's depth keeps the stencil its depth buffer would have had.
    const uint32_t internalFormat = shadowMap ? GetDepthTextureInternalFormatGLES30(depthFormat)
                                              : GetDepthBufferInternalFormatGLES30(depthFormat);
    const TransferFormatGLES30 transfer = GetTransferFormatGLES30(internalFormat);
    const GLuint textureName = TextureForUpload(texture);
    {
        TextureBindingScope scope(GL_TEXTURE_2D, textureName);
        GL().texImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, transfer.format,
                        transfer.type, nullptr);
        // With the compare mode set, a shadow sampler gets the result of testing its reference
        // against the stored depth, less or equal passing, and not the depth itself.
        if (shadowMap) {
            GL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            GL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        }
        GL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, shadowMap ? GL_LINEAR : GL_NEAREST);
    }
    // A depth texture has one sample and no renderbuffer. Every internal format other than
    // GL_DEPTH_COMPONENT16 counts as full precision here.
    RenderSurfaceHandle surface = MakeOrUpdateSurface(nullptr, false, textureName, 0, width, height,
                                                      internalFormat != GL_DEPTH_COMPONENT16, 1, false);
    surface->internalFormat = internalFormat;
    surface->ownsNames = true;
    surface->textureID = texture;
    return surface;
}

// 2.0 samples depth through its depth-texture extension: the texture itself is the depth surface.
RenderSurfaceHandle GfxDeviceGLES::CreateDepthTextureSurface(TextureID texture, int32_t width, int32_t height) {
    const GLuint textureName = TextureForUpload(texture);
    {
        TextureBindingScope scope(GL_TEXTURE_2D, textureName);
        // Format and internal format are the same unsized value, as 2.0 requires. The 16-bit type
        // is why the surface is recorded below as not full precision.
        GL().texImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, width, height, 0, GL_DEPTH_COMPONENT,
                        GL_UNSIGNED_SHORT, nullptr);
        GL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        GL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        GL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        GL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    RenderSurfaceHandle surface = MakeOrUpdateSurface(nullptr, false, textureName, 0, width, height, false, 1, false);
    surface->internalFormat = GL_DEPTH_COMPONENT;
    surface->ownsNames = true;
    surface->textureID = texture;
    return surface;
}

int32_t GfxDeviceGLES::StoredSamples(TextureID texture, int32_t samples) const {
    if (samples <= 1 || MultisampleStorageOf(m_Level) == nullptr)
        return 1;
    // 3.0 multisamples renderbuffers; 2.0 those too with a multisampling extension, and textures
    // with the render-to-texture one. Both up to the driver's limit: a renderbuffer asked for more
    // gets no storage, and its framebuffer is incomplete.
    const GLESCaps& caps = GetGLESCaps();
    // The inner max keeps the upper bound at 1 or more, which std::clamp needs. With a driver
    // limit of 4, a request for 8 samples becomes 4; on 3.0 the same request for a texture still
    // gives 1.
    const int32_t limited = std::clamp(samples, 1, std::max(caps.maxSamples, 1));
    if (m_Level == Level::ES30)
        return texture == 0 ? limited : 1;
    if (!caps.hasMultisampling || (texture != 0 && !caps.hasMultisampledRenderToTexture))
        return 1;
    return limited;
}

// Copies the colour of one surface into another of equal size through a framebuffer blit, which
// averages the samples of a multisampled source. Null surfaces and those of another device are
// ignored without a report.
void GfxDeviceGLES::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) {
    if (source == nullptr || destination == nullptr || !OwnsSurface(source) || !OwnsSurface(destination))
        return;
    if (m_Level != Level::ES30 || GetGLESEntryPoints().blitFramebuffer == nullptr) {
        ReportError(0, "Resolving a render surface needs OpenGL ES 3.0");
        return;
    }
    if (source->width != destination->width || source->height != destination->height) {
        ReportError(0, "A render surface resolves only into one of its size");
        return;
    }
    // Both framebuffers are fetched before either is bound, because making a missing one means
    // binding it, which would undo a binding already set.
    const GLuint read = FramebufferFor(source, nullptr);
    const GLuint draw = FramebufferFor(destination, nullptr);
    GL().bindFramebuffer(GL_READ_FRAMEBUFFER, read);
    GL().bindFramebuffer(GL_DRAW_FRAMEBUFFER, draw);
    const auto width = static_cast<GLint>(source->width);
    const auto height = static_cast<GLint>(source->height);
    GetGLESEntryPoints().blitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                                         GL_NEAREST);
    const RenderSurfaceHandle color = GetActiveRenderColorSurface(0);
    const RenderSurfaceHandle depth = GetActiveRenderDepthSurface();
    // GL_FRAMEBUFFER sets the read and draw bindings together, which ends the split made above.
    // With no active surface that is framebuffer 0.
    GL().bindFramebuffer(GL_FRAMEBUFFER,
                         color == nullptr && depth == nullptr ? 0 : FramebufferFor(color, depth));
}

// Deletes the GL names first, if the surface owns them, and then the surface object. Names that
// came from outside are left to whoever made them. The caller's handle becomes null in every case,
// even when DestroySurface refuses a surface of another device.
void GfxDeviceGLES::DestroyRenderSurface(RenderSurfaceHandle& surface) {
    if (surface != nullptr && OwnsSurface(surface) && surface->ownsNames) {
        if (surface->textureName != 0) {
            GL().deleteTextures(1, &surface->textureName);
            RegisterNativeTexture(surface->textureID, 0);
        }
        if (surface->renderbufferName != 0)
            GL().deleteRenderbuffers(1, &surface->renderbufferName);
    }
    DestroySurface(surface);
    surface = nullptr;
}

// Reads from the framebuffer currently bound, with the bottom row first as GL delivers it. The
// buffer must hold width * height * 4 bytes; its size cannot be checked here.
bool GfxDeviceGLES::CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba) {
    if (rgba == nullptr || width <= 0 || height <= 0 || x < 0 || y < 0)
        return false;
    GLint alignment = 4;
    GL().getIntegerv(GL_PACK_ALIGNMENT, &alignment);
    // Packs the rows without gaps. At an alignment of 8, a row of 3 pixels would take 16 bytes
    // instead of 12 and run past the caller's buffer.
    GL().pixelStorei(GL_PACK_ALIGNMENT, 1);
    GL().readPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GL().pixelStorei(GL_PACK_ALIGNMENT, alignment);
    return true;
}

void GfxDeviceGLES::GetTargetSize(const RenderSurfaceBase* surface, int32_t& width, int32_t& height) {
    if (surface != nullptr) {
        width = static_cast<int32_t>(surface->width);
        height = static_cast<int32_t>(surface->height);
        return;
    }
    // No surface means the window, and its size is known to EGL. If no EGL surface is current, the
    // queries fail and the size stays 0 by 0, which ReadbackImage then treats as nothing to read.
    EGLint eglWidth = 0;
    EGLint eglHeight = 0;
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface drawn = eglGetCurrentSurface(EGL_DRAW);
    eglQuerySurface(display, drawn, EGL_WIDTH, &eglWidth);
    eglQuerySurface(display, drawn, EGL_HEIGHT, &eglHeight);
    width = eglWidth;
    height = eglHeight;
}

void GfxDeviceGLES::GetBoundTargetSize(int32_t& width, int32_t& height) const {
    const RenderSurfaceHandle color = GetActiveRenderColorSurface(0);
    // The first colour surface decides, then the depth surface; with neither, the window's size is
    // used.
    GetTargetSize(color != nullptr ? color : GetActiveRenderDepthSurface(), width, height);
}

// Copies a rectangle of the bound framebuffer into the image, clipped to both. False means that
// nothing was left after clipping, that the image's format or layout is unsuitable, or that the
// conversion failed.
bool GfxDeviceGLES::ReadbackImage(GfxImageTarget& image, int32_t x, int32_t y, int32_t width, int32_t height,
                                  int32_t destX, int32_t destY) {
    int32_t targetWidth = 0;
    int32_t targetHeight = 0;
    GetBoundTargetSize(targetWidth, targetHeight);
    // The distance the left edge must move so that neither side starts below 0. With x at -3,
    // destX at 2 and a width of 10, left is 3: reading starts at 0, writing at 5, and 7 columns
    // remain. The bottom edge works the same way.
    const int32_t left = std::max({0, -x, -destX});
    const int32_t bottom = std::max({0, -y, -destY});
    x += left;
    destX += left;
    y += bottom;
    destY += bottom;
    // The smallest of what is left of the request, what the target has from x on and what the
    // image has from destX on. For a target 100 wide, x at 90 leaves at most 10 columns.
    width = std::min({width - left, targetWidth - x, image.width - destX});
    height = std::min({height - bottom, targetHeight - y, image.height - destY});
    if (width <= 0 || height <= 0)
        return false;
    const int32_t pixelBytes = ReadbackPixelBytes(image.format);
    if (pixelBytes == 0 || image.pixels == nullptr || image.rowBytes < image.width * pixelBytes ||
        !FitsImage(destX, destY, width, height, image.width, image.height))
        return false;
    // Address of the first pixel to write, worked out in size_t so that a large image does not
    // overflow 32-bit arithmetic.
    uint8_t* first = image.pixels + static_cast<size_t>(destY) * static_cast<size_t>(image.rowBytes) +
                     static_cast<size_t>(destX) * static_cast<size_t>(pixelBytes);
    // Whole packed rows in a form the driver reads natively go straight into the image.
    if (width == image.width && image.rowBytes == width * pixelBytes && ReadsNatively(image.format)) {
        GLint alignment = 4;
        GL().getIntegerv(GL_PACK_ALIGNMENT, &alignment);
        GL().pixelStorei(GL_PACK_ALIGNMENT, 1);
        GL().readPixels(x, y, width, height, TextureUploadGLES::GetGLFormat(image.format, 0),
                        TextureUploadGLES::GetGLType(image.format), first);
        GL().pixelStorei(GL_PACK_ALIGNMENT, alignment);
        return true;
    }
    // Every other case reads RGBA into a temporary block first, because GL ES accepts that form
    // for ordinary colour targets whatever their own format is.
    std::vector<uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (!CaptureScreenshot(x, y, width, height, rows.data()))
        return false;
    const GfxImageLayout read{TextureUploadGLES::kFormatRGBA32, width, height, width * 4};
    // The destination has the clipped size but keeps the image's full rowBytes, so each step to
    // the next row passes over the pixels outside the rectangle.
    if (image.format != TextureUploadGLES::kFormatRGBA32)
        return GetModuleInterface<GfxImageServices>().BlitImage(
            read, rows.data(), GfxImageLayout{image.format, width, height, image.rowBytes}, first);
    // Copied row by row, since a row of the image may be longer than the rows read.
    for (int32_t row = 0; row < height; ++row)
        std::copy_n(rows.data() + static_cast<size_t>(row) * static_cast<size_t>(read.rowBytes),
                    static_cast<size_t>(read.rowBytes), first + static_cast<size_t>(row) * image.rowBytes);
    return true;
}

// Copies from the bound framebuffer, starting at x and y, to the texture's corner at 0, 0. A
// surface without a texture, or a rectangle larger than it, is skipped without a report.
void GfxDeviceGLES::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle, int32_t x,
                                          int32_t y, int32_t width, int32_t height) {
    if (color == nullptr || !OwnsSurface(color))
        return;
    if (color->samples > 1) {
        ReportError(0, "GrabIntoRenderTexture(): Grabbing to MSAA RenderSurfaces is not supported");
        return;
    }
    if (color->textureName == 0 || !FitsImage(0, 0, width, height, static_cast<int32_t>(color->width),
                                              static_cast<int32_t>(color->height)))
        return;
    TextureBindingScope scope(GL_TEXTURE_2D, color->textureName);
    GL().copyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
}

// Compares addresses and never reads through the handle, so it can be asked about a handle of
// another device or one already freed.
bool GfxDeviceGLES::OwnsSurface(RenderSurfaceHandle surface) const {
    return std::any_of(
        m_Surfaces.begin(), m_Surfaces.end(),
        [surface](const std::unique_ptr<RenderSurfaceBase>& owned) { return owned.get() == surface; });
}

void GfxDeviceGLES::DestroySurface(RenderSurfaceHandle surface) {
    if (surface == nullptr)
        return;
    if (!OwnsSurface(surface)) {
        ReportError(0, "A render surface of another device cannot be destroyed");
        return;
    }
    // Everything that remembers the pointer is told before the surface is freed; a later surface
    // could get the same address and be matched with an old framebuffer. Passing true drops
    // registered framebuffers too, which an update in MakeOrUpdateSurface keeps.
    ForgetFramebuffersOf(surface, true);
    ForgetSurface(surface);
    std::erase_if(m_Surfaces, [surface](const std::unique_ptr<RenderSurfaceBase>& owned) {
        return owned.get() == surface;
    });
}

// Enters a framebuffer made elsewhere under its surfaces, so that binding this pair can find it
// instead of building another. Null is accepted for either surface.
void GfxDeviceGLES::RegisterFramebuffer(RenderSurfaceHandle color, RenderSurfaceHandle depth,
                                        uint32_t framebuffer) {
    if ((color != nullptr && !OwnsSurface(color)) || (depth != nullptr && !OwnsSurface(depth))) {
        ReportError(0, "A framebuffer is registered only for render surfaces of its device");
        return;
    }
    m_FramebufferCache->Register(FramebufferAttachmentsGLES30::Of(color, depth), framebuffer);
}

FramebufferAttachmentsGLES30 GfxDeviceGLES::TargetAttachments(int32_t colorCount, const RenderSurfaceHandle* colors,
                                                              RenderSurfaceHandle depth, int32_t mipLevel,
                                                              int32_t cubeFace) const {
    // 2.0 renders into one colour target; 3.0 into as many as it draws into at once.
    const int32_t limit = m_Level == Level::ES30 ? std::clamp(GetGLESCaps().maxDrawBuffers, 1,
                                                              FramebufferAttachmentsGLES30::kMaxColorAttachments)
                                                 : 1;
    // Collects the surfaces into the key the cache looks framebuffers up by. Colours {A, null}
    // give a count of 1 and the same key as {A}, while {A, null, C} gives 3, because the gap lies
    // before a used slot.
    FramebufferAttachmentsGLES30 attachments;
    for (int32_t slot = 0; colors != nullptr && slot < std::min(colorCount, limit); ++slot) {
        attachments.color[slot] = colors[slot];
        // Empty slots at the end do not tell targets apart.
        if (colors[slot] != nullptr)
            attachments.colorCount = slot + 1;
    }
    attachments.depth = depth;
    attachments.mipLevel = mipLevel;
    attachments.face = FaceOfSurface(attachments.color[0], cubeFace);
    return attachments;
}

void GfxDeviceGLES::SetRenderTargets(int32_t colorCount, const RenderSurfaceHandle* colors,
                                     RenderSurfaceHandle depth, int32_t mipLevel, int32_t cubeFace) {
    BindRenderTargets(TargetAttachments(colorCount, colors, depth, mipLevel, cubeFace));
}

uint64_t GfxDeviceGLES::GetFramebufferGeneration() const {
    return m_FramebufferCache->GetGeneration();
}

bool GfxDeviceGLES::BindRenderTargets(const FramebufferAttachmentsGLES30& attachments) {
    // Every surface is checked before anything changes, so a refused call leaves both the binding
    // and the recorded targets as they were.
    for (int32_t slot = 0; slot < attachments.colorCount; ++slot)
        if (!AcceptsTarget(attachments.color[slot], nullptr))
            return false;
    if (!AcceptsTarget(nullptr, attachments.depth))
        return false;
    m_FramebufferCache->DeletePending();
    StoreRenderTargets(attachments.colorCount, attachments.color, attachments.depth);
    // No surface at all means the window's framebuffer 0. There is no surface to take a size from,
    // so the viewport stays as it is.
    if (attachments.colorCount == 0 && attachments.depth == nullptr) {
        GL().bindFramebuffer(GL_FRAMEBUFFER, 0);
        return true;
    }
    GL().bindFramebuffer(GL_FRAMEBUFFER, m_FramebufferCache->GetFramebuffer(attachments));
    const RenderSurfaceBase* sized = attachments.color[0] != nullptr ? attachments.color[0] : attachments.depth;
    SetViewport(0, 0, static_cast<int32_t>(sized->width), static_cast<int32_t>(sized->height));
    return true;
}

// Null passes for either argument, which lets BindRenderTargets check colours and depth in
// separate calls.
bool GfxDeviceGLES::AcceptsTarget(RenderSurfaceHandle color, RenderSurfaceHandle depth) const {
    if ((color != nullptr && !OwnsSurface(color)) || (depth != nullptr && !OwnsSurface(depth))) {
        ReportError(0, "Only render surfaces of the device become its render target");
        return false;
    }
    return true;
}

// Looks up without creating and answers 0 when there is no such framebuffer; FramebufferFor makes
// the missing one. The current context is part of the search because framebuffer objects are not
// shared between contexts.
uint32_t GfxDeviceGLES::GetFramebuffer(RenderSurfaceHandle color, RenderSurfaceHandle depth, int32_t mipLevel,
                                       int32_t cubeFace) const {
    const FramebufferCacheGLES30::Framebuffer* known = m_FramebufferCache->Find(
        FramebufferAttachmentsGLES30::Of(color, depth, mipLevel, FaceOfSurface(color, cubeFace)),
        GetCurrentGLESContext());
    return known != nullptr ? known->name : 0;
}

uint32_t GfxDeviceGLES::FramebufferFor(RenderSurfaceHandle color, RenderSurfaceHandle depth, int32_t mipLevel,
                                       int32_t cubeFace) {
    return m_FramebufferCache->GetFramebuffer(
        FramebufferAttachmentsGLES30::Of(color, depth, mipLevel, FaceOfSurface(color, cubeFace)));
}

void GfxDeviceGLES::ForgetFramebuffersOf(RenderSurfaceHandle surface, bool registeredToo) {
    m_FramebufferCache->ForgetSurface(surface, registeredToo);
}

void GfxDeviceGLES::ClearFramebufferCache() {
    m_FramebufferCache->OnContextLost();
    // Frees the surface objects without deleting their renderbuffers through GL. The list has to
    // be emptied afterwards, or GetTemporaryColorSurface would hand out freed surfaces.
    for (RenderSurfaceHandle temporary : m_TemporarySurfaces)
        DestroySurface(temporary);
    m_TemporarySurfaces.clear();
}

// Reuses a surface of exactly this format and size, else makes one and keeps it until
// ClearFramebufferCache or the end of the device. Two requests for the same format and size get
// the same surface, so its contents last only until the next user draws into it.
RenderSurfaceHandle GfxDeviceGLES::GetTemporaryColorSurface(uint32_t internalFormat, int32_t width,
                                                            int32_t height) {
    for (RenderSurfaceHandle temporary : m_TemporarySurfaces)
        if (temporary->internalFormat == internalFormat && static_cast<int32_t>(temporary->width) == width &&
            static_cast<int32_t>(temporary->height) == height)
            return temporary;
    const GLuint renderbuffer = MakeRenderbuffer(internalFormat, width, height, 1, MultisampleStorageOf(m_Level));
    RenderSurfaceHandle temporary =
        MakeOrUpdateSurface(nullptr, true, 0, renderbuffer, static_cast<uint32_t>(width),
                            static_cast<uint32_t>(height), internalFormat != GL_RGB565, 1, false);
    temporary->internalFormat = internalFormat;
    m_TemporarySurfaces.push_back(temporary);
    return temporary;
}

// Values 1 and 2 make a 2.0 device and every other value a 3.0 one. The context hook runs first,
// since the caps are read from the context it sets up; if it refuses, the result is null.
std::unique_ptr<GfxDeviceGLES> CreateGfxDeviceGLES(int32_t api, const GLESDeviceContextHooks& hooks) {
    const bool es20 = api == 1 || api == 2;
    if (hooks.initializeContext != nullptr &&
        !hooks.initializeContext(es20 ? kGLESDeviceKind20 : kGLESDeviceKind30)) {
        ReportError(0, "No OpenGL ES device is made without the shell's rendering context");
        return nullptr;
    }
    GfxDeviceCaps& caps = GetGfxDeviceCaps();
    GLESCaps& glesCaps = GetGLESCaps();
    if (es20)
        InitGLES20Caps(ReadGLESCapsSource(hooks), GL().ext, caps, glesCaps);
    else
        InitGLES30Caps(ReadGLESCapsSource(hooks), GL().ext, caps, glesCaps);
    // The caps say whether the driver may use program binaries; the flag stays set only if the
    // shell also names a folder and Init accepts the renderer. The null test stands first because
    // Init takes a std::string, which cannot be made from null.
    if (glesCaps.hasProgramBinaryCache)
        glesCaps.hasProgramBinaryCache =
            hooks.cachesFolder != nullptr && GLSLBinaryCache::Init(caps.rendererString.c_str(), hooks.cachesFolder);
    if (!es20)
        return std::make_unique<GfxDeviceGLES30>(hooks);
    auto device = std::make_unique<GfxDeviceGLES20>(hooks);
    const int32_t memory = hooks.getPhysicalMemoryMB != nullptr ? hooks.getPhysicalMemoryMB() : 0;
    // A missing hook counts as 0 MB. A negative answer is raised to 0 as well, since cast to
    // unsigned it would look like an enormous amount of memory.
    ComputeLightPrePassSupport(caps, glesCaps, static_cast<uint32_t>(std::max(memory, 0)));
    return device;
}

namespace {

// A copy that outlives the install call: the factories receive just a bool and fetch the hooks
// from here when a device is made.
GLESDeviceContextHooks g_InstalledHooks;

// Each API value gets a plain function of its own, because the registered factory is a function
// pointer with no room for the number.
template <int32_t Api>
std::unique_ptr<GfxDevice> CreateInstalledGfxDeviceGLES(bool) {
    return CreateGfxDeviceGLES(Api, g_InstalledHooks);
}

} // namespace

// Makes no device and touches no GL; it stores the hooks and registers the constructors, so it can
// run before any context exists. Calling it again replaces the hooks for devices made later.
void InstallGfxDeviceGLES(const GLESDeviceContextHooks& hooks) {
    g_InstalledHooks = hooks;
    SetGpuProgramConstructor(GpuProgramFamily::GLSLES, &CreateGlslGpuProgramGLES);
    SetRealGfxDeviceFactory(kGfxRendererGLES20, &CreateInstalledGfxDeviceGLES<2>);
    SetRealGfxDeviceFactory(kGfxRendererGLES30, &CreateInstalledGfxDeviceGLES<3>);
}

GfxDeviceGLES* GetGfxDeviceGLESForAPI(int32_t api) {
    const GfxDeviceGLES::Level level =
        api == 1 || api == 2 ? GfxDeviceGLES::Level::ES20 : GfxDeviceGLES::Level::ES30;
    // Presence is tested first because GetGfxDevice answers a reference, which cannot say that
    // there is none. The cast gives null for a device of another kind, and that is reported in the
    // same way as a device of the wrong level.
    auto* device = IsGfxDevicePresent() ? dynamic_cast<GfxDeviceGLES*>(&GetGfxDevice()) : nullptr;
    if (device == nullptr || device->GetLevel() != level) {
        ReportErrorFormat(0, "No OpenGL ES %s device is installed",
                          level == GfxDeviceGLES::Level::ES20 ? "2.0" : "3.0");
        return nullptr;
    }
    return device;
}

} // namespace Orvex
