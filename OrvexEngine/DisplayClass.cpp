#include "OrvexEngine/DisplayClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/DisplayCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <cstdint>

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

struct Extent {
    int32_t width = 0;
    int32_t height = 0;
};

struct DisplayLayout : ManagedObject {
    void* nativeDisplay;

    Extent RenderingExtent() const {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Display::GetRenderingExtImpl(System.IntPtr,System.Int32&,System.Int32&)");
        Extent extent;
        binding.Get<DisplayCalls::GetRenderingExtImpl>()(nativeDisplay, &extent.width, &extent.height);
        return extent;
    }
    Extent SystemExtent() const {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Display::GetSystemExtImpl(System.IntPtr,System.Int32&,System.Int32&)");
        Extent extent;
        binding.Get<DisplayCalls::GetSystemExtImpl>()(nativeDisplay, &extent.width, &extent.height);
        return extent;
    }
    // Both records start zeroed, so their instance IDs stay 0.
    void RenderingBuffers(RenderBufferLayout* color, RenderBufferLayout* depth) const {
        static ManagedInternalCallBinding binding("OrvexEngine.Display::GetRenderingBuffersImpl(System.IntPtr,"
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

    static void RecreateDisplayList(ManagedObject* nativeDisplays);
    static void FireDisplaysUpdated();
};

// The statics live in the program's data, which the collector scans.
ManagedObject* g_Displays = nullptr;
ManagedObject* g_MainDisplay = nullptr;
ManagedObject* g_OnDisplaysUpdated = nullptr;
ManagedClass* g_DisplayClass = nullptr;

void DisplayLayout::RecreateDisplayList(ManagedObject* nativeDisplays) {
    auto* screens = static_cast<ManagedArray*>(nativeDisplays);
    const int32_t count = screens != nullptr ? ManagedArrayGetLength(screens) : 0;
    ManagedArray* displays = ManagedHeap::NewArray(g_DisplayClass, count);
    for (size_t index = 0; index < static_cast<size_t>(count); ++index) {
        auto* display = static_cast<DisplayLayout*>(ManagedHeap::NewObject(g_DisplayClass));
        display->nativeDisplay =
            *static_cast<void**>(ManagedArrayElementAddress(screens, index, sizeof(void*)));
        *static_cast<ManagedObject**>(ManagedArrayElementAddress(displays, index, kManagedReferenceSize)) =
            display;
    }
    g_Displays = displays;
    g_MainDisplay =
        count > 0
            ? *static_cast<ManagedObject**>(ManagedArrayElementAddress(displays, 0, kManagedReferenceSize))
            : nullptr;
}

void DisplayLayout::FireDisplaysUpdated() {
    const auto* handler = static_cast<const ManagedDelegate*>(g_OnDisplaysUpdated);
    if (handler == nullptr)
        return;
    ManagedObject* exception = nullptr;
    handler->Invoke(nullptr, &exception);
    if (exception != nullptr)
        RaiseManagedException(static_cast<ManagedException*>(exception));
}

const ManagedType* DefineRenderBuffer(ManagedImage& image) {
    ManagedClass* buffer = image.DefineValueType<RenderBufferLayout>(kNamespace, "RenderBuffer", kPublicClass);
    buffer->AddField("m_RenderTextureInstanceID", &RenderBufferLayout::m_RenderTextureInstanceID,
                     GetCoreType(kCoreInt32), kManagedFieldPrivate);
    buffer->AddField("m_BufferPtr", &RenderBufferLayout::m_BufferPtr, GetCoreType(kCoreIntPtr),
                     kManagedFieldPrivate);
    ManagedValueClass<RenderBufferLayout>::s_Class = buffer;
    return buffer->GetType();
}

void DefineSurfaceMembers(ManagedClass& display, const ManagedType* renderBuffer) {
    using D = DisplayLayout;
    const ManagedType* integer = GetCoreType(kCoreInt32);
    DefineManagedMethod<&D::GetRenderingWidth>(display, "get_renderingWidth", kPublicMethod, integer, {});
    DefineManagedMethod<&D::GetRenderingHeight>(display, "get_renderingHeight", kPublicMethod, integer, {});
    DefineManagedMethod<&D::GetSystemWidth>(display, "get_systemWidth", kPublicMethod, integer, {});
    DefineManagedMethod<&D::GetSystemHeight>(display, "get_systemHeight", kPublicMethod, integer, {});
    DefineManagedMethod<&D::GetColorBuffer>(display, "get_colorBuffer", kPublicMethod, renderBuffer, {});
    DefineManagedMethod<&D::GetDepthBuffer>(display, "get_depthBuffer", kPublicMethod, renderBuffer, {});
    DefineManagedMethod<&D::Activate>(display, "Activate", kPublicMethod, GetCoreType(kCoreVoid), {});
    DefineManagedMethod<&D::SetRenderingResolution>(display, "SetRenderingResolution", kPublicMethod,
                                                    GetCoreType(kCoreVoid), {integer, integer});
}

} // namespace

void DefineDisplayClass(ManagedImage& image) {
    const ManagedType* none = GetCoreType(kCoreVoid);
    ManagedClass* updated =
        DefineClass(image, "DisplaysUpdatedDelegate", GetCoreClass(kCoreMulticastDelegate));
    updated->AddMethod("Invoke", kPublicMethod | kManagedMethodVirtual, none, nullptr, {});
    ManagedClass* display = DefineClass<DisplayLayout>(image, "Display", GetCoreClass(kCoreObject));
    display->AddField("nativeDisplay", &DisplayLayout::nativeDisplay, GetCoreType(kCoreIntPtr),
                      kManagedFieldPublic);
    display->AddStaticField("displays", &g_Displays, display->GetArrayClass(1)->GetType(),
                            kManagedFieldPublic | kManagedFieldStatic);
    display->AddStaticField("_mainDisplay", &g_MainDisplay, display->GetType(),
                            kManagedFieldPrivate | kManagedFieldStatic);
    display->AddStaticField("onDisplaysUpdated", &g_OnDisplaysUpdated, updated->GetType(),
                            kManagedFieldPublic | kManagedFieldStatic);
    DefineManagedMethod<&DisplayLayout::RecreateDisplayList>(
        *display, "RecreateDisplayList", kStaticMethod, none,
        {GetCoreClass(kCoreIntPtr)->GetArrayClass(1)->GetType()});
    DefineManagedMethod<&DisplayLayout::FireDisplaysUpdated>(*display, "FireDisplaysUpdated", kStaticMethod,
                                                             none, {});
    DefineSurfaceMembers(*display, DefineRenderBuffer(image));
    g_DisplayClass = display;
}

} // namespace Orvex
