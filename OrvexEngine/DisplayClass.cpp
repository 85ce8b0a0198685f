#include "OrvexEngine/DisplayClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/DisplayMembers.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

const ManagedType* DefineRenderBuffer(ManagedImage& image) {
    ManagedClass* buffer =
        image.DefineValueType<RenderBufferLayout>(kNamespace, "RenderBuffer", kPublicClass);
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
    // Laid out as a delegate, so that its target, method and invocation list are its own.
    ManagedClass* updated =
        DefineClass<ManagedDelegate>(image, "DisplaysUpdatedDelegate", GetCoreClass(kCoreMulticastDelegate));
    updated->AddMethod("Invoke", kPublicMethod | kManagedMethodVirtual, none, nullptr, {});
    ManagedClass* display = DefineClass<DisplayLayout>(image, "Display", GetCoreClass(kCoreObject));
    display->AddField("nativeDisplay", &DisplayLayout::nativeDisplay, GetCoreType(kCoreIntPtr),
                      kManagedFieldPublic);
    display->AddStaticField("displays", &DisplayLayout::s_Displays, display->GetArrayClass(1)->GetType(),
                            kManagedFieldPublic | kManagedFieldStatic);
    display->AddStaticField("_mainDisplay", &DisplayLayout::s_MainDisplay, display->GetType(),
                            kManagedFieldPrivate | kManagedFieldStatic);
    display->AddStaticField("onDisplaysUpdated", &DisplayLayout::s_OnDisplaysUpdated, updated->GetType(),
                            kManagedFieldPublic | kManagedFieldStatic);
    DefineManagedMethod<&DisplayLayout::RecreateDisplayList>(
        *display, "RecreateDisplayList", kStaticMethod, none,
        {GetCoreClass(kCoreIntPtr)->GetArrayClass(1)->GetType()});
    DefineManagedMethod<&DisplayLayout::FireDisplaysUpdated>(*display, "FireDisplaysUpdated", kStaticMethod,
                                                             none, {});
    DefineSurfaceMembers(*display, DefineRenderBuffer(image));
    DisplayLayout::s_Class = display;
}

} // namespace Orvex
