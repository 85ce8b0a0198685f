/*
 * Builds, presents and tears down the GL objects behind a display's surface record. Buffers are
 * made in the order system, target, depth, engine, because later steps use the format,
 * framebuffers and renderbuffers left by earlier ones. Rendering goes to the multisample
 * framebuffer if there is one, else to the target texture's, else to the screen's. At the end of a
 * frame, samples are resolved, a pending screenshot is taken, the image is scaled to the screen
 * buffer, and spent attachments are discarded before the present.
 */
#include "Classes/Orvex/OrvexDisplaySurfaceGLES.h"

#include "Classes/Orvex/CVTextureCache.h"
#include "Classes/Orvex/GLContextScope.h"
#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Platform/AppFramework/AssertionHandler.h"
#include "Platform/AppFramework/EglContext.h"
#include "Platform/AppFramework/Layer.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/Platform/Screen/EngineSurfaceEntryPoints.h"
#include "Runtime/Platform/Screenshots/Screenshot.h"

#include <initializer_list>

namespace Orvex {
namespace {

// Shared by all surfaces and filled by InitRenderingGLES, which must run before buffers are made
// because the format and multisampling choices read it.
GLESCapabilities s_Capabilities{};

bool UsesES3(const OrvexDisplaySurfaceGLES* surface) {
    return surface->api == apiOpenGLES3;
}

bool UsesMultisampling(const OrvexDisplaySurfaceGLES* surface) {
    // Counts of 0 and 1 mean plain buffers. A request for 4 samples also gives plain buffers when
    // the capability is absent.
    return s_Capabilities.msaaSupported && surface->msaaSampleCount >= 2;
}

bool UsesPackedDepthStencil(const OrvexDisplaySurfaceGLES* surface) {
    return s_Capabilities.packedDepthStencilSupported && surface->use24BitDepth;
}

void DeleteFramebuffer(GLuint& name) {
    if (name != 0)
        GLES_CHK(glDeleteFramebuffers(1, &name));
    // Zeroing the name keeps the record's rule of 0 for none, which later code tests to choose its
    // framebuffer, and lets a second delete do nothing.
    name = 0;
}

void DeleteRenderbuffer(GLuint& name) {
    if (name != 0)
        GLES_CHK(glDeleteRenderbuffers(1, &name));
    name = 0;
}

// The bound renderbuffer at target size, multisampled when the surface asks for it.
void AllocateTargetRenderbuffer(const OrvexDisplaySurfaceGLES* surface, GLenum format) {
    const GLsizei width = static_cast<GLsizei>(surface->targetWidth);
    const GLsizei height = static_cast<GLsizei>(surface->targetHeight);
    const GLESEntryPoints& gl = GetGLESEntryPoints();
    // Colour and depth storage both pass through this choice, so their sizes and sample counts
    // agree; a framebuffer with differing sample counts would be incomplete.
    if (!UsesMultisampling(surface))
        GLES_CHK(glRenderbufferStorage(GL_RENDERBUFFER, format, width, height));
    else if (UsesES3(surface))
        GLES_CHK(gl.renderbufferStorageMultisample(GL_RENDERBUFFER, surface->msaaSampleCount, format, width,
                                                   height));
    else
        GLES_CHK(gl.renderbufferStorageMultisampleAPPLE(GL_RENDERBUFFER, surface->msaaSampleCount, format,
                                                        width, height));
}

// The bound framebuffer's attachments whose contents are not needed any more.
void DiscardAttachments(const OrvexDisplaySurfaceGLES* surface, GLenum target, const GLenum* attachments,
                        GLsizei count) {
    // Discarding only spares the driver from keeping contents, so with neither ES 3 nor the
    // extension it is skipped and the picture stays the same.
    const GLESEntryPoints& gl = GetGLESEntryPoints();
    if (UsesES3(surface))
        GLES_CHK(gl.invalidateFramebuffer(target, count, attachments));
    else if (s_Capabilities.discardSupported)
        GLES_CHK(gl.discardFramebufferEXT(target, count, attachments));
}

const GLenum kAllAttachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
// Starts one past the colour entry, so a count of 2 covers depth and stencil.
const GLenum* const kDepthStencilAttachments = kAllAttachments + 1;

void ResolveMultisampling(const OrvexDisplaySurfaceGLES* surface) {
    // The samples go into the target texture when one exists, so that it can be scaled afterwards,
    // and otherwise straight into the screen framebuffer.
    const GLuint drawFramebuffer = surface->targetFB != 0 ? surface->targetFB : surface->systemFB;
    const GLESEntryPoints& gl = GetGLESEntryPoints();
    // The 2.0 multisample extension's read and draw targets have the core values.
    GLES_CHK(glBindFramebuffer(GL_READ_FRAMEBUFFER, surface->msaaFB));
    GLES_CHK(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer));
    // Only colour is resolved, so depth and stencil can be dropped now, while the colour samples
    // must survive until the copy below.
    DiscardAttachments(surface, GL_READ_FRAMEBUFFER, kDepthStencilAttachments, 2);
    if (UsesES3(surface)) {
        // ES 3 requires identical source and destination rectangles when reading a multisampled
        // framebuffer, so no scaling can happen here. The target size also fits the screen
        // framebuffer, which is the destination only when both sizes are equal.
        const GLint width = static_cast<GLint>(surface->targetWidth);
        const GLint height = static_cast<GLint>(surface->targetHeight);
        GLES_CHK(
            gl.blitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST));
    } else {
        GLES_CHK(gl.resolveMultisampleFramebufferAPPLE());
    }
}

