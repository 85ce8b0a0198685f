// OrvexEngine/Interop/DisplayMembers.h
#pragma once
// The bodies of OrvexEngine.Display's methods: what the engine assembly registers for each, and
// what compiled game code calls directly.
#include "OrvexEngine/Interop/DisplayCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstdint>

namespace Orvex {

class ManagedClass;

struct DisplayExtent {
    int32_t width = 0;
    int32_t height = 0;
};

struct DisplayLayout : ManagedObject {
    void* nativeDisplay;

    DisplayExtent RenderingExtent() const {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Display::GetRenderingExtImpl(System.IntPtr,System.Int32&,System.Int32&)");
        DisplayExtent extent;
        binding.Get<DisplayCalls::GetRenderingExtImpl>()(nativeDisplay, &extent.width, &extent.height);
        return extent;
    }
    DisplayExtent SystemExtent() const {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Display::GetSystemExtImpl(System.IntPtr,System.Int32&,System.Int32&)");
        DisplayExtent extent;
        binding.Get<DisplayCalls::GetSystemExtImpl>()(nativeDisplay, &extent.width, &extent.height);
        return extent;
    }
    // Both records start zeroed, so their instance IDs stay 0.
    void RenderingBuffers(RenderBufferLayout* color, RenderBufferLayout* depth) const {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Display::GetRenderingBuffersImpl(System.IntPtr,"
            "OrvexEngine.RenderBuffer&,OrvexEngine.RenderBuffer&)");
        *color = RenderBufferLayout{};
        *depth = RenderBufferLayout{};
        binding.Get<DisplayCalls::GetRenderingBuffersImpl>()(nativeDisplay, color, depth);
    }

    int32_t GetRenderingWidth() { return RenderingExtent().width; }
    int32_t GetRenderingHeight() { return RenderingExtent().height; }
    int32_t GetSystemWidth() { return SystemExtent().width; }
    int32_t GetSystemHeight() { return SystemExtent().height; }
    RenderBufferLayout GetColorBuffer() {
        RenderBufferLayout buffers[2];
        RenderingBuffers(&buffers[0], &buffers[1]);
        return buffers[0];
    }
    RenderBufferLayout GetDepthBuffer() {
        RenderBufferLayout buffers[2];
        RenderingBuffers(&buffers[0], &buffers[1]);
        return buffers[1];
    }
    void Activate() {
        static ManagedInternalCallBinding binding("OrvexEngine.Display::ActivateDisplayImpl(System.IntPtr)");
        binding.Get<DisplayCalls::ActivateDisplayImpl>()(nativeDisplay);
    }
    void SetRenderingResolution(int32_t width, int32_t height) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Display::SetRenderingResolutionImpl(System.IntPtr,System.Int32,System.Int32)");
        binding.Get<DisplayCalls::SetRenderingResolutionImpl>()(nativeDisplay, width, height);
    }

    // The statics live in the program's data, which the collector scans.
    static inline ManagedObject* s_Displays = nullptr;
    static inline ManagedObject* s_MainDisplay = nullptr;
    static inline ManagedObject* s_OnDisplaysUpdated = nullptr;
    static inline ManagedClass* s_Class = nullptr;

    static void RecreateDisplayList(ManagedObject* nativeDisplays) {
        auto* screens = static_cast<ManagedArray*>(nativeDisplays);
        const int32_t count = screens != nullptr ? ManagedArrayGetLength(screens) : 0;
        ManagedArray* displays = ManagedHeap::NewArray(s_Class, count);
        for (size_t index = 0; index < static_cast<size_t>(count); ++index) {
            auto* display = static_cast<DisplayLayout*>(ManagedHeap::NewObject(s_Class));
            display->nativeDisplay =
                *static_cast<void**>(ManagedArrayElementAddress(screens, index, sizeof(void*)));
            *static_cast<ManagedObject**>(
                ManagedArrayElementAddress(displays, index, kManagedReferenceSize)) = display;
        }
        s_Displays = displays;
        s_MainDisplay = count > 0 ? *static_cast<ManagedObject**>(
                                        ManagedArrayElementAddress(displays, 0, kManagedReferenceSize))
                                  : nullptr;
    }
    static void FireDisplaysUpdated() {
        const auto* handler = static_cast<const ManagedDelegate*>(s_OnDisplaysUpdated);
        if (handler == nullptr)
            return;
        ManagedObject* exception = nullptr;
        handler->Invoke(nullptr, &exception);
        if (exception != nullptr)
            RaiseManagedException(static_cast<ManagedException*>(exception));
    }
};

} // namespace Orvex
