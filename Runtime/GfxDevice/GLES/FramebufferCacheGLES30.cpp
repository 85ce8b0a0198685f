/*
 * Caches framebuffer objects by the pair of EGL context and attachment set, since framebuffer
 * names are not shared between contexts. A lookup that misses builds the object and stores it as
 * owned, while registered names come from the caller and are never deleted here. Owned names
 * dropped while another context is current wait in a pending list until DeletePending runs under
 * their own context. Registering, dropping and losing the context each advance m_Generation, so a
 * holder of an older value can tell that entries may have changed.
 */
#include "Runtime/GfxDevice/GLES/FramebufferCacheGLES30.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/RenderSurfaceBase.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <algorithm>

namespace Orvex {

namespace {

uintptr_t ContextKey(const void* context) {
    return reinterpret_cast<uintptr_t>(context);
}

// 3.0 names the statuses without their prefix and knows no multisample status of its own.
const char* FramebufferStatusName(GLenum status, bool es30) {
    switch (status) {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
        return es30 ? "INCOMPLETE_ATTACHMENT" : "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
        return es30 ? "INCOMPLETE_MISSING_ATTACHMENT" : "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS:
        return es30 ? "INCOMPLETE_DIMENSIONS" : "GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS";
    case GL_FRAMEBUFFER_UNSUPPORTED:
        return es30 ? "UNSUPPORTED" : "GL_FRAMEBUFFER_UNSUPPORTED";
    case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE:
        return es30 ? "unknown error" : "GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE";
    default:
        return es30 ? "unknown error" : "unknown status";
    }
}

constexpr int32_t kCubeDimension = 4;

// A texture is attached at the level, and a cube map by its face (-1 the first); a renderbuffer
// has neither. A multisampled texture renders through the 2.0 render-to-texture extension.
void AttachSurface(GLenum attachment, const RenderSurfaceBase& surface, int32_t mipLevel, int32_t face) {
    const auto attachMultisampled = GL().ext.framebufferTexture2DMultisample;
    if (surface.textureName != 0 && surface.samples > 1 && attachMultisampled != nullptr) {
        attachMultisampled(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, surface.textureName, mipLevel,
                           surface.samples);
    } else if (surface.textureName != 0) {
        // The cube face targets are consecutive, so face 3 is POSITIVE_X + 3; the clamp turns -1
        // into face 0.
        const GLenum target = surface.dimension == kCubeDimension
                                  ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(std::clamp(face, 0, 5))
                                  : GL_TEXTURE_2D;
        GL().framebufferTexture2D(GL_FRAMEBUFFER, attachment, target, surface.textureName, mipLevel);
    } else if (surface.renderbufferName != 0) {
        GL().framebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, surface.renderbufferName);
    }
}

// The format can only be queried on the bound renderbuffer, so the caller's binding is saved first
// and put back afterwards.
bool IsPackedDepthStencil(uint32_t renderbuffer) {
    GLint bound = 0;
    GL().getIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    GL().bindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    GLint format = 0;
    GL().getRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &format);
    GL().bindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(bound));
    return format == GL_DEPTH24_STENCIL8;
}

} // namespace

const void* GetCurrentGLESContext() {
    return eglGetCurrentContext();
}

// Deletes just the owned names made under the context current now, because the same number in
// another context may name a different framebuffer. The entries' keys carry the context for this
// test.
FramebufferCacheGLES30::~FramebufferCacheGLES30() {
    const uintptr_t context = ContextKey(GetCurrentGLESContext());
    for (const auto& [key, framebuffer] : m_Framebuffers)
        if (framebuffer.owned && key.first == context)
            GL().deleteFramebuffers(1, &framebuffer.name);
    DeletePending();
}

const FramebufferCacheGLES30::Framebuffer* FramebufferCacheGLES30::Find(
    const FramebufferAttachmentsGLES30& attachments, const void* context) const {
    const auto found = m_Framebuffers.find(Key{ContextKey(context), attachments});
    return found != m_Framebuffers.end() ? &found->second : nullptr;
}

// A hit returns the name without binding it, whereas a miss leaves the new framebuffer bound by
// Make, so callers can't rely on either binding. Adding an entry does not advance m_Generation, as
// no existing name becomes stale.
uint32_t FramebufferCacheGLES30::GetFramebuffer(const FramebufferAttachmentsGLES30& attachments) {
    const void* context = GetCurrentGLESContext();
    if (const Framebuffer* known = Find(attachments, context))
        return known->name;
    const uint32_t name = Make(attachments);
    m_Framebuffers.emplace(Key{ContextKey(context), attachments}, Framebuffer{name, true});
    return name;
}