void ScaleToSystemBuffer(const OrvexDisplaySurfaceGLES* surface, EglContext* mainContext) {
    // The scale is drawn in the main display's context and not the surface's own, so the target
    // texture must be visible there through object sharing.
    GLContextScope scope(mainContext);
    // CreateEngineBuffersGLES makes this pair only when a target or multisample buffer exists, so
    // it has to run after the target buffers are made.
    if (surface->systemColorBuffer == nullptr || surface->systemDepthBuffer == nullptr)
        AssertionHandler::HandleFailure("surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0");
    SetRenderTargetGLES(surface->api, surface->systemColorBuffer, surface->systemDepthBuffer);
    BlitToSystemBufferGLES(surface->targetColorRT, surface->targetWidth, surface->targetHeight,
                           surface->systemWidth, surface->systemHeight);
}

// The frame as it is resolved, before any scale: from the target when there is one.
void CaptureResolvedFrame(const OrvexDisplaySurfaceGLES* surface) {
    GLContextScope scope(surface->context);
    // Binding GL_FRAMEBUFFER sets the read binding too, which the resolve left on the multisample
    // framebuffer.
    GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->targetFB != 0 ? surface->targetFB : surface->systemFB));
    CaptureScreenshotIfPending();
}

void DiscardUnshownAttachments(const OrvexDisplaySurfaceGLES* surface) {
    // This must follow the resolve and the scale, since both read contents that are given up here.
    GLContextScope scope(surface->context);
    if (surface->msaaFB != 0) {
        GLES_CHK(glBindFramebuffer(GL_READ_FRAMEBUFFER, surface->msaaFB));
        DiscardAttachments(surface, GL_READ_FRAMEBUFFER, kAllAttachments, 3);
    }
    if (surface->targetFB != 0) {
        GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->targetFB));
        DiscardAttachments(surface, GL_FRAMEBUFFER, kAllAttachments, 3);
    }
    GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->systemFB));
    // The screen's colour is left out of the list because it is still to be presented.
    DiscardAttachments(surface, GL_FRAMEBUFFER, kDepthStencilAttachments, 2);
}

void MakeTargetTexture(OrvexDisplaySurfaceGLES* surface) {
    // A texture from the cache gets its storage from the pixel buffer, so it is neither generated
    // nor given an image here, and DestroyTargetBuffersGLES must not delete it by name.
    if (surface->useCVTextureCache) {
        surface->cvTextureCache = CreateTextureCache(surface->context);
        surface->cvTextureCacheTexture = CreateTextureCachePixelBuffer(
            surface->cvTextureCache, surface->targetWidth, surface->targetHeight, &surface->cvPixelBuffer);
        surface->targetColorRT = GetGLTextureFromCVTextureCache(surface->cvTextureCacheTexture);
    } else {
        GLES_CHK(glGenTextures(1, &surface->targetColorRT));
    }
    GLES_CHK(glBindTexture(GL_TEXTURE_2D, surface->targetColorRT));
    // The texture has a single level, and the default minifying filter expects mipmaps, so it
    // would be incomplete without this setting. In ES 2.0, sizes that are not powers of two also
    // need the clamped wrap modes.
    GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
    GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
    GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    if (!surface->useCVTextureCache) {
        // Format and type must agree: 32-bit colour uses four bytes per pixel, while 5-6-5 packs
        // RGB into two. The null data pointer allocates the image without uploading anything.
        const GLenum format = surface->use32BitColor ? GL_RGBA : GL_RGB;
        const GLenum type = surface->use32BitColor ? GL_UNSIGNED_BYTE : GL_UNSIGNED_SHORT_5_6_5;
        GLES_CHK(glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format),
                              static_cast<GLsizei>(surface->targetWidth),
                              static_cast<GLsizei>(surface->targetHeight), 0, format, type, nullptr));
    }
    GLES_CHK(glGenFramebuffers(1, &surface->targetFB));
    GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->targetFB));
    GLES_CHK(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                    surface->targetColorRT, 0));
    GLES_CHK(glBindTexture(GL_TEXTURE_2D, 0));
}

