// OrvexEngine/CanvasClass.cpp
#include "OrvexEngine/CanvasClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/CanvasCalls.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <iterator>

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;


// Gives scripts the Canvas class, its RenderMode enum and the event raised before canvases are
// rebuilt. The property members call straight into the engine: each holds a binding made from the
// call's full signature and passes the canvas as the receiver. The event lives on this side
// instead, in one process-wide delegate that Add and Remove replace and SendWillRenderCanvases
// invokes. DefineCanvasClass publishes all of it, including that delegate's own storage as a
// static field, and needs Behaviour, Camera and Material in the image first.
int32_t g_RenderModes[] = {0, 1, 2};
// Paired with g_RenderModes by index, so entry 1 gives ScreenSpaceCamera the value 1. The loop
// that reads both is bounded by the values, so a new mode needs an entry at the same position in
// each array.
constexpr const char* kRenderModeNames[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};

// OrvexEngine.Canvas.willRenderCanvases: the collector scans it as the program's data.
ManagedDelegate* g_WillRenderCanvases = nullptr;
// Null until DefineCanvasClass stores the delegate class here; the event's field and both
// accessors take their handler type from it.
ManagedClass* g_WillRenderCanvasesClass = nullptr;

} // namespace

// The binding is a function-local static: it is constructed on the first call and kept for later
// ones. The string names the engine function and the template argument gives its C++ type; nothing
// here checks one against the other at compile time, so they must change together. The other
// property members follow the same pattern.
int32_t CanvasLayout::GetRenderMode() {
    static ManagedInternalCallBinding binding("OrvexEngine.Canvas::get_renderMode()");
    return binding.Get<CanvasCalls::get_int>()(this);
}

bool CanvasLayout::GetIsRootCanvas() {
    static ManagedInternalCallBinding binding("OrvexEngine.Canvas::get_isRootCanvas()");
    return binding.Get<CanvasCalls::get_bool>()(this);
}

// Comes back as the base object layout, although scripts see the property typed as Camera; C++
// code that wants camera members has to cast.
EngineObjectLayout* CanvasLayout::GetWorldCamera() {
    static ManagedInternalCallBinding binding("OrvexEngine.Canvas::get_worldCamera()");
    return binding.Get<CanvasCalls::get_object>()(this);
}

float CanvasLayout::GetScaleFactor() {
    static ManagedInternalCallBinding binding("OrvexEngine.Canvas::get_scaleFactor()");
    return binding.Get<CanvasCalls::get_float>()(this);
}

void CanvasLayout::SetScaleFactor(float value) {
    // The parameter type is part of the looked-up signature, and System.Single goes with the C++
    // float passed below.
    static ManagedInternalCallBinding binding("OrvexEngine.Canvas::set_scaleFactor(System.Single)");
    binding.Get<CanvasCalls::set_float>()(this, value);
}

float CanvasLayout::GetReferencePixelsPerUnit() {
    static ManagedInternalCallBinding binding("OrvexEngine.Canvas::get_referencePixelsPerUnit()");
    return binding.Get<CanvasCalls::get_float>()(this);
}

void CanvasLayout::SetReferencePixelsPerUnit(float value) {
    static ManagedInternalCallBinding binding("OrvexEngine.Canvas::set_referencePixelsPerUnit(System.Single)");
    binding.Get<CanvasCalls::set_float>()(this, value);
}

bool CanvasLayout::GetPixelPerfect() {
    static ManagedInternalCallBinding binding("OrvexEngine.Canvas::get_pixelPerfect()");
    return binding.Get<CanvasCalls::get_bool>()(this);
}

int32_t CanvasLayout::GetRenderOrder() {
    static ManagedInternalCallBinding binding("OrvexEngine.Canvas::get_renderOrder()");
    return binding.Get<CanvasCalls::get_int>()(this);
}

int32_t CanvasLayout::GetSortingOrder() {
    static ManagedInternalCallBinding binding("OrvexEngine.Canvas::get_sortingOrder()");
    return binding.Get<CanvasCalls::get_int>()(this);
}

int32_t CanvasLayout::GetCachedSortingLayerValue() {
    static ManagedInternalCallBinding binding("OrvexEngine.Canvas::get_cachedSortingLayerValue()");
    return binding.Get<CanvasCalls::get_int>()(this);
}

EngineObjectLayout* CanvasLayout::GetDefaultCanvasMaterial() {
    static ManagedInternalCallBinding binding("OrvexEngine.Canvas::GetDefaultCanvasMaterial()");
    // A static member on the script side, so the engine function is called without a receiver.
    return binding.Get<CanvasCalls::get_material>()();
}

EngineObjectLayout* CanvasLayout::GetDefaultCanvasTextMaterial() {
    static ManagedInternalCallBinding binding("OrvexEngine.Canvas::GetDefaultCanvasTextMaterial()");
    return binding.Get<CanvasCalls::get_material>()();
}

void CanvasLayout::AddWillRenderCanvases(ManagedDelegate* value) {
    // The combined delegate is a result, not a change made in place, so it has to be stored back.
    // For the first subscriber the left operand is null.
    g_WillRenderCanvases = ManagedDelegate::Combine(g_WillRenderCanvases, value);
}

