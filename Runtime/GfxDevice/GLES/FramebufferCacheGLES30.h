// Runtime/GfxDevice/GLES/FramebufferCacheGLES30.h
#pragma once
// The device's framebuffers, one per combination of attachments and GL context: its own, made on
// first need and kept until a surface they use is destroyed, and those the shell registered for its
// displays. Framebuffers are not shared between contexts, so one of the device's own that must go
// while another context is current is deleted once its own is current again.
#include "Runtime/GfxDevice/GLES/FramebufferAttachmentsGLES30.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Orvex {

class FramebufferCacheGLES30 {
public:
    struct Framebuffer {
        uint32_t name = 0;
        // Made by the device, not registered by the shell.
        bool owned = false;
    };

    explicit FramebufferCacheGLES30(bool es30) : m_ES30(es30) {}
    FramebufferCacheGLES30(const FramebufferCacheGLES30&) = delete;
    FramebufferCacheGLES30& operator=(const FramebufferCacheGLES30&) = delete;
    // Deletes the own framebuffers of the current context.
    ~FramebufferCacheGLES30();

    // Null when the context has none of the attachments.
    const Framebuffer* Find(const FramebufferAttachmentsGLES30& attachments, const void* context) const;
    // The current context's framebuffer of the attachments; a new one is made and left bound, its
    // colour slots drawn into on 3.0, and reported once when incomplete.
    uint32_t GetFramebuffer(const FramebufferAttachmentsGLES30& attachments);
    // The shell's framebuffer of the attachments in the current context, in place of any before it.
    void Register(const FramebufferAttachmentsGLES30& attachments, uint32_t name);
    // Drops the framebuffers using the surface: own ones, and registered ones too when asked.
    void ForgetSurface(const RenderSurfaceBase* surface, bool registeredToo);
    // Deletes what was left for the current context.
    void DeletePending();
    // The context went with the device's own framebuffers: they are forgotten without a GL call.
    void OnContextLost();
    int32_t GetCount() const { return static_cast<int32_t>(m_Framebuffers.size()); }
    // Changes whenever a framebuffer is dropped or replaced: a target bound before is bound again.
    uint64_t GetGeneration() const { return m_Generation; }

private:
    using Key = std::pair<uintptr_t, FramebufferAttachmentsGLES30>;

    uint32_t Make(const FramebufferAttachmentsGLES30& attachments) const;
    // The own one is deleted now in the current context, else kept for its own.
    void Drop(const Key& key, const Framebuffer& framebuffer);

    bool m_ES30;
    std::map<Key, Framebuffer> m_Framebuffers;
    std::vector<std::pair<uintptr_t, uint32_t>> m_PendingDeletes;
    uint64_t m_Generation = 0;
};

// The context whose framebuffers are in use now.
const void* GetCurrentGLESContext();

} // namespace Orvex