void MakeMultisampleBuffers(OrvexDisplaySurfaceGLES* surface) {
    GLES_CHK(glGenRenderbuffers(1, &surface->msaaColorRB));
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->msaaColorRB));
    GLES_CHK(glGenFramebuffers(1, &surface->msaaFB));
    GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->msaaFB));
    // Works on the renderbuffer bound above, a binding that binding a framebuffer does not
    // disturb. The colorFormat was set by CreateSystemBuffersGLES.
    AllocateTargetRenderbuffer(surface, surface->colorFormat);
    GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                       surface->msaaColorRB));
}

// Depth attachment and engine registration both ask here, so the depth buffer lands on the same
// framebuffer as the colour being drawn.
GLuint RenderFramebuffer(const OrvexDisplaySurfaceGLES* surface) {
    if (surface->msaaFB != 0)
        return surface->msaaFB;
    return surface->targetFB != 0 ? surface->targetFB : surface->systemFB;
}

} // namespace

const GLESCapabilities& GetGLESCapabilities() {
    return s_Capabilities;
}

void InitRenderingGLES() {
    const int32_t api = OrvexSelectedRenderingAPI();
    if (api != apiOpenGLES2 && api != apiOpenGLES3)
        AssertionHandler::HandleFailure("api == apiOpenGLES2 || api == apiOpenGLES3");
    // ES 3 has invalidation, multisampled renderbuffers and packed depth-stencil in its core, so
    // no extension needs to be looked up.
    if (api == apiOpenGLES3) {
        s_Capabilities = {true, true, true};
        return;
    }
    s_Capabilities.discardSupported = IsGLExtensionSupported("GL_EXT_discard_framebuffer");
    s_Capabilities.msaaSupported = IsGLExtensionSupported("GL_APPLE_framebuffer_multisample");
    s_Capabilities.packedDepthStencilSupported = IsGLExtensionSupported("GL_OES_packed_depth_stencil");
}

bool RenderbufferStorageFromLayer(EglContext* context, Layer* layer) {
    return context->RenderbufferStorageFromLayer(*layer);
}

void ReleaseRenderbufferStorage(EglContext* context) {
    context->ReleaseRenderbufferStorage();
}

void CreateSystemBuffersGLES(OrvexDisplaySurfaceGLES* surface) {
    // Clearing the old set first lets the function be called again on a live surface without
    // losing track of its GL names.
    DestroySystemBuffersGLES(surface);
    GLContextScope scope(surface->context);
    surface->layer->SetOpaque(true);
    surface->layer->SetDrawableProperties(false, surface->use32BitColor ? Layer::ColorFormat::RGBA8
                                                                        : Layer::ColorFormat::RGB565);
    // Follows the same flag as the layer's format, so multisample storage made later matches the
    // screen buffer it may be resolved into.
    surface->colorFormat = surface->use32BitColor ? GL_RGBA8_OES : GL_RGB565;
    GLES_CHK(glGenRenderbuffers(1, &surface->systemColorRB));
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRB));
    // The call is given no renderbuffer name, so it relies on the one bound just above.
    RenderbufferStorageFromLayer(surface->context, surface->layer);
    GLES_CHK(glGenFramebuffers(1, &surface->systemFB));
    GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->systemFB));
    GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                       surface->systemColorRB));
}

void DestroySystemBuffersGLES(OrvexDisplaySurfaceGLES* surface) {
    // A record without a context has no GL objects to delete, so one that was never set up passes
    // through here untouched.
    if (surface->context == nullptr)
        return;
    GLContextScope scope(surface->context);
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, 0));
    GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, 0));
    if (surface->systemColorRB != 0) {
        // The release call takes no name either, so the screen renderbuffer is bound again for it,
        // and its storage is given back before the name is deleted.
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRB));
        ReleaseRenderbufferStorage(surface->context);
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, 0));
        DeleteRenderbuffer(surface->systemColorRB);
    }
    // The depth buffer hangs on the screen framebuffer when nothing else receives the rendering.
    if (surface->targetFB == 0 && surface->msaaFB == 0)
        DeleteRenderbuffer(surface->depthRB);
    DeleteFramebuffer(surface->systemFB);
}