void CanvasLayout::RemoveWillRenderCanvases(ManagedDelegate* value) {
    // Stored back for the same reason; once the global is null again, SendWillRenderCanvases does
    // nothing.
    g_WillRenderCanvases = ManagedDelegate::Remove(g_WillRenderCanvases, value);
}

void CanvasLayout::SendWillRenderCanvases() {
    // The global is null before the first subscription, and Invoke must not be reached through a
    // null delegate.
    if (g_WillRenderCanvases == nullptr)
        return;
    // Starts as null so that a non-null value after Invoke can only mean that a subscriber threw.
    ManagedObject* exception = nullptr;
    g_WillRenderCanvases->Invoke(nullptr, &exception);
    // Raised again only after Invoke has returned, so the exception reaches whoever asked for the
    // update, including a script that called ForceUpdateCanvases.
    if (exception != nullptr)
        RaiseManagedException(static_cast<ManagedException*>(exception));
}

void DefineCanvasClass(ManagedImage& image) {
    using C = CanvasLayout;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* camera = image.FindClass(kNamespace, "Camera")->GetType();
    const ManagedType* material = image.FindClass(kNamespace, "Material")->GetType();

    // Int32 as the underlying type matches the int32_t elements that back the literals and the
    // integer GetRenderMode returns.
    ManagedClass* mode = image.DefineEnum(kNamespace, "RenderMode", GetCoreClass(kCoreInt32), kPublicClass);
    // Each literal is registered by the address of its array element, which is why the values sit
    // in static storage and not in a local. Index 2, for example, publishes WorldSpace with the
    // value 2.
    for (size_t index = 0; index < std::size(g_RenderModes); ++index)
        mode->AddStaticField(kRenderModeNames[index], &g_RenderModes[index], mode->GetType(), kLiteralField);

    ManagedClass& canvas =
        *DefineClass<EngineObjectLayout>(image, "Canvas", image.FindClass(kNamespace, "Behaviour"));
    // The slash in the name marks a class nested in Canvas. MulticastDelegate as the base is what
    // lets one delegate hold several subscribers.
    g_WillRenderCanvasesClass = DefineClass<ManagedDelegate>(image, "Canvas/WillRenderCanvases",
                                                             GetCoreClass(kCoreMulticastDelegate),
                                                             kPublicClass | kManagedTypeSealed);
    // Describes a handler with no parameters and no result; methods of another signature do not
    // fit the event.
    g_WillRenderCanvasesClass->AddMethod("Invoke", kPublicMethod | kManagedMethodVirtual, none, nullptr, {});
    const ManagedType* handler = g_WillRenderCanvasesClass->GetType();
    // Shares the global's address, so a script reading the field sees exactly what the add and
    // remove members last stored.
    canvas.AddStaticField("willRenderCanvases", &g_WillRenderCanvases, handler,
                          kManagedFieldPublic | kManagedFieldStatic);
    DefineManagedMethod<&C::AddWillRenderCanvases>(canvas, "add_willRenderCanvases", kStaticMethod, none, {handler});
    DefineManagedMethod<&C::RemoveWillRenderCanvases>(canvas, "remove_willRenderCanvases", kStaticMethod, none,
                                                      {handler});
    DefineManagedMethod<&C::SendWillRenderCanvases>(canvas, "SendWillRenderCanvases", kStaticMethod, none, {});
    DefineManagedMethod<&C::ForceUpdateCanvases>(canvas, "ForceUpdateCanvases", kStaticMethod, none, {});
    // Registered with the enum as its return type while the C++ function returns int32_t; the two
    // agree because the enum is built on Int32.
    DefineManagedMethod<&C::GetRenderMode>(canvas, "get_renderMode", kProperty, mode->GetType(), {});
    DefineManagedMethod<&C::GetIsRootCanvas>(canvas, "get_isRootCanvas", kProperty, boolean, {});
    DefineManagedMethod<&C::GetWorldCamera>(canvas, "get_worldCamera", kProperty, camera, {});
    DefineManagedMethod<&C::GetScaleFactor>(canvas, "get_scaleFactor", kProperty, single, {});
    DefineManagedMethod<&C::SetScaleFactor>(canvas, "set_scaleFactor", kProperty, none, {single});
    DefineManagedMethod<&C::GetReferencePixelsPerUnit>(canvas, "get_referencePixelsPerUnit", kProperty, single, {});
    DefineManagedMethod<&C::SetReferencePixelsPerUnit>(canvas, "set_referencePixelsPerUnit", kProperty, none,
                                                       {single});
    DefineManagedMethod<&C::GetPixelPerfect>(canvas, "get_pixelPerfect", kProperty, boolean, {});
    DefineManagedMethod<&C::GetRenderOrder>(canvas, "get_renderOrder", kProperty, integer, {});
    DefineManagedMethod<&C::GetSortingOrder>(canvas, "get_sortingOrder", kProperty, integer, {});
    DefineManagedMethod<&C::GetCachedSortingLayerValue>(canvas, "get_cachedSortingLayerValue", kProperty, integer,
                                                        {});
    DefineManagedMethod<&C::GetDefaultCanvasMaterial>(canvas, "GetDefaultCanvasMaterial", kStaticMethod, material,
                                                      {});
    DefineManagedMethod<&C::GetDefaultCanvasTextMaterial>(canvas, "GetDefaultCanvasTextMaterial", kStaticMethod,
                                                          material, {});
}

} // namespace Orvex
