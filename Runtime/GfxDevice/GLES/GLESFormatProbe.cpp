/*
 * Keeps one framebuffer, texture and depth renderbuffer alive across probes, and answers each
 * probe by giving the texture new storage and asking GL whether the framebuffer is complete. The
 * GL context must be current from construction to destruction.
 */
#include "Runtime/GfxDevice/GLES/GLESFormatProbe.h"

#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"

namespace Orvex {

namespace {

// Texture and depth buffer share this size because ES 2.0 counts a framebuffer with attachments of
// different sizes as incomplete.
constexpr GLsizei kProbeSize = 8;

} // namespace

GLESFormatProbe::GLESFormatProbe() {
    GL().genFramebuffers(1, &m_Framebuffer);
    GL().genTextures(1, &m_Texture);
    GL().genRenderbuffers(1, &m_DepthRenderbuffer);
    GL().bindRenderbuffer(GL_RENDERBUFFER, m_DepthRenderbuffer);
    GL().renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kProbeSize, kProbeSize);
    GL().bindRenderbuffer(GL_RENDERBUFFER, 0);
}

GLESFormatProbe::~GLESFormatProbe() {
    GL().deleteFramebuffers(1, &m_Framebuffer);
    GL().deleteTextures(1, &m_Texture);
    GL().deleteRenderbuffers(1, &m_DepthRenderbuffer);
}

bool GLESFormatProbe::Probe(uint32_t internalFormat, uint32_t format, uint32_t type) {
    GL().bindTexture(GL_TEXTURE_2D, m_Texture);
    GL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    GL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    GL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    GL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Null data allocates level 0 without an upload; the contents don't matter to completeness.
    GL().texImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), kProbeSize, kProbeSize, 0, format,
                    type, nullptr);
    GL().bindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    GL().framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Texture, 0);
    GL().framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_DepthRenderbuffer);
    // The status belongs to the framebuffer bound now, so it is read before the bindings are reset
    // to 0.
    const bool complete = GL().checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    GL().bindTexture(GL_TEXTURE_2D, 0);
    GL().bindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

} // namespace Orvex