void CreateTargetBuffersGLES(OrvexDisplaySurfaceGLES* surface) {
    DestroyTargetBuffersGLES(surface);
    GLContextScope scope(surface->context);
    // A 1280x720 rendering on a 1920x1080 screen needs a texture to scale from. At equal sizes the
    // screen buffer is drawn to directly, unless the texture cache is asked for.
    const bool needsTarget = surface->targetWidth != surface->systemWidth ||
                             surface->targetHeight != surface->systemHeight || surface->useCVTextureCache;
    if (needsTarget)
        MakeTargetTexture(surface);
    // Both kinds can exist together: drawing then goes to the multisample buffer and is resolved
    // into the texture.
    if (UsesMultisampling(surface))
        MakeMultisampleBuffers(surface);
}

void DestroyTargetBuffersGLES(OrvexDisplaySurfaceGLES* surface) {
    if (surface->context == nullptr)
        return;
    GLContextScope scope(surface->context);
    // The cache pointer, and not the useCVTextureCache setting, tells how the existing texture was
    // made; a texture from the cache is released through its own handle below.
    if (surface->targetColorRT != 0 && surface->cvTextureCache == nullptr)
        GLES_CHK(glDeleteTextures(1, &surface->targetColorRT));
    surface->targetColorRT = 0;
    // The texture is released before the pixel buffer and the cache it was made from.
    ReleaseTextureCacheTexture(surface->cvTextureCacheTexture);
    ReleasePixelBuffer(surface->cvPixelBuffer);
    ReleaseTextureCache(surface->cvTextureCache);
    surface->cvTextureCacheTexture = nullptr;
    surface->cvPixelBuffer = nullptr;
    surface->cvTextureCache = nullptr;
    DeleteFramebuffer(surface->targetFB);
    DeleteRenderbuffer(surface->msaaColorRB);
    DeleteFramebuffer(surface->msaaFB);
}

void CreateDepthBufferGLES(OrvexDisplaySurfaceGLES* surface) {
    DestroyDepthBufferGLES(surface);
    {
        GLContextScope scope(surface->context);
        // Without 24-bit depth the format is 16-bit with no stencil. With it, stencil comes along
        // only where the packed format is supported; otherwise the buffer holds 24-bit depth
        // alone.
        if (!surface->use24BitDepth)
            surface->depthFormat = GL_DEPTH_COMPONENT16;
        else
            surface->depthFormat = s_Capabilities.packedDepthStencilSupported ? GL_DEPTH24_STENCIL8_OES
                                                                              : GL_DEPTH_COMPONENT24_OES;
        GLES_CHK(glGenRenderbuffers(1, &surface->depthRB));
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->depthRB));
        AllocateTargetRenderbuffer(surface, surface->depthFormat);
        // The system and target buffers must exist by now, because this picks the framebuffer that
        // receives the depth attachment.
        GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, RenderFramebuffer(surface)));
        GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                           surface->depthRB));
        // The packed format holds both parts, so one renderbuffer is attached at both points.
        if (UsesPackedDepthStencil(surface))
            GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                               surface->depthRB));
    }
    // A depth buffer made again on its own would leave the engine's depth surface on the deleted one.
    if (surface->engineDepthBuffer != nullptr)
        CreateEngineBuffersGLES(surface);
}

void DestroyDepthBufferGLES(OrvexDisplaySurfaceGLES* surface) {
    if (surface->context == nullptr)
        return;
    GLContextScope scope(surface->context);
    DeleteRenderbuffer(surface->depthRB);
}