uint32_t FramebufferCacheGLES30::Make(const FramebufferAttachmentsGLES30& attachments) const {
    GLuint name = 0;
    GL().genFramebuffers(1, &name);
    GL().bindFramebuffer(GL_FRAMEBUFFER, name);
    GLenum drawBuffers[FramebufferAttachmentsGLES30::kMaxColorAttachments] = {};
    GLsizei drawBufferCount = 0;
    for (int32_t slot = 0; slot < attachments.colorCount; ++slot) {
        const RenderSurfaceBase* color = attachments.color[slot];
        // An empty slot stays in the list as GL_NONE, because ES 3.0 requires entry i to be either
        // GL_NONE or colour attachment i.
        drawBuffers[slot] = GL_NONE;
        if (color == nullptr)
            continue;
        const GLenum attachment = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(slot);
        AttachSurface(attachment, *color, attachments.mipLevel, attachments.face);
        drawBuffers[slot] = attachment;
        // Counts up to the last filled slot, not the number of filled ones: surfaces in slots 0
        // and 2 give 3, with GL_NONE in the middle.
        drawBufferCount = slot + 1;
    }
    // The draw buffers are the framebuffer's own state: set once, they hold at every bind.
    if (m_ES30 && drawBufferCount > 1)
        GL().drawBuffers(drawBufferCount, drawBuffers);
    if (const RenderSurfaceBase* depth = attachments.depth) {
        AttachSurface(GL_DEPTH_ATTACHMENT, *depth, 0, -1);
        // A renderbuffer's format is asked of GL, a texture's is read from the surface record.
        // Only a packed format also supplies the stencil attachment, from the same object.
        const bool packed = depth->renderbufferName != 0 ? IsPackedDepthStencil(depth->renderbufferName)
                                                          : depth->internalFormat == GL_DEPTH24_STENCIL8;
        if (packed)
            AttachSurface(GL_STENCIL_ATTACHMENT, *depth, 0, -1);
    }
    // Checked once, as it is made: a framebuffer is made once per target and context.
    const GLenum status = GL().checkFramebufferStatus(GL_FRAMEBUFFER);
    // An incomplete framebuffer is only reported; its name is still returned and cached, so the
    // message appears once per entry rather than at every use.
    if (status != GL_FRAMEBUFFER_COMPLETE)
        ReportErrorFormat(0, "Framebuffer is not complete: %s", FramebufferStatusName(status, m_ES30));
    return name;
}

// Puts a caller's framebuffer under the current context, replacing an entry with the same
// attachments. The replaced name is deleted at once if the cache owned it, which works because the
// key was built from the current context. The erase is needed since emplace would leave an
// existing entry untouched.
void FramebufferCacheGLES30::Register(const FramebufferAttachmentsGLES30& attachments, uint32_t name) {
    const Key key{ContextKey(GetCurrentGLESContext()), attachments};
    ++m_Generation;
    const auto found = m_Framebuffers.find(key);
    if (found != m_Framebuffers.end()) {
        if (found->second.owned)
            GL().deleteFramebuffers(1, &found->second.name);
        m_Framebuffers.erase(found);
    }
    m_Framebuffers.emplace(key, Framebuffer{name, false});
}

// Releases the GL name but leaves the map entry for the caller to erase. A name from another
// context is queued with its context key, as deleting it here would hit whatever the current
// context calls by that number.
void FramebufferCacheGLES30::Drop(const Key& key, const Framebuffer& framebuffer) {
    ++m_Generation;
    if (!framebuffer.owned)
        return;
    if (key.first == ContextKey(GetCurrentGLESContext()))
        GL().deleteFramebuffers(1, &framebuffer.name);
    else
        m_PendingDeletes.emplace_back(key.first, framebuffer.name);
}

void FramebufferCacheGLES30::ForgetSurface(const RenderSurfaceBase* surface, bool registeredToo) {
    std::erase_if(m_Framebuffers, [&](const auto& entry) {
        // Registered entries survive unless registeredToo is set. Drop runs inside the predicate,
        // which is fine because it touches the generation and the pending list but not the map
        // being walked.
        const bool forgotten = entry.first.second.Uses(surface) && (entry.second.owned || registeredToo);
        if (forgotten)
            Drop(entry.first, entry.second);
        return forgotten;
    });
}

// Works through the names queued for the current context and keeps the rest, so it has to run with
// each such context current for the list to empty.
void FramebufferCacheGLES30::DeletePending() {
    const uintptr_t context = ContextKey(GetCurrentGLESContext());
    std::erase_if(m_PendingDeletes, [context](const std::pair<uintptr_t, uint32_t>& pending) {
        if (pending.first != context)
            return false;
        GL().deleteFramebuffers(1, &pending.second);
        return true;
    });
}

void FramebufferCacheGLES30::OnContextLost() {
    ++m_Generation;
    // The names went with the context, so owned entries are erased without any GL call. Registered
    // entries stay, and the queued deletes are discarded for the same reason.
    std::erase_if(m_Framebuffers, [](const auto& entry) { return entry.second.owned; });
    m_PendingDeletes.clear();
}

} // namespace Orvex
