// Runtime/GfxDevice/Threaded/ClientRenderSurface.h
#pragma once
#include "Runtime/GfxDevice/RenderSurface.h"

#include <atomic>
#include <cstdint>

namespace Orvex {

// The record behind every render-surface handle the client hands out; the worker fills in the real
// surface. A record without one stands for the real device's back buffer.
struct ClientRenderSurface {
    // What the frame statistics know of the contents: nothing to keep, cleared, drawn, left behind.
    enum LoadStore : int32_t { kNothing = 0, kCleared = 1, kDrawn = 2, kLeftBehind = 3 };

    int32_t width = 0;
    int32_t height = 0;
    bool backBuffer = false;
    int32_t depthFormat = 0;
    int32_t colorFormat = 0;
    std::atomic<RenderSurfaceHandle> real{nullptr};
    int32_t loadStore = kNothing;

    static ClientRenderSurface* From(RenderSurfaceHandle handle) {
        return reinterpret_cast<ClientRenderSurface*>(handle);
    }
    RenderSurfaceHandle AsHandle() { return reinterpret_cast<RenderSurfaceHandle>(this); }
};

} // namespace Orvex