void CreateEngineBuffersGLES(OrvexDisplaySurfaceGLES* surface) {
    GLContextScope scope(surface->context);
    const int32_t api = surface->api;
    const GLuint framebuffer = RenderFramebuffer(surface);
    // Exactly one of texture and renderbuffer describes the colour buffer. With multisampling it
    // is the multisample renderbuffer, with only a target it is the texture, and with neither it
    // is the screen renderbuffer.
    const GLuint texture = surface->msaaFB == 0 && surface->targetFB != 0 ? surface->targetColorRT : 0;
    const GLuint renderbuffer =
        surface->msaaFB != 0 ? surface->msaaColorRB : (surface->targetFB != 0 ? 0 : surface->systemColorRB);
    // The present handle is passed in and the result stored over it, so a rebuild needs no
    // separate destroy step first.
    surface->engineColorBuffer = CreateEngineColorSurfaceGLES(
        api, surface->engineColorBuffer, texture, renderbuffer, surface->targetWidth, surface->targetHeight,
        surface->use32BitColor != 0, surface->msaaSampleCount, true);
    surface->engineDepthBuffer = CreateEngineDepthSurfaceGLES(
        api, surface->engineDepthBuffer, 0, surface->depthRB, surface->targetWidth, surface->targetHeight,
        surface->use24BitDepth != 0, surface->msaaSampleCount, true);
    RegisterEngineFramebufferGLES(api, surface->engineColorBuffer, surface->engineDepthBuffer, framebuffer);
    // With no separate buffer, the engine pair above already stands for the screen framebuffer,
    // and a system pair would describe it twice.
    if (surface->msaaFB == 0 && surface->targetFB == 0) {
        surface->systemColorBuffer = nullptr;
        surface->systemDepthBuffer = nullptr;
        return;
    }
    surface->systemColorBuffer = CreateEngineColorSurfaceGLES(
        api, surface->systemColorBuffer, 0, surface->systemColorRB, surface->systemWidth,
        surface->systemHeight, surface->use32BitColor != 0, 1, true);
    // Texture and renderbuffer are both 0 because the screen framebuffer has no depth storage of
    // its own here; the depth surface only completes the pair that the scale sets as its target.
    surface->systemDepthBuffer =
        CreateEngineDepthSurfaceGLES(api, surface->systemDepthBuffer, 0, 0, surface->systemWidth,
                                     surface->systemHeight, surface->use24BitDepth != 0, 1, true);
    RegisterEngineFramebufferGLES(api, surface->systemColorBuffer, surface->systemDepthBuffer,
                                  surface->systemFB);
}

void DestroyEngineBuffersGLES(OrvexDisplaySurfaceGLES* surface) {
    const int32_t api = surface->api;
    // The loop runs over the addresses of the fields so that the record's own handles are nulled,
    // not copies of them.
    for (RenderSurfaceHandle* color : {&surface->engineColorBuffer, &surface->systemColorBuffer}) {
        if (*color != nullptr)
            DestroyEngineColorSurfaceGLES(api, *color);
        *color = nullptr;
    }
    for (RenderSurfaceHandle* depth : {&surface->engineDepthBuffer, &surface->systemDepthBuffer}) {
        if (*depth != nullptr)
            DestroyEngineDepthSurfaceGLES(api, *depth);
        *depth = nullptr;
    }
}

void PreparePresentGLES(OrvexDisplaySurfaceGLES* surface, EglContext* mainContext) {
    if (UsesMultisampling(surface)) {
        GLContextScope scope(surface->context);
        ResolveMultisampling(surface);
    }
    // The capture waits for the resolve, since multisampled contents cannot be read directly, and
    // precedes the scale, so it has the target's size.
    if (surface->captureEnabled && IsScreenshotPending())
        CaptureResolvedFrame(surface);
    // The notice goes out on every call, whether or not anything was resolved.
    OrvexNotifyRenderDelegate("onFrameResolved");
    // With no target texture the image is already in the screen buffer and needs no scale.
    if (surface->targetColorRT != 0)
        ScaleToSystemBuffer(surface, mainContext);
    if (s_Capabilities.discardSupported)
        DiscardUnshownAttachments(surface);
}

void PresentGLES(OrvexDisplaySurfaceGLES* surface) {
    if (surface->context == nullptr || surface->systemColorRB == 0)
        return;
    GLContextScope scope(surface->context);
    // The present call receives only the layer, so the screen's renderbuffer must be bound;
    // creating depth or multisample storage can leave another one there.
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRB));
    surface->context->PresentRenderbuffer(*surface->layer);
}

void PrepareFrameRenderingGLES(OrvexDisplaySurfaceGLES* mainSurface) {
    // Libraries sharing the main thread (the web pages' compositor) make contexts of their own
    // current between frames: the frame's GL work must go to the main display's.
    SetCurrentContextGLES(mainSurface->context);
    // Framebuffer bindings belong to a context, so the target is set only after the switch above.
    SetRenderTargetGLES(mainSurface->api, mainSurface->engineColorBuffer, mainSurface->engineDepthBuffer);
}

// These steps need no GL work: PrepareFrameRenderingGLES sets up the frame, and the two present
// functions finish it.
void StartFrameRenderingGLES(OrvexDisplaySurfaceGLES*) {}
void EndFrameRenderingGLES(OrvexDisplaySurfaceGLES*) {}
void TeardownFrameRenderingGLES() {}

} // namespace Orvex
